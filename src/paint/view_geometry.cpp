/*
 * The view geometry (see view_geometry.h). Row tops never decrease with the row index
 * (the layout pass holds them so), which every lookup by position relies on.
 */
#include "paint/view_geometry.h"

#include <algorithm>

#include "base/coordinates.h"
#include "definition/report_block.h"
#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/layout/break_records.h"
#include "paint/layout/layout.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/object_bounds.h"
#include "paint/print/preview_view.h"
#include "paint/report_doc_view.h"
#include "paint/split_bar.h"
#include "platform/gdi.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"

namespace {

// Null when the table has no primary buffer. rowCountOf turns that into 0, so a caller that has
// seen a nonzero count may use the pointer without testing it.
const TFDataBuffer* primaryOf(const TFReportRecord* record) { return tfBufferByKind(record->table, TF_BUFFER_PRIMARY); }

int32_t rowCountOf(const TFReportRecord* record) {
    const TFDataBuffer* rows = primaryOf(record);
    return rows ? int32_t(rows->rowCount()) : 0;
}

int32_t topOf(const TFReportRecord* record, const TFDataBuffer* rows, int32_t row) {
    return tfRowTop(record, rows, uint32_t(row));
}

// While printing, rows lie in the printer's pixels, as the layout placed them.
int32_t fixedHeight(const TFReportRecord* record) {
    if ((record->state1 & TF_STATE1_PRINTING) && record->detailBand)
        return tfUnitsToPixelsY(tfPaintScale(record), record->detailBand->height);
    return tfDetailHeightPixels(record);
}

// Rows of a tree report hidden under a collapsed node have no height; a sheet of
// labels has the height the layout gave it in the output device's pixels.
bool fixedHeights(const TFReportRecord* record) {
    // A false answer makes tfComputeVisibleRows and tfGetRowRect read the height of each row from
    // its place instead of using one height for all.
    return !record->rowsOwnHeights && !(record->detailBand && record->detailBand->heightAutosize) &&
           !record->treeRecord && !(record->processing == 2 && record->labelCopies > 0);
}

int32_t ownHeight(const TFReportRecord* record, const TFDataBuffer* rows, int32_t row) {
    // Only a row the layout has not placed falls back to the common height. A placed row of height
    // 0 keeps its 0, which is how the walks below tell a hidden row from a shown one.
    const TFRowPlace place = tfRowPlaceAt(record, rows, uint32_t(row));
    return place.placed ? place.height : fixedHeight(record);
}

int32_t pageOf(const TFReportRecord* record, const TFDataBuffer* rows, int32_t row) {
    // Callers only compare the numbers of two rows, to learn whether a page break lies between
    // them.
    return tfRowPlaceAt(record, rows, uint32_t(row)).pageNumber;
}

int32_t pixelsDown(const TFReportRecord* record, int32_t units) {
    return tfUnitsToPixelsY(tfPaintScale(record), units);
}
int32_t pixelsAcross(const TFReportRecord* record, int32_t units) {
    return tfUnitsToPixelsX(tfPaintScale(record), units);
}

// The client top of the detail rows: the header bands stand above them.
int32_t bandsAbove(const TFReportRecord* record) {
    int32_t height = 0;
    // Each band is converted to pixels by itself and the pixels are added. Converting the sum of
    // the units instead could round to another total.
    for (const TFBandRecord* band = record->headerBands; band; band = band->next)
        height += pixelsDown(record, tfGetBandHeight(band));
    return height;
}

int32_t detailToClientY(const TFReportRecord* record, int64_t y, bool clamp) {
    const TFDocBand detail{bandsAbove(record), true};
    // Callers add an object's offset or a band's height to a row top in 64 bits. The value is held
    // to the 32-bit range before it is narrowed, so a far position stays far and does not wrap to
    // the other side.
    const int64_t held = std::clamp<int64_t>(y, INT32_MIN, INT32_MAX);
    return tfDocToClientY(tfReportDocView(record), &detail, int32_t(held), clamp);
}

int32_t repeatedHeadersHeight(const TFReportRecord* record) {
    int32_t height = 0;
    for (const TFGroupRecord* g = record->groups; g; g = g->next)
        if (g->header) height += pixelsDown(record, g->header->height);
    return height;
}

bool inView(const TFReportRecord* record, int32_t row) {
    const TFTableBlock* table = record->table;
    const int32_t nUp = tfRowsAcross(record);
    const int32_t line = nUp > 1 ? row - row % nUp : row;
    return line >= table->firstVisibleRow && line <= table->lastVisibleRow + 1;
}

// The first row at or before `row` whose top equals the top of `row`.
int32_t runStart(const TFReportRecord* record, const TFDataBuffer* rows, int32_t row) {
    const int32_t top = topOf(record, rows, row);
    // A row with no equal neighbour above starts its own run, so the bisection is skipped after
    // two lookups.
    if (row == 0 || topOf(record, rows, row - 1) != top) return row;
    int32_t lo = 0, hi = row;   // the answer lies in lo..hi
    // Row hi has the wanted top throughout, and the rows before lo lie higher. With tops 0, 20,
    // 20, 20, 40 and row 3, mid 1 gives hi = 1, then mid 0 gives lo = 1, and row 1 is the start.
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (topOf(record, rows, mid) < top) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// The last row whose top is at or above y, 0 when none is. The first look goes to the
// row the rows' mean height points at, so rows of one height are found there; from it
// the steps double until they pass y, and the rows they enclose are bisected.
int32_t lastRowAtOrAbove(const TFReportRecord* record, const TFDataBuffer* rows, int32_t count, int32_t y) {
    const int32_t firstTop = topOf(record, rows, 0);
    // There must be at least one row here; the callers return earlier on an empty buffer.
    if (count == 1 || y < firstTop) return 0;
    const int32_t lastTop = topOf(record, rows, count - 1);
    // Past this line firstTop <= y < lastTop holds, so the division below has a positive divisor
    // even when many rows share a top.
    if (y >= lastTop) return count - 1;
    // Here top(0) <= y < top(count - 1); the answer lies in lo..hi - 1 with top(lo) <= y
    // and top(hi) > y.
    const int64_t guess = (int64_t(y) - firstTop) * (count - 1) / (int64_t(lastTop) - firstTop);
    int32_t lo = 0, hi = count - 1;
    // The last row is ruled out already, so the guess stays at or below count - 2. With 101 rows
    // of 20 pixels and y = 1010, the guess is 1010 * 100 / 2000 = 50; row 50 starts at 1000 and
    // row 51 at 1020, so 50 is the answer.
    int32_t at = int32_t(std::clamp<int64_t>(guess, 0, count - 2));
    if (topOf(record, rows, at) <= y) {
        lo = at;
        // lo moves along with the doubling step, so the rows looked at lie 1, 3, 7 and so on below
        // the guess. If the loop runs out without passing y, hi is still the last row, whose top
        // is known to lie below y.
        for (int32_t step = 1; lo + step < hi; step *= 2) {
            if (topOf(record, rows, lo + step) > y) {
                hi = lo + step;
                break;
            }
            lo += step;
        }
    } else {
        hi = at;
        // The mirror of the loop above: hi moves up and keeps its top below y, and lo remains row
        // 0 if no step reaches a row at or above y.
        for (int32_t step = 1; hi - step > lo; step *= 2) {
            if (topOf(record, rows, hi - step) <= y) {
                lo = hi - step;
                break;
            }
            hi -= step;
        }
    }
    // Both searches leave top(lo) <= y < top(hi), and each halving keeps that, so lo is the last
    // fitting row once the two are neighbours.
    while (hi - lo > 1) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (topOf(record, rows, mid) <= y) lo = mid;
        else hi = mid;
    }
    return lo;
}

} // namespace

