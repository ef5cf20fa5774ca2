/*
 * The report's entry to the layout pass (TFTabulaform::RunLayout): a TFLayout built
 * and accepted by the detail band.
 */
#include "definition/label_report.h"
#include "model/band.h"
#include "model/paint_hooks.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/view_hooks.h"
#include "paint/layout/layout.h"

namespace {

int runLayout(TFTabulaform* report, HDC__* dc, bool fullPass) {
    TFBand* detail = report->detailBand();
    if (!detail) return 0;
    TFReportRecord* record = report->record();
    // Nothing shows a window-less report's rows but print and preview: its retrieves
    // and edits make no row layout records.
    if (!record->window && !(record->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW))) return 0;
    if (auto* label = dynamic_cast<TFLabelTF*>(report)) label->TellOversizedSheet();
    TFLayout layout(report, dc, fullPass);
    const int height = detail->Accept(layout);
    if (record->viewHooks) record->viewHooks->laidOut(record);
    return height;
}

// Placed for the layers below when the engine is loaded (model/paint_hooks.h).
const bool layoutPlaced = [] {
    tfPlacedPaintHooks().runLayout = runLayout;
    return true;
}();

} // namespace
