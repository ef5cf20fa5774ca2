/*
 * Moving rows into new row layouts (row_rebuild.h). Each value goes through the
 * memory form of its column into the new cell and its old cell is freed; a blob's
 * block moves as it is.
 */
#include "rows/row_rebuild.h"

#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row_cells.h"
#include "rows/table_rows.h"
#include "rows/value_pool.h"

namespace {

// Moves the cell of the column from one image to the other, in their layouts.
void moveCell(const TFCellStore& from, unsigned char* source, const TFCellStore& to, unsigned char* target,
              uint32_t column) {
    if (tfCellIsNull(from, source, column)) return;
    TFCellValue prepared;
    if (from.layout->cells[column].kind == TF_CELL_BLOCK) {
        void* block = reinterpret_cast<void*>(uintptr_t(tfCellWord(from, source, column)));
        if (tfCellPrepare(to, column, block, true, &prepared)) tfCellPut(to, target, column, prepared);
        return;
    }
    {
        const TFLoadedCell value(from, source, column);
        if (tfCellPrepare(to, column, value.get(), false, &prepared)) tfCellPut(to, target, column, prepared);
    }
    tfCellFree(from, source, column);
}

TFRow* rebuildRow(const TFCellStore& from, const TFCellStore& to, TFRow* old, uint32_t fresh) {
    TFRow* row = tfNewRowRecord(to);
    const uint32_t columns = uint32_t(from.layout->cells.size());
    // The identifier, and with it the side entries, stays the row's.
    row->trailer.id = old->trailer.id;
    row->trailer.status = old->trailer.status;
    for (uint32_t c = 1; c < columns; ++c) {
        if (c == fresh) {
            if (from.layout->cells[c].kind != TF_CELL_BLOCK) tfCellFree(from, old->image(), c);
            continue;
        }
        moveCell(from, old->image(), to, row->image(), c);
    }
    // Both records reach the extra block until the old one goes.
    if (unsigned char* oldOriginals = tfRowOriginals(from, old)) {
        unsigned char* newOriginals = tfNewOriginals(to);
        unsigned char* source = tfOriginalsImage(from, oldOriginals);
        unsigned char* target = tfOriginalsImage(to, newOriginals);
        for (uint32_t c = 1; c < columns; ++c) {
            if (!tfKeptBitSet(oldOriginals, c)) continue;
            if (c != fresh) {
                moveCell(from, source, to, target, c);
                tfSetKept(newOriginals, c, true);
            } else {
                tfCellFree(from, source, c);
            }
            tfSetKept(oldOriginals, c, false);
        }
        tfFreeOriginalsBlock(from, old);
        tfSetRowOriginals(to, row, newOriginals);
    }
    tfFreeReplacedRowRecord(from, old);
    return row;
}

}  // namespace

void tfRebuildRowsForColumns(TFReportRecord* record, uint32_t fresh) {
    TFTableBlock* table = record->table;
    TFTableRows* rows = tfTableRows(table);
    if (!rows) return;
    const TFRowLayout old[3] = {rows->layouts[0], rows->layouts[1], rows->layouts[2]};
    for (uint16_t storage = 0; storage <= TF_STORAGE_CRITERIA; ++storage)
        rows->layouts[storage] = tfBuildRowLayout(table, storage);
    TFDataBuffer* buffers[] = {rows->primary, rows->deleted, rows->filter, rows->kept};
    for (TFDataBuffer* b : buffers) {
        if (!b) continue;
        const uint16_t storage = b->storage();
        const TFCellStore to = b->cells();
        const TFCellStore from{to.record, &old[storage <= TF_STORAGE_CRITERIA ? storage : 0], rows->pool, storage,
                               to.side};
        for (uint32_t i = 0; i < b->rowCount(); ++i) b->rows()[i] = rebuildRow(from, to, b->row(i), fresh);
    }
}
