/*
 * Speed of the layout, each beside a reference in the same run:
 * - the layout pass over 1,000,000 rows of a fixed height (TF_BENCH_ROWS), beside a
 *   loop writing y, height and page into as many plain structs (aim: 3 times): the
 *   rows as a retrieve leaves them (no display records), and rows that each have a
 *   display record (as rows once given heights of their own keep them), the latter
 *   also beside a loop that only reaches each row's display record (asking the cache
 *   for the records ahead as the pass does) and writes its top (what the records'
 *   layout costs by itself);
 * - the pass over 100,000 rows of one autosized text column, beside DrawTextW with
 *   DT_CALCRECT on the same texts at the same width (aim: 1.5 times), and the
 *   column's box rectangle in each of those rows, measured in one scope as the
 *   loops over columns and rows (selection, repaint, columns in a rectangle) do;
 * - 1,000,000 row lookups by document y (tfRowAtDocY), beside std::upper_bound over
 *   a vector of the same tops (aim: 2 times).
 * The rows are laid out once before the pass is measured, so the pass measured
 * rewrites what the pass wrote before as every later layout does.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "model/band.h"
#include "model/band_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/layout/layout.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/row_display.h"
#include "rows/row_insert.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

constexpr int kAutosizedRows = 100'000;
constexpr int kLookups = 1'000'000;
constexpr int kTextWidth = 120;

TFReportRecord* newReport(const char16_t* definition) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(definition, error, nullptr, 0);
    if (!record) {
        std::fprintf(stderr, "the benchmark's definition does not compile\n");
        std::exit(1);
    }
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record, &object);
    tfCreateControl(object);
    return record;
}

// A report with the rows of one long column.
TFReportRecord* newFixedRows() {
    TFReportRecord* r = newReport(
        u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\"))");
    for (int32_t row = 1; row <= bench::employeeRows(); ++row) {
        tfTableAppendNewRow(r->table, 0);
        tfSetItemRaw(r->table, r, 0, 12, row, 1, &row);
    }
    return r;
}

// The report with the rows; kept for the program.
TFReportRecord* fixedRows() {
    static TFReportRecord* record = newFixedRows();
    return record;
}

// The same rows, each with its display record; kept for the program.
TFReportRecord* recordedRows() {
    static TFReportRecord* record = [] {
        TFReportRecord* r = newFixedRows();
        TFDataBuffer* rows = tfBufferByKind(r->table, TF_BUFFER_PRIMARY);
        for (uint32_t row = 0; row < rows->rowCount(); ++row) tfMakeRowDisplay(r, rows->row(row));
        return r;
    }();
    return record;
}

// The texts of the autosized column: one to four lines' worth of words.
std::u16string textOf(int row) {
    static const char16_t* const words[] = {u"alpha", u"beta", u"gamma", u"delta", u"epsilon", u"zeta"};
    std::u16string text;
    for (int w = 0; w < 3 + row % 12; ++w) {
        if (w) text += u' ';
        text += words[(row + w) % 6];
    }
    return text;
}

TFReportRecord* autosizedRows() {
    static TFReportRecord* record = [] {
        TFReportRecord* r = newReport(
            u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20 height.autosize=yes)\r\n"
            u"table(column=(type=char(200) name=t dbname=\"t.t\"))\r\n"
            u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"120\" height.autosize=yes name=t)");
        for (int32_t row = 1; row <= kAutosizedRows; ++row) {
            tfTableAppendNewRow(r->table, 0);
            const std::u16string text = textOf(row - 1);
            tfSetItemRaw(r->table, r, 0, 1, row, 1, text.c_str());
        }
        return r;
    }();
    return record;
}

int32_t runPass(TFReportRecord* record, HDC dc) {
    TFLayout layout(record->reportObject, dc, false);
    return record->reportObject->detailBand()->Accept(layout);
}

void LayoutPassFixedRows(benchmark::State& state) {
    TFReportRecord* record = fixedRows();
    runPass(record, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(runPass(record, nullptr));
    state.SetItemsProcessed(state.iterations() * bench::employeeRows());
}

void LayoutPassRecordedRows(benchmark::State& state) {
    TFReportRecord* record = recordedRows();
    runPass(record, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(runPass(record, nullptr));
    state.SetItemsProcessed(state.iterations() * bench::employeeRows());
}

struct PlainRow {
    int32_t y, height, page;
};

void ReferenceWriteRowStructs(benchmark::State& state) {
    std::vector<PlainRow*> rows(size_t(bench::employeeRows()));
    for (auto& row : rows) row = new PlainRow{};
    for (auto _ : state) {
        int64_t y = 0;
        for (PlainRow* row : rows) {
            row->y = int32_t(y);
            row->height = 20;
            row->page = 1;
            y += 20;
        }
        benchmark::DoNotOptimize(rows.back()->y);
    }
    for (PlainRow* row : rows) delete row;
    state.SetItemsProcessed(state.iterations() * bench::employeeRows());
}

// What the records' layout alone costs: each row followed to its display record,
// whose height is read, and its top written where it changes, with nothing else done
// and no call in the loop. The records are reached as the pass reaches them: each
// row's side entry found once, kRowsAhead * 2 rows ahead, and kept in a ring until its
// row comes, the row record asked of the cache a step before and the display record
// a step after.
void ReferenceFollowRowRecords(benchmark::State& state) {
    TFReportRecord* record = recordedRows();
    runPass(record, nullptr);
    TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    const TFRowSides& side = *rows->cells().side;
    TFRow* const* pointers = rows->rows();
    int32_t* tops = rows->Positions();
    const uint32_t count = rows->rowCount();
    constexpr uint32_t kRing = 2 * kRowsAhead;
    if (count < kRing) {
        state.SkipWithError("fewer rows than the ring holds");
        return;
    }
    for (auto _ : state) {
        const TFRowSide* ring[kRing];
        for (uint32_t k = 0; k < kRing; ++k) ring[k] = side.Find(pointers[k]->trailer.id);
        int64_t sum = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const TFRowSide* entry = ring[i % kRing];
            if (i + 3 * kRowsAhead < count) __builtin_prefetch(pointers[i + 3 * kRowsAhead]);
            if (i + kRing < count) {
                ring[i % kRing] = side.Find(pointers[i + kRing]->trailer.id);
                __builtin_prefetch(ring[i % kRing]);
            }
            if (i + kRowsAhead < count) {
                if (const TFRowSide* next = ring[(i + kRowsAhead) % kRing]) __builtin_prefetch(next->onlySlot);
            }
            // The report owns its rows: its display records stand at slot 0.
            sum += tfHeldRowDisplay(entry, 0)->height;
            if (tops[i] != int32_t(i) * 20) tops[i] = int32_t(i) * 20;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * bench::employeeRows());
}

void LayoutPassAutosizedText(benchmark::State& state) {
    TFReportRecord* record = autosizedRows();
    HDC dc = CreateCompatibleDC(nullptr);
    runPass(record, dc);
    for (auto _ : state) benchmark::DoNotOptimize(runPass(record, dc));
    DeleteDC(dc);
    state.SetItemsProcessed(state.iterations() * kAutosizedRows);
}

void ObjectBoxesAutosizedText(benchmark::State& state) {
    TFReportRecord* record = autosizedRows();
    runPass(record, nullptr);
    TFObjectRecord* column = record->detailBand->firstObject;
    for (auto _ : state) {
        int64_t total = 0;
        TFViewMeasure measure(record);
        for (int32_t row = 0; row < kAutosizedRows; ++row) {
            RECT box{};
            if (tfGetObjectBoxRect(record, &box, row, column, false, measure)) total += box.bottom - box.top;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kAutosizedRows);
}

void ReferenceMeasureTexts(benchmark::State& state) {
    std::vector<std::u16string> texts;
    for (int row = 0; row < kAutosizedRows; ++row) texts.push_back(textOf(row));
    HDC dc = CreateCompatibleDC(nullptr);
    for (auto _ : state) {
        int64_t total = 0;
        for (const std::u16string& text : texts) {
            RECT rc{0, 0, kTextWidth, 0};
            total += DrawTextW(dc, text.c_str(), -1, &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        }
        benchmark::DoNotOptimize(total);
    }
    DeleteDC(dc);
    state.SetItemsProcessed(state.iterations() * kAutosizedRows);
}

std::vector<int32_t> lookupPositions(int32_t height) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int32_t> any(0, height);
    std::vector<int32_t> positions(kLookups);
    for (int32_t& p : positions) p = any(random);
    return positions;
}

void RowAtDocY(benchmark::State& state) {
    TFReportRecord* record = fixedRows();
    const int32_t height = runPass(record, nullptr);
    const std::vector<int32_t> positions = lookupPositions(height);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t y : positions) sum += tfRowAtDocY(record, y);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void ReferenceUpperBound(benchmark::State& state) {
    std::vector<int32_t> tops(size_t(bench::employeeRows()));
    for (size_t i = 0; i < tops.size(); ++i) tops[i] = int32_t(i) * 20;
    const std::vector<int32_t> positions = lookupPositions(int32_t(tops.size()) * 20);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t y : positions) sum += std::upper_bound(tops.begin(), tops.end(), y) - tops.begin() - 1;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

} // namespace

BENCHMARK(ReferenceWriteRowStructs)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(LayoutPassFixedRows)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(LayoutPassRecordedRows)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ReferenceFollowRowRecords)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ReferenceMeasureTexts)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(LayoutPassAutosizedText)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ObjectBoxesAutosizedText)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ReferenceUpperBound)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(RowAtDocY)->Unit(benchmark::kMillisecond)->Repetitions(3);
