/*
 * The grid columns under the mouse: the column at a point, the border hit test that
 * arms a resize or a move, horizontal scroll amounts aligned to column edges, the
 * insertion index of a move, and what a finished resize or move writes into the
 * definition (see grid_style.h).
 */
#include <algorithm>

#include "base/cursor_resources.h"
#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/sheet_change_scope.h"
#include "model/table_block.h"
#include "model/tree_definition.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "objects/bitmap_object.h"
#include "paint/column_sheet.h"
#include "paint/grid_style.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/object_bounds.h"
#include "paint/paint_service.h"
#include "paint/split_bar.h"
#include "paint/view_geometry.h"
#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/metrics.h"
#include "rows/report_eval.h"

namespace {

// Sent to the owner after a move that changed the order and after a finished resize; the second
// code follows it for a resize only.
constexpr uint16_t kEventColumnsChanged = 0x935;
constexpr uint16_t kEventColumnResized = 0x936;
// Pen colour of the move marker. It is combined with the screen by R2_NOTXORPEN, so drawing the
// same marker twice restores the pixels.
constexpr COLORREF kFeedbackColour = 0xC1C1C1;

// The processing kind of a composite report, which places other reports side by side.

struct Column {
    int32_t x, width;   // client x and width in pixels
};

// Sheet positions do not change with scrolling, so the scroll offset is taken off to compare them
// with the mouse: a column at 300 with scrollLeft 120 is at client x 180.
Column columnOf(TFReportRecord* record, const TFObjectRecord* column) {
    return {tfSheetColumnX(record, column) - record->scrollLeft, tfSheetColumnWidth(record, column)};
}

// Each band is converted to pixels before it is added, so the sum can differ by rounding from
// converting the total height at once.
int32_t headerHeight(const TFReportRecord* record) {
    const TFUnitScale scale = tfPaintScale(record);
    int32_t height = 0;
    for (const TFBandRecord* band = record->headerBands; band; band = band->next) height += tfUnitsToPixelsY(scale, tfGetBandHeight(band));
    return height;
}

// Forgets which column a drag is about, with -1 for none. It leaves lineX and pointerState alone,
// so a caller that ends the whole drag clears those itself.
void resetDrag(TFSpreadSheet* sheet) {
    sheet->sizingColumn = sheet->pickedColumn = sheet->targetPosition = -1;
    sheet->moveMode = 0;
    sheet->borderHit = 0;
}

// Grows the width attribute by delta (not below 0); answers what was applied.
int32_t growWidth(TFReportRecord* record, TFObjectRecord* object, int32_t delta) {
    TFObjectBounds b;
    // An object without bounds or a width attribute hands the delta back unchanged, so it does not
    // limit the objects handled after it.
    if (!tfObjectBounds(object, &b) || !b.width) return delta;
    const int32_t width = tfSheetColumnWidth(record, object);
    // A width of 30 with a delta of -50 applies -30 and ends at 0.
    const int32_t applied = width + delta < 0 ? -width : delta;
    tfWriteConstantLength(record, b.width, width + applied);
    return applied;
}

// What a nested report object's border style adds to its child's width.
int32_t borderAllowance(TFReportRecord* record, const TFNestedReportRecord* nested) {
    int32_t style = 0;
    if (nested->border) {
        // The border may be an expression, so it is evaluated for the current row, or for row 0
        // while there is no current row.
        TFRecordAttrReport attrs(record, std::max(record->currentRow, 0));
        style = tfEvalAttrLong(attrs.get(), nested->border);
    }
    switch (style) {
    case 1: return 8;
    case 3: return 2 * GetSystemMetrics(SM_CXFRAME);
    case 5:
    case 6: return 4;
    default: return 2;
    }
}

// Widens every composite report enclosing the child (width pixels wide) to reach the
// child's right edge: the nested object's x in its parent plus the child's width, and
// from there up through the parents that are nested children themselves.
void widenCompositeParents(TFReportRecord* child, int32_t width) {
    // Each turn handles one parent and then moves to that parent's own link. A child at x 50 and
    // 200 pixels wide needs 250 pixels in its parent.
    for (const TFNestedLink* link = tfNestedLinkOf(child); link && link->parent && link->object;) {
        TFReportRecord* parent = link->parent;
        const int32_t right = tfSheetColumnX(parent, link->object) + width;
        const int32_t units = tfPixelsToUnitsX(tfPaintScale(parent), right);
        // Widths only grow here: a composite that is already wide enough keeps its width, and a
        // parent of another style is passed over while the climb goes on.
        if (tfIsCompositeStyle(parent->processing) && parent->reportWidth < units) parent->reportWidth = units;
        if (!(parent->state2 & TF_STATE2_NESTED_CHILD)) break;
        // The next parent encloses this whole report, not only the child, so the climb continues
        // with this report's width, converted at its own scale.
        width = tfUnitsToPixelsX(tfPaintScale(parent), parent->reportWidth);
        link = tfNestedLinkOf(parent);
    }
}

} // namespace

