/*
 * Moving and resizing at run time (object_drag.h).
 */
#include "paint/object_drag.h"

#include <algorithm>
#include <new>
#include <string>

#include "base/units.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "model/band_record.h"
#include "model/event_sender.h"
#include "model/modify_attr.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/bitmap_object.h"
#include "paint/column_sheet.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/object_bounds.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/metrics.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"

namespace {

// Two mouse gestures run here, each as a begin, track and end call: an object drag kept in the
// record's objectDrag and a row resize kept in rowResizeDrag, both allocated from the record's
// heap. Tracking draws inverted feedback into the window and remembers the last accepted position,
// while the end calls write the geometry, rerun the layout and repaint. An object drag needs
// dragObject set on the record before it begins and a zone in mouseAction while it is tracked.
// Once the state of a gesture is freed its pointer is cleared, since the next begin call frees
// whatever it still finds there.
constexpr uint16_t kEventObjectsChanged = 0x935;
constexpr COLORREF kFrameColour = 0xC1C1C1;
// Column edit styles that stretch with their row, and the attribute kind of lengths.
constexpr uint32_t kStretchingStyles = 0x4D;
constexpr int kLengthKind = 36;

// Widening char by char is enough because the decimal text of an integer holds only ASCII digits
// and perhaps a minus sign.
std::u16string digits(int32_t v) {
    const std::string text = std::to_string(v);
    return {text.begin(), text.end()};
}

// An object's place in document pixels for the row.
struct Place {
    int32_t x = 0, y = 0, width = 0, height = 0;   // for a line: x1, y1, x2, y2
};

Place placeOf(TFReportRecord* record, const TFObjectBoundSlots& b, int32_t row) {
    TFRecordAttrReport attrs(record, row);
    attrs.get()->scale = tfPaintScale(record);
    // A bound the object does not have, or one without a value, counts as 0.
    auto eval = [&](TFAttrValue** slot) { return slot && *slot ? tfEvalAttrLong(attrs.get(), *slot) : 0; };
    return {eval(b.x), eval(b.y), eval(b.width), eval(b.height)};
}

// A split position of 0 or less means there is no right pane. With the split at 200, x 200 still
// belongs to the left pane and 201 to the right.
bool rightPaneAt(const TFReportRecord* record, int32_t x) {
    return record->splitPosition > 0 && x > record->splitPosition;
}

// The object's client rectangle in the row; a line's runs from its first end point
// (left, top) to its second (right, bottom), in whichever direction it is drawn.
bool startRect(TFReportRecord* record, TFObjectRecord* object, int32_t row, bool rightPane, RECT* rect) {
    if (!tfGetObjectBoxRect(record, rect, row, object, rightPane)) return false;
    if (object->kind != TF_OBJ_LINE) return true;
    TFObjectBoundSlots b;
    if (!tfObjectBoundSlots(object, &b)) return false;
    const Place p = placeOf(record, b, row);
    // For a line the width and height slots hold x2 and y2, so the differences are signed: from x1
    // 50 to x2 10 the right edge lies 40 pixels left of the left one. The rectangle may therefore
    // be reversed.
    rect->right = rect->left + (p.width - p.x);
    rect->bottom = rect->top + (p.height - p.y);
    return true;
}

// How far each edge moves for the zone: {left, top, right, bottom} by the pointer's
// movement (mx, my).
void zoneOffsets(uint16_t zone, int32_t mx, int32_t my, TFObjectDrag* d) {
    // Edges the zone does not name must stay at 0. In zone 3 a movement of (5, -2) raises the top
    // by 2 and moves the right edge out by 5, leaving left and bottom alone.
    d->offsetLeft = d->offsetTop = d->offsetRight = d->offsetBottom = 0;
    switch (zone) {
    case 1: d->offsetTop = my; break;
    case 2: d->offsetLeft = mx, d->offsetTop = my; break;
    case 3: d->offsetTop = my, d->offsetRight = mx; break;
    case 4: d->offsetLeft = mx; break;
    case 5: d->offsetRight = mx; break;
    case 6: d->offsetBottom = my; break;
    case 7: d->offsetLeft = mx, d->offsetBottom = my; break;
    case 8: d->offsetRight = mx, d->offsetBottom = my; break;
    // All four edges move alike, so the size is kept.
    case 9: d->offsetLeft = d->offsetRight = mx, d->offsetTop = d->offsetBottom = my; break;
    default: break;
    }
}

// A frame the object could take: not empty (a move may keep a zero extent; a line is
// judged by the box of its ends), and not pushed further out past the window's top
// or left than it started.
bool acceptable(const TFObjectRecord* object, uint16_t zone, const RECT& start, const RECT& r) {
    RECT box = r;
    if (object->kind == TF_OBJ_LINE) {
        box = {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
    }
    const bool empty = zone == 9 || object->kind == TF_OBJ_LINE ? box.right < box.left || box.bottom < box.top
                                                                : box.right <= box.left || box.bottom <= box.top;
    if (empty) return false;
    // An object that started at -10 may go to -4 but not to -12, and one that started at 5 may go
    // to 0 but not to -1. Comparing with the start lets a partly scrolled-out object still be
    // dragged back.
    if (r.left < 0 && r.left < start.left) return false;
    if (r.top < 0 && r.top < start.top) return false;
    return true;
}

// Drawing the same frame twice in this raster mode restores the pixels, so erase must be exactly
// the frame drawn last. To remove a frame without drawing a new one, it is passed as frame with a
// null erase.
void drawFrame(HWND window, const RECT* erase, const RECT& frame) {
    HDC dc = GetDC(window);
    if (!dc) return;
    const int old = SetROP2(dc, R2_NOTXORPEN);
    if (erase) tfDrawDragFrame(dc, erase->left, erase->top, erase->right, erase->bottom);
    tfDrawDragFrame(dc, frame.left, frame.top, frame.right, frame.bottom);
    SetROP2(dc, old);
    ReleaseDC(window, dc);
}

// The whole client area is invalidated and painted at once, which also covers inverted feedback
// still standing in the window.
void repaint(TFReportRecord* record) {
    if (!record->window) return;
    InvalidateRect(record->window, nullptr, TRUE);
    UpdateWindow(record->window);
}

// Works without a running drag too, and then just clears the drag object and the mouse action. The
// drag state is gone afterwards, so callers must be done with it.
void endDrag(TFReportRecord* record) {
    if (record->objectDrag) zvshrPoolFree(record->heap, record->objectDrag);
    record->objectDrag = nullptr;
    record->dragObject = nullptr;
    record->mouseAction = 0;
}

// Writes the place the frame shows: each edge moved by its offset (for a line, each
// end point by the offsets of its own edges).
void applyOffsets(TFReportRecord* record, TFObjectRecord* object, const TFObjectDrag& d) {
    TFObjectBoundSlots b;
    if (!tfObjectBoundSlots(object, &b)) return;
    // The offsets are added to the object's evaluated document position, not to the client
    // rectangle of the drag, so scrolling and panes do not enter into the result.
    const Place p = placeOf(record, b, d.row);
    Place moved;
    if (object->kind == TF_OBJ_LINE) {
        moved = {p.x + d.offsetLeft, p.y + d.offsetTop, p.width + d.offsetRight, p.height + d.offsetBottom};
    } else {
        moved.x = p.x + d.offsetLeft;
        moved.y = p.y + d.offsetTop;
        // The width is the moved right edge less the moved left one. With x 10 and width 50,
        // dragging the left edge by 5 gives x 15 and width 45, the right edge staying at 60;
        // moving both edges by 5 keeps the width at 50.
        moved.width = p.x + p.width + d.offsetRight - moved.x;
        moved.height = p.y + p.height + d.offsetBottom - moved.y;
    }
    // A nested report that sizes its height to its rows keeps its top and height.
    const bool keepsHeight = object->kind == TF_OBJ_REPORT && (object->flags & TF_OBJF_HEIGHT_AUTOSIZE);
    auto write = [&](TFAttrValue** slot, int32_t pixels) {
        if (slot) tfWriteConstantLength(record, *slot, pixels);
    };
    write(b.x, moved.x);
    if (!keepsHeight) write(b.y, moved.y);
    write(b.width, moved.width);
    if (!keepsHeight) write(b.height, moved.height);
}

// Null when there is no table, no primary buffer or no such row in it, so a row number need not be
// checked beforehand.
TFRow* primaryRow(const TFReportRecord* record, int32_t row) {
    const TFDataBuffer* rows = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount()) return nullptr;
    return const_cast<TFRow*>(rows->row(uint32_t(row)));
}

int32_t rowPixels(const TFReportRecord* record, int32_t row) {
    const TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    // A row number outside the buffer is measured by the detail height instead.
    return primaryRow(record, row) ? tfRowPlaceAt(record, rows, uint32_t(row)).height : tfDetailHeightPixels(record);
}

// Inverts like the object frame: erase must hold the y of the line drawn last, or that line stays
// visible.
void drawRowLine(HWND window, int32_t width, const int32_t* erase, int32_t y) {
    HDC dc = GetDC(window);
    if (!dc) return;
    const int old = SetROP2(dc, R2_NOTXORPEN);
    if (erase) MoveToEx(dc, 0, *erase, nullptr), LineTo(dc, width, *erase);
    MoveToEx(dc, 0, y, nullptr);
    LineTo(dc, width, y);
    SetROP2(dc, old);
    ReleaseDC(window, dc);
}

// The first row given its own height: the detail objects that stretch with their row
// (columns of a stretching edit style, computed fields) take their height from it,
// keeping the room below them.
void stretchWithRows(TFReportRecord* record) {
    TFBandRecord* detail = record->detailBand;
    if (!detail) return;
    for (TFObjectRecord* object = detail->firstObject; object; object = object->next) {
        const bool stretches =
            object->kind == TF_OBJ_COMPUTE ||
            (object->kind == TF_OBJ_COLUMN &&
             (reinterpret_cast<const TFColumnRecord*>(object)->editStyle & kStretchingStyles));
        TFObjectBoundSlots slots;
        if (!stretches || !tfObjectBoundSlots(object, &slots) || !slots.height) continue;
        // The constant parts of height and y are in the same units as the band's height. With a
        // band of 100, y 20 and height 60 the text becomes 60, a tab and rowheight()-(20), so a
        // row of 150 gives the object 130 and leaves the 20 below it. The parentheses keep the
        // expression valid when the object reaches below the band and the remainder is negative.
        const int32_t height = *slots.height ? (*slots.height)->constant.whole : 0;
        const int32_t y = slots.y && *slots.y ? (*slots.y)->constant.whole : 0;
        const std::u16string text = digits(height) + u"\trowheight()-(" +
                                    digits(detail->height - y - height) + u")";
        TFAttrValue* value = tfCompileReportExpr(record, text.c_str(), kLengthKind, false);
        // An expression that does not compile leaves the object with its old height.
        if (!value) continue;
        value->unit = TF_UNIT_VERTICAL;
        tfReplaceAttrValue(record->heap, slots.height, value);
    }
}

}  // namespace

