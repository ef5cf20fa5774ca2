/*
 * Speed of a column's code table: building it from a values list of 10,000 entries,
 * and 1,000,000 lookups display-to-data and data-to-display, beside a pair of
 * std::unordered_map built from and queried with the same texts. Each lookup run
 * checks that every query was found.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "host/shr/heap.h"
#include "model/table_block.h"
#include "rows/code_table.h"

namespace {

constexpr int kEntries = 10'000;
constexpr int kLookups = 1'000'000;

// display and data run in parallel: the same index in both gives the two texts of one entry.
struct Pairs {
    std::vector<std::u16string> display, data;
    std::u16string values;
    std::vector<int> order;   // the entry each lookup asks for
};

// Digits are put in at the front, lowest first: 407 grows as "7", "07", "407". The do loop runs at
// least once, so 0 gives "0" and not an empty text.
std::u16string number(uint32_t n) {
    std::u16string text;
    do {
        text.insert(text.begin(), char16_t(u'0' + n % 10));
        n /= 10;
    } while (n);
    return text;
}

const Pairs& pairs() {
    static const Pairs p = [] {
        Pairs out;
        for (int i = 0; i < kEntries; ++i) {
            // 7919 shares no factor with 100000, so the 10,000 display texts all differ and each
            // lookup has one right entry; i = 13 gives 102947 % 100000, "Department 2947". The
            // largest product, 79,182,081, fits 32 bits.
            out.display.push_back(u"Department " + number(uint32_t(i) * 7919u % 100000u));
            out.data.push_back(u"D" + number(uint32_t(i)));
            // A tab parts display from data and a slash ends each entry, the last one too: entry 1
            // is "Department 7919", tab, "D1/".
            out.values += out.display.back() + u"\t" + out.data.back() + u"/";
        }
        uint32_t seed = 12345;
        for (int i = 0; i < kLookups; ++i) {
            // Unsigned arithmetic wraps, and the fixed seed gives the same order in each run. The
            // shift drops the low bits, which repeat with short periods in a generator of this
            // kind.
            seed = seed * 1103515245u + 12345u;
            out.order.push_back(int((seed >> 8) % kEntries));
        }
        return out;
    }();
    return p;
}

class Heap {
public:
    Heap() : heap_(zvshrHeapCreate(0)) {}
    ~Heap() { zvshrHeapDestroy(heap_); }
    ZVHeap* get() const { return heap_; }

private:
    ZVHeap* heap_;
};

void BM_CodeTableBuild(benchmark::State& state) {
    const Pairs& p = pairs();
    Heap heap;
    for (auto _ : state) {
        // Made and destroyed within the iteration, so the time covers both.
        TFCodeTable table(p.values.c_str(), TF_COL_CHAR, heap.get());
        benchmark::DoNotOptimize(table.count());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_CodeTableBuild)->Unit(benchmark::kMillisecond);

// The reference builds its maps from the same values text, split as the table splits it.
void BM_UnorderedMapBuild(benchmark::State& state) {
    const Pairs& p = pairs();
    for (auto _ : state) {
        std::unordered_map<std::u16string, std::u16string> byDisplay, byData;
        for (const TFCodeEntry& e : tfCodeTableEntries(p.values.c_str())) {
            byDisplay.emplace(e.display, e.data);
            byData.emplace(e.data, e.display);
        }
        benchmark::DoNotOptimize(byDisplay.size() + byData.size());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_UnorderedMapBuild)->Unit(benchmark::kMillisecond);

void BM_CodeTableLookups(benchmark::State& state) {
    const Pairs& p = pairs();
    // Declared before the table, so it is destroyed after it; the table is given this heap and
    // must not outlive it.
    Heap heap;
    TFCodeTable table(p.values.c_str(), TF_COL_CHAR, heap.get());
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < kLookups; ++i) {
            const int at = p.order[size_t(i)];
            // Odd turns ask by data and even ones by display, 500,000 of each, in one mixed run.
            const TFCodeEntry* e = (i & 1) ? table.byData(p.data[size_t(at)].c_str())
                                           : table.byDisplay(p.display[size_t(at)].c_str());
            found += e != nullptr;
        }
        if (found != kLookups) state.SkipWithError("a lookup failed");
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_CodeTableLookups)->Unit(benchmark::kMillisecond);

void BM_UnorderedMapLookups(benchmark::State& state) {
    const Pairs& p = pairs();
    std::unordered_map<std::u16string, std::u16string> byDisplay, byData;
    // Filled straight from the vectors before the loop, because here the lookups alone are timed.
    for (int i = 0; i < kEntries; ++i) {
        byDisplay.emplace(p.display[size_t(i)], p.data[size_t(i)]);
        byData.emplace(p.data[size_t(i)], p.display[size_t(i)]);
    }
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < kLookups; ++i) {
            const int at = p.order[size_t(i)];
            // Queried as the table is: with a zero-terminated text, taken as a key.
            const char16_t* query = (i & 1) ? p.data[size_t(at)].c_str() : p.display[size_t(at)].c_str();
            auto& map = (i & 1) ? byData : byDisplay;
            // Making the key string is part of each lookup's cost.
            found += map.find(std::u16string(query)) != map.end();
        }
        if (found != kLookups) state.SkipWithError("a lookup failed");
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_UnorderedMapLookups)->Unit(benchmark::kMillisecond);

}  // namespace
