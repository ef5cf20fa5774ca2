/*
 * The editor following the current item (current_item_editor.h).
 */
#include "control/current_item_editor.h"

#include <algorithm>
#include <cstring>

#include "control/button_action.h"
#include "control/child_windows.h"
#include "control/editor_text.h"
#include "control/editor_windows.h"
#include "control/ink_editors.h"
#include "host/shr/draw_text.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "host/shr/mask_edit.h"
#include "model/band_record.h"
#include "model/editor_slots.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/edit_item_look.h"
#include "paint/item_text.h"
#include "paint/paint_service.h"
#include "paint/view_geometry.h"
#include "platform/message_loop.h"
#include "model/accessibility_hooks.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/metrics.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/row_display.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"

namespace {

constexpr uint32_t kEditorKinds = TF_STYLE_EDIT | TF_STYLE_DDLB | TF_STYLE_DDTF | TF_STYLE_EDITMASK | TF_STYLE_INKEDIT;
constexpr int32_t kMaxListEntries = 8;
constexpr uint32_t kDdtfHorizontalBar = 1u << 25;
constexpr uint32_t kMaskCalendar = 1u << 25;
constexpr uint16_t kEventItemFocusChanged = 0x700;
constexpr uint32_t kMaskItemFocusChanged = 0x00100000;
constexpr uint16_t kRichText = 7;
constexpr WPARAM kCriterionLimit = 256;

TFColumnRecord* currentColumn(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (!table || table->editCount == 0 || table->editCurrent >= table->editCount) return nullptr;
    return table->editObjects[table->editCurrent];
}

void forgetRect(TFReportRecord* record) { record->lastEditorRect[0] = record->lastEditorRect[1] = -1; }

void hide(TFReportRecord* record) {
    record->editorState |= TF_EDITOR_MUST_SHOW;
    tfHideEditor(record);
    forgetRect(record);
}

// An OLE object in place that does not let go keeps the item where it is: the
// editor's caret goes to its start and the editor hides. False then.
bool objectInPlaceLetsGo(TFReportRecord* record) {
    if (!(record->oleFlags & TF_REPORT_OLE_IN_PLACE) || tfOleDeactivateInPlace(record->window, 0, nullptr)) return true;
    if (HWND editor = record->currentEditor) {
        SendMessageW(editor, EM_SETSEL, 0, 0);
        SendMessageW(editor, EM_SCROLLCARET, 0, 0);
    }
    hide(record);
    return false;
}

bool sameRect(const TFReportRecord* record, const RECT& rect) {
    return record->lastEditorRect[0] == rect.left && record->lastEditorRect[1] == rect.top &&
           record->lastEditorRect[2] == rect.right && record->lastEditorRect[3] == rect.bottom;
}

// The editor draws in the column's font, as the painted cells do: the slot keeps a
// font made from the column's logical font, renewed when another column with another
// font uses the slot.
void sendColumnFont(TFEditorSlot& slot, const TFColumnRecord* column) {
    LOGFONTW key{};
    if (!tfColumnFontKey(column, &key)) return;
    if (!slot.font || std::memcmp(&key, &slot.fontKey, sizeof key) != 0) {
        HFONT made = zvshrFontCreate(&key);
        if (!made) return;
        SendMessageW(slot.editor, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
        if (slot.font) DeleteObject(slot.font);
        slot.font = made;
        slot.fontKey = key;
        return;
    }
    if (reinterpret_cast<HFONT>(SendMessageW(slot.editor, WM_GETFONT, 0, 0)) != slot.font)
        SendMessageW(slot.editor, WM_SETFONT, reinterpret_cast<WPARAM>(slot.font), TRUE);
}

// The height of a drop-down child report's list: its header, footer and as many
// detail rows as `ddtf.lines` asks for (no more than it has, at least one); eight
// lines when the column sets no number of lines or the child has no control.
int32_t childListHeight(const TFColumnRecord* column, const TFEditorSlot& slot, int32_t lineHeight) {
    const auto* ddtf = static_cast<const TFDdtfRecord*>(column->editRecord);
    TFReportRecord* child = slot.dropDownReport;
    if (!ddtf || ddtf->lines < 1 || !child || !child->controlObject) return kMaxListEntries * lineHeight + 9;
    const int32_t rows = std::max<int32_t>(std::min<int32_t>(int32_t(tfRowCount(child)), ddtf->lines), 1);
    auto bandHeight = [child](const TFBandRecord* band) { return band ? tfHeightPixels(child, tfGetBandHeight(band)) : 0; };
    int32_t height = bandHeight(child->headerBands) + bandHeight(child->footerBand) +
                     bandHeight(child->detailBand) * rows + 2;
    if ((slot.flags & kDdtfHorizontalBar) && child->window && (GetWindowLongW(child->window, GWL_STYLE) & WS_HSCROLL))
        height += GetSystemMetrics(SM_CYHSCROLL);
    return height;
}

void keepRect(TFReportRecord* record, const RECT& rect) {
    record->lastEditorRect[0] = rect.left;
    record->lastEditorRect[1] = rect.top;
    record->lastEditorRect[2] = rect.right;
    record->lastEditorRect[3] = rect.bottom;
}

// The part of the current item inside the client area, where its editor goes. False,
// the editor hidden, when the item has no rectangle or lies outside, when the control
// is neither focused nor holds a typed text, in print preview and in a read-only report.
bool editorPlace(TFReportRecord* record, RECT* shown) {
    const TFTableBlock* table = record->table;
    RECT rect{};
    const RECT client{0, 0, record->clientWidth, record->clientHeight};
    const bool hidden = !tfGetItemRect(record, &rect, table->currentRow, table->editCurrent, true) ||
                        !(record->hasFocus || (record->editorState & TF_EDITOR_MODIFIED)) ||
                        (record->state1 & (TF_STATE1_PRINT_PREVIEW | TF_STATE1_READONLY)) ||
                        !IntersectRect(shown, &rect, &client);
    if (hidden) hide(record);
    return !hidden;
}

// Shows the editor when it is to be shown and the control is visible, focused when
// the control is.
void showMarkedEditor(TFReportRecord* record, HWND editor) {
    if (!(record->editorState & TF_EDITOR_MUST_SHOW)) return;
    if (!IsWindowVisible(record->window)) {
        forgetRect(record);
        return;
    }
    ShowWindow(editor, SW_SHOW);
    record->editorState &= ~TF_EDITOR_MUST_SHOW;
    if (record->hasFocus && GetFocus() != editor) SetFocus(editor);
}

// Places a query-mode window over the current item in the column's font; on the sort
// row the list of orders hangs below it, three lines high.
void layoutQueryEditor(TFReportRecord* record, const TFColumnRecord* column, TFEditorSlot* slot, HWND editor) {
    RECT shown{};
    if (!editorPlace(record, &shown)) return;
    HFONT font = nullptr;
    if (slot) {
        sendColumnFont(*slot, column);
        font = slot->font;
    }
    if (font && reinterpret_cast<HFONT>(SendMessageW(editor, WM_GETFONT, 0, 0)) != font)
        SendMessageW(editor, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (sameRect(record, shown) && !(record->editorState & TF_EDITOR_MUST_SHOW)) return;
    keepRect(record, shown);
    int32_t lineHeight = 0;
    tfMeasureItemText(column, u"", &lineHeight);
    const int32_t height = std::max<int32_t>(shown.bottom - shown.top, lineHeight);
    if (editor == record->staticChild && record->listChild) {
        if (font) SendMessageW(record->listChild, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        POINT corner{shown.left, shown.bottom};
        ClientToScreen(record->window, &corner);
        SetWindowPos(record->listChild, nullptr, corner.x, corner.y, shown.right - shown.left, 3 * lineHeight + 4,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    tfSetEditorRedraw(record, true);
    MoveWindow(editor, shown.left, shown.top, shown.right - shown.left, height, TRUE);
    if (editor == record->editChild) SendMessageW(editor, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    showMarkedEditor(record, editor);
}

}  // namespace

void tfLayoutEditor(TFReportRecord* record) {
    if (!tfEditorsHaveWindows(record)) return;
    TFColumnRecord* column = currentColumn(record);
    TFTableBlock* table = record->table;
    if (!column || !table || tfRowCount(record) == 0) return;
    tfSyncCurrentEditor(record);
    TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
    HWND query = tfQueryModeEditor(record);
    if (query) {
        layoutQueryEditor(record, column, slot, query);
        return;
    }
    if (!slot || !(slot->flags & kEditorKinds) || !slot->editor) return;
    RECT shown{};
    if (!editorPlace(record, &shown)) return;
    // The column's font is first known after its first paint, which may follow the
    // placing: it goes to the editor even when the place stays.
    sendColumnFont(*slot, column);
    if (sameRect(record, shown) && !(record->editorState & TF_EDITOR_MUST_SHOW)) return;
    keepRect(record, shown);
    int32_t lineHeight = 0;
    tfMeasureItemText(column, u"", &lineHeight);
    int32_t height = std::max<int32_t>(shown.bottom - shown.top, lineHeight);
    RECT place = shown;
    if ((slot->flags & (TF_STYLE_DDLB | TF_STYLE_DDTF)) && record->reportObject) {
        // A drop-down's editor leaves its button free, a pixel inside the item.
        RECT text = shown;
        if (tfPaintService(record->reportObject)
                ->GetDropDownTextRect(table->currentRow + column->rowInDetail, table->editCurrent, &text, lineHeight + 2)) {
            place = RECT{text.left + 1, text.top + 1, text.right - 1, text.bottom};
            height = text.bottom - text.top - 1;
        }
    }
    if ((slot->flags & TF_STYLE_DDLB) && slot->dropDown && record->reportObject) {
        const int32_t entries = std::clamp(int32_t(SendMessageW(slot->dropDown, TF_LB_COUNT, 0, 0)), 1, kMaxListEntries);
        tfPaintService(record->reportObject)
            ->PositionDropDownList(table->editCurrent, shown, (lineHeight + 1) * entries + 1, 0);
    } else if ((slot->flags & TF_STYLE_DDTF) && slot->dropDown && record->reportObject) {
        tfPaintService(record->reportObject)
            ->PositionDropDownList(table->editCurrent, shown, childListHeight(column, *slot, lineHeight), 0);
    }
    tfSetEditorRedraw(record, true);
    MoveWindow(slot->editor, place.left, place.top, place.right - place.left, height, TRUE);
    SendMessageW(slot->editor, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    showMarkedEditor(record, slot->editor);
    const bool shownNow = !(record->editorState & TF_EDITOR_MUST_SHOW);
    if (shownNow && (slot->flags & TF_STYLE_EDITMASK) && (slot->flags & ((1u << 29) | (1u << 25))))
        zvshrMaskEditLayoutButtons(slot->editor);
}

namespace {

// The owner hears that the current item changed: its row (from 1), the column's
// object and number.
void notifyItemFocusChanged(TFReportRecord* record, const TFColumnRecord* column, int32_t row) {
    tfNotifyAccessibleItem(record, EVENT_OBJECT_FOCUS);
    if (!tfEventWanted(record, 0, kMaskItemFocusChanged)) return;
    tfSetEventArg(record, 0, uintptr_t(row + 1));
    tfSetEventArg(record, 1, reinterpret_cast<uintptr_t>(tfMakeUniqueObjectName(record, &column->header)));
    tfSetEventArg(record, 2, column->columnId);
    tfNotifyOwner(record, kEventItemFocusChanged);
}

}  // namespace

void tfActivateEditor(TFReportRecord* record) {
    const int32_t itemRowBefore = record->editorItemRow, itemTabBefore = record->editorItemTab;
    const int16_t slotBefore = record->currentSlot;
    HWND editorBefore = record->currentEditor;
    tfSyncCurrentEditor(record);
    if (!objectInPlaceLetsGo(record)) return;
    TFColumnRecord* column = currentColumn(record);
    TFTableBlock* table = record->table;
    const bool noItem = !column || !table || tfRowCount(record) == 0 || table->currentRow < 0;
    if (noItem) record->editorItemRow = record->editorItemTab = -1;
    if (noItem || record->currentSlot != slotBefore || record->currentEditor != editorBefore) {
        // The editor of the item that was current hides before another shows (none
        // when no item is current); the sync above has let go of it.
        const int16_t now = noItem ? int16_t(-1) : record->currentSlot;
        HWND editor = noItem ? nullptr : record->currentEditor;
        record->currentSlot = slotBefore;
        record->currentEditor = editorBefore;
        hide(record);
        record->currentSlot = now;
        record->currentEditor = editor;
    }
    if (noItem) return;
    record->editorItemRow = table->currentRow;
    record->editorItemTab = table->editCurrent;
    TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
    HWND query = tfQueryModeEditor(record);
    if (!slot && !query) return;
    const int32_t row = table->currentRow + column->rowInDetail;
    if (!query) {
        if (slot->flags & kEditorKinds & ~TF_STYLE_INKEDIT) tfRefreshEditorBrush(record, column, row);
        // The one ink editor is set up anew for each item it edits.
        if (slot->inkControl) tfApplyInkEditSettings(record, column, row);
        // An edit mask closes a calendar left open, lets go of a held spin button and
        // forgets its undo when it becomes current again.
        if ((slot->flags & TF_STYLE_EDITMASK) && slot->editor) zvshrMaskEditActivate(slot->editor);
    }
    tfSetEditorRedraw(record, false);
    tfLoadItemIntoEditor(record);
    if (query && query == record->editChild) {
        // A criterion is typed whole: all of it selected, up to 256 characters.
        SendMessageW(query, EM_SETSEL, 0, -1);
        SendMessageW(query, EM_SCROLLCARET, 0, 0);
        SendMessageW(query, EM_LIMITTEXT, kCriterionLimit, 0);
    } else if (!query) {
        tfSetEditLimit(record, column->limit);
        tfSetInitialSelection(record);
    }
    record->editorState &= ~TF_EDITOR_MODIFIED;
    record->editFlags &= ~TF_EDIT_TEXT_CHANGED;
    if (!tfEditorsHaveWindows(record)) return;
    const bool itemChanged = table->currentRow != itemRowBefore || int32_t(table->editCurrent) != itemTabBefore;
    if (itemChanged && record->processing != kRichText) {
        notifyItemFocusChanged(record, column, row);
        // The owner may have taken the report down, or moved the item on.
        if (!zvshrLiveContains(record) || record->editorItemRow != table->currentRow ||
            record->editorItemTab != int32_t(table->editCurrent))
            return;
    }
    if (!record->currentEditor) return;
    const bool outside = table->currentRow < table->firstVisibleRow || table->currentRow > table->lastVisibleRow;
    if (outside && table->lastVisibleRow >= 0) {
        hide(record);
        return;
    }
    record->editorState |= TF_EDITOR_MUST_SHOW;
    forgetRect(record);
    tfLayoutEditor(record);
}

int tfMoveToItem(TFReportRecord* record, int32_t row, int32_t tab) {
    TFTableBlock* table = record->table;
    if (!table) return 0;
    // A refused text keeps the item, the editor's text and the changed flag.
    if (!tfAcceptText(record)) return 0;
    if (!objectInPlaceLetsGo(record)) return 0;
    if (row != table->currentRow && !tfNotifyFocusChanging(record, table->currentRow, row)) return 0;
    table->currentRow = row;
    table->editCurrent = tab >= 0 && tab < int32_t(table->editCount) ? uint32_t(tab) : TF_NO_EDIT_OBJECT;
    tfActivateEditor(record);
    return 1;
}

void tfFollowCurrentItem(TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    if (!table || !record->editorHooks) return;
    const int32_t tab = table->editCurrent < table->editCount ? table->editCurrent : -1;
    if (table->currentRow != record->editorItemRow || tab != record->editorItemTab) tfActivateEditor(record);
    else tfLayoutEditor(record);
}

void tfReloadEditorText(TFReportRecord* record) {
    tfLoadItemIntoEditor(record);
    tfSetInitialSelection(record);
    record->editorState &= ~TF_EDITOR_MODIFIED;
    record->editFlags &= ~TF_EDIT_TEXT_CHANGED;
}

void tfClickCalendarButton(TFReportRecord* record, int32_t x, int32_t y) {
    TFTableBlock* table = record->table;
    TFColumnRecord* column = currentColumn(record);
    if (!column || !table || tfRowCount(record) == 0 || (x == -1 && y == -1)) return;
    if (record->state1 & (TF_STATE1_PRINT_PREVIEW | TF_STATE1_READONLY)) return;
    if (!(column->editStyle & TF_STYLE_EDITMASK) || !(column->editStyle & kMaskCalendar)) return;
    const TFEditorSlot* slot = tfColumnSlot(record, column);
    RECT item{};
    if (!slot || !slot->editor || !tfGetItemRect(record, &item, table->currentRow, table->editCurrent, true)) return;
    const POINT point{x, y};
    if (!PtInRect(&item, point)) return;
    const int32_t width = zvshrMaskEditButtonWidth(slot->editor, &item);
    if (width < 1 || width >= item.right - item.left || x < item.right - width) return;
    MoveWindow(slot->editor, item.left, item.top, item.right - item.left, item.bottom - item.top, FALSE);
    zvshrMaskEditDropCalendar(slot->editor);
}
