/*
 * Speed of LIKE over 1,000,000 generated names held in memory, beside SQLite's LIKE
 * matching the same names in memory (sqlite3_strlike, no table scan), for a prefix
 * pattern and for one that needs backtracking. The names lie one after another in
 * one block, each ended by a zero, as a row store keeps its texts. The engine
 * compiles each pattern once and matches the names in place one byte a unit (the
 * bytes SQLite reads); "EngineLikeWide" matches them as UTF-16 texts, and
 * "EngineLikeValueCall" through the value call an expression makes, which finds the
 * pattern compiled before for every name. Each run checks the engine's count against
 * SQLite's case-sensitive LIKE over a table of the names; "x_sqlite" is how many
 * times SQLite's time the engine takes, aim 0.5. Items per second are names tested.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "expr/like_match.h"

namespace {

constexpr int kNames = 1'000'000;

const char* const kFirst[] = {"Anna", "Bert", "Carla", "Dieter", "Anton", "Elena", "Frank", "Greta",
                              "Hanne", "Ivan", "Jana", "Karl", "Lena", "Alma", "Moritz", "Nina"};
const char* const kLast[] = {"Maier", "Schulz", "Lange", "Brandt", "Ahrens", "Vogel", "Keller", "Roth",
                             "Sommer", "Stange", "Winter", "Krause", "Busch", "Hahn", "Franke", "Wolf"};

// Zero-ended texts of units of type Unit in one block, and where each starts.
template <class Unit>
struct Texts {
    std::basic_string<Unit> units;
    std::vector<uint32_t> starts;
    const Unit* at(size_t i) const { return units.data() + starts[i]; }
};

// The names, deterministic: first name, blank, last name, blank, a number.
const Texts<char>& names() {
    static const Texts<char> list = [] {
        Texts<char> out;
        out.starts.reserve(kNames);
        uint32_t seed = 12345;
        char line[64];
        for (int i = 0; i < kNames; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int n = std::snprintf(line, sizeof line, "%s %s %u", kFirst[(seed >> 8) % 16],
                                        kLast[(seed >> 16) % 16], seed % 10000);
            out.starts.push_back(uint32_t(out.units.size()));
            out.units.append(line, size_t(n) + 1);
        }
        return out;
    }();
    return list;
}

const Texts<char16_t>& wideNames() {
    static const Texts<char16_t> list = [] {
        Texts<char16_t> out;
        out.starts = names().starts;
        out.units.assign(names().units.begin(), names().units.end());
        return out;
    }();
    return list;
}

sqlite3* database() {
    static sqlite3* db = [] {
        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        sqlite3_exec(handle, "create table t(name text); pragma case_sensitive_like = on; begin", nullptr,
                     nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(handle, "insert into t values (?)", -1, &insert, nullptr);
        for (int i = 0; i < kNames; ++i) {
            sqlite3_bind_text(insert, 1, names().at(size_t(i)), -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(handle, "commit", nullptr, nullptr, nullptr);
        return handle;
    }();
    return db;
}

int64_t engineCount(const char16_t* patternText) {
    const std::optional<TFLikePattern> pattern = tfLikeCompile(patternText, nullptr);
    const Texts<char>& texts = names();
    int64_t count = 0;
    for (int i = 0; i < kNames; ++i) count += tfLikeMatch(*pattern, TFTextUnits{texts.at(size_t(i)), true});
    return count;
}

int64_t engineCountWide(const char16_t* patternText) {
    const std::optional<TFLikePattern> pattern = tfLikeCompile(patternText, nullptr);
    const Texts<char16_t>& texts = wideNames();
    int64_t count = 0;
    for (int i = 0; i < kNames; ++i) count += tfLikeMatch(*pattern, TFTextUnits{texts.at(size_t(i)), false});
    return count;
}

int64_t engineCountByValueCall(const char16_t* patternText) {
    const TFText pattern = std::u16string_view(patternText);
    const Texts<char>& texts = names();
    int64_t count = 0;
    for (int i = 0; i < kNames; ++i) count += tfLike(TFTextUnits{texts.at(size_t(i)), true}, pattern);
    return count;
}

// The names matched in memory by SQLite's own LIKE; the names are ASCII capitalised
// words, so its caseless match counts what the case-sensitive one does (the table
// count checks it).
int64_t sqliteInMemoryCount(const char* patternText) {
    const Texts<char>& texts = names();
    int64_t count = 0;
    for (int i = 0; i < kNames; ++i) count += sqlite3_strlike(patternText, texts.at(size_t(i)), 0) == 0;
    return count;
}

int64_t sqliteTableCount(const char* patternText) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(database(), "select count(*) from t where name like ?", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, patternText, -1, SQLITE_STATIC);
    sqlite3_step(query);
    int64_t count = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
    return count;
}

struct Pattern {
    const char* narrow;
    const char16_t* wide;
};
const Pattern kPatterns[] = {{"A%", u"A%"}, {"%an_e%1", u"%an_e%1"}};

// The best time of SQLite's match of each pattern, for the engine's ratio.
double sqliteBest[2] = {0, 0};

double seconds(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SqliteLike(benchmark::State& state) {
    const Pattern& p = kPatterns[state.range(0)];
    wideNames();   // made before any time is taken
    double& best = sqliteBest[state.range(0)];
    int64_t count = 0;
    for (auto _ : state) {
        const double s = seconds([&] { benchmark::DoNotOptimize(count = sqliteInMemoryCount(p.narrow)); });
        best = best == 0 ? s : std::min(best, s);
        state.SetIterationTime(s);
    }
    if (count != sqliteTableCount(p.narrow)) state.SkipWithError("the in-memory count differs from the table's");
    state.counters["matches"] = double(count);
    state.SetItemsProcessed(state.iterations() * kNames);
}

void engineLike(benchmark::State& state, int64_t (*count)(const char16_t*)) {
    const Pattern& p = kPatterns[state.range(0)];
    double best = 0;
    int64_t matches = 0;
    for (auto _ : state) {
        const double s = seconds([&] { benchmark::DoNotOptimize(matches = count(p.wide)); });
        best = best == 0 ? s : std::min(best, s);
        state.SetIterationTime(s);
    }
    if (matches != sqliteTableCount(p.narrow)) state.SkipWithError("the counts differ from SQLite's");
    state.counters["matches"] = double(matches);
    state.counters["x_sqlite"] = best / sqliteBest[state.range(0)];
    state.SetItemsProcessed(state.iterations() * kNames);
}

void BM_EngineLike(benchmark::State& state) { engineLike(state, engineCount); }
void BM_EngineLikeWide(benchmark::State& state) { engineLike(state, engineCountWide); }
void BM_EngineLikeValueCall(benchmark::State& state) { engineLike(state, engineCountByValueCall); }

}  // namespace

// The references run before the engine whose ratios they give.
BENCHMARK(BM_SqliteLike)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineLike)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineLikeWide)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineLikeValueCall)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
