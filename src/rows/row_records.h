/*
 * Freeing what a row owns: its display records and kept originals (the per-row
 * records), its item values, and the row as a whole.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct TFRow;
struct TFRowExtra;
struct TFTableBlock;

// The row's extra block (row.h), made zeroed when missing on the heap of the report
// whose store holds the row.
TFRowExtra* tfRowExtraOf(TFReportRecord* record, TFRow* row);
// Frees the row's display records (with their cached group aggregates) and every
// kept original, clearing their kept marks; the originals block itself stays.
void tfTableFreeRowRecords(TFTableBlock* table, TFReportRecord* record, TFRow* row);
// Frees every item value of the row (object data of blob items released first) and
// makes the items null.
void tfFreeRowValues(TFReportRecord* record, uint16_t storage, TFRow* row);
// Frees the row's records, values, originals block and the row record.
void tfFreeRow(TFReportRecord* record, uint16_t storage, TFRow* row);