void tfDrawDragFrame(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t cx = GetSystemMetrics(SM_CXFRAME), cy = GetSystemMetrics(SM_CYFRAME);
    // The frame lies outside the rectangle. With a sizing frame of 4 pixels and a border of 1 the
    // pen is 3 wide, and the inside-frame style keeps it within the rectangle enlarged by 4. The
    // null brush leaves the interior untouched.
    HPEN pen = CreatePen(PS_INSIDEFRAME, cx - GetSystemMetrics(SM_CXBORDER), kFrameColour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, left - cx, top - cy, right + cx, bottom + cy);
    // The old objects go back first, because a pen still selected into a device context cannot be
    // deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void tfBeginObjectDrag(TFReportRecord* record, int32_t x, int32_t y, int32_t row) {
    TFObjectRecord* object = record->dragObject;
    if (!object) return;
    if (record->objectDrag) zvshrPoolFree(record->heap, record->objectDrag);
    // The state starts zeroed, so a button released without any tracking finds no offsets and no
    // frame, and the object stays as it was.
    auto* drag = new (zvshrPoolAlloc(record->heap, sizeof(TFObjectDrag), 0)) TFObjectDrag{};
    drag->startX = x;
    drag->startY = y;
    drag->row = row;
    record->currentRow = row;
    startRect(record, object, row, rightPaneAt(record, x), &drag->start);
    record->objectDrag = drag;
}

