// Date-time services: the text forms each parser takes and refuses, the calendar
// arithmetic, the canonical text read back, the swap and the injectable clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "host/shr/datetime.h"
#include "host/shr/regional.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "platform/clock.h"

namespace {

// Takes the calendar year and a month from 1, while the record itself keeps the year less 1900 and
// the month from 0. A refused date is reported with EXPECT because gtest's ASSERT macros cannot be
// used in a function that returns a value. Starting from a zeroed record matters, since the tests
// compare whole records with memcmp.
TFDateTime make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
    TFDateTime t{};
    EXPECT_EQ(zvshrDateTimeMake(&t, y, mo, d, h, mi, s, us), 0) << y << "-" << mo << "-" << d;
    return t;
}

// A record without a time is marked by the hour alone. Minute, second and microseconds must still
// be zero, because expected values built here are compared byte for byte with parser output.
TFDateTime dateOnly(int y, int mo, int d) {
    TFDateTime t = make(y, mo, d);
    t.hour = TF_TIME_NULL_HOUR;
    t.minute = t.second = 0;
    t.microseconds = 0;
    return t;
}

// The date 2000-01-01 is a placeholder that gets the parts through zvshrDateTimeMake. Afterwards
// the year marker says there is no date; month and day are zeroed so that a memcmp with a parsed
// time can match.
TFDateTime timeOnly(int h, int mi, int s, int us) {
    TFDateTime t = make(2000, 1, 1, h, mi, s, us);
    t.year = TF_DATE_NULL_YEAR;
    t.month = t.day = 0;
    return t;
}

// Used for failure messages. The text of a record leaves out a missing half without saying so,
// hence the added notes, which tell a date with no time from the same date at midnight.
std::string show(const TFDateTime& t) {
    char16_t buf[64];
    if (zvshrDateTimeToText(&t, buf, 64) < 0) return "?";
    std::string text = zvshrUtf16ToUtf8(buf);
    if (tfDateIsNull(t)) text = "(no date) " + text;
    if (tfTimeIsNull(t)) text += " (no time)";
    return text;
}

// Names an entry point together with its extra argument: the two Ex values differ in the mode
// passed, and the last two share one function but pass different short-date patterns.
enum Parser { Canonical, ExMode1, ExMode0, DayMonthYear, MonthDayYear };

// The free forms read numeric dates in the process's short-date order: pin it.
int run(Parser parser, TFDateTime* out, const std::u16string& text, int kind) {
    zvshrSetProfileString(u"intl", u"sShortDate", u"m/d/yyyy");
    struct Restore {
        // The destructor runs after the return expression has been evaluated, so the parser still
        // sees the pinned order, and it runs on whichever return is taken. Without it the setting
        // would carry over into later tests.
        ~Restore() { zvshrSetProfileString(u"intl", u"sShortDate", nullptr); }
    } restore;
    switch (parser) {
    case Canonical: return zvshrParseDateTime(out, text.c_str(), kind);
    case ExMode1: return zvshrParseDateTimeEx(out, text.c_str(), kind, 1);
    case ExMode0: return zvshrParseDateTimeEx(out, text.c_str(), kind, 0);
    case DayMonthYear: return zvshrParseDateTimeShortDate(out, text.c_str(), kind, u"dd.mm.yy");
    case MonthDayYear: return zvshrParseDateTimeShortDate(out, text.c_str(), kind, u"m/d/yyyy");
    }
    return -1;
}

// One text that must parse, with the whole record it must give.
struct Accepted {
    Parser parser;
    const char16_t* text;
    // Which parts are wanted: 1 for date and time, 2 for the date, 3 for the time. It shapes the
    // result too: "2024-01-05" gives midnight under kind 1 but a null hour under kind 2.
    int kind;
    TFDateTime expected;
};

