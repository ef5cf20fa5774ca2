/*
 * Row insertion (see row_insert.h).
 */
#include "rows/row_insert.h"

#include "model/blob_site_hooks.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/initial_value.h"
#include "rows/row_display.h"
#include "rows/row_hooks.h"
#include "rows/row_records.h"
#include "rows/table_rows.h"

namespace {

TFDataBuffer* bufferForInsert(TFTableBlock* table, int kind) {
    if (kind == TF_BUFFER_DELETE) return tfDeleteBufferOf(table);
    return tfBufferByKind(table, kind);
}

// Stores the initial values that are not null into the items of the row at the index
// from column `first` on, which are null there; false when the large-value file
// refused one.
bool storeInitialValues(TFReportRecord* record, TFDataBuffer* buffer, uint32_t index, uint32_t first) {
    const TFTableBlock* table = buffer->table();
    for (uint32_t c = first; c < table->descriptorCount; ++c) {
        const TFTableColumn& column = table->columns[c];
        if (column.computeText) continue;
        void* value = tfInitialValue(record, column);
        if (value && !buffer->SetItem(index, c, value)) return false;
    }
    return true;
}

}  // namespace

int64_t tfTableAppendNewRow(TFTableBlock* table, int kind) {
    if (kind < 0 || kind > 2 || !table->record || !tfTableRowsOf(table->record)) return -1;
    TFDataBuffer* buffer = bufferForInsert(table, kind);
    if (!buffer) return -1;
    TFReportRecord* record = buffer->record();
    uint32_t index = buffer->rowCount();
    // The row is made before its first value so that a table whose columns are all
    // computed still gets one; a value the file refuses takes the whole row back.
    buffer->MakeRowAt(index);
    // A new row is all nulls: only initial values that are not null are stored.
    if (!storeInitialValues(record, buffer, index, 1)) {
        tfFreeRow(record, buffer->storage(), buffer->row(index));
        buffer->RemoveRowPointer(index);
        return -1;
    }
    TFRow* row = buffer->row(index);
    row->trailer.status |= TF_ROW_NEW;
    return index;
}

int64_t tfTableInsertNewRow(TFTableBlock* table, int64_t position, int kind, int32_t shift) {
    int64_t index = tfTableAppendNewRow(table, kind);
    if (index < 0) return -1;
    TFDataBuffer* buffer = tfBufferByKind(table, kind);
    uint32_t count = buffer->rowCount();
    if (position < 1 || position > int64_t(count) || count < 2 || position == int64_t(count)) return index;
    TFRow* row = buffer->row(uint32_t(index));
    buffer->RemoveRowPointer(uint32_t(index));
    return buffer->InsertRowPointerAt(uint32_t(position), row, shift);
}

int64_t tfSetInitialValues(TFReportRecord* record, int kind) {
    if (!record || !record->table) return -1;
    // The nil-is-null edit style is what makes the two appends differ; until edit
    // styles reach the table's columns they give the same row.
    return tfTableAppendNewRow(record->table, kind == 1 || kind == 2 ? kind : TF_BUFFER_PRIMARY);
}

bool tfResetToInitialValues(TFReportRecord* record, int kind, uint32_t index, uint32_t first) {
    TFDataBuffer* buffer = record && record->table ? tfBufferByKind(record->table, kind) : nullptr;
    if (!buffer || index >= buffer->rowCount()) return false;
    for (uint32_t c = first; c < buffer->table()->descriptorCount; ++c) buffer->FreeItem(index, c);
    return storeInitialValues(buffer->record(), buffer, index, first);
}

int32_t tfInsertRowAt(TFReportRecord* record, int32_t before, int kind, int /*keepTransactions*/) {
    TFTableBlock* table = record ? record->table : nullptr;
    TFTableRows* store = table ? tfTableRowsOf(record) : nullptr;
    if (!store) return -1;
    int32_t shift = 0;
    if (kind == TF_BUFFER_PRIMARY) {
        if ((record->state2 & TF_STATE2_NESTED) && !(record->state2 & TF_STATE2_NESTED_CHILD))
            tfDiscardNestedInstances(record);
        if (before != 0) ++store->rowChanges;
        if (record->processing != 7) {
            shift = tfDetailHeightPixels(record);
            tfAcceptText(record);
        }
    }
    int64_t index = tfTableInsertNewRow(table, before, kind, shift);
    if (index < 0) return -1;
    if (tfHasTableBlobs(record)) tfBlobRenumberItems(record, false);
    if (kind != TF_BUFFER_PRIMARY || record->processing == 7) return int32_t(index + 1);
    tfRecalcAggregatesDeferred(record);
    if (table->currentRow >= 0 && table->currentRow >= index &&
        tfNotifyFocusChanging(record, table->currentRow, int32_t(index)))
        ++table->currentRow;
    if (tfBufferByKind(table, kind)->rowCount() == 1) table->currentRow = 0;
    return int32_t(index + 1);
}
