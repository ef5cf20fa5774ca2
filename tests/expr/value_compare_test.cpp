/*
 * Comparisons for conditions: the tolerance of "=", "<=", ">=" and the operators
 * derived from them, nulls, trailing blanks, and the exact comparisons of between,
 * in and case.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "expr/value_compare.h"

namespace {

// The null number is an ordinary finite double, so a comparison has to look for it explicitly; the
// hardware would order it like any other value.
constexpr double N = TF_NUMBER_NULL;
// The position in this array is also the position in `NumberCase::expected`, so the two orders can
// only change together.
const TFCompareOp kOps[] = {TF_COMPARE_LT, TF_COMPARE_LE, TF_COMPARE_NE,
                            TF_COMPARE_EQ, TF_COMPARE_GT, TF_COMPARE_GE};

// Makes a text that is present, even when it has no characters; a null text is `std::nullopt`. The
// view does not own its characters, which is fine for literals.
TFText t(const char16_t* s) { return std::u16string_view(s); }

// Takes calendar numbers and stores them as the struct keeps them: 2024 becomes 124 and February
// becomes 1.
TFDateTime dateTime(int y, int mo, int d, int h, int mi, int s, uint32_t us = 0) {
    return TFDateTime{us, int16_t(y - 1900), uint8_t(mo - 1), uint8_t(d), uint8_t(h), uint8_t(mi), uint8_t(s), 0};
}

// The special hour alone marks the value as having no time. The zero minutes and seconds do not,
// as midnight has them too.
TFDateTime date(int y, int mo, int d) {
    TFDateTime v = dateTime(y, mo, d, 0, 0, 0);
    v.hour = TF_TIME_NULL_HOUR;
    return v;
}

TFDecimal decimal(const char16_t* text) {
    TFDecimal d;
    zvshrDecimalFromText(&d, text);
    return d;
}

// The answers of the six operators in opcode order: < <= <> = > >=.
struct NumberCase {
    double a, b;
    int16_t expected[6];
};

// The tolerance lies between the two small differences here. 0.3 and 0.3 + 1e-16 are different
// doubles but count as equal, so "<" and "<>" must say no in both directions, while 2e-15 is
// already a real difference.
TEST(ValueCompare, NumbersKeepTheToleranceAndDeriveTheRest) {
    const double inf = HUGE_VAL;
    // Infinity has to equal itself although infinity minus infinity is not a number, so a test on
    // the difference alone would fail that row. The null rows are false throughout, even for "<>"
    // and for null against null.
    const NumberCase cases[] = {
        {1, 2, {1, 1, 1, 0, 0, 0}},
        {2, 1, {0, 0, 1, 0, 1, 1}},
        {0.5, 0.5, {0, 1, 0, 1, 0, 1}},
        {0.3, 0.3 + 1e-16, {0, 1, 0, 1, 0, 1}},   // within the tolerance: only =, <=, >=
        {0.3 + 1e-16, 0.3, {0, 1, 0, 1, 0, 1}},
        {0, 2e-15, {1, 1, 1, 0, 0, 0}},
        {inf, inf, {0, 1, 0, 1, 0, 1}},
        {N, 1, {0, 0, 0, 0, 0, 0}},
        {1, N, {0, 0, 0, 0, 0, 0}},
        {N, N, {0, 0, 0, 0, 0, 0}},
    };
    for (const NumberCase& c : cases) {
        for (int op = 0; op < 6; ++op) {
            EXPECT_EQ(tfCompareNumbers(kOps[op], c.a, c.b), c.expected[op]) << c.a << " op " << op << " " << c.b;
        }
    }
}

// Unlike a null, which makes even "<>" false, a NaN answers "<>" with 1 and the other five with 0.
TEST(ValueCompare, NotANumberIsOnlyUnequal) {
    const double nan = std::nan("");
    for (int op = 0; op < 6; ++op) EXPECT_EQ(tfCompareNumbers(kOps[op], nan, 1), kOps[op] == TF_COMPARE_NE);
}

TEST(ValueCompare, NullMakesEveryFamilyFalse) {
    const TFDateTime nullDate = tfNullDateTime();
    const TFDateTime day = date(2024, 2, 29);
    const TFDecimal nullDecimal = tfDecimalNullValue();
    const TFDecimal one = decimal(u"1");
    for (TFCompareOp op : kOps) {
        EXPECT_EQ(tfCompareTexts(op, std::nullopt, t(u"a"), false), 0);
        EXPECT_EQ(tfCompareTexts(op, t(u"a"), std::nullopt, true), 0);
        EXPECT_EQ(tfCompareDates(op, nullDate, day), 0);
        // `day` is a real date, but its missing hour makes it null as a time.
        EXPECT_EQ(tfCompareTimes(op, day, dateTime(2024, 1, 1, 1, 0, 0)), 0);   // a date has no time
        EXPECT_EQ(tfCompareDecimals(op, one, nullDecimal), 0);
    }
}

// "=" ignores blanks at the end in both text modes; the exact order counts them.
TEST(ValueCompare, TrailingBlanksAreEqualButNotInOrBetween) {
    const TFText padded = t(u"abc  ");
    const TFText plain = t(u"abc");
    EXPECT_EQ(tfCompareTexts(TF_COMPARE_EQ, padded, plain, false), 1);
    EXPECT_EQ(tfCompareTexts(TF_COMPARE_EQ, padded, plain, true), 1);
    EXPECT_EQ(tfCompareTexts(TF_COMPARE_NE, padded, plain, false), 0);
    EXPECT_EQ(tfTextItemEqualsConstant(padded, u"abc"), 1);
    EXPECT_EQ(tfTextItemEqualsConstant(plain, u"abc "), 1);
    EXPECT_EQ(tfTextItemEqualsConstant(std::nullopt, u""), 0);
    // in: exact equality; between: exact order, so "abc  " lies above "abc".
    EXPECT_EQ(tfOrderSatisfies(TF_COMPARE_EQ, tfExactOrderTexts(padded, plain)), 0);
    // Five units against three with the same beginning: the longer text is greater, so the answer
    // is 1.
    EXPECT_EQ(tfExactOrderTexts(padded, plain), 1);
    EXPECT_EQ(tfExactOrderTexts(plain, plain), 0);
}

TEST(ValueCompare, TextOrder) {
    EXPECT_EQ(tfCompareTexts(TF_COMPARE_LT, t(u"apple"), t(u"banana"), false), 1);
    EXPECT_EQ(tfCompareTexts(TF_COMPARE_LT, t(u"apple"), t(u"banana"), true), 1);
    // By code units every capital comes before every small letter; collation puts
    // "a" before "B".
    EXPECT_EQ(tfCompareTexts(TF_COMPARE_LT, t(u"B"), t(u"a"), true), 1);
    EXPECT_EQ(tfCompareTexts(TF_COMPARE_LT, t(u"a"), t(u"B"), false), 1);
}

TEST(ValueCompare, DatesAndTimes) {
    // A date without a time is midnight of its day.
    EXPECT_EQ(tfCompareDates(TF_COMPARE_EQ, date(2024, 3, 1), dateTime(2024, 3, 1, 0, 0, 0)), 1);
    // One microsecond after midnight is enough to make the second value later.
    EXPECT_EQ(tfCompareDates(TF_COMPARE_LT, date(2024, 3, 1), dateTime(2024, 3, 1, 0, 0, 0, 1)), 1);
    EXPECT_EQ(tfCompareDates(TF_COMPARE_GT, date(2024, 3, 1), dateTime(2024, 2, 29, 23, 59, 59)), 1);
    // The date decides before the time does, so 23:00 on the last day of a year is still below the
    // next day without a time.
    EXPECT_EQ(tfCompareDates(TF_COMPARE_LT, dateTime(2023, 12, 31, 23, 0, 0), date(2024, 1, 1)), 1);
    // Times ignore the dates.
    EXPECT_EQ(tfCompareTimes(TF_COMPARE_EQ, dateTime(2020, 1, 1, 8, 0, 0), dateTime(2024, 5, 5, 8, 0, 0)), 1);
    // The times differ by one microsecond and the years point the other way, so a comparison that
    // looked at the dates would fail.
    EXPECT_EQ(tfCompareTimes(TF_COMPARE_GT, dateTime(2020, 1, 1, 8, 0, 0, 2), dateTime(2024, 5, 5, 8, 0, 0, 1)), 1);
    EXPECT_EQ(tfExactOrderDates(date(2024, 2, 28), date(2024, 2, 29)), -1);
    EXPECT_EQ(tfExactOrderDates(date(2024, 2, 29), tfNullDateTime()), TF_ORDER_NONE);
}

TEST(ValueCompare, Decimals) {
    // Equality goes by value, not by the stored digits and number of decimals.
    EXPECT_EQ(tfCompareDecimals(TF_COMPARE_EQ, decimal(u"1.50"), decimal(u"1.5")), 1);
    EXPECT_EQ(tfCompareDecimals(TF_COMPARE_LT, decimal(u"-2"), decimal(u"1.5")), 1);
    EXPECT_EQ(tfExactOrderDecimals(decimal(u"0.3"), decimal(u"0.30")), 0);
}

// `between`, `in` and `case` use this order, so the pair that "=" accepts above is unequal here.
TEST(ValueCompare, ExactOrderHasNoTolerance) {
    EXPECT_EQ(tfOrderSatisfies(TF_COMPARE_EQ, tfExactOrderNumbers(0.3, 0.3 + 1e-16)), 0);
    // Doubles just below 1 are about 1.1e-16 apart, so 1.0 - 1e-16 really is a different number.
    EXPECT_EQ(tfExactOrderNumbers(1.0 - 1e-16, 1.0), -1);
    EXPECT_EQ(tfExactOrderNumbers(1.5, N), TF_ORDER_NONE);
    // "No order" satisfies neither "<=" nor, on the next line, "<>", which keeps nulls false here
    // as well.
    EXPECT_EQ(tfOrderSatisfies(TF_COMPARE_LE, TF_ORDER_NONE), 0);
    EXPECT_EQ(tfOrderSatisfies(TF_COMPARE_NE, tfExactOrderNumbers(N, 1)), 0);
}

}  // namespace