void tfFindSameTopRun(TFReportRecord* record, int32_t top, int32_t start, int32_t end, int32_t* runEnd,
                      int32_t* shown) {
    // The rows start and end must both exist, and start is taken to have the given top without a
    // test.
    const TFDataBuffer* rows = primaryOf(record);
    // The search runs down or up the rows, depending on which side of start the end lies.
    const int32_t d = end < start ? -1 : 1;
    int32_t last = start;
    int32_t withHeight = ownHeight(record, rows, start) >= 1 ? start : -1;
    if (start != end && topOf(record, rows, start + d) == top) {
        // Tops never decrease, so an equal top at both ends means that all the rows between share
        // it.
        if (topOf(record, rows, end) == top) {
            last = end;
        } else {
            // The last row of the run lies between start + d and end.
            int32_t inside = start + d, outside = end;
            // Works in both directions because the division truncates toward zero: inside 8 and
            // outside 3 give mid 8 - 2 = 6. The two are at least 2 apart here, so mid differs from
            // both and the gap shrinks each time.
            while (inside + d != outside) {
                const int32_t mid = inside + (outside - inside) / 2;
                if (topOf(record, rows, mid) == top) inside = mid;
                else outside = mid;
            }
            last = inside;
        }
        // Later hits overwrite earlier ones, which leaves the row with a height that is farthest
        // from start. Comparing with last + d ends the loop in either direction.
        for (int32_t r = start; r != last + d; r += d)
            if (ownHeight(record, rows, r) >= 1) withHeight = r;
    }
    if (runEnd) *runEnd = last;
    if (shown) *shown = withHeight;
}

