/*
 * The date and time functions: month ends and leap years, the day boundary of
 * relativetime, the parts of null values, and reading texts.
 */
#include <gtest/gtest.h>

#include "expr/builtin_date.h"

namespace {

constexpr double N = TF_NUMBER_NULL;

TFText t(const char16_t* s) { return std::u16string_view(s); }

// Turns calendar numbers into the stored form: 2024, 2, 29 becomes year 124, month 1, day 29. The
// casts check no range, so callers must pass real dates and times.
TFDateTime dateTime(int y, int mo, int d, int h, int mi, int s, uint32_t us = 0) {
    return TFDateTime{us, int16_t(y - 1900), uint8_t(mo - 1), uint8_t(d), uint8_t(h), uint8_t(mi), uint8_t(s), 0};
}

TFDateTime date(int y, int mo, int d) { return tfFnDateOf(dateTime(y, mo, d, 0, 0, 0)); }
// The date 2000-01-01 is a filler that tfFnTimeOf drops again, leaving a value whose date part is
// null.
TFDateTime timeOfDay(int h, int mi, int s, uint32_t us = 0) { return tfFnTimeOf(dateTime(2000, 1, 1, h, mi, s, us)); }

// Year, month and day of a result, or {0, 0, 0} when its date part is null.
struct Ymd {
    int y, m, d;
    bool operator==(const Ymd&) const = default;
};
Ymd ymd(const TFDateTime& v) {
    // Tested first because the parts of a null date come back as the null number, which must not
    // reach the casts to int.
    if (tfDateIsNull(v)) return {0, 0, 0};
    return {int(tfFnYear(v)), int(tfFnMonth(v)), int(tfFnDay(v))};
}

TEST(BuiltinDate, RelativeDateAcrossMonthEndsAndLeapYears) {
    struct Case {
        Ymd from;
        int days;
        Ymd expected;
    };
    // 1900 is divisible by 100 but not by 400 and so has no 29 February, while 2000 has one. From
    // 31 January 2024, 29 days lead to 29 February and the 30th to 1 March. Going past the end of
    // year 9999 gives null.
    const Case cases[] = {
        {{2024, 2, 28}, 1, {2024, 2, 29}},
        {{2023, 2, 28}, 1, {2023, 3, 1}},
        {{2024, 2, 29}, 365, {2025, 2, 28}},
        {{2024, 3, 1}, -1, {2024, 2, 29}},
        {{1900, 2, 28}, 1, {1900, 3, 1}},
        {{2000, 2, 28}, 1, {2000, 2, 29}},
        {{2024, 12, 31}, 1, {2025, 1, 1}},
        {{2024, 1, 31}, 30, {2024, 3, 1}},
        {{9999, 12, 31}, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TFDateTime from = date(c.from.y, c.from.m, c.from.d);
        EXPECT_EQ(ymd(tfFnRelativeDate(from, c.days)), c.expected) << c.from.y << "-" << c.from.m << "-" << c.from.d;
        if (c.expected.y != 0) {
            // Counting the days back must return the offset. A null result is left out, since its
            // distance would be the null number.
            EXPECT_EQ(tfFnDaysAfter(from, tfFnRelativeDate(from, c.days)), c.days);
        }
    }
    EXPECT_EQ(tfFnDaysAfter(date(2024, 3, 1), date(2024, 2, 29)), -1);
    EXPECT_EQ(tfFnDaysAfter(date(2024, 3, 1), tfNullDateTime()), N);
}

TEST(BuiltinDate, RelativeTimeStaysWithinTheDay) {
    // One second more is still the same day, and the microseconds are carried over. The steps
    // across midnight below give null in both directions and do not wrap round.
    TFDateTime later = tfFnRelativeTime(timeOfDay(23, 59, 58, 250), 1);
    EXPECT_EQ(tfFnHour(later), 23);
    EXPECT_EQ(tfFnSecond(later), 59);
    EXPECT_EQ(later.microseconds, 250u);
    EXPECT_TRUE(tfDateIsNull(later));
    EXPECT_TRUE(tfTimeIsNull(tfFnRelativeTime(timeOfDay(23, 59, 59), 1)));
    EXPECT_TRUE(tfTimeIsNull(tfFnRelativeTime(timeOfDay(0, 0, 0), -1)));
    // 3661 seconds are 1 hour, 1 minute and 1 second, so 10:00:00 goes back to 08:58:59.
    TFDateTime earlier = tfFnRelativeTime(dateTime(2024, 5, 1, 10, 0, 0), -3661);
    EXPECT_EQ(tfFnHour(earlier), 8);
    EXPECT_EQ(tfFnMinute(earlier), 58);
    EXPECT_EQ(tfFnSecond(earlier), 59);
    // The date part is ignored: the difference is 60 seconds although one value carries a date in
    // 1999 and the other none.
    EXPECT_EQ(tfFnSecondsAfter(timeOfDay(10, 0, 0), dateTime(1999, 1, 1, 9, 59, 0)), -60);
}

TEST(BuiltinDate, PartsAndNulls) {
    TFDateTime d = date(2024, 2, 29);
    EXPECT_EQ(tfFnHour(d), N);
    EXPECT_EQ(tfFnYear(timeOfDay(1, 2, 3)), N);
    // Days are numbered from Sunday as 1.
    EXPECT_EQ(tfFnDayNumber(d), 5);   // a Thursday
    EXPECT_EQ(tfFnDayName(d), TFTextResult(u"Thursday"));
    EXPECT_EQ(tfFnDayName(tfNullDateTime()), std::nullopt);
    EXPECT_EQ(tfFnDayNumber(tfNullDateTime()), N);
}

TEST(BuiltinDate, DateOfParts) {
    EXPECT_EQ(ymd(tfFnDateOfParts(2024, 2, 29)), (Ymd{2024, 2, 29}));
    EXPECT_TRUE(tfTimeIsNull(tfFnDateOfParts(2024, 2, 29)));
    // A day or month that does not exist gives null and is not carried over into the next month.
    // Year 0 and a null part are refused in the same way.
    EXPECT_EQ(ymd(tfFnDateOfParts(2023, 2, 29)), (Ymd{0, 0, 0}));
    EXPECT_EQ(ymd(tfFnDateOfParts(2024, 13, 1)), (Ymd{0, 0, 0}));
    EXPECT_EQ(ymd(tfFnDateOfParts(2024, 4, 31)), (Ymd{0, 0, 0}));
    EXPECT_EQ(ymd(tfFnDateOfParts(0, 1, 1)), (Ymd{0, 0, 0}));
    EXPECT_EQ(ymd(tfFnDateOfParts(N, 1, 1)), (Ymd{0, 0, 0}));
}

TEST(BuiltinDate, DateTimeCombinesDateAndTime) {
    TFDateTime combined = tfFnDateTimeOf(date(2024, 2, 29), timeOfDay(13, 14, 15, 16));
    EXPECT_EQ(ymd(combined), (Ymd{2024, 2, 29}));
    EXPECT_EQ(tfFnHour(combined), 13);
    EXPECT_EQ(combined.microseconds, 16u);
    // Without a time the result starts at 00:00. A time that is given but null makes the whole
    // result null, date included.
    TFDateTime midnight = tfFnDateTimeOf(date(2024, 2, 29));
    EXPECT_EQ(tfFnHour(midnight), 0);
    EXPECT_TRUE(tfDateIsNull(tfFnDateTimeOf(date(2024, 2, 29), tfNullDateTime())));
}

TEST(BuiltinDate, TextsAndTests) {
    EXPECT_EQ(ymd(tfFnDateOfText(t(u"2024-02-29"))), (Ymd{2024, 2, 29}));
    EXPECT_EQ(ymd(tfFnDateOfText(t(u"2023-02-29"))), (Ymd{0, 0, 0}));
    EXPECT_EQ(ymd(tfFnDateOfText(std::nullopt)), (Ymd{0, 0, 0}));
    TFDateTime time = tfFnTimeOfText(t(u"08:30:05"));
    EXPECT_EQ(tfFnMinute(time), 30);
    EXPECT_TRUE(tfDateIsNull(time));
    TFDateTime both = tfFnDateTimeOfText(t(u"2024-03-01 08:30:05"));
    EXPECT_EQ(ymd(both), (Ymd{2024, 3, 1}));
    EXPECT_EQ(tfFnSecond(both), 5);
    EXPECT_EQ(tfFnIsDate(t(u"2024-02-29")), 1);
    EXPECT_EQ(tfFnIsDate(t(u"banana")), 0);
    EXPECT_EQ(tfFnIsDate(std::nullopt), 0);
    // A well-formed text is not enough, the hour must exist as well.
    EXPECT_EQ(tfFnIsTime(t(u"25:00:00")), 0);
    EXPECT_EQ(tfFnIsTime(t(u"23:59:59")), 1);
}

// Given a job's time, both functions answer from it and not from the clock. Today keeps the date,
// now keeps the time of day with a null date. Without a job the date changes from run to run, so
// the test asks only that there is one.
TEST(BuiltinDate, TodayFollowsAPrintJob) {
    TFDateTime job = dateTime(2024, 6, 1, 12, 0, 0);
    EXPECT_EQ(ymd(tfFnToday(&job)), (Ymd{2024, 6, 1}));
    TFDateTime now = tfFnNow(&job);
    EXPECT_TRUE(tfDateIsNull(now));
    EXPECT_EQ(tfFnHour(now), 12);
    EXPECT_FALSE(tfDateIsNull(tfFnToday(nullptr)));
}

}  // namespace
