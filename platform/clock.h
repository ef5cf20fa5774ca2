/*
 * Time and chance: the tick count, the wall clock and random numbers. Each can be
 * replaced by a test (a fixed or stepped value), so that nothing the engine does
 * depends on when or how often a test runs.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "platform/win32_types.h"

struct SYSTEMTIME {
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

// Milliseconds since an arbitrary start, wrapping at 32 bits.
DWORD GetTickCount();
// The local date and time, with milliseconds.
void GetLocalTime(SYSTEMTIME* out);
// The local date and time with microseconds (the engine's date-times keep them).
struct PFLocalTime {
    int year, month, day, hour, minute, second, microsecond, dayOfWeek;
};
PFLocalTime pfLocalTime();

// Replacements for tests; an empty function restores the real source.
void pfSetTickSource(std::function<DWORD()> source);
void pfSetClockSource(std::function<PFLocalTime()> source);
// A fixed local time (dayOfWeek is worked out).
void pfSetFixedClock(int year, int month, int day, int hour, int minute, int second, int microsecond);

// Pseudo-random numbers 0..32767 from a seedable generator (process-wide).
void pfSeedRandom(uint32_t seed);
int pfRandom();

// 64 bits from the system's source of randomness, which no seed repeats: numbers that
// must differ between processes. A test can put a source of its own in place (an
// empty function restores the system's).
uint64_t pfSystemRandom64();
void pfSetSystemRandomSource(std::function<uint64_t()> source);