TFObjectRecord* TFGridStyleService::ColumnAtX(int32_t row, int32_t x, int32_t y) const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    RECT rc{};
    if (!sheet || !tfGetRowRect(record_, &rc, row)) return nullptr;
    // With mouse selection on, a 3-pixel rim on every side of the cell counts as no column.
    const int32_t inset = (record_->state1 & TF_STATE1_SELECTED_MOUSE) ? 3 : 0;
    if (y < rc.top + inset || y > rc.bottom - inset) return nullptr;
    const TFTableBlock* table = record_->table;
    const bool current = table->editCount > 0 && table->editCurrent < table->editCount;
    for (uint32_t i = 0; i < sheet->visibleCount; ++i) {
        const Column c = columnOf(record_, sheet->entries[i].column);
        // Hidden columns are passed over, but the first entry stays a candidate even at width 0.
        if (c.width <= 0 && i > 0) continue;
        if (x < c.x + inset || x > c.x + c.width - inset) continue;
        TFObjectRecord* object = sheet->entries[i].column;
        // While editCurrent is not below editCount, only compute objects are answered; a point on
        // a column of another kind then gives null.
        return current || object->kind == TF_OBJ_COMPUTE ? object : nullptr;
    }
    return nullptr;
}

// Besides choosing the cursor this arms the drag: it writes sizingColumn or pickedColumn and
// moveMode into the sheet, which TrackColumnDrag and EndColumnDrag read later. A null answer can
// therefore still mean that a move is armed.
HCURSOR TFGridStyleService::HitTestColumnBorder(int32_t x, int32_t y) const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    if (!sheet || !ShowsGridLines()) return nullptr;
    HCURSOR resize = tfModuleCursor(TF_CURSOR_COLUMN_RESIZE);
    // Once pointerState is set, the armed column must stay as it is, so only the cursor is
    // answered and nothing is tested again.
    if (sheet->pointerState) return sheet->moveMode ? nullptr : resize;
    if (y < 0 || y > headerHeight(record_)) {
        resetDrag(sheet);
        return nullptr;
    }
    const int32_t m = GetSystemMetrics(SM_CXFRAME);
    for (int32_t i = 0; i < int32_t(sheet->visibleCount); ++i) {
        const Column c = columnOf(record_, sheet->entries[i].column);
        if (c.width <= 0 && i > 0) continue;
        // The inside of a column begins beyond m pixels from both edges. With m 4, a column from
        // 100 to 160 is picked for a move at 105 to 155, while 156 to 164 hit its right border.
        // Columns no wider than 2 m have no inside and can only be resized.
        if (c.width > 2 * m && x > c.x + m && x < c.x + c.width - m) {
            resetDrag(sheet);
            if (record_->state2 & TF_STATE2_GRID_COLUMNMOVE) {
                sheet->pickedColumn = sheet->targetPosition = i;
                sheet->moveMode = 1;
            }
            return nullptr;
        }
        const int32_t edge = c.x + c.width;
        if (x < edge - m || x > edge + m) continue;
        // At a border shared with hidden columns the last of them is the one resized.
        int32_t dragged = i;
        // If entries 3 and 4 are hidden, the right border of entry 2 resizes entry 4, which opens
        // it again. Closer than m to the column's own start the column itself is taken, so a
        // hidden first column can be dragged open too.
        if (x >= c.x + m) {
            int32_t next = i + 1;
            while (next < int32_t(sheet->visibleCount) && tfSheetColumnWidth(record_, sheet->entries[next].column) <= 0) ++next;
            dragged = next - 1;
        }
        sheet->sizingColumn = dragged;
        sheet->moveMode = 0;
        sheet->borderHit = 1;
        return resize;
    }
    resetDrag(sheet);
    return nullptr;
}

