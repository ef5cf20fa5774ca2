/*
 * The exported acceptance of a typed text (tf_accept.h): the text is put on the
 * item the way the in-place edit window will put it there, then accepted.
 */
#include "control/export_guard.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/edit_list.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"
#include "tf_accept.h"

namespace {

int32_t acceptText(TFReportRecord* record, int32_t row, int32_t column, const char16_t* text) {
    if (record->table == nullptr) return -5;
    TFTableBlock* table = record->table;
    TFTableRows* rows = tfTableRows(table);
    if (rows == nullptr || rows->primary == nullptr || row < 1 || uint32_t(row) > rows->primary->rowCount())
        return -1;
    const int32_t entry = column >= 1 ? tfFindEditObject(record, uint32_t(column)) : -1;
    if (entry < 0) return -2;
    // The item becomes current without the focus events, as the edit window's typing
    // would find it, and the text counts as typed.
    table->currentRow = row - 1 - table->editObjects[entry]->rowInDetail;
    table->editCurrent = uint32_t(entry);
    return tfAcceptAsTyped(record, text);
}

}  // namespace

TF_EXPORT int32_t DS_AcceptText(TFReportRecord* record, int32_t row, int32_t column, const char16_t* text) {
    return tfReportExport(record, -5, 0, [&](TFReportRecord* report) { return acceptText(report, row, column, text); });
}
