/*
 * Taking rows apart: moving a deleted row into the delete buffer (or freeing it when
 * no update will need it), deleting a row of the report, copying the values of one
 * row into another, and the column check of copies between reports.
 */
#pragma once
#include <cstdint>

class TFDataBuffer;
struct TFReportRecord;
struct TFTableBlock;

// Whether deleted rows must be kept for the update: the table names an update table,
// or it has a delete method.
bool tfTableIsUpdatable(const TFTableBlock* table);
// Moves the 1-based row of the primary (0) or filter (2) buffer to the delete buffer
// when it is a retrieved row of an updatable table; frees it otherwise. Answers 0, or
// -5 for another kind, a missing buffer or a row out of range. The source gap is always
// closed (the keep-slot word is taken for its callers and has no effect).
int tfMoveRowToDeleteBuffer(TFTableBlock* table, int32_t row, int kind, int keepSlot);
// Where a deleted row stood in the view, for the view's own steps after the layout.
struct TFDeletedRow {
    int32_t row = -1;          // 0-based; -1 when nothing was deleted
    bool aboveView = false;    // it lay above the first visible row
    bool wasLast = false;      // it was the last row
};
// The report's delete of a primary row (1-based; 0 for the current row). With a flag
// only the move to the delete buffer is made and its answer given. Answers 1, or -1
// for an empty buffer, a row out of range or row 0 without a current row.
int32_t tfDeleteRowFromView(TFReportRecord* record, int32_t row, int flag, TFDeletedRow* deleted = nullptr);
// Copies every item of the source row into the target row (blobs become null);
// the target row's change count rises once. False when the large-value file could
// not take a value (the items stored so far stay).
bool tfCopyRowValues(TFReportRecord* target, TFDataBuffer* targetBuffer, uint32_t targetIndex,
                     TFDataBuffer* sourceBuffer, uint32_t sourceIndex);
// 1 when both tables have the same columns by type (date and datetime alike), else 0.
int tfTablesHaveSameColumns(const TFTableBlock* a, const TFTableBlock* b);