// Answers a relative amount, negative to the left, for the pane's scroll position p. The amount d
// is the default step, used where aligning to a column edge would move too far or is impossible.
int32_t TFGridStyleService::ColumnScrollAmount(int code, int pane, int32_t d) const {
    const TFSpreadSheet* sheet = record_->spreadSheet;
    if (!sheet || !sheet->visibleCount) return 0;
    const int32_t p = pane ? record_->rightPaneScrollLeft : record_->scrollLeft;
    // With a client width of 800 and a split at 300, the left pane shows 300 pixels and the right
    // pane 500.
    const int32_t v = pane && record_->splitPosition ? record_->clientWidth - record_->splitPosition
                      : record_->splitPosition ? record_->splitPosition
                                               : record_->clientWidth;
    const int32_t s = record_->lineStepX;
    auto x = [&](int32_t i) { return tfSheetColumnX(record_, sheet->entries[i].column); };
    auto w = [&](int32_t i) { return tfSheetColumnWidth(record_, sheet->entries[i].column); };
    auto right = [&](int32_t i) { return x(i) + w(i); };
    // Puts column i at the pane's left edge with the 2-pixel gap before it: a column at 202 with p
    // 150 gives 50. The first column scrolls fully back to 0.
    auto align = [&](int32_t i) { return i == 0 ? -p : (x(i) - 2) - p; };
    const int32_t last = sheet->visibleCount - 1;
    // The first non-empty column after i, or -1.
    auto nextShown = [&](int32_t i) {
        for (int32_t k = i + 1; k <= last; ++k)
            if (w(k) > 0) return k;
        return int32_t(-1);
    };
    switch (code) {
    case 0: {
        if (p == 0) return 0;
        // Takes the last shown column that starts left of the view. With p 300 and s 20, a start
        // at 280 gives -20; if the nearest start is 200, more than two steps back, d is used.
        int32_t c = -1;
        for (int32_t i = 0; i <= last; ++i)
            if (w(i) > 0 && x(i) - 2 < p) c = i;
        if (c < 0) return -p;
        // A column reaching far back scrolls by the default step, not to its edge.
        return x(c) - 2 < p - 2 * s ? d : align(c);
    }
    case 1: {
        for (int32_t i = 0; i <= last; ++i)
            if (w(i) > 0 && x(i) - 2 > p) return x(i) - 2 > p + 2 * s ? d : align(i);
        // No column starts further right, so only the rest of the last one remains: with edge 820,
        // p 300 and v 500 that is 20, and a larger d is cut to it.
        const int32_t edge = right(last) + 2;
        return edge <= p + v ? 0 : std::min(edge - (p + v), d);
    }
    case 2: {
        if (p == 0) return 0;
        // One page back would start at t, and the first column ending beyond t is the one cut
        // there.
        const int32_t t = std::max(0, p - v);
        int32_t a = -1;
        for (int32_t i = 0; i <= last && a < 0; ++i)
            if (w(i) > 0 && right(i) > t) a = i;
        if (a < 0) return d;
        const int32_t after = nextShown(a);
        // A column spanning the whole page back cannot be aligned to.
        if (right(a) + 2 >= p || after < 0) return d;
        // With p 600 and v 400, t is 200. A column from 152 to 298 is cut at t, so the one after
        // it, at 302, goes to the left edge and the amount is -300 instead of -400.
        return x(a) - 2 == t ? align(a) : align(after);
    }
    case 3: {
        const int32_t r = p + v;
        int32_t c = -1;
        for (int32_t i = 0; i <= last; ++i)
            if (w(i) > 0 && x(i) - 2 < r - 2) c = i;
        if (c < 0) return 0;
        const int32_t after = nextShown(c);
        // The last shown column is already in view together with its 2-pixel gap, so there is
        // nothing to scroll to.
        if (after < 0 && right(c) + 2 <= r) return 0;
        // A column that reaches past the end of the next page cannot be brought in whole, so the
        // default amount is used.
        if (right(c) + 2 >= p + 2 * v) return d;
        // A column cut at the right edge is brought in whole; one ending at the edge
        // gives way to the column after it.
        if (right(c) > r || right(c) < r - 2) return right(c) + 2 - r;
        return after < 0 ? align(c) : align(after);
    }
    case 6:
        for (int32_t i = 0; i <= last; ++i)
            if (w(i) > 0) return align(i);
        return 0;
    // Brings the right edge of the last shown column, plus its 2-pixel gap, to the pane's right
    // edge.
    case 7:
        for (int32_t i = last; i >= 0; --i)
            if (w(i) > 0) return right(i) + 2 - (p + v);
        return 0;
    default: return 0;
    }
}

