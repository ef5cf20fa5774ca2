/*
 * The left-button handlers (mouse_buttons.h).
 */
#include "control/mouse_buttons.h"

#include <algorithm>

#include "control/button_action.h"
#include "control/control_object.h"
#include "control/current_item_editor.h"
#include "control/editor_windows.h"
#include "control/mouse_drags.h"
#include "control/report_setup.h"
#include "control/scroll_service.h"
#include "control/selection.h"
#include "control/tree_operations.h"
#include "host/shr/live_registry.h"
#include "model/band_record.h"
#include "model/editor_slots.h"
#include "model/event_sender.h"
#include "model/ink_site_hooks.h"
#include "model/object_record.h"
#include "model/blob_site_hooks.h"
#include "model/ole_hooks.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/tree_definition.h"
#include "objects/common_attrs.h"
#include "objects/edit_style.h"
#include "paint/ctrl_draw_service.h"
#include "paint/edit_item_look.h"
#include "paint/hit_test.h"
#include "paint/paint_service.h"
#include "paint/radio_layout.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/metrics.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/code_table.h"
#include "rows/row_display.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "tf_window.h"

namespace {

constexpr uint16_t kEventDoubleClick = 0x500;
constexpr uint16_t kEventClicked = 0x501;
constexpr uint16_t kEventButtonUp = 0x909;
constexpr uint16_t kEventListSelection = 0x801;
constexpr uint16_t kEventPointerMoved = 0x907;
constexpr uint32_t kMaskPointerMoved = 0x00001000;
constexpr uint32_t kMaskDoubleClick = 0x00008000;
constexpr uint32_t kMaskClicked = 0x00010000;
constexpr uint32_t kMaskButtonUp = 0x00004000;
constexpr uint16_t kNoTabStop = 0x7FFE;

TFReportRecord* recordOf(TFTabulaformCtrl* control) { return control->report ? control->report->record() : nullptr; }

// The x the owner hears: mirrored in a right-to-left control of styles 8 and 9.
int32_t eventX(const TFReportRecord* record, int32_t x) {
    if (!(record->styleWord & TF_STYLE_RIGHT_TO_LEFT) || !tfIsTreeStyle(record->processing)) return x;
    RECT window{};
    GetWindowRect(record->window, &window);
    const int32_t width = window.right - window.left - 2 * GetSystemMetrics(SM_CXBORDER);
    return width - x < 0 ? x - width : width - x;
}

// Fills the words of a pointer event: x, y, the row (0 beyond the rows) and a name
// for the object (a made-up one for an object without a name, or for none).
void fillPointerWords(TFReportRecord* record, int32_t x, int32_t y, int32_t row, const TFObjectRecord* object) {
    tfSetEventArg(record, 0, uintptr_t(intptr_t(eventX(record, x))));
    tfSetEventArg(record, 1, uintptr_t(intptr_t(y)));
    tfSetEventArg(record, 2, uintptr_t(intptr_t(row)));
    tfSetEventArg(record, 3, reinterpret_cast<uintptr_t>(tfMakeUniqueObjectName(record, object)));
}

void forgetPointed(TFReportRecord* record) {
    record->pointedRow = -1;
    record->pointedObject = nullptr;
}

// The OLE object of the header or detail band under the point whose server is live
// (kept in the control's pointedOle), or null.
TFOleRecord* findOleAtPoint(TFTabulaformCtrl* control, TFReportRecord* record, int32_t x, int32_t y) {
    control->pointedOle = nullptr;
    struct Search {
        TFReportRecord* record;
        POINT point;
        TFOleRecord* found;
    } search{record, {x, y}, nullptr};
    tfForEachObject(record, [](TFObjectRecord* object, void* arg) {
        auto* s = static_cast<Search*>(arg);
        if (s->found || object->kind != TF_OBJ_OLE) return;
        auto* ole = reinterpret_cast<TFOleRecord*>(object);
        TFReportRecord* r = s->record;
        bool header = false;
        for (const TFBandRecord* h = r->headerBands; h && !header; h = h->next) header = h == object->band;
        if ((object->band != r->detailBand && !header) || ole->serverCount <= 0) return;
        RECT rect{};
        const int32_t row = object->band == r->detailBand ? r->pointedRow - 1 : -1;
        if (tfGetObjectBoxRect(r, &rect, row, object, false) && PtInRect(&rect, s->point)) s->found = ole;
    }, &search);
    control->pointedOle = search.found ? &search.found->header : nullptr;
    return search.found;
}

// The button object of any band under the point, or null.
TFObjectRecord* buttonAt(TFReportRecord* record, int32_t x, int32_t y, int32_t* row) {
    TFObjectRecord* object = nullptr;
    TFBandRecord* band = nullptr;
    int32_t top = 0;
    tfFindBandAtPoint(record, x, y, &object, row, &band, &top);
    return object && object->kind == TF_OBJ_BUTTON ? object : nullptr;
}

// The current item moves to the editable column under the point, or, without one,
// the current row to the row clicked.
void moveFocus(TFTabulaformCtrl* control, TFReportRecord* record, int32_t x, int32_t y) {
    TFTableBlock* table = record->table;
    const TFObjectRecord* pointed = record->pointedObject;
    int32_t line = -1, tab = -1;
    const bool column = pointed && pointed->kind == TF_OBJ_COLUMN &&
                        reinterpret_cast<const TFColumnRecord*>(pointed)->tabSequence != kNoTabStop &&
                        tfGetObjectUnderPoint(record, x, y, &line, &tab);
    if (column) {
        if (line == table->currentRow && uint32_t(tab) == table->editCurrent) return;
        if (!tfAcceptText(record)) return;
        record->currentInRightPane = record->splitPosition > 0 && x > record->splitPosition;
        // The column first: the move to the row keeps the copy of that column. The
        // move asks the owner about the row; a refusal keeps the item as it was.
        const TFColumnRecord* target = table->editObjects[tab];
        const int32_t keptRow = table->currentRow;
        const uint32_t keptTab = table->editCurrent;
        table->editCurrent = uint32_t(tab);
        control->scroll->Scroll(TF_SCROLL_TO_ROW, line + target->rowInDetail + 1);
        if (!zvshrLiveContains(record)) return;
        if (line != keptRow && table->currentRow == keptRow) {
            table->editCurrent = keptTab;
            return;
        }
        tfFollowCurrentItem(record);
        SetFocus(record->currentEditor ? record->currentEditor : record->editChild ? record->editChild : record->window);
        return;
    }
    const int32_t row = record->pointedRow - 1;
    if (row < 0 || row == table->currentRow) return;
    control->scroll->Scroll(TF_SCROLL_TO_ROW, row + 1);
}

// A press on the current item works it by its edit style: a check box toggles, radio
// buttons take the button under the point, a drop-down opens or closes its list, an
// edit mask's calendar button opens its calendar.
void pressCurrentItem(TFReportRecord* record, int32_t x, int32_t y) {
    const TFTableBlock* table = record->table;
    if (!record->reportObject || (record->state1 & TF_STATE1_READONLY) || !table->editObjects ||
        table->editCurrent >= table->editCount)
        return;
    // A query-mode window edits the item as text; the sort row's list opens or closes.
    if (tfQueryModeEditor(record)) {
        if (tfOnQuerySortRow(record) && record->listChild)
            ShowWindow(record->listChild, IsWindowVisible(record->listChild) ? SW_HIDE : SW_SHOW);
        return;
    }
    ITFPaintService* paint = tfPaintService(record->reportObject);
    const uint32_t style = table->editObjects[table->editCurrent]->editStyle;
    if (style & TF_STYLE_CHECKBOX) paint->ToggleCheckBox(x, y);
    else if (style & TF_STYLE_RADIO) paint->SelectRadioButton(x, y);
    else if (style & (TF_STYLE_DDLB | TF_STYLE_DDTF)) paint->OpenDropDown(x, y);
    else if (style & TF_STYLE_EDITMASK) tfClickCalendarButton(record, x, y);
}

// The radio button of a radio-button column's item under the point, or -1.
int16_t radioEntryAt(const TFReportRecord* record, const TFObjectRecord* object, const RECT& item, int32_t x,
                     int32_t y) {
    if (!object || object->kind != TF_OBJ_COLUMN) return -1;
    const auto* column = reinterpret_cast<const TFColumnRecord*>(object);
    const TFTableBlock* table = record->table;
    if (!(column->editStyle & TF_STYLE_RADIO) || column->columnId < 1 || column->columnId >= table->descriptorCount)
        return -1;
    const TFRadioLayout layout(int32_t(tfCodeTableEntries(table->columns[column->columnId].values).size()),
                               int16_t(column->limit), item);
    const int32_t entry = layout.usable() ? layout.EntryAt(x, y) : -1;
    return entry >= 0 && entry < layout.entries() ? int16_t(entry) : int16_t(-1);
}

// A row under the point shown only in part scrolls into view first; answers the y
// that moved with it. In a split view a press in the pane other than the current
// item's posts the scroll instead.
int32_t showPointedRow(TFTabulaformCtrl* control, TFReportRecord* record, int32_t x, int32_t y, bool byPane) {
    const TFTableBlock* table = record->table;
    if (record->pointedRow <= table->lastVisibleRow + 1 || record->pointedRow <= 0) return y;
    const bool otherPane = byPane && record->splitPosition > 0 &&
                           (record->currentInRightPane ? x < record->splitPosition : x > record->splitPosition);
    if (otherPane) {
        PostMessageW(record->window, 0x523, 0, record->pointedRow);
        return y;
    }
    RECT before{}, after{};
    tfGetRowRect(record, &before, record->pointedRow - 1);
    control->scroll->Scroll(TF_SCROLL_TO_ROW, record->pointedRow);
    if (tfGetRowRect(record, &after, record->pointedRow - 1)) y += after.top - before.top;
    tfFindObjectAtPoint(record, x, y);
    return y;
}

// A themed drawer draws the object under the pointer hot: it follows the pointer
// from object to object, row to row and pane to pane (and from radio button to radio
// button), repainting what it leaves and what it reaches. Texts and computed fields
// have no hot look and keep it.
void trackHotObject(TFReportRecord* record, int32_t x, int32_t y) {
    TFCtrlDrawService* drawer = tfThemedDrawer(record);
    if (!drawer) return;
    TFObjectRecord* object = nullptr;
    TFBandRecord* band = nullptr;
    int32_t row = -1, top = 0;
    tfFindBandAtPoint(record, x, y, &object, &row, &band, &top);
    if (object && (object->kind == TF_OBJ_COMPUTE || object->kind == TF_OBJ_TEXT)) return;
    const int16_t pane = record->splitPosition > 0 && x > record->splitPosition ? 1 : 0;
    RECT box{};
    const bool placed = object && tfGetObjectBoxRect(record, &box, std::max(row, 0), object, pane != 0);
    // Outside the detail band an object is placed from its band's top.
    if (placed && band && band != record->detailBand) OffsetRect(&box, 0, top - tfBandObjectOriginY(record));
    const int16_t entry = placed ? radioEntryAt(record, object, box, x, y) : int16_t(-1);
    if (object == drawer->hotObject && row == drawer->hotRow && pane == drawer->hotPane) {
        if (entry == drawer->hotEntry) return;
        drawer->hotEntry = entry;
        InvalidateRect(record->window, &drawer->hotRect, FALSE);
        return;
    }
    if (!IsRectEmpty(&drawer->hotRect)) InvalidateRect(record->window, &drawer->hotRect, FALSE);
    drawer->hotObject = object;
    drawer->hotRow = row;
    drawer->hotPane = pane;
    drawer->hotEntry = entry;
    SetRectEmpty(&drawer->hotRect);
    if (!placed) return;
    drawer->hotRect = box;
    InvalidateRect(record->window, &box, FALSE);
}

}  // namespace

