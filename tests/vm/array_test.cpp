/*
 * Arrays and structures: the shapes the engine builds its data results in
 * (an outer array of row arrays), the ones it reads assignments from, and the
 * release of everything they own.
 */
#include "tests/vm/vm_fixture.h"

#include "host/vm/array_fill.h"

namespace {

using vmtest::MachineTest;

class Arrays : public MachineTest {};

TEST_F(Arrays, RowsOfRowArraysAreReadBackAndFreedWhole) {
    // Two rows of two columns as the engine builds data: the outer array (flags
    // 0x2100) holds {row array, 0x2D00, 8} elements, each row array (flags 0)
    // texts copied into blocks of the machine and numbers pointing at the rows.
    double rowValues[2] = {1.5, 2.5};
    ZVVMArrayBounds rows{1, 2};
    ZVVMArray* outer = zvvmCreateArray(vm, ZVVM_ANY, 1, &rows, 0x2100);
    ASSERT_NE(outer, nullptr);
    for (int32_t r = 1; r <= 2; ++r) {
        ZVVMArrayBounds columns{1, 2};
        ZVVMArray* row = zvvmCreateArray(vm, ZVVM_ANY, 1, &columns, 0);
        *zvvmArrayItem(vm, row, 1) = zvvmTextValue(vm, r == 1 ? u"first" : u"second");
        *zvvmArrayItem(vm, row, 2) =
            ZVVMHostValue{reinterpret_cast<intptr_t>(&rowValues[r - 1]), ZVVM_FLAGS_POINTER, ZVVM_NUMBER};
        ZVVMHostValue* slot = zvvmArrayItem(vm, outer, r);
        ASSERT_NE(slot, nullptr);
        *slot = ZVVMHostValue{reinterpret_cast<intptr_t>(row), ZVVM_FLAGS_ARRAY, ZVVM_ANY};
    }
    EXPECT_EQ(zvvmArrayItem(vm, outer, 0), nullptr);
    EXPECT_EQ(zvvmArrayItem(vm, outer, 3), nullptr);
    ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, nullptr, 0);
    ZVVMHostValue result = zvvmArrayValue(outer);
    zvvmSetReturnValue(vm, &result);

    // The script's side reads it back.
    ZVVMArray* got = zvvmArgToArray(vm, zvvmCallResult(call));
    ASSERT_EQ(got, outer);
    EXPECT_EQ(zvvmArrayCount(vm, got), 2u);
    ZVVMHostValue second;
    ASSERT_EQ(zvvmGetArrayElement(vm, got, 2, &second), 0);
    ZVVMArray* secondRow = zvvmArgToArray(vm, &second);
    ASSERT_NE(secondRow, nullptr);
    ZVVMHostValue cell;
    ASSERT_EQ(zvvmGetArrayElement(vm, secondRow, 1, &cell), 0);
    EXPECT_EQ(textOf(&cell), u"second");
    ASSERT_EQ(zvvmGetArrayElement(vm, secondRow, 2, &cell), 0);
    EXPECT_EQ(zvvmValueToDouble(vm, &cell), 2.5);
    EXPECT_EQ(zvvmGetArrayElement(vm, secondRow, 3, &cell), -1);
    EXPECT_EQ(zvvmArgToArray(vm, &cell), nullptr);

    // Ending the call frees the arrays and the texts; the rows' numbers stay.
    zvvmCallEnd(call);
    EXPECT_EQ(rowValues[1], 2.5);
    expectNothingLeft();
}

