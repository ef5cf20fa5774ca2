/*
 * The in-place editor's window procedure tfWinProcEdit (tf_window.h): every editor
 * window but the ink editor is subclassed with it. It decides which keys stay in the
 * editor and which go to the control (Tab, Escape, the page keys, Enter unless the
 * item takes new lines, Up and Down at the first and last line), sends the owner the
 * key event, passes the mouse on to the control in its coordinates, swallows typing
 * in a read-only report, and types the regional decimal separator for the keypad's
 * decimal key. What it does not handle goes to the window's own class procedure.
 */
#include <string>

#include "control/control_object.h"
#include "control/drop_down_list.h"
#include "control/editor_procedures.h"
#include "control/editor_text.h"
#include "control/editor_windows.h"
#include "control/focus_and_keys.h"
#include "control/keyboard_state.h"
#include "host/shr/live_registry.h"
#include "model/editor_slots.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/metrics.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "tf_window.h"

namespace {

constexpr UINT kAttachEditObject = 0x401;
constexpr UINT kPassedKey = 0x500;
constexpr int kIdBase = 10;
constexpr WORD kListChoice = 1;
constexpr int kVkDecimal = 0x6E;
constexpr int kVkF4 = 0x73;
constexpr const char16_t* kObjectProperty = u"tfedit";
constexpr const char16_t* kSlotProperty = u"tfprop";

class TFEditCtrl {
public:
    explicit TFEditCtrl(HWND window) : window_(window) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    TFReportRecord* record() const { return tfEditorReport(window_); }
    LRESULT callDefault(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onKey(TFReportRecord* record, UINT message, WPARAM key, LPARAM lParam);
    LRESULT onChar(TFReportRecord* record, WPARAM character, LPARAM lParam);
    LRESULT onDoubleClick(TFReportRecord* record, WPARAM wParam, LPARAM lParam);
    LRESULT toControl(TFReportRecord* record, UINT message, WPARAM wParam, LPARAM lParam);
    void keyEvent(TFReportRecord* record, UINT message, WPARAM key);
    uint32_t slotFlags(TFReportRecord* record) const {
        const TFEditorSlot* slot = tfEditorSlot(record, tfWindowSlotIndex(record, window_));
        return slot ? slot->flags : 0;
    }

    HWND window_;
    bool swallowDecimal_ = false;   // the character after the keypad's decimal key
};

// The procedure of the window's class, for windows that are not (or no more) editors.
LRESULT classProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return tfEditorClassProcedure(window, reinterpret_cast<WNDPROC>(&tfWinProcEdit), message, wParam, lParam);
}

// Enter on the current item's open list takes its entry: the control hears the
// choice as from a click, and the list closes.
bool chooseFromOpenList(TFReportRecord* record) {
    const TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
    if (!slot || !(slot->flags & TF_STYLE_DDLB) || !slot->dropDown || !IsWindowVisible(slot->dropDown)) return false;
    HWND list = slot->dropDown;
    SendMessageW(record->window, WM_COMMAND, MAKEWPARAM(record->currentSlot + kIdBase, kListChoice),
                 reinterpret_cast<LPARAM>(list));
    if (zvshrLiveContains(record)) ShowWindow(list, SW_HIDE);
    return true;
}

bool readOnly(const TFReportRecord* record) { return (record->state1 & TF_STATE1_READONLY) != 0; }

bool ctrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

LRESULT TFEditCtrl::callDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    TFReportRecord* r = record();
    const TFEditorSlot* slot = r ? tfEditorSlot(r, tfWindowSlotIndex(r, window_)) : nullptr;
    if (slot && slot->previousProc) return CallWindowProcW(slot->previousProc, window_, message, wParam, lParam);
    return classProcedure(window_, message, wParam, lParam);
}

LRESULT TFEditCtrl::toControl(TFReportRecord* record, UINT message, WPARAM wParam, LPARAM lParam) {
    return tfEditorToControl(record, window_, message, wParam, lParam);
}

void TFEditCtrl::keyEvent(TFReportRecord* record, UINT message, WPARAM key) { tfEditorKeyEvent(record, message, key); }

LRESULT TFEditCtrl::onKey(TFReportRecord* record, UINT message, WPARAM key, LPARAM lParam) {
    HWND control = record->window;
    auto forward = [&] { return SendMessageW(control, WM_KEYDOWN, key, lParam); };
    switch (int(key)) {
    case VK_BACK:
    case VK_INSERT:
    case VK_DELETE:
        keyEvent(record, message, key);
        if (!zvshrLiveContains(record) || readOnly(record)) return 0;
        break;
    case VK_TAB:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT: return forward();
    case VK_RETURN:
        if (message == WM_KEYDOWN && chooseFromOpenList(record)) return 0;
        if (!tfWantsReturn(record)) return forward();
        keyEvent(record, message, key);
        break;
    case VK_HOME:
    case VK_END:
        if (ctrlHeld()) return forward();
        keyEvent(record, message, key);
        break;
    case VK_UP:
    case VK_DOWN: {
        const uint32_t flags = slotFlags(record);
        if ((flags & TF_STYLE_EDITMASK) && (flags & ((1u << 29) | (1u << 25)))) break;
        if (message == WM_KEYDOWN && tfHandleDropDownKey(record, int32_t(key), GetKeyState(VK_MENU) < 0)) return 0;
        if (tfStepDropDownSelection(record, int32_t(key))) return 0;
        const LRESULT lines = SendMessageW(window_, EM_GETLINECOUNT, 0, 0);
        const LRESULT line = SendMessageW(window_, EM_LINEFROMCHAR, WPARAM(-1), 0);
        const bool leaves = key == VK_UP ? line <= 0 : line >= lines - 1;
        if (lines <= 1 || leaves) return forward();
        keyEvent(record, message, key);
        break;
    }
    case kVkDecimal:
        keyEvent(record, message, key);
        if (!zvshrLiveContains(record)) return 0;
        if (record->decimalChar && record->decimalChar != u'.') {
            callDefault(WM_CHAR, record->decimalChar, lParam);
            swallowDecimal_ = true;
            return 0;
        }
        break;
    case kVkF4:
        if (message == WM_KEYDOWN) tfHandleDropDownKey(record, kVkF4, false);
        keyEvent(record, message, key);
        break;
    default: keyEvent(record, message, key); break;
    }
    if (!zvshrLiveContains(record)) return 0;
    return callDefault(WM_KEYDOWN, key, lParam);
}

