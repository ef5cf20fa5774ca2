/*
 * The report's small shared operations (report_item_helpers.h).
 */
#include "control/report_item_helpers.h"

#include <cstring>

#include "expr/attr_eval.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/handed_out.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/edit_item_look.h"
#include "paint/paint_service.h"
#include "paint/view_geometry.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"
#include "tf_window.h"

namespace {

bool holdsPictures(const TFReportRecord* record, const TFColumnRecord* column) {
    const TFTableBlock* table = record->table;
    if (!table || !column || column->columnId < 1 || column->columnId >= table->descriptorCount) return false;
    uint8_t type = table->columns[column->columnId].type;
    return type == TF_COL_BLOB || type == TF_COL_BLOB2;
}

// A copy on the report's heap of the primary item of the 0-based row (its byte count,
// then the bytes), or null when the row has none. The buffer is asked directly: the
// item views of expressions show no blobs.
void* copyPictureItem(TFReportRecord* record, const TFColumnRecord* column, int32_t row) {
    TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    if (!primary || row < 0 || uint32_t(row) >= primary->rowCount()) return nullptr;
    const void* item = primary->GetItemOriginal(uint32_t(row), column->columnId, false);
    if (!item) return nullptr;
    uint32_t count = 0;
    std::memcpy(&count, item, sizeof count);
    void* copy = zvshrPoolAlloc(record->heap, sizeof count + count, 0);
    if (copy) std::memcpy(copy, item, sizeof count + count);
    // An item kept in the large-value file is read into a block of its own.
    if (primary->storage() != 0) primary->ReleaseItem(column->columnId, item);
    return copy;
}

}  // namespace

char16_t* tfGetReportMessageText(TFReportRecord* record) {
    if (record->messageText) return record->messageText;
    return tfHandOutText(record, static_cast<char16_t*>(zvshrPoolAlloc(record->heap, sizeof(char16_t), 0)));
}

int32_t tfGetPointedColumn(const TFReportRecord* record) {
    const TFObjectRecord* object = record->pointedObject;
    if (!object || object->kind != TF_OBJ_COLUMN) return 0;
    return reinterpret_cast<const TFColumnRecord*>(object)->columnId;
}

int32_t tfGetPointedRow(const TFReportRecord* record) { return record->pointedObject ? record->pointedRow : -1; }

int32_t tfIsDropDownNameInChain(const TFReportRecord* record, const char16_t* name) {
    if (!name) return 0;
    for (const TFReportRecord* r = record; r && (r->styleWord & TF_STYLE_DROPDOWN) && r->dropDownName;
         r = r->dropDownParent)
        if (_wcsicmp(r->dropDownName, name) == 0) return 1;
    return 0;
}

int32_t tfResetInk(TFReportRecord* record, const TFColumnRecord* column, int32_t row) {
    TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    const int32_t count = primary ? int32_t(primary->rowCount()) : 0;
    if (row < 0 || row > count || count == 0 || !holdsPictures(record, column)) return -1;
    // Ink data lives with the ink controls of the host's ink sites, which the report
    // has none of: no item holds ink to clear.
    return -1;
}

int32_t tfGetBlobItem(TFReportRecord* record, const TFColumnRecord* column, int32_t row, void** block) {
    if (!block || !holdsPictures(record, column)) return -1;
    void* copy = copyPictureItem(record, column, row);
    if (!copy) return -1;
    *block = tfHandOutText(record, static_cast<char16_t*>(copy));
    return 1;
}
