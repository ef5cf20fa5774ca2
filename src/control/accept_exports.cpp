/*
 * The exported acceptance of a typed text (tf_accept.h): the text is put on the
 * item the way the in-place edit window will put it there, then accepted.
 */
#include "control/export_guard.h"
#include "model/jump_frame.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/edit_list.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"
#include "tf_accept.h"

namespace {

// The edit handed in ends with the call, whatever its outcome (the item keeps its
// value when it was refused): a report without an edit window keeps nothing pending.
class HandedInEdit {
public:
    explicit HandedInEdit(TFReportRecord* record) : record_(record) { record->editFlags |= TF_EDIT_TEXT_CHANGED; }
    ~HandedInEdit() {
        if (zvshrLiveContains(record_)) record_->editFlags &= ~TF_EDIT_TEXT_CHANGED;
    }
    HandedInEdit(const HandedInEdit&) = delete;
    HandedInEdit& operator=(const HandedInEdit&) = delete;

private:
    TFReportRecord* record_;
};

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
    table->editCurrent = uint16_t(entry);
    HandedInEdit edit(record);
    // The null value is handed in as a user types it: a null text would ask for the
    // edit window's text instead.
    char16_t* copy = zvshrPoolStrDup(record->heap, text != nullptr ? text : u"null!", 0);
    try {
        TFJumpFrameGuard frame(record);
        return tfAcceptText(record, copy, 0);
    } catch (const TFJump&) {
        return 0;   // the owner destroyed the report during an event
    }
}

}  // namespace

TF_EXPORT int32_t DS_AcceptText(TFReportRecord* record, int32_t row, int32_t column, const char16_t* text) {
    return tfReportExport(record, -5, 0, [&](TFReportRecord* report) { return acceptText(report, row, column, text); });
}
