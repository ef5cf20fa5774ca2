/*
 * The control object's dispatcher (TFTabulaformCtrl::HandleMessage): the standard
 * window messages the control answers itself and the control's own messages
 * (private_messages.h). Messages whose handlers belong to painting, the mouse and
 * keyboard, the editors, printing, saving, importing and the dialogs go to the
 * default window procedure until those handlers exist.
 */
#include "control/control_object.h"

#include <algorithm>
#include <string>

#include "control/control_paint.h"
#include "control/control_teardown.h"
#include "control/current_item_editor.h"
#include "control/cursor_choice.h"
#include "control/drop_down_list.h"
#include "control/editor_notices.h"
#include "control/focus_and_keys.h"
#include "control/mouse_buttons.h"
#include "control/mouse_wheel.h"
#include "control/pending_tip.h"
#include "control/private_messages.h"
#include "control/process_attach.h"
#include "control/report_setup.h"
#include "control/scroll_service.h"
#include "db/retrieval.h"
#include "db/retrieve_road.h"
#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "host/shr/regional.h"
#include "model/band_record.h"
#include "model/dependency_lists.h"
#include "model/event_sender.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/preview_scope.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/window_repaint.h"
#include "objects/edit_style.h"
#include "paint/ctrl_draw.h"
#include "paint/edit_item_look.h"
#include "paint/paint_service.h"
#include "paint/radio_layout.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/row_display.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "tf_window.h"

