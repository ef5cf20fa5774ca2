// Display-format speed: 1,000,000 numbers through "#,##0.00" beside snprintf("%.2f"),
// and 1,000,000 dates through "yyyy-mm-dd hh:mm:ss" beside strftime, in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "host/shr/display_format.h"

namespace {

// Times four loops over a million prepared values: numbers and dates through the display
// formatter, and the same values through snprintf and strftime. The input is generated and the
// display format compiled before the timed loop, so a pass covers the formatting calls alone. No
// ratio is computed; the pairs are compared by their reported times.
constexpr int kCount = 1000000;

std::vector<double> numbers() {
    std::vector<double> values(kCount);
    // Rises from -250000 at i = 0 to 608903237 at the last i. The first 411 values are negative,
    // so signs, fractions and several thousands separators all occur.
    for (int i = 0; i < kCount; ++i) values[i] = (i * 7919.0) / 13.0 - 250000.0;
    return values;
}

std::vector<TFDateTime> stamps() {
    std::vector<TFDateTime> values(kCount);
    for (int i = 0; i < kCount; ++i) {
        TFDateTime& d = values[i];
        // Years count from 1900 and months from 0, as in std::tm, which lets DateStrftime copy the
        // fields unchanged. Days stop at 28 to be valid in every month. For example, i = 61 gives
        // 2011-02-06 13:01:01.
        d.year = int16_t(100 + i % 50);
        d.month = uint8_t(i % 12);
        d.day = uint8_t(1 + i % 28);
        d.hour = uint8_t(i % 24);
        d.minute = uint8_t(i % 60);
        d.second = uint8_t((i / 60) % 60);
        d.microseconds = 0;
        d.extra = 0;
    }
    return values;
}

void NumberFormat(benchmark::State& state) {
    std::vector<double> values = numbers();
    char16_t format[128];
    // Compiled once here, whereas snprintf reads its format string again at each call; that
    // difference is part of what the pair shows.
    zvshrFormatCompileNumber(format, u"#,##0.00", 128);
    char16_t out[64];
    for (auto _ : state) {
        for (double v : values) {
            zvshrFormatNumber(out, 63, format, v, 0, nullptr);
            // Marks the buffer as used, so the compiler cannot drop the formatting as dead work.
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void NumberSnprintf(benchmark::State& state) {
    std::vector<double> values = numbers();
    char out[64];
    for (auto _ : state) {
        for (double v : values) {
            std::snprintf(out, sizeof out, "%.2f", v);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void DateFormat(benchmark::State& state) {
    std::vector<TFDateTime> values = stamps();
    char16_t format[256];
    // The same letters mm stand for two fields: after yyyy they match strftime's %m, and after hh
    // its %M.
    zvshrFormatCompile(format, u"yyyy-mm-dd hh:mm:ss", 256, ZV_FORMAT_KIND_DATETIME, 0, nullptr, 0);
    char16_t out[64];
    for (auto _ : state) {
        for (const TFDateTime& v : values) {
            zvshrFormatDateTime(out, 63, format, &v, 0, nullptr);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void DateStrftime(benchmark::State& state) {
    std::vector<TFDateTime> values = stamps();
    char out[64];
    for (auto _ : state) {
        for (const TFDateTime& v : values) {
            // The copy into std::tm is inside the timed loop and counts towards strftime's time.
            // Fields left at zero, such as the weekday, are not read by these conversions.
            std::tm t{};
            t.tm_year = v.year;
            t.tm_mon = v.month;
            t.tm_mday = v.day;
            t.tm_hour = v.hour;
            t.tm_min = v.minute;
            t.tm_sec = v.second;
            std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &t);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

}  // namespace

BENCHMARK(NumberFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(NumberSnprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(DateFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(DateStrftime)->Unit(benchmark::kMillisecond);