void tfOnMouseLeave(TFReportRecord* record) {
    TFCtrlDrawService* drawer = record ? tfThemedDrawer(record) : nullptr;
    if (!drawer) return;
    if (!IsRectEmpty(&drawer->hotRect)) InvalidateRect(record->window, &drawer->hotRect, FALSE);
    SetRectEmpty(&drawer->hotRect);
    drawer->hotObject = nullptr;
    drawer->hotRow = -1;
    drawer->hotEntry = -1;
    UpdateWindow(record->window);
}

LRESULT tfOnLButtonDown(TFTabulaformCtrl* control, int32_t x, int32_t y) {
    TFReportRecord* record = recordOf(control);
    if (!record || !record->table || !control->scroll) return 0;
    tfEditorSlots(record).lastClickTime = GetMessageTime();
    // A press on a node's expand box opens or closes the node and nothing else.
    if (tfTreeClickBox(record, x, y)) return 0;
    tfFindObjectAtPoint(record, x, y);
    const bool inFooter =
        record->footerBand && y >= record->clientHeight - tfHeightPixels(record, tfGetBandHeight(record->footerBand));
    if (inFooter) record->pointedRow = 0;

    y = showPointedRow(control, record, x, y, true);
    // An ink picture under the point takes the pen for its row.
    TFObjectRecord* ink =
        record->pointedObject && record->pointedObject->kind == TF_OBJ_INKPIC ? record->pointedObject : nullptr;
    const int32_t inkRow = record->pointedRow;

    int32_t buttonRow = -1;
    TFObjectRecord* button = record->pointedObject ? nullptr : buttonAt(record, x, y, &buttonRow);
    if (button) {
        record->pressedButton = button;
        record->pressedRow = buttonRow;
        InvalidateRect(record->window, nullptr, FALSE);
    }

    bool cancelled = false;
    if (tfEventWanted(record, 0, kMaskClicked)) {
        const int32_t row = record->pointedRow <= tfRowCount(record) ? record->pointedRow : 0;
        fillPointerWords(record, x, y, row, button ? button : record->pointedObject);
        cancelled = tfNotifyOwner(record, kEventClicked) != 0;
        if (!zvshrLiveContains(record)) return 0;
    }
    if (!cancelled && !(record->state1 & TF_STATE1_PRINT_PREVIEW)) {
        moveFocus(control, record, x, y);
        if (!zvshrLiveContains(record)) return 0;
        pressCurrentItem(record, x, y);
        if (!zvshrLiveContains(record)) return 0;
        if (ink && inkRow >= 1 && inkRow <= tfRowCount(record)) {
            tfInkPositionSite(record, ink, inkRow - 1, reinterpret_cast<TFInkPicRecord*>(ink)->columnId, 1);
            if (!zvshrLiveContains(record)) return 0;
        }
    }
    if (!cancelled) tfTreeClickNode(record, x, y);
    if (!zvshrLiveContains(record)) return 0;
    if (!(record->state1 & TF_STATE1_MOUSE_CAPTURED) && tfStartMouseDrag(control, x, y)) return 0;
    // A press may start a selection of cells; a plain click clears one.
    if ((record->state1 & TF_STATE1_SELECTED_MOUSE) && !button && !(record->state1 & TF_STATE1_MOUSE_CAPTURED)) {
        tfSelectBegin(record, x, y, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
        record->state1 |= TF_STATE1_SELECTION_DRAG | TF_STATE1_MOUSE_CAPTURED;
        SetCapture(record->window);
        return 0;
    }
    tfClearSelection(record);
    if ((record->styleWord & TF_STYLE_LIST) && !(record->state1 & TF_STATE1_MOUSE_CAPTURED)) {
        SetCapture(record->window);
        record->state1 |= TF_STATE1_MOUSE_CAPTURED;
        SetTimer(record->window, kListDragTimer, kListDragPeriod, nullptr);
    }
    return 0;
}

void tfOnListDragTimer(TFTabulaformCtrl* control) {
    TFReportRecord* record = recordOf(control);
    if (!record || !record->table || !control->scroll || !(record->styleWord & TF_STYLE_LIST) ||
        !(record->state1 & TF_STATE1_MOUSE_CAPTURED))
        return;
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(record->window, &point);
    const TFTableBlock* table = record->table;
    if (point.y < 0 && table->firstVisibleRow > 0) {
        control->scroll->ScrollToRow(table->firstVisibleRow);   // the row before the first, from 1
    } else if (point.y > record->clientHeight && table->lastVisibleRow + 1 < tfRowCount(record)) {
        control->scroll->ScrollToRow(table->lastVisibleRow + 2);   // the row after the last, from 1
    }
}

LRESULT tfOnMouseMove(TFTabulaformCtrl* control, int32_t x, int32_t y, WPARAM keys) {
    TFReportRecord* record = recordOf(control);
    if (!record) return 0;
    if (!(keys & MK_LBUTTON) && (record->state1 & TF_STATE1_MOUSE_CAPTURED)) {
        // The button went up elsewhere: the drag is abandoned.
        ReleaseCapture();
        record->state1 &= ~(TF_STATE1_MOUSE_CAPTURED | TF_STATE1_SELECTION_DRAG);
        if (record->styleWord & TF_STYLE_LIST) KillTimer(record->window, kListDragTimer);
        tfAbandonMouseDrag(control);
        InvalidateRect(record->window, nullptr, FALSE);
        return 0;
    }
    LRESULT answer = 0;
    if (record->table && tfEventWanted(record, 0, kMaskPointerMoved)) {
        answer = tfOnRButtonEvent(control, kEventPointerMoved, x, y);
        if (!zvshrLiveContains(record)) return 0;
    } else {
        forgetPointed(record);
    }
    if (record->table) trackHotObject(record, x, y);
    if (record->state1 & TF_STATE1_SELECTION_DRAG) tfSelectExtend(record, x, y);
    if (record->state1 & TF_STATE1_MOUSE_CAPTURED) tfTrackMouseDrag(control, x, y);
    // A pressed pointer in a list takes the current row along.
    if ((record->styleWord & TF_STYLE_LIST) && (record->state1 & TF_STATE1_MOUSE_CAPTURED) && record->table &&
        control->scroll && y >= 0 && y < record->clientHeight) {
        tfFindObjectAtPoint(record, x, y);
        const int32_t row = record->pointedRow;
        forgetPointed(record);
        if (row > 0 && row <= tfRowCount(record) && row != record->table->currentRow + 1) control->scroll->ScrollToRow(row);
    }
    return answer;
}

LRESULT tfOnRButtonEvent(TFTabulaformCtrl* control, uint16_t event, int32_t x, int32_t y) {
    TFReportRecord* record = recordOf(control);
    if (!record || !record->table) return 0;
    tfFindObjectAtPoint(record, x, y);
    fillPointerWords(record, x, y, record->pointedRow, record->pointedObject);
    const LRESULT answer = tfNotifyOwner(record, event);
    if (zvshrLiveContains(record)) forgetPointed(record);
    return answer;
}

LRESULT tfOnLButtonUp(TFTabulaformCtrl* control, int32_t x, int32_t y) {
    TFReportRecord* record = recordOf(control);
    if (!record || !record->table) return 0;
    if (record->state1 & TF_STATE1_SELECTION_DRAG) {
        record->state1 &= ~TF_STATE1_SELECTION_DRAG;
        tfSelectEnd(record);
    }
    if (record->state1 & TF_STATE1_MOUSE_CAPTURED) {
        ReleaseCapture();
        record->state1 &= ~TF_STATE1_MOUSE_CAPTURED;
        if (record->styleWord & TF_STYLE_LIST) KillTimer(record->window, kListDragTimer);
        if (tfEndMouseDrag(control, x, y)) return 0;
        if (record->styleWord & TF_STYLE_LIST) tfNotifyOwner(record, kEventListSelection);
        if (!zvshrLiveContains(record)) return 0;
        // A drop-down child report closes once a row is chosen, unless it is to stay.
        if ((record->styleWord & TF_STYLE_DROPDOWN) && !(record->styleWord & TF_STYLE_DROPDOWN_STAYS))
            ShowWindow(record->window, SW_HIDE);
    }
    // A button runs its action when the release is over the button pressed.
    if (TFObjectRecord* pressed = record->pressedButton) {
        int32_t row = -1;
        TFObjectRecord* under = buttonAt(record, x, y, &row);
        InvalidateRect(record->window, nullptr, FALSE);
        if (under == pressed) control->ButtonAction(pressed);
        if (!zvshrLiveContains(record)) return 0;
        record->pressedButton = nullptr;
    }
    LRESULT answer = 0;
    if (tfEventWanted(record, 0, kMaskButtonUp)) {
        tfFindObjectAtPoint(record, x, y);
        const int32_t row = record->pointedRow <= tfRowCount(record) ? record->pointedRow : 0;
        fillPointerWords(record, x, y, row, record->pointedObject);
        answer = tfNotifyOwner(record, kEventButtonUp);
        if (answer || !zvshrLiveContains(record)) return answer;
    }
    // A click the control did not use goes to the object in place; its container
    // may end the activation.
    if (record->oleFlags & TF_REPORT_OLE_IN_PLACE) {
        if (tfOleMouseNotify(record, 0, MAKELPARAM(x, y))) tfOleDeactivateInPlace(record->window, 0, nullptr);
    }
    return 0;
}

LRESULT tfOnLButtonDblClk(TFTabulaformCtrl* control, int32_t x, int32_t y) {
    TFReportRecord* record = recordOf(control);
    if (!record || !record->table || !control->scroll) return 0;
    tfFindObjectAtPoint(record, x, y);
    TFOleRecord* ole = nullptr;
    const bool preview = (record->state1 & TF_STATE1_PRINT_PREVIEW) != 0;
    const bool underOle = !record->pointedObject || record->pointedObject->kind == TF_OBJ_OLE;
    if (underOle && !preview && (record->oleFlags & TF_REPORT_OLE_OBJECTS))
        ole = findOleAtPoint(control, record, x, y);
    y = showPointedRow(control, record, x, y, false);
    if (!zvshrLiveContains(record)) return 0;
    // A table-blob object under the point opens for its row.
    TFTableBlobRecord* blob = nullptr;
    const int32_t blobRow = record->pointedRow;
    if (!preview && record->pointedObject && record->pointedObject->kind == TF_OBJ_TABLEBLOB)
        blob = reinterpret_cast<TFTableBlobRecord*>(record->pointedObject);
    if (tfEventWanted(record, 0, kMaskDoubleClick)) {
        const int32_t row = record->pointedRow <= tfRowCount(record) ? record->pointedRow : 0;
        fillPointerWords(record, x, y, row, record->pointedObject);
        const bool refused = tfNotifyOwner(record, kEventDoubleClick) != 0;
        if (!zvshrLiveContains(record)) return 0;
        if (refused) {
            forgetPointed(record);
            control->pointedOle = nullptr;
            return 0;
        }
    }
    if (ole && ole->activation == 1) {
        tfOleActivateObject(record, ole);
        if (!zvshrLiveContains(record)) return 0;
    }
    if (blob && blobRow >= 1 && blobRow <= tfRowCount(record)) {
        tfBlobActivateObject(record, blob, blobRow - 1, blob->columnId);
        if (!zvshrLiveContains(record)) return 0;
    }
    // A double click on the current item works it as a press does.
    const TFTableBlock* table = record->table;
    int32_t line = -1, tab = -1;
    if (!(record->state1 & TF_STATE1_PRINT_PREVIEW) && tfGetObjectUnderPoint(record, x, y, &line, &tab) &&
        line == table->currentRow && uint32_t(tab) == table->editCurrent)
        pressCurrentItem(record, x, y);
    if (zvshrLiveContains(record)) {
        forgetPointed(record);
        control->pointedOle = nullptr;
    }
    return 0;
}
