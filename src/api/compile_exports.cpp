/*
 * The exported compile (tabulaform.h): a definition text made into a report, and the
 * report object of a live report.
 */
#include "tabulaform.h"

#include "control/export_guard.h"
#include "control/report_entries.h"
#include "definition/compile.h"
#include "graph/engine/report_item_calls.h"
#include "model/report_record.h"

TF_EXPORT TFReportRecord* tfCompile(const char16_t* text, char16_t* errorBuffer, TFHostObject* host, uint32_t) {
    if (!text || !text[0]) return nullptr;
    return tfExportBoundary(nullptr, static_cast<TFReportRecord*>(nullptr),
                            [&] { return tfCompileReport(text, errorBuffer, host); });
}

int tfReportObjectFromRecord(TFReportRecord* record, TFTabulaform** reportObject) {
    *reportObject = nullptr;
    return tfReportExport(record, 0, [&](TFReportRecord* report) {
        *reportObject = report->reportObject;
        return 1;
    });
}

namespace {

// Placed for the graph engine, which compiles its expression reports as a host does
// (graph/engine/report_item_calls.h).
const bool compilePlaced = [] {
    tfPlacedReportItemCalls().compile = tfCompile;
    return true;
}();

} // namespace
