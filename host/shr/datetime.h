/*
 * The host's date-time record, 12 bytes, stored as it stands:
 *   u32 microseconds, i16 year - 1900, u8 month - 1, u8 day, u8 hour, u8 minute,
 *   u8 second, one byte more (0).
 * The date part is null when the year word is 0x8001 (-32767), the time part when
 * the hour byte is 0xFF.
 *
 * The services below read date-time texts, do the calendar arithmetic (proleptic
 * Gregorian, years 1 to 9999), write the canonical text, swap the byte order of a
 * stored record and read the (injectable) clock. The text forms each parser accepts
 * are listed in host/README.md, "Dates and times".
 */
#pragma once
#include <cstddef>
#include <cstdint>

struct ZVRegionalSettings;

struct TFDateTime {
    uint32_t microseconds;
    int16_t year;        // year - 1900
    uint8_t month;       // month - 1
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t extra;
};
static_assert(sizeof(TFDateTime) == 12);

constexpr int16_t TF_DATE_NULL_YEAR = int16_t(0x8001);
constexpr uint8_t TF_TIME_NULL_HOUR = 0xFF;

inline bool tfDateIsNull(const TFDateTime& d) { return d.year == TF_DATE_NULL_YEAR; }
inline bool tfTimeIsNull(const TFDateTime& d) { return d.hour == TF_TIME_NULL_HOUR; }
// A record whose date and time parts are both null.
inline TFDateTime tfNullDateTime() {
    TFDateTime d{};
    d.year = TF_DATE_NULL_YEAR;
    d.hour = TF_TIME_NULL_HOUR;
    return d;
}

// Parse kinds: what the text must hold and which parts of the record are set.
enum : int {
    ZV_DATETIME_KIND_DATETIME = 1,   // a date, optionally a time (midnight without one)
    ZV_DATETIME_KIND_DATE = 2,       // a date; a time after it is checked and dropped
    ZV_DATETIME_KIND_TIME = 3,       // a time; a date before it is checked and dropped
};

// Answers of the parsers.
enum : int {
    ZV_DATETIME_OK = 0,
    ZV_DATETIME_REFUSED = 1,   // not a text of the kind, or not a real date or time
};

// Reads the canonical, locale-free forms (the lexer's literals, the data-block forms
// and the ISO forms). On success fills *out (the part the kind does not hold is null)
// and answers 0; otherwise answers 1 and leaves *out as it was. A null text is refused.
int zvshrParseDateTime(TFDateTime* out, const char16_t* text, int kind);

// The second parser: mode 1 adds to the canonical forms the numeric date in the order
// of the process's regional short date, two-digit years, month names, a leading day name
// and 12-hour times with AM/PM; mode 0 adds the same free forms but reads numeric dates
// year first only. Answers as zvshrParseDateTime.
int zvshrParseDateTimeEx(TFDateTime* out, const char16_t* text, int kind, int mode);

// User text: the canonical forms and the numeric date in the order of a short-date
// pattern (such as "m/d/yyyy" or "dd.mm.yy"; the order of its y, m and d decides), with
// one- or two-digit years. A null pattern means "m/d/yyyy".
int zvshrParseDateTimeShortDate(TFDateTime* out, const char16_t* text, int kind,
                                const char16_t* shortDatePattern);

// User text in the regional settings given (null: the process's current ones), or in
// the process's current ones: the short-date order of their sShortDate.
int zvshrParseDateTimeRegional(TFDateTime* out, const char16_t* text, int kind,
                               const ZVRegionalSettings* regional);
int zvshrParseDateTimeLocal(TFDateTime* out, const char16_t* text, int kind);

// Makes a record from its parts (month 1..12, day 1..31 as the month allows, year
// 1..9999, hour 0..23, minute and second 0..59, microseconds 0..999999). Answers 0 and
// fills *out, or 1 for an impossible value (nothing written).
int zvshrDateTimeMake(TFDateTime* out, int year, int month, int day, int hour, int minute,
                      int second, int microseconds);

// 0 Sunday .. 6 Saturday for the date part; -1 when it is null or not a real date.
int zvshrDayOfWeek(const TFDateTime* d);

// English names: day 0 (Sunday) .. 6, month 1 .. 12; full or three-letter. Null for an
// index outside the range.
const char16_t* zvshrDayNameText(int dayOfWeek, bool abbreviated);
const char16_t* zvshrMonthNameText(int month, bool abbreviated);

// Writes the full English name of the day (0 Sunday .. 6) with its terminator. Answers
// 0, -1 for a day outside 0..6, 1 when the capacity (in characters, terminator
// included) is too small (nothing written).
int zvshrDayName(int dayOfWeek, char16_t* out, size_t capacity);

// The date `days` after d (before for a negative count), the time part kept. Answers
// 0, or 1 when the date part is null or the result leaves years 1..9999 (nothing
// written). 2024-02-29 + 365 days is 2025-02-28.
int zvshrAddDays(TFDateTime* out, const TFDateTime* d, int32_t days);

// Whole days from `earlier` to `later` (later - earlier: positive when `later` is the
// later date); times are ignored. The caller tests the date parts for null first; a
// null date part on either side answers 0.
int32_t zvshrDaysAfter(const TFDateTime* later, const TFDateTime* earlier);

// Seconds from the time of day of `earlier` to that of `later` (later - earlier; dates
// and microseconds are ignored). A null time part on either side answers 0.
int32_t zvshrSecondsAfter(const TFDateTime* later, const TFDateTime* earlier);

// The canonical text of the parts that are not null: "yyyy-mm-dd", "hh:mm:ss" with
// ":ffffff" when the microseconds are not 0, both separated by a blank; the empty text
// when both are null. Every text it writes reads back with zvshrParseDateTime. Answers
// the length written (terminator excluded), or -1 when the capacity (terminator
// included) is too small (nothing written).
int zvshrDateTimeToText(const TFDateTime* d, char16_t* out, size_t capacity);

// The current local date and time, with microseconds, from the clock of
// platform/clock.h (pfLocalTime), which tests replace.
void zvshrCurrentDateTime(TFDateTime* out);
void zvshrDateTimeNow(TFDateTime* out);

// Reverses the byte order of a stored record field by field (microseconds, year); twice
// is the identity.
void zvshrSwapDateTime(TFDateTime* d);
