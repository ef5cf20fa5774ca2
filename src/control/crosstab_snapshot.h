/*
 * The crosstab's snapshot: while a crosstab retrieve rebuilds the report, the window
 * shows the image it had when the retrieve began instead of a half-built report.
 */
#pragma once

struct TFReportRecord;

// Takes the window's image (its client area as painted now) as the report's
// snapshot; a nested child, a report without a window and one that holds a snapshot
// already take none.
void tfTakeCrosstabSnapshot(TFReportRecord* record);
// Deletes the snapshot, if any.
void tfDropCrosstabSnapshot(TFReportRecord* record);
// The rebuild is over: the snapshot goes and the whole window paints the report
// again (paints made meanwhile showed only the snapshot).
void tfEndCrosstabSnapshot(TFReportRecord* record);
