/*
 * The current item's drop-down lists (drop_down_list.h).
 */
#include "control/drop_down_list.h"

#include <string>

#include "control/child_windows.h"
#include "control/control_object.h"
#include "control/drop_down_find.h"
#include "control/editor_windows.h"
#include "control/report_entries.h"
#include "control/scroll_service.h"
#include "host/shr/live_registry.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/code_table.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/table_rows.h"

namespace {

// Drives the drop-down of the current item, which is either a list window (ddlb) or the window of
// a child report (ddtf). Most operations go from the table's current edit object to its column and
// from there to the editor slot, and do nothing when that slot has no drop-down window. Stepping
// changes the selection and then sends the control a WM_COMMAND, while type-ahead writes the
// editor's text itself. The mark TF_EDITOR_DROPPED_BY_KEY is shared state: opening by key sets it,
// and the next filling or selection uses it up to keep the list from being hidden.
constexpr uint32_t kDdlbShowList = 1u << 27;
constexpr uint32_t kDdtfShowList = 1u << 28;
constexpr UINT kVkF4 = 0x73;
constexpr int kSlotIdBase = 10;
constexpr WORD kListChanged = 1;           // a list's selection changed
constexpr WORD kChildRowChanged = 0x801;   // a child report's selected row changed
constexpr size_t kEditorTextRoom = 256;
constexpr size_t kDisplayRoom = 512;

const TFColumnRecord* currentColumn(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    // editCurrent may lie past the end when nothing is being edited, so it is checked before it is
    // used as an index.
    if (!table || !table->editObjects || table->editCurrent >= table->editCount) return nullptr;
    return table->editObjects[table->editCurrent];
}

// The current item's slot when its column drops down (a ddlb or ddtf), else null.
TFEditorSlot* dropDownSlot(TFReportRecord* record, const TFColumnRecord** column) {
    *column = currentColumn(record);
    // `column` is filled in before the tests and can be set although the result is null, so
    // callers test the slot first.
    if (!*column || !((*column)->editStyle & (TF_STYLE_DDLB | TF_STYLE_DDTF))) return nullptr;
    TFEditorSlot* slot = tfColumnSlot(record, *column);
    return slot && slot->dropDown ? slot : nullptr;
}

bool showsList(const TFColumnRecord* column) {
    const uint32_t style = column->editStyle;
    // The flag sits at bit 27 for a ddlb and bit 28 for a ddtf, so the style has to be known
    // before the bit is read.
    return (style & TF_STYLE_DDLB) ? (style & kDdlbShowList) != 0 : (style & kDdtfShowList) != 0;
}

// Shows (where the editor placed it) or hides the slot's drop-down.
void showList(TFReportRecord*, HWND list, bool show) { ShowWindow(list, show ? SW_SHOWNOACTIVATE : SW_HIDE); }

// Reads the window's own style bit; IsWindowVisible would also say no whenever a parent window is
// hidden.
bool isShown(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// What every list operation does first: a list the keyboard opened stays, its mark
// goes; any other list is hidden.
void settleKeyboardMark(TFReportRecord* record, HWND list, bool keepShown) {
    // The mark protects the list for one operation: the first call keeps the list and clears the
    // mark, a second one hides it.
    if (record->editorState & TF_EDITOR_DROPPED_BY_KEY) {
        record->editorState &= ~TF_EDITOR_DROPPED_BY_KEY;
        return;
    }
    if (!keepShown) showList(record, list, false);
}

void tellControl(TFReportRecord* record, int32_t slotIndex, WORD code, HWND from) {
    if (!record->window) return;
    // Slot 2 with kListChanged sends 12 in the low word and 1 in the high word. SendMessageW
    // returns only after the control has dealt with it, so a step is complete when its function
    // returns.
    SendMessageW(record->window, WM_COMMAND, MAKEWPARAM(slotIndex + kSlotIdBase, code), LPARAM(from));
}

uint32_t childRowCount(TFReportRecord* child) {
    TFTableRows* rows = child && child->table ? tfTableRows(child->table) : nullptr;
    return rows && rows->primary ? rows->primary->rowCount() : 0;
}

bool childRowSelected(TFReportRecord* child, int32_t row) {
    TFTableRows* rows = tfTableRows(child->table);
    // The range is tested before row() is called, so a current row of none or one past the end
    // simply counts as not selected.
    return row >= 1 && uint32_t(row) <= childRowCount(child) &&
           (rows->primary->row(uint32_t(row - 1))->trailer.status & TF_ROW_SELECTED) != 0;
}

// Makes the child's row (from 1) its only selected (or, with `select` false, with no
// row selected) and its current row, in view.
void selectOnlyChildRow(TFReportRecord* child, int32_t row, bool select = true) {
    TFTableRows* rows = tfTableRows(child->table);
    const uint32_t count = childRowCount(child);
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t& status = rows->primary->row(i)->trailer.status;
        // Only the selected bit changes and the other status bits stay. Each row is visited, so
        // selections left from earlier go in the same pass.
        status = uint16_t(select && i + 1 == uint32_t(row) ? status | TF_ROW_SELECTED : status & ~TF_ROW_SELECTED);
    }
    // currentRow counts from 0, while `row` and ScrollToRow count from 1: row 3 is stored as 2.
    // Callers make sure the child has rows.
    child->table->currentRow = row - 1;
    TFTabulaformCtrl* control = child->controlObject;
    if (control && control->scroll) control->scroll->ScrollToRow(row);
    // The whole window is repainted, since any row may have lost its selection.
    if (child->window) InvalidateRect(child->window, nullptr, TRUE);
}

int32_t listEntry(HWND list, UINT message, WPARAM w, const char16_t* text) {
    return int32_t(SendMessageW(list, message, w, LPARAM(text)));
}

// The new entry is worked out first and selected at the end, so each early return leaves the list
// as it was.
void stepList(TFReportRecord* record, TFEditorSlot* slot, int32_t slotIndex, int direction) {
    HWND list = slot->dropDown;
    const int32_t count = listEntry(list, TF_LB_COUNT, 0, nullptr);
    int32_t entry = listEntry(list, TF_LB_SELECTED, 0, nullptr);
    if (entry < 0) {
        char16_t text[kEditorTextRoom + 1] = {};
        if (record->currentEditor) GetWindowTextW(record->currentEditor, text, int(kEditorTextRoom + 1));
        // With nothing selected the key does not step: it picks the entry that begins with the
        // editor's text, or the first entry when none does.
        entry = listEntry(list, TF_LB_FIND_PREFIX, WPARAM(-1), text);
        if (entry < 0) entry = 0;
    } else if (entry < count - 1) {
        entry += direction;
        // Up on the first entry stays there; there is no wrapping round.
        if (entry < 0) return;
    } else if (direction > 0) {
        // Down on the last entry stays too. With three entries, Up from entry 2 goes to 1 through
        // the branch below.
        return;
    } else {
        entry -= 1;
    }
    // An empty list ends here: entry 0 is not below a count of 0.
    if (entry >= count) return;
    listEntry(list, TF_LB_SELECT, WPARAM(entry), nullptr);
    // An open list keeps quiet, as its choice is taken on Enter or a click. A closed list, or one
    // always on show, reports at once.
    if (!isShown(list) || (slot->flags & kDdlbShowList)) tellControl(record, slotIndex, kListChanged, list);
}

void stepChild(TFReportRecord* record, TFEditorSlot* slot, int32_t slotIndex, int direction) {
    TFReportRecord* child = slot->dropDownReport;
    const int32_t count = int32_t(childRowCount(child));
    if (count == 0) return;
    int32_t row = child->table->currentRow + 1;
    if (!childRowSelected(child, row)) {
        // A current row that is not selected is selected first instead of being stepped past; with
        // no current row that is row 1.
        row = row < 1 ? 1 : row;
    } else if (row < count) {
        row += direction;
        if (row < 1) return;
    } else if (direction > 0) {
        // At the last row Down only brings the rows a retrieve-as-needed still holds back.
        tfFinishPendingRetrieve(child, 1);
        return;
    } else {
        row -= 1;
    }
    // The current row may lie beyond the rows the child now has, so it is cut to the last one.
    if (row > count) row = count;
    selectOnlyChildRow(child, row);
    // The report goes out whether or not the child's window is open, unlike in stepList.
    tellControl(record, slotIndex, kChildRowChanged, slot->dropDown);
}

}  // namespace

