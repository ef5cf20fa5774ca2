/*
 * The report's queries over its rows: finding the first row an expression holds
 * for, the modified rows and the counts of the buffers. Rows count from 1 unless
 * said otherwise; answers are 32-bit.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// The first row from start toward end (down when start > end) for which the
// expression holds, both ends clamped to the rows; 0 when none does or there are no
// rows, -5 for no expression or one that does not compile. The compiled expression
// is kept for the next find of the same text.
int32_t tfFindRow(TFReportRecord* record, const char16_t* expression, int32_t start, int32_t end);
// From the row (below 1: the first) down, the first row that starts a group of a
// level from 1 to `level` (below 1: 1); 0 when none does.
int32_t tfFindGroupChangeRow(TFReportRecord* record, int32_t row, int32_t level);
// The first modified row after the row (0 starts at the first) of buffer 0, 1 or 2;
// its number or 0; -5 for a negative row, another buffer or query mode.
int32_t tfNextModifiedRow(TFReportRecord* record, int32_t after, int32_t buffer);
// The rows of the delete buffer.
int32_t tfGetDeletedCount(TFReportRecord* record);
// The groups and the values computed over rows recalculated, the window repainted
// (16-bit): 0, or -5 for a rich-text report.
int16_t tfRecalcGroups(TFReportRecord* record);
