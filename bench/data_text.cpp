/*
 * Speed of the rows as text over the employee table (TF_BENCH_ROWS rows, 1,000,000 by
 * default) beside the sqlite3 program printing the same select with tabs between the
 * values, in the same run: the host program's whole "--retrieve --data" run, and the
 * rows-as-text Describe ("tabulaform.data") of a report already retrieved. "x_shell"
 * is how many times the sqlite3 program's time each takes; aim 1.2 for the run, 1.5
 * for the Describe. The host program's whole "--retrieve" run (start, connect,
 * retrieve, end) beside a bare C loop stepping the same select and reading every
 * column, the database opened as the engine opens it: "x_step", aim 1.5. The host
 * program's "--retrieve --save-as csv" run beside the sqlite3 program writing the
 * same select as CSV into a file and then syncing that file, as a save puts its file
 * on the disk before it answers: "x_shell_csv", aim 1. About 40 s at the default
 * size.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "control/report_entries.h"
#include "bench_fixture.h"
#include "host/db/dbi.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_requests.h"
#include "tf_retrieve.h"

namespace {

using bench::employeeDatabase;
using bench::employeeRows;
using bench::keepBest;
using bench::secondsOf;

double shellBest = 0, stepBest = 0, shellCsvBest = 0;

// Runs a shell command with its output to /dev/null; the seconds it took, or a
// negative number when it failed.
double commandSeconds(const std::string& command) {
    int status = 0;
    const double s = secondsOf([&] { status = std::system((command + " > /dev/null").c_str()); });
    return status == 0 ? s : -1;
}

void BM_SqliteShellWithTabs(benchmark::State& state) {
    const std::string command =
        "sqlite3 -separator '\t' '" + employeeDatabase().path() + "' '" + bench::kEmployeeQuery + "'";
    for (auto _ : state) {
        const double s = commandSeconds(command);
        if (s < 0) {
            state.SkipWithError("the sqlite3 program failed");
            return;
        }
        keepBest(shellBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
}

// Runs the host program on the employee definition with the given options, timing
// each run; answers the best time, or a negative one when the program failed.
double timeHostProgram(benchmark::State& state, const char* definitionName, const char* options) {
    const bench::TempFile definition(definitionName, "tfs", zvshrUtf16ToUtf8(std::u16string(bench::kEmployeeDefinition)));
    const std::string command = std::string("'") + TF_HOST_PROGRAM + "' '" + definition.path() + "' --db 'sqlite:" +
                                employeeDatabase().path() + "' " + options;
    double best = 0;
    for (auto _ : state) {
        const double s = commandSeconds(command);
        if (s < 0) {
            state.SkipWithError("the host program failed");
            return -1;
        }
        keepBest(best, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
    return best;
}

void BM_HostProgramRetrieveAndData(benchmark::State& state) {
    const double best = timeHostProgram(state, "tf_bench_emp", "--retrieve --data");
    if (best >= 0) state.counters["x_shell"] = best / shellBest;
}

void BM_BareStepLoop(benchmark::State& state) {
    sqlite3* db = bench::openEmployeeDatabase();
    bench::stepEmployeeRows(db);   // the file's pages in the cache, as a run before leaves them
    for (auto _ : state) {
        const double s = secondsOf([&] { benchmark::DoNotOptimize(bench::stepEmployeeRows(db)); });
        keepBest(stepBest, s);
        state.SetIterationTime(s);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * employeeRows());
}

void BM_HostProgramRetrieve(benchmark::State& state) {
    const double best = timeHostProgram(state, "tf_bench_emp_retrieve", "--retrieve");
    if (best >= 0) state.counters["x_step"] = best / stepBest;
}

// The CSV file both runs write, removed at the end.
const bench::TempPath& csvFile() {
    static const bench::TempPath file("tf_bench_emp_save", "csv");
    return file;
}

void BM_SqliteShellCsvSynced(benchmark::State& state) {
    const std::string command = "sqlite3 -csv '" + employeeDatabase().path() + "' '" + bench::kEmployeeQuery +
                                "' > '" + csvFile().path() + "' && sync '" + csvFile().path() + "'";
    for (auto _ : state) {
        const double s = commandSeconds(command);
        if (s < 0) {
            state.SkipWithError("the sqlite3 program or sync failed");
            return;
        }
        keepBest(shellCsvBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
}

void BM_HostProgramSaveCsv(benchmark::State& state) {
    static const bench::TempFile definition("tf_bench_emp_csv", "tfs",
                                            zvshrUtf16ToUtf8(std::u16string(bench::kEmployeeDefinition)));
    const std::string command = std::string("'") + TF_HOST_PROGRAM + "' '" + definition.path() + "' --db 'sqlite:" +
                                employeeDatabase().path() + "' --retrieve --save-as csv '" + csvFile().path() +
                                "' no";
    double engineBest = 0;
    for (auto _ : state) {
        const double s = commandSeconds(command);
        if (s < 0) {
            state.SkipWithError("the host program failed");
            return;
        }
        keepBest(engineBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
    state.counters["x_shell_csv"] = engineBest / shellCsvBest;
}

void BM_DescribeRowsAsText(benchmark::State& state) {
    const std::u16string spec = zvshrUtf8ToUtf16("sqlite:" + employeeDatabase().path());
    ZVDbiTransaction* t = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
    zvshrDbiConnect(t);
    TFReportRecord* record = tfCompile(bench::kEmployeeDefinition, nullptr, nullptr, 0);
    DS_SetTrans(record, t);
    if (tfDoRetrieve(record, 0, nullptr) != employeeRows()) state.SkipWithError("the retrieve failed");
    double engineBest = 0;
    for (auto _ : state) {
        char16_t* text = nullptr;
        const double s = secondsOf([&] { text = tfDescribeReport(record, u"tabulaform.data"); });
        if (text == nullptr) {
            state.SkipWithError("the report cannot answer Describe");
            break;
        }
        tfReportTextFree(record, text);
        keepBest(engineBest, s);
        state.SetIterationTime(s);
    }
    DS_Destroy(record);
    zvshrDbiFreeStatement(t);
    state.SetItemsProcessed(state.iterations() * employeeRows());
    state.counters["x_shell"] = engineBest / shellBest;
}

}  // namespace

// The references run first.
BENCHMARK(BM_SqliteShellWithTabs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HostProgramRetrieveAndData)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareStepLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HostProgramRetrieve)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteShellCsvSynced)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HostProgramSaveCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DescribeRowsAsText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
