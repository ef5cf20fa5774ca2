/*
 * The report's small shared operations (report_item_helpers.h).
 */
#include "control/report_item_helpers.h"

#include <cstring>
#include <vector>

#include "expr/attr_eval.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/handed_out.h"
#include "model/ink_item.h"
#include "model/ink_site_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/window_repaint.h"
#include "objects/blob_column.h"
#include "objects/edit_style.h"
#include "paint/edit_item_look.h"
#include "paint/paint_service.h"
#include "paint/view_geometry.h"
#include "rows/blob_values.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"
#include "tf_window.h"

namespace {

// Answers questions about a report's message text, pointed object and drop-down names, and clears,
// exchanges or copies the values of its blob columns. This check guards the blob work: it refuses
// a record without a table and a column number outside 1 to descriptorCount - 1, so code that runs
// after it may index the columns directly. Ink work also asks that the column's presenter be an
// ink picture, while the blob copy takes either blob type. Row numbers differ between entries:
// clearing ink counts from 1 with 0 for all rows, the others count from 0.
bool holdsPictures(const TFReportRecord* record, uint16_t columnId) {
    const TFTableBlock* table = record->table;
    if (!table || columnId < 1 || columnId >= table->descriptorCount) return false;
    uint8_t type = table->columns[columnId].type;
    return type == TF_COL_BLOB || type == TF_COL_BLOB2;
}

// A copy on the report's heap of the primary item of the 0-based row (its byte count,
// then the bytes), or null when the row has none. The buffer is asked directly: the
// item views of expressions show no blobs.
void* copyPictureItem(TFReportRecord* record, uint16_t columnId, int32_t row) {
    // The table is used without a test here, because the caller has already passed holdsPictures.
    TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    if (!primary || row < 0 || uint32_t(row) >= primary->rowCount()) return nullptr;
    const void* item = primary->GetItemOriginal(uint32_t(row), columnId, false);
    if (!item) return nullptr;
    // A table-blob item's data are its file's content, read whole.
    std::vector<uint8_t> bytes;
    // The outcome is kept in a variable so that the item is released on the failing path as well
    // as on the good one.
    const bool read = tfBlobValueBytes(record, columnId, item, &bytes);
    primary->ReleaseItem(columnId, item);
    if (!read) return nullptr;
    const auto count = uint32_t(bytes.size());
    // The block is the count followed directly by the bytes: a 5-byte picture takes 4 + 5 = 9
    // bytes. An empty value that was read still gives a 4-byte block with count 0, which differs
    // from the null of a missing value.
    auto* copy = static_cast<uint8_t*>(zvshrPoolAlloc(record->heap, sizeof count + count, 0));
    std::memcpy(copy, &count, sizeof count);
    if (count) std::memcpy(copy + sizeof count, bytes.data(), count);
    return copy;
}

}  // namespace

char16_t* tfGetReportMessageText(TFReportRecord* record) {
    if (record->messageText) return record->messageText;
    // The pool memory comes zeroed, so the one character is already the terminator. The record's
    // own messageText stays null, and a later call makes another text.
    return tfHandOutText(record, static_cast<char16_t*>(zvshrPoolAlloc(record->heap, sizeof(char16_t), 0)));
}

int32_t tfGetPointedColumn(const TFReportRecord* record) {
    const TFObjectRecord* object = record->pointedObject;
    // The kind has to be tested before the cast, since only a column's record has a columnId to
    // read.
    if (!object || object->kind != TF_OBJ_COLUMN) return 0;
    return reinterpret_cast<const TFColumnRecord*>(object)->columnId;
}

// The stored row counts only together with a pointed object; without one it is ignored.
int32_t tfGetPointedRow(const TFReportRecord* record) { return record->pointedObject ? record->pointedRow : -1; }

int32_t tfIsDropDownNameInChain(const TFReportRecord* record, const char16_t* name) {
    if (!name) return 0;
    // The climb ends at the first report that lacks the drop-down style or a name, even if that
    // report has a parent, so names above such a gap are not compared.
    for (const TFReportRecord* r = record; r && (r->styleWord & TF_STYLE_DROPDOWN) && r->dropDownName;
         r = r->dropDownParent)
        if (_wcsicmp(r->dropDownName, name) == 0) return 1;
    return 0;
}

