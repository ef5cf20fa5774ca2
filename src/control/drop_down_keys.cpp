/*
 * The keys of a drop-down list editor (drop_down_keys.h).
 */
#include "control/drop_down_keys.h"

#include <string>

#include "control/child_windows.h"
#include "model/editor_slots.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

// Copies the selected entry of the current ddlb's list window into its edit window, after Enter or
// a choice in the list. Every entry point starts from listSlot, which yields a slot only when both
// windows exist. A slot with this flag keeps its list on show: it never counts as open and is not
// hidden here.
constexpr uint32_t kDdlbShowList = 1u << 27;
constexpr uint32_t kTextCapacity = 1024;

TFEditorSlot* listSlot(TFReportRecord* record) {
    TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
    if (!slot || !(slot->flags & TF_STYLE_DDLB) || !slot->dropDown || !slot->editor) return nullptr;
    return slot;
}

void showList(TFEditorSlot& slot, bool show) {
    ShowWindow(slot.dropDown, show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// The editor shows the list's selected entry, as typed.
void takeSelection(TFReportRecord* record, TFEditorSlot& slot) {
    char16_t text[kTextCapacity + 1] = {};
    // A negative answer leaves the editor's text and the change marks untouched.
    if (SendMessageW(slot.dropDown, TF_LB_SELECTED_TEXT, kTextCapacity, reinterpret_cast<LPARAM>(text)) < 0) return;
    SetWindowTextW(slot.editor, text);
    // Both marks are set by hand so that the copied entry counts as an edit.
    record->editFlags |= TF_EDIT_TEXT_CHANGED;
    record->editorState |= TF_EDITOR_MODIFIED;
}

}  // namespace

bool tfDropDownOpen(TFReportRecord* record) {
    TFEditorSlot* slot = listSlot(record);
    return slot && IsWindowVisible(slot->dropDown) && !(slot->flags & kDdlbShowList);
}

bool tfChooseDropDownEntry(TFReportRecord* record) {
    TFEditorSlot* slot = listSlot(record);
    if (!slot || !IsWindowVisible(slot->dropDown) || (slot->flags & kDdlbShowList)) return false;
    takeSelection(record, *slot);
    showList(*slot, false);
    return true;
}

// Visibility is not asked for, unlike in tfChooseDropDownEntry, because stepping can also choose
// an entry while the list is closed.
bool tfTakeListChoice(TFReportRecord* record) {
    TFEditorSlot* slot = listSlot(record);
    if (!slot) return false;
    takeSelection(record, *slot);
    if (!(slot->flags & kDdlbShowList)) showList(*slot, false);
    return true;
}
