/*
 * Speed of the control's accessibility object over a shown report of 10,000 rows of
 * five columns: the rows are marked changed and one child is looked up, which builds
 * the whole child list again (50,000 children). The reference, in the same run, walks
 * the same bands and objects row by row into a vector of (object, row) pairs; aim:
 * within 3 times the reference.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/accessible.h"
#include "platform/recorded_stubs.h"
#include "platform/window.h"
#include "rows/item_access.h"
#include "rows/row.h"
#include "rows/row_insert.h"
#include "tabulaform.h"
#include "tf_accessible.h"
#include "tf_window.h"

namespace {

constexpr int32_t kRows = 10'000;

TFReportRecord* shownRows() {
    static TFReportRecord* record = [] {
        std::u16string definition = u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\ntable(";
        for (int c = 1; c <= 5; ++c)
            definition += u"column=(type=long name=c" + std::u16string(1, char16_t(u'0' + c)) + u" dbname=\"t.c" +
                          std::u16string(1, char16_t(u'0' + c)) + u"\")\r\n";
        definition += u")\r\n";
        for (int c = 1; c <= 5; ++c)
            definition += u"column(band=detail id=" + std::u16string(1, char16_t(u'0' + c)) + u" x=\"" +
                          std::u16string(1, char16_t(u'0' + c)) + u"0\" y=\"0\" height=\"16\" width=\"40\" "
                          u"tabsequence=" + std::u16string(1, char16_t(u'0' + c)) + u"0)\r\n";
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* r = tfCompile(definition.c_str(), error, nullptr, 0);
        if (!r) {
            std::fprintf(stderr, "the benchmark's definition does not compile\n");
            std::exit(1);
        }
        for (int32_t row = 1; row <= kRows; ++row) {
            tfTableAppendNewRow(r->table, 0);
            for (uint16_t c = 1; c <= 5; ++c) tfSetItemRaw(r->table, r, 0, 12, row, c, &row);
        }
        if (!tfCreateWindow(nullptr, nullptr, 0, 0, 0, 400, 400, nullptr, 0, nullptr, r)) {
            std::fprintf(stderr, "the benchmark's control window could not be made\n");
            std::exit(1);
        }
        return r;
    }();
    return record;
}

// The host's record with a script object, so that children answer by id.
TFHostControlData host{0, 1, {}, u"", {}, nullptr};

void RebuildAfterStaleMark(benchmark::State& state) {
    TFReportRecord* record = shownRows();
    GlobalAddAtomW(u"CTLDATA");
    SetPropW(record->window, u"CTLDATA", &host);
    IAccessible* object = nullptr;
    ZV_CreateTabulaformAccessible(record->window, &object);
    for (auto _ : state) {
        record->table->tableFlags |= TF_TABLE_ROWS_CHANGED;
        VARIANT role{};
        object->lpVtbl->get_accRole(object, pfVariantI4(1), &role);
        benchmark::DoNotOptimize(role.lVal);
        pfWinEvents().clear();
    }
    LONG count = 0;
    object->lpVtbl->get_accChildCount(object, &count);
    if (count != kRows * 5) state.SkipWithError("the child list is not whole");
    object->lpVtbl->Release(object);
    state.SetItemsProcessed(state.iterations() * kRows * 5);
}

void ReferenceWalk(benchmark::State& state) {
    TFReportRecord* record = shownRows();
    for (auto _ : state) {
        std::vector<std::pair<TFObjectRecord*, int32_t>> shown;
        for (int32_t row = 0; row < kRows; ++row)
            for (TFObjectRecord* o = record->detailBand->firstObject; o; o = o->next) shown.emplace_back(o, row);
        benchmark::DoNotOptimize(shown.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows * 5);
}

} // namespace

BENCHMARK(ReferenceWalk)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(RebuildAfterStaleMark)->Unit(benchmark::kMillisecond)->Repetitions(3);
