/*
 * Speed of a graph's import: BGR_Import of 100,000 comma-separated lines (series,
 * category, value; 20 series over 1,000 categories) into a fresh graph, beside the
 * import of the same file into the rows of a report of three columns in the same
 * run. "x_rows" is how many times the graph's import takes the time of the rows'.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_fixture.h"
#include "bgr_graph.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "import/import_entry.h"
#include "rows/table_rows.h"
#include "tabulaform.h"

namespace {

using bench::bestIterationSeconds;
using bench::secondsOf;

// Writes one CSV file and imports it three times into a new report's rows and three times into a
// new graph. Setup and teardown stay outside the clock, and both benchmarks stop with an error if
// the import loses lines. The best time of the rows' import is kept in a global, which the graph's
// benchmark divides its own best time by.
constexpr int kLines = 100000;
constexpr int kSeries = 20;

// Written at the first call and shared by both benchmarks, which ask for its path before their
// loops, so writing it is not timed.
const bench::TempFile& csvFile() {
    static const bench::TempFile file("tf_bench_graph_import", "csv", [] {
        std::string text;
        // 24 bytes is the longest line: 9 for the series, 5 for the category, 6 for a value such
        // as 999.27, two commas and the line end.
        text.reserve(size_t(kLines) * 24);
        char line[64];
        for (int i = 0; i < kLines; ++i) {
            // Line i = 27 reads "series 07,c0001,19.27", as 27 * 37 = 999 and 999 % 990 = 9.
            // Twenty lines in a row share a category, one for each series, so no pair repeats and
            // there are 5,000 categories.
            const int n = std::snprintf(line, sizeof line, "series %02d,c%04d,%d.%02d\r\n", i % kSeries,
                                        i / kSeries, 10 + (i * 37) % 990, i % 100);
            text.append(line, size_t(n));
        }
        return text;
    }());
    return file;
}

// The columns stand in the order of the file's fields: series, category, value.
const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(20) name=series dbname=\"t.series\")"
    u" column=(type=char(10) name=category dbname=\"t.category\")"
    u" column=(type=number name=amount dbname=\"t.amount\"))\r\n";

// Carries the reference from BM_ImportIntoRows to BM_ImportIntoGraph, so both have to run in the
// same process, the rows first.
double rowsBest = 0;

void BM_ImportIntoRows(benchmark::State& state) {
    const std::u16string path = zvshrUtf8ToUtf16(csvFile().path());
    rowsBest = 0;
    for (auto _ : state) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(kDefinition, error, nullptr, 0);
        tfTableRowsOf(record);
        TFImportOptions options;
        options.source = path.c_str();
        options.flags = TF_IMPORT_FILE | TF_IMPORT_CSV;
        int32_t imported = 0;
        const double s = secondsOf([&] { imported = tfImportRows(record, options); });
        // Freed before the count is checked, so the early return leaves no record behind.
        tfFree(record);
        if (imported != kLines) {
            state.SkipWithError("the import into rows lost lines");
            return;
        }
        bench::keepBest(rowsBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_ImportIntoGraph(benchmark::State& state) {
    const std::u16string path = zvshrUtf8ToUtf16(csvFile().path());
    double best = 0;
    for (auto _ : state) {
        ZVHeap* heap = zvshrHeapCreate(0);
        BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 800, 600);
        BGRImportDescriptor d{path.c_str(), 0x0808, 1, -1, 1, 0, 0};
        int32_t imported = 0;
        const double s = secondsOf([&] { imported = BGR_Import(graph, &d); });
        // Read while the graph still exists. Besides the line count it checks the shape: 20 series
        // and 100000 / 20 = 5000 categories.
        const bool whole = imported == kLines && BGR_GetSeriesCount(graph) == kSeries &&
                           BGR_GetCategoryCount(graph) == kLines / kSeries;
        BGR_DestroyGraph(graph);
        // The graph was created on this heap, so the heap goes after it.
        zvshrHeapDestroy(heap);
        if (!whole) {
            state.SkipWithError("the graph's import lost lines");
            return;
        }
        bench::keepBest(best, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.counters["x_rows"] = best / rowsBest;
}

}  // namespace

// The reference runs first.
BENCHMARK(BM_ImportIntoRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// With manual time the library reports the seconds given to SetIterationTime, not the whole loop
// body with its graph creation and destruction.
BENCHMARK(BM_ImportIntoGraph)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
