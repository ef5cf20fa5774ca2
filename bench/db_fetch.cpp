/*
 * Speed of fetching through the database interface: 1,000,000 rows of (integer, text,
 * real, date) from an SQLite file into result columns (text as UTF-16, the date as the
 * host's date-time record), beside the sqlite3 command-line program reading the same
 * query to /dev/null in the same run. "x_cli" is how many times slower than the
 * command-line program the interface is.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/db/dbi.h"
#include "host/shr/wstr.h"

namespace {

constexpr int kRows = 1'000'000;
constexpr const char* kQuery = "SELECT i, s, r, d FROM t";

// The database file, made once per run in the temporary directory.
const std::string& databasePath() {
    static const std::string path = [] {
        const std::string p = std::filesystem::temp_directory_path() / ("zvdb_bench_" + std::to_string(getpid()) + ".db");
        std::filesystem::remove(p);
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        const std::string sql =
            "CREATE TABLE t (i INTEGER, s VARCHAR(40), r REAL, d DATE);"
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " + std::to_string(kRows) +
            ") INSERT INTO t SELECT x, 'customer name ' || x, x * 0.25, date('2000-01-01', '+' || (x % 9000) || ' days') "
            "FROM c;";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
        sqlite3_close(db);
        std::atexit([] { std::filesystem::remove(databasePath()); });
        return p;
    }();
    return path;
}

double cliSeconds = 0;

void BM_Sqlite3Cli(benchmark::State& state) {
    const std::string command = "sqlite3 " + databasePath() + " '" + kQuery + "' > /dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the sqlite3 program failed");
            return;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cliSeconds = cliSeconds == 0 ? s : std::min(cliSeconds, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InterfaceFetch(benchmark::State& state) {
    const std::u16string spec = zvshrUtf8ToUtf16("sqlite:" + databasePath());
    ZVDbiTransaction* t = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
    zvshrDbiConnect(t);
    const std::u16string query = zvshrUtf8ToUtf16(kQuery);
    double best = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        zvshrDbiPrepare(t, query.c_str(), 1);
        zvshrDbiBindInput(t, 1, nullptr);
        zvshrDbiExecute(t, 1, nullptr);
        ZVList* columns = zvshrDbiOwnColumns(t);
        int rows = 0;
        while (zvshrDbiFetch(t, columns) == 0) ++rows;
        if (t->errorCode != ZV_DBI_END_OF_DATA || rows != kRows) {
            state.SkipWithError("the fetch failed");
            break;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = best == 0 ? s : std::min(best, s);
        state.SetIterationTime(s);
    }
    zvshrDbiFreeStatement(t);
    state.SetItemsProcessed(state.iterations() * kRows);
    if (cliSeconds > 0) state.counters["x_cli"] = best / cliSeconds;
}

BENCHMARK(BM_Sqlite3Cli)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InterfaceFetch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
