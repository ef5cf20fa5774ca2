/*
 * The report's scroll properties answered and set through the control's view
 * (model/view_hooks.h): positions, maxima and the split in report units, a new
 * position scrolled to as the scroll-bar messages scroll, the ranges recomputed
 * after every layout pass, and the view's side of a row delete (the view stepped
 * back, the editor moved to the new current item).
 */
#include "control/view_properties.h"

#include <algorithm>

#include "control/control_object.h"
#include "control/crosstab_snapshot.h"
#include "control/current_item_editor.h"
#include "control/scroll_service.h"
#include "host/shr/live_registry.h"
#include "model/report_keywords.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/view_hooks.h"
#include "paint/layout/layout_scale.h"
#include "paint/view_geometry.h"
#include "platform/paint.h"
#include "rows/row_display.h"
#include "platform/window.h"
#include "tf_window.h"

namespace {

TFScrollService* serviceOf(const TFReportRecord* record) {
    return record->controlObject ? record->controlObject->scroll : nullptr;
}

int32_t describeView(TFReportRecord* record, int property) {
    const TFUnitScale scale = tfLayoutScale(record, false, 0, 0);
    switch (property) {
    case TF_RK_VERTICALSCROLLPOSITION:
        return tfPixelsToUnitsY(scale, (record->scrollFlags & TF_SCROLL_TALL_ROW) ? record->tallRowOffset
                                                                                 : record->scrollTop);
    case TF_RK_VERTICALSCROLLMAXIMUM: return tfPixelsToUnitsY(scale, record->scrollTopMax);
    case TF_RK_HORIZONTALSCROLLPOSITION: return tfPixelsToUnitsX(scale, record->scrollLeft);
    case TF_RK_HORIZONTALSCROLLPOSITION2: return tfPixelsToUnitsX(scale, record->rightPaneScrollLeft);
    case TF_RK_HORIZONTALSCROLLMAXIMUM: return tfPixelsToUnitsX(scale, record->scrollLeftMax);
    case TF_RK_HORIZONTALSCROLLMAXIMUM2: return tfPixelsToUnitsX(scale, record->rightPaneScrollLeftMax);
    case TF_RK_HORIZONTALSCROLLSPLIT: return tfPixelsToUnitsX(scale, record->splitPosition);
    default: return 0;
    }
}

int modifyView(TFReportRecord* record, int property, int32_t value) {
    TFScrollService* service = serviceOf(record);
    if (!service) return 1;
    const TFUnitScale scale = tfLayoutScale(record, false, 0, 0);
    switch (property) {
    case TF_RK_VERTICALSCROLLPOSITION:
        if ((record->layoutState & TF_LAYOUT_PENDING) && record->reportObject) {
            record->reportObject->RunLayout(nullptr, false);
        }
        service->UpdateScrollBars();
        service->VerticalScroll(nullptr, tfUnitsToPixelsY(scale, value), kScrollToPosition);
        return 0;
    case TF_RK_HORIZONTALSCROLLPOSITION:
        service->HorizontalScroll(nullptr, tfUnitsToPixelsX(scale, value), kScrollToPosition);
        return 0;
    case TF_RK_HORIZONTALSCROLLPOSITION2:
        if (!(record->styleWord & TF_STYLE_SPLIT_SCROLL)) return 1;
        service->HorizontalScroll(GetDlgItem(record->window, 2), tfUnitsToPixelsX(scale, value), kScrollToPosition);
        return 0;
    case TF_RK_HORIZONTALSCROLLSPLIT:
        if (!(record->styleWord & TF_STYLE_SPLIT_SCROLL)) return 1;
        service->SetHorizontalSplit(tfUnitsToPixelsX(scale, value));
        return 0;
    default: return 1;
    }
}

void laidOut(TFReportRecord* record) {
    if (TFScrollService* service = serviceOf(record)) service->UpdateScrollBars();
}

// After a row above the view went, the view steps back a line so that the rows in
// view stay; in tall-row mode the last row's removal steps back a row.
void rowDeleted(TFReportRecord* record, int32_t row, bool aboveView, bool wasLast) {
    TFScrollService* service = serviceOf(record);
    if (!service || !record->window) return;
    const int32_t rowHeight = tfDetailHeightPixels(record);
    int32_t step = 0;
    if (record->scrollFlags & TF_SCROLL_TALL_ROW) {
        if (wasLast && row != 0 && record->detailViewHeight >= rowHeight) step = rowHeight;
    } else if (record->scrollTop != 0 && aboveView) {
        step = record->lineStepY;
    }
    if (step > 0) {
        record->scrollTop = std::max(record->scrollTop - step, 0);
        service->UpdateScrollBars();
        tfComputeVisibleRows(record);
        InvalidateRect(record->window, nullptr, TRUE);
    }
    UpdateWindow(record->window);
    // The editor shows the item that became current.
    if (zvshrLiveContains(record)) tfActivateEditor(record);
}

constexpr TFViewHooks kViewHooks{describeView, modifyView, laidOut, rowDeleted, tfTakeCrosstabSnapshot,
                                  tfEndCrosstabSnapshot};

}  // namespace

void tfAttachViewHooks(TFReportRecord* record) { record->viewHooks = &kViewHooks; }