namespace {

// The right button's events and the bits of the first mask word that ask for them.
struct RightButton {
    uint16_t event;
    uint32_t mask;
};
const RightButton& rightButton(UINT message) {
    static const RightButton down{0x90A, 0x20}, up{0x90B, 0x10}, twice{0x502, 0x40};
    return message == WM_RBUTTONDOWN ? down : message == WM_RBUTTONUP ? up : twice;
}

constexpr uint16_t kEventResize = 0x910;
constexpr uint16_t kEventMoved = 0x911;
constexpr uint16_t kEventKeyDown = 0x916;
constexpr uint16_t kEventEnter = 0x904;
constexpr uint16_t kEventNcRightDown = 0x921;
constexpr uint16_t kEventNcLeftDown = 0x923;
constexpr uint16_t kEventNcLeftDouble = 0x924;
constexpr uint32_t kMaskResize = 0x00000008;
constexpr uint32_t kMaskKeyDown = 0x00040000;
constexpr uint32_t kMaskEnter = 0x00000080;
constexpr UINT kFocusLeaves = 0x55A;
constexpr UINT kSplitChildren[] = {1, 2, 3, 4, 5};
constexpr int kCornerChild = 5;   // the static between the split scroll bars
constexpr LONG kPrintLimit = 1024;   // WM_PRINT paints at most this far across and down

bool neverLaidOut(const TFReportRecord* record) {
    const TFDataBuffer* rows = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    return rows && rows->rowCount() > 0 && !tfRowsPlaced(record);
}

// A window grown shows the background in the strips it gained (from the old edge's
// last pixel) at once, before the paint covers them.
void fillGrownStrips(TFReportRecord* record, int32_t oldWidth, int32_t oldHeight, int32_t width, int32_t height) {
    if (!record->window || (width <= oldWidth && height <= oldHeight)) return;
    HDC dc = GetDC(record->window);
    if (width > oldWidth) {
        const RECT strip{std::max(oldWidth - 1, 0), 0, width, height};
        tfFillBackground(record, dc, &strip);
    }
    if (height > oldHeight) {
        const RECT strip{0, std::max(oldHeight - 1, 0), width, height};
        tfFillBackground(record, dc, &strip);
    }
    ReleaseDC(record->window, dc);
}

// Whether laying the rows out again follows the view's height: group trailers that
// take room, or a header or footer band showing the page, the page count or an aggregate over the
// page, which follow how many rows a page of the view holds.
bool layoutFollowsHeight(TFReportRecord* record) {
    for (const TFGroupRecord* group = record->groups; group; group = group->next)
        if (group->trailer && (group->trailer->height > 0 || group->trailer->heightAutosize)) return true;
    const TFDependencyLists* lists = tfDependencyListsOf(record, false);
    if (!lists) return false;
    for (const TFDependencyEntry* entry = lists->rows; entry; entry = entry->next) {
        if (!(entry->flags & TF_DEPENDS_PAGE) || !entry->object) continue;
        const TFBandRecord* band = entry->object->band;
        if (band && band == record->footerBand) return true;
        for (const TFBandRecord* header = record->headerBands; band && header; header = header->next)
            if (header == band) return true;
    }
    return false;
}

// The size handler's part that rests on what exists: the view's size, a pending
// retrieve-as-needed finished when the view reaches past its rows, and the event.
LRESULT onSize(TFReportRecord* record, WPARAM type, LPARAM size) {
    // While a print job runs (its cancel check pumps messages, so the window can be
    // resized meanwhile) the report counts as in print preview for this handler: the
    // rows the job lays out are not laid out again for the screen.
    const TFPreviewScope printing(record, (record->state1 & TF_STATE1_PRINTING) != 0);
    const int32_t oldWidth = record->clientWidth, oldHeight = record->clientHeight, oldPage = record->pageHeight;
    if (TFPaintService* service = tfPaintService(record->reportObject))
        tfSetPaintViewSize(service, int16_t(LOWORD(size)), int16_t(HIWORD(size)));
    else
        record->viewWidth = LOWORD(size), record->viewHeight = HIWORD(size);
    fillGrownStrips(record, oldWidth, oldHeight, int16_t(LOWORD(size)), int16_t(HIWORD(size)));
    const bool preview = (record->state1 & TF_STATE1_PRINT_PREVIEW) != 0;
    if (record->reportObject && !preview && record->clientHeight != oldHeight && layoutFollowsHeight(record)) {
        // The rows are laid out for the new height and shown from the first.
        record->reportObject->RunLayout(nullptr, false);
        record->scrollTop = 0;
        if (record->table) record->table->firstVisibleRow = 0;
    } else if (record->reportObject && neverLaidOut(record)) {
        // Rows that came with the definition's data block were never laid out.
        record->reportObject->RunLayout(nullptr, false);
    } else if (record->reportObject && !preview && record->pageHeight != oldPage) {
        // The rows' pages are pages of the view's room for rows: they are counted again
        // for the new room, the rows keeping their places and the view its position.
        record->reportObject->RunLayout(nullptr, false);
    }
    if (record->table) tfComputeVisibleRows(record);
    TFRetrieval* retrieval = static_cast<TFRetrieval*>(record->retrieval);
    if (retrieval && retrieval->pending && !retrieval->running && tfRowCount(record) == 0)
        tfFinishPendingRetrieveBody(record, false);
    if (preview && record->previewZoomToFit && record->reportObject)
        zvshrPoolFree(record->heap, tfModifyInternal(record->reportObject, u"tabulaform.print.preview.zoom=-1"));
    if (tfEventWanted(record, 0, kMaskResize)) {
        tfSetEventArg(record, 0, type);
        tfSetEventArg(record, 1, LOWORD(size));
        tfSetEventArg(record, 2, HIWORD(size));
        tfNotifyOwner(record, kEventResize);
    }
    return 0;
}

BOOL enableChild(HWND child, LPARAM enable) {
    EnableWindow(child, BOOL(enable));
    return TRUE;
}

LRESULT onSetRedraw(TFReportRecord* record, HWND window, WPARAM on) {
    LRESULT answer = DefWindowProcW(window, WM_SETREDRAW, on, 0);
    if (!on) {
        record->state1 |= TF_STATE1_DRAWING_SUSPENDED;
        return answer;
    }
    const bool wasSuspended = record->state1 & TF_STATE1_DRAWING_SUSPENDED;
    record->state1 &= ~TF_STATE1_DRAWING_SUSPENDED;
    for (UINT id : kSplitChildren)
        if (HWND child = GetDlgItem(window, int(id))) InvalidateRect(child, nullptr, TRUE);
    if (record->state1 & TF_STATE1_RECALC_PENDING) {
        record->state1 &= ~TF_STATE1_RECALC_PENDING;
        tfRecalcAfterChange(record, 0, 0);
    }
    // A layout asked for while redraw was off runs now, once.
    if ((record->layoutState & TF_LAYOUT_PENDING) && record->reportObject) {
        record->reportObject->RunLayout(nullptr, false);
        if (record->table) tfComputeVisibleRows(record);
    }
    // Nothing was invalidated while redraw was off: what changed meanwhile shows at
    // the window's next paint, all at once.
    if (wasSuspended) tfInvalidateReportWindow(record, nullptr);
    return answer;
}

// The answer of a non-client event: the owner's when nonzero, else the default's.
LRESULT nonClientEvent(TFReportRecord* record, HWND window, uint16_t event, UINT message, WPARAM wParam,
                       LPARAM lParam) {
    if (int32_t answer = tfNotifyOwner(record, event)) return answer;
    return DefWindowProcW(window, message, wParam, lParam);
}

bool navigationKey(WPARAM key) {
    switch (key) {
    case VK_TAB: case VK_RETURN: case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: return true;
    default: return false;
    }
}

// Left and Right on a radio-button item choose the button before or after the one
// chosen; Up and Down too when the report has a single row. True when the key was
// taken, with *moved 1 when the choice changed.
bool radioArrow(TFReportRecord* record, WPARAM key, int* moved) {
    const bool across = key == VK_LEFT || key == VK_RIGHT;
    if (!across && key != VK_UP && key != VK_DOWN) return false;
    const TFTableBlock* table = record->table;
    if (!table || !record->reportObject || table->editCurrent >= table->editCount ||
        !(table->editObjects[table->editCurrent]->editStyle & TF_STYLE_RADIO) || table->currentRow < 0)
        return false;
    if (!across && tfRowCount(record) != 1) return false;
    const TFColumnRecord* column = table->editObjects[table->editCurrent];
    const int32_t row = table->currentRow + column->rowInDetail;
    const std::u16string before = tfItemValueText(record, row, column);
    const int32_t code = key == VK_LEFT || key == VK_UP ? TF_RADIO_PREVIOUS : TF_RADIO_NEXT;
    tfPaintService(record->reportObject)->SelectRadioButton(code, code);
    *moved = zvshrLiveContains(record) && tfItemValueText(record, row, column) != before ? 1 : 0;
    return true;
}

LRESULT onKeyDown(TFTabulaformCtrl* control, TFReportRecord* record, HWND window, WPARAM key, LPARAM lParam) {
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    if (tfEventWanted(record, 0, kMaskKeyDown)) {
        tfSetEventArg(record, 0, key);
        tfSetEventArg(record, 1, (shift ? 1 : 0) + (ctrl ? 2 : 0));
        if (tfNotifyOwner(record, kEventKeyDown)) {
            tfEndPendingTip(record);
            return 1;
        }
    }
    if (key == VK_ESCAPE) {
        SendMessageW(window, 0x516, 0, 0);   // cancel the edit
        return 0;
    }
    // The owner may take Enter for itself (a dialog's list presses OK).
    if (key == VK_RETURN && tfEventWanted(record, 0, kMaskEnter) && tfNotifyOwner(record, kEventEnter)) return 1;
    if (int chose = 0; radioArrow(record, key, &chose)) return chose;
    if (control->scroll && navigationKey(key)) {
        control->scroll->HandleNavigationKey(int32_t(key), shift, ctrl, GetKeyState(VK_MENU) < 0);
        return 0;
    }
    return DefWindowProcW(window, WM_KEYDOWN, key, lParam);
}

bool droppedOrNested(const TFReportRecord* record) {
    return (record->styleWord & (TF_STYLE_DROPDOWN | TF_STYLE_NESTED)) != 0;
}

constexpr uint16_t kEventOleFrameDeactivated = 0x931;
constexpr uint16_t kEventOleFrameActivated = 0x932;

// The control window activated or deactivated while an OLE object is in place: the
// object's container is told, then the owner.
void oleFrameActivation(TFReportRecord* record, WPARAM wParam, LPARAM lParam) {
    if (!(record->oleFlags & TF_REPORT_OLE_IN_PLACE)) return;
    const bool active = LOWORD(wParam) != 0 && HIWORD(lParam) == 0;
    tfOleFrameActivated(record->window, active ? 1 : 0);
    if (zvshrLiveContains(record)) tfNotifyOwner(record, active ? kEventOleFrameActivated : kEventOleFrameDeactivated);
}

// A close request while an OLE object is in place ends the activation first; the
// request is held back (false) while the server postpones.
bool oleAllowsClose(TFReportRecord* record) {
    if (!(record->oleFlags & TF_REPORT_OLE_IN_PLACE)) return true;
    return tfOleDeactivateInPlace(record->window, 0, record->window) != 0;
}

}  // namespace

