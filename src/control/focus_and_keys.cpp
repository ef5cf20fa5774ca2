/*
 * Focus and character handlers (focus_and_keys.h).
 */
#include "control/focus_and_keys.h"

#include <algorithm>
#include <vector>

#include "control/button_action.h"
#include "control/control_object.h"
#include "control/current_item_editor.h"
#include "control/drop_down_list.h"
#include "control/editor_text.h"
#include "control/scroll_service.h"
#include "expr/attr_eval.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/editor_slots.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/common_attrs.h"
#include "objects/edit_style.h"
#include "paint/paint_service.h"
#include "paint/radio_layout.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/code_table.h"
#include "rows/report_eval.h"
#include "rows/row_display.h"
#include "rows/row_operations.h"
#include "unicode/uchar.h"

namespace {

constexpr uint16_t kEventFocusLost = 0x905;
constexpr uint16_t kEventFocusGained = 0x906;
constexpr uint16_t kEventSystemCharacter = 0x912;
constexpr uint16_t kEventClicked = 0x501;
constexpr uint32_t kMaskFocusLost = 0x00020000;      // first word
constexpr uint32_t kMaskFocusGained = 0x40000000;    // second word
constexpr uint32_t kMaskClicked = 0x00010000;

TFReportRecord* recordOf(TFTabulaformCtrl* control) { return control->report ? control->report->record() : nullptr; }

// A window that belongs to the control: the control itself or one of its children.
bool insideControl(const TFReportRecord* record, HWND window) {
    return window && (window == record->window || window == record->editChild || window == record->listChild ||
                      window == record->staticChild || GetParent(window) == record->window);
}

}  // namespace

LRESULT tfOnSetFocus(TFTabulaformCtrl* control, HWND previous) {
    TFReportRecord* record = recordOf(control);
    if (!record) return 0;
    const bool had = record->hasFocus;
    record->hasFocus = true;
    // A shown editor takes the focus that comes to the control.
    if (!(record->editorState & TF_EDITOR_MUST_SHOW) && !(record->state1 & TF_STATE1_PRINT_PREVIEW) &&
        record->currentEditor && IsWindow(record->currentEditor))
        SetFocus(record->currentEditor);
    // Focus coming from outside shows on the current row's frame and item only.
    if (!insideControl(record, previous)) control->InvalidateCurrent();
    if (!had && tfEventWanted(record, 1, kMaskFocusGained)) tfNotifyOwner(record, kEventFocusGained);
    return 0;
}

LRESULT tfOnKillFocus(TFTabulaformCtrl* control, HWND next) {
    TFReportRecord* record = recordOf(control);
    if (!record) return 0;
    if (!(record->state1 & TF_STATE1_PRINT_PREVIEW) && insideControl(record, next)) return 0;
    tfHideEditorList(record);
    const bool had = record->hasFocus;
    record->hasFocus = false;
    InvalidateRect(record->window, nullptr, FALSE);
    if (had && tfEventWanted(record, 0, kMaskFocusLost)) tfNotifyOwner(record, kEventFocusLost);
    return 0;
}

char16_t tfMnemonicOf(const char16_t* text) {
    if (!text) return 0;
    char16_t found = 0;
    for (const char16_t* p = text; *p; ++p) {
        if (*p != u'&') continue;
        if (p[1] == u'&') {
            ++p;
            continue;
        }
        if (p[1]) found = p[1];
    }
    return found ? char16_t(u_toupper(found)) : 0;
}