TEST(DateTimeParse, AcceptedFormsGiveTheirParts) {
    // Digits after a point are a decimal fraction, so ".5" is 500000 microseconds, whereas
    // ":000123" is 123. Two-digit years turn at 50: "31.12.49" is 2049 and "31.12.50" is 1950. A
    // part the kind does not ask for is still accepted in the text and then dropped, as in the
    // date with 23:59:59 read under kind 2.
    const Accepted cases[] = {
        {Canonical, u"2024-01-05", 2, dateOnly(2024, 1, 5)},
        {Canonical, u"2024-01-05", 1, make(2024, 1, 5)},
        {Canonical, u"  2024/1/5  ", 2, dateOnly(2024, 1, 5)},
        {Canonical, u"2024.01.05", 2, dateOnly(2024, 1, 5)},
        {Canonical, u"0001-01-01", 2, dateOnly(1, 1, 1)},
        {Canonical, u"9999-12-31", 2, dateOnly(9999, 12, 31)},
        {Canonical, u"2024-02-29", 2, dateOnly(2024, 2, 29)},
        {Canonical, u"2000-02-29", 2, dateOnly(2000, 2, 29)},
        {Canonical, u"2024-01-05 14:07:09:000123", 1, make(2024, 1, 5, 14, 7, 9, 123)},
        {Canonical, u"2024-01-05T14:07:09.5", 1, make(2024, 1, 5, 14, 7, 9, 500000)},
        {Canonical, u"2024-01-05T14:07:09.123456", 1, make(2024, 1, 5, 14, 7, 9, 123456)},
        {Canonical, u"2024-01-05  9:30", 1, make(2024, 1, 5, 9, 30)},
        {Canonical, u"2024-01-05 23:59:59", 2, dateOnly(2024, 1, 5)},
        {Canonical, u"14:07:09:000123", 3, timeOnly(14, 7, 9, 123)},
        {Canonical, u"00:00", 3, timeOnly(0, 0, 0, 0)},
        {Canonical, u"1999-12-31 23:59:59.999999", 3, timeOnly(23, 59, 59, 999999)},
        {ExMode1, u"1/5/2024", 2, dateOnly(2024, 1, 5)},
        {ExMode1, u"1/5/24", 2, dateOnly(2024, 1, 5)},
        {ExMode1, u"12/31/99 11:59 PM", 1, make(1999, 12, 31, 23, 59)},
        {ExMode1, u"Jan 5, 2024", 2, dateOnly(2024, 1, 5)},
        {ExMode1, u"friday, JANUARY 5, 2024 2:07 pm", 1, make(2024, 1, 5, 14, 7)},
        {ExMode1, u"5 Jan 2024", 2, dateOnly(2024, 1, 5)},
        {ExMode1, u"5-Jan-2024", 2, dateOnly(2024, 1, 5)},
        {ExMode1, u"12:00 AM", 3, timeOnly(0, 0, 0, 0)},
        {ExMode1, u"12 pm", 3, timeOnly(12, 0, 0, 0)},
        {ExMode0, u"Jan 5, 2024", 2, dateOnly(2024, 1, 5)},
        {DayMonthYear, u"05.01.24", 2, dateOnly(2024, 1, 5)},
        {DayMonthYear, u"5/1/1950 10:00", 1, make(1950, 1, 5, 10, 0)},
        {DayMonthYear, u"31.12.49", 2, dateOnly(2049, 12, 31)},
        {DayMonthYear, u"31.12.50", 2, dateOnly(1950, 12, 31)},
        {DayMonthYear, u"2024-01-05", 2, dateOnly(2024, 1, 5)},
        {MonthDayYear, u"12/31/2024", 2, dateOnly(2024, 12, 31)},
    };
    for (const Accepted& c : cases) {
        std::string label = zvshrUtf16ToUtf8(c.text) + " kind " + std::to_string(c.kind);
        TFDateTime out{};
        // ASSERT ends the test here, since comparing the record would mean little once the parser
        // has refused the text.
        ASSERT_EQ(run(c.parser, &out, c.text, c.kind), 0) << label;
        // Comparing all the bytes also covers the null markers, the extra field and the zeroed
        // parts, which the printed text may not show.
        EXPECT_EQ(std::memcmp(&out, &c.expected, sizeof out), 0)
            << label << ": " << show(out) << " expected " << show(c.expected);
    }
}

// One text that must be refused; no expected record is needed because the output has to stay as it
// was.
struct Refused {
    Parser parser;
    const char16_t* text;
    int kind;
};

