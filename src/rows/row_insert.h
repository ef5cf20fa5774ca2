/*
 * Inserting rows: a new row with the initial values of its columns, marked new, at
 * the end of a buffer or before a given row; the report's insert that keeps the
 * current row on the same data.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct TFRow;
struct TFTableBlock;

// Appends a new row with initial values to the buffer of the kind (0, 1, 2); answers
// its 0-based index, or -1 for another kind, a missing store, or a value the
// large-value file could not take (no row is then added).
int64_t tfTableAppendNewRow(TFTableBlock* table, int kind);
// Appends a new row and, when position is 1 to the new row count and the buffer has at
// least two rows, moves it before the row at that 1-based position (the rows that move
// down have their positions raised by shift). Answers the new row's index, or -1.
int64_t tfTableInsertNewRow(TFTableBlock* table, int64_t position, int kind, int32_t shift);
// The same append reached from the report record (data import, access by path): the
// kinds 1 and 2 name the delete and filter buffers, any other the primary buffer.
int64_t tfSetInitialValues(TFReportRecord* record, int kind);
// Frees the items of the 0-based row of the buffer of the kind from column `first` on
// and stores the columns' initial values there, as a new row has them. False for a
// missing buffer or row, or when the large-value file refused a value (the item is
// left null).
bool tfResetToInitialValues(TFReportRecord* record, int kind, uint32_t index, uint32_t first);
// The report's insert: before is the 1-based row to insert before (0, or past the end,
// appends). Accepts the pending edit first (and, in a report with nested reports,
// discards their instances); in the primary buffer the current row
// moves down with its data when the row goes before it, and the first row of an empty
// report becomes current. Answers the 1-based number of the new row, -1 without a
// table, or when the row could not be made.
int32_t tfInsertRowAt(TFReportRecord* record, int32_t before, int kind, int keepTransactions);