LRESULT TFTabulaformCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    TFReportRecord* record = report->record();
    HWND self = window;
    switch (message) {
    case WM_DESTROY:
        // The control object goes with the report: nothing of it is touched after.
        tfDestroyControl(report);
        return DefWindowProcW(self, message, wParam, lParam);
    case WM_MOVE:
        tfHideEditorList(record);
        tfNotifyOwner(record, kEventMoved);
        return 0;
    case WM_SIZE:
        onSize(record, wParam, lParam);
        if (scroll) scroll->UpdateScrollBars();
        return 0;
    case WM_ACTIVATE:
        if (droppedOrNested(record)) return MA_NOACTIVATE;
        oleFrameActivation(record, wParam, lParam);
        if (!zvshrLiveContains(record)) return 0;
        break;
    case WM_ENABLE: EnumChildWindows(self, enableChild, LPARAM(wParam != 0)); return 0;
    case WM_SETREDRAW: return onSetRedraw(record, self, wParam);
    case WM_PAINT:
        if (record->state1 & TF_STATE1_RECALC_PENDING) {
            record->state1 &= ~TF_STATE1_RECALC_PENDING;
            tfRecalcAfterChange(record, 0, 0);
        }
        {
            const LRESULT painted = Paint(nullptr, nullptr);
            tfFollowCurrentItem(record);
            return painted;
        }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        const RECT limit{0, 0, kPrintLimit, kPrintLimit};
        return Paint(reinterpret_cast<HDC>(wParam), &limit);
    }
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED: return tfPaletteChanged(this, message);
    case WM_CLOSE:
        // The control never closes itself.
        if (record->state1 & TF_STATE1_PRINTING) return 1;
        return oleAllowsClose(record) ? 0 : 1;
    case WM_QUERYENDSESSION:
        if (record->state1 & TF_STATE1_PRINTING) return 0;
        return oleAllowsClose(record) ? 1 : 0;
    case WM_ERASEBKGND: return 1;
    case WM_THEMECHANGED: tfCtrlDrawThemeChanged(record, message, wParam, lParam); return 0;
    case WM_SHOWWINDOW:
        if (wParam) record->state1 &= ~TF_STATE1_DRAWING_SUSPENDED;
        else tfHideEditorList(record);
        break;
    case WM_SETTINGCHANGE:
        tfDeleteCornerBrush();
        zvshrReloadRegionalSettings();
        break;
    case WM_CANCELMODE:
        if (record->state1 & TF_STATE1_MOUSE_CAPTURED) {
            ReleaseCapture();
            record->state1 &= ~TF_STATE1_MOUSE_CAPTURED;
            if (record->styleWord & TF_STYLE_LIST) KillTimer(self, kListDragTimer);
        }
        return 0;
    case WM_MOUSEACTIVATE:
        if (droppedOrNested(record)) return MA_NOACTIVATE;
        if (HWND focus = GetFocus()) PostMessageW(focus, kFocusLeaves, 0, 0);
        SetFocus(self);
        break;
    case WM_GETDLGCODE: return 7;   // arrows, tab and every key
    case WM_NCLBUTTONDOWN: return nonClientEvent(record, self, kEventNcLeftDown, message, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return nonClientEvent(record, self, kEventNcLeftDouble, message, wParam, lParam);
    case WM_NCRBUTTONDOWN: return nonClientEvent(record, self, kEventNcRightDown, message, wParam, lParam);
    case WM_KEYDOWN: return onKeyDown(this, record, self, wParam, lParam);
    case WM_VSCROLL:
        if (scroll) scroll->VerticalScroll(reinterpret_cast<HWND>(lParam), HIWORD(wParam), LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        if (scroll) scroll->HorizontalScroll(reinterpret_cast<HWND>(lParam), HIWORD(wParam), LOWORD(wParam));
        return 0;
    case WM_SYSCOMMAND:
        if (record->state1 & TF_STATE1_SWALLOW_SYSCOMMAND) {
            record->state1 &= ~TF_STATE1_SWALLOW_SYSCOMMAND;
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kListDragTimer) {
            tfOnListDragTimer(this);
            return 0;
        }
        if (wParam != kRefreshTimer) break;
        tfRefreshTimeDependents(record);
        return 0;
    case WM_LBUTTONDOWN: return tfOnLButtonDown(this, int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)));
    case WM_LBUTTONUP: return tfOnLButtonUp(this, int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)));
    case WM_SETFOCUS: {
        const LRESULT answer = tfOnSetFocus(this, reinterpret_cast<HWND>(wParam));
        tfFollowCurrentItem(record);
        return answer;
    }
    case WM_COMMAND: return tfOnEditorCommand(record, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        if (HWND child = reinterpret_cast<HWND>(lParam); GetParent(child) == self && GetDlgCtrlID(child) == kCornerChild)
            return reinterpret_cast<LRESULT>(tfCornerStaticBrush(reinterpret_cast<HDC>(wParam)));
        [[fallthrough]];
    case WM_CTLCOLOREDIT:
        if (LRESULT brush = tfEditorColour(record, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
            return brush;
        return DefWindowProcW(self, message, wParam, lParam);
    case WM_CTLCOLORLISTBOX:
        if (LRESULT brush = tfListColour(record)) return brush;
        return DefWindowProcW(self, message, wParam, lParam);
    case WM_KILLFOCUS: return tfOnKillFocus(this, reinterpret_cast<HWND>(wParam));
    case WM_CHAR: return tfOnChar(this, char16_t(wParam), lParam);
    case WM_SYSCHAR: {
        const LRESULT answer = tfOnSysChar(this, char16_t(wParam));
        tfEndPendingTip(record);
        if (answer >= 0) return answer;
        break;
    }
    case WM_SETCURSOR: {
        if (!(record->state1 & TF_STATE1_MOUSE_CAPTURED) && LOWORD(lParam) != HTCLIENT) break;
        POINT point{};
        GetCursorPos(&point);
        ScreenToClient(self, &point);
        tfSetCursorForPoint(record, point.x, point.y);
        return 1;
    }
    case WM_MOUSEMOVE: {
        // One WM_MOUSELEAVE when the pointer goes.
        TRACKMOUSEEVENT leave{sizeof(TRACKMOUSEEVENT), TME_LEAVE, self, HOVER_DEFAULT};
        TrackMouseEvent(&leave);
        if (record->state3 & TF_STATE3_TIP_PENDING) return 0;
        return tfOnMouseMove(this, int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)), wParam);
    }
    case WM_MOUSELEAVE: tfOnMouseLeave(record); return 0;
    case WM_LBUTTONDBLCLK: return tfOnLButtonDblClk(this, int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)));
    case WM_MOUSEWHEEL: return tfOnMouseWheel(this, wParam, lParam, 0, false);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: {
        const int16_t x = int16_t(LOWORD(lParam)), y = int16_t(HIWORD(lParam));
        const RightButton& b = rightButton(message);
        LRESULT answer = 0;
        if (tfEventWanted(record, 0, b.mask)) {
            answer = tfOnRButtonEvent(this, b.event, x, y);
        } else {
            record->pointedRow = -1;
            record->pointedObject = nullptr;
        }
        if (message == WM_RBUTTONDBLCLK) tfEndPendingTip(record);
        // A release the owner did not answer goes on to the default handling.
        if (message == WM_RBUTTONUP && answer == 0) break;
        return answer;
    }
    case WM_MBUTTONDOWN: tfEndPendingTip(record); return 0;
    case WM_MBUTTONUP: return 0;
    default: {
        LRESULT answer = 0;
        if (tfHandlePrivateMessage(this, message, wParam, lParam, &answer)) return answer;
        break;
    }
    }
    return DefWindowProcW(self, message, wParam, lParam);
}