// Answers the entry before which a moved column would land. For a column from 100 to 160, x 129
// gives its own index and x 130 the one after it.
int32_t TFGridStyleService::InsertionIndex(int32_t x, bool keepPane) const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    if (!sheet) return 0;
    // Records the pane under the pointer as a side effect. Callers that only compare or finish a
    // drag pass keepPane, so the pane recorded last stays.
    if (!keepPane) sheet->rightPane = record_->splitPosition > 0 && x > record_->splitPosition;
    for (int32_t i = 0; i < int32_t(sheet->visibleCount); ++i) {
        const Column c = columnOf(record_, sheet->entries[i].column);
        // The first shown column ending at or after x decides, so a point in the gap between two
        // columns inserts before the right-hand one.
        if (c.width <= 0 || c.x + c.width < x) continue;
        return x < c.x + c.width / 2 ? i : i + 1;
    }
    // Past the last visible column the position is behind all entries, hence count and not
    // visibleCount.
    return sheet->count;
}

// Appends to the list without clearing it and answers how many columns this call added; a negative
// row gives -1. The rows may come in either order.
int32_t TFGridStyleService::ColumnsInRect(const RECT& area, std::vector<TFObjectRecord*>& list, int32_t first,
                                          int32_t last, bool rightPane) const {
    if (first < 0 || last < 0) return -1;
    const TFSpreadSheet* sheet = record_->spreadSheet;
    if (!sheet) return 0;
    if (first > last) std::swap(first, last);
    int32_t added = 0;
    TFViewMeasure measure(record_);
    for (uint32_t i = 0; i < sheet->visibleCount; ++i) {
        TFObjectRecord* column = sheet->entries[i].column;
        if (tfSheetColumnWidth(record_, column) <= 0) continue;
        for (int32_t row = first; row <= last; ++row) {
            RECT cell{}, rowArea{}, meet{};
            if (!tfGetObjectBoxRect(record_, &cell, row, column, rightPane, measure)) continue;
            // The cell is the whole height of its row, not only the object's.
            if (tfGetRowRect(record_, &rowArea, row)) cell.top = rowArea.top, cell.bottom = rowArea.bottom;
            if (!IntersectRect(&meet, &cell, &area)) continue;
            list.push_back(column);
            ++added;
            // One cell that meets the area is enough, and leaving the row loop here keeps the
            // column from being listed once per row.
            break;
        }
    }
    return added;
}

