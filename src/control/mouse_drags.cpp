/*
 * The drags a press starts (mouse_drags.h).
 */
#include "control/mouse_drags.h"

#include <algorithm>

#include "control/control_object.h"
#include "control/scroll_service.h"
#include "control/selection.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/column_sheet.h"
#include "paint/grid_style.h"
#include "paint/hit_test.h"
#include "paint/object_drag.h"
#include "paint/print/print_service.h"
#include "platform/input.h"
#include "platform/messages.h"

namespace {

constexpr uint16_t kRowBorder = 10;
constexpr uint16_t kMove = 9;
constexpr uint16_t kMarginLeft = 11, kMarginBottom = 14;

// A border or header the grid's hit test armed, while grid lines show.
bool gridDragArmed(TFReportRecord* record) {
    const TFSpreadSheet* sheet = record->spreadSheet;
    return sheet && (sheet->sizingColumn >= 0 || (sheet->moveMode && sheet->pickedColumn >= 0)) &&
           TFGridStyleService(record).ShowsGridLines();
}

bool gridDragging(const TFReportRecord* record) { return record->spreadSheet && record->spreadSheet->pointerState; }

}  // namespace

bool tfStartMouseDrag(TFTabulaformCtrl* control, int32_t x, int32_t y) {
    TFReportRecord* record = control->report->record();
    const uint16_t action = record->mouseAction;
    if (gridDragArmed(record)) {
        record->spreadSheet->pointerState = 1;
        record->spreadSheet->lineX = -1;
    } else if (control->scroll && control->scroll->HitTestSplitBar(x, y)) {
        record->splitDragging = true;
        control->scroll->DrawSplitBarFeedback(x, false);
    } else if (action == kRowBorder && record->pointedRow > 0) {
        tfBeginRowResize(record, x, y, record->pointedRow - 1);
    } else if (action >= kMarginLeft && action <= kMarginBottom && (record->state1 & TF_STATE1_PRINT_PREVIEW) &&
               record->reportObject) {
        record->marginDragging = true;
        TFPrintService(record->reportObject).SetMarginGuide(x, y);
    } else if (action >= 1 && action <= kMove && record->hoverObject) {
        TFObjectRecord* object = nullptr;
        TFBandRecord* band = nullptr;
        int32_t row = -1, top = 0;
        tfFindBandAtPoint(record, x, y, &object, &row, &band, &top);
        record->dragObject = record->hoverObject;
        tfBeginObjectDrag(record, x, y, std::max(row, 0));
    } else {
        return false;
    }
    SetCapture(record->window);
    record->state1 |= TF_STATE1_MOUSE_CAPTURED;
    return true;
}

void tfTrackMouseDrag(TFTabulaformCtrl* control, int32_t x, int32_t y) {
    TFReportRecord* record = control->report->record();
    if (gridDragging(record)) {
        // A header taken for a move selects its column first.
        TFSpreadSheet* sheet = record->spreadSheet;
        if (sheet->moveMode && sheet->lineX < 0 && sheet->pickedColumn >= 0)
            tfSelectDraggedColumn(record, sheet->ColumnAt(sheet->pickedColumn), GetKeyState(VK_SHIFT) < 0,
                                  GetKeyState(VK_CONTROL) < 0);
        TFGridStyleService(record).TrackColumnDrag(x, false);
    } else if (record->splitDragging && control->scroll) control->scroll->DrawSplitBarFeedback(x, false);
    else if (record->marginDragging) TFPrintService(record->reportObject).DrawMarginGuide(x, y);
    else if (record->rowResizeDrag) tfTrackRowResize(record, x, y);
    else if (record->objectDrag) tfTrackObjectDrag(record, x, y);
}

bool tfEndMouseDrag(TFTabulaformCtrl* control, int32_t x, int32_t y) {
    TFReportRecord* record = control->report->record();
    if (record->splitDragging) {
        record->splitDragging = false;
        if (control->scroll) {
            control->scroll->DrawSplitBarFeedback(x, true);
            control->scroll->SetHorizontalSplit(x);
        }
        return true;
    }
    if (gridDragging(record)) {
        TFGridStyleService grid(record);
        grid.TrackColumnDrag(x, true);
        grid.EndColumnDrag();
        grid.AbandonColumnDrag();
        return true;
    }
    if (record->marginDragging) {
        TFPrintService(record->reportObject).ApplyDraggedMargin(x, y);
        return true;
    }
    if (record->rowResizeDrag) {
        tfEndRowResize(record, x, y);
        return true;
    }
    if (record->objectDrag) {
        tfEndObjectDrag(record);
        return true;
    }
    return false;
}

void tfAbandonMouseDrag(TFTabulaformCtrl* control) {
    TFReportRecord* record = control->report->record();
    if (record->splitDragging && control->scroll) control->scroll->DrawSplitBarFeedback(0, true);
    record->splitDragging = false;
    if (record->marginDragging) record->mouseAction = 0;
    record->marginDragging = false;
    if (gridDragging(record)) TFGridStyleService(record).AbandonColumnDrag();
    tfAbandonDrags(record);
}
