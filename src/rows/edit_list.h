/*
 * The table's list of column objects that take edits: built once when the report is
 * set up, it lets acceptance find the column object of the current item (its column,
 * its row offset and its edit style).
 */
#pragma once
#include <cstdint>

struct TFColumnRecord;
struct TFReportRecord;

// Appends the column object to the edit list and settles its tab stop: an object
// outside the detail band, in a label report, in a nested report, or with a
// drop-down child report is no tab stop; the others raise the tab-stop count.
void tfAddEditObject(TFReportRecord* record, TFColumnRecord* columnObject);

// Builds the edit list from every column object of the report's bands (headers,
// detail, summary, footer, then the groups' headers and trailers); no item is current
// afterwards. A list built before is replaced.
void tfBuildEditList(TFReportRecord* record);

// Builds the edit list again as the report's tab order, after column objects came or
// went or their tab sequences changed: the list sorted by tab sequence (band order
// among equals, the objects without a tab stop last); the current object stays
// current when it is still in the list.
void tfRebuildTabOrder(TFReportRecord* record);

// Orders two column objects by tab sequence, compared as whole numbers (sequences
// far apart order as they are): 1 when only a is null, -1 when only b is, 0 when both.
int32_t tfCompareTabSequence(const TFColumnRecord* a, const TFColumnRecord* b);

// Sorts the edit list by tab sequence, stable: band order among equals, the objects
// without a tab stop last.
void tfSortTabSequence(TFReportRecord* record);

// True when at least one column object of the report is a tab stop.
bool tfHasTabColumns(const TFReportRecord* record);

// The index in the edit list of the first column object of the column, or -1.
int32_t tfFindEditObject(const TFReportRecord* record, uint32_t column);
