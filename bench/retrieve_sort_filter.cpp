/*
 * Speed of the main road over 1,000,000 rows of (integer, text, real, date) in an
 * SQLite file: the retrieve into the primary buffer beside the sqlite3 command-line
 * program reading the same query to /dev/null; the sort by a text and a number key
 * beside std::sort over the same values in a plain vector; the filter
 * "salary > 5000 and name like 'A%'" over the rows.
 * Aims: retrieve within 1.5 times the command-line program, sort within 2 times the
 * plain sort.
 */
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/db/dbi.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_datastore_order.h"
#include "tf_retrieve.h"

namespace {

constexpr int kRows = 1000000;
const char* kQuery = "select id, name, salary, hired from emp";

const std::string& databasePath() {
    static std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / ("tf_bench_" + std::to_string(getpid()) + ".db"));
        std::filesystem::remove(p);
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        std::string sql =
            "CREATE TABLE emp (id INTEGER, name VARCHAR(20), salary REAL, hired DATE);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(kRows) +
            ") INSERT INTO emp SELECT i, char(65 + (i * 7) % 26) || char(97 + (i * 13) % 26) || '-' || ((i * 7919) % 100003),"
            " (i * 37) % 10000 + 0.5, printf('%04d-%02d-%02d', 1990 + i % 30, 1 + i % 12, 1 + i % 28) FROM n;";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        std::atexit([] { std::filesystem::remove(databasePath()); });
        return p;
    }();
    return path;
}

const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")"
    u" column=(type=number name=salary dbname=\"salary\") column=(type=date name=hired dbname=\"hired\")"
    u" retrieve=\"select id, name, salary, hired from emp\")\r\n";

// A window-less report connected to the sample file.
struct Report {
    TFReportRecord* record = nullptr;
    ZVDbiTransaction* t = nullptr;
    Report() {
        std::u16string spec = zvshrUtf8ToUtf16("sqlite:" + databasePath());
        t = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
        zvshrDbiConnect(t);
        record = tfCompile(kDefinition, nullptr, nullptr, 0);
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        tfCreateControl(object);
        tfSetTrans(record, t);
    }
    ~Report() {
        DS_Destroy(record);
        zvshrDbiFreeStatement(t);
    }
};

void BM_RetrieveIntoPrimaryBuffer(benchmark::State& state) {
    databasePath();
    for (auto _ : state) {
        Report report;
        benchmark::DoNotOptimize(tfDoRetrieve(report.record, 0, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RetrieveIntoPrimaryBuffer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same with redraw on, as the host program retrieves: the message pump runs and
// the row event is tested between rows (the owner has no handler for it).
void BM_InteractiveRetrieveIntoPrimaryBuffer(benchmark::State& state) {
    databasePath();
    for (auto _ : state) {
        Report report;
        benchmark::DoNotOptimize(tfDoRetrieve(report.record, 1, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_InteractiveRetrieveIntoPrimaryBuffer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SqliteCommandLineToDevNull(benchmark::State& state) {
    std::string command = "sqlite3 '" + databasePath() + "' '" + kQuery + "' > /dev/null";
    for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqliteCommandLineToDevNull)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

Report& retrieved() {
    static Report* report = [] {
        auto* r = new Report;
        tfDoRetrieve(r->record, 0, nullptr);
        return r;
    }();
    return *report;
}

void shuffleRows(TFReportRecord* record) {
    TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    std::mt19937 random(7);
    std::shuffle(primary->rows(), primary->rows() + primary->rowCount(), random);
}

// Texts by code unit ("s") and numbers descending: the order the plain sort uses.
void BM_SortByTextAndNumber(benchmark::State& state) {
    TFReportRecord* record = retrieved().record;
    DS_SetSort(record, u"name s, salary d");
    for (auto _ : state) {
        state.PauseTiming();
        shuffleRows(record);
        state.ResumeTiming();
        benchmark::DoNotOptimize(DS_Sort(record));
    }
}
BENCHMARK(BM_SortByTextAndNumber)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with the collated text order of "a".
void BM_SortByCollatedTextAndNumber(benchmark::State& state) {
    TFReportRecord* record = retrieved().record;
    DS_SetSort(record, u"name a, salary d");
    for (auto _ : state) {
        state.PauseTiming();
        shuffleRows(record);
        state.ResumeTiming();
        benchmark::DoNotOptimize(DS_Sort(record));
    }
}
BENCHMARK(BM_SortByCollatedTextAndNumber)->Unit(benchmark::kMillisecond)->Iterations(3);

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
        state.PauseTiming();
        std::shuffle(values.begin(), values.end(), random);
        state.ResumeTiming();
        std::sort(values.begin(), values.end(), [](const Value& a, const Value& b) {
            return a.name != b.name ? a.name < b.name : a.salary > b.salary;
        });
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_PlainSortOfTheSameValues)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Filter(benchmark::State& state) {
    TFReportRecord* record = retrieved().record;
    for (auto _ : state) {
        DS_SetFilter(record, u"salary > 5000 and name like 'A%'");
        benchmark::DoNotOptimize(DS_Filter(record));
        state.PauseTiming();
        DS_SetFilter(record, u"");
        DS_Filter(record);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
