/*
 * Memory of a window-less retrieve of the employee table (TF_BENCH_ROWS rows,
 * 1,000,000 by default) beside the raw bytes of its values (integers and doubles 8
 * bytes, texts their UTF-8 bytes, as SQLite gives them). Counters per row:
 * "peak_per_row", the growth of the process's peak resident size over the retrieve
 * (the peak is reset first); "held_per_row", what the C allocator still holds for
 * the report after it (blocks the host heap maps on its own are not in it: the
 * peak is the figure to compare); "sort_adds_per_row", what a sort by "salary d,
 * name a" adds to what is held, and "sort_peak_per_row" the growth of the peak while
 * it sorts. "x_raw" is the peak per row over the raw bytes; aims: at most 2, and a
 * sort adding at most 16 bytes a row. Where the peak goes: "record_per_row", the
 * row record; "pool_rest_per_row", the rest of what the rows' pool cut (the texts);
 * "index_per_row", the primary buffer's array of row pointers (its room, used or
 * not); "rest_per_row", the peak less these three (the database's own memory, the
 * unused ends of pool chunks the system has not yet handed out, and so on). This is the standing reference for the
 * memory a report takes per row. The host program's whole "--retrieve" run, as a
 * DataStore's hidden window and shown in a window ("--window"): the growth of its peak
 * resident size over the same run on an empty table, per row, over the raw bytes:
 * "x_raw" of each; aims 2 for the hidden window and 2.5 for the shown one. About 8 s at
 * the default size.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "bench_fixture.h"
#include "host/db/dbi.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "rows/value_pool.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_retrieve.h"

namespace {

using bench::employeeDatabase;
using bench::employeeRows;
using bench::resetPeak;
using bench::statusBytes;

long heldBytes() {
    const struct mallinfo2 info = mallinfo2();
    return long(info.uordblks + info.hblkhd);
}

// The raw bytes of the values the select gives.
int64_t rawBytes() {
    sqlite3* db = nullptr;
    sqlite3_open(employeeDatabase().path().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, bench::kEmployeeQuery, -1, &st, nullptr);
    int64_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const int type = sqlite3_column_type(st, i);
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) bytes += 8;
            else if (type == SQLITE_TEXT) bytes += sqlite3_column_bytes(st, i);
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return bytes;
}

void BM_WindowlessRetrieveMemory(benchmark::State& state) {
    const double rawPerRow = double(rawBytes()) / employeeRows();
    const std::u16string spec = zvshrUtf8ToUtf16("sqlite:" + employeeDatabase().path());
    double peakPerRow = 0, heldPerRow = 0, sortPerRow = 0, sortPeakPerRow = 0;
    double recordPerRow = 0, poolRestPerRow = 0, indexPerRow = 0;
    for (auto _ : state) {
        ZVDbiTransaction* t = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
        zvshrDbiConnect(t);
        TFReportRecord* record = tfCompile(bench::kEmployeeDefinition, nullptr, nullptr, 0);
        DS_SetTrans(record, t);
        malloc_trim(0);
        if (!resetPeak()) {
            state.SkipWithError("the peak resident size cannot be reset here");
            return;
        }
        const long residentBefore = statusBytes("VmRSS"), heldBefore = heldBytes();
        if (tfDoRetrieve(record, 0, nullptr) != employeeRows()) {
            state.SkipWithError("the retrieve failed");
            return;
        }
        const long heldAfter = heldBytes();
        peakPerRow = double(statusBytes("VmHWM") - residentBefore) / employeeRows();
        heldPerRow = double(heldAfter - heldBefore) / employeeRows();
        const TFTableRows* store = tfTableRows(record->table);
        recordPerRow = store->layouts[0].rowSize;
        poolRestPerRow = double(store->pool->CarvedBytes()) / employeeRows() - recordPerRow;
        indexPerRow = double(store->primary->capacity()) * sizeof(TFRow*) / employeeRows();
        DS_SetSort(record, u"salary d, name a");
        malloc_trim(0);
        resetPeak();
        const long residentBeforeSort = statusBytes("VmRSS");
        DS_Sort(record);
        sortPeakPerRow = double(statusBytes("VmHWM") - residentBeforeSort) / employeeRows();
        sortPerRow = double(heldBytes() - heldAfter) / employeeRows();
        DS_Destroy(record);
        zvshrDbiFreeStatement(t);
    }
    state.counters["raw_bytes_per_row"] = rawPerRow;
    state.counters["peak_per_row"] = peakPerRow;
    state.counters["held_per_row"] = heldPerRow;
    state.counters["sort_adds_per_row"] = sortPerRow;
    state.counters["sort_peak_per_row"] = sortPeakPerRow;
    state.counters["x_raw"] = peakPerRow / rawPerRow;
    state.counters["record_per_row"] = recordPerRow;
    state.counters["pool_rest_per_row"] = poolRestPerRow;
    state.counters["index_per_row"] = indexPerRow;
    state.counters["rest_per_row"] = peakPerRow - recordPerRow - poolRestPerRow - indexPerRow;
}

// The employee table without rows: what the host program's run takes besides its rows.
const bench::TempDatabase& emptyEmployeeDatabase() {
    static const bench::TempDatabase db(
        "tf_bench_emp_empty", "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20), salary REAL, hired DATE);");
    return db;
}

// The peak resident size in bytes of one "--retrieve" run of the host program over
// the definition and database (shown: in a window), its output thrown away; -1 when
// it failed. The run goes through the peak-giving program (tools/peak_run.c): a child
// of this process would start at this process's peak.
long hostProgramPeak(const std::string& definition, const std::string& database, bool shown) {
    const std::string command = std::string("'") + TF_PEAK_RUN + "' '" + TF_HOST_PROGRAM + "' '" + definition + "'" +
                                (shown ? " --window" : "") + " --db 'sqlite:" + database + "' --retrieve";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return -1;
    long kb = -1;
    if (std::fscanf(out, "%ld", &kb) != 1) kb = -1;
    return pclose(out) == 0 && kb > 0 ? kb * 1024 : -1;
}

void BM_HostProgramRetrieveMemory(benchmark::State& state, bool shown) {
    static const bench::TempFile definition("tf_bench_emp_memory", "tfs",
                                            zvshrUtf16ToUtf8(std::u16string(bench::kEmployeeDefinition)));
    const double rawPerRow = double(rawBytes()) / employeeRows();
    double perRow = 0;
    for (auto _ : state) {
        const long empty = hostProgramPeak(definition.path(), emptyEmployeeDatabase().path(), shown);
        const long full = hostProgramPeak(definition.path(), employeeDatabase().path(), shown);
        if (empty < 0 || full < 0) {
            state.SkipWithError("the host program failed");
            return;
        }
        perRow = double(full - empty) / employeeRows();
    }
    state.counters["raw_bytes_per_row"] = rawPerRow;
    state.counters["peak_per_row"] = perRow;
    state.counters["x_raw"] = perRow / rawPerRow;
}

}  // namespace

BENCHMARK(BM_WindowlessRetrieveMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_HostProgramRetrieveMemory, hidden_window, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_HostProgramRetrieveMemory, shown_window, true)->Unit(benchmark::kMillisecond)->Iterations(1);
