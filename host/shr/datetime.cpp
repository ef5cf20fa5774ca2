/*
 * The calendar of the host's date-time record: making and checking records, day
 * numbers, day of week, adding days, differences, English names, the canonical text,
 * the byte-order swap and the current time. The text parsers live in
 * datetime_parse.cpp; both rest on the day numbering of datetime_calendar.h.
 */
#include "host/shr/datetime.h"

#include "host/shr/datetime_calendar.h"
#include "host/shr/digit_fields.h"
#include "host/shr/swap.h"
#include "platform/clock.h"

namespace {

// Both day tables are indexed from 0 for Sunday, the numbering zvDayOfWeek answers. The parsers
// match words against these same spellings through zvshrDayNameText, so changing an entry also
// changes which texts are accepted.
const char16_t* const kDayNames[7] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday",
                                      u"Thursday", u"Friday", u"Saturday"};
const char16_t* const kDayShort[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
const char16_t* const kMonthNames[12] = {u"January", u"February", u"March", u"April",
                                         u"May", u"June", u"July", u"August",
                                         u"September", u"October", u"November", u"December"};
const char16_t* const kMonthShort[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                         u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

// The day number of the record's date part, or false when it is null or impossible.
bool recordDayNumber(const TFDateTime* d, int64_t* day) {
    if (d == nullptr || tfDateIsNull(*d)) return false;
    int year = d->year + 1900, month = d->month + 1;
    // The fields are taken as stored, so they are checked before the arithmetic: a month byte of
    // 12 becomes month 13, which has 0 days and is refused.
    if (!zvDateIsValid(year, month, d->day)) return false;
    *day = zvDayNumber(year, month, d->day);
    return true;
}

int32_t secondOfDay(const TFDateTime* t) { return t->hour * 3600 + t->minute * 60 + t->second; }

} // namespace

// The record is written only after every part has passed its check. 2024-02-29 is stored as year
// 124, month 1, day 29; second 60 is refused.
int zvshrDateTimeMake(TFDateTime* out, int year, int month, int day, int hour, int minute,
                      int second, int microseconds) {
    if (!zvDateIsValid(year, month, day)) return ZV_DATETIME_REFUSED;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return ZV_DATETIME_REFUSED;
    if (microseconds < 0 || microseconds > 999999) return ZV_DATETIME_REFUSED;
    *out = TFDateTime{uint32_t(microseconds), int16_t(year - 1900), uint8_t(month - 1),
                      uint8_t(day), uint8_t(hour), uint8_t(minute), uint8_t(second), 0};
    return ZV_DATETIME_OK;
}

int zvshrDayOfWeek(const TFDateTime* d) {
    int64_t day;
    if (!recordDayNumber(d, &day)) return -1;
    return zvDayOfWeek(day);
}

// The answer points into the constant tables, so the caller never frees it.
const char16_t* zvshrDayNameText(int dayOfWeek, bool abbreviated) {
    if (dayOfWeek < 0 || dayOfWeek > 6) return nullptr;
    return abbreviated ? kDayShort[dayOfWeek] : kDayNames[dayOfWeek];
}

const char16_t* zvshrMonthNameText(int month, bool abbreviated) {
    if (month < 1 || month > 12) return nullptr;
    return abbreviated ? kMonthShort[month - 1] : kMonthNames[month - 1];
}

int zvshrDayName(int dayOfWeek, char16_t* out, size_t capacity) {
    const char16_t* name = zvshrDayNameText(dayOfWeek, false);
    if (name == nullptr) return -1;
    size_t length = 0;
    while (name[length] != 0) ++length;
    // "Wednesday" has 9 characters and needs a capacity of 10; the copy below runs to i == length
    // to take the terminator along. A null buffer counts as too small.
    if (out == nullptr || capacity < length + 1) return 1;
    for (size_t i = 0; i <= length; ++i) out[i] = name[i];
    return 0;
}

int zvshrAddDays(TFDateTime* out, const TFDateTime* d, int32_t days) {
    int64_t day;
    if (!recordDayNumber(d, &day)) return ZV_DATETIME_REFUSED;
    int year, month, dayOfMonth;
    // The sum is made in 64 bits, so even the extreme int32 counts cannot overflow before the year
    // range is checked. 2024-02-29 is day 19782; one day more, 19783, comes back as 2024-03-01.
    if (!zvCivilFromDayNumber(day + days, &year, &month, &dayOfMonth)) return ZV_DATETIME_REFUSED;
    // Working on a copy keeps the time part, null or not, and lets out and d be the same record.
    TFDateTime result = *d;
    result.year = int16_t(year - 1900);
    result.month = uint8_t(month - 1);
    result.day = uint8_t(dayOfMonth);
    *out = result;
    return ZV_DATETIME_OK;
}

int32_t zvshrDaysAfter(const TFDateTime* later, const TFDateTime* earlier) {
    int64_t a, b;
    if (!recordDayNumber(later, &a) || !recordDayNumber(earlier, &b)) return 0;
    return int32_t(a - b);
}

int32_t zvshrSecondsAfter(const TFDateTime* later, const TFDateTime* earlier) {
    if (later == nullptr || earlier == nullptr || tfTimeIsNull(*later) || tfTimeIsNull(*earlier))
        return 0;
    // Nothing wraps at midnight: from 23:59:50 to 00:00:10 is 10 - 86390 = -86380.
    return secondOfDay(later) - secondOfDay(earlier);
}

int zvshrDateTimeToText(const TFDateTime* d, char16_t* out, size_t capacity) {
    // The text is built here first, so its length is known before the caller's buffer is touched.
    // Date, blank, time and microseconds take 10 + 1 + 8 + 7 = 26 characters. d must not be null.
    char text[48];
    char* at = text;
    bool hasDate = !tfDateIsNull(*d), hasTime = !tfTimeIsNull(*d);
    if (hasDate) {
        at = zvshrPutDigits(at, d->year + 1900, 4);
        *at++ = '-';
        at = zvshrPutDigits(at, d->month + 1, 2);
        *at++ = '-';
        at = zvshrPutDigits(at, d->day, 2);
    }
    if (hasDate && hasTime) *at++ = ' ';
    if (hasTime) {
        at = zvshrPutDigits(at, d->hour, 2);
        *at++ = ':';
        at = zvshrPutDigits(at, d->minute, 2);
        *at++ = ':';
        at = zvshrPutDigits(at, d->second, 2);
        // The fraction needs all six digits because the parser scales shorter ones up: 5
        // microseconds are ":000005", while ":5" would read back as 500000.
        if (d->microseconds != 0) {
            *at++ = ':';
            at = zvshrPutDigits(at, int64_t(d->microseconds), 6);
        }
    }
    const int length = int(at - text);
    if (out == nullptr || capacity < size_t(length) + 1) return -1;
    for (int i = 0; i < length; ++i) out[i] = char16_t(static_cast<unsigned char>(text[i]));
    out[length] = 0;
    return length;
}

// The clock is read once, so the date and the time belong to the same moment even around midnight.
void zvshrCurrentDateTime(TFDateTime* out) {
    PFLocalTime now = pfLocalTime();
    *out = TFDateTime{uint32_t(now.microsecond), int16_t(now.year - 1900), uint8_t(now.month - 1),
                      uint8_t(now.day), uint8_t(now.hour), uint8_t(now.minute), uint8_t(now.second), 0};
}

void zvshrDateTimeNow(TFDateTime* out) { zvshrCurrentDateTime(out); }

// Single-byte fields need no swap, so a null hour still shows in a swapped record. A null year
// does not: 0x8001 becomes 0x0180, so swap back before testing the date part.
void zvshrSwapDateTime(TFDateTime* d) {
    d->microseconds = zvshrSwap32(d->microseconds);
    d->year = int16_t(zvshrSwap16(uint16_t(d->year)));
}