void tfFillCodeTableList(TFReportRecord* record, const TFCodeTable& table, HWND list, uint32_t first) {
    if (!list) return;
    // A list the user has just opened by key survives its own filling this way; any other list is
    // hidden before entries go in.
    settleKeyboardMark(record, list, false);
    // A `first` above 0 appends: with 3 entries already listed, passing 3 adds only those from
    // index 3 on.
    if (first == 0) SendMessageW(list, TF_LB_CLEAR, 0, 0);
    for (uint32_t i = first; i < table.count(); ++i)
        if (table.firstOfItsTexts(i)) SendMessageW(list, TF_LB_ADD, 0, LPARAM(table.entry(i).display.c_str()));
    SendMessageW(list, TF_LB_SORT, 0, 0);
}

bool tfHandleDropDownKey(TFReportRecord* record, int32_t key, bool alt) {
    // F4 works with or without Alt, but plain Up and Down are left to tfStepDropDownSelection.
    if (!(key == kVkF4 || (alt && (key == VK_UP || key == VK_DOWN)))) return false;
    // On the sort row the list of orders opens and closes; a criterion typed in the
    // query edit window has no list.
    if (HWND query = tfQueryModeEditor(record)) {
        if (query != record->staticChild || !record->listChild) return false;
        const bool open = !isShown(record->listChild);
        if (open) record->editorState |= TF_EDITOR_DROPPED_BY_KEY;
        else record->editorState &= ~TF_EDITOR_DROPPED_BY_KEY;
        showList(record, record->listChild, open);
        return true;
    }
    const TFColumnRecord* column = nullptr;
    TFEditorSlot* slot = dropDownSlot(record, &column);
    // A list that is always on show has nothing to toggle, so the key is reported as unused.
    if (!slot || showsList(column)) return false;
    if ((record->state1 & TF_STATE1_QUERYMODE) && !(record->state2 & TF_STATE2_QUERYSORT)) return false;
    if (!isShown(slot->dropDown)) {
        // The mark makes the next settleKeyboardMark or tfSelectListEntry leave this list open.
        record->editorState |= TF_EDITOR_DROPPED_BY_KEY;
        showList(record, slot->dropDown, true);
    } else {
        record->editorState &= ~TF_EDITOR_DROPPED_BY_KEY;
        showList(record, slot->dropDown, false);
    }
    return true;
}