// Moves the columns from first up to but not including end, with both limits clamped to the
// entries. All objects stacked in a column move by the same delta, so they stay lined up.
void TFGridStyleService::ShiftColumns(int32_t delta, int32_t first, int32_t end) const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    if (!sheet || !delta) return;
    for (int32_t i = std::max(first, 0); i < std::min<int32_t>(end, sheet->count); ++i)
        for (uint32_t k = 0; k < sheet->entries[i].stackCount; ++k)
            tfShiftSheetObject(record_, sheet->entries[i].stack[k], delta);
}

// Gives the client x where the marker for an insertion index stands: index 3 is the right edge of
// entry 2, and index 0 lies 2 pixels left of the first column.
int32_t TFGridStyleService::ColumnRightEdge(int32_t index) const {
    const TFSpreadSheet* sheet = record_->spreadSheet;
    if (!sheet || !sheet->count) return 0;
    if (index <= 0) return columnOf(record_, sheet->entries[0].column).x - 2;
    const Column c = columnOf(record_, sheet->entries[std::min<int32_t>(index, sheet->count) - 1].column);
    return c.x + c.width;
}

// Draws the drag line straight on the window and removes it by drawing it again in an inverting
// mode. The old line must therefore be redrawn at exactly its old place before targetPosition or
// lineX change.
void TFGridStyleService::TrackColumnDrag(int32_t x, bool final) const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    if (x < 0 || !sheet || !record_->window) return;
    const bool moving = sheet->moveMode != 0;
    // The marker depends on the insertion index alone, so while that stays the same nothing is
    // redrawn. The pane is kept here because this is only a comparison.
    if (moving && !final && sheet->lineX >= 0 && InsertionIndex(x, true) == sheet->targetPosition) return;
    HDC dc = GetDC(record_->window);
    if (!dc) return;
    const int32_t penWidth = GetSystemMetrics(SM_CXFRAME) - GetSystemMetrics(SM_CXBORDER);
    HPEN pen = moving ? CreatePen(PS_INSIDEFRAME, penWidth, kFeedbackColour) : nullptr;
    HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
    const int oldRop = SetROP2(dc, moving ? R2_NOTXORPEN : R2_NOT);
    const int32_t height = record_->clientHeight, tick = GetSystemMetrics(SM_CXSIZE) / 2;
    auto vertical = [&](int32_t at) { MoveToEx(dc, at, 0, nullptr), LineTo(dc, at, height); };
    auto marker = [&](int32_t at) {
        vertical(at);
        for (int32_t y : {penWidth / 2, height - penWidth / 2}) MoveToEx(dc, at - tick, y, nullptr), LineTo(dc, at + tick, y);
    };
    // A negative lineX means no line is on the screen yet; drawing here would then leave a stray
    // one.
    if (sheet->lineX >= 0) moving ? marker(ColumnRightEdge(sheet->targetPosition)) : vertical(sheet->lineX);
    // A final call only erases. It keeps lineX, from which EndColumnDrag works out the result.
    if (!final) {
        if (moving) {
            sheet->targetPosition = int32_t(InsertionIndex(x, false));
            marker(ColumnRightEdge(sheet->targetPosition));
        } else {
            vertical(x);
        }
        sheet->lineX = x;
    }
    SetROP2(dc, oldRop);
    // The pen has to be selected out of the context before it can be deleted.
    if (pen) SelectObject(dc, oldPen), DeleteObject(pen);
    ReleaseDC(record_->window, dc);
}

// Clears the state without touching the screen. A line already drawn must be erased first by a
// final TrackColumnDrag, which needs the lineX that is lost here.
void TFGridStyleService::AbandonColumnDrag() const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    if (!sheet) return;
    resetDrag(sheet);
    sheet->pointerState = 0;
    sheet->lineX = -1;
}

