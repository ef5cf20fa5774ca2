/*
 * Speed of a graph object filling its engine graph from a report's rows, each beside a
 * plain std::unordered_map of the same rows in the same run:
 * - 1,000,000 rows into 50 series and 12 categories, "sum(v for graph)" per series and
 *   category, sorted; the reference sums the same values by (series, category);
 *   "x_map" is how many times the map's time the graph takes, aim 3;
 * - 100,000 rows in row mode (no aggregate, no series list) over 1,000 distinct
 *   categories in no order, each row placed at its category's item (the first-equal
 *   look-up); the reference finds or inserts each row's category in a map; aim 5.
 * The rows are retrieved once from SQLite; each iteration lets the graph go and builds
 * it again (TF_BENCH_ROWS scales the first case).
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_fixture.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/db/dbi.h"
#include "host/shr/wstr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_retrieve.h"

namespace {

constexpr int kSeries = 50;
constexpr int kCategories = 12;
constexpr int kRowModeRows = 100'000;
constexpr int kRowModeCategories = 1'000;

int sumRows() {
    static const int rows = bench::sizeFromEnvironment("TF_BENCH_ROWS", 1'000'000);
    return rows;
}

// Table s: a series text, a category number and a value; table r: an unsorted category
// number of 1,000 and a value.
const bench::TempDatabase& database() {
    static const bench::TempDatabase db(
        "tf_bench_graph",
        "CREATE TABLE s (k TEXT, c INTEGER, v REAL);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(sumRows() - 1) +
            ") INSERT INTO s SELECT 'series ' || ((i * 7919) % " + std::to_string(kSeries) + "), 1 + (i / " +
            std::to_string(kSeries) + ") % " + std::to_string(kCategories) + ", (i * 53) % 990 + 0.5 FROM n;"
            "CREATE TABLE r (c INTEGER, v REAL);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(kRowModeRows - 1) + ") INSERT INTO r SELECT (i * 7919) % " +
            std::to_string(kRowModeCategories) + ", i FROM n;");
    return db;
}

// A window-less report of the table with one graph object, its rows retrieved.
struct Report {
    TFReportRecord* record = nullptr;
    ZVDbiTransaction* t = nullptr;
    explicit Report(const std::u16string& definition) {
        const std::u16string spec = zvshrUtf8ToUtf16("sqlite:" + database().path());
        t = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
        zvshrDbiConnect(t);
        record = tfCompile(definition.c_str(), nullptr, nullptr, 0);
        if (!record) std::abort();
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        tfCreateControl(object);
        DS_SetTrans(record, t);
        if (tfDoRetrieve(record, 0, nullptr) < 1) std::abort();
    }
    ~Report() {
        DS_Destroy(record);
        zvshrDbiFreeStatement(t);
    }
    // The graph built again from the rows.
    BGRGraph* rebuild() {
        record->reportObject->DestroyRowGraphs();
        return record->reportObject->FindGraphByName(u"gr");
    }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
};

const char16_t* const kSumsDefinition =
    u"release 11;\r\ndetail(height=20)\r\nsummary(height=200)\r\n"
    u"table(column=(type=char(20) name=k dbname=\"s.k\") column=(type=long name=c dbname=\"s.c\") "
    u"column=(type=number name=v dbname=\"s.v\") retrieve=\"select k, c, v from s\")\r\n"
    u"graph(band=summary x=\"0\" y=\"0\" height=\"100\" width=\"100\" name=gr series=\"k\" category=\"c\" "
    u"values=\"sum(v for graph)\" series.sort=\"1\" category.sort=\"1\")\r\n";

const char16_t* const kRowModeDefinition =
    u"release 11;\r\ndetail(height=20)\r\nsummary(height=200)\r\n"
    u"table(column=(type=long name=c dbname=\"r.c\") column=(type=number name=v dbname=\"r.v\") "
    u"retrieve=\"select c, v from r\")\r\n"
    u"graph(band=summary x=\"0\" y=\"0\" height=\"100\" width=\"100\" name=gr category=\"c\" values=\"v\")\r\n";

// The rows of a table read into plain vectors.
struct Rows {
    std::vector<std::string> keys;
    std::vector<int> categories;
    std::vector<double> values;
};

Rows readRows(const char* sql, bool keyed) {
    Rows rows;
    sqlite3* db = nullptr;
    sqlite3_open(database().path().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        int at = 0;
        if (keyed) rows.keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, at++)));
        rows.categories.push_back(sqlite3_column_int(st, at++));
        rows.values.push_back(sqlite3_column_double(st, at));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

template <class Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double mapSeconds = 0, rowMapSeconds = 0;

void SumsMap(benchmark::State& state) {
    const Rows rows = readRows("select k, c, v from s", true);
    for (auto _ : state) {
        double best = 1e9;
        std::unordered_map<std::string, double> cells;
        best = std::min(best, secondsOf([&] {
                            cells.clear();
                            for (size_t i = 0; i < rows.values.size(); ++i) {
                                std::string key = rows.keys[i];
                                key.push_back('\t');
                                key += std::to_string(rows.categories[i]);
                                cells[key] += rows.values[i];
                            }
                        }));
        if (cells.size() != size_t(kSeries * kCategories)) std::abort();
        mapSeconds = mapSeconds == 0 ? best : std::min(mapSeconds, best);
        state.SetIterationTime(best);
    }
}
BENCHMARK(SumsMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void SumsGraph(benchmark::State& state) {
    Report report(kSumsDefinition);
    double best = 1e9;
    for (auto _ : state) {
        BGRGraph* graph = nullptr;
        const double seconds = secondsOf([&] { graph = report.rebuild(); });
        if (!graph) std::abort();
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
    }
    if (mapSeconds > 0) state.counters["x_map"] = best / mapSeconds;
}
BENCHMARK(SumsGraph)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void RowModeMap(benchmark::State& state) {
    const Rows rows = readRows("select c, v from r", false);
    for (auto _ : state) {
        std::unordered_map<int, size_t> items;
        const double seconds = secondsOf([&] {
            for (size_t i = 0; i < rows.values.size(); ++i) items.try_emplace(rows.categories[i], items.size() + 1);
        });
        if (items.size() != size_t(kRowModeCategories)) std::abort();
        rowMapSeconds = rowMapSeconds == 0 ? seconds : std::min(rowMapSeconds, seconds);
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(RowModeMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void RowModeGraph(benchmark::State& state) {
    Report report(kRowModeDefinition);
    double best = 1e9;
    for (auto _ : state) {
        BGRGraph* graph = nullptr;
        const double seconds = secondsOf([&] { graph = report.rebuild(); });
        if (!graph) std::abort();
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
    }
    if (rowMapSeconds > 0) state.counters["x_map"] = best / rowMapSeconds;
}
BENCHMARK(RowModeGraph)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
