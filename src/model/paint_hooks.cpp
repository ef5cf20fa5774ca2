/*
 * The calls of the paint layer for the layers below it (paint_hooks.h): the
 * functions of dependency_lists.h, window_repaint.h and sheet_change_scope.h and the
 * report object's layout, column sheet and print geometry, each through its placed
 * call.
 */
#include "model/paint_hooks.h"

#include "base/missing_layer.h"
#include "model/dependency_lists.h"
#include "model/report_object.h"
#include "model/sheet_change_scope.h"
#include "model/window_repaint.h"

namespace {

// Routes repaint, layout, column sheet and print geometry requests from the lower layers to the
// paint layer through a table of function pointers. The paint layer fills the table through
// tfPlacedPaintHooks when the engine is loaded; until a member is filled it is null. Free
// functions and members of TFTabulaform share this one table, which is separate from the OLE
// layer's although both are named `placed`.
TFPaintHooks placed{};

constexpr const char* kPaint = "the paint layer";

} // namespace

TFPaintHooks& tfPlacedPaintHooks() { return placed; }

void tfInvalidateDependents(TFReportRecord* record, const TFDependencyEntry* list, int32_t row) {
    tfPlacedCall(placed.invalidateDependents, kPaint)(record, list, row);
}

void tfInvalidateObject(TFReportRecord* record, TFObjectRecord* object, int32_t row, bool withBorder) {
    tfPlacedCall(placed.invalidateObject, kPaint)(record, object, row, withBorder);
}

void tfInvalidateRowAndNext(TFReportRecord* record, int32_t row) {
    tfPlacedCall(placed.invalidateRowAndNext, kPaint)(record, row);
}

void tfRelayoutAfterItemChange(TFReportRecord* record, int32_t row, uint16_t column) {
    tfPlacedCall(placed.relayoutAfterItemChange, kPaint)(record, row, column);
}

void tfShowResizedRows(TFReportRecord* record) { tfPlacedCall(placed.showResizedRows, kPaint)(record); }

// `rect` is passed on untested, so a null pointer reaches the placed function as it is.
void tfInvalidateReportWindow(TFReportRecord* record, const RECT* rect) {
    tfPlacedCall(placed.invalidateReportWindow, kPaint)(record, rect);
}

void tfUpdateReportWindow(TFReportRecord* record) { tfPlacedCall(placed.updateReportWindow, kPaint)(record); }

// The answer goes back to the caller and is not remembered here, so tfEndUserSheetChange cannot
// tell whether a change was begun.
bool tfBeginUserSheetChange(TFTabulaform* report) {
    return tfPlacedCall(placed.beginUserSheetChange, kPaint)(report);
}

void tfEndUserSheetChange(TFTabulaform* report, bool take) {
    tfPlacedCall(placed.endUserSheetChange, kPaint)(report, take);
}

// The table holds plain function pointers, so the object travels as an explicit first argument:
// report->RunLayout(dc, true) becomes placed.runLayout(report, dc, true).
int TFTabulaform::RunLayout(HDC__* dc, bool fullPass) {
    return tfPlacedCall(placed.runLayout, kPaint)(this, dc, fullPass);
}

void TFTabulaform::RebuildColumnSheet() { tfPlacedCall(placed.rebuildColumnSheet, kPaint)(this); }

// Only the pointer to the list is handed over; this wrapper neither copies nor frees it.
void TFTabulaform::SyncColumnSheet(ZVList* modified) {
    tfPlacedCall(placed.syncColumnSheet, kPaint)(this, modified);
}

void TFTabulaform::ComputePrintMetrics() { tfPlacedCall(placed.computePrintMetrics, kPaint)(this); }
