/*
 * Speed of the evaluators: "salary * 1.1 > 5000 and name like 'A%'" evaluated for
 * each of 1,000,000 rows held in memory, beside SQLite counting the same rows of an
 * in-memory table with "select count(*) from t where ..." in the same run. Both
 * count the same rows (the names start with capitals, so SQLite's caseless LIKE and
 * the case-sensitive one agree). "x_sqlite" is how many times longer the evaluators
 * take than SQLite.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/eval_items.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "host/shr/heap.h"

namespace {

// Makes one in-memory table of random salaries and names and counts the rows that satisfy the same
// condition in two ways. Compiled turns the condition into an expression tree, which countOurs
// evaluates row by row, reading the vectors through the item source. Sqlite loads the same rows
// into its own table and runs a prepared count over them. The evaluators' benchmark compares both
// counts before it times anything, then divides its mean time per pass by a SQLite mean measured
// once per process.
constexpr int kRows = 1'000'000;
constexpr const char* kWhere = "salary * 1.1 > 5000 and name like 'A%'";

// Columns are numbered from 1 and rows from 0. The kinds answered here, 2 for the salary and 1 for
// the name, have to match those Compiled registers for the same columns.
struct Table : TFItemSource {
    std::vector<double> salary;
    std::vector<std::u16string> name;

    int32_t rowCount() const override { return int32_t(salary.size()); }
    uint8_t columnKind(uint16_t column) const override { return column == 1 ? 2 : column == 2 ? 1 : 0; }
    // Hands out pointers into the vectors themselves, so they hold only while the table stays
    // unchanged. The row is not range-checked, and a column other than 1 yields the name.
    const void* item(int32_t row, uint16_t column, bool) const override {
        return column == 1 ? static_cast<const void*>(&salary[size_t(row)])
                           : static_cast<const void*>(name[size_t(row)].c_str());
    }
};

// Built on the first call and kept until the program ends. The fixed seed gives the same rows in
// each run, so counts can be compared between runs; adding or reordering rng() calls changes the
// data.
const Table& table() {
    static const Table t = [] {
        Table t;
        std::mt19937 rng(7);
        t.salary.reserve(kRows);
        t.name.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            // Whole salaries from 0 to 9999: 4545 * 1.1 = 4999.5 fails the condition and 4546 *
            // 1.1 = 5000.6 passes. With one name in 26 starting with A, about 21,000 rows match.
            t.salary.push_back(double(rng() % 10000));
            std::u16string n(1, char16_t(u'A' + rng() % 26));
            // The length is drawn once, in the initialiser: 3 to 10 small letters after the
            // capital, so names have 4 to 11 characters and fit the 40 given for the column.
            for (unsigned k = 0, len = 3 + rng() % 8; k < len; ++k)
                n += char16_t(u'a' + rng() % 26);
            t.name.push_back(n);
        }
        return t;
    }();
    return t;
}

// The order of the members matters: the heap has to exist before the context that is created on
// it.
struct Compiled {
    ZVHeap* heap = zvshrHeapCreate(0);
    TFExprContext* ctx = tfNewExprContext(heap, 0);
    TFAttrValue* value = nullptr;
    Compiled() {
        tfExprContextAddColumn(ctx, u"salary", 2, 0);
        tfExprContextAddColumn(ctx, u"name", 1, 40);
        // Widening char by char is right only while kWhere is plain ASCII.
        std::u16string text(kWhere, kWhere + std::char_traits<char>::length(kWhere));
        ctx->text = text.c_str();
        char16_t error[TF_EXPR_ERROR_SIZE];
        value = tfCompileExpr(ctx, 175, false, error);
        if (value == nullptr)
            std::abort();
        // The text is a local string, so the context must not keep pointing to it after the
        // constructor returns.
        ctx->text = nullptr;
    }
    ~Compiled() {
        // The expression and the context go before the heap they were made on.
        tfFreeExpr(heap, value);
        tfFreeExprContext(ctx);
        zvshrHeapDestroy(heap);
    }
};

int64_t countOurs(const Compiled& c, const Table& t) {
    TFEvalReport report;
    report.heap = c.heap;
    int64_t count = 0;
    for (int32_t row = 0; row < kRows; ++row) {
        TFEvalContext ctx{&report, &t, row};
        // The answer is added as a number, so the sum is a row count as long as a match gives 1
        // and anything else 0.
        count += tfEvalBoolean(c.value->expr, &ctx);
    }
    return count;
}

struct Sqlite {
    sqlite3* db = nullptr;
    sqlite3_stmt* count = nullptr;
    Sqlite() {
        sqlite3_open(":memory:", &db);
        // The transaction left open here spans all the inserts and ends with the commit below;
        // without it each insert would be a transaction of its own.
        sqlite3_exec(db, "create table t(salary real, name text); begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "insert into t values(?, ?)", -1, &insert, nullptr);
        const Table& t = table();
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_double(insert, 1, t.salary[size_t(i)]);
            // SQLITE_STATIC makes SQLite use the string in place instead of copying it at the
            // bind. That holds because the shared table outlives the statement and does not
            // change.
            sqlite3_bind_text16(insert, 2, t.name[size_t(i)].c_str(), -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        std::string sql = std::string("select count(*) from t where ") + kWhere;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &count, nullptr);
    }
    ~Sqlite() {
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(count);
        sqlite3_close(db);
    }
    int64_t run() {
        // The previous run stopped on its result row. Without the reset the next step would report
        // the end of the statement instead of counting again.
        sqlite3_reset(count);
        sqlite3_step(count);
        return sqlite3_column_int64(count, 0);
    }
};

double sqliteSecondsPerRun() {
    static const double seconds = [] {
        Sqlite s;
        // One run ahead of the clock keeps first-use costs out of the mean of the five.
        s.run();
        auto start = std::chrono::steady_clock::now();
        constexpr int kRuns = 5;
        for (int i = 0; i < kRuns; ++i)
            benchmark::DoNotOptimize(s.run());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
    }();
    return seconds;
}

void BM_Evaluators(benchmark::State& state) {
    const Table& t = table();
    Compiled c;
    Sqlite check;
    if (countOurs(c, t) != check.run()) {
        state.SkipWithError("the evaluators and SQLite count different rows");
        return;
    }
    double reference = sqliteSecondsPerRun();
    // The ratio needs a time per pass inside the function, so the loop is also timed by hand with
    // the clock used for SQLite.
    auto start = std::chrono::steady_clock::now();
    int64_t runs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(countOurs(c, t));
        ++runs;
    }
    double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(runs);
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["x_sqlite"] = ours / reference;
}
BENCHMARK(BM_Evaluators)->Unit(benchmark::kMillisecond);

void BM_Sqlite(benchmark::State& state) {
    table();
    Sqlite s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.run());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Sqlite)->Unit(benchmark::kMillisecond);

}  // namespace
