/*
 * The row store of a table: its primary, delete and filter buffers, its large-value
 * file and the number of reports that show its rows (display slots). The store is
 * made by the window-less set-up (or the first insert) and released with the report;
 * it is found from the table record.
 */
#pragma once
#include <cstdint>

class TFDataBuffer;
class TFDeleteBuffer;
class TFFilterBuffer;
struct TFRow;
struct TFReportRecord;
struct TFTableBlock;
struct TFValueFile;

struct TFTableRows {
    TFDataBuffer* primary = nullptr;
    TFDeleteBuffer* deleted = nullptr;   // made when the first row is deleted
    TFFilterBuffer* filter = nullptr;
    TFValueFile* valueFile = nullptr;    // with disk storage only
    uint32_t displaySlots = 1;           // this report and the reports sharing its rows
    uint32_t rowChanges = 0;             // raised by inserts before a row, discards and moves
};

// The store of the table, or null when none was made.
TFTableRows* tfTableRows(const TFTableBlock* table);
// The store of the record's table, made with its primary and filter buffers (and the
// large-value file for disk storage) when missing. Null when the record has no table.
TFTableRows* tfTableRowsOf(TFReportRecord* record);
// Frees the rows of every buffer, closes the large-value file and forgets the store.
// Runs before the report's heap goes.
void tfReleaseTableRows(TFReportRecord* record);

// The buffer of a kind (0 primary, 1 delete, 2 filter), or null when it is missing or
// the kind is another.
TFDataBuffer* tfBufferByKind(const TFTableBlock* table, int kind);
// The delete buffer, made when missing.
TFDeleteBuffer* tfDeleteBufferOf(TFTableBlock* table);
// The buffer kind whose row array this is, or -1.
int tfBufferKindOfRows(const TFTableBlock* table, TFRow** rows);
