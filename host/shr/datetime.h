/*
 * The host's date-time record, 12 bytes, stored as it stands:
 *   u32 microseconds, i16 year - 1900, u8 month - 1, u8 day, u8 hour, u8 minute,
 *   u8 second, one byte more (0).
 * The date part is null when the year word is 0x8001 (-32767), the time part when
 * the hour byte is 0xFF.
 */
#pragma once
#include <cstdint>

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
