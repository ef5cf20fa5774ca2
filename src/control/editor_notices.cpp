/*
 * What the control answers its editors (editor_notices.h).
 */
#include "control/editor_notices.h"

#include <string>

#include "control/button_action.h"
#include "control/child_windows.h"
#include "control/control_object.h"
#include "control/drop_down_find.h"
#include "control/drop_down_list.h"
#include "control/editor_text.h"
#include "control/editor_windows.h"
#include "control/scroll_service.h"
#include "host/shr/live_registry.h"
#include "host/shr/mask_edit.h"
#include "model/editor_slots.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

constexpr WORD kListChoice = 1;
constexpr uint32_t kEditMaskSpin = 1u << 29;   // an edit mask's spin option
constexpr WORD kChildRowChosen = 0x801;   // a drop-down child released the left button
constexpr UINT kAcceptText = 0x53A;
constexpr uint32_t kTextRoom = 512;
constexpr uint16_t kEventTextChanged = 0x90C;
constexpr WORD kChildAtFirstRow = 0x902, kChildAtLastRow = 0x903;   // a child report's events
constexpr WORD kFirstChildId = 10;                                  // below: the control's own children
constexpr uint16_t kEventNoColumnBeyond = 0x900;
constexpr uint32_t kMaskNoColumnBeyond = 0x08000000;                // second word
constexpr uint32_t kMaskTextChanged = 0x40000000;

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

// The drop-down child's current row goes into the editor as its display text, an
// edit of the item; answers that row (from 1), or 0 when the child has none.
int32_t takeChildRow(TFReportRecord* record, TFEditorSlot& slot) {
    TFReportRecord* child = slot.dropDownReport;
    const TFTableBlock* table = record->table;
    if (!child->table || !table || table->editCurrent >= table->editCount) return 0;
    const TFColumnRecord* column = table->editObjects[table->editCurrent];
    if (!(column->editStyle & TF_STYLE_DDTF) || !column->editRecord) return 0;
    const int32_t row = child->table->currentRow + 1;
    if (row < 1) return 0;
    std::u16string text = tfChildItemText(child, static_cast<const TFDdtfRecord*>(column->editRecord)->displayColumn, row);
    if (text.size() > kTextRoom) text.resize(kTextRoom);
    record->editFlags |= TF_EDIT_TEXT_CHANGED;
    record->editorState |= TF_EDITOR_QUIET;
    SetWindowTextW(slot.editor, text.c_str());
    record->editorState &= ~TF_EDITOR_QUIET;
    // The row chosen stands for the text: another row may show the same.
    slot.chosenChildRow = row;
    return row;
}

// What the query edit window and the sort-order list say: typing is an edit of the
// criterion, an order chosen in the list goes into the static as the sort row's edit
// and is accepted.
void onQueryWindowCommand(TFReportRecord* record, HWND child, WORD code) {
    if (child == record->editChild && code == EN_CHANGE && !(record->editorState & TF_EDITOR_QUIET)) {
        record->editFlags |= TF_EDIT_TEXT_CHANGED;
        record->editorState |= TF_EDITOR_MODIFIED;
        return;
    }
    if (child != record->listChild || code != kListChoice || !record->staticChild) return;
    char16_t text[kTextRoom + 1] = {};
    if (SendMessageW(record->listChild, TF_LB_SELECTED_TEXT, kTextRoom, reinterpret_cast<LPARAM>(text)) < 0) return;
    record->editFlags |= TF_EDIT_TEXT_CHANGED;
    record->editorState |= TF_EDITOR_QUIET;
    SetWindowTextW(record->staticChild, text);
    record->editorState &= ~TF_EDITOR_QUIET;
    PostMessageW(record->window, kAcceptText, 0, 0);
}

