/*
 * Speed of the crosstab's model: 1,000,000 source rows held in memory, 50 row keys
 * (a region text), 12 column keys (a month number) and two values,
 * "sum(amount for crosstab), count(amount for crosstab)": the column-key pass, the
 * row pass and every cell, as a dynamic crosstab builds them after a retrieve.
 * The reference is a plain std::unordered_map pivot of the same rows in the same
 * run, summing and counting by (region, month); "x_map" is how many times the map's
 * time the crosstab takes, aim 3.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "crosstab/crosstab_model.h"
#include "expr/attr_value.h"
#include "expr/eval_items.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"

namespace {

constexpr int kRows = 1'000'000;
constexpr int kRegions = 50;
constexpr int kMonths = 12;

// Columns are numbered from 1: region text, month, amount. item answers the characters themselves
// for column 1 and the address of a double for the other two. The pointers lead into the vectors,
// so these must not change while a model is built.
struct Table : TFItemSource {
    std::vector<std::u16string> regionNames;
    std::vector<int> region;
    std::vector<double> month, amount;
    int32_t rowCount() const override { return int32_t(amount.size()); }
    uint8_t columnKind(uint16_t column) const override { return column == 1 ? 1 : column <= 3 ? 2 : 0; }
    const void* item(int32_t row, uint16_t column, bool) const override {
        if (column == 1) return regionNames[size_t(region[size_t(row)])].c_str();
        return column == 2 ? &month[size_t(row)] : &amount[size_t(row)];
    }
};

// Filled on the first call. Both benchmarks call it before their timing begins, so the filling is
// not measured.
const Table& table() {
    static const Table t = [] {
        Table t;
        // The two letters keep the 50 names distinct: r = 1 gives "region Ba", r = 27 gives
        // "region Bb".
        for (int r = 0; r < kRegions; ++r) t.regionNames.push_back(u"region " + std::u16string(1, char16_t(u'A' + r % 26)) + char16_t(u'a' + r / 26));
        for (int i = 0; i < kRows; ++i) {
            // The product passes the int range (999,999 * 7919 is about 7.9 billion), hence
            // int64_t. Row 1 gets region 19 and month 6, row 2 region 38 and month 11. Region and
            // month - 1 are both even or both odd, as i is, so only 300 of the 600 pairs have
            // rows.
            t.region.push_back(int((int64_t(i) * 7919) % kRegions));
            t.month.push_back(double(1 + (int64_t(i) * 104729) % kMonths));
            t.amount.push_back(double((int64_t(i) * 53) % 990) + 0.5);
        }
        return t;
    }();
    return t;
}

struct Lists {
    ZVHeap* heap = zvshrHeapCreate(0);
    TFExprContext* ctx = tfNewExprContext(heap, 0);
    TFCrosstabLists lists;
    TFEvalReport frame;
    Lists() {
        // Added in the order of Table's column numbers, with the kinds that columnKind answers.
        tfExprContextAddColumn(ctx, u"region", 1, 20);
        tfExprContextAddColumn(ctx, u"month", 2, 0);
        tfExprContextAddColumn(ctx, u"amount", 2, 0);
        frame.heap = heap;
        frame.names = ctx;
        lists.columns = compile(u"month");
        lists.rows = compile(u"region");
        lists.values = compile(u"sum(amount for crosstab), count(amount for crosstab)");
    }
    // The context only borrows the text for the call. The caller owns the answered value, which
    // ~Lists frees.
    TFAttrValue* compile(const char16_t* text) {
        ctx->text = text;
        char16_t error[TF_EXPR_ERROR_SIZE];
        TFAttrValue* v = tfCompileExpr(ctx, TF_ATTR_LIST, false, error);
        ctx->text = nullptr;
        if (v == nullptr) std::abort();
        return v;
    }
    // The heap goes last, since the values and the context are released through it.
    ~Lists() {
        for (TFAttrValue* v : {lists.columns, lists.rows, lists.values}) tfFreeExpr(heap, v);
        tfFreeExprContext(ctx);
        zvshrHeapDestroy(heap);
    }
};

double mapPivot() {
    const Table& t = table();
    struct Cell {
        double sum = 0;
        int count = 0;
    };
    std::unordered_map<std::u16string, Cell> cells;
    for (int i = 0; i < kRows; ++i) {
        std::u16string key = t.regionNames[size_t(t.region[size_t(i)])];
        key.push_back(u'\t');
        // The month is one code unit, always the last, so keys stay distinct even for month 9,
        // which equals the tab.
        key += std::u16string(1, char16_t(t.month[size_t(i)]));
        Cell& c = cells[key];
        c.sum += t.amount[size_t(i)];
        ++c.count;
    }
    double total = 0;
    for (const auto& [key, c] : cells) total += c.sum + c.count;
    return total;
}

double crosstabPivot(const Lists& lists) {
    const TFCrosstabModel model =
        TFCrosstabBuilder(lists.frame, table(), lists.lists, TFCrosstabBuildKind::Grid).build();
    // 50 rows and 1 + 2 * 12 = 25 columns: the row key, then a sum and a count for each month.
    // Another shape ends the run rather than giving a time for different work.
    if (model.rowCount != kRegions || model.columns.size() != 1 + 2 * kMonths) std::abort();
    double total = 0;
    for (size_t c = 1; c < model.columns.size(); ++c)
        for (const TFCrosstabCell& cell : model.columns[c].cells)
            if (cell) total += cell->number;
    return total;
}

void Map(benchmark::State& state) {
    table();
    for (auto _ : state) benchmark::DoNotOptimize(mapPivot());
}

void Crosstab(benchmark::State& state) {
    Lists lists;
    table();
    const auto referenceStart = std::chrono::steady_clock::now();
    // One map pass is timed here, so the ratio does not need Map to have run.
    benchmark::DoNotOptimize(mapPivot());
    const double reference = std::chrono::duration<double>(std::chrono::steady_clock::now() - referenceStart).count();
    double spent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(crosstabPivot(lists));
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Mean time of a build over that single pass: 3 s in 10 iterations against 0.1 s gives 3.
    state.counters["x_map"] = spent / double(state.iterations()) / reference;
}

BENCHMARK(Map)->Unit(benchmark::kMillisecond);
BENCHMARK(Crosstab)->Unit(benchmark::kMillisecond);

} // namespace