void tfTrackObjectDrag(TFReportRecord* record, int32_t x, int32_t y) {
    TFObjectDrag* drag = record->objectDrag;
    if (!drag || !record->dragObject || record->mouseAction < 1 || record->mouseAction > 9) return;
    // The new offsets go into a copy, so a refused frame leaves the stored ones intact and the end
    // call writes the last accepted place.
    TFObjectDrag next = *drag;
    // Movement is measured from the start point and not from the previous call, so nothing adds
    // up: from x 100, pointers at 110 and then 105 give 10 and then 5.
    zoneOffsets(record->mouseAction, x - drag->startX, y - drag->startY, &next);
    const RECT frame{drag->start.left + next.offsetLeft, drag->start.top + next.offsetTop,
                     drag->start.right + next.offsetRight, drag->start.bottom + next.offsetBottom};
    if (!acceptable(record->dragObject, record->mouseAction, drag->start, frame)) return;
    // This must come before the new frame is stored, as drag->frame still holds the one to erase.
    drawFrame(record->window, drag->frameShown ? &drag->frame : nullptr, frame);
    drag->offsetLeft = next.offsetLeft;
    drag->offsetTop = next.offsetTop;
    drag->offsetRight = next.offsetRight;
    drag->offsetBottom = next.offsetBottom;
    drag->frame = frame;
    drag->frameShown = true;
}