// The owner hears the editor's new text (0x90C, when asked for) with the row, the
// column object's name and the column; the editor keeps its selection through it
// unless the owner moved the current item or the editor.
void tellTextChanged(TFReportRecord* record, HWND editor) {
    const TFTableBlock* table = record->table;
    if (!table || table->editCurrent >= table->editCount || !tfEventWanted(record, 0, kMaskTextChanged)) return;
    const TFColumnRecord* column = table->editObjects[table->editCurrent];
    const int32_t row = table->currentRow;
    const uint32_t current = table->editCurrent;
    DWORD start = 0, end = 0;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::u16string text = tfWindowText(editor);
    tfSetEventArg(record, 0, uintptr_t(intptr_t(row + 1)));
    tfSetEventArg(record, 1, reinterpret_cast<uintptr_t>(tfMakeUniqueObjectName(record, &column->header)));
    tfSetEventArg(record, 2, reinterpret_cast<uintptr_t>(text.c_str()));
    tfSetEventArg(record, 3, column->columnId);
    tfNotifyOwner(record, kEventTextChanged);
    if (!zvshrLiveContains(record) || !IsWindow(editor)) return;
    if (record->table->currentRow == row && record->table->editCurrent == current && record->currentEditor == editor)
        SendMessageW(editor, EM_SETSEL, start, end);
}

// A child report of the control went past its first or last row: the current item
// moves a column left or right. Where it cannot (or without rows) the owner hears
// 0x900, when asked for, and the answer is 1.
LRESULT childAtEdge(TFReportRecord* record, bool first) {
    TFScrollService* scroll = record->controlObject ? record->controlObject->scroll : nullptr;
    if (!scroll) return 0;
    if (!scroll->Scroll(first ? TF_SCROLL_PRIOR_COLUMN : TF_SCROLL_NEXT_COLUMN, 0)) return 0;
    if (zvshrLiveContains(record) && tfEventWanted(record, 1, kMaskNoColumnBeyond))
        tfNotifyOwner(record, kEventNoColumnBeyond);
    return 1;
}

}  // namespace

LRESULT tfOnEditorCommand(TFReportRecord* record, WPARAM wParam, LPARAM lParam) {
    const WORD code = HIWORD(wParam);
    if ((code == kChildAtFirstRow || code == kChildAtLastRow) && LOWORD(wParam) >= kFirstChildId)
        return childAtEdge(record, code == kChildAtFirstRow);
    HWND child = reinterpret_cast<HWND>(lParam);
    if ((record->state1 & TF_STATE1_QUERYMODE) && child && (child == record->editChild || child == record->listChild)) {
        onQueryWindowCommand(record, child, HIWORD(wParam));
        return 0;
    }
    const int32_t index = tfWindowSlotIndex(record, child);
    TFEditorSlot* slot = tfEditorSlot(record, index);
    if (!slot || index != record->currentSlot) return 0;
    if (child == slot->editor && code == EN_CHANGE && !(record->editorState & TF_EDITOR_QUIET)) {
        record->editFlags |= TF_EDIT_TEXT_CHANGED;
        record->editorState |= TF_EDITOR_MODIFIED;
        slot->chosenChildRow = 0;   // typed: the text stands for itself
        tellTextChanged(record, child);
        if (zvshrLiveContains(record) && IsWindow(child)) tfFollowTypedText(record, tfWindowText(child).c_str());
    } else if (child == slot->dropDown && code == kListChoice && slot->editor && takeListSelection(record, *slot)) {
        PostMessageW(record->window, kAcceptText, 0, 0);
    } else if (child == slot->dropDown && code == kChildRowChosen && slot->editor && slot->dropDownReport) {
        const int32_t row = takeChildRow(record, *slot);
        if (row > 0) PostMessageW(record->window, kAcceptText, 0, LPARAM(row));
    }
    return 0;
}

LRESULT tfEditorColour(TFReportRecord* record, HDC dc, HWND child) {
    const TFEditorSlot* slot = tfEditorSlot(record, tfWindowSlotIndex(record, child));
    if (!slot || !slot->brush || child != slot->editor) return 0;
    const TFTableBlock* table = record->table;
    const TFColumnRecord* column = table && table->editCurrent < table->editCount && table->currentRow >= 0
                                       ? table->editObjects[table->editCurrent]
                                       : nullptr;
    if (column) SetTextColor(dc, tfItemTextColour(record, column, table->currentRow));
    SetBkColor(dc, slot->backColour);
    // An edit mask with spin buttons keeps the background behind them too.
    if (column && (column->editStyle & TF_STYLE_EDITMASK) && (column->editStyle & kEditMaskSpin))
        zvshrMaskEditSetSpinColor(child, slot->backColour);
    return reinterpret_cast<LRESULT>(slot->brush);
}

LRESULT tfListColour(TFReportRecord* record) {
    const TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
    return slot ? reinterpret_cast<LRESULT>(slot->brush) : 0;
}