bool tfStepDropDownSelection(TFReportRecord* record, int32_t key) {
    if (key != VK_UP && key != VK_DOWN) return false;
    if (tfQueryModeEditor(record)) return false;
    const TFColumnRecord* column = nullptr;
    TFEditorSlot* slot = dropDownSlot(record, &column);
    if (!slot) return false;
    // The key still counts as used, so a read-only report does not move but the caller does not
    // treat the key as something else either.
    if (record->state1 & TF_STATE1_READONLY) return true;
    const int direction = key == VK_DOWN ? 1 : -1;
    // The slot's index goes along because tellControl builds the command's id from it.
    const int32_t slotIndex = column->editorSlot;
    if (column->editStyle & TF_STYLE_DDLB) stepList(record, slot, slotIndex, direction);
    else if (slot->dropDownReport) stepChild(record, slot, slotIndex, direction);
    else return false;
    return true;
}

void tfShowLoadedChildRow(TFReportRecord* child, int32_t row) {
    if (childRowCount(child) == 0) return;
    if (row > 0) selectOnlyChildRow(child, row);
    else selectOnlyChildRow(child, 1, false);
}

// The list's visibility is settled before the search, so the list is hidden and the mark cleared
// even when the text is null or matches no entry.
int tfSelectListEntry(TFReportRecord* record, const char16_t* text) {
    const TFColumnRecord* column = nullptr;
    TFEditorSlot* slot = dropDownSlot(record, &column);
    if (!slot || !(column->editStyle & TF_STYLE_DDLB)) return 0;
    const bool keyboard = (record->editorState & TF_EDITOR_DROPPED_BY_KEY) != 0;
    if (!showsList(column) && !keyboard) showList(record, slot->dropDown, false);
    record->editorState &= ~TF_EDITOR_DROPPED_BY_KEY;
    // -1 as the start makes the list search from its first entry.
    const int32_t entry = text ? listEntry(slot->dropDown, TF_LB_FIND_EXACT, WPARAM(-1), text) : -1;
    if (entry < 0) return 0;
    listEntry(slot->dropDown, TF_LB_SELECT, WPARAM(entry), nullptr);
    return 1;
}

namespace {

// The current item's drop-down child when its window is the one given, with the
// column's drop-down settings; null otherwise or when the child has no rows.
TFReportRecord* typeAheadChild(TFReportRecord* record, HWND childWindow, const TFDdtfRecord** ddtf) {
    const TFColumnRecord* column = nullptr;
    TFEditorSlot* slot = dropDownSlot(record, &column);
    // Comparing the windows keeps typing in another child's window from moving the current item's
    // child.
    if (!slot || !slot->dropDownReport || slot->dropDown != childWindow) return nullptr;
    *ddtf = static_cast<const TFDdtfRecord*>(column->editRecord);
    if (!*ddtf || childRowCount(slot->dropDownReport) == 0) return nullptr;
    return slot->dropDownReport;
}

}  // namespace

