/*
 * Freeing what a row owns: its display records and kept originals (the per-row
 * records), its item values, and the row as a whole.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct TFRow;
struct TFRowDisplay;
struct TFRowExtra;
struct TFRowSide;
struct ZVHeap;
struct TFTableBlock;

// The row's extra block (row.h), made zeroed when missing in the pool of the store
// that holds the row.
TFRowExtra* tfRowExtraOf(TFReportRecord* record, TFRow* row);
// The slot array of a row's side entry (null: none), or null when it has none: the
// extra block's, or the entry's own word of a table with one slot once it holds a
// record.
TFRowDisplay** tfHeldRowDisplaySlots(TFRowSide* entry);
// The row's display slot array, made with `slots` empty slots when missing (a table
// with one slot keeps it in the row's side entry: no extra block, no block of its own).
TFRowDisplay** tfRowDisplaySlots(TFReportRecord* record, TFRow* row, uint32_t slots);
// The same in the store that holds the row (tfTableCells of the owning report).
TFRowDisplay** tfRowDisplaySlotsIn(const struct TFCellStore& cells, TFRow* row, uint32_t slots);
// Widens the row's slot array (when it has one) to `slots` slots on heap, the new last
// slot empty; a one-slot array moves from the side entry to the extra block (made in
// the store when missing).
void tfWidenRowDisplaySlots(ZVHeap* heap, const struct TFCellStore& cells, TFRow* row, uint32_t slots);
// Frees the row's display records (with their cached group aggregates); its kept
// originals go with the originals block (tfFreeOriginalsBlock).
void tfTableFreeRowRecords(TFTableBlock* table, TFReportRecord* record, TFRow* row);
// Frees the row's records, values, originals block and the row record.
void tfFreeRow(TFReportRecord* record, uint16_t storage, TFRow* row);
