/*
 * Items stored with their originals (see item_store.h).
 */
#include "rows/item_store.h"

#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/table_rows.h"

int tfSetItemWithOriginal(TFReportRecord* record, int kind, uint32_t index, uint32_t column, const void* value,
                          const void* original) {
    TFTableBlock* table = record ? record->table : nullptr;
    if (!table || column < 1 || column >= table->descriptorCount) return TF_ITEM_BAD_COLUMN;
    TFDataBuffer* buffer = tfBufferByKind(table, kind);
    if (!buffer) return TF_ITEM_BAD_BUFFER;
    if (index >= buffer->rowCount()) return TF_ITEM_BAD_ROW;
    return buffer->PutItemWithOriginal(index, column, value, original) ? TF_ITEM_OK : TF_ITEM_WRITE_FAILED;
}
