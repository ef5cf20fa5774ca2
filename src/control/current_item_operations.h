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