int32_t tfGetRowAreaTop(TFReportRecord* record, int32_t row, TFRowSpan* span) {
    // Cleared before the range check, so a row out of range leaves the caller a span of defaults
    // and not old values.
    if (span) *span = TFRowSpan{};
    const int32_t count = rowCountOf(record);
    if (row < 0 || row >= count) return -1;
    const TFDataBuffer* rows = primaryOf(record);
    const int32_t y = topOf(record, rows, row);
    // Without groups nothing stands above a row in its area, so the search of the run is spared
    // unless the caller wants the span.
    if (!record->groups && !span) return y;

    const int32_t first = runStart(record, rows, row);
    int32_t shownBefore = -1;
    // The walk may leave the run and go on through the rows above it until one has a height; -1
    // remains when every row up to row 0 is hidden.
    for (int32_t r = first; r >= 0 && shownBefore < 0; --r)
        if (ownHeight(record, rows, r) >= 1) shownBefore = r;
    // Row 0 is compared with itself, so it does not count as the start of a new page.
    const bool newPage = pageOf(record, rows, first) != pageOf(record, rows, first > 0 ? first - 1 : first);
    int32_t area = y;
    bool fromBreak = false;
    if (record->groups) {
        // The break is read from the run's first row, not from the row asked for, so rows sharing
        // a top all get the same area top.
        const TFRowDisplay* display = tfRowDisplayOf(record, rows->row(uint32_t(first)));
        const auto* groupBreak = display ? static_cast<const TFGroupBreak*>(display->groupBreak) : nullptr;
        // A negative start level means that no group begins here, though the break may still close
        // groups.
        if (groupBreak && groupBreak->startLevel >= 0) {
            area = groupBreak->headersY;
            fromBreak = true;
        } else if (newPage && !record->treeRecord) {
            // On a new page where no group begins, the area leaves room for the headers of all
            // groups above the row: a row at 500 under headers of 24 and 18 pixels has its area
            // start at 458.
            area = y - repeatedHeadersHeight(record);
        }
    }
    if (span) {
        span->row = row;
        span->top = y;
        span->runFirst = first;
        tfFindSameTopRun(record, y, first, count - 1, &span->runLast, &span->shownAfter);
        span->shownBefore = shownBefore;
        span->newPage = newPage;
        span->fromGroupBreak = fromBreak;
        span->areaTop = area;
        span->aboveTop = area < y;
    }
    return area;
}

