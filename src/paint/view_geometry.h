/*
 * The view geometry of a report's window: which rows of the primary buffer are in
 * view, where a row's area starts, which row lies at a position, and the client
 * rectangles of a row, an item, a column-bound object and a label cell. The answers
 * come from the rows' positions and display records (the layout pass writes them)
 * and from the record's view state; rows are 0-based, rectangles client pixels.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "base/units.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/report_record.h"
#include "paint/layout/break_records.h"
#include "platform/win32_types.h"

class TFLayout;
struct TFBandRecord;
struct TFReportRecord;
struct TFObjectRecord;
struct TFUnitScale;

// What the rectangles of sliding and autosizing objects are measured with: the
// window's context and a layout over the report, taken on the first such object and
// let go when the scope ends. A loop over objects and rows keeps one scope for all its
// calls; nothing in it may change the report's objects or its window while it lives.
class TFViewMeasure {
public:
    explicit TFViewMeasure(TFReportRecord* record);
    ~TFViewMeasure();
    TFViewMeasure(const TFViewMeasure&) = delete;
    TFViewMeasure& operator=(const TFViewMeasure&) = delete;
    // The layout and its context (null without a report object).
    TFLayout* Layout();
    HDC dc() const { return dc_; }

private:
    TFReportRecord* record_;
    HDC dc_ = nullptr;
    bool taken_ = false;
    std::unique_ptr<TFLayout> layout_;
};

// What tfGetRowAreaTop finds out about a row's area.
struct TFRowSpan {
    int32_t row = -1;
    int32_t top = -1;              // the row's own top
    int32_t runFirst = -1;         // the rows sharing that top
    int32_t runLast = -1;
    int32_t shownBefore = -1;      // the nearest row with a height at or before the run's start
    int32_t shownAfter = -1;       // the farthest row with a height of the run
    bool newPage = false;          // the run's first row begins a page
    bool fromGroupBreak = false;   // the area top is that of the group headers above
    int32_t areaTop = -1;
    bool aboveTop = false;         // the area top lies above the row's own top
};

// Sets the table's first and last visible row (-1 and -1 without rows).
void tfComputeVisibleRows(TFReportRecord* record);
// The document top of the row's area (its group headers included); -1 out of range.
int32_t tfGetRowAreaTop(TFReportRecord* record, int32_t row, TFRowSpan* span);
// From start toward end, the rows whose top is `top`: the last of them and the
// farthest with a height (-1 when none).
void tfFindSameTopRun(TFReportRecord* record, int32_t top, int32_t start, int32_t end, int32_t* runEnd,
                      int32_t* shown);
// The row shown at a document y (the first shown row of rows sharing a top).
int32_t tfRowAtDocY(TFReportRecord* record, int32_t y);
// The first row whose top lies below the y; the row count when none does.
int32_t tfFirstRowBelow(TFReportRecord* record, int32_t y);
// 1 and the row's rectangle, or 0 when the row is out of range or not in view (the
// row just below the last visible one counts as in view).
int tfGetRowRect(TFReportRecord* record, RECT* rect, int32_t row);
// 1 and the rectangle of the item at a tab index on the line starting at the row,
// or 0 when it is hidden, out of view or wholly covered by a foreground object. An
// item of a column that autosizes its height is as tall as its text for the row (an
// empty one 2 pixels).
int tfGetItemRect(TFReportRecord* record, RECT* rect, int32_t lineRow, int32_t tabIndex, bool checkVisible);
// 1 and the rectangle of the column in the row (the row's rectangle without an
// object), or 0.
int tfGetObjectRect(TFReportRecord* record, RECT* rect, int32_t row, TFObjectRecord* object, bool rightPane);
// 1 and the client rectangle of any boxed object for the row (a detail object at
// the row's top, others where their band stands), or 0 for a kind without a box. An
// object that autosizes its height is as tall as its text for the row, or as
// declared when it has none.
int tfGetObjectBoxRect(TFReportRecord* record, RECT* rect, int32_t row, TFObjectRecord* object, bool rightPane);
// The same, measured in the caller's scope.
int tfGetObjectBoxRect(TFReportRecord* record, RECT* rect, int32_t row, TFObjectRecord* object, bool rightPane,
                       TFViewMeasure& measure);
// 1 and the rectangle of the row's label cell, or 0 for a row out of range.
int tfGetLabelCellRect(TFReportRecord* record, RECT* rect, int32_t row);

// A group's header or trailer band at a client y: the band, the row it stands for
// and the band's client top.
struct TFGroupBandAt {
    TFBandRecord* band = nullptr;
    int32_t row = -1;
    int32_t top = 0;
};
// A group band the layout stacked around a row: the band (null when its group has
// none), its document top and its height in pixels.
struct TFGroupBandSlot {
    TFBandRecord* band = nullptr;
    int64_t top = 0;
    int32_t height = 0;
};
// The group break the layout hung on the row (null when it hung none or the row is
// out of range).
const TFGroupBreak* tfGroupBreakOfRow(const TFReportRecord* record, int32_t row);
// The headers of the groups that begin with the row, top down from where the layout
// put them, each as high as the layout laid it or, when it laid none, as its design
// height in the scale's pixels. visit takes each band's TFGroupBandSlot and answers
// true to stop the walk; true when it stopped it.
template <typename Visit>
bool tfWalkGroupHeaders(const TFReportRecord* record, int32_t row, const TFUnitScale& scale, Visit&& visit) {
    const TFGroupBreak* breaks = tfGroupBreakOfRow(record, row);
    if (!breaks || breaks->startLevel < 0) return false;
    TFGroupBandSlot slot;
    slot.top = breaks->headersY;
    int32_t level = 0;
    for (const TFGroupRecord* g = record->groups; g; g = g->next, ++level) {
        if (level < breaks->startLevel) continue;
        const int32_t laid = level < breaks->levels ? breaks->heights[level] : 0;
        slot.band = g->header;
        slot.height = laid > 0 ? laid : g->header ? tfUnitsToPixelsY(scale, g->header->height) : 0;
        if (visit(static_cast<const TFGroupBandSlot&>(slot))) return true;
        slot.top += slot.height;
    }
    return false;
}
// The trailers of the groups that end with the row, innermost first, as high as the
// layout laid them, from the y the layout put after the row or from `from` when that
// lies lower. visit as for the headers; true when it stopped the walk.
template <typename Visit>
bool tfWalkGroupTrailers(const TFReportRecord* record, int32_t row, int64_t from, Visit&& visit) {
    const TFGroupBreak* breaks = tfGroupBreakOfRow(record, row);
    if (!breaks || breaks->endLevel < 0 || !record->groups) return false;
    // The innermost group and its level; the walk goes back from it.
    const TFGroupRecord* g = record->groups;
    int32_t level = 0;
    for (; g->next; g = g->next) ++level;
    TFGroupBandSlot slot;
    slot.top = from > breaks->yAfter ? from : breaks->yAfter;
    for (; g && level >= breaks->endLevel; g = g->previous, --level) {
        slot.band = g->trailer;
        slot.height = level < breaks->levels ? breaks->heights[breaks->levels + level] : 0;
        if (visit(static_cast<const TFGroupBandSlot&>(slot))) return true;
        slot.top += slot.height;
    }
    return false;
}
// The group bands the layout stacked below the row's own area: the trailers of the
// groups that end with the row (for that row), then the headers of the groups that
// begin with the next row (for the next row). 1 with the band under the y, else 0.
int tfGroupBandBelowRow(TFReportRecord* record, int32_t row, int32_t y, TFGroupBandAt* at);
// The headers of the groups that begin with the row, stacked above it: 1 with the
// band under the y, else 0.
int tfGroupHeaderAboveRow(TFReportRecord* record, int32_t row, int32_t y, TFGroupBandAt* at);
// The client y that the rectangles of objects outside the detail band give their
// band's top: a point in a band at client top T meets those objects at y - T plus it.
int32_t tfBandObjectOriginY(const TFReportRecord* record);
// A document y of the detail rows and a document x of the left pane in client
// coordinates (bounded to the drawing range).
int32_t tfDetailDocToClientY(const TFReportRecord* record, int64_t y);
int32_t tfDocToClientPaneX(const TFReportRecord* record, int32_t x);
