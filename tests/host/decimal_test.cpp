// The 16-byte decimal: exact arithmetic, single rounding half away from zero, null
// results for overflow and division by zero, conversions and the stored byte order.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/shr/decimal.h"
#include "host/shr/wstr.h"

namespace {

// Callers can use the result without looking at a status: text that does not parse fails the test
// here and leaves the null decimal, which later checks print as "null".
TFDecimal dec(const char* text) {
    TFDecimal d;
    std::u16string t = zvshrUtf8ToUtf16(text);
    EXPECT_EQ(zvshrDecimalFromText(&d, t.c_str()), ZV_DECIMAL_OK) << text;
    return d;
}

// Turning the null decimal into the word "null" lets the tables list failures in the same column
// as numbers. Places are printed as stored, so "4.00" and "4" count as different results even
// though they compare equal.
std::string text(const TFDecimal& d) {
    char16_t buf[ZV_DECIMAL_TEXT_CAPACITY];
    int status = zvshrDecimalToText(buf, ZV_DECIMAL_TEXT_CAPACITY, &d);
    if (status == ZV_DECIMAL_NULL) return "null";
    EXPECT_EQ(status, ZV_DECIMAL_OK);
    return zvshrUtf16ToUtf8(buf);
}

// The record is not initialised first, so zvshrDecimalInit has to set whatever marks it as null.
TFDecimal nullDec() {
    TFDecimal d;
    zvshrDecimalInit(&d, 1);
    return d;
}

using BinaryOp = int (*)(TFDecimal*, const TFDecimal*, const TFDecimal*);

// One operation with its operands as text, plus the exact result text and the status. Both are
// checked, because a failing operation must also store the null decimal.
struct BinaryCase {
    const char* name;
    BinaryOp op;
    const char* a;
    const char* b;
    const char* result;  // "null" for the null decimal
    int status;
};

TEST(Decimal, ArithmeticTable) {
    // Addition keeps the larger number of places (1.50 + 2.5 = 4.00) and multiplication adds them
    // up (1.5 times -2.25 has three). Mod takes the sign of the dividend, so -7 mod 3 is -1 and 7
    // mod -3 is 1. The 29-digit limit, 79228162514264337593543950335, is 2^96 - 1. In the largest
    // mod row the dividend must be scaled by 10^28, far beyond 96 bits, so the remainder 8 comes
    // out only if the intermediate is wider.
    const BinaryCase cases[] = {
        {"add", zvshrDecimalAdd, "0.1", "0.2", "0.3", ZV_DECIMAL_OK},
        {"add", zvshrDecimalAdd, "1.50", "2.5", "4.00", ZV_DECIMAL_OK},
        {"add", zvshrDecimalAdd, "-5", "3.25", "-1.75", ZV_DECIMAL_OK},
        {"add", zvshrDecimalAdd, "-2.5", "2.5", "0.0", ZV_DECIMAL_OK},
        {"add", zvshrDecimalAdd, "79228162514264337593543950335", "1", "null", ZV_DECIMAL_OVERFLOW},
        {"add", zvshrDecimalAdd, "-79228162514264337593543950335", "-1", "null", ZV_DECIMAL_OVERFLOW},
        {"add", zvshrDecimalAdd, "79228162514264337593543950334", "1", "79228162514264337593543950335",
         ZV_DECIMAL_OK},
        // The exact sum needs 29 places; one rounding brings it to 28.
        {"add", zvshrDecimalAdd, "1", "0.00000000000000000000000000005", "1.0000000000000000000000000001",
         ZV_DECIMAL_OK},
        {"add", zvshrDecimalAdd, "0.0000000000000000000000000001", "0.0000000000000000000000000001",
         "0.0000000000000000000000000002", ZV_DECIMAL_OK},
        {"subtract", zvshrDecimalSubtract, "0.3", "0.1", "0.2", ZV_DECIMAL_OK},
        {"subtract", zvshrDecimalSubtract, "1", "3.5", "-2.5", ZV_DECIMAL_OK},
        {"subtract", zvshrDecimalSubtract, "-79228162514264337593543950335", "1", "null", ZV_DECIMAL_OVERFLOW},
        {"multiply", zvshrDecimalMultiply, "1.5", "-2.25", "-3.375", ZV_DECIMAL_OK},
        {"multiply", zvshrDecimalMultiply, "-0.5", "0", "0.0", ZV_DECIMAL_OK},
        {"multiply", zvshrDecimalMultiply, "0.0000000000001", "0.0000000000000005",
         "0.0000000000000000000000000001", ZV_DECIMAL_OK},
        {"multiply", zvshrDecimalMultiply, "0.0000000000001", "0.0000000000000004",
         "0.0000000000000000000000000000", ZV_DECIMAL_OK},
        {"multiply", zvshrDecimalMultiply, "10000000000000000", "10000000000000", "null", ZV_DECIMAL_OVERFLOW},
        {"multiply", zvshrDecimalMultiply, "1.1", "1.1", "1.21", ZV_DECIMAL_OK},
        {"divide", zvshrDecimalDivide, "1", "3", "0.3333333333333333333333333333", ZV_DECIMAL_OK},
        {"divide", zvshrDecimalDivide, "2", "3", "0.6666666666666666666666666667", ZV_DECIMAL_OK},
        {"divide", zvshrDecimalDivide, "-2", "3", "-0.6666666666666666666666666667", ZV_DECIMAL_OK},
        {"divide", zvshrDecimalDivide, "10", "3", "3.3333333333333333333333333333", ZV_DECIMAL_OK},
        {"divide", zvshrDecimalDivide, "1", "4", "0.25", ZV_DECIMAL_OK},
        {"divide", zvshrDecimalDivide, "10.00", "4", "2.50", ZV_DECIMAL_OK},
        {"divide", zvshrDecimalDivide, "6", "2", "3", ZV_DECIMAL_OK},
        {"divide", zvshrDecimalDivide, "1", "0.0000000000000000000000000001", "10000000000000000000000000000",
         ZV_DECIMAL_OK},
        {"divide", zvshrDecimalDivide, "79228162514264337593543950335", "0.5", "null", ZV_DECIMAL_OVERFLOW},
        {"divide", zvshrDecimalDivide, "1", "0", "null", ZV_DECIMAL_DIVIDE_BY_ZERO},
        {"divide", zvshrDecimalDivide, "0", "0.00", "null", ZV_DECIMAL_DIVIDE_BY_ZERO},
        {"mod", zvshrDecimalMod, "7", "3", "1", ZV_DECIMAL_OK},
        {"mod", zvshrDecimalMod, "-7", "3", "-1", ZV_DECIMAL_OK},
        {"mod", zvshrDecimalMod, "7", "-3", "1", ZV_DECIMAL_OK},
        {"mod", zvshrDecimalMod, "5.5", "2", "1.5", ZV_DECIMAL_OK},
        {"mod", zvshrDecimalMod, "1", "0.3", "0.1", ZV_DECIMAL_OK},
        {"mod", zvshrDecimalMod, "79228162514264337593543950335", "0.0000000000000000000000000011",
         "0.0000000000000000000000000008", ZV_DECIMAL_OK},
        {"mod", zvshrDecimalMod, "4", "0", "null", ZV_DECIMAL_DIVIDE_BY_ZERO},
    };
    for (const BinaryCase& c : cases) {
        TFDecimal a = dec(c.a), b = dec(c.b), r;
        // The fill makes sure the result printed below was written by the operation, also when it
        // fails.
        std::memset(&r, 0x5A, sizeof r);
        EXPECT_EQ(c.op(&r, &a, &b), c.status) << c.name << " " << c.a << " " << c.b;
        EXPECT_EQ(text(r), c.result) << c.name << " " << c.a << " " << c.b;
    }
}

TEST(Decimal, ResultMayBeAnOperand) {
    TFDecimal a = dec("2.5"), b = dec("4");
    // The result overwrites the first operand here and the second operand in the subtraction, so
    // an operation must be done reading both before it stores anything. The values run 2.5 times 4
    // = 10.0, then 10.0 - 4 = 6.0.
    zvshrDecimalMultiply(&a, &a, &b);
    EXPECT_EQ(text(a), "10.0");
    zvshrDecimalSubtract(&b, &a, &b);
    EXPECT_EQ(text(b), "6.0");
}

TEST(Decimal, ZeroPointOnePlusZeroPointTwoEqualsZeroPointThreeExactly) {
    TFDecimal a = dec("0.1"), b = dec("0.2"), sum;
    ASSERT_EQ(zvshrDecimalAdd(&sum, &a, &b), ZV_DECIMAL_OK);
    TFDecimal three = dec("0.3");
    EXPECT_EQ(zvshrDecimalCompare(&sum, &three), 0);
    // The same from doubles: the shortest text of 0.1 is read, not its binary value.
    TFDecimal da, db, dsum;
    ASSERT_EQ(zvshrDecimalFromDouble(&da, 0.1), ZV_DECIMAL_OK);
    ASSERT_EQ(zvshrDecimalFromDouble(&db, 0.2), ZV_DECIMAL_OK);
    zvshrDecimalAdd(&dsum, &da, &db);
    // Adding the doubles directly would give 0.30000000000000004; converting each one first keeps
    // the sum at one decimal place.
    EXPECT_EQ(text(dsum), "0.3");
}

TEST(Decimal, NullPropagatesThroughEveryOperation) {
    TFDecimal n = nullDec(), one = dec("1"), r;
    for (BinaryOp op : {zvshrDecimalAdd, zvshrDecimalSubtract, zvshrDecimalMultiply, zvshrDecimalDivide,
                        zvshrDecimalMod}) {
        // Reset to a real number before each call, otherwise the null left by the previous call
        // would pass the check.
        r = one;
        EXPECT_EQ(op(&r, &n, &one), ZV_DECIMAL_NULL);
        EXPECT_TRUE(tfDecimalIsNull(r));
        r = one;
        EXPECT_EQ(op(&r, &one, &n), ZV_DECIMAL_NULL);
        EXPECT_TRUE(tfDecimalIsNull(r));
    }
    r = one;
    EXPECT_EQ(zvshrDecimalNegate(&r, &n), ZV_DECIMAL_NULL);
    EXPECT_TRUE(tfDecimalIsNull(r));
    r = one;
    EXPECT_EQ(zvshrDecimalAbs(&r, &n), ZV_DECIMAL_NULL);
    EXPECT_TRUE(tfDecimalIsNull(r));
    // As a double, null is DBL_MAX, and zvshrDecimalFromDouble turns DBL_MAX back into null, so
    // the marker survives a trip through double.
    EXPECT_EQ(zvshrDecimalToDouble(&n), DBL_MAX);
    int32_t l = 7;
    EXPECT_EQ(zvshrDecimalToLong(&n, &l), ZV_DECIMAL_NULL);
    // An integer has no value to spare for null, so the output keeps its old 7 and the status
    // alone tells the caller.
    EXPECT_EQ(l, 7);
    EXPECT_EQ(zvshrDecimalSetPlaces(&n, 2), ZV_DECIMAL_NULL);
    EXPECT_TRUE(tfDecimalIsNull(n));
}

TEST(Decimal, InitBuildsTheEngineZeroAndTheNull) {
    TFDecimal zero, null;
    zvshrDecimalInit(&zero, 0);
    zvshrDecimalInit(&null, 1);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(zero.bytes[i], 0) << i;
    // Byte 15 holds the number of places, so this zero has two and prints as "0.00", not "0".
    EXPECT_EQ(zero.bytes[15], 2);
    EXPECT_FALSE(tfDecimalIsNull(zero));
    EXPECT_EQ(text(zero), "0.00");
    EXPECT_TRUE(tfDecimalIsNull(null));
}

TEST(Decimal, TextReadingTable) {
    struct Case {
        const char* in;
        const char* out;
        int status;
    };
    // Trailing zeros are kept and an exponent moves the point, so 25E-3 has three places and 1.5e3
    // has none. Overflow is judged after rounding: the largest value followed by .4 rounds down
    // and fits, while .5 rounds up to 2^96 and does not. 7.9228162514264337593543950336 would need
    // that same mantissa, so one place is given up and the final 36 rounds to 4.
    const Case cases[] = {
        {"0", "0", ZV_DECIMAL_OK},
        {"  -12.50  ", "-12.50", ZV_DECIMAL_OK},
        {"+.5", "0.5", ZV_DECIMAL_OK},
        {"5.", "5", ZV_DECIMAL_OK},
        {"-0.000", "0.000", ZV_DECIMAL_OK},
        {"1,234,567.89", "1234567.89", ZV_DECIMAL_OK},
        {"1.5e3", "1500", ZV_DECIMAL_OK},
        {"25E-3", "0.025", ZV_DECIMAL_OK},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002", ZV_DECIMAL_OK},
        {"-0.00000000000000000000000000015", "-0.0000000000000000000000000002", ZV_DECIMAL_OK},
        {"0.00000000000000000000000000004", "0.0000000000000000000000000000", ZV_DECIMAL_OK},
        {"1e-400", "0.0000000000000000000000000000", ZV_DECIMAL_OK},
        // 29 significant digits beyond the mantissa: the places give way.
        {"7.9228162514264337593543950336", "7.922816251426433759354395034", ZV_DECIMAL_OK},
        {"0.99999999999999999999999999999", "1.0000000000000000000000000000", ZV_DECIMAL_OK},
        {"79228162514264337593543950335", "79228162514264337593543950335", ZV_DECIMAL_OK},
        {"79228162514264337593543950335.4", "79228162514264337593543950335", ZV_DECIMAL_OK},
        {"79228162514264337593543950335.5", "null", ZV_DECIMAL_OVERFLOW},
        {"79228162514264337593543950336", "null", ZV_DECIMAL_OVERFLOW},
        {"1e29", "null", ZV_DECIMAL_OVERFLOW},
        {"1e28", "10000000000000000000000000000", ZV_DECIMAL_OK},
        {"", "null", ZV_DECIMAL_BAD_TEXT},
        {"-", "null", ZV_DECIMAL_BAD_TEXT},
        {".", "null", ZV_DECIMAL_BAD_TEXT},
        {"1.2.3", "null", ZV_DECIMAL_BAD_TEXT},
        {"12a", "null", ZV_DECIMAL_BAD_TEXT},
        {"1e", "null", ZV_DECIMAL_BAD_TEXT},
        {",5", "null", ZV_DECIMAL_BAD_TEXT},
        {"5,", "null", ZV_DECIMAL_BAD_TEXT},
        {"1 2", "null", ZV_DECIMAL_BAD_TEXT},
    };
    for (const Case& c : cases) {
        TFDecimal d;
        std::u16string in = zvshrUtf8ToUtf16(c.in);
        // The record is uninitialised on purpose of no value: the reader has to fill it whatever
        // the status, with null for refused or overflowing text.
        EXPECT_EQ(zvshrDecimalFromText(&d, in.c_str()), c.status) << c.in;
        EXPECT_EQ(text(d), c.out) << c.in;
    }
    TFDecimal d = dec("1");
    // Starting from 1 shows that a null text pointer also stores the null decimal rather than
    // leaving the old value.
    EXPECT_EQ(zvshrDecimalFromText(&d, nullptr), ZV_DECIMAL_BAD_TEXT);
    EXPECT_TRUE(tfDecimalIsNull(d));
}

TEST(Decimal, LongDigitTextsRoundOnceOnTheFirstDroppedDigit) {
    // A long tail of digits after a 4 must not creep the rounding upward.
    std::string longText = "0." + std::string(27, '0') + "14" + std::string(200, '9');
    TFDecimal d = dec(longText.c_str());
    EXPECT_EQ(text(d), "0.0000000000000000000000000001");
    // 10^28 already has 29 digits, and a further place would need a mantissa of 10^29, above the
    // limit. All the fours are therefore dropped, and the first of them rounds down.
    std::string longInteger = "1" + std::string(28, '0') + "." + std::string(100, '4');
    EXPECT_EQ(text(dec(longInteger.c_str())), "10000000000000000000000000000");
}

TEST(Decimal, TextRoundTrips) {
    for (const char* t : {"0", "0.00", "-1", "123456789.123456789", "0.0000000000000000000000000001",
                          "-79228162514264337593543950335", "7.9228162514264337593543950335",
                          // Mantissas either side of 64 bits, places either side of 19.
                          "18446744073709551615", "-1.8446744073709551615", "18446744073709551616",
                          "1844674407370955161.6", "0.0000000000000000001", "-0.00000000000000000001", "0.5"}) {
        // Equal text means that the number of places survives as well as the value: "0.00" must
        // not come back as "0".
        EXPECT_EQ(text(dec(t)), t);
    }
}

TEST(Decimal, TextBufferTooSmallWritesNothingPastIt) {
    TFDecimal d = dec("-123.45");
    char16_t buf[8];
    std::fill(std::begin(buf), std::end(buf), u'#');
    // "-123.45" is seven characters and needs an eighth for the terminator. When it does not fit,
    // the buffer is left holding an empty string rather than a cut-off number, which could be
    // taken for a real one.
    EXPECT_EQ(zvshrDecimalToText(buf, 7, &d), ZV_DECIMAL_BUFFER_TOO_SMALL);
    EXPECT_EQ(buf[0], 0);
    // Index 7 lies just past the stated capacity, so the mark there must survive.
    EXPECT_EQ(buf[7], u'#');
    EXPECT_EQ(zvshrDecimalToText(buf, 8, &d), ZV_DECIMAL_OK);
    EXPECT_EQ(std::u16string(buf), u"-123.45");
}

TEST(Decimal, CompareIgnoresPlacesAndOrdersNullFirst) {
    struct Case {
        const char* a;
        const char* b;
        int answer;
    };
    // In the last row both values have the same mantissa and differ by one place, so comparing
    // mantissas alone would call them equal. Bringing them to the same scale multiplies the
    // maximum by 10, which no longer fits in 96 bits.
    const Case cases[] = {
        {"1.5", "1.50", 0},     {"0", "-0.00", 0},  {"-1", "1", -1},     {"2", "10", -1},
        {"-2", "-10", 1},       {"0.3", "0.29999999999999999999999999", 1},
        {"79228162514264337593543950335", "7922816251426433759354395033.5", 1},
    };
    for (const Case& c : cases) {
        TFDecimal a = dec(c.a), b = dec(c.b);
        EXPECT_EQ(zvshrDecimalCompare(&a, &b), c.answer) << c.a << " " << c.b;
        // Swapping the operands must flip the sign, which also tests each row with the larger
        // value on the other side.
        EXPECT_EQ(zvshrDecimalCompare(&b, &a), -c.answer) << c.a << " " << c.b;
    }
    TFDecimal n = nullDec(), m = dec("-5");
    // Null sorts below negative numbers too, and equals itself, which gives sorting a consistent
    // order.
    EXPECT_EQ(zvshrDecimalCompare(&n, &m), -1);
    EXPECT_EQ(zvshrDecimalCompare(&m, &n), 1);
    EXPECT_EQ(zvshrDecimalCompare(&n, &n), 0);
}

TEST(Decimal, SetPlacesRoundsHalfAwayFromZeroOrPads) {
    struct Case {
        const char* in;
        int places;
        const char* out;
    };
    // Place counts outside 0 to 28 leave the value alone and still return OK, as the rows with -1
    // and 29 show. Padding multiplies the mantissa by ten for each place:
    // 7922816251426433759354395033 has room for one such step, ending in 0330 against a limit
    // ending in 0335, so it gets one place of the three asked for. -0.4 rounds to a zero without a
    // sign.
    const Case cases[] = {
        {"2.345", 2, "2.35"},  {"-2.345", 2, "-2.35"}, {"2.3449", 2, "2.34"}, {"0.5", 0, "1"},
        {"-0.5", 0, "-1"},     {"-0.4", 0, "0"},       {"1.5", 4, "1.5000"}, {"1.5", -1, "1.5"},
        {"1.5", 29, "1.5"},
        // Padding stops where the mantissa is full.
        {"79228162514264337593543950335", 2, "79228162514264337593543950335"},
        {"7922816251426433759354395033", 3, "7922816251426433759354395033.0"},
    };
    for (const Case& c : cases) {
        TFDecimal d = dec(c.in);
        EXPECT_EQ(zvshrDecimalSetPlaces(&d, c.places), ZV_DECIMAL_OK) << c.in;
        EXPECT_EQ(text(d), c.out) << c.in << " to " << c.places;
    }
    TFDecimal d;
    // Reads and then rounds in one call, so 12.3456 becomes 12.35. Text that cannot be read
    // returns its own status and stores null, with no rounding attempted.
    EXPECT_EQ(zvshrDecimalFromTextPlaces(&d, u"12.3456", 2), ZV_DECIMAL_OK);
    EXPECT_EQ(text(d), "12.35");
    EXPECT_EQ(zvshrDecimalFromTextPlaces(&d, u"x", 2), ZV_DECIMAL_BAD_TEXT);
    EXPECT_TRUE(tfDecimalIsNull(d));
}

TEST(Decimal, NegateAndAbs) {
    TFDecimal a = dec("-3.10"), r;
    EXPECT_EQ(zvshrDecimalNegate(&r, &a), ZV_DECIMAL_OK);
    EXPECT_EQ(text(r), "3.10");
    EXPECT_EQ(zvshrDecimalAbs(&r, &a), ZV_DECIMAL_OK);
    EXPECT_EQ(text(r), "3.10");
    TFDecimal zero = dec("0");
    zvshrDecimalNegate(&r, &zero);
    // Byte 14 holds the sign. Clearing it for zero gives zero one sign only, so no "-0" can appear
    // in the text.
    EXPECT_EQ(r.bytes[14], 0) << "a zero is never negative";
}

TEST(Decimal, FromNumbers) {
    struct Case {
        double v;
        const char* out;
        int status;
    };
    // 1e30 is a real number that is too large and reports overflow, while DBL_MAX, NaN and
    // infinity stand for no value and report null.
    const Case cases[] = {
        {0.1, "0.1", ZV_DECIMAL_OK},
        {-1234.5678, "-1234.5678", ZV_DECIMAL_OK},
        {1e20, "100000000000000000000", ZV_DECIMAL_OK},
        {1e-7, "0.0000001", ZV_DECIMAL_OK},
        {1e30, "null", ZV_DECIMAL_OVERFLOW},
        {DBL_MAX, "null", ZV_DECIMAL_NULL},
        {__builtin_nan(""), "null", ZV_DECIMAL_NULL},
        {__builtin_inf(), "null", ZV_DECIMAL_NULL},
    };
    for (const Case& c : cases) {
        TFDecimal d;
        EXPECT_EQ(zvshrDecimalFromDouble(&d, c.v), c.status) << c.v;
        EXPECT_EQ(text(d), c.out) << c.v;
    }
    TFDecimal d;
    // The float is read through its own shortest text. Widened to double first, 0.1f would turn
    // into 0.10000000149011612.
    EXPECT_EQ(zvshrDecimalFromReal(&d, 0.1f), ZV_DECIMAL_OK);
    EXPECT_EQ(text(d), "0.1");
    zvshrDecimalFromShort(&d, -32768);
    EXPECT_EQ(text(d), "-32768");
    // INT32_MIN has no positive counterpart in 32 bits, so its magnitude cannot be had by negating
    // it as an int32_t.
    zvshrDecimalFromLong(&d, INT32_MIN);
    EXPECT_EQ(text(d), "-2147483648");
    zvshrDecimalFromULong(&d, 4294967295u);
    EXPECT_EQ(text(d), "4294967295");
}

TEST(Decimal, ToNumbers) {
    TFDecimal d = dec("0.1");
    EXPECT_EQ(zvshrDecimalToDouble(&d), 0.1);
    EXPECT_EQ(zvshrDecimalToReal(&d), 0.1f);
    d = dec("-79228162514264337593543950335");
    EXPECT_EQ(zvshrDecimalToDouble(&d), -79228162514264337593543950335.0);
    // Each reads as the nearest double to its text, on both sides of 53 bits and of
    // 22 places.
    for (const char* text : {"1234.50", "-0.000001", "9007199254740992", "9007199254740993", "123456789.123456789",
                             "0.0000000000000000000001", "0.00000000000000000000012", "7.0000000000000000000000000001"}) {
        TFDecimal v = dec(text);
        // strtod gives the reference value. 9007199254740993 is 2^53 + 1, which no double can
        // hold, so the conversion has to round just as strtod does.
        EXPECT_EQ(zvshrDecimalToDouble(&v), std::strtod(text, nullptr)) << text;
    }

    struct Case {
        const char* in;
        int status;
        int32_t value;
    };
    // The fraction is cut off toward zero before the range is judged: 2147483647.9 fits as
    // 2147483647, while 2147483648 overflows. The overflow rows expect the 0 that the output
    // started with.
    const Case longs[] = {
        {"2147483647.9", ZV_DECIMAL_OK, 2147483647}, {"-2147483648.9", ZV_DECIMAL_OK, INT32_MIN},
        {"2147483648", ZV_DECIMAL_OVERFLOW, 0},       {"-2147483649", ZV_DECIMAL_OVERFLOW, 0},
        {"-7.9", ZV_DECIMAL_OK, -7},
    };
    for (const Case& c : longs) {
        TFDecimal v = dec(c.in);
        int32_t out = 0;
        EXPECT_EQ(zvshrDecimalToLong(&v, &out), c.status) << c.in;
        EXPECT_EQ(out, c.value) << c.in;
    }
    uint32_t u = 0;
    d = dec("4294967295.5");
    EXPECT_EQ(zvshrDecimalToULong(&d, &u), ZV_DECIMAL_OK);
    EXPECT_EQ(u, 4294967295u);
    d = dec("4294967296");
    EXPECT_EQ(zvshrDecimalToULong(&d, &u), ZV_DECIMAL_OVERFLOW);
    d = dec("-1");
    EXPECT_EQ(zvshrDecimalToULong(&d, &u), ZV_DECIMAL_OVERFLOW);
    d = dec("-0.5");
    // Dropping the fraction leaves 0, which is in range, so a value between -1 and 0 converts even
    // though it is negative, while -1 itself overflows.
    EXPECT_EQ(zvshrDecimalToULong(&d, &u), ZV_DECIMAL_OK);
    EXPECT_EQ(u, 0u);
}

TEST(Decimal, StoredLayoutAndByteSwap) {
    TFDecimal d = dec("-1.23");  // mantissa 123, scale 2
    // The mantissa sits in bytes 0 to 11 with the low byte first, the sign in byte 14 (1 for
    // negative) and the number of places in byte 15.
    const uint8_t expected[16] = {123, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 2};
    EXPECT_EQ(std::memcmp(d.bytes, expected, 16), 0);

    TFDecimal big = dec("-79228162514264337.593543950335");
    TFDecimal swapped = zvshrSwapDecimal(big);
    // The mantissa is reversed as a single run of twelve bytes, so byte 0 trades with byte 11.
    // Sign and places are single bytes and keep their positions.
    EXPECT_EQ(swapped.bytes[0], big.bytes[11]);
    EXPECT_EQ(swapped.bytes[11], big.bytes[0]);
    EXPECT_EQ(swapped.bytes[14], big.bytes[14]);
    EXPECT_EQ(swapped.bytes[15], big.bytes[15]);
    TFDecimal back = zvshrSwapDecimal(swapped);
    EXPECT_EQ(std::memcmp(back.bytes, big.bytes, 16), 0);
}

TEST(Decimal, StoredScalesBeyondTwentyEightAreReadSafely) {
    // A damaged stored value: mantissa 5, scale 31. It still reads as 5e-31.
    TFDecimal d{};
    // The bytes are set by hand because the text reader stops at 28 places and cannot produce a
    // scale of 31.
    d.bytes[0] = 5;
    d.bytes[15] = 31;
    TFDecimal one = dec("1"), r;
    EXPECT_EQ(zvshrDecimalAdd(&r, &d, &one), ZV_DECIMAL_OK);
    // The sum is rounded back to 28 places, where 5e-31 is too small to count, and what remains is
    // 1 with all 28 zeros.
    EXPECT_EQ(text(r), "1.0000000000000000000000000000");
    // 1 / 5e-31 is 2e30, above the largest value of about 7.9e28, hence overflow rather than a
    // wrong quotient.
    EXPECT_EQ(zvshrDecimalDivide(&r, &one, &d), ZV_DECIMAL_OVERFLOW);
    // The text still shows all 31 places, so being an operand did not normalise the stored value.
    EXPECT_EQ(text(d), "0.0000000000000000000000000000005");
}

}  // namespace
