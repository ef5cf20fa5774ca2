/*
 * Time and chance, replaceable by tests; see clock.h.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <random>

#include <sys/random.h>

namespace {

// Supplies ticks, local time and random numbers, asking a replacement function first where one is
// set. The replacements and the generator live in function-local statics shared by the process.
// The seeded generator serves pfRandom alone; pfSystemRandom64 never draws on it.
std::function<DWORD()>& tickSource() {
    static std::function<DWORD()> s;
    return s;
}
std::function<PFLocalTime()>& clockSource() {
    static std::function<PFLocalTime()> s;
    return s;
}
std::function<uint64_t()>& systemRandomSource() {
    static std::function<uint64_t()> s;
    return s;
}
std::mt19937& generator() {
    static std::mt19937 g(5489u);
    return g;
}

int dayOfWeek(int y, int m, int d) {   // 0 Sunday; Sakamoto's method
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the previous year, so that a leap day falls at its end. For
    // 2024-02-29, y is 2023 and the sum 2023 + 505 - 20 + 5 + 3 + 29 = 2545 leaves 4, Thursday.
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

} // namespace

DWORD GetTickCount() {
    if (tickSource()) return tickSource()();
    using namespace std::chrono;
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

PFLocalTime pfLocalTime() {
    if (clockSource()) return clockSource()();
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&secs, &tm);
    // Taken from the same instant as the seconds, so the fraction cannot belong to a neighbouring
    // second.
    auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    return PFLocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                       tm.tm_sec, int(micros), tm.tm_wday};
}

void GetLocalTime(SYSTEMTIME* out) {
    PFLocalTime t = pfLocalTime();
    *out = SYSTEMTIME{WORD(t.year), WORD(t.month), WORD(t.dayOfWeek), WORD(t.day), WORD(t.hour),
                      WORD(t.minute), WORD(t.second), WORD(t.microsecond / 1000)};
}

void pfSetTickSource(std::function<DWORD()> source) { tickSource() = std::move(source); }
void pfSetClockSource(std::function<PFLocalTime()> source) { clockSource() = std::move(source); }

void pfSetFixedClock(int year, int month, int day, int hour, int minute, int second, int microsecond) {
    PFLocalTime t{year, month, day, hour, minute, second, microsecond, dayOfWeek(year, month, day)};
    // Captures the time by value, as t is gone once this function returns.
    clockSource() = [t] { return t; };
}

void pfSeedRandom(uint32_t seed) { generator().seed(seed); }
// 32768 divides the generator's 2^32 range evenly, so each result is equally likely.
int pfRandom() { return int(generator()() % 32768u); }

uint64_t pfSystemRandom64() {
    if (systemRandomSource()) return systemRandomSource()();
    uint64_t bits = 0;
    // A failure or a short count falls through to the device.
    if (getrandom(&bits, sizeof bits, 0) == ssize_t(sizeof bits)) return bits;
    // Without the system call, the library's device.
    std::random_device device;
    return (uint64_t(device()) << 32) ^ uint64_t(device());
}

void pfSetSystemRandomSource(std::function<uint64_t()> source) { systemRandomSource() = std::move(source); }
