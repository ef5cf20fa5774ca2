/*
 * Calendar steps of date-time values, used by date-time axes (value.h).
 */
#include "graph/engine/value.h"

int32_t BGRDateTimeValue::AddYears(int32_t n) {
    // Only the year field moves; month and day stay as they are.
    record.year = int16_t(record.year + n);
    return 0;
}

int32_t BGRDateTimeValue::AddMonths(int32_t n) {
    // Whole years are carried out of the sum: month 11 plus 3 is 14, which adds one year and
    // leaves month 2.
    const int32_t months = record.month + n;
    if (months >= 12) {
        record.year = int16_t(record.year + months / 12);
        record.month = uint8_t(months % 12);
    } else {
        record.month = uint8_t(months);
    }
    return 0;
}

int32_t BGRDateTimeValue::AddDays(int32_t n) {
    // The result goes to a separate record first, so a failed step leaves this value unchanged.
    TFDateTime moved{};
    if (zvshrAddDays(&moved, &record, n) != 0) return -1;
    record = moved;
    return 0;
}

int32_t BGRDateTimeValue::AddHours(int32_t n) {
    const int32_t hours = record.hour + n;
    if (hours < 24) {
        record.hour = uint8_t(hours);
        return 0;
    }
    // With a date the surplus becomes days: 23 plus 5 hours gives hour 4 of the next day. Without
    // one there is no day to carry into, so 20 plus 10 stays as hour 30.
    if (!tfDateIsNull(record)) {
        record.hour = uint8_t(hours % 24);
        return AddDays(hours / 24);
    }
    if (hours > 128) return -1;
    record.hour = uint8_t(hours);
    return 0;
}

int32_t BGRDateTimeValue::AddMinutes(int32_t n) {
    // Minute 50 plus 75 is 125: minute 5 stays and 2 hours are carried on. Seconds and
    // microseconds cascade upward in the same way.
    const int32_t minutes = record.minute + n;
    record.minute = uint8_t(minutes % 60);
    return minutes >= 60 ? AddHours(minutes / 60) : 0;
}

int32_t BGRDateTimeValue::AddSeconds(int32_t n) {
    const int32_t seconds = record.second + n;
    record.second = uint8_t(seconds % 60);
    return seconds >= 60 ? AddMinutes(seconds / 60) : 0;
}

int32_t BGRDateTimeValue::AddMicroseconds(int64_t n) {
    const int64_t micro = int64_t(record.microseconds) + n;
    record.microseconds = uint32_t(micro % 1000000);
    return micro >= 1000000 ? AddSeconds(int32_t(micro / 1000000)) : 0;
}

// Only microseconds use the full 64-bit step; the other units narrow it to 32 bits.
int32_t BGRDateTimeValue::AddUnits(int32_t unit, int64_t n) {
    switch (unit) {
    case 1: return AddYears(int32_t(n));
    case 2: return AddMonths(int32_t(n));
    case 3: return AddDays(int32_t(n));
    case 4: return AddHours(int32_t(n));
    case 5: return AddMinutes(int32_t(n));
    case 6: return AddSeconds(int32_t(n));
    case 7: return AddMicroseconds(n);
    default: return -1;
    }
}