int32_t tfResetInk(TFReportRecord* record, uint16_t columnId, int32_t row) {
    TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    const int32_t count = primary ? int32_t(primary->rowCount()) : 0;
    // Row 0 passes as the request for all rows, and an empty buffer is refused whatever the row.
    // The column check comes before the loop because the loop indexes the column array.
    if (row < 0 || row > count || count == 0 || !holdsPictures(record, columnId)) return -1;
    bool cleared = false;
    // Turns the 1-based row into a half-open range: row 3 visits only index 2, while row 0 in a
    // buffer of 5 rows visits 0 to 4.
    for (int32_t r = row ? row - 1 : 0; r < (row ? row : count); ++r) {
        auto* item = const_cast<TFInkItem*>(static_cast<const TFInkItem*>(primary->GetItem(uint32_t(r), columnId)));
        if (!item || tfBlobPresenterKind(record->table->columns[columnId]) != TF_OBJ_INKPIC) continue;
        // tfInkSetItemData receives the item alone, so the item must carry its row and buffer
        // before the call.
        item->row = r;
        item->buffer = TF_BUFFER_PRIMARY;
        // The call stands left of the ||, so it runs for each item; the other way round, the first
        // success would skip the clearing of the later rows.
        cleared = tfInkSetItemData(item, nullptr) == 1 || cleared;
    }
    if (!cleared) return -1;
    tfInkDeactivateAll(record);
    tfInvalidateReportWindow(record, nullptr);
    tfUpdateReportWindow(record);
    return 1;
}

namespace {

// The item of an ink column on the 0-based primary row, or null.
TFInkItem* inkItemAt(TFReportRecord* record, uint16_t columnId, int32_t row) {
    // The presenter kind is asked last, once holdsPictures has shown that the column number is a
    // valid index.
    TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    if (!primary || row < 0 || uint32_t(row) >= primary->rowCount() || !holdsPictures(record, columnId) ||
        tfBlobPresenterKind(record->table->columns[columnId]) != TF_OBJ_INKPIC)
        return nullptr;
    return const_cast<TFInkItem*>(static_cast<const TFInkItem*>(primary->GetItem(uint32_t(row), columnId)));
}

// Shared body of both exchange entries. The first lookup refuses a row or column without an ink
// item before any container is placed; redraw then selects the placement mode, the operation and
// what follows it.
int32_t exchange(TFReportRecord* record, uint16_t columnId, int32_t row, bool redraw, intptr_t a, intptr_t b,
                 intptr_t c) {
    TFInkItem* item = inkItemAt(record, columnId, row);
    if (!item) return -1;
    tfInkPositionSite(record, record->table->columns[columnId].presenter, row, columnId, redraw ? 1 : 98);
    // The placement may accept an edit that changed the rows: the item is looked up again.
    item = inkItemAt(record, columnId, row);
    const int32_t answer = tfInkOperation(item, redraw, a, b, c);
    // Without redraw, success needs a non-negative answer and an item that has a container after
    // the operation. The ink containers are not closed on this path and the window is not
    // repainted.
    if (!redraw) return answer >= 0 && item && item->container ? 1 : -1;
    tfInkDeactivateAll(record);
    tfInvalidateReportWindow(record, nullptr);
    tfUpdateReportWindow(record);
    // Once the item was found, the redrawing form answers 1 and does not look at the operation's
    // own answer.
    return 1;
}

}  // namespace

int32_t tfInkItemExchange(TFReportRecord* record, uint16_t columnId, int32_t row, intptr_t a, intptr_t b,
                          intptr_t c) {
    return exchange(record, columnId, row, false, a, b, c);
}

int32_t tfInkItemExchangeRedraw(TFReportRecord* record, uint16_t columnId, int32_t row, intptr_t a, intptr_t b,
                                intptr_t c) {
    return exchange(record, columnId, row, true, a, b, c);
}

int32_t tfGetBlobItem(TFReportRecord* record, const TFColumnRecord* column, int32_t row, void** block) {
    // A null column answers -1 before its number would be read.
    return column ? tfGetBlobItem(record, column->columnId, row, block) : -1;
}

int32_t tfGetBlobItem(TFReportRecord* record, uint16_t columnId, int32_t row, void** block) {
    // Also keeps copyPictureItem from being reached with a record that has no table.
    if (!block || !holdsPictures(record, columnId)) return -1;
    void* copy = copyPictureItem(record, columnId, row);
    if (!copy) return -1;
    *block = tfHandOutText(record, static_cast<char16_t*>(copy));
    // The caller's pointer is written only on this path and keeps its value on each -1. The cast
    // to characters merely suits tfHandOutText; the block holds a count and bytes, not text.
    return 1;
}
