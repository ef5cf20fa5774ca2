/*
 * Speed of the main road over the employee table (TF_BENCH_ROWS rows, 1,000,000 by
 * default), each measure beside its reference in the same run:
 * - the retrieve into the primary buffer (window-less, and with redraw on as the host
 *   program retrieves) beside a bare C loop stepping the same select and reading
 *   every column as SQLite gives it (type, then the integer, double or UTF-8 text),
 *   the database opened without SQLite's locking as the engine opens it; aim 1.5
 *   ("x_step");
 * - the sort by a unique first key and a collated text ("salary d, name a") beside
 *   the sort by that key alone; aim 1 ("x_key_alone"); the sort by a text and a
 *   number beside std::sort of the same values in a plain vector ("x_plain");
 * - the filter pass beside SQLite's count(*) with the same WHERE on the same rows;
 *   aim 1 ("x_count"); over the rows as retrieved, and again after the sorts;
 * - freeing the report after a retrieve, and after a retrieve and a sort, as a share
 *   of the retrieve ("share_of_retrieve").
 * About 25 s at the default size.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "bench_fixture.h"
#include "host/db/dbi.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "model/table_block.h"
#include "rows/table_rows.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_retrieve.h"

namespace {

using bench::employeeDatabase;
using bench::employeeRows;
using bench::keepBest;
using bench::secondsOf;

const char* kWhere = "salary * 1.1 > 5000 and name like 'A%'";

// The best time of each reference, for the ratios of the measures after it.
struct References {
    double stepLoop = 0, retrieve = 0, sortKeyAlone = 0, plainSort = 0, count = 0;
} best;

// A window-less report connected to the employee table.
struct Report {
    TFReportRecord* record = nullptr;
    ZVDbiTransaction* t = nullptr;
    Report() {
        std::u16string spec = zvshrUtf8ToUtf16("sqlite:" + employeeDatabase().path());
        t = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
        zvshrDbiConnect(t);
        record = tfCompile(bench::kEmployeeDefinition, nullptr, nullptr, 0);
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        tfCreateControl(object);
        DS_SetTrans(record, t);
    }
    ~Report() {
        destroy();
        zvshrDbiFreeStatement(t);
    }
    void destroy() {
        if (record) DS_Destroy(record);
        record = nullptr;
    }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
};

void BM_BareStepLoop(benchmark::State& state) {
    sqlite3* db = bench::openEmployeeDatabase();
    for (auto _ : state) {
        const double s = secondsOf([&] { benchmark::DoNotOptimize(bench::stepEmployeeRows(db)); });
        keepBest(best.stepLoop, s);
        state.SetIterationTime(s);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * employeeRows());
}

void retrieve(benchmark::State& state, int redraw) {
    double engineBest = 0;
    for (auto _ : state) {
        Report report;
        int32_t rows = 0;
        const double s = secondsOf([&] { rows = tfDoRetrieve(report.record, redraw, nullptr); });
        if (rows != employeeRows()) {
            state.SkipWithError("the retrieve failed");
            return;
        }
        keepBest(engineBest, s);
        state.SetIterationTime(s);
    }
    if (redraw == 0) best.retrieve = engineBest;
    state.SetItemsProcessed(state.iterations() * employeeRows());
    state.counters["x_step"] = engineBest / best.stepLoop;
}

void BM_RetrieveIntoPrimaryBuffer(benchmark::State& state) { retrieve(state, 0); }

// With redraw on, as the host program retrieves: the message pump runs and the row
// event is tested between rows (the owner has no handler for it).
void BM_InteractiveRetrieveIntoPrimaryBuffer(benchmark::State& state) { retrieve(state, 1); }

// Freeing the report: after a retrieve alone, or after a sort as well.
void teardown(benchmark::State& state, const char16_t* sort) {
    double engineBest = 0;
    for (auto _ : state) {
        Report report;
        tfDoRetrieve(report.record, 0, nullptr);
        if (sort) {
            DS_SetSort(report.record, sort);
            DS_Sort(report.record);
        }
        const double s = secondsOf([&] { report.destroy(); });
        keepBest(engineBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
    state.counters["share_of_retrieve"] = engineBest / best.retrieve;
}

void BM_TeardownAfterRetrieve(benchmark::State& state) { teardown(state, nullptr); }
void BM_TeardownAfterSort(benchmark::State& state) { teardown(state, u"salary d, name a"); }

// The report the sorts and the filter work on, retrieved once.
Report& retrieved() {
    static Report report;
    static const int32_t rows = tfDoRetrieve(report.record, 0, nullptr);
    (void)rows;
    return report;
}

void shuffleRows(TFReportRecord* record) {
    TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    std::mt19937 random(7);
    std::shuffle(primary->rows(), primary->rows() + primary->rowCount(), random);
}

// Times DS_Sort with the given sort keys over shuffled rows; answers the best time.
double sortBy(benchmark::State& state, const char16_t* sortKeys) {
    TFReportRecord* record = retrieved().record;
    DS_SetSort(record, sortKeys);
    double engineBest = 0;
    for (auto _ : state) {
        shuffleRows(record);
        const double s = secondsOf([&] { benchmark::DoNotOptimize(DS_Sort(record)); });
        keepBest(engineBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
    return engineBest;
}

void BM_SortByTheUniqueKeyAlone(benchmark::State& state) { best.sortKeyAlone = sortBy(state, u"salary d"); }

// The first key has no ties, so the names never decide.
void BM_SortByUniqueKeyAndCollatedText(benchmark::State& state) {
    state.counters["x_key_alone"] = sortBy(state, u"salary d, name a") / best.sortKeyAlone;
}

// The names (by code unit) and the row number as the number key, in a plain vector.
void BM_PlainSortOfTheSameValues(benchmark::State& state) {
    struct Value {
        std::u16string name;
        double salary;
    };
    TFReportRecord* record = retrieved().record;
    std::vector<Value> values;
    char16_t text[64];
    for (int32_t r = 1; r <= DS_RowCount(record); ++r) {
        DS_GetItemFormatted(record, r, 2, text, 64);
        values.push_back({text, double(r % 10000)});
    }
    std::mt19937 random(7);
    for (auto _ : state) {
        std::shuffle(values.begin(), values.end(), random);
        const double s = secondsOf([&] {
            std::sort(values.begin(), values.end(), [](const Value& a, const Value& b) {
                return a.name != b.name ? a.name < b.name : a.salary > b.salary;
            });
        });
        keepBest(best.plainSort, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
}

// Texts by code unit ("s") and numbers descending: the order the plain sort uses.
void BM_SortByTextAndNumber(benchmark::State& state) {
    state.counters["x_plain"] = sortBy(state, u"name s, salary d") / best.plainSort;
}

// The same with the collated text order of "a".
void BM_SortByCollatedTextAndNumber(benchmark::State& state) {
    state.counters["x_plain"] = sortBy(state, u"name a, salary d") / best.plainSort;
}

int64_t sqliteCount(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string("select count(*) from emp where ") + kWhere).c_str(), -1, &st, nullptr);
    sqlite3_step(st);
    const int64_t count = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return count;
}

int64_t sqliteMatches = 0;

void BM_SqliteCountWithTheSameWhere(benchmark::State& state) {
    sqlite3* db = bench::openEmployeeDatabase();
    sqliteCount(db);   // the file's pages in the cache, as the retrieve left them
    for (auto _ : state) {
        const double s = secondsOf([&] { sqliteMatches = sqliteCount(db); });
        keepBest(best.count, s);
        state.SetIterationTime(s);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * employeeRows());
}

void BM_FilterPass(benchmark::State& state) {
    TFReportRecord* record = retrieved().record;
    const std::u16string where = zvshrUtf8ToUtf16(kWhere);
    double engineBest = 0;
    for (auto _ : state) {
        DS_SetFilter(record, where.c_str());
        const double s = secondsOf([&] { benchmark::DoNotOptimize(DS_Filter(record)); });
        const int32_t kept = DS_RowCount(record);
        DS_SetFilter(record, u"");
        DS_Filter(record);
        if (kept != sqliteMatches) {
            state.SkipWithError("the filter and SQLite keep different rows");
            return;
        }
        keepBest(engineBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
    state.counters["x_count"] = engineBest / best.count;
}

// The same over the rows in the order the sorts left them, scattered in memory.
void BM_FilterPassAfterTheSorts(benchmark::State& state) { BM_FilterPass(state); }

}  // namespace

// The references run before the measures whose ratios they give.
BENCHMARK(BM_BareStepLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RetrieveIntoPrimaryBuffer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InteractiveRetrieveIntoPrimaryBuffer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TeardownAfterRetrieve)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TeardownAfterSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// The filter runs over the rows as retrieved, before the sorts scatter them.
BENCHMARK(BM_SqliteCountWithTheSameWhere)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortByTheUniqueKeyAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortByUniqueKeyAndCollatedText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSortOfTheSameValues)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortByTextAndNumber)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortByCollatedTextAndNumber)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterPassAfterTheSorts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