void TFGridStyleService::EndColumnDrag() const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    if (!sheet) return;
    if (sheet->moveMode) {
        // A press on a header that never moved moves nothing.
        if (sheet->pickedColumn < 0 || sheet->lineX < 0) return resetDrag(sheet);
        // The index is worked out again from the last tracked position, in the pane recorded then.
        // The owner is told only if MoveColumn reports a change.
        sheet->targetPosition = int32_t(InsertionIndex(sheet->lineX, true));
        if (sheet->MoveColumn()) tfNotifyOwner(record_, kEventColumnsChanged);
        resetDrag(sheet);
        return;
    }
    const int32_t i = sheet->sizingColumn;
    if (i < 0 || i >= int32_t(sheet->count) || sheet->lineX < 0) return;
    ++record_->objectGeneration;   // widths and x change under the objects' neighbours
    TFSpreadSheetEntry& entry = sheet->entries[i];
    // Read before anything is written: the old place is needed for the delta and for finding the
    // header texts above the column.
    const int32_t x = tfSheetColumnX(record_, entry.column), w = tfSheetColumnWidth(record_, entry.column);
    HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // Turns the client position into a sheet position. With scrollLeft 100, a line at 260 is 360
    // in the sheet, so a column from 202 to 302 grows by 58.
    int32_t edge = sheet->lineX + (sheet->rightPane ? record_->rightPaneScrollLeft : record_->scrollLeft);
    // The right pane's client x starts past the split bar.
    if (sheet->rightPane) edge -= record_->splitPosition + tfSplitBarWidth();
    // Dragged left of its own start, a column ends where the one before it ends; the
    // first is hidden, except in the tree styles, where it keeps the 2 pixels that
    // carry the tree.
    int32_t delta = edge - (x + w);
    if (edge < x) {
        if (i > 0) {
            const TFObjectRecord* previous = sheet->entries[i - 1].column;
            // For a column from 202 to 302 after one that ends at 200 this is -102; growWidth cuts
            // it to -100 and the column ends up hidden.
            delta = tfSheetColumnX(record_, previous) + tfSheetColumnWidth(record_, previous) - (x + w);
        } else {
            delta = (tfIsTreeStyle(record_->processing) ? 2 : 0) - w;
        }
    }
    // A column that is already hidden cannot shrink further, so the wait cursor is taken back and
    // no attribute is written or event sent.
    if (delta < 0 && w == 0) {
        SetCursor(before);
        return;
    }
    const int32_t oldLeft = x, oldRight = x + w;
    int32_t applied = delta;
    {
        const TFSheetChangeScope change(record_->reportObject);
        for (uint32_t k = 0; k < entry.stackCount; ++k) {
            TFObjectRecord* object = entry.stack[k];
            // A tree's group texts stand at their level's indent, not in the column.
            if (object->kind == TF_OBJ_TEXT && object != entry.column) {
                // Levels from 0 to groupCount - 1 are group levels; a text at one of them keeps
                // its width.
                const int32_t level = tfSheetTreeLevel(record_, object);
                if (level >= 0 && level < record_->groupCount) continue;
            }
            // Pictures are loaded at their box's size: drawn again, they fit the new one.
            tfReleaseObjectPicture(object);
            // What an object cannot lose below 0 is lost by none after it.
            applied = growWidth(record_, object, applied);
        }
        // Header texts over the column follow it.
        for (TFBandRecord* band = record_->headerBands; band; band = band->next)
            for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
                // Objects in the column's stack were resized above and would otherwise change
                // twice.
                if (object->kind != TF_OBJ_TEXT || std::find(entry.stack, entry.stack + entry.stackCount, object) !=
                                                       entry.stack + entry.stackCount)
                    continue;
                const int32_t left = tfSheetColumnX(record_, object);
                const int32_t right = left + tfSheetColumnWidth(record_, object);
                // Only a real overlap with the old place counts: for a column from 202 to 302, a
                // header text starting at 302 is left alone.
                if (right > oldLeft && left < oldRight) growWidth(record_, object, applied);
            }
        // The columns behind move by what was really applied, not by the delta asked for, so the
        // gaps between columns stay as they were.
        ShiftColumns(applied, i + 1, sheet->count);
        // The preview's pages across take the columns afresh.
        if (record_->state1 & TF_STATE1_PRINT_PREVIEW) sheet->LayoutColumns(false);
    }
    record_->reportWidth += tfPixelsToUnitsX(tfPaintScale(record_), applied);
    if (record_->reportObject) {
        tfSetPaintViewSize(tfPaintService(record_->reportObject), record_->clientWidth, record_->clientHeight);
        // Rows whose height follows this column's text are measured again.
        const TFBandRecord* detail = record_->detailBand;
        if (detail && detail->heightAutosize && (entry.column->flags & TF_OBJF_HEIGHT_AUTOSIZE)) {
            record_->reportObject->RunLayout(nullptr, false);
            tfComputeVisibleRows(record_);
        }
    }
    // The drag state is cleared before the owner is notified, so an event handler finds no resize
    // in progress.
    resetDrag(sheet);
    sheet->lineX = -1;
    SetCursor(before);
    tfNotifyOwner(record_, kEventColumnsChanged);
    tfNotifyOwner(record_, kEventColumnResized);
    tfShowColumnChange(record_);
}

