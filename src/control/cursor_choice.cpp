/*
 * The cursor choice (cursor_choice.h).
 */
#include "control/cursor_choice.h"

#include "base/cursor_resources.h"
#include "control/pointer_cursors.h"
#include "control/scroll_service.h"
#include "model/band_record.h"
#include "model/ink_site_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/grid_style.h"
#include "paint/hit_test.h"
#include "paint/print/print_service.h"
#include "paint/view_geometry.h"
#include "platform/cursor.h"
#include "platform/metrics.h"
#include "platform/window.h"

namespace {

// The ink container's property that takes a pointer code.
constexpr uint32_t kInkPointerProperty = 34;

enum : uint16_t {
    kTop = 1, kTopLeft = 2, kTopRight = 3, kLeft = 4, kRight = 5, kBottom = 6, kBottomLeft = 7, kBottomRight = 8,
    kMove = 9, kRowBorder = 10, kMarginLeft = 11, kMarginRight = 12, kMarginTop = 13, kMarginBottom = 14,
};

HCURSOR actionCursor(TFReportRecord* record, uint16_t action) {
    switch (action) {
    case kTop: case kBottom: return LoadCursorW(nullptr, IDC_SIZENS);
    case kTopLeft: case kBottomRight: return LoadCursorW(nullptr, IDC_SIZENWSE);
    case kTopRight: case kBottomLeft: return LoadCursorW(nullptr, IDC_SIZENESW);
    case kLeft: case kRight: return LoadCursorW(nullptr, IDC_SIZEWE);
    case kMove:
        return record->hoverObject ? tfPointerCursor(record, record->hoverObject->pointer, record->currentRow) : nullptr;
    case kRowBorder: case kMarginTop: case kMarginBottom: return tfModuleCursor(TF_CURSOR_ROW_RESIZE);
    case kMarginLeft: case kMarginRight: return tfModuleCursor(TF_CURSOR_COLUMN_RESIZE);
    default: return nullptr;
    }
}

// The resize border of the rectangle the point lies on, 0 inside it.
uint16_t borderZone(const RECT& r, int32_t x, int32_t y) {
    const int32_t cx = GetSystemMetrics(SM_CXSIZE), cy = GetSystemMetrics(SM_CYSIZE);
    if (x < r.left) return y < r.top + cy ? kTopLeft : y > r.bottom - cy ? kBottomLeft : kLeft;
    if (x >= r.right) return y < r.top + cy ? kTopRight : y > r.bottom - cy ? kBottomRight : kRight;
    if (y < r.top) return x < r.left + cx ? kTopLeft : x > r.right - cx ? kTopRight : kTop;
    if (y >= r.bottom) return x < r.left + cx ? kBottomLeft : x > r.right - cx ? kBottomRight : kBottom;
    return 0;
}

// What the point inside the client area gives: an object's resize border or
// pointer, a row border, or the band's pointer. Null when none names a cursor.
HCURSOR clientCursor(TFReportRecord* record, int32_t x, int32_t y, bool* chosen) {
    TFObjectRecord* object = nullptr;
    TFBandRecord* band = nullptr;
    int32_t row = -1, bandTop = 0;
    const int found = tfFindBandAtPoint(record, x, y, &object, &row, &band, &bandTop);
    const int32_t evalRow = row >= 0 ? row : record->currentRow;
    if (object) {
        // An ink picture's container chooses its own cursor, from the object's pointer.
        if (object->kind == TF_OBJ_INKPIC) {
            tfInkSetPointer(record, object, evalRow, kInkPointerProperty);
            *chosen = true;
            return GetCursor();
        }
        HCURSOR cursor = nullptr;
        RECT r{};
        const bool rightPane = record->splitPosition > 0 && x > record->splitPosition;
        if ((object->flags & TF_OBJF_RESIZEABLE) && tfGetObjectBoxRect(record, &r, evalRow, object, rightPane))
            record->mouseAction = borderZone(r, x, y);
        if (record->mouseAction) {
            cursor = actionCursor(record, record->mouseAction);
        } else {
            cursor = tfPointerCursor(record, object->pointer, evalRow);
            if (object->flags & TF_OBJF_MOVEABLE) record->mouseAction = kMove;
            if (!cursor && band) cursor = tfPointerCursor(record, band->pointer, evalRow);
        }
        record->hoverObject = object;
        if (cursor) *chosen = true;
        return cursor;
    }
    if (found < 0 && record->detailBand && !record->detailBand->heightAutosize) {
        record->mouseAction = kRowBorder;
        *chosen = true;
        return tfModuleCursor(TF_CURSOR_ROW_RESIZE);
    }
    HCURSOR cursor = band ? tfPointerCursor(record, band->pointer, evalRow) : nullptr;
    if (cursor) *chosen = true;
    return cursor;
}

HCURSOR chooseCursor(TFReportRecord* record, int32_t x, int32_t y) {
    if ((record->state1 & TF_STATE1_MOUSE_CAPTURED) && record->mouseAction) return actionCursor(record, record->mouseAction);
    record->hoverObject = nullptr;
    record->mouseAction = 0;
    // Outside the preview page's margins the print service chooses (its rulers' markers).
    if ((record->state1 & TF_STATE1_PRINT_PREVIEW) && record->reportObject)
        if (HCURSOR cursor = TFPrintService(record->reportObject).PreviewHitTest(x, y)) return cursor;
    if (tfIsGridLikeStyle(record) && record->spreadSheet)
        if (HCURSOR cursor = TFGridStyleService(record).HitTestColumnBorder(x, y)) return cursor;
    if (x < 0 || y < 0 || x >= record->clientWidth || y >= record->clientHeight)
        return TFScrollService(record).HitTestSplitBar(x, y) ? tfModuleCursor(TF_CURSOR_SPLIT) : nullptr;
    bool chosen = false;
    if ((record->state1 & TF_STATE1_MOVEABLE_OBJECTS) || record->rowResize) {
        HCURSOR cursor = clientCursor(record, x, y, &chosen);
        if (chosen) return cursor;
    }
    return tfPointerCursor(record, record->pointer, record->currentRow);
}

}  // namespace

void tfSetCursorForPoint(TFReportRecord* record, int32_t x, int32_t y) {
    HCURSOR cursor = record->table ? chooseCursor(record, x, y) : nullptr;
    if (!cursor && record->window) cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(record->window, GCLP_HCURSOR));
    SetCursor(cursor);
}
