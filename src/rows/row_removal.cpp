/*
 * Row removal and row copies (see row_removal.h).
 */
#include "rows/row_removal.h"

#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row_layout.h"
#include "rows/item_value.h"
#include "rows/row_hooks.h"
#include "rows/row_records.h"
#include "rows/table_rows.h"

bool tfTableIsUpdatable(const TFTableBlock* table) {
    return (table->updateTable && *table->updateTable) || table->methods[0];
}

int tfMoveRowToDeleteBuffer(TFTableBlock* table, int32_t row, int kind, int) {
    if (kind != TF_BUFFER_PRIMARY && kind != TF_BUFFER_FILTER) return -5;
    TFDataBuffer* source = tfBufferByKind(table, kind);
    if (!source || row < 1 || uint32_t(row) > source->rowCount()) return -5;
    uint32_t index = uint32_t(row - 1);
    TFRow* r = source->row(index);
    TFReportRecord* record = source->record();
    // A criteria row of query mode is no data row to delete from the database.
    if (!(r->trailer.status & TF_ROW_NEW) && tfTableIsUpdatable(table) && source->storage() != TF_STORAGE_CRITERIA) {
        TFDeleteBuffer* deleted = tfDeleteBufferOf(table);
        deleted->AppendRow(r);
        // A deleted row keeps no object data of its blobs.
        for (uint32_t c = 1; c < table->descriptorCount; ++c) {
            if (!tfIsBlobType(table->columns[c].type)) continue;
            const void* blob = source->GetItem(index, c);
            if (!blob) continue;
            tfReleaseBlobData(record, c, const_cast<void*>(blob));
            source->FreeItem(index, c);
        }
    } else {
        tfFreeRow(record, source->storage(), r);
    }
    // The gap is closed whatever the keep-slot word says: a kept slot with the count
    // lowered would drop the last row from the buffer.
    source->RemoveRowPointer(index);
    table->tableFlags |= TF_TABLE_ROWS_CHANGED;
    return 0;
}

int32_t tfDeleteRowFromView(TFReportRecord* record, int32_t row, int flag, TFDeletedRow* deleted) {
    TFTableBlock* table = record ? record->table : nullptr;
    TFDataBuffer* primary = table ? tfBufferByKind(table, TF_BUFFER_PRIMARY) : nullptr;
    if (!primary) return -1;
    if (flag) return tfMoveRowToDeleteBuffer(table, row, TF_BUFFER_PRIMARY, 0);
    ++tfTableRows(table)->rowChanges;
    int32_t count = int32_t(primary->rowCount());
    int32_t current = table->currentRow;
    int32_t r = row > 0 ? row - 1 : current;
    if (r < 0 || r >= count) return -1;
    tfAcceptText(record);
    if (deleted) *deleted = {r, table->firstVisibleRow > r, r == count - 1};
    tfMoveRowToDeleteBuffer(table, r + 1, TF_BUFFER_PRIMARY, 0);
    // The current item stays on its data: it moves up with the rows below the deleted
    // one, and to the row above when its own row was the last.
    if (count == 1)
        table->currentRow = -1;
    else if (current >= 0 && (r < current || (r == current && r == count - 1)))
        table->currentRow = current - 1;
    tfRecalcAggregatesDeferred(record);
    return 1;
}

bool tfCopyRowValues(TFReportRecord*, TFDataBuffer* targetBuffer, uint32_t targetIndex,
                     TFDataBuffer* sourceBuffer, uint32_t sourceIndex) {
    const TFTableBlock* table = sourceBuffer->table();
    bool written = true;
    for (uint32_t c = 1; c < table->descriptorCount && written; ++c) {
        const void* value = sourceBuffer->GetItem(sourceIndex, c);
        written = targetBuffer->PutItem(targetIndex, c, value);
        sourceBuffer->ReleaseItem(c, value);
    }
    tfCountRowChange(targetBuffer->cells(), targetBuffer->row(targetIndex));
    return written;
}

int tfTablesHaveSameColumns(const TFTableBlock* a, const TFTableBlock* b) {
    if (a->descriptorCount != b->descriptorCount) return 0;
    auto kind = [](uint8_t type) { return type == 4 ? uint8_t(3) : type; };
    for (uint32_t c = 1; c < a->descriptorCount; ++c)
        if (kind(a->columns[c].type) != kind(b->columns[c].type)) return 0;
    return 1;
}
