/*
 * The print preview's view of the page table: which entry (and which continuation
 * page of a tall entry) is shown, the preview y of a device y, and the rows the
 * shown entry holds. The state lives in the report record (its preview* fields).
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct TFPageEntry;

// A device y (printer pixels) on the preview surface: scaled to the screen and by
// the preview zoom, truncated as the layout pass writes row positions.
int32_t tfPreviewY(const TFReportRecord* record, int64_t deviceY);
// The width of a page across on the preview surface: the page's printable width at
// the preview's zoom (at least 1).
int32_t tfPreviewAcrossWidth(const TFReportRecord* record);
// The page table's entry at `index`, null outside the table or without one.
TFPageEntry* tfPreviewEntryAt(const TFReportRecord* record, int32_t index);
// The entry shown (kept within the table); null without a page table.
TFPageEntry* tfPreviewCurrentEntry(const TFReportRecord* record);
// Shows the entry: its rows become the visible rows, the vertical position its
// preview top; continuation page `continuation` of it is shown.
void tfMakePreviewEntryCurrent(TFReportRecord* record, const TFPageEntry* entry, int32_t continuation);
// Shows continuation page `continuation` of the entry at the current vertical position.
void tfShowPreviewContinuation(TFReportRecord* record, const TFPageEntry* entry, int32_t continuation);
// The visible rows of the preview: the shown entry's. False without a page table.
bool tfPreviewVisibleRows(TFReportRecord* record);
