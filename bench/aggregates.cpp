/*
 * Speed of the aggregates: "sum(salary for group 1)" and "count(id for all
 * distinct)" over 1,000,000 rows in 1,000 groups held in memory. "First" computes
 * every group's sum and the distinct count from nothing; "AfterOneChange" changes one
 * salary, tells the stores which item changed, and reads every value again: only the
 * changed row's group is summed again; the distinct count, which reads no salary,
 * keeps its value.
 * The reference is a plain loop summing the salaries by group in the same run.
 *
 * The distinct forms ("count(id for all distinct)", "sum(id for all distinct)" over
 * 50,000 distinct ids, "count(serial for all distinct)" over 1,000,000 that all
 * differ, and a distinct list of two columns) computed from nothing, each beside a
 * plain std::unordered_set of the same typed values (the doubles, or pairs of them)
 * in the same run; "x_set" is how many times the set's time each takes, aim 2.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <string>
#include <vector>

#include "expr/aggregate_bind.h"
#include "expr/aggregate_store.h"
#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/eval_items.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "host/shr/heap.h"

namespace {

constexpr int kRows = 1'000'000;
constexpr int kGroups = 1'000;
constexpr int kPerGroup = kRows / kGroups;

struct Table : TFItemSource {
    std::vector<double> group, salary, id, serial;
    int32_t rowCount() const override { return int32_t(salary.size()); }
    uint8_t columnKind(uint16_t column) const override { return column >= 1 && column <= 4 ? 2 : 0; }
    const void* item(int32_t row, uint16_t column, bool) const override {
        const std::vector<double>& c = column == 1 ? group : column == 2 ? salary : column == 3 ? id : serial;
        return &c[size_t(row)];
    }
};

Table& table() {
    static Table t = [] {
        Table t;
        t.group.reserve(kRows);
        t.salary.reserve(kRows);
        t.id.reserve(kRows);
        t.serial.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            t.serial.push_back(double(i) * 1.5);
            t.group.push_back(double(i / kPerGroup));
            t.salary.push_back(double((int64_t(i) * 7919) % 10000));
            t.id.push_back(double(i % 50000));
        }
        return t;
    }();
    return t;
}

struct Report {
    ZVHeap* heap = zvshrHeapCreate(0);
    TFExprContext* ctx = tfNewExprContext(heap, 0);
    std::unique_ptr<TFAggregateStores> stores = std::make_unique<TFAggregateStores>(heap, 0);
    TFEvalReport frame;
    std::vector<TFAttrValue*> values;

    Report() {
        tfExprContextAddColumn(ctx, u"grp", 2, 0);
        tfExprContextAddColumn(ctx, u"salary", 2, 0);
        tfExprContextAddColumn(ctx, u"id", 2, 0);
        tfExprContextAddColumn(ctx, u"serial", 2, 0);
        tfExprContextSetGroupCount(ctx, 1);
        frame.heap = heap;
        frame.names = ctx;
        frame.aggregates = stores.get();
        stores->SetGroupKeys({{compile(u"grp", false)}});
    }
    const TFExprNode* compile(const char16_t* text, bool bind = true) {
        ctx->text = text;
        char16_t error[TF_EXPR_ERROR_SIZE];
        TFAttrValue* v = tfCompileExpr(ctx, 175, false, error);
        ctx->text = nullptr;
        if (v == nullptr) std::abort();
        if (bind) v->expr = tfCollectExprRefs(stores.get(), v->expr);
        values.push_back(v);
        return v->expr;
    }
    ~Report() {
        stores.reset();
        for (TFAttrValue* v : values) tfFreeExpr(heap, v);
        tfFreeExprContext(ctx);
        zvshrHeapDestroy(heap);
    }
    // Every group's sum and the distinct count, added up.
    double readAll(const TFExprNode* sum, const TFExprNode* distinct) {
        double total = 0;
        for (int g = 0; g < kGroups; ++g) {
            TFEvalContext c{&frame, &table(), g * kPerGroup};
            total += tfEvalDouble(sum, &c);
        }
        TFEvalContext c{&frame, &table(), 0};
        return total + tfEvalDouble(distinct, &c);
    }
};

void First(benchmark::State& state) {
    Report report;
    const TFExprNode* sum = report.compile(u"sum(salary for group 1)");
    const TFExprNode* distinct = report.compile(u"count(id for all distinct)");
    TFEvalContext c{&report.frame, &table(), 0};
    for (auto _ : state) {
        report.stores->Changed(&c);
        benchmark::DoNotOptimize(report.readAll(sum, distinct));
    }
}

void AfterOneChange(benchmark::State& state) {
    Report report;
    const TFExprNode* sum = report.compile(u"sum(salary for group 1)");
    const TFExprNode* distinct = report.compile(u"count(id for all distinct)");
    report.readAll(sum, distinct);
    int32_t row = kRows / 2;
    for (auto _ : state) {
        table().salary[size_t(row)] += 1;
        TFEvalContext c{&report.frame, &table(), row};
        report.stores->Changed(&c, row, 2);
        benchmark::DoNotOptimize(report.readAll(sum, distinct));
    }
}

void ReferenceLoop(benchmark::State& state) {
    const Table& t = table();
    std::vector<double> sums(kGroups);
    for (auto _ : state) {
        std::fill(sums.begin(), sums.end(), 0);
        for (size_t i = 0; i < t.salary.size(); ++i) sums[size_t(t.group[i])] += t.salary[i];
        benchmark::DoNotOptimize(sums.data());
    }
}

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void keepBest(double& best, double s) { best = best == 0 ? s : std::min(best, s); }

// The best time of the set over one column and over two, for the distinct ratios.
double setOfOneBest = 0, setOfTwoBest = 0, setOfAllDifferentBest = 0;

struct PairHash {
    size_t operator()(const std::pair<double, double>& p) const {
        const double both[2] = {p.first, p.second};
        return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(both), sizeof both));
    }
};

void ReferenceDistinctSetOfOneColumn(benchmark::State& state) {
    const Table& t = table();
    for (auto _ : state) {
        const double s = seconds([&] {
            std::unordered_set<double> seen;
            for (double v : t.id) seen.insert(v);
            benchmark::DoNotOptimize(seen.size());
        });
        keepBest(setOfOneBest, s);
        state.SetIterationTime(s);
    }
}

void ReferenceDistinctSetOfAllDifferent(benchmark::State& state) {
    const Table& t = table();
    for (auto _ : state) {
        const double s = seconds([&] {
            std::unordered_set<double> seen;
            for (double v : t.serial) seen.insert(v);
            benchmark::DoNotOptimize(seen.size());
        });
        keepBest(setOfAllDifferentBest, s);
        state.SetIterationTime(s);
    }
}

void ReferenceDistinctSetOfTwoColumns(benchmark::State& state) {
    const Table& t = table();
    for (auto _ : state) {
        const double s = seconds([&] {
            std::unordered_set<std::pair<double, double>, PairHash> seen;
            for (size_t i = 0; i < t.id.size(); ++i) seen.insert({t.group[i], t.id[i]});
            benchmark::DoNotOptimize(seen.size());
        });
        keepBest(setOfTwoBest, s);
        state.SetIterationTime(s);
    }
}

// One distinct aggregate computed from nothing; reference the set's best time.
void distinctForm(benchmark::State& state, const char16_t* text, const double& reference) {
    Report report;
    const TFExprNode* aggregate = report.compile(text);
    TFEvalContext c{&report.frame, &table(), 0};
    double best = 0;
    for (auto _ : state) {
        const double s = seconds([&] {
            report.stores->Changed(&c);
            benchmark::DoNotOptimize(tfEvalDouble(aggregate, &c));
        });
        keepBest(best, s);
        state.SetIterationTime(s);
    }
    state.counters["x_set"] = best / reference;
}

void DistinctCount(benchmark::State& state) { distinctForm(state, u"count(id for all distinct)", setOfOneBest); }
void DistinctSum(benchmark::State& state) { distinctForm(state, u"sum(id for all distinct)", setOfOneBest); }
void DistinctCountAllDifferent(benchmark::State& state) {
    distinctForm(state, u"count(serial for all distinct)", setOfAllDifferentBest);
}
void DistinctCountOverTwoColumns(benchmark::State& state) {
    distinctForm(state, u"count(id for all distinct grp, id)", setOfTwoBest);
}

}  // namespace

BENCHMARK(First)->Unit(benchmark::kMillisecond);
BENCHMARK(AfterOneChange)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceLoop)->Unit(benchmark::kMillisecond);
// The references run before the distinct forms whose ratios they give.
BENCHMARK(ReferenceDistinctSetOfOneColumn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReferenceDistinctSetOfAllDifferent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReferenceDistinctSetOfTwoColumns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DistinctCount)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DistinctSum)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DistinctCountAllDifferent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DistinctCountOverTwoColumns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
