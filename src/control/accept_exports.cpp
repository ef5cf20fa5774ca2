/*
 * The exported acceptance of a typed text (tf_accept.h): the text is put on the
 * item the way the in-place edit window will put it there, then accepted.
 */
#include "definition/jump_frame.h"
#include "definition/report_record.h"
#include "objects/object_record.h"
#include "rows/data_buffer.h"
#include "rows/edit_list.h"
#include "rows/row_hooks.h"
#include "rows/table_block.h"
#include "rows/table_rows.h"
#include "shr/live_registry.h"
#include "tf_accept.h"

TF_EXPORT int32_t DS_AcceptText(TFReportRecord* record, int32_t row, int32_t column, const char16_t* text) {
    if (!zvshrLiveContains(record) || record->table == nullptr) return -5;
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
    record->editFlags |= TF_EDIT_TEXT_CHANGED;
    char16_t* copy = text != nullptr ? zvshrPoolStrDup(record->heap, text, 0) : nullptr;
    int answer = 0;
    try {
        TFJumpFrameGuard frame(record);
        answer = tfAcceptText(record, copy, 0);
    } catch (const TFJump&) {
        return 0;   // the owner destroyed the report during an event
    }
    // A refused edit is dropped: the item keeps its value and nothing stays pending.
    if (answer == 0) record->editFlags &= ~TF_EDIT_TEXT_CHANGED;
    return answer;
}