// The editor takes a double click as a release, the control as its double click.
LRESULT TFEditCtrl::onDoubleClick(TFReportRecord* record, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(lParam) != 0) callDefault(WM_LBUTTONUP, wParam, lParam);
    const LRESULT answer = toControl(record, WM_LBUTTONDBLCLK, wParam, lParam);
    if (zvshrLiveContains(record) && !(slotFlags(record) & (TF_STYLE_DDLB | TF_STYLE_DDTF)) && GetCapture() == window_)
        ReleaseCapture();
    return answer;
}

LRESULT TFEditCtrl::onChar(TFReportRecord* record, WPARAM character, LPARAM lParam) {
    const bool decimal = swallowDecimal_;
    swallowDecimal_ = false;
    if (readOnly(record)) return 0;
    if (character == u'\t' || character == 0x1B) return 0;
    if (character == u'\r' && !tfWantsReturn(record)) return 0;
    if (decimal && (character == u'.' || character == u',')) return 0;
    return callDefault(WM_CHAR, character, lParam);
}

LRESULT TFEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    TFReportRecord* r = record();
    if (!r) {
        if (message != WM_NCDESTROY) return classProcedure(window_, message, wParam, lParam);
        // The report went before its editors: the object still goes with its window.
        const LRESULT answer = classProcedure(window_, message, wParam, lParam);
        RemovePropW(window_, kSlotProperty);
        RemovePropW(window_, kObjectProperty);
        delete this;
        return answer;
    }
    switch (message) {
    case WM_SETFOCUS:
        if (!r->hasFocus) {
            r->hasFocus = true;
            InvalidateRect(r->window, nullptr, FALSE);
        }
        tfRestoreKeyboardState(r);
        break;
    case WM_KILLFOCUS:
        if (r->controlObject) tfOnKillFocus(r->controlObject, reinterpret_cast<HWND>(wParam));
        break;
    case WM_INPUTLANGCHANGE:
        tfSaveInputLanguage(r, window_, reinterpret_cast<void*>(lParam));
        break;
    case WM_NCDESTROY: {
        const LRESULT answer = callDefault(message, wParam, lParam);
        RemovePropW(window_, kSlotProperty);
        RemovePropW(window_, kObjectProperty);
        delete this;
        return answer;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
    case kPassedKey: return onKey(r, message, wParam, lParam);
    case WM_KEYUP:
        if (tfEditorKeepsKeyUp(r, wParam)) return 0;
        break;
    case WM_CHAR: return onChar(r, wParam, lParam);
    case WM_SYSKEYDOWN:
        if (tfHandleDropDownKey(r, int32_t(wParam), true)) return 0;
        break;
    case WM_SYSCHAR:
        // The control's accelerators and the owner's system-character event first.
        if (r->controlObject) {
            const LRESULT answer = tfOnSysChar(r->controlObject, char16_t(wParam));
            if (answer != -1) return answer;
        }
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_MOUSEMOVE: toControl(r, message, wParam, lParam); break;
    case WM_LBUTTONDOWN: {
        // A press soon after one on the control completes a double click there.
        const DWORD now = GetMessageTime();
        uint32_t& kept = tfEditorSlots(r).lastClickTime;
        const bool second = kept && now - kept <= GetDoubleClickTime();
        kept = 0;
        // A drop-down's own window, and the sort-order static, open their lists themselves.
        const bool opensList = (slotFlags(r) & (TF_STYLE_DDLB | TF_STYLE_DDTF)) || window_ == r->staticChild;
        if (!opensList && toControl(r, message, wParam, lParam)) return 0;
        if (!zvshrLiveContains(r)) return 0;
        const LRESULT answer = callDefault(message, wParam, lParam);
        if (second && zvshrLiveContains(r)) return onDoubleClick(r, wParam, lParam);
        return answer;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        if (toControl(r, message, wParam, lParam)) return 0;
        break;
    case WM_LBUTTONDBLCLK: return onDoubleClick(r, wParam, lParam);
    case WM_MOUSEWHEEL: SendMessageW(r->window, message, wParam, lParam); return 1;
    default: break;
    }
    return callDefault(message, wParam, lParam);
}

}  // namespace

TF_EXPORT intptr_t tfWinProcEdit(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    auto* editor = static_cast<TFEditCtrl*>(GetPropW(window, kObjectProperty));
    if (editor) return editor->WindowProc(message, wParam, lParam);
    if (message == kAttachEditObject) {
        SetPropW(window, kObjectProperty, new TFEditCtrl(window));
        return 0;
    }
    return classProcedure(window, message, wParam, lParam);
}
