/*
 * The report's current item: its row and column, the number of the current row, the
 * window of its editor, and the tab order of the column objects. Rows count from 1.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFColumnRecord;
struct TFReportRecord;

// The current row and column (column 0 without a current column): 0, or -3 for a
// nested child, without rows or without column objects in the tab order (16-bit).
int16_t tfCurrentRowCol(TFReportRecord* record, int32_t* row, int32_t* column);
// The current column's number, or with wantName its object's name (the column's
// name when the object has none); 0 for a nested child, without rows or without a
// current column.
intptr_t tfCurrentColumn(TFReportRecord* record, int32_t wantName);
// The current row's number (in rows across, the column object's row counts); 0 for a
// nested child or without rows.
int32_t tfGetCurrentRowNumber(TFReportRecord* record);
// The window of the current item's editor: the edit window in query mode; 0 for a
// nested child, without rows, without a current column or an editor window.
HWND tfGetCurrentItemWindow(TFReportRecord* record);
// Sets the tab sequence of the column's object (the given object, else the first of
// the column in the tab order); 0 takes it out of the tab order. The tab order is
// sorted again and the current column is none when it left the order. Answers the
// old sequence (0 for none); -5 for a negative sequence or a nested child, -2 for a
// crosstab, a column out of range, no such object or one outside the detail band.
int16_t tfSetTabOrder(TFReportRecord* record, int32_t column, int32_t sequence, TFColumnRecord* object);