TEST_F(Arrays, AnArrayOfRowsBuiltWholeIsReadAsRowArraysAndKeptRowByRow) {
    // Three rows of a text and a number, with room for 8 bytes a row: the long texts
    // take pages of their own.
    const std::u16string texts[3] = {u"a", std::u16string(300, u'b'), std::u16string(5000, u'c')};
    ZVVMArrayFill fill{};
    ZVVMArray* outer = zvvmCreateArrayOfRows(vm, 3, 2, 0x2100, 0, 8, &fill);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(fill.array, outer);
    for (int r = 0; r < 3; ++r) {
        fill.elements[r * 2] = zvvmFillText(vm, &fill, texts[r].c_str(), texts[r].size());
        fill.elements[r * 2 + 1] = zvvmFillDouble(vm, &fill, r + 0.5);
    }
    EXPECT_EQ(zvvmCounts(vm).arrays, start.arrays + 4);

    ZVVMArrayDescriptor d;
    ASSERT_EQ(zvvmArrayDescribe(vm, outer, &d), 0);
    EXPECT_EQ(d.flags, 0x2100);
    EXPECT_EQ(d.bounds[0].lower, 1);
    EXPECT_EQ(d.bounds[0].upper, 3);
    ZVVMArray* rows[3] = {};
    for (int r = 0; r < 3; ++r) {
        ZVVMHostValue element;
        ASSERT_EQ(zvvmGetArrayElement(vm, outer, r + 1, &element), 0);
        EXPECT_EQ(element.flags, ZVVM_FLAGS_ARRAY);
        EXPECT_EQ(element.type, ZVVM_ANY);
        rows[r] = zvvmArgToArray(vm, &element);
        ASSERT_NE(rows[r], nullptr) << r;
        ASSERT_EQ(zvvmArrayDescribe(vm, rows[r], &d), 0);
        EXPECT_EQ(d.flags, 0);
        EXPECT_EQ(d.bounds[0].upper, 2);
        ZVVMHostValue cell;
        ASSERT_EQ(zvvmGetArrayElement(vm, rows[r], 1, &cell), 0);
        EXPECT_EQ(cell.flags, ZVVM_FLAGS_POINTER);
        EXPECT_EQ(textOf(&cell), texts[r]) << r;
        ASSERT_EQ(zvvmGetArrayElement(vm, rows[r], 2, &cell), 0);
        EXPECT_EQ(zvvmValueToDouble(vm, &cell), r + 0.5);
    }
    // Pointers inside the block that are no row record are no arrays.
    ZVVMHostValue inside{reinterpret_cast<intptr_t>(reinterpret_cast<char*>(rows[1]) + 8), ZVVM_FLAGS_ARRAY, ZVVM_ANY};
    EXPECT_EQ(zvvmArgToArray(vm, &inside), nullptr);

    // A script keeps the second row and writes a text of its own into the first.
    ZVVMHostValue kept = zvvmArrayValue(rows[1]);
    zvvmCopyValue(vm, &kept);
    *zvvmArrayItem(vm, rows[0], 1) = zvvmTextValue(vm, u"own");
    ZVVMHostValue all = zvvmArrayValue(outer);
    zvvmReleaseValue(vm, &all);
    // The other rows went with the array; the kept one still reads its data.
    EXPECT_EQ(zvvmCounts(vm).arrays, start.arrays + 1);
    ZVVMHostValue gone = zvvmArrayValue(rows[0]);
    EXPECT_EQ(zvvmArgToArray(vm, &gone), nullptr);
    ASSERT_EQ(zvvmArgToArray(vm, &kept), rows[1]);
    ZVVMHostValue cell;
    ASSERT_EQ(zvvmGetArrayElement(vm, rows[1], 1, &cell), 0);
    EXPECT_EQ(textOf(&cell), texts[1]);
    // A copy of a value is its holder's own, and outlives the row.
    zvvmCopyValue(vm, &cell);
    zvvmReleaseValue(vm, &kept);
    EXPECT_EQ(zvvmCounts(vm).arrays, start.arrays);
    EXPECT_EQ(textOf(&cell), texts[1]);
    zvvmReleaseValue(vm, &cell);
    expectNothingLeft();

    EXPECT_EQ(zvvmCreateArrayOfRows(vm, 1 << 15, 1 << 14, 0, 0, 0, &fill), nullptr);
    EXPECT_EQ(zvvmCreateArrayOfRows(vm, 2, 2, 0, 0, 0, nullptr), nullptr);
    expectNothingLeft();
}

