/*
 * What the control answers its editors (editor_notices.h).
 */
#include "control/editor_notices.h"

#include "control/child_windows.h"
#include "control/editor_windows.h"
#include "model/editor_slots.h"
#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

constexpr WORD kListChoice = 1;
constexpr UINT kAcceptText = 0x53A;
constexpr uint32_t kTextRoom = 512;

// The list's selected entry goes into the editor as an edit of the item.
bool takeListSelection(TFReportRecord* record, const TFEditorSlot& slot) {
    char16_t text[kTextRoom + 1] = {};
    if (SendMessageW(slot.dropDown, TF_LB_SELECTED_TEXT, kTextRoom, reinterpret_cast<LPARAM>(text)) < 0) return false;
    record->editFlags |= TF_EDIT_TEXT_CHANGED;
    record->editorState |= TF_EDITOR_QUIET;
    SetWindowTextW(slot.editor, text);
    record->editorState &= ~TF_EDITOR_QUIET;
    return true;
}

}  // namespace

LRESULT tfOnEditorCommand(TFReportRecord* record, WPARAM wParam, LPARAM lParam) {
    HWND child = reinterpret_cast<HWND>(lParam);
    const int32_t index = tfWindowSlotIndex(record, child);
    TFEditorSlot* slot = tfEditorSlot(record, index);
    if (!slot || index != record->currentSlot) return 0;
    const WORD code = HIWORD(wParam);
    if (child == slot->editor && code == EN_CHANGE && !(record->editorState & TF_EDITOR_QUIET)) {
        record->editFlags |= TF_EDIT_TEXT_CHANGED;
        record->editorState |= TF_EDITOR_MODIFIED;
    } else if (child == slot->dropDown && code == kListChoice && slot->editor && takeListSelection(record, *slot)) {
        PostMessageW(record->window, kAcceptText, 0, 0);
    }
    return 0;
}

LRESULT tfEditorColour(TFReportRecord* record, HDC dc, HWND child) {
    const TFEditorSlot* slot = tfEditorSlot(record, tfWindowSlotIndex(record, child));
    if (!slot || !slot->brush || child != slot->editor) return 0;
    SetBkColor(dc, slot->backColour);
    return reinterpret_cast<LRESULT>(slot->brush);
}