TEST(DateTimeParse, RefusedTextsLeaveTheRecordUntouched) {
    // Several rows sit one step past a limit: 24:00, 12:60, 12:30:60, month 13, year 10000. Others
    // are good text given to the wrong reader: "1/5/2024" is refused by the canonical parser and
    // in mode 0, yet mode 1 takes it.
    const Refused cases[] = {
        {Canonical, u"2023-02-29", 2},          // not a leap year
        {Canonical, u"1900-02-29", 2},
        {Canonical, u"2024-04-31", 2},
        {Canonical, u"2024-13-01", 2},
        {Canonical, u"2024-00-10", 2},
        {Canonical, u"0000-01-01", 2},          // before year 1
        {Canonical, u"10000-01-01", 2},
        {Canonical, u"2024-01/05", 2},          // mixed separators
        {Canonical, u"1/5/2024", 2},            // not canonical
        {Canonical, u"Jan 5, 2024", 2},
        {Canonical, u"2024-01-05x", 2},
        {Canonical, u"2024-01-0514:00", 1},
        {Canonical, u"", 2},
        {Canonical, u"   ", 1},
        {Canonical, u"14:07", 1},               // a datetime needs a date
        {Canonical, u"2024-01-05", 3},          // a time needs a time
        {Canonical, u"24:00", 3},
        {Canonical, u"12:60", 3},
        {Canonical, u"12:30:60", 3},
        {Canonical, u"12:3", 3},
        {Canonical, u"12:30:00.1234567", 3},    // finer than microseconds
        {Canonical, u"12:30:00.", 3},
        {Canonical, u"2 PM", 3},                // AM/PM is a free form
        {Canonical, u"2024-01-05 14:07:09 +02:00", 1},
        {ExMode1, u"13:00 PM", 3},
        {ExMode1, u"0:30 AM", 3},
        {ExMode1, u"Monday, January 5, 2024", 2},   // 2024-01-05 is a Friday
        {ExMode1, u"Janu 5, 2024", 2},
        {ExMode1, u"2/30/2024", 2},
        {ExMode0, u"1/5/2024", 2},              // mode 0 reads numeric dates year first
        {DayMonthYear, u"13/13/2024", 2},
        {DayMonthYear, u"Jan 5, 2024", 2},
    };
    for (const Refused& c : cases) {
        TFDateTime out;
        // A nonzero fill makes a stray write visible even when it stores zero. With a zeroed
        // record, a parser that cleared its output before refusing would go unnoticed.
        std::memset(&out, 0x5A, sizeof out);
        EXPECT_EQ(run(c.parser, &out, c.text, c.kind), ZV_DATETIME_REFUSED)
            << zvshrUtf16ToUtf8(c.text) << " kind " << c.kind;
        // Looks at the raw bytes, so a partly filled record is caught whichever field was written.
        // The ASSERT stops at the first changed byte instead of reporting them all.
        for (size_t i = 0; i < sizeof out; ++i) ASSERT_EQ(reinterpret_cast<unsigned char*>(&out)[i], 0x5A);
    }
    TFDateTime out{};
    // Arguments that are wrong in themselves, a null text and a kind outside 1 to 3, get the same
    // answer as unreadable text.
    EXPECT_EQ(zvshrParseDateTime(&out, nullptr, 1), ZV_DATETIME_REFUSED);
    EXPECT_EQ(zvshrParseDateTime(&out, u"2024-01-05", 4), ZV_DATETIME_REFUSED);
}

// What the data-block writer prints must read back to the same record, for every kind.
TEST(DateTimeParse, DataBlockFormsReadBackExactly) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(11);
    for (int i = 0; i < 2000; ++i) {
        // Stopping at day 28 keeps the date valid in any month and year, so make never sees an
        // impossible one.
        int y = 1 + int(rng() % 9999), mo = 1 + int(rng() % 12), d = 1 + int(rng() % 28);
        int h = int(rng() % 24), mi = int(rng() % 60), s = int(rng() % 60), us = int(rng() % 1000000);
        char text[64];
        // The precision pads with zeros: year 7 prints as "0007" and 123 microseconds as "000123".
        // The cast to long is needed to match the "ld" conversion.
        std::snprintf(text, sizeof text, "%4.4d-%2.2d-%2.2d %2.2d:%2.2d:%2.2d:%6.6ld", y, mo, d, h, mi, s, long(us));
        TFDateTime back{}, expected = make(y, mo, d, h, mi, s, us);
        ASSERT_EQ(zvshrParseDateTime(&back, zvshrUtf8ToUtf16(text).c_str(), 1), 0) << text;
        ASSERT_EQ(std::memcmp(&back, &expected, sizeof back), 0) << text;

        std::snprintf(text, sizeof text, "%2.2d:%2.2d:%2.2d:%6.6ld", h, mi, s, long(us));
        // The record still holds the date from the previous parse, so the comparison also proves
        // that a time-only read overwrites year, month and day.
        ASSERT_EQ(zvshrParseDateTime(&back, zvshrUtf8ToUtf16(text).c_str(), 3), 0) << text;
        expected = timeOnly(h, mi, s, us);
        ASSERT_EQ(std::memcmp(&back, &expected, sizeof back), 0) << text;

        // The canonical text reads back too.
        expected = make(y, mo, d, h, mi, s, us % 3 == 0 ? 0 : us);
        char16_t buf[40];
        ASSERT_GT(zvshrDateTimeToText(&expected, buf, 40), 0);
        ASSERT_EQ(zvshrParseDateTime(&back, buf, 1), 0) << zvshrUtf16ToUtf8(buf);
        ASSERT_EQ(std::memcmp(&back, &expected, sizeof back), 0) << zvshrUtf16ToUtf8(buf);
    }
}

