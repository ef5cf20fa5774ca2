/*
 * The crosstab's snapshot (crosstab_snapshot.h).
 */
#include "control/crosstab_snapshot.h"

#include "model/report_record.h"
#include "paint/rendering_engine.h"
#include "platform/gdi.h"
#include "platform/paint.h"

void tfTakeCrosstabSnapshot(TFReportRecord* record) {
    if (!record->window || record->crosstabSnapshot || (record->state2 & TF_STATE2_NESTED_CHILD)) return;
    const int width = record->clientWidth, height = record->clientHeight;
    if (width < 1 || height < 1) return;
    tfScreenRenderer(record)->UpdateWindow(record->window);
    HDC screen = GetDC(record->window);
    if (!screen) return;
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(screen, width, height) : nullptr;
    if (bitmap) {
        HGDIOBJ before = SelectObject(memory, bitmap);
        StretchBlt(memory, 0, 0, width, height, screen, 0, 0, width, height, SRCCOPY);
        SelectObject(memory, before);
        record->crosstabSnapshot = bitmap;
    }
    if (memory) DeleteDC(memory);
    ReleaseDC(record->window, screen);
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

bool tfPaintCrosstabSnapshot(TFReportRecord* record, HDC dc) {
    auto* bitmap = static_cast<HBITMAP>(record->crosstabSnapshot);
    if (!bitmap) return false;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return true;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, before);
    DeleteDC(memory);
    return true;
}
