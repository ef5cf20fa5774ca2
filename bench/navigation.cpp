/*
 * Speed of moving through a shown report of 1,000,000 rows of 20 pixels
 * (TF_BENCH_ROWS) with redraw off, each beside a reference in the same run:
 * - 1,000 Page Down and Page Up steps of the scroll operation near row 10 and near
 *   row 999,990 (aim: the same cost at both ends, no walk over the rows);
 * - 1,000 thumb jumps of the vertical bar across the whole range;
 * - the reference: 1,000 std::upper_bound lookups over a vector of the rows' tops.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench_fixture.h"
#include "control/control_object.h"
#include "control/scroll_scale.h"
#include "control/scroll_service.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "rows/item_access.h"
#include "rows/row_insert.h"
#include "tabulaform.h"
#include "tf_window.h"

namespace {

constexpr int kSteps = 1000;

// The shown report with the rows, laid out once, drawing suspended; kept for the program.
TFReportRecord* shownRows() {
    static TFReportRecord* record = [] {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* r = tfCompile(u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=20)\r\n"
                                      u"table(column=(type=long name=id dbname=\"t.id\"))\r\n"
                                      u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10)",
                                      error, nullptr, 0);
        if (!r) {
            std::fprintf(stderr, "the benchmark's definition does not compile\n");
            std::exit(1);
        }
        for (int32_t row = 1; row <= bench::employeeRows(); ++row) {
            tfTableAppendNewRow(r->table, 0);
            tfSetItemRaw(r->table, r, 0, 12, row, 1, &row);
        }
        HWND window = tfCreateWindow(nullptr, nullptr, WS_VSCROLL, 0, 0, 400, 400, nullptr, 0, nullptr, r);
        if (!window) {
            std::fprintf(stderr, "the benchmark's control window could not be made\n");
            std::exit(1);
        }
        r->reportObject->RunLayout(nullptr, false);
        SendMessageW(window, WM_SETREDRAW, 0, 0);
        return r;
    }();
    return record;
}

TFScrollService* serviceOf(TFReportRecord* record) { return record->controlObject->scroll; }

void pageSteps(benchmark::State& state, int32_t startRow) {
    TFReportRecord* record = shownRows();
    TFScrollService* scroll = serviceOf(record);
    scroll->Scroll(TF_SCROLL_TO_ROW, startRow);
    for (auto _ : state) {
        for (int i = 0; i < kSteps / 2; ++i) {
            scroll->Scroll(TF_SCROLL_NEXT_PAGE, 0);
            scroll->Scroll(TF_SCROLL_PRIOR_PAGE, 0);
        }
        benchmark::DoNotOptimize(record->scrollTop);
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void PageStepsNearTheFirstRow(benchmark::State& state) { pageSteps(state, 11); }
void PageStepsNearTheLastRow(benchmark::State& state) { pageSteps(state, bench::employeeRows() - 9); }

void ThumbJumps(benchmark::State& state) {
    TFReportRecord* record = shownRows();
    HWND window = record->window;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i)
            SendMessageW(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, (i * 7919) % kScrollScale), 0);
        benchmark::DoNotOptimize(record->scrollTop);
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void ReferenceUpperBound(benchmark::State& state) {
    std::vector<int32_t> tops(size_t(bench::employeeRows()));
    for (size_t i = 0; i < tops.size(); ++i) tops[i] = int32_t(i) * 20;
    const int32_t height = int32_t(tops.size()) * 20;
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < kSteps; ++i) {
            const int32_t y = int32_t(int64_t(i) * 7919 % height);
            sum += std::upper_bound(tops.begin(), tops.end(), y) - tops.begin() - 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

} // namespace

BENCHMARK(ReferenceUpperBound)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(PageStepsNearTheFirstRow)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(PageStepsNearTheLastRow)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(ThumbJumps)->Unit(benchmark::kMicrosecond)->Repetitions(3);
