/*
 * The exported current-item editing functions (tf_current.h): making an item current
 * through its editor, putting a text into the editor as if typed, reading the
 * editor's text and its length; and the control's accept message (0x53A). Rows and
 * columns count from 1.
 */
#include <algorithm>

#include "control/current_item_editor.h"
#include "control/editor_text.h"
#include "control/editor_windows.h"
#include "control/export_guard.h"
#include "host/shr/heap.h"
#include "model/editor_slots.h"
#include "model/jump_frame.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/paint.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "tf_current.h"

namespace {

constexpr uint16_t kCrosstab = 4;
constexpr uint16_t kNoTabStop = 0x7FFE;

bool nestedOrCrosstab(const TFReportRecord* record) {
    return (record->state2 & TF_STATE2_NESTED_CHILD) || record->processing == kCrosstab;
}

bool hasTabOrder(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    return table && table->editCount > 0 && table->editObjects[0]->tabSequence != kNoTabStop;
}

// The tab index of the column's object shown on the row's line (rows from 0), or -1.
int32_t tabIndexOf(const TFReportRecord* record, int32_t column, int32_t row) {
    const TFTableBlock* table = record->table;
    const int32_t perLine = std::max(record->rowsPerDetail, 1);
    for (uint32_t i = 0; i < table->editCount; ++i) {
        const TFColumnRecord* object = table->editObjects[i];
        if (object->columnId != column || object->tabSequence == kNoTabStop) continue;
        if (perLine > 1 && object->rowInDetail != row % perLine) continue;
        return i;
    }
    return -1;
}

}  // namespace

int16_t tfSetCurrentItem(TFReportRecord* record, int32_t row, int32_t column) {
    if (nestedOrCrosstab(record)) return -3;
    if (row < 1 || row > tfRowCount(record)) return -1;
    TFTableBlock* table = record->table;
    try {
        TFJumpFrameGuard frame(record);
        if (!hasTabOrder(record) || column == 0) {
            if (row - 1 != table->currentRow && tfNotifyFocusChanging(record, table->currentRow, row - 1)) {
                table->currentRow = row - 1;
                tfActivateEditor(record);
            }
            return 0;
        }
        if (column < 1 || column >= table->descriptorCount) return -2;
        const int32_t tab = tabIndexOf(record, column, row - 1);
        if (tab < 0) return -4;
        const int32_t lineRow = row - 1 - table->editObjects[tab]->rowInDetail;
        // A refused text or row change ends the move: the caller must not take the
        // old item for the new one.
        if (!tfMoveToItem(record, lineRow, tab)) return -1;
        if (record->window) {
            InvalidateRect(record->window, nullptr, TRUE);
            UpdateWindow(record->window);
        }
        return 0;
    } catch (const TFJump&) {
        return -1;
    }
}

int32_t tfFocusColumnAt(TFReportRecord* record, int32_t column, int32_t row) {
    return tfSetCurrentItem(record, row, column);
}

namespace {

bool currentItemEditable(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    return !nestedOrCrosstab(record) && tfRowCount(const_cast<TFReportRecord*>(record)) > 0 && table &&
           table->editCurrent < table->editCount && hasTabOrder(record);
}

}  // namespace

int16_t tfSetCurrentEditText(TFReportRecord* record, const char16_t* text) {
    if (!currentItemEditable(record)) return -3;
    tfSyncCurrentEditor(record);
    tfLoadEditorText(record, text);
    record->editFlags |= TF_EDIT_TEXT_CHANGED;
    record->editorState |= TF_EDITOR_MODIFIED;
    return 0;
}

int32_t tfCurrentEditText(TFReportRecord* record, std::u16string* out) {
    if (!currentItemEditable(record)) return -3;
    char16_t* text = tfGetEditText(record);
    if (!text) return -6;
    *out = text;
    zvshrPoolFree(record->heap, text);
    return 0;
}

int32_t tfAcceptTextAndClear(TFReportRecord* record) {
    const int accepted = tfAcceptText(record);
    if (!zvshrLiveContains(record)) return -1;
    if (tfEditorsHaveWindows(record)) return accepted ? 1 : -1;
    // A window-less report lets go of its pending text either way: no one could
    // correct a refused one in an editor, and kept pending it would refuse every
    // later move. The refused item keeps its value.
    if (TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot)) {
        slot->pendingText.clear();
        slot->hasPendingText = false;
    }
    record->editFlags &= ~TF_EDIT_TEXT_CHANGED;
    record->editorState &= ~TF_EDITOR_MODIFIED;
    return accepted ? 1 : -1;
}

TF_EXPORT int16_t tfSetCurrentRowCol(HWND__* window, int32_t row, int32_t column) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfSetCurrentItem(record, row, column); });
}

TF_EXPORT int16_t tfSetCurrentText(HWND__* window, const char16_t* text) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfSetCurrentEditText(record, text); });
}

TF_EXPORT int32_t tfGetCurrentText(HWND__* window, char16_t* buffer, int32_t length) {
    return tfWindowExport(window, -5, [&](TFReportRecord* record) {
        if (!buffer || length < 1) return -5;
        std::u16string text;
        const int32_t answer = tfCurrentEditText(record, &text);
        if (answer < 0) return answer;
        const size_t copied = std::min(text.size(), size_t(length - 1));
        std::copy_n(text.begin(), copied, buffer);
        buffer[copied] = 0;
        return 0;
    });
}

TF_EXPORT int32_t tfGetCurrentTextLength(HWND__* window) {
    return tfWindowExport(window, -5, [&](TFReportRecord* record) {
        std::u16string text;
        const int32_t answer = tfCurrentEditText(record, &text);
        return answer < 0 ? answer : int32_t(text.size());
    });
}
