/*
 * Speed of the compile entry over a generated definition: 500 table columns (a table
 * holds at most 1000, so they stay 500) and 2,000 band and group blocks times 1, 2
 * and 4, beside the lexer alone over the same text in the same run (the ratio says
 * what the readers add).
 * Compile time should grow linearly with the size: compare "ns_per_char" across sizes.
 *
 * Then definitions of 1, 4, N / 10 and N text objects with distinct names and texts
 * (N is TF_BENCH_OBJECTS, 1,000,000 by default). "x_per_object" at N is the time per
 * object at N over that at N / 10; aim 1.3 (the growth is linear). The largest size
 * takes the most of the run: about 9 s for the text objects at the default.
 *
 * First, 200,000 text objects (TF_BENCH_SHARED_NAMES) with distinct names and then
 * all sharing the name "t": "x_distinct" is the shared names' time over the distinct
 * ones'; aim at most 2.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench_fixture.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "tabulaform.h"

namespace {

// A definition of 500 columns and 2,000 x `factor` band, header and group blocks,
// headers and groups numbered in order as definitions write them.
const std::u16string& definitionText(int factor) {
    static std::map<int, std::u16string> texts;
    auto found = texts.find(factor);
    if (found != texts.end()) return found->second;
    std::string s = "release 11;\r\ntable(";
    char line[512];
    const int columns = 500;
    for (int i = 1; i <= columns; ++i) {
        std::snprintf(line, sizeof line,
                      "column=(type=%s name=col_%d dbname=\"t.col_%d\" update=yes%s)\r\n",
                      i % 3 == 0 ? "char(20)" : i % 3 == 1 ? "decimal(2)" : "long", i, i, i == 1 ? " key=yes" : "");
        s += line;
    }
    s += " retrieve=\"select * from t where col_1 = :a and col_2 > ':b' /* :c */\" arguments=((\"a\", number))\r\n"
         " update=\"t\" updatewhere=1)\r\n";
    for (int i = 0; i < 2000 * factor; ++i) {
        switch (i % 4) {
        case 0:
            std::snprintf(line, sizeof line, "header[%d](height=%d color=\"536870912~tif(col_1 > %d, 255, 0)\")\r\n",
                          i / 4 + 1, i % 90, i);
            break;
        case 1: std::snprintf(line, sizeof line, "detail(height=%d pointer=\"Arrow!\")\r\n", i % 100); break;
        case 2: std::snprintf(line, sizeof line, "combine()\r\nsummary(height=%d)\r\n", i % 70); break;
        default:
            std::snprintf(line, sizeof line,
                          "group(level=%d header.height=20 trailer.height=16 by=(%d, \"col_2 + %d\") sort=\"col_%d A\")\r\n",
                          i / 4 + 1, i % columns + 1, i, i % columns + 1);
        }
        s += line;
    }
    return texts[factor] = std::u16string(s.begin(), s.end());
}

void BM_Compile(benchmark::State& state) {
    const std::u16string& text = definitionText(int(state.range(0)));
    char16_t error[TF_ERROR_BUFFER_CHARS];
    for (auto _ : state) {
        TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
        if (!record) state.SkipWithError("the generated definition does not compile");
        tfFree(record);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["ns_per_char"] =
        benchmark::Counter(double(text.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The lexer alone: every token taken and released, as the readers take them.
void BM_LexerAlone(benchmark::State& state) {
    const std::u16string& text = definitionText(int(state.range(0)));
    ZVHeap* heap = zvshrHeapCreate(0);
    for (auto _ : state) {
        ZVLexer* lx = zvshrLexCreate(heap, 0, text.c_str());
        for (int cls; (cls = zvshrLexPeekClass(lx)) != ZV_TOKEN_END;)
            zvshrRefStringRelease(heap, zvshrLexNextToken(lx, cls));
        zvshrLexDestroy(lx);
    }
    zvshrHeapDestroy(heap);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["ns_per_char"] =
        benchmark::Counter(double(text.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One detail band and `count` text objects, each with a text of its own and a name
// of its own, or all of them named "t" when `sharedName` is set.
std::u16string textObjectsDefinition(int count, bool sharedName = false) {
    std::string s = "release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n";
    char line[256];
    for (int i = 1; i <= count; ++i) {
        const std::string name = sharedName ? "t" : "t_" + std::to_string(i);
        std::snprintf(line, sizeof line,
                      "text(name=%s band=detail x=\"%d\" y=\"2\" height=\"16\" width=\"80\" text=\"label %d\")\r\n",
                      name.c_str(), i % 1000, i);
        s += line;
    }
    return std::u16string(s.begin(), s.end());
}

const int kLargestObjectCount = bench::sizeFromEnvironment("TF_BENCH_OBJECTS", 1'000'000);

// The best time per object at each count, for the ratio between the two largest.
std::map<int, double> bestPerObject;

// Times the compile of the definition (each compiled report freed again); answers the
// best time, or a negative one when it does not compile.
double bestCompileTime(benchmark::State& state, const std::u16string& text) {
    char16_t error[TF_ERROR_BUFFER_CHARS];
    double best = 0;
    for (auto _ : state) {
        TFReportRecord* record = nullptr;
        const double s = bench::secondsOf([&] { record = tfCompile(text.c_str(), error, nullptr, 0); });
        if (!record) {
            state.SkipWithError("the generated definition does not compile");
            return -1;
        }
        tfFree(record);
        bench::keepBest(best, s);
        state.SetIterationTime(s);
    }
    return best;
}

void BM_CompileTextObjects(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::u16string text = textObjectsDefinition(count);
    if (count < 1000) {   // the first compile sets up the engine
        char16_t error[TF_ERROR_BUFFER_CHARS];
        tfFree(tfCompile(text.c_str(), error, nullptr, 0));
    }
    const double best = bestCompileTime(state, text);
    if (best < 0) return;
    bestPerObject[count] = best / count;
    state.counters["ns_per_object"] = best / count * 1e9;
    if (count == kLargestObjectCount && bestPerObject.count(count / 10))
        state.counters["x_per_object"] = bestPerObject[count] / bestPerObject[count / 10];
}

const int kSharedNameCount = bench::sizeFromEnvironment("TF_BENCH_SHARED_NAMES", 200'000);

// The best compile time of the distinct names, the reference of the shared one.
double bestDistinct = 0;

// kSharedNameCount text objects with distinct names (range 0) and then all named "t"
// (range 1). "x_distinct" beside the shared run is its time over the distinct one's;
// aim at most 2 (a name that many objects share costs no more to enter than a new one).
void BM_CompileSharedName(benchmark::State& state) {
    const bool shared = state.range(0) == 1;
    const std::u16string text = textObjectsDefinition(kSharedNameCount, shared);
    const double best = bestCompileTime(state, text);
    if (best < 0) return;
    if (!shared) bestDistinct = best;
    else if (bestDistinct > 0) state.counters["x_distinct"] = best / bestDistinct;
}

} // namespace

BENCHMARK(BM_CompileSharedName)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompileTextObjects)
    ->Arg(1)
    ->Arg(4)
    ->Arg(kLargestObjectCount / 10)
    ->Arg(kLargestObjectCount)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_LexerAlone)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
