/*
 * Small operations of the report the control, the exports and the host's tables
 * share: its message text, what the last point search found, the chain of
 * drop-down child reports, and the ink and blob items of picture columns. Rows count
 * from 1 unless said otherwise.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFColumnRecord;
struct TFReportRecord;

// The report's message text (the report's own), or a new empty text on its heap
// handed out to the host (tfStgFree gives it back); never null.
char16_t* tfGetReportMessageText(TFReportRecord* record);
// The column number of the object, and the row, the last point search found (0 and
// -1 when it found none).
int32_t tfGetPointedColumn(const TFReportRecord* record);
int32_t tfGetPointedRow(const TFReportRecord* record);
// 1 when the name is the drop-down name (ignoring case) of this report or of a
// report it drops down from, else 0 (also for no name).
int32_t tfIsDropDownNameInChain(const TFReportRecord* record, const char16_t* name);
// Clears the ink of the blob column's items (the column by number) on the row (0:
// every row): 1 when an item was cleared (the ink containers closed and the window
// repainted), -1 otherwise (nothing repainted then).
int32_t tfResetInk(TFReportRecord* record, uint16_t columnId, int32_t row);
// The column's ink container placed over the item of the 0-based row and the
// host's script ink operation run with the three values: 1 when it succeeds, -1
// for an item without a value or a failed operation. The redrawing form places
// the container as a click does, runs the second operation, then closes the ink
// containers and repaints the window.
int32_t tfInkItemExchange(TFReportRecord* record, uint16_t columnId, int32_t row, intptr_t a, intptr_t b,
                          intptr_t c);
int32_t tfInkItemExchangeRedraw(TFReportRecord* record, uint16_t columnId, int32_t row, intptr_t a, intptr_t b,
                                intptr_t c);
// A copy of the picture column's item on the 0-based row as a block {u32 byte
// count, the bytes} on the report heap, which the host frees with tfStgFree (a
// table-blob item's file read whole): 1, or -1 for a column that holds no pictures,
// an item without a value or an item file that cannot be read.
int32_t tfGetBlobItem(TFReportRecord* record, const TFColumnRecord* column, int32_t row, void** block);
// The same for the blob column of the number (from 1).
int32_t tfGetBlobItem(TFReportRecord* record, uint16_t columnId, int32_t row, void** block);
