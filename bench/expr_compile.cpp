/*
 * Speed of the expression compiler over 100,000 varied expressions, beside SQLite
 * preparing "select <the same expression> from t" for each, in the same run. The
 * expressions use only what both languages share (arithmetic, comparisons, AND, OR,
 * NOT, BETWEEN, LIKE, IN, a few functions); CASE is written in each language's own
 * form. "x_sqlite" is how many times longer the compiler takes than SQLite.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"

namespace {

constexpr int kExpressions = 100'000;

// One expression in both spellings: UTF-16 for tfCompileExpr, bytes for SQLite. Each random choice
// is made once and written to both, so the two sides get the same work.
struct Pair {
    std::u16string ours;
    std::string sql;
};

// Builds both spellings of one random expression.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    // Above depth 0 all seven forms can come up; at 0 only the first four, which hold no further
    // boolean, so the nesting ends. The comparison may then ask for number(-1), which gives a
    // plain operand just as number(0) does.
    Pair boolean(int depth) {
        switch (pick(depth > 0 ? 7 : 4)) {
        case 0: return join(number(depth - 1), pickOf({" < ", " <= ", " <> ", " = ", " > ", " >= "}), number(depth - 1));
        case 1: {
            // The bounds are drawn independently, so low may exceed high. That does no harm here,
            // as the expressions are compiled but not evaluated.
            Pair low = number(0), high = number(0), v = number(0);
            return same(v, " between ", low, " and ", high);
        }
        case 2: return lit("name like '" + std::string(1, char('A' + pick(26))) + "%'");
        case 3: return lit("x in (" + std::to_string(pick(9)) + ", " + std::to_string(pick(99)) + ", 7)");
        case 4: return join(boolean(depth - 1), " and ", boolean(depth - 1));
        case 5: return join(boolean(depth - 1), " or ", boolean(depth - 1));
        default: {
            Pair inner = boolean(depth - 1);
            return {u"not (" + inner.ours + u")", "not (" + inner.sql + ")"};
        }
        }
    }

    // Same scheme as boolean: at depth 0 or below only a column, an integer or a decimal can come
    // up. Each nested operand is one level shallower.
    Pair number(int depth) {
        switch (pick(depth > 0 ? 6 : 3)) {
        case 0: return lit(pickOf({"x", "salary", "a", "b", "c"}));
        case 1: return lit(std::to_string(pick(1000)));
        // The second draw is written without padding, so 12 and 5 give "12.5", not "12.05".
        case 2: return lit(std::to_string(pick(100)) + "." + std::to_string(pick(100)));
        case 3: return join(number(depth - 1), pickOf({" + ", " - ", " * ", " / "}), number(depth - 1));
        case 4: {
            Pair inner = number(depth - 1);
            return {u"abs(" + inner.ours + u")", "abs(" + inner.sql + ")"};
        }
        default: {
            Pair t = number(depth - 1), e = number(depth - 1);
            return {u"case(x when 1 then " + t.ours + u" else " + e.ours + u")",
                    "case x when 1 then " + t.sql + " else " + e.sql + " end"};
        }
        }
    }

private:
    // Answers 0 to n - 1; n must be above 0, as it is the divisor.
    int pick(int n) { return int(rng_() % unsigned(n)); }
    std::string pickOf(std::initializer_list<const char*> options) {
        return *(options.begin() + pick(int(options.size())));
    }
    // Widens byte by byte, which is right only for ASCII. Any text added to the generator must
    // keep to that.
    static std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
    static Pair lit(const std::string& s) { return {wide(s), s}; }
    // The parentheses keep the drawn grouping whatever the operators' precedence: "a", " * " and
    // "(b + 1)" give "(a * (b + 1))".
    static Pair join(const Pair& a, const std::string& op, const Pair& b) {
        return {u"(" + a.ours + wide(op) + b.ours + u")", "(" + a.sql + op + b.sql + ")"};
    }
    static Pair same(const Pair& a, const std::string& op1, const Pair& b, const std::string& op2, const Pair& c) {
        return {a.ours + wide(op1) + b.ours + wide(op2) + c.ours, a.sql + op1 + b.sql + op2 + c.sql};
    }
    std::mt19937 rng_;
};

// Built once and shared by both benchmarks, which fetch it before starting their clocks.
const std::vector<Pair>& expressions() {
    static const std::vector<Pair> all = [] {
        // A fixed seed, so that a build measures the same expressions on each run.
        Generator g(20240131);
        std::vector<Pair> v;
        v.reserve(kExpressions);
        for (int i = 0; i < kExpressions; ++i)
            v.push_back(i % 3 == 0 ? g.number(3) : g.boolean(3));
        return v;
    }();
    return all;
}

// Mean time of one SQLite pass over all expressions, left for BM_CompileExpressions. It stays 0 if
// that benchmark has not run.
double sqliteSeconds = 0;

void BM_SqlitePrepare(benchmark::State& state) {
    const auto& all = expressions();
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // Preparing resolves column names, so the table must have every name the generator uses. It
    // needs no rows, since no statement is stepped.
    sqlite3_exec(db, "create table t(x, name, salary, a, b, c)", nullptr, nullptr, nullptr);
    size_t failed = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const Pair& e : all) {
            std::string sql = "select " + e.sql + " from t";
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
                ++failed;
            // After a failed prepare stmt is null, which sqlite3_finalize accepts.
            sqlite3_finalize(stmt);
        }
    }
    sqliteSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                    double(state.iterations());
    sqlite3_close(db);
    state.SetItemsProcessed(int64_t(state.iterations()) * kExpressions);
    // Failures per pass, so the figure does not grow with the iterations. Above 0, part of the
    // time went to expressions that were refused.
    state.counters["failed"] = double(failed) / double(state.iterations());
}

void BM_CompileExpressions(benchmark::State& state) {
    const auto& all = expressions();
    ZVHeap* heap = zvshrHeapCreate(0);
    TFExprContext* ctx = tfNewExprContext(heap, 0);
    for (const char16_t* name : {u"x", u"name", u"salary", u"a", u"b", u"c"})
        tfExprContextAddColumn(ctx, name, name[0] == u'n' ? 1 : 2, 40);
    size_t failed = 0;
    char16_t error[TF_EXPR_ERROR_SIZE];
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const Pair& e : all) {
            // The text is borrowed from the shared list, which outlives the context.
            ctx->text = e.ours.c_str();
            TFAttrValue* v = tfCompileExpr(ctx, TF_ATTR_ANY, false, error);
            if (v == nullptr)
                ++failed;
            // Freed inside the timed loop, as the SQLite side finalizes each statement in its own.
            tfFreeExpr(heap, v);
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                     double(state.iterations());
    tfFreeExprContext(ctx);
    zvshrHeapDestroy(heap);
    state.SetItemsProcessed(int64_t(state.iterations()) * kExpressions);
    state.counters["failed"] = double(failed) / double(state.iterations());
    // Left out without a reference time, for example when a filter runs this benchmark alone.
    if (sqliteSeconds > 0)
        state.counters["x_sqlite"] = seconds / sqliteSeconds;
}

}  // namespace

// Benchmarks run in the order registered, so SQLite must stay first to supply the reference.
BENCHMARK(BM_SqlitePrepare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileExpressions)->Unit(benchmark::kMillisecond);
