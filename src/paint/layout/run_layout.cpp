/*
 * The report's entry to the layout pass: TFTabulaform::RunLayout builds a TFLayout
 * and lets the detail band accept it.
 */
#include "definition/label_report.h"
#include "model/band.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/view_hooks.h"
#include "paint/layout/layout.h"

int TFTabulaform::RunLayout(HDC__* dc, bool fullPass) {
    TFBand* detail = detailBand();
    if (!detail) return 0;
    // Nothing shows a window-less report's rows but print and preview: its retrieves
    // and edits make no row layout records.
    if (!record_->window && !(record_->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW))) return 0;
    if (auto* label = dynamic_cast<TFLabelTF*>(this)) label->TellOversizedSheet();
    TFLayout layout(this, dc, fullPass);
    const int height = detail->Accept(layout);
    if (record_->viewHooks) record_->viewHooks->laidOut(record_);
    return height;
}
