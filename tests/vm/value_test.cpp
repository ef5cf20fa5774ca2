/*
 * Host values: where their data is, the numeric conversions the engine stores
 * items with, and copies that own what they point at.
 */
#include "tests/vm/vm_fixture.h"

#include <cmath>
#include <limits>

namespace {

using vmtest::MachineTest;

// Adds nothing of its own to the fixture: a test gets a fresh machine in vm. expectNothingLeft
// compares the machine's counts with those taken at the start, so a test has to release what it
// made before calling it.
class Values : public MachineTest {};

TEST_F(Values, NumbersConvertFromEveryNumericType) {
    double dbl = -2.75;
    int64_t wide = int64_t(1) << 40;
    TFDecimal dec;
    zvshrDecimalFromText(&dec, u"123456.789");
    TFDecimal huge;
    zvshrDecimalFromText(&huge, u"-99999999999999");
    // The value holds only the address, so the local it points at has to outlive it.
    auto pointing = [](void* p, uint16_t type) {
        return ZVVMHostValue{reinterpret_cast<intptr_t>(p), ZVVM_FLAGS_POINTER, type};
    };
    struct Case {
        const char* what;
        ZVVMHostValue value;
        int32_t asLong;
        uint32_t asULong;
        double asDouble;
    };
    // Fractions are cut toward zero, -2.75 giving -2. What 32 bits cannot hold stops at the
    // nearest limit: 2^40 gives 2147483647 signed and 4294967295 unsigned, and a negative number
    // gives 0 unsigned. The first row sets bits above the low sixteen to show that they are
    // ignored: 0x7FFFFFFE reads as 0xFFFE, which is -2. The null row points at -2.75 and still
    // gives 0, as do the boolean and the text "12".
    const Case cases[] = {
        {"16-bit", ZVVMHostValue{intptr_t(0x7FFF0000 | 0xFFFE), ZVVM_FLAGS_BOOLEAN, ZVVM_INT16}, -2, 0, -2},
        {"unsigned 16-bit", ZVVMHostValue{0xFFFE, ZVVM_FLAGS_BOOLEAN, ZVVM_UINT16}, 65534, 65534, 65534},
        {"32-bit", zvvmLongValue(-40), -40, 0, -40},
        {"unsigned 32-bit", zvvmULongValue(4000000000u), std::numeric_limits<int32_t>::max(), 4000000000u, 4e9},
        {"64-bit", pointing(&wide, ZVVM_LONGLONG), std::numeric_limits<int32_t>::max(), 0xFFFFFFFFu, 1099511627776.0},
        {"single", zvvmRealValue(7.5f), 7, 7, 7.5},
        {"double", pointing(&dbl, ZVVM_NUMBER), -2, 0, -2.75},
        {"decimal", pointing(&dec, ZVVM_DECIMAL), 123456, 123456, 123456.789},
        {"decimal beyond 32 bits", pointing(&huge, ZVVM_DECIMAL), std::numeric_limits<int32_t>::min(), 0, -99999999999999.0},
        {"null number", ZVVMHostValue{reinterpret_cast<intptr_t>(&dbl), ZVVM_FLAGS_POINTER | ZVVM_FLAG_NULL, ZVVM_NUMBER}, 0, 0, 0},
        {"boolean", zvvmBooleanValue(true), 0, 0, 0},
        {"text", zvvmTextValue(vm, u"12"), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zvvmValueToLong(vm, &c.value), c.asLong);
        EXPECT_EQ(zvvmValueToULong(vm, &c.value), c.asULong);
        EXPECT_DOUBLE_EQ(zvvmValueToDouble(vm, &c.value), c.asDouble);
        // One expected column serves both floating conversions; it is narrowed here because
        // 123456.789 has no exact float.
        EXPECT_FLOAT_EQ(zvvmValueToReal(vm, &c.value), float(c.asDouble));
    }
    // Index 11 is the text row, the one row made with the machine, so a row added above it shifts
    // the index. The table is const and releasing changes the value, hence the copy.
    ZVVMHostValue text = cases[11].value;
    zvvmReleaseValue(vm, &text);
    // Kept out of the table because EXPECT_DOUBLE_EQ fails for a NaN, even against another NaN.
    double nan = std::nan("");
    ZVVMHostValue notANumber = pointing(&nan, ZVVM_NUMBER);
    EXPECT_EQ(zvvmValueToLong(vm, &notANumber), 0);

    for (uint16_t t : {1, 2, 3, 4, 5, 9, 10, 21}) EXPECT_EQ(zvvmIsNumericType(vm, t), 1) << t;
    for (uint16_t t : {6, 7, 8, 11, 12, 13, 14, 18, 0x4016, 0x409D}) EXPECT_EQ(zvvmIsNumericType(vm, t), 0) << t;
    expectNothingLeft();
}

// A decimal comes back as a block that the caller frees with zvvmFreeValueData. A null number
// still yields a block, whose text is empty, whereas a boolean yields no block.
TEST_F(Values, DecimalsAreNewBlocksOfTheMachine) {
    char16_t digits[ZV_DECIMAL_TEXT_CAPACITY];
    struct Case {
        ZVVMHostValue value;
        const char16_t* text;
    };
    double third = 0.1;
    // Below the 32-bit minimum of -2147483648, so a detour through 32 bits would change the
    // digits.
    int64_t wide = -9000000000;
    const Case cases[] = {
        {zvvmLongValue(-17), u"-17"},
        {ZVVMHostValue{reinterpret_cast<intptr_t>(&third), ZVVM_FLAGS_POINTER, ZVVM_NUMBER}, u"0.1"},
        {ZVVMHostValue{reinterpret_cast<intptr_t>(&wide), ZVVM_FLAGS_POINTER, ZVVM_LONGLONG}, u"-9000000000"},
        {zvvmNullValue(ZVVM_LONG), u""},
    };
    for (const Case& c : cases) {
        TFDecimal* d = zvvmValueToDecimal(vm, &c.value);
        // Ends the test before a null pointer can reach the text conversion.
        ASSERT_NE(d, nullptr);
        zvshrDecimalToText(digits, ZV_DECIMAL_TEXT_CAPACITY, d);
        EXPECT_EQ(std::u16string(digits), c.text);
        zvvmFreeValueData(vm, d);
    }
    ZVVMHostValue flag = zvvmBooleanValue(false);
    EXPECT_EQ(zvvmValueToDecimal(vm, &flag), nullptr);
    expectNothingLeft();
}

TEST_F(Values, TheDataIsWhereTheFlagsSay) {
    ZVVMHostValue held = zvvmLongValue(0x12345678);
    EXPECT_EQ(*static_cast<int32_t*>(zvvmValueData(vm, &held)), 0x12345678);
    ZVVMHostValue real = zvvmRealValue(1.5f);
    EXPECT_EQ(*static_cast<float*>(zvvmValueData(vm, &real)), 1.5f);
    ZVVMHostValue text = zvvmTextValue(vm, u"abc");
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(zvvmValueData(vm, &text))), u"abc");
    EXPECT_EQ(zvvmValueData(vm, nullptr), nullptr);
    zvvmReleaseValue(vm, &text);
    // Releasing leaves a null value that keeps its type, so it can still be asked what it was.
    EXPECT_TRUE(zvvmIsNull(text));
    EXPECT_EQ(text.type, ZVVM_TEXT);
    expectNothingLeft();
}