namespace {

// A column whose mnemonic is the character: its accelerator, the first code-table
// entry's text of a check box, or any entry's text of radio buttons (its index kept).
bool columnMnemonic(const TFReportRecord* record, const TFColumnRecord* column, char16_t wanted, int32_t* radio) {
    *radio = -1;
    if (column->accelerator && u_toupper(column->accelerator) == UChar32(wanted)) return true;
    const TFTableBlock* table = record->table;
    if (!(column->editStyle & (TF_STYLE_CHECKBOX | TF_STYLE_RADIO)) || column->columnId < 1 ||
        column->columnId >= table->descriptorCount)
        return false;
    const std::vector<TFCodeEntry> entries = tfCodeTableEntries(table->columns[column->columnId].values);
    if (column->editStyle & TF_STYLE_CHECKBOX) return entries.size() >= 2 && tfMnemonicOf(entries[0].display.c_str()) == wanted;
    for (size_t i = 0; i < entries.size(); ++i)
        if (tfMnemonicOf(entries[i].display.c_str()) == wanted) {
            *radio = int32_t(i);
            return true;
        }
    return false;
}

struct ButtonSearch {
    TFReportRecord* record;
    char16_t wanted;
    TFObjectRecord* found;
};

void findButton(TFObjectRecord* object, void* arg) {
    auto* search = static_cast<ButtonSearch*>(arg);
    if (search->found || object->kind != TF_OBJ_BUTTON) return;
    TFAttrValue* text = reinterpret_cast<TFButtonRecord*>(object)->text;
    if (!text) return;
    TFRecordAttrReport attrs(search->record, std::max(search->record->table->currentRow, 0));
    if (tfMnemonicOf(tfEvalAttrString(attrs.get(), text)) == search->wanted) search->found = object;
}

}  // namespace

int tfOnMnemonic(TFTabulaformCtrl* control, char16_t character) {
    TFReportRecord* record = recordOf(control);
    if (!record || !record->table || !character || tfRowCount(record) == 0 || !control->scroll) return 0;
    const char16_t wanted = char16_t(u_toupper(character));
    TFTableBlock* table = record->table;
    for (uint32_t i = 0; i < table->editCount; ++i) {
        TFColumnRecord* column = table->editObjects[i];
        int32_t radio = -1;
        if (!columnMnemonic(record, column, wanted, &radio)) continue;
        control->scroll->Scroll(TF_SCROLL_TO_COLUMN, column->columnId);
        if (!zvshrLiveContains(record)) return 1;
        // The menu the Alt key would open stays shut.
        record->state1 |= TF_STATE1_SWALLOW_SYSCOMMAND;
        const bool current = table->editCurrent < table->editCount && table->editObjects[table->editCurrent] == column;
        ITFPaintService* paint = record->reportObject ? tfPaintService(record->reportObject) : nullptr;
        if (current && paint && (column->editStyle & TF_STYLE_CHECKBOX)) paint->ToggleCheckBox(-1, -1);
        else if (current && paint && radio >= 0) paint->SelectRadioButton(TF_RADIO_INDEX, radio);
        return 1;
    }
    ButtonSearch search{record, wanted, nullptr};
    tfForEachObject(record, findButton, &search);
    if (!search.found) return 0;
    record->pressedButton = search.found;
    record->pressedRow = table->currentRow;
    control->ButtonAction(search.found);
    if (!zvshrLiveContains(record)) return 1;
    record->pressedButton = nullptr;
    InvalidateRect(record->window, nullptr, FALSE);
    UpdateWindow(record->window);
    return 1;
}

LRESULT tfOnSysChar(TFTabulaformCtrl* control, char16_t character) {
    TFReportRecord* record = recordOf(control);
    if (!record) return -1;
    if (int found = tfOnMnemonic(control, character)) return found;
    record->currentKey = character;
    const int32_t answer = tfNotifyOwner(record, kEventSystemCharacter);
    if (!zvshrLiveContains(record)) return 0;
    record->currentKey = 0;
    if (answer == 0) return -1;
    record->state1 |= TF_STATE1_SWALLOW_SYSCOMMAND;
    return 0;
}