void tfEndObjectDrag(TFReportRecord* record) {
    TFObjectDrag* drag = record->objectDrag;
    TFObjectRecord* object = record->dragObject;
    if (!drag || !object) return endDrag(record);
    if (!drag->offsetLeft && !drag->offsetTop && !drag->offsetRight && !drag->offsetBottom) {
        // Back where it started: the frame goes, nothing else changes.
        if (drag->frameShown) drawFrame(record->window, nullptr, drag->frame);
        return endDrag(record);
    }
    ++record->objectGeneration;
    tfReleaseObjectPicture(object);
    record->currentRow = drag->row;
    // The offsets are applied before endDrag, which frees the drag they are read from.
    applyOffsets(record, object, *drag);
    endDrag(record);
    if (record->reportObject) record->reportObject->RunLayout(nullptr, false);
    repaint(record);
    // The owner hears of the change last, when the drag state is cleared and the new layout is on
    // the screen.
    tfNotifyOwner(record, kEventObjectsChanged);
}

void tfBeginRowResize(TFReportRecord* record, int32_t, int32_t y, int32_t row) {
    if (record->rowResizeDrag) zvshrPoolFree(record->heap, record->rowResizeDrag);
    record->rowResizeDrag = new (zvshrPoolAlloc(record->heap, sizeof(TFRowResize), 0)) TFRowResize{row, y, y, true};
}

void tfTrackRowResize(TFReportRecord* record, int32_t, int32_t y) {
    TFRowResize* resize = record->rowResizeDrag;
    // A line that would give the row a negative height is not drawn. For a row 40 pixels high
    // grabbed at y 200, y 170 leaves 10 and is shown, while y 155 would leave -5 and keeps the
    // last line.
    if (!resize || rowPixels(record, resize->row) - (resize->startY - y) < 0) return;
    drawRowLine(record->window, record->clientWidth, resize->firstLine ? nullptr : &resize->lastY, y);
    resize->firstLine = false;
    resize->lastY = y;
}

void tfEndRowResize(TFReportRecord* record, int32_t, int32_t y) {
    TFRowResize* resize = record->rowResizeDrag;
    record->mouseAction = 0;
    record->rowResizeDrag = nullptr;
    if (!resize) return;
    // The values are copied out because the state is freed before they are used.
    const int32_t rowIndex = resize->row, startY = resize->startY;
    zvshrPoolFree(record->heap, resize);
    record->currentRow = rowIndex;
    TFRow* row = primaryRow(record, rowIndex);
    if (row && record->detailBand && y != startY) {
        TFRowDisplay* display = tfMakeRowDisplay(record, row);
        // A row resized for the first time starts from the detail band's height, so the movement
        // is added to a real height and not to 0.
        if (!display->hasOwnHeight) {
            display->hasOwnHeight = true;
            display->ownHeight = record->detailBand->height;
        }
        // The objects are rewritten once per record, when its first row gets a height of its own.
        if (!record->rowsOwnHeights) {
            record->rowsOwnHeights = true;
            stretchWithRows(record);
        }
        // Dragged above the row's top, the row keeps no height rather than a negative one.
        const TFUnitScale scale = tfPaintScale(record);
        // The movement is converted to units before it is added: if 10 pixels make 40 units, a
        // height of 80 dragged down 10 pixels becomes 120.
        display->ownHeight = std::max(display->ownHeight + tfPixelsToUnitsY(scale, y - startY), 0);
        display->height = tfUnitsToPixelsY(scale, display->ownHeight);
        // The layout runs before the visible rows are counted, since how many fit depends on the
        // new height.
        if (record->reportObject) record->reportObject->RunLayout(nullptr, false);
        tfComputeVisibleRows(record);
    }
    // Runs even when no height changed, because the feedback line has to go.
    repaint(record);
}

// Covers either gesture, so the caller need not know which one is running; endDrag also resets the
// mouse action.
void tfAbandonDrags(TFReportRecord* record) {
    if (record->rowResizeDrag) zvshrPoolFree(record->heap, record->rowResizeDrag);
    record->rowResizeDrag = nullptr;
    endDrag(record);
}