int32_t tfTypeAheadFindText(TFReportRecord* record, HWND childWindow, const char16_t* text) {
    const TFDdtfRecord* ddtf = nullptr;
    TFReportRecord* child = typeAheadChild(record, childWindow, &ddtf);
    if (!child || !text) return 0;
    const int32_t row = tfTypeAheadFindRow(child, ddtf->displayColumn, text, 1);
    // A negative result, from a child that cannot evaluate the search, is reported as not found.
    return row > 0 ? row : 0;
}

int tfTypeAheadFind(TFReportRecord* record, HWND childWindow, const char16_t* prefix) {
    const TFDdtfRecord* ddtf = nullptr;
    TFReportRecord* child = typeAheadChild(record, childWindow, &ddtf);
    if (!child || !prefix || !*prefix) return 0;
    const int32_t count = int32_t(childRowCount(child));
    const int32_t current = child->table->currentRow + 1;
    // One letter searches from the current row, unless it is the one found last.
    const bool oneLetter = prefix[1] == 0;
    // With current row 4, one letter searches from 4 when that row is not selected and from 5 when
    // it is, so repeating the letter walks through the matches.
    int32_t from = oneLetter && !childRowSelected(child, current) ? current : current + 1;
    // From the last row, current + 1 is past the end and the search starts again at row 1.
    if (from > count || from < 1) from = 1;
    const int32_t row = tfTypeAheadFindRow(child, ddtf->displayColumn, prefix, from);
    if (row <= 0) return 0;
    selectOnlyChildRow(child, row);
    if (record->currentEditor) {
        std::u16string shown = tfChildItemText(child, ddtf->displayColumn, row);
        // The text put into the editor is cut to 512 characters.
        if (shown.size() > kDisplayRoom) shown.resize(kDisplayRoom);
        SetWindowTextW(record->currentEditor, shown.c_str());
        // Without these two marks the text set by the program would not count as a change by the
        // user.
        record->editorState |= TF_EDITOR_MODIFIED;
        record->editFlags |= TF_EDIT_TEXT_CHANGED;
    }
    return 1;
}

void tfFollowTypedText(TFReportRecord* record, const char16_t* text) {
    const TFColumnRecord* column = nullptr;
    TFEditorSlot* slot = dropDownSlot(record, &column);
    if (!slot || !text) return;
    if (column->editStyle & TF_STYLE_DDLB) {
        // An equal entry is looked for before one that merely begins with the text, so "Ann"
        // selects "Ann" even when "Anna" comes first.
        const int32_t equal = listEntry(slot->dropDown, TF_LB_FIND_EXACT, WPARAM(-1), text);
        if (equal >= 0) {
            listEntry(slot->dropDown, TF_LB_SELECT, WPARAM(equal), nullptr);
            return;
        }
        // No entry selected: the list only shows where the text would go.
        const int32_t begins = listEntry(slot->dropDown, TF_LB_FIND_PREFIX, WPARAM(-1), text);
        listEntry(slot->dropDown, TF_LB_SHOW, WPARAM(begins), nullptr);
        return;
    }
    const auto* ddtf = static_cast<const TFDdtfRecord*>(column->editRecord);
    TFReportRecord* child = slot->dropDownReport;
    if (!ddtf || !child || childRowCount(child) == 0) return;
    // An empty text counts as null here and selects the first row whose display item is null, if
    // there is one.
    if (const int32_t row = tfFindChildRow(child, ddtf->displayColumn, text); row > 0) {
        selectOnlyChildRow(child, row);
    } else if (const int32_t begins = tfTypeAheadFindText(record, slot->dropDown, text); begins > 0) {
        // The row becomes current but not selected, so the next Down in stepChild selects this
        // very row instead of the one after it.
        selectOnlyChildRow(child, begins, false);
    }
}

void tfHideEditorList(TFReportRecord* record) {
    // Nothing closes without an editor, or while TF_EDITOR_MUST_SHOW is set.
    if (!record->currentEditor || (record->editorState & TF_EDITOR_MUST_SHOW)) return;
    const TFColumnRecord* column = nullptr;
    TFEditorSlot* slot = dropDownSlot(record, &column);
    if (!slot || showsList(column)) return;
    // Query mode's sort row chooses from the control's own list.
    if ((record->state1 & TF_STATE1_QUERYMODE) && (record->state2 & TF_STATE2_QUERYSORT) && record->table->currentRow == 0) {
        // The current item's own drop-down is left as it is in this case, as the function returns
        // right after.
        if (record->listChild) ShowWindow(record->listChild, SW_HIDE);
        return;
    }
    showList(record, slot->dropDown, false);
}
