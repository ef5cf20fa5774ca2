/*
 * Selecting rows of a report from outside: a host, or a dialog that marks the row
 * it drags, and asking which rows are selected. Selected rows paint highlighted.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Selects (or deselects) primary row `row` from 1, every row for 0 or less, and
// repaints the window: 0; -1 for a row beyond the row count; -5 for a rich-text
// report or a nested child.
int32_t tfSelectRow(TFReportRecord* record, int32_t row, bool select);
// Whether primary row `row` (from 1) is selected: 1 or 0; -1 for a row outside the
// rows; 0 for a nested child.
int32_t tfIsRowSelected(TFReportRecord* record, int32_t row);
// The first selected primary row after `row` (from 1; 0 or less starts at the first
// row): its number, or 0 when none is, and for a nested child.
int32_t tfNextSelectedRow(TFReportRecord* record, int32_t row);
