/*
 * Selecting rows of a report from outside: a host, or a dialog that marks the row
 * it drags. Selected rows paint highlighted.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Selects (or deselects) primary row `row` from 1, every row for 0 or less, and
// repaints the window: 0; -1 for a row beyond the row count; -5 for a rich-text
// report or a nested child.
int32_t tfSelectRow(TFReportRecord* record, int32_t row, bool select);
