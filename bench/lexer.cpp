/*
 * Speed of the lexer over a generated definition of about 10 MB, beside the floor: a
 * loop that only reads every character of the same text. Throughput counts one byte
 * per character of definition text (the size of the text as a file). "x_floor" is how
 * many times slower than the floor the lexer run is.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "host/shr/heap.h"
#include "host/shr/lexer.h"

namespace {

// A definition of typical blocks: columns, texts with quoted values that carry escapes,
// numbers, expressions, data rows with dates; about `chars` characters.
const std::u16string& definitionText() {
    static const std::u16string text = [] {
        std::string s = "release 11;\r\ntabulaform(units=0 timer_interval=0 color=1073741824 processing=0 )\r\n";
        char line[512];
        for (int i = 0; s.size() < 10'000'000; ++i) {
            std::snprintf(line, sizeof line,
                          "column(band=detail id=%d alignment=\"0\" tabsequence=%d border=\"0\" color=\"0\" "
                          "x=\"%d\" y=\"4\" height=\"76\" width=\"1074\" format=\"[general]\" name=col_%d "
                          "edit.limit=0 edit.case=any font.face=\"Arial\" font.height=\"-10\" "
                          "background.color=\"536870912~tif(#%d.original[-1] <= 2024-01-31, 255, 0)\" )\r\n"
                          "text(band=header text=\"Heading ~\"%d~\" ~~ a\\b\" x=\"%d\" y=\"8\" height=\"64\" )\r\n"
                          "data( \"row %d\", %d.25, 12.50D, -5, 2024-01-31 10:20:30:000000, null ) \r\n",
                          i, i * 10, 9 + i, i, i % 40 + 1, i, 9 + i, i, i);
            s += line;
        }
        return std::u16string(s.begin(), s.end());
    }();
    return text;
}

void readEveryChar(const std::u16string& text) {
    unsigned sum = 0;
    for (const char16_t* p = text.c_str(); *p; ++p) sum += *p;
    benchmark::DoNotOptimize(sum);
}

double floorSeconds() {
    static const double seconds = [] {
        const std::u16string& text = definitionText();
        double best = 1e9;
        for (int i = 0; i < 20; ++i) {
            auto start = std::chrono::steady_clock::now();
            readEveryChar(text);
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }();
    return seconds;
}

void BM_ReadEveryCharacter(benchmark::State& state) {
    const std::u16string& text = definitionText();
    for (auto _ : state) readEveryChar(text);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Every token taken as a string, as the definition readers do, and released.
void BM_LexTakingTokens(benchmark::State& state) {
    const std::u16string& text = definitionText();
    ZVHeap* heap = zvshrHeapCreate(0);
    size_t tokens = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ZVLexer* lx = zvshrLexCreate(heap, 0, text.c_str());
        for (int cls; (cls = zvshrLexPeekClass(lx)) != ZV_TOKEN_END; ++tokens)
            zvshrRefStringRelease(heap, zvshrLexNextToken(lx, cls));
        zvshrLexDestroy(lx);
    }
    double perRun = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    zvshrHeapDestroy(heap);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["tokens"] = double(tokens) / double(state.iterations());
    state.counters["x_floor"] = perRun / floorSeconds();
}

// Every token only tested and consumed (no text made): the scanning alone.
void BM_LexAcceptingTokens(benchmark::State& state) {
    const std::u16string& text = definitionText();
    ZVHeap* heap = zvshrHeapCreate(0);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ZVLexer* lx = zvshrLexCreate(heap, 0, text.c_str());
        for (int cls; (cls = zvshrLexPeekClass(lx)) != ZV_TOKEN_END;) zvshrLexAccept(lx, cls);
        zvshrLexDestroy(lx);
    }
    double perRun = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    zvshrHeapDestroy(heap);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["x_floor"] = perRun / floorSeconds();
}

} // namespace

BENCHMARK(BM_ReadEveryCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LexTakingTokens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LexAcceptingTokens)->Unit(benchmark::kMillisecond);
