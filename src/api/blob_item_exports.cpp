/*
 * The exported activation of a database blob object (tfOleActivateItem of
 * include/tf_ole.h) and its body, which the host's semantic table reaches too.
 */
#include "api/blob_item_activation.h"

#include "control/export_guard.h"
#include "model/blob_site_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/report_scope.h"
#include "rows/table_rows.h"
#include "tf_ole.h"

// Checks a one-based row and column against the report's table, then opens the blob object that
// presents the column. The exported call reaches the same body through its window and narrows the
// answer to 16 bits.
int32_t tfActivateBlobItem(TFReportRecord* outer, int32_t row, int32_t column) {
    TFReportScope scope(outer);
    TFReportRecord* record = scope.record();
    TFTableBlock* table = record ? record->table : nullptr;
    if (!table || !record->reportObject) return -5;
    // Columns count from 1, so index 0 is refused and the highest valid column is descriptorCount
    // - 1.
    if (column < 1 || uint32_t(column) >= table->descriptorCount) return -2;
    TFObjectRecord* object = table->columns[column].presenter;
    if (!object) return -5;
    // This check has to precede the cast below, which treats the object as a blob record.
    if (object->kind != TF_OBJ_TABLEBLOB) return -2;
    const TFDataBuffer* primary = tfBufferByKind(table, TF_BUFFER_PRIMARY);
    if (!primary || row < 1 || uint32_t(row) > primary->rowCount()) return -1;
    return tfBlobActivateObject(record, reinterpret_cast<TFTableBlobRecord*>(object), row - 1, uint16_t(column));
}

int16_t tfOleActivateItem(HWND__* window, int32_t row, int32_t column, int32_t) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return int16_t(tfActivateBlobItem(record, row, column)); });
}