TEST(DateTimeParse, RegionalFormsFollowTheShortDateSetting) {
    TFDateTime out{};
    zvshrSetProfileString(u"intl", u"sShortDate", u"dd/mm/yyyy");
    // Under day-first order this is 5 January, stored as month 0 and day 5. Read month first it
    // would be 1 May, with month 4 and day 1.
    ASSERT_EQ(zvshrParseDateTimeEx(&out, u"5/1/2024", 2, 1), 0);
    EXPECT_EQ(out.month, 0);
    EXPECT_EQ(out.day, 5);
    // 13 cannot be a month, so success here shows that the local parser follows the profile
    // setting.
    ASSERT_EQ(zvshrParseDateTimeLocal(&out, u"13/1/2024", 2), 0);
    EXPECT_EQ(out.day, 13);
    // With null settings the regional parser falls back to the profile's order, which is still day
    // first.
    ASSERT_EQ(zvshrParseDateTimeRegional(&out, u"14/1/2024", 2, nullptr), 0);
    EXPECT_EQ(out.day, 14);

    ZVRegionalSettings yearFirst;
    yearFirst.shortDate = u"yy.mm.dd";
    // Settings passed in win over the profile: "24.01.05" is read year first, although the profile
    // still says dd/mm/yyyy. Year 24 becomes 2024 and is stored as 124.
    ASSERT_EQ(zvshrParseDateTimeRegional(&out, u"24.01.05 10:00", 1, &yearFirst), 0);
    EXPECT_EQ(out.year, 124);
    EXPECT_EQ(out.day, 5);
    EXPECT_EQ(out.hour, 10);

    zvshrSetProfileString(u"intl", u"sShortDate", nullptr);
    // With the override gone, the same text that parsed above is refused, because 13 is no longer
    // taken as the day.
    EXPECT_EQ(zvshrParseDateTimeLocal(&out, u"13/1/2024", 2), ZV_DATETIME_REFUSED);
}

TEST(DateTimeMake, RefusesImpossibleParts) {
    // Columns are year, month, day, hour, minute, second and microseconds. One part per row is out
    // of range, so a refusal can be pinned on that part; 2023-02-29 fails only because 2023 is not
    // a leap year.
    const int bad[][7] = {
        {0, 1, 1, 0, 0, 0, 0},    {10000, 1, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 1000000}, {2024, 1, 1, -1, 0, 0, 0},
    };
    for (const auto& b : bad) {
        TFDateTime out{};
        EXPECT_EQ(zvshrDateTimeMake(&out, b[0], b[1], b[2], b[3], b[4], b[5], b[6]), ZV_DATETIME_REFUSED)
            << b[0] << "-" << b[1] << "-" << b[2] << " " << b[3] << ":" << b[4] << ":" << b[5];
    }
    TFDateTime t = make(2024, 1, 5, 14, 7, 9, 42);
    // The stored form differs from the arguments: 2024 - 1900 = 124 and January is 0, while the
    // day is kept as given.
    EXPECT_EQ(t.year, 124);
    EXPECT_EQ(t.month, 0);
    EXPECT_EQ(t.day, 5);
    EXPECT_EQ(t.microseconds, 42u);
    EXPECT_EQ(t.extra, 0);
}