TEST_F(Arrays, AnArrayOfValuesBuiltWholeHoldsEachKind) {
    // No room at first: every value's data comes from pages added as it goes.
    ZVVMArrayFill fill{};
    ZVVMArray* values = zvvmCreateArrayOfValues(vm, 5, 0x0100, 0, &fill);
    ASSERT_NE(values, nullptr);
    TFDecimal nullDecimal{};
    zvshrDecimalInit(&nullDecimal, 1);
    TFDecimal twelve{};
    zvshrDecimalFromText(&twelve, u"12.25");
    TFDateTime day{};
    zvshrDateTimeMake(&day, 2024, 2, 29, 0, 0, 0, 0);
    fill.elements[0] = zvvmFillDecimal(vm, &fill, twelve);
    fill.elements[1] = zvvmFillDecimal(vm, &fill, nullDecimal);
    fill.elements[2] = zvvmFillDateTime(vm, &fill, day, ZVVM_DATE);
    fill.elements[3] = zvvmLongValue(7);
    for (int i = 0; i < 2000; ++i) zvvmFillText(vm, &fill, u"filler", 6);   // pages beyond the first
    fill.elements[4] = zvvmFillText(vm, &fill, u"", 0);

    ZVVMHostValue e;
    ASSERT_EQ(zvvmGetArrayElement(vm, values, 1, &e), 0);
    EXPECT_EQ(e.flags, ZVVM_FLAGS_DECIMAL);
    EXPECT_EQ(zvvmValueToDouble(vm, &e), 12.25);
    ASSERT_EQ(zvvmGetArrayElement(vm, values, 2, &e), 0);
    EXPECT_TRUE(zvvmIsNull(e));
    EXPECT_EQ(e.type, ZVVM_DECIMAL);
    ASSERT_EQ(zvvmGetArrayElement(vm, values, 3, &e), 0);
    EXPECT_EQ(e.type, ZVVM_DATE);
    EXPECT_EQ(static_cast<const TFDateTime*>(zvvmValueData(vm, &e))->day, day.day);
    ASSERT_EQ(zvvmGetArrayElement(vm, values, 4, &e), 0);
    EXPECT_EQ(zvvmValueToLong(vm, &e), 7);
    ASSERT_EQ(zvvmGetArrayElement(vm, values, 5, &e), 0);
    EXPECT_EQ(e.type, ZVVM_TEXT);
    EXPECT_EQ(textOf(&e), u"");
    EXPECT_GT(zvvmCounts(vm).heapBlocks, start.heapBlocks + 1);   // the store and its pages
    // Releasing a view of a value in the room frees nothing of the array's.
    zvvmReleaseValue(vm, &e);
    ASSERT_EQ(zvvmGetArrayElement(vm, values, 1, &e), 0);
    EXPECT_EQ(zvvmValueToDouble(vm, &e), 12.25);

    // Passed to a call and given back there, it goes whole.
    ZVVMHostValue value = zvvmArrayValue(values);
    ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, &value, 1);
    zvvmReleaseValue(vm, &value);
    EXPECT_EQ(zvvmArrayCount(vm, zvvmArgToArray(vm, zvvmNextArg(vm))), 5u);
    zvvmCallEnd(call);
    expectNothingLeft();
}

