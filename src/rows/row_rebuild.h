/*
 * Rows rebuilt after the table's columns changed at run time (a column added, or a
 * deleted column's slot taken by a new one): every row of the three buffers gets a
 * new record in the row layout of the columns as they are now.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Rebuilds the row layouts and every row into them: each item keeps its value and
// kept original, statuses, identifiers, positions and what hangs from the row's extra
// block stay; the item of column `fresh` starts null without an original.
void tfRebuildRowsForColumns(TFReportRecord* record, uint32_t fresh);
