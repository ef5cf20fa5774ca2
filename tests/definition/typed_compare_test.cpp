// Typed comparisons: nulls first with the flag, dates without their times, decimals
// through the host's comparison, texts by collation.
#include <gtest/gtest.h>

#include <cfloat>

#include "base/typed_compare.h"
#include "host/shr/heap.h"

namespace {

// A failed conversion is recorded as a test failure but does not stop the test. The value starts
// zeroed, so even then the comparison works on defined contents.
TFDateTime at(int y, int mo, int d, int h, int mi, int s, int us) {
    TFDateTime t{};
    EXPECT_EQ(zvshrDateTimeMake(&t, y, mo, d, h, mi, s, us), 0);
    return t;
}

TFDecimal decimal(const char16_t* text) {
    TFDecimal d{};
    EXPECT_EQ(zvshrDecimalFromText(&d, text), 0);
    return d;
}

// The comparisons below treat a decimal with 0x02 in byte 14 as null. The other bytes stay zero,
// so without that mark it would not be told apart as a null and could not sort before -2.
TFDecimal nullDecimal() {
    TFDecimal d{};
    d.bytes[14] = 0x02;
    return d;
}

// Result and flag are kept together because each comparison is judged on both: the order as -1, 0
// or 1, and whether a null decided it.
struct Answer {
    int16_t result;
    int32_t flag;
};

template <typename F>
Answer ask(F compare) {
    // -7 is a value no expectation uses. A comparison that forgets to write the flag therefore
    // fails, even where 0 is expected.
    int32_t flag = -7;
    // The call is completed before the flag is read for the answer; the comparison writes it
    // through the pointer.
    int16_t result = compare(&flag);
    return {result, flag};
}

// The text is attached to both checks, so a failure names the comparison although all of them
// report from these two lines.
void expect(Answer got, int16_t result, int32_t flag, const char* what) {
    EXPECT_EQ(got.result, result) << what;
    EXPECT_EQ(got.flag, flag) << what;
}

// The two forms mark null differently. By value DBL_MAX stands for null; by pointer a null pointer
// does, and DBL_MAX is then an ordinary large number.
TEST(TypedCompare, NumbersWithTheirNullMarkers) {
    double big = DBL_MAX, five = 5, four = 4;
    expect(ask([&](int32_t* f) { return tfCompareDoubleValue(DBL_MAX, 5, f); }), -1, 1, "null double first");
    expect(ask([&](int32_t* f) { return tfCompareDoubleValue(5, DBL_MAX, f); }), 1, 1, "value after null");
    expect(ask([&](int32_t* f) { return tfCompareDoubleValue(DBL_MAX, DBL_MAX, f); }), 0, 1, "two nulls equal");
    expect(ask([&](int32_t* f) { return tfCompareDoubleValue(4, 5, f); }), -1, 0, "values");
    expect(ask([&](int32_t* f) { return tfCompareDouble(&big, &five, f); }), 1, 0, "DBL_MAX is a value by pointer");
    expect(ask([&](int32_t* f) { return tfCompareDouble(nullptr, &five, f); }), -1, 1, "null pointer first");
    expect(ask([&](int32_t* f) { return tfCompareDouble(&four, &four, f); }), 0, 0, "equal");
    float r1 = 1.5f, r2 = -2.0f;
    expect(ask([&](int32_t* f) { return tfCompareReal(&r1, &r2, f); }), 1, 0, "reals");
    expect(ask([&](int32_t* f) { return tfCompareReal(&r1, nullptr, f); }), 1, 1, "real after null");
    int32_t l1 = -1, l2 = 1;
    expect(ask([&](int32_t* f) { return tfCompareLong(&l1, &l2, f); }), -1, 0, "signed");
    // Read as signed, 0xFFFFFFFF would be -1 and sort before 1. The expected 1 holds only for an
    // unsigned comparison.
    uint32_t u1 = 0xFFFFFFFFu, u2 = 1;
    expect(ask([&](int32_t* f) { return tfCompareULong(&u1, &u2, f); }), 1, 0, "unsigned");
    EXPECT_EQ(tfCompareDoubleValue(DBL_MAX, 5, nullptr), -1) << "the flag is optional";
}

TEST(TypedCompare, DatesIgnoreTimesAndNullPartsComeFirst) {
    TFDateTime morning = at(2024, 1, 5, 8, 0, 0, 0), evening = at(2024, 1, 5, 20, 0, 0, 0);
    // These two are chosen to mislead a careless comparison: nextDay has a later date but an
    // earlier time than evening, and lastYear has a higher month and day than the 2024 dates.
    TFDateTime nextDay = at(2024, 1, 6, 0, 0, 0, 0), lastYear = at(2023, 12, 31, 23, 0, 0, 0);
    // Each copy loses one half only. noDate keeps the time 08:00 and noTime keeps 5 January 2024,
    // so the remaining half can still be compared.
    TFDateTime noDate = morning, noTime = evening;
    noDate.year = TF_DATE_NULL_YEAR;
    noTime.hour = TF_TIME_NULL_HOUR;
    TFDateTime micro1 = at(2024, 1, 5, 8, 0, 0, 1);

    expect(ask([&](int32_t* f) { return tfCompareDate(&morning, &evening, f); }), 0, 0, "same day");
    expect(ask([&](int32_t* f) { return tfCompareDateTime(&morning, &evening, f); }), -1, 0, "by time");
    expect(ask([&](int32_t* f) { return tfCompareDate(&nextDay, &evening, f); }), 1, 0, "next day");
    expect(ask([&](int32_t* f) { return tfCompareDate(&lastYear, &morning, f); }), -1, 0, "year first");
    expect(ask([&](int32_t* f) { return tfCompareDate(&noDate, &lastYear, f); }), -1, 1, "null date first");
    expect(ask([&](int32_t* f) { return tfCompareDate(&noDate, &noDate, f); }), 0, 1, "null dates equal");
    expect(ask([&](int32_t* f) { return tfCompareTime(&noTime, &morning, f); }), -1, 1, "null time first");
    // 23:00 is later than 08:00, so the answer is 1 even though its date lies in the year before.
    expect(ask([&](int32_t* f) { return tfCompareTime(&lastYear, &morning, f); }), 1, 0, "times ignore dates");
    expect(ask([&](int32_t* f) { return tfCompareTime(&micro1, &morning, f); }), 1, 0, "microseconds");
    expect(ask([&](int32_t* f) { return tfCompareDateTime(&noTime, &evening, f); }), -1, 1, "same day, null time");
    // The dates differ, so the missing time of the second operand plays no part and the flag is 0.
    // One line above, the dates are equal and the missing time decides.
    expect(ask([&](int32_t* f) { return tfCompareDateTime(&lastYear, &noTime, f); }), -1, 0, "dates decide");
    // The second operand is itself a null date, yet the two are not equal: a missing pointer sorts
    // before a value whose date is null.
    expect(ask([&](int32_t* f) { return tfCompareDateOrNull(nullptr, &noDate, f); }), -1, 1, "null pointer first");
    expect(ask([&](int32_t* f) { return tfCompareTimeOrNull(&morning, nullptr, f); }), 1, 1, "after null pointer");
    expect(ask([&](int32_t* f) { return tfCompareDateTimeOrNull(nullptr, nullptr, f); }), 0, 1, "two null pointers");
    expect(ask([&](int32_t* f) { return tfCompareDateTimeOrNull(&evening, &morning, f); }), 1, 0, "present");
}

TEST(TypedCompare, DecimalsCompareByValueWithNullsFirst) {
    TFDecimal oneAndHalf = decimal(u"1.5"), oneAndHalfWide = decimal(u"1.50"), minus = decimal(u"-2");
    TFDecimal none = nullDecimal();
    expect(ask([&](int32_t* f) { return tfCompareDecimal(&oneAndHalf, &oneAndHalfWide, f); }), 0, 0, "places do not matter");
    expect(ask([&](int32_t* f) { return tfCompareDecimal(&minus, &oneAndHalf, f); }), -1, 0, "sign");
    expect(ask([&](int32_t* f) { return tfCompareDecimal(nullptr, &minus, f); }), -1, 1, "null pointer first");
    // Through pointers the flag reports a missing pointer, not a decimal marked null. The null
    // decimal still sorts before -2, but the flag is 0.
    expect(ask([&](int32_t* f) { return tfCompareDecimal(&none, &minus, f); }), -1, 0, "null decimal first, no flag");
    expect(ask([&](int32_t* f) { return tfCompareDecimal(&none, &none, f); }), 0, 0, "null decimals equal");
    // Passed by value there is no pointer to be missing, so here the null mark inside the decimal
    // sets the flag.
    expect(ask([&](int32_t* f) { return tfCompareDecimalValue(none, minus, f); }), -1, 1, "by value: flag set");
    expect(ask([&](int32_t* f) { return tfCompareDecimalValue(oneAndHalf, minus, f); }), 1, 0, "by value");
}

TEST(TypedCompare, TextsByCollation) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVRefString* apple = zvshrRefStringFromText(heap, 0, u"apple");
    ZVRefString* upper = zvshrRefStringFromText(heap, 0, u"Banana");
    // By character code "B" (0x42) would come before "a" (0x61). The expected -1 therefore shows
    // that the collation decides, as do the next cases with "A" and the accented e.
    expect(ask([&](int32_t* f) { return tfCompareCountedString(apple, upper, f); }), -1, 0, "collation: a before B");
    expect(ask([&](int32_t* f) { return tfCompareString(u"a", u"A", f); }), -1, 0, "case-sensitive, lower first");
    expect(ask([&](int32_t* f) { return tfCompareString(u"abc", u"abc", f); }), 0, 0, "equal");
    expect(ask([&](int32_t* f) { return tfCompareString(u"\u00E9", u"f", f); }), -1, 0, "accented e before f");
    // A null text and an empty text are different values: null sorts first and sets the flag.
    expect(ask([&](int32_t* f) { return tfCompareString(nullptr, u"", f); }), -1, 1, "null before empty");
    expect(ask([&](int32_t* f) { return tfCompareCountedString(nullptr, apple, f); }), -1, 1, "null reference");
    // The strings came from this heap, so they are released into it before it is destroyed.
    zvshrRefStringRelease(heap, apple);
    zvshrRefStringRelease(heap, upper);
    zvshrHeapDestroy(heap);
}

} // namespace
