/*
 * Day numbering of the proleptic Gregorian calendar, years 1 to 9999, shared by the
 * date-time services and parsers of the host. Day 0 is 1970-01-01; the conversions are
 * exact over the whole range (no tables, no locale).
 */
#pragma once
#include <cstdint>

constexpr int ZV_YEAR_MIN = 1;
constexpr int ZV_YEAR_MAX = 9999;

constexpr bool zvIsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days in the month (1..12) of the year; 0 for a month outside 1..12.
constexpr int zvDaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    // Each month's days over 28 in two bits, at bit 2 * month: no table is made up
    // on each call.
    constexpr uint32_t kOver28 = 0x3BBEECC;
    return month == 2 && zvIsLeapYear(year) ? 29 : 28 + int(kOver28 >> (2 * month) & 3);
}

constexpr bool zvDateIsValid(int year, int month, int day) {
    return year >= ZV_YEAR_MIN && year <= ZV_YEAR_MAX && day >= 1 && day <= zvDaysInMonth(year, month);
}

// The day number of a valid date.
constexpr int64_t zvDayNumber(int year, int month, int day) {
    // The year counted from March (0 to 9999 of a valid date) and the month from
    // March (0 to 11) are never negative: unsigned, their divisions are shifts and
    // multiplications, and the days fit 32 bits.
    const uint32_t y = uint32_t(year - (month <= 2 ? 1 : 0));
    const uint32_t fromMarch = uint32_t(month + (month > 2 ? -3 : 9));
    const uint32_t doy = (153 * fromMarch + 2) / 5 + uint32_t(day) - 1;
    return int64_t(y * 365 + y / 4 - y / 100 + y / 400 + doy) - 719468;
}

// The date of a day number; false (nothing written) outside years 1..9999.
inline bool zvCivilFromDayNumber(int64_t dayNumber, int* year, int* month, int* day) {
    int64_t z = dayNumber + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int d = int(doy - (153 * mp + 2) / 5 + 1);
    int m = int(mp < 10 ? mp + 3 : mp - 9);
    int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    if (y < ZV_YEAR_MIN || y > ZV_YEAR_MAX) return false;
    *year = int(y);
    *month = m;
    *day = d;
    return true;
}

// 0 Sunday .. 6 Saturday of a day number (1970-01-01 was a Thursday).
inline int zvDayOfWeek(int64_t dayNumber) {
    int64_t w = (dayNumber + 4) % 7;
    return int(w < 0 ? w + 7 : w);
}
