/*
 * Hit tests of the control window (hit_test.h). Objects are placed by the view
 * geometry (their client rectangles for a row); lines by their two end points.
 */
#include "paint/hit_test.h"

#include <algorithm>
#include <cstdlib>

#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/layout/layout_scale.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/metrics.h"
#include "rows/report_eval.h"
#include "rows/row_display.h"
#include "rows/row_operations.h"

namespace {

// A column with this tab sequence is passed over by tfGetObjectUnderPoint and so never becomes the
// editable column under a point.
constexpr uint16_t kNoTabStop = 0x7FFE;
// Compared with less-than: a point 8 pixels off the line still hits, one 9 pixels off does not.
constexpr int32_t kLineReach = 9;
constexpr int32_t kLineBox = 8;
constexpr uint16_t kLabelStyle = 2;

int32_t pixelsDown(const TFReportRecord* record, int32_t units) {
    return tfUnitsToPixelsY(tfLayoutScale(record, false, 0, 0), units);
}

// An object without a visible attribute counts as shown. Otherwise the attribute is evaluated for
// the given row, so the same object can be hit in one row and passed in the next.
bool visibleFor(TFReportRecord* record, const TFObjectRecord* object, int32_t row) {
    if (!object->visible) return true;
    TFRecordAttrReport attrs(record, row);
    return tfEvalAttrLong(attrs.get(), object->visible) != 0;
}

// Half-open test: with left 10 and right 20, x 10 is inside and x 20 is not. The row searches
// below compare against rect.bottom themselves and include it.
bool contains(const RECT& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The line's end points in client pixels for the row.
bool lineHit(TFReportRecord* record, TFObjectRecord* object, int32_t x, int32_t y, bool rightPane, int32_t row,
             TFViewMeasure& measure) {
    RECT start{};
    if (!tfGetObjectBoxRect(record, &start, row, object, rightPane, measure)) return false;
    const auto* line = reinterpret_cast<const TFLineRecord*>(object);
    TFRecordAttrReport attrs(record, row);
    // The scale has to be set before the four end points are evaluated, because their values are
    // used below as pixel distances.
    attrs.get()->scale = tfLayoutScale(record, false, 0, 0);
    const int32_t x1 = line->x1 ? tfEvalAttrLong(attrs.get(), line->x1) : 0;
    const int32_t y1 = line->y1 ? tfEvalAttrLong(attrs.get(), line->y1) : 0;
    const int32_t x2 = line->x2 ? tfEvalAttrLong(attrs.get(), line->x2) : 0;
    const int32_t y2 = line->y2 ? tfEvalAttrLong(attrs.get(), line->y2) : 0;
    // Only the differences of the evaluated end points count; the position comes from the box,
    // which is already placed for the row and pane. With x1 100, x2 160 and start.left 30, the
    // line is tested from 30 to 90.
    return tfLineHit(start.left, start.top, start.left + (x2 - x1), start.top + (y2 - y1), x, y);
}

bool boxHit(TFReportRecord* record, TFObjectRecord* object, int32_t x, int32_t y, bool rightPane, int32_t row,
            TFViewMeasure& measure) {
    RECT box{};
    if (!tfGetObjectBoxRect(record, &box, row, object, rightPane, measure)) return false;
    // InflateRect moves all four edges outwards, so the resize frame around the object counts as
    // part of it.
    if (object->flags & TF_OBJF_RESIZEABLE)
        InflateRect(&box, GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
    return contains(box, x, y);
}

bool objectHit(TFReportRecord* record, TFObjectRecord* object, int32_t x, int32_t y, bool rightPane, int32_t row,
               TFViewMeasure& measure) {
    if (object->kind == TF_OBJ_LINE) return lineHit(record, object, x, y, rightPane, row, measure);
    return boxHit(record, object, x, y, rightPane, row, measure);
}

// A split position of 0 or less means a single pane, and a point exactly on the split belongs to
// the left one.
bool rightPaneAt(const TFReportRecord* record, int32_t x) {
    return record->splitPosition > 0 && x > record->splitPosition;
}

// Each band is converted to pixels before it is added, as in the header loop of tfFindBandAtPoint,
// so both agree on where the headers end. Converting the sum once could round differently.
int32_t headerBandsHeight(const TFReportRecord* record) {
    int32_t height = 0;
    for (const TFBandRecord* band = record->headerBands; band; band = band->next)
        height += pixelsDown(record, tfGetBandHeight(band));
    return height;
}

// The column objects' row offset in its line, 0 for other objects.
int32_t copyOffset(const TFObjectRecord* object) {
    // The cast holds only for column objects, so the kind is tested first; null gives 0.
    return object && object->kind == TF_OBJ_COLUMN ? reinterpret_cast<const TFColumnRecord*>(object)->rowInDetail : 0;
}

}  // namespace

bool tfLineHit(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y) {
    RECT box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    // A side of no extent grows by one pixel each way and is then still narrow enough for the
    // widening below. A vertical line at x 50 gets 49 to 51, then 45 to 55.
    if (box.right == box.left) --box.left, ++box.right;
    if (box.bottom == box.top) --box.top, ++box.bottom;
    if (box.right - box.left < kLineBox) box.left = std::max<LONG>(box.left - 4, 0), box.right += 4;
    if (box.bottom - box.top < kLineBox) box.top = std::max<LONG>(box.top - 4, 0), box.bottom += 4;
    if (x < box.left || x > box.right || y < box.top || y > box.bottom) return false;
    // This and the next two tests return for equal coordinates, which keeps both divisors below
    // from being zero.
    if (x1 == x2 && y1 == y2) return true;
    if (y1 == y2) return std::abs(y - y1) < kLineReach;
    if (x1 == x2) return std::abs(x - x1) < kLineReach;
    // The distance is measured along x and along y, and one of them within reach is enough, so
    // steep and flat lines are both easy to hit. For (0,0) to (100,50) and the point (40,25), xAtY
    // is 50, which is 10 off, but yAtX is 20, which is 5 off: a hit. The products are taken in 64
    // bits so that they cannot overflow.
    const int64_t xAtY = x1 + int64_t(y - y1) * (x2 - x1) / (y2 - y1);
    const int64_t yAtX = y1 + int64_t(x - x1) * (y2 - y1) / (x2 - x1);
    return std::llabs(xAtY - x) < kLineReach || std::llabs(yAtX - y) < kLineReach;
}

TFObjectRecord* tfGobAtPointInBand(TFReportRecord* record, TFObjectRecord* first, int32_t x, int32_t y,
                                   bool rightPane, int32_t row) {
    TFViewMeasure measure(record);
    // The first pass skips group boxes and the second takes only them, so an object inside a group
    // box wins over the box whatever their order in the list. Within a pass the first match in
    // list order wins.
    for (int pass = 0; pass < 2; ++pass) {
        for (TFObjectRecord* object = first; object; object = object->next) {
            const bool groupBox = object->kind == TF_OBJ_GROUPBOX;
            if (object->kind == TF_OBJ_CROSSTAB || groupBox != (pass == 1)) continue;
            // A column object may show a later row than the one its line starts with: for row 4
            // and an offset of 2, both visibility and place are evaluated for row 6.
            const int32_t itemRow = row + copyOffset(object);
            if (!visibleFor(record, object, itemRow)) continue;
            if (objectHit(record, object, x, y, rightPane, itemRow, measure)) return object;
        }
    }
    return nullptr;
}

int tfFindBandAtPoint(TFReportRecord* record, int32_t x, int32_t y, TFObjectRecord** object, int32_t* row,
                      TFBandRecord** band, int32_t* bandTop) {
    *object = nullptr;
    *row = -1;
    *band = nullptr;
    *bandTop = 0;
    const TFTableBlock* table = record->table;
    if (!table || x < 0 || y < 0 || x >= record->clientWidth || y >= record->clientHeight) return 0;
    const bool rightPane = rightPaneAt(record, x);
    const int32_t count = tfRowCount(record);
    bool onResizeBorder = false;

    int32_t running = 0;
    // running is the client top of the header being tested. With headers of 20 and 30 pixels, y 35
    // fails the first and falls in the second, whose top is 20. A header of height 0 can never
    // match.
    for (TFBandRecord* header = record->headerBands; header && !*band; header = header->next) {
        const int32_t bottom = running + pixelsDown(record, tfGetBandHeight(header));
        if (y < bottom) {
            *band = header;
            *bandTop = running;
            *row = table->firstVisibleRow;
        }
        running = bottom;
    }
    // The footer is measured up from the bottom of the client area and is tried only when no
    // header took the point.
    const int32_t footer = record->footerBand ? pixelsDown(record, tfGetBandHeight(record->footerBand)) : 0;
    if (!*band && record->footerBand && y >= record->clientHeight - footer) {
        *band = record->footerBand;
        *bandTop = record->clientHeight - footer;
        *row = table->lastVisibleRow;
    }
    if (!*band) {
        if (count == 0 || table->firstVisibleRow < 0) return 0;
        bool belowARow = false;
        TFGroupBandAt group;
        // The search runs upwards from one row past the last visible one, so the first row whose
        // top is not below the point is the nearest. With tops 0, 20 and 40 and y 25, row 2 is
        // passed and row 1 decides; the loop then ends, whether or not a band was found.
        for (int32_t r = std::min(table->lastVisibleRow + 1, count - 1); r >= table->firstVisibleRow && !*band; --r) {
            RECT rect{};
            if (!tfGetRowRect(record, &rect, r) || rect.top > y) continue;
            belowARow = true;
            if (y <= rect.bottom) {
                *band = record->detailBand;
                *bandTop = rect.top;
                *row = r;
                // The border is the lowest strip of the row: with bottom 100 and a frame of 4 it
                // covers y 97 to 100. It only affects the result when no object is found there.
                onResizeBorder = record->rowResize && y > rect.bottom - GetSystemMetrics(SM_CYFRAME);
            } else if (tfGroupBandBelowRow(record, r, y, &group)) {
                *band = group.band;
                *bandTop = group.top;
                *row = group.row;
            } else if (r == count - 1 && record->summaryBand) {
                *band = record->summaryBand;
                *bandTop = rect.bottom;
                *row = r;
            }
            break;
        }
        // No examined row starts at or above the point, so only a group header above the first
        // visible row can hold it.
        if (!belowARow && tfGroupHeaderAboveRow(record, table->firstVisibleRow, y, &group)) {
            *band = group.band;
            *bandTop = group.top;
            *row = group.row;
        }
    }
    // Finding a row also moves the record's current row, even when no object is hit; without a row
    // it stays as it was.
    if (*row >= 0) record->currentRow = *row;

    // The foreground lies over everything, the background under it.
    TFObjectRecord* found = nullptr;
    TFBandRecord* layer = nullptr;
    const int32_t objectRow = std::max(*row, 0);
    if (record->foregroundBand && (found = tfGobAtPointInBand(record, record->foregroundBand->firstObject, x, y,
                                                              rightPane, objectRow)))
        layer = record->foregroundBand;
    if (!found && *band) {
        // Objects outside the detail band are placed from their band's top.
        const int32_t bandY = *band != record->detailBand ? y - *bandTop + tfBandObjectOriginY(record) : y;
        found = tfGobAtPointInBand(record, (*band)->firstObject, x, bandY, rightPane, objectRow);
    }
    if (!found && record->backgroundBand && (found = tfGobAtPointInBand(record, record->backgroundBand->firstObject,
                                                                         x, y, rightPane, objectRow)))
        layer = record->backgroundBand;
    // An object of a layer band replaces the band found by position, while the row found there is
    // kept.
    if (layer) {
        *band = layer;
        *bandTop = 0;
    }
    *object = found;
    // With several rows across, the row is taken back to the first of its line and the column's
    // own offset added. For row 7, three across and offset 2, that is 7 - 1 + 2 = 8.
    if (found && found->kind == TF_OBJ_COLUMN && tfRowsAcross(record) > 1 && *row >= 0) {
        const int32_t nUp = tfRowsAcross(record);
        *row = *row - *row % nUp + copyOffset(found);
    }
    if (found) return 1;
    return onResizeBorder ? -1 : 0;
}

// The outputs are written only when the result is 1, so a caller must not read them after 0.
int tfGetObjectUnderPoint(TFReportRecord* record, int32_t x, int32_t y, int32_t* row, int32_t* tabIndex) {
    const TFTableBlock* table = record->table;
    if (!table || table->firstVisibleRow < 0 || table->firstVisibleRow > table->lastVisibleRow) return 0;
    if (y < headerBandsHeight(record)) return 0;
    const int32_t count = tfRowCount(record);
    int32_t line = -1;
    // Both edges count, and the search runs downwards: where two row rectangles share an edge, the
    // upper row is taken.
    for (int32_t r = table->firstVisibleRow; r <= std::min(table->lastVisibleRow + 1, count - 1) && line < 0; ++r) {
        RECT rect{};
        if (tfGetRowRect(record, &rect, r) && y >= rect.top && y <= rect.bottom) line = r;
    }
    if (line < 0) return 0;
    const bool rightPane = rightPaneAt(record, x);
    TFViewMeasure measure(record);
    for (uint32_t i = 0; i < table->editCount; ++i) {
        TFColumnRecord* column = table->editObjects[i];
        if (column->header.band != record->detailBand || column->tabSequence == kNoTabStop) continue;
        const int32_t itemRow = line + column->rowInDetail;
        if (itemRow >= count || !visibleFor(record, &column->header, itemRow)) continue;
        if (!boxHit(record, &column->header, x, y, rightPane, line, measure)) continue;
        if (column->protect) {
            TFRecordAttrReport attrs(record, itemRow);
            const bool current = table->editCurrent == i && table->currentRow == line;
            // A protected column under the point ends the search instead of letting a later column
            // take the hit. The item being edited stays reachable even when its protect attribute
            // is set.
            if (tfEvalAttrLong(attrs.get(), column->protect) != 0 && !current) return 0;
        }
        *row = line;
        *tabIndex = i;
        return 1;
    }
    return 0;
}

void tfFindObjectAtPoint(TFReportRecord* record, int32_t x, int32_t y) {
    // Cleared first, so that each early return leaves nothing pointed at.
    record->pointedObject = nullptr;
    record->pointedRow = 0;
    const TFTableBlock* table = record->table;
    const int32_t count = tfRowCount(record);
    if (!table || count == 0 || table->lastVisibleRow < 0 || x >= record->clientWidth || y >= record->clientHeight)
        return;
    int32_t found = -1;
    for (int32_t r = table->firstVisibleRow; r <= std::min(table->lastVisibleRow + 1, count - 1) && found < 0; ++r) {
        RECT rect{};
        const bool got = record->processing == kLabelStyle ? tfGetLabelCellRect(record, &rect, r)
                                                            : tfGetRowRect(record, &rect, r);
        // A row is found by y alone. Label cells can lie side by side at the same height, so x has
        // to match too.
        if (got && y >= rect.top && y <= rect.bottom && (record->processing != kLabelStyle || contains(rect, x, y)))
            found = r;
    }
    if (found < 0) return;
    // The current row counts from 0 and the pointed row from 1: for row 4 they become 4 and 5.
    record->currentRow = found;
    record->pointedRow = found + 1;
    const bool rightPane = rightPaneAt(record, x);
    TFObjectRecord* object = nullptr;
    // The bands are tried from the top layer down, and the first one with an object under the
    // point ends the search.
    for (TFBandRecord* band : {record->foregroundBand, record->detailBand, record->backgroundBand})
        if (band && !object) object = tfGobAtPointInBand(record, band->firstObject, x, y, rightPane, found);
    record->pointedObject = object;
    // In the label style the cell search has already found the row of the label itself, so the
    // offset is not added again.
    if (object && record->processing != kLabelStyle) record->pointedRow += copyOffset(object);
}