namespace {

constexpr UINT kPassedKey = 0x500;   // the editor's own key-down message
constexpr uint32_t kDdlbAllowEdit = 1u << 30, kDdtfAllowEdit = 1u << 31;
constexpr LPARAM kKeyReleased = LPARAM(0x80000000u);

// Brings the current item back into view. In a report of several rows across the
// current row is its line's first row and a column has one entry per copy: a move to
// the row would take the line's first copy, so the move goes by the column, which
// keeps the current copy.
void bringCurrentItemBack(TFTabulaformCtrl* control, TFReportRecord* record, const TFColumnRecord* column) {
    if (tfRowsAcross(record) >= 2)
        control->scroll->Scroll(TF_SCROLL_TO_COLUMN, column->columnId);
    else
        control->scroll->Scroll(TF_SCROLL_TO_ROW, record->table->currentRow + 1);
}

// A character typed while the current item's editor is hidden out of view: the
// current item comes back into view and, for the kinds that take typing, the
// character reaches the editor as a key press. Answers true when the editor took it.
// Other kinds (a check box, radio buttons, Enter leaving an edit) only come back into
// view.
bool typeIntoHiddenEditor(TFTabulaformCtrl* control, TFReportRecord* record, char16_t character, LPARAM keyData) {
    TFTableBlock* table = record->table;
    if (character == u'\t' || table->currentRow < 0 || table->editCurrent >= table->editCount ||
        !(record->editorState & TF_EDITOR_MUST_SHOW))
        return false;
    const TFColumnRecord* column = table->editObjects[table->editCurrent];
    const TFEditorSlot* slot = tfColumnSlot(record, column);
    if (!slot) return false;
    const uint32_t style = column->editStyle;
    const bool typed = (style & (TF_STYLE_EDIT | TF_STYLE_EDITMASK | TF_STYLE_INKEDIT)) ||
                       ((style & TF_STYLE_DDLB) && (style & kDdlbAllowEdit)) ||
                       ((style & TF_STYLE_DDTF) && (style & kDdtfAllowEdit));
    const bool listed = !typed && (style & (TF_STYLE_DDLB | TF_STYLE_DDTF));
    const bool enterLeaves = character == u'\r' && !tfWantsReturn(record);
    if ((!typed || enterLeaves) && !listed) {
        bringCurrentItemBack(control, record, column);
        return false;
    }
    HWND editor = slot->editor;
    if (!editor) return false;
    DWORD start = 0, end = 0;
    if (typed) SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    bringCurrentItemBack(control, record, column);
    if (!zvshrLiveContains(record) || !IsWindow(editor)) return true;
    tfFollowCurrentItem(record);
    if (typed) {
        SendMessageW(editor, EM_SETSEL, start, end);
        SendMessageW(editor, EM_SCROLLCARET, 0, 0);
    }
    const WPARAM upper = zvshrCharToUpper(character);
    SendMessageW(editor, kPassedKey, upper, keyData);
    SendMessageW(editor, WM_CHAR, character, keyData);
    SendMessageW(editor, WM_KEYUP, upper, keyData ^ kKeyReleased);
    return true;
}

}  // namespace

LRESULT tfOnChar(TFTabulaformCtrl* control, char16_t character, LPARAM keyData) {
    TFReportRecord* record = recordOf(control);
    if (!record || !record->table) return 0;
    if (control->scroll && typeIntoHiddenEditor(control, record, character, keyData)) return 1;
    if (!zvshrLiveContains(record)) return 0;
    if (character != u' ') {
        const int found = tfOnMnemonic(control, character);
        record->state1 &= ~TF_STATE1_SWALLOW_SYSCOMMAND;
        return found;
    }
    // The space bar works a current check box, else it presses the current row.
    TFTableBlock* table = record->table;
    if (table->currentRow >= 0 && table->editCurrent < table->editCount) {
        const TFColumnRecord* column = table->editObjects[table->editCurrent];
        ITFPaintService* paint = record->reportObject ? tfPaintService(record->reportObject) : nullptr;
        if ((column->editStyle & TF_STYLE_CHECKBOX) && tfColumnSlot(record, column) && paint) {
            paint->ToggleCheckBox(-1, -1);
            return 0;
        }
    }
    record->pointedRow = record->table->currentRow + 1;
    record->pointedObject = nullptr;
    if (tfEventWanted(record, 0, kMaskClicked)) {
        tfSetEventArg(record, 0, 0);
        tfSetEventArg(record, 1, 0);
        tfSetEventArg(record, 2, uintptr_t(record->pointedRow <= tfRowCount(record) ? record->pointedRow : 0));
        tfSetEventArg(record, 3, reinterpret_cast<uintptr_t>(tfMakeUniqueObjectName(record, nullptr)));
        tfNotifyOwner(record, kEventClicked);
        if (!zvshrLiveContains(record)) return 0;
    }
    record->pointedRow = 0;
    return 0;
}
