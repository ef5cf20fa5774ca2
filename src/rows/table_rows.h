/*
 * The row store of a table: its primary, delete and filter buffers, its large-value
 * file, the pool its rows and texts are carved from, the layouts of its rows under
 * either storage, and the number of reports that show its rows (display slots). The
 * store is made by the window-less set-up (or the first insert), hangs from the table
 * record and is released with the report.
 */
#pragma once
#include <cstdint>

#include "model/table_block.h"
#include "rows/row_cells.h"
#include "rows/row_layout.h"
#include "rows/row_places.h"
#include "rows/row_side_table.h"

class TFDataBuffer;
class TFDeleteBuffer;
class TFFilterBuffer;
class TFQueryCriteria;
class TFValuePool;
struct TFRow;
struct TFReportRecord;
struct TFValueFile;

struct TFTableRows {
    TFDataBuffer* primary = nullptr;
    TFDeleteBuffer* deleted = nullptr;   // made when the first row is deleted
    TFFilterBuffer* filter = nullptr;
    TFValueFile* valueFile = nullptr;    // with disk storage only
    TFValuePool* pool = nullptr;         // row records, originals and texts
    TFRowLayout layouts[3];              // by data storage: 0 memory, 1 disk, 2 criteria
    // Query mode: the rows kept aside (the data rows while the criteria rows are shown,
    // else the criteria rows) and the parsed criteria; null until the first switch.
    TFDataBuffer* kept = nullptr;
    TFQueryCriteria* criteria = nullptr;
    uint32_t displaySlots = 1;           // this report and the reports sharing its rows
    uint32_t rowChanges = 0;             // raised by inserts before a row, discards and moves
    TFRowSides side;                     // the rows' extra blocks and change counts
    TFPlainPlaces plainPlaces;           // the owner's rows a plain pass gave no record
};

// The store of the table, or null when none was made.
inline TFTableRows* tfTableRows(const TFTableBlock* table) { return table ? table->rows : nullptr; }
// The store of the record's table, made with its primary and filter buffers (and the
// large-value file for disk storage) when missing. Null when the record has no table.
TFTableRows* tfTableRowsOf(TFReportRecord* record);
// Frees the rows of every buffer, closes the large-value file and forgets the store.
// Runs before the report's heap goes, which takes the rows' heap blocks: rows are
// freed one by one only when they own more (blob object data) or under the
// sanitizer, else their cells go with the pool.
void tfReleaseTableRows(TFReportRecord* record);
// Frees the rows of the delete buffer and empties it. When the store holds no other
// row (no primary, filter or kept-aside row, no criteria, no sharer) and the rows own
// nothing the pool and the report's heap would not take, their cells go in one group
// free of the pool, which a fresh pool replaces; else they are freed one by one.
void tfFreeDeletedRows(TFReportRecord* record);

// The cells of the rows of the record's table under a storage. The table has a store.
TFCellStore tfTableCells(TFReportRecord* record, uint16_t storage);

// The buffer of a kind (0 primary, 1 delete, 2 filter), or null when it is missing or
// the kind is another.
TFDataBuffer* tfBufferByKind(const TFTableBlock* table, int kind);
// The delete buffer, made when missing.
TFDeleteBuffer* tfDeleteBufferOf(TFTableBlock* table);
// The buffer that holds the data rows of the primary buffer: the primary buffer, or in
// query mode (its criteria rows shown) the rows kept aside.
TFDataBuffer* tfPrimaryDataRows(const TFTableRows* rows);

// The row count of the buffer of a kind; 0 when the buffer is missing or the kind is
// not 0, 1 or 2.
uint32_t tfTableBufferRowCount(const TFTableBlock* table, int kind);
// The row counts of the filter and delete buffers (0 when missing).
inline uint32_t tfFilterRowCount(const TFTableBlock* table) { return tfTableBufferRowCount(table, 2); }
inline uint32_t tfDeleteRowCount(const TFTableBlock* table) { return tfTableBufferRowCount(table, 1); }
