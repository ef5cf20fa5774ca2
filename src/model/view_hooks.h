/*
 * What the control's view does for the layers below it: the report's scroll
 * properties read and set through the view, the view's ranges recomputed after a
 * layout pass, and the window held still while a crosstab rebuilds. The control sets
 * the record's hooks when it makes its view; a report without a view has none.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

struct TFViewHooks {
    // The value of a scroll property (TF_RK_* id) in report units.
    int32_t (*describe)(TFReportRecord* record, int property);
    // Scrolls the view to the value (report units) of a scroll property: 0 done,
    // 1 refused.
    int (*modify)(TFReportRecord* record, int property, int32_t value);
    // The rows were laid out again: the ranges follow.
    void (*laidOut)(TFReportRecord* record);
    // A primary row (0-based) was deleted and the rows laid out again: the view steps
    // back when the row lay above it, and repaints.
    void (*rowDeleted)(TFReportRecord* record, int32_t row, bool aboveView, bool wasLast);
    // A crosstab starts rebuilding its rows: the window keeps showing what it shows
    // now until rebuildEnded, however often it paints meanwhile.
    void (*rebuildStarts)(TFReportRecord* record);
    void (*rebuildEnded)(TFReportRecord* record);
};
