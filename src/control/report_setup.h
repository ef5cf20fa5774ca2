/*
 * The steps that make a compiled report usable, shared by the window-less set-up
 * (tfCreateControl) and the control window's creation handler: row buffers, the jump
 * frame, the event mask, the default display formats, the rows the definition gives
 * with their sort and filter, and the refresh timer of time-dependent objects.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// The table learns its record; a missing primary, delete or filter buffer is made
// (an existing filter buffer keeps its filter), and the edit list is built.
void tfCreateMissingRowBuffers(TFReportRecord* record);
// The record's jump frame, allocated (zeroed) from its heap when it has none.
void tfEnsureJumpFrame(TFReportRecord* record);
// The state set-up gives every report: every event on, the regional decimal
// character, the new-shell flag by the system's version, the label style's row
// visibility, and print preview for a report that holds nested reports.
void tfSetUpReportState(TFReportRecord* record);
// The four default display formats, each date-time one twice (kept when compiled
// before). False, after telling the user which (unless the report may not prompt),
// when the host refuses one of them.
bool tfCompileDefaultFormats(TFReportRecord* record);
// The report's columns bound, the large-value file made, the rows given with the
// definition loaded, sorted, filtered when the report has a filter, and groups and
// aggregates recalculated.
void tfLoadReportRows(TFReportRecord* record);
// True when some object's expressions call TODAY or NOW.
bool tfHasTimeDependentObjects(const TFReportRecord* record);
// For a report with time-dependent objects: an interval of 0 becomes 60000 ms, and a
// record with a window starts timer 1 with the interval, at most 60000 ms.
void tfStartRefreshTimer(TFReportRecord* record);
// The id of the report timer in the control window.
constexpr uintptr_t kRefreshTimer = 1;
// The timer that scrolls a list-behaviour control while a press drags past its
// edges, and its period in ms.
constexpr uintptr_t kListDragTimer = 2;
constexpr uint32_t kListDragPeriod = 100;