// Lays out the columns of a grid-like child side by side and answers the pixel width the nested
// object needs, border included, or -1 if the object is no report or no child can be bound.
int32_t TFGridStyleService::FitNestedReportWidth(TFObjectRecord* nestedObject, int32_t availableWidth) const {
    if (!nestedObject || nestedObject->kind != TF_OBJ_REPORT) return -1;
    // The cast relies on the kind test above: only report objects have the nested record's fields.
    const auto* nested = reinterpret_cast<const TFNestedReportRecord*>(nestedObject);
    const int32_t allowance = borderAllowance(record_, nested);
    TFNestedReport binding;
    TFReportRecord* child = binding.Bind(record_, int32_t(nested->number) - 1, std::max(record_->currentRow, 0),
                                         nestedObject->band, nestedObject);
    if (!child) return -1;
    const TFUnitScale scale = tfPaintScale(child);
    TFSpreadSheet* sheet = child->spreadSheet;
    // A child without grid columns has nothing to place; its present width is answered and no
    // attribute is written.
    if (!tfIsGridLikeStyle(child) || !sheet) return tfUnitsToPixelsX(scale, child->reportWidth) + allowance;

    const bool printing = ((record_->state1 | child->state1) & TF_STATE1_PRINTING) != 0;
    const TFGridStyleService childGrid(child);
    int32_t x = 2;
    for (uint32_t i = 0; i < sheet->count; ++i) {
        TFSpreadSheetEntry& entry = sheet->entries[i];
        // Starting from 0 also drops the -1 of a nested report that could not be bound. Of several
        // reports in one column the widest counts.
        int32_t inner = 0;
        for (uint32_t k = 0; k < entry.stackCount; ++k)
            if (entry.stack[k]->kind == TF_OBJ_REPORT)
                inner = std::max(inner, childGrid.FitNestedReportWidth(entry.stack[k], availableWidth));
        const int32_t width = tfSheetColumnWidth(child, entry.column) + inner;
        // A column that would pass the page starts the next page across.
        if (printing && x + width > availableWidth) x = 2;
        // All objects of the column get the same x and width, so they stay lined up; those without
        // bounds are passed over.
        for (uint32_t k = 0; k < entry.stackCount; ++k) {
            TFObjectBounds b;
            if (!tfObjectBounds(entry.stack[k], &b)) continue;
            tfWriteSheetLength(child, b.x, x);
            tfWriteSheetLength(child, b.width, width);
        }
        x += width + 2;
    }
    // Two columns of 100 and 50 pixels start at 2 and 104 and leave x at 156; an allowance of 2
    // makes the total 158.
    const int32_t total = x + allowance;
    child->reportWidth = tfPixelsToUnitsX(scale, total);
    widenCompositeParents(child, total);
    return total;
}