TEST_F(Values, ACopyOwnsItsOwnDataAndReferences) {
    ZVVMHostValue text = zvvmTextValue(vm, u"kept");
    // Plain assignment copies the address only. Until zvvmCopyValue gives the copy its own data,
    // the two share one text and just one of them may be released.
    ZVVMHostValue copy = text;
    zvvmCopyValue(vm, &copy);
    EXPECT_NE(copy.value, text.value);
    zvvmReleaseValue(vm, &text);
    EXPECT_EQ(textOf(&copy), u"kept");
    zvvmReleaseValue(vm, &copy);

    // Data outside the machine is copied in; data of unknown size stays where it is.
    TFDateTime when{0, 124, 1, 29, 10, 0, 0, 0};
    ZVVMHostValue date{reinterpret_cast<intptr_t>(&when), ZVVM_FLAGS_POINTER, ZVVM_DATETIME};
    zvvmCopyValue(vm, &date);
    // Changing the source afterwards proves the copy is separate: it still reads 29.
    when.day = 1;
    EXPECT_EQ(static_cast<TFDateTime*>(zvvmValueData(vm, &date))->day, 29);
    zvvmReleaseValue(vm, &date);
    int opaque = 5;
    ZVVMHostValue unknown{reinterpret_cast<intptr_t>(&opaque), ZVVM_FLAGS_POINTER, 0x4123};
    zvvmCopyValue(vm, &unknown);
    EXPECT_EQ(unknown.value, reinterpret_cast<intptr_t>(&opaque));
    zvvmReleaseValue(vm, &unknown);   // owns nothing: nothing freed
    EXPECT_EQ(opaque, 5);

    // An object value gets a reference of its own.
    ZVVMObject* object = zvvmCreateObject(vm, ZVVM_CLASS_PROPERTY);
    ZVVMHostValue ov = zvvmObjectValue(vm, object);
    EXPECT_EQ(ov.type, ZVVM_CLASS_PROPERTY);
    zvvmCopyValue(vm, &ov);
    EXPECT_EQ(zvvmObjectReferences(vm, object), 2);
    zvvmReleaseValue(vm, &ov);
    EXPECT_EQ(zvvmObjectReferences(vm, object), 1);
    // The copy's release gave back only its own reference; the remaining one is dropped here,
    // before the object is destroyed. Objects and references are both among the compared counts.
    zvvmObjectRelease(vm, object);
    zvvmObjectDestroy(vm, object);
    expectNothingLeft();
}

} // namespace
