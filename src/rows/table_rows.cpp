/*
 * The row stores of tables. A store hangs from its table record and goes with its
 * report (tfReleaseTableRows runs before the report's heap is freed).
 */
#include "rows/table_rows.h"

#include "host/shr/heap.h"
#include "model/ink_site_hooks.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"
#include "rows/query_criteria.h"
#include "rows/row_hooks.h"
#include "rows/row_layout.h"
#include "rows/row_operations.h"
#include "rows/row_records.h"
#include "rows/row_sharing.h"
#include "rows/value_file.h"
#include "rows/value_pool.h"

TFTableRows* tfTableRowsOf(TFReportRecord* record) {
    if (!record || !record->table) return nullptr;
    TFTableBlock* table = record->table;
    if (TFTableRows* rows = tfTableRows(table)) return rows;
    auto* rows = new TFTableRows;
    rows->pool = new TFValuePool(record->heap);
    rows->layouts[0] = tfBuildRowLayout(table, 0);
    rows->layouts[1] = tfBuildRowLayout(table, 1);
    rows->layouts[2] = tfBuildRowLayout(table, TF_STORAGE_CRITERIA);
    rows->primary = new TFDataBuffer(record, table);
    rows->filter = new TFFilterBuffer(record, table);
    table->rows = rows;
    if (table->dataStorage != 0 && !tfCreateValueFile(record)) {
        rows->primary->SetStorage(0);
        rows->filter->SetStorage(0);
    }
    return rows;
}

namespace {

// Whether the rows own anything that freeing the pool and the report's heap would not
// free: the object data of blob items, released through their layout objects. Under
// the sanitizer every row is freed on its own all the same, so that a use of a freed
// row is caught.
bool rowsNeedFreeingOneByOne(const TFTableBlock* table) {
    if (zvshrHeapChecksEachFree()) return true;
    for (uint32_t c = 1; c < table->descriptorCount; ++c)
        if (tfIsBlobType(table->columns[c].type)) return true;
    return false;
}

// Whether the delete buffer's rows are the only cells of the store's pool, so that the
// pool may go as a whole.
bool onlyDeletedRowsInPool(const TFTableBlock* table, const TFTableRows* rows) {
    if (rowsNeedFreeingOneByOne(table) || rows->valueFile || rows->criteria || tfHasSharers(table) ||
        rows->displaySlots != 1)
        return false;
    const TFDataBuffer* others[] = {rows->primary, rows->filter, rows->kept};
    for (const TFDataBuffer* b : others)
        if (b && b->rowCount() != 0) return false;
    return true;
}

}  // namespace

void tfFreeDeletedRows(TFReportRecord* record) {
    TFTableRows* rows = tfTableRows(record->table);
    TFDataBuffer* deleted = rows ? rows->deleted : nullptr;
    if (!deleted || deleted->rowCount() == 0) return;
    TFReportRecord* home = rows->primary->record();
    if (onlyDeletedRowsInPool(record->table, rows)) {
        // Display records hold heap blocks of their own (group breaks, aggregates);
        // the side entries are cleared, the extra blocks going with the pool.
        const TFCellStore cells = deleted->cells();
        for (uint32_t i = 0; i < deleted->rowCount(); ++i) {
            TFRow* row = deleted->row(i);
            if (!row) continue;
            if (tfHeldRowDisplaySlots(cells.side->Find(row->trailer.id)))
                tfTableFreeRowRecords(record->table, home, row);
            rows->side.Set(row->trailer.id, TFRowSide{});
        }
        TFValuePool* fresh = new TFValuePool(home->heap);
        delete rows->pool;
        rows->pool = fresh;
    } else {
        tfFreeRowRange(record, deleted, 0, deleted->rowCount() - 1);
    }
    // The row array goes with the rows, or every update would leave one on the heap.
    // A bound nested child's instance takes back, when it unbinds, whatever array the
    // buffer holds then (as after the array grew).
    deleted->TFDataBuffer::Reset();
}

void tfReleaseTableRows(TFReportRecord* record) {
    if (!record || !record->table) return;
    // A report that shows or lends rows lets go of them first: what it frees below is
    // its own store only.
    tfEndDataSharing(record);
    TFTableRows* rows = tfTableRows(record->table);
    if (!rows) return;
    // The ink pictures' shared containers go with the rows that share them.
    if (record->table->inkContainers) tfInkCloseAll(record);
    // Row records, originals and texts are cells of the pool, which goes below in one
    // group free; extra blocks and display records go with the report's heap.
    const bool oneByOne = rowsNeedFreeingOneByOne(record->table);
    TFDataBuffer* buffers[] = {rows->primary, rows->deleted, rows->filter, rows->kept};
    // Every buffer's rows go before any buffer does: freeing a row reaches the store's
    // home record through the primary buffer.
    for (TFDataBuffer* b : buffers) {
        if (!b) continue;
        if (oneByOne) b->FreeAllRows();
        b->SetRowCount(0);
    }
    for (TFDataBuffer* b : buffers) delete b;
    delete rows->criteria;
    tfCloseValueFile(record);
    delete rows->pool;
    record->table->rows = nullptr;
    delete rows;
}

TFCellStore tfTableCells(TFReportRecord* record, uint16_t storage) {
    // The rows live on the heap of the report whose store this is, also when another
    // report that shares them asks.
    TFTableRows* rows = record->table->rows;
    TFReportRecord* home = rows->primary ? rows->primary->record() : record;
    return TFCellStore{home, &rows->layouts[storage <= TF_STORAGE_CRITERIA ? storage : 0], rows->pool, storage,
                       &rows->side};
}

TFDataBuffer* tfBufferByKind(const TFTableBlock* table, int kind) {
    TFTableRows* rows = tfTableRows(table);
    if (!rows) return nullptr;
    switch (kind) {
    case TF_BUFFER_PRIMARY: return rows->primary;
    case TF_BUFFER_DELETE: return rows->deleted;
    case TF_BUFFER_FILTER: return rows->filter;
    default: return nullptr;
    }
}

TFDataBuffer* tfPrimaryDataRows(const TFTableRows* rows) {
    if (!rows || !rows->primary) return nullptr;
    const bool criteriaShown = rows->primary->storage() == TF_STORAGE_CRITERIA && rows->kept;
    return criteriaShown ? rows->kept : rows->primary;
}

TFDeleteBuffer* tfDeleteBufferOf(TFTableBlock* table) {
    TFTableRows* rows = tfTableRows(table);
    if (!rows) return nullptr;
    if (!rows->deleted) rows->deleted = new TFDeleteBuffer(rows->primary->record(), rows->primary->table());
    return rows->deleted;
}

uint32_t tfTableBufferRowCount(const TFTableBlock* table, int kind) {
    TFDataBuffer* buffer = tfBufferByKind(table, kind);
    return buffer ? buffer->rowCount() : 0;
}
