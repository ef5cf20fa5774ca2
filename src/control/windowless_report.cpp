/*
 * The window-less report: the set-up that makes a compiled report usable without a
 * control window, its teardown, and the exported row and item operations on it.
 * Steps that need a window, a renderer or the layout are left to their parts.
 */
#include <cstring>

#include "definition/jump_frame.h"
#include "definition/report_object.h"
#include "definition/report_record.h"
#include "rows/data_buffer.h"
#include "rows/edit_list.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "rows/table_block.h"
#include "rows/table_rows.h"
#include "shr/live_registry.h"
#include "shr/wstr.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

// The control style bit of a report without a window (a DataStore).
constexpr uint32_t kStyleWindowless = 0x0400;

}  // namespace

TF_EXPORT int tfCreateControl(TFTabulaform* reportObject) {
    TFReportRecord* record = reportObject ? reportObject->record() : nullptr;
    if (!record || std::memcmp(record->tag, TF_REPORT_TAG, sizeof(TF_REPORT_TAG)) != 0) return 0;
    record->styleWord |= kStyleWindowless;
    if (record->table) {
        record->table->record = record;
        tfTableRowsOf(record);
        tfDeleteBufferOf(record->table);
        tfBuildEditList(record);
    }
    if (!record->jumpFrame)
        record->jumpFrame = static_cast<TFJumpFrame*>(zvshrPoolAlloc(record->heap, sizeof(TFJumpFrame), 0));
    // The measures that stand for a missing screen.
    record->charWidth = 16;
    record->charHeight = 10;
    record->resolutionX[0] = record->resolutionX[1] = 96;
    record->resolutionY[0] = record->resolutionY[1] = 96;
    if (record->table) tfLoadDefinitionRows(record);
    return 1;
}

TF_EXPORT int DS_Destroy(TFReportRecord* record) { return tfFree(record); }

TF_EXPORT int32_t DS_RowCount(TFReportRecord* record) { return zvshrLiveContains(record) ? tfRowCount(record) : 0; }

TF_EXPORT int32_t DS_InsertRow(TFReportRecord* record, int32_t before) {
    if (!zvshrLiveContains(record) || before < 0) return -5;
    return tfInsertRow(record, before, TF_BUFFER_PRIMARY, 0);
}

TF_EXPORT int32_t DS_DeleteRow(TFReportRecord* record, int32_t row) {
    if (!zvshrLiveContains(record) || row < 0) return -5;
    return tfDeleteRow(record, row, 0);
}

TF_EXPORT int32_t DS_ColumnCount(TFReportRecord* record) {
    if (!zvshrLiveContains(record) || !record->table) return 0;
    return record->table->descriptorCount - 1;
}

TF_EXPORT int32_t DS_FindColumn(TFReportRecord* record, const char16_t* name) {
    if (!zvshrLiveContains(record) || !record->table || !name) return -2;
    const TFTableBlock* table = record->table;
    for (uint32_t c = 1; c < table->descriptorCount; ++c)
        if (table->columns[c].name && _wcsicmp(table->columns[c].name, name) == 0) return int32_t(c);
    return -2;
}

TF_EXPORT int32_t DS_GetColumnType(TFReportRecord* record, int32_t column) {
    if (!zvshrLiveContains(record)) return -5;
    return tfReportGetItemType(record, column);
}

TF_EXPORT int32_t DS_SetItem(TFReportRecord* record, int32_t row, int32_t column, const void* value,
                             int32_t valueKind) {
    if (!zvshrLiveContains(record) || !value) return -5;
    return tfReportSetItem(record, row, column, TF_BUFFER_PRIMARY, value, valueKind);
}

TF_EXPORT int32_t DS_SetItemNull(TFReportRecord* record, int32_t row, int32_t column) {
    if (!zvshrLiveContains(record)) return -5;
    return tfReportSetItemNull(record, row, column, TF_BUFFER_PRIMARY);
}

TF_EXPORT int32_t DS_GetItemFormatted(TFReportRecord* record, int32_t row, int32_t column, char16_t* out,
                                      uint32_t capacity) {
    if (!zvshrLiveContains(record) || !out || capacity == 0) return -5;
    return tfReportGetItemFormatted(record, row, column, out, capacity, TF_BUFFER_PRIMARY, false);
}
