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
 * memory a report takes per row. About 5 s at the default size.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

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

}  // namespace

BENCHMARK(BM_WindowlessRetrieveMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