TEST(DateTimeCalendar, DayOfWeekAndNames) {
    // Days count from Sunday as 0 to Saturday as 6, the same numbering that zvshrDayName takes.
    struct {
        TFDateTime date;
        int dayOfWeek;
    } cases[] = {
        {make(2000, 1, 1), 6},      // Saturday
        {make(2024, 1, 5), 5},      // Friday
        {make(1970, 1, 1), 4},
        {make(1, 1, 1), 1},         // proleptic: a Monday
        {make(9999, 12, 31), 5},
        {make(1900, 3, 1), 4},
    };
    for (const auto& c : cases) EXPECT_EQ(zvshrDayOfWeek(&c.date), c.dayOfWeek) << show(c.date);
    TFDateTime none = timeOnly(1, 2, 3, 4);
    // A record without a date has no weekday, and -1 cannot be mistaken for Sunday's 0.
    EXPECT_EQ(zvshrDayOfWeek(&none), -1);

    char16_t buf[16];
    ASSERT_EQ(zvshrDayName(6, buf, 16), 0);
    EXPECT_EQ(std::u16string(buf), u"Saturday");
    EXPECT_EQ(zvshrDayName(3, buf, 10), 0);   // "Wednesday" and its terminator fit exactly
    // Two failures are kept apart: 1 means the name does not fit the buffer, -1 means the day
    // number is outside 0 to 6.
    EXPECT_EQ(zvshrDayName(3, buf, 9), 1);
    EXPECT_EQ(zvshrDayName(7, buf, 16), -1);
    EXPECT_EQ(zvshrDayName(-1, buf, 16), -1);
    // Months are numbered from 1 here, unlike the record's month field, so a caller holding a
    // record has to add one. The flag selects the three-letter form.
    EXPECT_EQ(std::u16string(zvshrMonthNameText(9, false)), u"September");
    EXPECT_EQ(std::u16string(zvshrMonthNameText(12, true)), u"Dec");
    EXPECT_EQ(std::u16string(zvshrDayNameText(0, true)), u"Sun");
    EXPECT_EQ(zvshrMonthNameText(0, false), nullptr);
    EXPECT_EQ(zvshrMonthNameText(13, true), nullptr);
}

TEST(DateTimeCalendar, AddDaysKeepsTheTimeAndStaysInRange) {
    // 365 days from 29 February 2024 end on 28 February 2025, since the next 1 March is 366 days
    // away. 3652058 is the full span from the first supported day to the last. The date-only row
    // must keep its null hour rather than turn into midnight.
    struct {
        TFDateTime from;
        int32_t days;
        TFDateTime to;
    } cases[] = {
        {make(2024, 2, 29, 10, 11, 12, 13), 365, make(2025, 2, 28, 10, 11, 12, 13)},
        {make(2024, 3, 1), -1, make(2024, 2, 29)},
        {make(2023, 12, 31), 1, make(2024, 1, 1)},
        {make(1, 1, 1), 3652058, make(9999, 12, 31)},
        {make(2024, 1, 5), 0, make(2024, 1, 5)},
        {dateOnly(2024, 1, 5), 1, dateOnly(2024, 1, 6)},
    };
    for (const auto& c : cases) {
        TFDateTime out{};
        ASSERT_EQ(zvshrAddDays(&out, &c.from, c.days), 0) << show(c.from) << " + " << c.days;
        EXPECT_EQ(std::memcmp(&out, &c.to, sizeof out), 0) << show(out) << " expected " << show(c.to);
    }
    TFDateTime out = make(2020, 1, 1), before = out;
    TFDateTime first = make(1, 1, 1), last = make(9999, 12, 31), none = timeOnly(1, 0, 0, 0);
    EXPECT_EQ(zvshrAddDays(&out, &first, -1), ZV_DATETIME_REFUSED);
    EXPECT_EQ(zvshrAddDays(&out, &last, 1), ZV_DATETIME_REFUSED);
    // The last day's number plus INT32_MAX does not fit in 32 bits, so the range check must not
    // rest on a sum that has wrapped.
    EXPECT_EQ(zvshrAddDays(&out, &last, INT32_MAX), ZV_DATETIME_REFUSED);
    EXPECT_EQ(zvshrAddDays(&out, &first, INT32_MIN), ZV_DATETIME_REFUSED);
    EXPECT_EQ(zvshrAddDays(&out, &none, 1), ZV_DATETIME_REFUSED);
    // Covers all five refusals at once: none of them may have touched the output.
    EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0);
}