TEST_F(Arrays, TheDescriptorTellsDimensionsBoundsAndFlags) {
    ZVVMArrayBounds one{1, 3};
    ZVVMArray* list = zvvmCreateArray(vm, ZVVM_LONG, 1, &one, 0x0100);
    ZVVMArrayDescriptor d;
    ASSERT_EQ(zvvmArrayDescribe(vm, list, &d), 0);
    EXPECT_EQ(d.dimensions, 1);
    EXPECT_EQ(d.elementType, ZVVM_LONG);
    EXPECT_EQ(d.flags, 0x0100);
    EXPECT_FALSE(d.noCopy);
    EXPECT_EQ(d.bounds[0].lower, 1);
    EXPECT_EQ(d.bounds[0].upper, 3);
    zvvmArrayNoCopy(vm, list);
    ASSERT_EQ(zvvmArrayDescribe(vm, list, &d), 0);
    EXPECT_TRUE(d.noCopy);
    EXPECT_EQ(zvvmGetIndexCount(vm, list), 1);
    // Elements start as the null of the element type.
    ZVVMHostValue e;
    ASSERT_EQ(zvvmGetArrayElement(vm, list, 3, &e), 0);
    EXPECT_TRUE(zvvmIsNull(e));
    EXPECT_EQ(e.type, ZVVM_LONG);

    ZVVMArrayBounds grid[2] = {{0, 1}, {1, 3}};
    ZVVMArray* table = zvvmCreateArray(vm, ZVVM_ANY, 2, grid, 0);
    ASSERT_EQ(zvvmArrayDescribe(vm, table, &d), 0);
    EXPECT_EQ(d.dimensions, 2);
    EXPECT_EQ(zvvmArrayCount(vm, table), 6u);
    EXPECT_EQ(zvvmGetIndexCount(vm, table), 2);
    EXPECT_NE(zvvmArrayItem(vm, table, 5), nullptr);   // numbered from the first lower bound
    EXPECT_EQ(zvvmArrayItem(vm, table, 6), nullptr);
    uint32_t count = 9;
    const ZVVMHostValue* all = zvvmArrayElements(vm, table, &count);
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(all + 5, zvvmArrayItem(vm, table, 5));
    EXPECT_EQ(zvvmArrayElements(vm, nullptr, &count), nullptr);
    EXPECT_EQ(count, 0u);

    ZVVMArrayBounds empty{1, 0};
    ZVVMArray* none = zvvmCreateArray(vm, ZVVM_ANY, 1, &empty, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(zvvmArrayCount(vm, none), 0u);
    EXPECT_EQ(zvvmArrayItem(vm, none, 1), nullptr);

    // Refused shapes.
    ZVVMArrayBounds backwards{3, 1}, enormous[2] = {{1, 1 << 20}, {1, 1 << 20}};
    EXPECT_EQ(zvvmCreateArray(vm, ZVVM_ANY, 1, &backwards, 0), nullptr);
    EXPECT_EQ(zvvmCreateArray(vm, ZVVM_ANY, 2, enormous, 0), nullptr);
    EXPECT_EQ(zvvmCreateArray(vm, ZVVM_ANY, 0, &one, 0), nullptr);
    ZVVMArrayBounds nine[9] = {};
    EXPECT_EQ(zvvmCreateArray(vm, ZVVM_ANY, 9, nine, 0), nullptr);

    for (ZVVMArray* a : {list, table, none}) zvvmArrayRelease(vm, a);
    EXPECT_EQ(zvvmArrayDescribe(vm, list, &d), -1);
    expectNothingLeft();
}

TEST_F(Arrays, StructuresHaveFieldsFromBaseToLimit) {
    ZVVMHostValue s = zvvmCreateStruct(vm, 1, 3);
    EXPECT_EQ(zvvmIsStructValue(vm, &s), 1);
    EXPECT_EQ(zvvmStructFieldBase(vm, &s), 1);
    EXPECT_EQ(zvvmStructFieldLimit(vm, &s), 4);
    EXPECT_EQ(zvvmStructField(vm, &s, 0), nullptr);
    EXPECT_EQ(zvvmStructField(vm, &s, 4), nullptr);
    *zvvmStructField(vm, &s, 1) = zvvmLongValue(10);
    *zvvmStructField(vm, &s, 2) = zvvmTextValue(vm, u"name");
    // A structure within a field is refused by the item conversion as an array
    // value, but is still recognised as a structure.
    *zvvmStructField(vm, &s, 3) = zvvmCreateStruct(vm, 0, 1);
    EXPECT_TRUE(zvvmStructField(vm, &s, 3)->flags & ZVVM_FLAG_ARRAY);
    EXPECT_EQ(zvvmIsStructValue(vm, zvvmStructField(vm, &s, 3)), 1);
    EXPECT_EQ(zvvmArgToArray(vm, &s), nullptr);
    ZVVMHostValue plain = zvvmLongValue(1);
    EXPECT_EQ(zvvmIsStructValue(vm, &plain), 0);
    EXPECT_EQ(zvvmStructFieldLimit(vm, &plain), 0);

    // Passed to a call the structure is shared, not copied; the last holder frees it.
    ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, &s, 1);
    zvvmReleaseValue(vm, &s);
    const ZVVMHostValue* arg = zvvmNextArg(vm);
    EXPECT_EQ(zvvmValueToLong(vm, zvvmStructField(vm, arg, 1)), 10);
    EXPECT_EQ(textOf(zvvmStructField(vm, arg, 2)), u"name");
    zvvmCallEnd(call);
    expectNothingLeft();
}

} // namespace
