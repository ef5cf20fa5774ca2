/*
 * The crosstab's snapshot (crosstab_snapshot.h).
 */
#include "control/crosstab_snapshot.h"

#include "model/report_record.h"
#include "paint/rendering_engine.h"
#include "paint/window_image.h"
#include "platform/gdi.h"
#include "platform/paint.h"

void tfTakeCrosstabSnapshot(TFReportRecord* record) {
    if (!record->window || record->crosstabSnapshot || (record->state2 & TF_STATE2_NESTED_CHILD)) return;
    tfScreenRenderer(record)->UpdateWindow(record->window);
    HBITMAP image = nullptr;
    tfCopyWindowImage(record->window, record->clientWidth, record->clientHeight, &image);
    record->crosstabSnapshot = image;
}

void tfDropCrosstabSnapshot(TFReportRecord* record) {
    if (record->crosstabSnapshot) DeleteObject(static_cast<HGDIOBJ>(record->crosstabSnapshot));
    record->crosstabSnapshot = nullptr;
}

void tfEndCrosstabSnapshot(TFReportRecord* record) {
    if (!record->crosstabSnapshot) return;
    tfDropCrosstabSnapshot(record);
    if (record->window) InvalidateRect(record->window, nullptr, TRUE);
}
