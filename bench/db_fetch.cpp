/*
 * Speed of fetching through the database interface: the employee table (TF_BENCH_ROWS
 * rows, 1,000,000 by default) into result columns (text as UTF-16, the date as the
 * host's date-time record), beside a bare C loop stepping the same select and reading
 * every column as SQLite gives it, and beside the sqlite3 command-line program reading
 * it to /dev/null, in the same run. "x_step" and "x_cli" are how many times the
 * interface takes the time of each. About 10 s at the default size.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bench_fixture.h"
#include "host/db/dbi.h"
#include "host/shr/wstr.h"

namespace {

using bench::employeeDatabase;
using bench::employeeRows;
using bench::keepBest;
using bench::secondsOf;

double cliBest = 0, stepBest = 0;

void BM_Sqlite3Cli(benchmark::State& state) {
    const std::string command =
        "sqlite3 '" + employeeDatabase().path() + "' '" + bench::kEmployeeQuery + "' > /dev/null";
    for (auto _ : state) {
        int status = 0;
        const double s = secondsOf([&] { status = std::system(command.c_str()); });
        if (status != 0) {
            state.SkipWithError("the sqlite3 program failed");
            return;
        }
        keepBest(cliBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
}

void BM_BareStepLoop(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(employeeDatabase().path().c_str(), &db);
    for (auto _ : state) {
        const double s = secondsOf([&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, bench::kEmployeeQuery, -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const int type = sqlite3_column_type(st, i);
                    if (type == SQLITE_INTEGER) benchmark::DoNotOptimize(sqlite3_column_int64(st, i));
                    else if (type == SQLITE_FLOAT) benchmark::DoNotOptimize(sqlite3_column_double(st, i));
                    else if (type == SQLITE_TEXT) benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                }
            sqlite3_finalize(st);
        });
        keepBest(stepBest, s);
        state.SetIterationTime(s);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * employeeRows());
}

void BM_InterfaceFetch(benchmark::State& state) {
    const std::u16string spec = zvshrUtf8ToUtf16("sqlite:" + employeeDatabase().path());
    ZVDbiTransaction* t = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
    zvshrDbiConnect(t);
    const std::u16string query = zvshrUtf8ToUtf16(bench::kEmployeeQuery);
    double best = 0;
    for (auto _ : state) {
        int rows = 0;
        const double s = secondsOf([&] {
            zvshrDbiPrepare(t, query.c_str(), 1);
            zvshrDbiBindInput(t, 1, nullptr);
            zvshrDbiExecute(t, 1, nullptr);
            ZVList* columns = zvshrDbiOwnColumns(t);
            while (zvshrDbiFetch(t, columns) == 0) ++rows;
        });
        if (t->errorCode != ZV_DBI_END_OF_DATA || rows != employeeRows()) {
            state.SkipWithError("the fetch failed");
            break;
        }
        keepBest(best, s);
        state.SetIterationTime(s);
    }
    zvshrDbiFreeStatement(t);
    state.SetItemsProcessed(state.iterations() * employeeRows());
    state.counters["x_step"] = best / stepBest;
    state.counters["x_cli"] = best / cliBest;
}

}  // namespace

// The references run first.
BENCHMARK(BM_Sqlite3Cli)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareStepLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InterfaceFetch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