TEST(DateTimeCalendar, DaysAndSecondsAfterAreLaterMinusEarlier) {
    TFDateTime jan1 = make(2024, 1, 1, 23, 0), jan2 = make(2024, 1, 2, 1, 0);
    // daysafter(2024-01-01, 2024-01-02) calls zvshrDaysAfter(second, first): 1.
    EXPECT_EQ(zvshrDaysAfter(&jan2, &jan1), 1);
    EXPECT_EQ(zvshrDaysAfter(&jan1, &jan2), -1);
    TFDateTime a = make(1, 1, 1), b = make(9999, 12, 31);
    EXPECT_EQ(zvshrDaysAfter(&b, &a), 3652058);
    TFDateTime none = timeOnly(1, 0, 0, 0);
    // A missing date gives 0, the same answer as two equal dates, so a caller that must tell them
    // apart has to test for null first.
    EXPECT_EQ(zvshrDaysAfter(&none, &a), 0);

    // Times of day only: the dates and the microseconds are ignored.
    TFDateTime t1 = make(2024, 1, 1, 10, 0, 0, 999999), t2 = make(1990, 6, 1, 9, 59, 30, 0);
    // 10:00:00 less 9:59:30 is 30 seconds. Had the 999999 microseconds been rounded in, the result
    // would be 31.
    EXPECT_EQ(zvshrSecondsAfter(&t1, &t2), 30);
    EXPECT_EQ(zvshrSecondsAfter(&t2, &t1), -30);
    TFDateTime dateOnlyValue = dateOnly(2024, 1, 1);
    EXPECT_EQ(zvshrSecondsAfter(&dateOnlyValue, &t1), 0);
}

TEST(DateTimeText, CanonicalTextOfEachPart) {
    // Zero microseconds are left out of the text; otherwise six digits follow a colon. The two
    // records with years 12000 and -5 are filled field by field because zvshrDateTimeMake refuses
    // such years.
    struct {
        TFDateTime value;
        const char16_t* text;
    } cases[] = {
        {make(2024, 1, 5, 14, 7, 9), u"2024-01-05 14:07:09"},
        {make(2024, 1, 5, 14, 7, 9, 123), u"2024-01-05 14:07:09:000123"},
        {dateOnly(5, 6, 7), u"0005-06-07"},
        {timeOnly(0, 0, 0, 1), u"00:00:00:000001"},
        // Records no date reader makes still write as "%4.4d" and "%6.6lu" would.
        {TFDateTime{999999, 12000 - 1900, 11, 31, 23, 59, 59, 0}, u"12000-12-31 23:59:59:999999"},
        {TFDateTime{0, -5 - 1900, 0, 1, 0, 0, 0, 0}, u"-0005-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        char16_t buf[40];
        // The returned length does not count the terminator.
        ASSERT_EQ(zvshrDateTimeToText(&c.value, buf, 40), int(wcslen(c.text)));
        EXPECT_EQ(std::u16string(buf), c.text);
    }
    TFDateTime both{};
    both.year = TF_DATE_NULL_YEAR;
    both.hour = TF_TIME_NULL_HOUR;
    char16_t buf[20];
    // With both halves null the text is empty, so room for the terminator alone is enough and the
    // length is 0.
    EXPECT_EQ(zvshrDateTimeToText(&both, buf, 1), 0);
    EXPECT_EQ(buf[0], 0);
    TFDateTime t = make(2024, 1, 5, 14, 7, 9);
    buf[19] = u'#';
    EXPECT_EQ(zvshrDateTimeToText(&t, buf, 19), -1);   // 19 characters need 20
    EXPECT_EQ(zvshrDateTimeToText(&t, buf, 20), 19);
}

TEST(DateTimeSwap, ReversesTheWideFieldsAndTwiceIsIdentity) {
    // 0x010203 is 66051, small enough to be valid microseconds, and its four bytes 00 01 02 03 all
    // differ, so any wrong order shows.
    TFDateTime t = make(2024, 1, 5, 14, 7, 9, 0x010203), original = t;
    zvshrSwapDateTime(&t);
    EXPECT_EQ(t.microseconds, 0x03020100u);
    EXPECT_EQ(uint16_t(t.year), uint16_t(0x7C00));   // 124 = 0x007C
    // The day takes a single byte, so swapping leaves it alone.
    EXPECT_EQ(t.day, 5);
    zvshrSwapDateTime(&t);
    EXPECT_EQ(std::memcmp(&t, &original, sizeof t), 0);
}

TEST(DateTimeClock, CurrentDateTimeComesFromTheInjectedClock) {
    pfSetFixedClock(2024, 2, 29, 23, 59, 58, 654321);
    TFDateTime now{}, alsoNow{};
    zvshrCurrentDateTime(&now);
    zvshrDateTimeNow(&alsoNow);
    // Taken out before the checks so that the fixed time does not stay in force for later tests.
    pfSetClockSource({});
    TFDateTime expected = make(2024, 2, 29, 23, 59, 58, 654321);
    EXPECT_EQ(std::memcmp(&now, &expected, sizeof now), 0) << show(now);
    EXPECT_EQ(std::memcmp(&alsoNow, &expected, sizeof now), 0);
}

} // namespace
