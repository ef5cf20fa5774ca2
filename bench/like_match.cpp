/*
 * Speed of LIKE over 1,000,000 generated names held in memory, beside SQLite's LIKE
 * over the same names in an in-memory table, for a prefix pattern and for one that
 * needs backtracking. SQLite is made case-sensitive so both answer the same count
 * (each run checks that they agree). Items per second are names tested.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

// The names, deterministic: first name, blank, last name, blank, a number.
const std::vector<std::string>& names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        out.reserve(kNames);
        uint32_t seed = 12345;
        char line[64];
        for (int i = 0; i < kNames; ++i) {
            seed = seed * 1103515245u + 12345u;
            std::snprintf(line, sizeof line, "%s %s %u", kFirst[(seed >> 8) % 16], kLast[(seed >> 16) % 16],
                          seed % 10000);
            out.emplace_back(line);
        }
        return out;
    }();
    return list;
}

const std::vector<std::u16string>& wideNames() {
    static const std::vector<std::u16string> list = [] {
        std::vector<std::u16string> out;
        out.reserve(kNames);
        for (const std::string& s : names()) out.emplace_back(s.begin(), s.end());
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
        for (const std::string& s : names()) {
            sqlite3_bind_text(insert, 1, s.c_str(), int(s.size()), SQLITE_STATIC);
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
    std::optional<TFLikePattern> pattern = tfLikeCompile(patternText, nullptr);
    int64_t count = 0;
    for (const std::u16string& name : wideNames()) count += tfLikeMatch(*pattern, name);
    return count;
}

int64_t sqliteCount(const char* patternText) {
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

void BM_EngineLike(benchmark::State& state) {
    const Pattern& p = kPatterns[state.range(0)];
    int64_t count = 0;
    for (auto _ : state) benchmark::DoNotOptimize(count = engineCount(p.wide));
    if (count != sqliteCount(p.narrow)) state.SkipWithError("the counts differ from SQLite's");
    state.counters["matches"] = double(count);
    state.SetItemsProcessed(state.iterations() * kNames);
}

void BM_SqliteLike(benchmark::State& state) {
    const Pattern& p = kPatterns[state.range(0)];
    int64_t count = 0;
    for (auto _ : state) benchmark::DoNotOptimize(count = sqliteCount(p.narrow));
    state.counters["matches"] = double(count);
    state.SetItemsProcessed(state.iterations() * kNames);
}

}  // namespace

BENCHMARK(BM_EngineLike)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteLike)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