int32_t tfRowAtDocY(TFReportRecord* record, int32_t y) {
    const int32_t count = rowCountOf(record);
    if (count == 0) return -1;
    const TFDataBuffer* rows = primaryOf(record);
    if (y < 0) y = 0;
    int32_t found = 0;
    // Without groups the area top is the row's own top, so the faster search over the tops does.
    if (!record->groups) {
        found = lastRowAtOrAbove(record, rows, count, y);
    } else {
        // The last row whose area top is at or above y.
        int32_t lo = 0, hi = count - 1;
        // found holds the lowest row so far whose area starts at or above y, and stays 0 when none
        // does. An exact hit may be any row of a run, since the run's start is looked up
        // afterwards.
        while (lo <= hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            const int32_t area = tfGetRowAreaTop(record, mid, nullptr);
            if (area == y) {
                found = mid;
                break;
            }
            if (area < y) {
                found = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    const int32_t first = runStart(record, rows, found);
    if (!record->groups && !record->treeRecord) return first;
    int32_t shownBefore = -1;
    for (int32_t r = first; r >= 0 && shownBefore < 0; --r)
        if (ownHeight(record, rows, r) >= 1) shownBefore = r;
    return std::max(first, shownBefore);
}

int32_t tfFirstRowBelow(TFReportRecord* record, int32_t y) {
    const TFDataBuffer* rows = primaryOf(record);
    const int32_t count = rowCountOf(record);
    if (count == 0) return 0;
    if (y < 0) y = 0;
    // lastRowAtOrAbove gives 0 both for row 0 and for no row, so a y above the first top is sorted
    // out first. With tops 0, 20, 40, a y of 25 gives 2 and a y of 40 gives 3, the row count.
    return y < topOf(record, rows, 0) ? 0 : lastRowAtOrAbove(record, rows, count, y) + 1;
}

void tfComputeVisibleRows(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (!table) return;
    const int32_t count = rowCountOf(record);
    if (count == 0) {
        table->firstVisibleRow = table->lastVisibleRow = -1;
        return;
    }
    // A nested child keeps the visible rows it has; only the empty case above resets them.
    if (record->state2 & TF_STATE2_NESTED_CHILD) return;
    // The preview shows the rows of one page-table entry.
    if ((record->state1 & TF_STATE1_PRINT_PREVIEW) && tfPreviewVisibleRows(record)) return;
    const TFDataBuffer* rows = primaryOf(record);
    int32_t first = tfRowAtDocY(record, record->scrollTop);
    const int32_t bottom = record->detailViewHeight + record->scrollTop;
    // When the view is scrolled to or past the end of the last row, that row alone is reported, so
    // the range is not empty while there are rows.
    if (first >= count - 1 && topOf(record, rows, count - 1) + ownHeight(record, rows, count - 1) <= record->scrollTop) {
        table->firstVisibleRow = table->lastVisibleRow = count - 1;
        return;
    }
    first = std::clamp(first, 0, count - 1);
    const int32_t h = fixedHeight(record);
    const int32_t nUp = tfRowsAcross(record);
    // Rows whose top lies below the view's bottom end below it too, so the walk up
    // starts at the last row whose top does not, or where the line of `first` ends.
    int32_t last;
    // A common height of 0 must take the first branch, as the other divides by it. The other is a
    // guess on the high side: a view of 400 pixels, rows of 30, one across and first = 10 give 13
    // + 10 + 1 = 24, and the loop below brings that down to 22 if row 10 starts at the view's top.
    if (h == 0 || record->rowsOwnHeights || record->treeRecord)
        last = std::max(tfFirstRowBelow(record, bottom) - 1, first + nUp - 1);
    else last = record->detailViewHeight / h * nUp + first + 1;
    last = std::min(last, count - 1);
    const bool fixed = fixedHeights(record);
    while (last > first) {
        const int64_t rowBottom = int64_t(topOf(record, rows, last)) + (fixed ? h : ownHeight(record, rows, last));
        // Stops at the last row that ends within the view, or once only the first line is left,
        // which is kept even when it is taller than the view. A row cut off by the bottom edge is
        // thus lastVisibleRow + 1, which inView still accepts.
        if (rowBottom <= bottom || last - first < nUp) break;
        --last;
    }
    table->firstVisibleRow = first;
    table->lastVisibleRow = last;
}

int tfGetRowRect(TFReportRecord* record, RECT* rect, int32_t row) {
    const int32_t count = rowCountOf(record);
    // On 0 the caller's rectangle is left as it was.
    if (row < 0 || row >= count || !inView(record, row)) return 0;
    const TFDataBuffer* rows = primaryOf(record);
    const int32_t top = detailToClientY(record, topOf(record, rows, row), false);
    int64_t height = fixedHeight(record);
    if (!fixedHeights(record)) {
        const int32_t own = ownHeight(record, rows, row);
        int32_t runLast = row;
        tfFindSameTopRun(record, topOf(record, rows, row), row, count - 1, &runLast, nullptr);
        // Rows side by side may differ in height when they autosize, so their rectangles take the
        // height of the line and not their own.
        const bool nUpAutosize = tfRowsAcross(record) > 1 && record->detailBand->heightAutosize;
        // No row follows the run, so there is no distance to measure and only the heights of the
        // rows themselves count.
        if (runLast == count - 1) {
            height = own;
            if (nUpAutosize)
                for (int32_t r = row; r <= runLast; ++r) height = std::max<int64_t>(height, ownHeight(record, rows, r));
        } else {
            // Measured to the next run's area and not to its row, so the rectangle ends where the
            // group headers above that row begin.
            const int64_t next = detailToClientY(record, tfGetRowAreaTop(record, runLast + 1, nullptr), false);
            const int64_t distance = next - top;
            if (pageOf(record, rows, runLast + 1) != pageOf(record, rows, row) && distance < 0) height = own;
            else height = nUpAutosize ? std::max<int64_t>(own, distance) : std::min<int64_t>(own, distance);
        }
    }
    rect->left = 0;
    rect->right = record->clientWidth;
    rect->top = tfClampCoordinate(top);
    rect->bottom = tfClampCoordinate(int64_t(top) + height);
    return 1;
}

TFViewMeasure::TFViewMeasure(TFReportRecord* record) : record_(record) {}

TFViewMeasure::~TFViewMeasure() {
    // The layout was built on the device context, so it goes before the context is released.
    layout_.reset();
    if (dc_) ReleaseDC(record_->window, dc_);
}

TFLayout* TFViewMeasure::Layout() {
    // taken_ makes sure the context is fetched once, however many objects are measured. Without a
    // report object nothing is taken and the destructor has nothing to release.
    if (!taken_ && record_->reportObject) {
        taken_ = true;
        dc_ = GetDC(record_->window);
        layout_ = std::make_unique<TFLayout>(record_->reportObject, dc_, false);
        layout_->SetScale(tfPaintScale(record_));
    }
    return layout_.get();
}

namespace {

// An object's place for a row: evaluated with the row as the evaluation row.
struct Place {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

bool placeOf(TFReportRecord* record, const TFObjectRecord* object, int32_t row, Place* place) {
    TFObjectBounds b;
    // False for an object without a box; the place is then not filled in.
    if (!tfObjectBounds(object, &b)) return false;
    TFRecordAttrReport attrs(record, row);
    attrs.get()->scale = tfPaintScale(record);
    // A bound that has no expression counts as 0.
    place->x = b.x ? tfEvalAttrLong(attrs.get(), b.x) : 0;
    place->y = b.y ? tfEvalAttrLong(attrs.get(), b.y) : 0;
    place->width = b.width ? tfEvalAttrLong(attrs.get(), b.width) : 0;
    place->height = b.height ? tfEvalAttrLong(attrs.get(), b.height) : 0;
    return true;
}

// The object's place for the row as the layout pass gives it: a sliding object's y
// and x moved by the autosized heights and the widths of its neighbours, and for an
// object that autosizes its height the height of its text for the row (measured on
// the window's context). An autosized height of 0 (no text) leaves the declared
// height unless asked for as it is.
void layOut(TFObjectRecord* object, int32_t row, bool keepEmptyHeight, TFViewMeasure& measure, Place* place) {
    const bool up = tfSlidesUp(object), left = tfSlidesLeft(object);
    const bool autosized = (object->flags & TF_OBJF_HEIGHT_AUTOSIZE) != 0;
    // Leaving here for an object that neither slides nor autosizes keeps the measure from fetching
    // a context and building a layout for it.
    if (!(up || left || autosized)) return;
    TFLayout* layout = measure.Layout();
    if (!layout) return;
    // dc() is null until Layout() has run, so it is read only after that call.
    HDC dc = measure.dc();
    if (up) place->y = layout->SlidY(object, row, dc);
    if (left) place->x = layout->SlidX(object, row, dc);
    if (autosized) {
        const int32_t height = layout->HeightForRow(object, row, dc);
        if (height > 0 || keepEmptyHeight) place->height = height;
    }
}

bool visibleIn(TFReportRecord* record, const TFObjectRecord* object, int32_t row) {
    // An object without a visibility expression is shown.
    if (!object->visible) return true;
    TFRecordAttrReport attrs(record, row);
    return tfEvalAttrLong(attrs.get(), object->visible) != 0;
}

} // namespace

int tfGetItemRect(TFReportRecord* record, RECT* rect, int32_t lineRow, int32_t tabIndex, bool checkVisible) {
    TFTableBlock* table = record->table;
    const int32_t count = rowCountOf(record);
    if (!table || count == 0 || tabIndex < 0 || tabIndex >= int32_t(table->editCount) || !table->editObjects) return 0;
    if (checkVisible && (lineRow < table->firstVisibleRow || lineRow > table->lastVisibleRow)) return 0;
    if (lineRow < 0 || lineRow >= count) return 0;
    TFColumnRecord* column = table->editObjects[tabIndex];
    // lineRow is the first row of the line, and the item shows the row rowInDetail further on:
    // line row 6 with rowInDetail 2 shows row 8.
    const int32_t row = lineRow + column->rowInDetail;
    // Set before the expressions below are evaluated, and left at this row when the function
    // returns, whereas tfGetObjectBoxRect puts the former row back.
    record->currentRow = row;
    if (row >= count) return 0;
    TFObjectRecord* object = &column->header;
    if (!visibleIn(record, object, row)) return 0;
    Place place;
    if (!placeOf(record, object, row, &place)) return 0;
    TFViewMeasure measure(record);
    layOut(object, row, true, measure, &place);

    const TFDataBuffer* rows = primaryOf(record);
    // The object's y counts from the top of the line, so lineRow's top is used here although the
    // values come from row.
    rect->top = detailToClientY(record, int64_t(topOf(record, rows, lineRow)) + place.y, true);
    rect->bottom = rect->top + (place.height ? place.height : 2);
    const bool right = record->currentInRightPane;
    rect->left = tfReportPaneToClientX(record, right, place.x, true);
    rect->right = rect->left + place.width;
    const int32_t split = record->splitPosition;
    // An item of the right pane ends at the window's edge and, if it starts left of the split, is
    // moved to begin after the bar: with the split at 200 and a bar of 6, a left edge of 150
    // becomes 206. A left pane item ends at the split.
    if (right) {
        rect->right = std::min<LONG>(rect->right, record->clientWidth);
        const int32_t barEnd = split + tfSplitBarWidth();
        if (rect->left < split) rect->left = barEnd;
    } else if (split > 0) {
        rect->right = std::min<LONG>(rect->right, split);
    }

    // Foreground objects in front of the item cut it or cover it.
    if (record->foregroundBand) {
        for (TFObjectRecord* front = record->foregroundBand->firstObject; front; front = front->next) {
            Place p;
            if (!visibleIn(record, front, row) || !placeOf(record, front, row, &p)) continue;
            const LONG left = p.x, rightEdge = p.x + p.width, top = p.y, bottom = p.y + p.height;
            // Objects that merely touch the item's edge do not cut it.
            if (rightEdge <= rect->left || left >= rect->right || bottom <= rect->top || top >= rect->bottom) continue;
            // Only the width is cut, even if the overlap covers part of the height. For an item
            // from 100 to 300, an object from 180 to 220 leaves 100 to 180, the part right of it
            // being dropped too; one from 50 to 150 leaves 150 to 300; one across the whole width
            // leaves nothing.
            if (left > rect->left && left < rect->right) {
                rect->right = left;
            } else if (rightEdge > rect->left && rightEdge < rect->right) {
                rect->left = rightEdge;
            } else {
                rect->right = rect->left;
                return 0;
            }
            if (rect->right <= rect->left) {
                rect->right = rect->left;
                return 0;
            }
        }
    }
    return 1;
}

int tfGetObjectRect(TFReportRecord* record, RECT* rect, int32_t row, TFObjectRecord* object, bool rightPane) {
    if (!object) return tfGetRowRect(record, rect, row);
    const int32_t count = rowCountOf(record);
    if (row < 0 || row >= count || !inView(record, row)) return 0;
    if (object->kind != TF_OBJ_COLUMN) return 0;
    return tfGetObjectBoxRect(record, rect, row, object, rightPane);
}

int tfGetObjectBoxRect(TFReportRecord* record, RECT* rect, int32_t row, TFObjectRecord* object, bool rightPane) {
    // This scope lasts for one call, so a sliding or autosizing object costs a fresh context and
    // layout. Loops should use the overload that takes a measure.
    TFViewMeasure measure(record);
    return tfGetObjectBoxRect(record, rect, row, object, rightPane, measure);
}

int tfGetObjectBoxRect(TFReportRecord* record, RECT* rect, int32_t row, TFObjectRecord* object, bool rightPane,
                       TFViewMeasure& measure) {
    // The current row is switched for the evaluation and put back before the return for an object
    // without a box, so the caller sees no change.
    const int32_t saved = record->currentRow;
    record->currentRow = row;
    Place place;
    const bool placed = placeOf(record, object, row, &place);
    if (placed) layOut(object, row, false, measure, &place);
    record->currentRow = saved;
    if (!placed) return 0;
    const TFDataBuffer* rows = primaryOf(record);
    // The row's top is read without a range check, so the row must exist for a detail object;
    // tfGetObjectRect checks that before it calls.
    const int64_t offset = object->band == record->detailBand ? topOf(record, rows, row) : 0;
    const int32_t top = object->band == record->detailBand
                            ? detailToClientY(record, offset + place.y, false)
                            : tfDocToClientY(tfReportDocView(record), nullptr, place.y, false);
    const int32_t left = tfReportPaneToClientX(record, rightPane, place.x, false);
    rect->top = tfClampCoordinate(top);
    rect->bottom = tfClampCoordinate(int64_t(top) + place.height);
    rect->left = int16_t(left);
    rect->right = int16_t(left + place.width);
    return 1;
}

int tfGetLabelCellRect(TFReportRecord* record, RECT* rect, int32_t row) {
    const int32_t count = rowCountOf(record);
    if (row < 0 || row >= count) return 0;
    const uint16_t* label = record->labelLayout;
    // A label layout of 0 rows or columns has one of them.
    const int32_t labelRows = std::max<int32_t>(label[TF_LABEL_ROWS], 1);
    const int32_t labelColumns = std::max<int32_t>(label[TF_LABEL_COLUMNS], 1);
    // Cells are counted from the first visible row, which takes the first cell; a value of -1 is
    // treated as row 0.
    const int32_t k = row - std::max(record->table->firstVisibleRow, 0);
    int32_t line, column;
    if (label[TF_LABEL_TOPDOWN]) {
        column = k / labelRows;
        line = k - labelRows * column;
    } else {
        line = k / labelColumns;
        column = k - labelColumns * line;
    }
    // The offset is multiplied out in units and converted once, so rounding does not add up from
    // line to line.
    const int64_t y = pixelsDown(record, (label[TF_LABEL_HEIGHT] + label[TF_LABEL_ROWS_SPACING]) * line);
    const int32_t height = pixelsDown(record, label[TF_LABEL_HEIGHT]);
    const int32_t x = pixelsAcross(record, (label[TF_LABEL_WIDTH] + label[TF_LABEL_COLUMNS_SPACING]) * column);
    const int32_t width = pixelsAcross(record, label[TF_LABEL_WIDTH]);
    rect->top = detailToClientY(record, y, true);
    rect->bottom = detailToClientY(record, y + height, true);
    rect->left = tfReportPaneToClientX(record, false, x, true);
    rect->right = tfReportPaneToClientX(record, false, x + width, true);
    return 1;
}

namespace {

// Whether the y lies in a band of the given height whose document top is `top`.
bool bandHolds(const TFReportRecord* record, TFBandRecord* band, int64_t top, int32_t height, int32_t y, int32_t row,
               TFGroupBandAt* at) {
    const int32_t clientTop = detailToClientY(record, top, false);
    // The bottom edge is excluded, so a y on the border of two stacked bands belongs to the lower
    // one. A group without a band holds no y, though the walk still passes its slot.
    if (!band || height <= 0 || y < clientTop || y >= int64_t(clientTop) + height) return false;
    *at = {band, row, clientTop};
    return true;
}

}  // namespace

const TFGroupBreak* tfGroupBreakOfRow(const TFReportRecord* record, int32_t row) {
    const TFDataBuffer* rows = primaryOf(record);
    // The null for a row out of range is what lets tfGroupBandBelowRow ask about row + 1 after the
    // last row.
    if (!rows || row < 0 || row >= int32_t(rows->rowCount())) return nullptr;
    const TFRowDisplay* display = tfRowDisplayOf(record, rows->row(uint32_t(row)));
    return display ? static_cast<const TFGroupBreak*>(display->groupBreak) : nullptr;
}

int32_t tfBandObjectOriginY(const TFReportRecord* record) {
    // The same mapping tfGetObjectBoxRect uses for objects outside the detail band, taken at y 0.
    return tfDocToClientY(tfReportDocView(record), nullptr, 0, false);
}

int tfGroupHeaderAboveRow(TFReportRecord* record, int32_t row, int32_t y, TFGroupBandAt* at) {
    // The walk stops at the first band that holds the y, and only then is the result written.
    return tfWalkGroupHeaders(record, row, tfPaintScale(record), [&](const TFGroupBandSlot& slot) {
        return bandHolds(record, slot.band, slot.top, slot.height, y, row, at);
    });
}

int tfGroupBandBelowRow(TFReportRecord* record, int32_t row, int32_t y, TFGroupBandAt* at) {
    // The lowest possible start makes the walk begin at the y the layout recorded after the row.
    const bool below = tfWalkGroupTrailers(record, row, INT64_MIN, [&](const TFGroupBandSlot& slot) {
        return bandHolds(record, slot.band, slot.top, slot.height, y, row, at);
    });
    // The next row's headers are tried only when no trailer of this row holds the y, and a hit
    // there reports row + 1.
    return below || tfGroupHeaderAboveRow(record, row + 1, y, at);
}

// Bounded to the drawing range, unlike the unbounded conversions the row and box rectangles start
// from.
int32_t tfDetailDocToClientY(const TFReportRecord* record, int64_t y) { return detailToClientY(record, y, true); }

int32_t tfDocToClientPaneX(const TFReportRecord* record, int32_t x) { return tfReportPaneToClientX(record, false, x, true); }
