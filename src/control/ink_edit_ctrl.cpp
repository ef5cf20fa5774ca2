/*
 * The ink edit column's window procedure and its controller (ink_edit_ctrl.h). The
 * controller keeps its flags per editor window: two reports never share a
 * recognition. This build's hosts keep no property storage for the control, so a
 * press on the ink editor is the ink control's alone, and Ctrl+V and Ctrl+X paste
 * and cut on their key release.
 */
#include "control/ink_edit_ctrl.h"

#include <algorithm>
#include <string>

#include "control/drop_down_list.h"
#include "control/editor_procedures.h"
#include "control/editor_text.h"
#include "control/editor_windows.h"
#include "host/shr/live_registry.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "platform/controls.h"
#include "platform/ink_edit.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/metrics.h"
#include "platform/window.h"

namespace {

// Stands between the ink control's window and the report's control: a message goes to the control,
// to the window's earlier procedure, to both in turn, or is dropped. tfWinProcInkEdit finds the
// window's controller through a window property, and HandleMessage picks the handler. Keys,
// characters and recognitions leave flags behind; the change notice that follows reads them in
// onChange, which decides whether the control hears of an edit. A call out of here may end the
// report, so handlers ask zvshrLiveContains again after such calls.
constexpr UINT kAttachController = 0x401;
constexpr UINT kPassedKey = 0x500;   // a key down the control replays: no key event
constexpr int kVkDecimal = 0x6E;
constexpr int kVkF4 = 0x73;
constexpr int kVkNumLock = 0x90;
constexpr uint32_t kVScrollBar = 1u << 24;   // inkedit.vscrollbar
constexpr uint32_t kHScrollBar = 1u << 25;   // inkedit.hscrollbar
constexpr const char16_t* kControllerProperty = u"tfinkedit";
constexpr const char16_t* kSlotProperty = u"tfprop";

// GetKeyState sets the high bit of its 16-bit result while the key is down, so a negative value
// means held.
bool ctrlHeld() { return GetKeyState(VK_CONTROL) < 0; }
bool readOnly(const TFReportRecord* record) { return (record->state1 & TF_STATE1_READONLY) != 0; }

// The style bit is tested before editRecord is read as ink settings. The answer is null for a
// column of another kind, and also for an ink column without settings.
TFInkEditRecord* inkSettings(TFColumnRecord* column) {
    return column && (column->editStyle & TF_STYLE_INKEDIT) ? static_cast<TFInkEditRecord*>(column->editRecord)
                                                             : nullptr;
}

// One lives per ink editor window, made on message 0x401 and deleted by its own destroy(). It
// keeps no report pointer: record() looks the report up for each message, so a report that went
// before the window shows as null.
class TFInkEditCtrl {
public:
    explicit TFInkEditCtrl(HWND window) : window_(window) {}

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    TFReportRecord* record() const { return tfEditorReport(window_); }
    // The item being edited: the current column object, when there is one.
    TFColumnRecord* currentObject(const TFReportRecord* record) const {
        const TFTableBlock* table = record->table;
        return table && table->editCurrent < table->editCount ? table->editObjects[table->editCurrent] : nullptr;
    }
    // The stroke flag is kept in the column's settings, not in the controller, so the answer is
    // for the column being edited now.
    bool writingInk(TFReportRecord* record) const {
        const TFInkEditRecord* ink = inkSettings(currentObject(record));
        return ink && (ink->flags & TF_INKEDIT_STROKE);
    }
    void setStroke(TFReportRecord* record, bool on) {
        if (TFInkEditRecord* ink = inkSettings(currentObject(record)))
            ink->flags = on ? uint8_t(ink->flags | TF_INKEDIT_STROKE) : uint8_t(ink->flags & ~TF_INKEDIT_STROKE);
    }
    // refreshing_ stays as it is, since onChange sets and clears it around its own calls.
    void resetShared() {
        changed_ = typed_ = recognized_ = false;
        savedText_.clear();
    }

    LRESULT previous(TFReportRecord* record, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT toControl(TFReportRecord* record, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT toControlConverted(TFReportRecord* record, UINT message, WPARAM wParam, LPARAM lParam);
    void keyEvent(TFReportRecord* record, UINT message, WPARAM key);
    LRESULT onKeyDown(TFReportRecord* record, UINT message, WPARAM key, LPARAM lParam);
    LRESULT onKeyUp(TFReportRecord* record, WPARAM key, LPARAM lParam);
    LRESULT onChar(TFReportRecord* record, WPARAM character, LPARAM lParam);
    LRESULT onLeftPress(TFReportRecord* record, WPARAM wParam, LPARAM lParam);
    LRESULT doubleClick(TFReportRecord* record, WPARAM wParam, LPARAM lParam, bool counted);
    LRESULT onNotify(TFReportRecord* record, WPARAM wParam, LPARAM lParam);
    LRESULT onCommand(TFReportRecord* record, WPARAM wParam, LPARAM lParam);
    void onChange(TFReportRecord* record, WPARAM wParam, LPARAM lParam);
    void applyScrollBars(TFReportRecord* record);
    LRESULT destroy(TFReportRecord* record, WPARAM wParam, LPARAM lParam);

    HWND window_;
    bool changed_ = false;      // a key edited the text
    bool typed_ = false;        // a character was typed
    bool recognized_ = false;   // a recognition result arrived
    bool refreshing_ = false;   // the change comes from following the column's attributes
    std::u16string savedText_;  // the editor's text when the recognition result arrived
};

// The procedure of the window's class, for the messages of a window that is no (or
// no more) an ink editor.
LRESULT classProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return tfEditorClassProcedure(window, reinterpret_cast<WNDPROC>(&tfWinProcInkEdit), message, wParam, lParam);
}

// The ink window's procedure from before the subclassing, kept in its slot; a slot
// without an ink host answers 0.
LRESULT TFInkEditCtrl::previous(TFReportRecord* record, UINT message, WPARAM wParam, LPARAM lParam) {
    // A replayed key differs from a real one for keyEvent only; the ink control has to see an
    // ordinary WM_KEYDOWN.
    if (message == kPassedKey) message = WM_KEYDOWN;
    if (!zvshrLiveContains(record)) return 0;
    // The property holds the slot's index and not a pointer, so the lookup stays right after the
    // slot table has grown and moved its slots.
    const TFEditorSlot* slot = tfEditorSlot(record, int32_t(reinterpret_cast<intptr_t>(GetPropW(window_, kSlotProperty))));
    if (!slot || !slot->inkControl) return 0;
    if (!slot->previousProc) return classProcedure(window_, message, wParam, lParam);
    return CallWindowProcW(slot->previousProc, window_, message, wParam, lParam);
}

LRESULT TFInkEditCtrl::toControl(TFReportRecord* record, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(record->window, message, wParam, lParam);
}

LRESULT TFInkEditCtrl::toControlConverted(TFReportRecord* record, UINT message, WPARAM wParam, LPARAM lParam) {
    return tfEditorToControl(record, window_, message, wParam, lParam);
}

void TFInkEditCtrl::keyEvent(TFReportRecord* record, UINT message, WPARAM key) { tfEditorKeyEvent(record, message, key); }

LRESULT TFInkEditCtrl::onKeyDown(TFReportRecord* record, UINT message, WPARAM key, LPARAM lParam) {
    // Sends WM_KEYDOWN for a replayed key too. A key that goes this way ends here: the ink control
    // does not get it.
    auto forward = [&] { return toControl(record, WM_KEYDOWN, key, lParam); };
    // The line of the caret: of the character before the selection's end, or of the caret.
    auto caretLine = [&] {
        // With 3 to 8 selected, the line of character 7 is asked for, because position 8 may
        // already begin the next line. With nothing selected, -1 makes EM_LINEFROMCHAR answer for
        // the caret's line.
        DWORD start = 0, end = 0;
        SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const WPARAM at = end > start ? WPARAM(end - 1) : WPARAM(-1);
        return SendMessageW(window_, EM_LINEFROMCHAR, at, 0);
    };
    switch (int(key)) {
    case VK_BACK:
    case VK_INSERT:
    case VK_DELETE: {
        keyEvent(record, message, key);
        // The key event may have ended the report, so the live check has to stand before readOnly,
        // which reads the record.
        if (!zvshrLiveContains(record) || readOnly(record)) return 0;
        if (key == VK_BACK) changed_ = true;
        if (key == VK_DELETE) {
            DWORD start = 0, end = 0;
            SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            // Delete edits only with a selection or with text after the caret. In a text of 5
            // characters with the caret at 5 nothing changes, and a flag set now would mark some
            // later change as the user's.
            if (start != end || size_t(end) < tfWindowText(window_).size()) changed_ = true;
        }
        break;
    }
    case VK_TAB:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT: return forward();
    case VK_RETURN:
        if (!tfWantsReturn(record)) return forward();
        keyEvent(record, message, key);
        break;
    case VK_HOME:
    case VK_END:
        if (ctrlHeld()) return forward();
        keyEvent(record, message, key);
        break;
    case VK_UP: {
        const LRESULT lines = SendMessageW(window_, EM_GETLINECOUNT, 0, 0);
        if (lines < 2 || caretLine() == 0) return forward();
        keyEvent(record, message, key);
        break;
    }
    case VK_DOWN:
        if (caretLine() + 1 == SendMessageW(window_, EM_GETLINECOUNT, 0, 0)) return forward();
        keyEvent(record, message, key);
        break;
    case kVkDecimal:
        // With a separator such as ',' the character goes straight to the class's procedure, and
        // the key event and the key down are skipped. onChar then drops the character that the
        // same press still makes.
        if (record->decimalChar && record->decimalChar != u'.')
            return classProcedure(window_, WM_CHAR, record->decimalChar, lParam);
        keyEvent(record, message, key);
        break;
    case kVkF4: {
        // The drop-down gets the key before the key event is raised. The event follows in either
        // case, but only a key the drop-down did not take goes on to the ink control.
        const bool handled = tfHandleDropDownKey(record, kVkF4, false);
        if (!zvshrLiveContains(record)) return 0;
        keyEvent(record, message, key);
        if (handled) return 0;
        break;
    }
    default: keyEvent(record, message, key); break;
    }
    if (!zvshrLiveContains(record)) return 0;
    return previous(record, message, key, lParam);
}

LRESULT TFInkEditCtrl::onKeyUp(TFReportRecord* record, WPARAM key, LPARAM lParam) {
    if (tfEditorKeepsKeyUp(record, key)) return 0;
    if ((key == 'V' || key == 'X') && ctrlHeld()) {
        // Set before the message is sent: the change notice can arrive while SendMessageW is still
        // running, and onChange must find the flag then.
        changed_ = true;
        SendMessageW(window_, key == 'V' ? WM_PASTE : WM_CUT, 0, 0);
        if (!zvshrLiveContains(record)) return 0;
    }
    return previous(record, WM_KEYUP, key, lParam);
}

LRESULT TFInkEditCtrl::onChar(TFReportRecord* record, WPARAM character, LPARAM lParam) {
    if (readOnly(record)) return 1;
    switch (character) {
    // Both keys went to the control as key downs, so their characters must not land in the text.
    case u'\t':
    case 0x1B: return 0;
    case u'\r':
        // Keeps step with the key down: where Return went to the control, its character must not
        // break the line.
        if (!tfWantsReturn(record)) return 0;
        break;
    case 0x16:   // Ctrl+V and Ctrl+X: pasted and cut on the key's release
    case 0x18: return 0;
    // From the main keyboard these are ordinary text. They are dropped only while the keypad's
    // decimal key is down and Num Lock is on, which is the low bit of its key state.
    case u',':
    case u'.':
        // The character the keypad's decimal key makes: the separator was typed instead.
        if (record->decimalChar && record->decimalChar != u'.' && GetKeyState(kVkDecimal) < 0 &&
            (GetKeyState(kVkNumLock) & 1))
            return 0;
        typed_ = true;
        break;
    default: typed_ = true; break;
    }
    return previous(record, WM_CHAR, character, lParam);
}

LRESULT TFInkEditCtrl::onLeftPress(TFReportRecord* record, WPARAM wParam, LPARAM lParam) {
    // A press soon after the control's own press completes a double click there.
    uint32_t& kept = tfEditorSlots(record).lastClickTime;
    const uint32_t now = uint32_t(GetMessageTime());
    // The unsigned difference survives the wrap of the millisecond clock: kept 0xFFFFFF00 and now
    // 0x64 are 356 apart. A kept time of 0 means that no press is waiting.
    const bool second = kept && now - kept <= GetDoubleClickTime();
    // Cleared before the press is passed on, so that a further press does not pair with the same
    // one, and the reference is not used after a call that may end the report.
    kept = 0;
    const LRESULT answer = previous(record, WM_LBUTTONDOWN, wParam, lParam);
    if (second) return doubleClick(record, wParam, lParam, true);
    return answer;
}

// The ink control took a double click (or the second press of one): the control
// hears it as its double click, unless ink is being written.
LRESULT TFInkEditCtrl::doubleClick(TFReportRecord* record, WPARAM wParam, LPARAM lParam, bool counted) {
    // The live check comes first because the other tests read the record. By now the window may
    // belong to another report or to none.
    if (!zvshrLiveContains(record) || record != this->record() || writingInk(record)) return 0;
    // A counted double click reached the ink control as a plain press, so it gets the release and,
    // further down, the double click that complete the pair. An uncounted one was already passed
    // to it by HandleMessage.
    if (counted) previous(record, WM_LBUTTONUP, wParam, lParam);
    if (!zvshrLiveContains(record)) return 0;
    const LRESULT answer = toControlConverted(record, WM_LBUTTONDBLCLK, wParam, lParam);
    if (counted && zvshrLiveContains(record)) previous(record, WM_LBUTTONDBLCLK, wParam, lParam);
    return answer;
}

void TFInkEditCtrl::applyScrollBars(TFReportRecord* record) {
    const TFColumnRecord* column = currentObject(record);
    HWND editor = record->currentEditor;
    if (!column || !editor || !IsWindow(editor)) return;
    SendMessageW(editor, PF_EM_SHOWSCROLLBAR, 1, (column->editStyle & kVScrollBar) ? 1 : 0);
    // The first message may have ended the window, so it is checked again. A wParam of 1 names the
    // vertical bar, 0 the horizontal one.
    if (IsWindow(editor)) SendMessageW(editor, PF_EM_SHOWSCROLLBAR, 0, (column->editStyle & kHScrollBar) ? 1 : 0);
}

LRESULT TFInkEditCtrl::onNotify(TFReportRecord* record, WPARAM wParam, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header) {
        switch (header->code) {
        // From here writingInk() is true and HandleMessage holds WM_KILLFOCUS back, until the
        // recognition notice clears the flag.
        case PF_INK_STROKE: setStroke(record, true); break;
        case PF_INK_RECOGNITION:
            setStroke(record, false);
            recognized_ = true;
            // Taken before the notice is passed on, as the mark onChange compares with: an equal
            // text later means that the recognition changed nothing.
            savedText_ = tfWindowText(window_);
            break;
        case PF_INK_REQUEST_RESIZE: applyScrollBars(record); break;
        default: break;
        }
    }
    if (!zvshrLiveContains(record)) return 0;
    return previous(record, PF_INK_REFLECTED_NOTIFY, wParam, lParam);
}

// The text changed: the control's attributes follow it, and the control hears of
// a change that a key, a character or a recognition made.
void TFInkEditCtrl::onChange(TFReportRecord* record, WPARAM wParam, LPARAM lParam) {
    // Setting the colour or alignment below can raise a change notice of its own, which would lead
    // back into this method again and again.
    if (refreshing_) return;
    TFColumnRecord* column = currentObject(record);
    const TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
    if (column && slot && slot->inkControl) {
        refreshing_ = true;
        // The table is not null here, since currentObject found the column in it.
        const int32_t row = record->table->currentRow;
        slot->inkControl->put_TextColor(COLORREF(tfItemTextColour(record, column, row)));
        const int32_t alignment = tfItemAlignment(record, column, row);
        // Only 1 and 2 pass as they are; any other value, such as 3, becomes 0.
        slot->inkControl->put_TextAlignment(alignment == 1 || alignment == 2 ? alignment : 0);
        applyScrollBars(record);
        refreshing_ = false;
        if (!zvshrLiveContains(record)) return;
    }
    if (recognized_) {
        // Cleared before the text is touched, so a change notice raised by WM_SETTEXT below does
        // not enter this branch a second time.
        recognized_ = false;
        std::u16string text = tfWindowText(window_);
        if (text == savedText_) return;
        const size_t limit = column ? column->limit : 0;
        // A limit of 0 means none. With a limit of 10, a text of 14 and the selection's end at 12,
        // the text is cut to 10 and the caret goes to min(12, 10) = 10. The selection is read
        // first because setting the text loses it.
        if (limit > 0 && text.size() > limit) {
            DWORD start = 0, end = 0;
            SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            text.resize(limit);
            SendMessageW(window_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            const WPARAM caret = std::min<WPARAM>(end, limit);
            SendMessageW(window_, EM_SETSEL, caret, LPARAM(caret));
            if (!zvshrLiveContains(record)) return;
        }
        toControl(record, WM_COMMAND, wParam, lParam);
        return;
    }
    // A change that arrives with neither flag set, such as text put in by the program, is not told
    // to the control. Clearing both flags first makes one notice answer for the input so far.
    if (changed_ || typed_) {
        changed_ = typed_ = false;
        toControl(record, WM_COMMAND, wParam, lParam);
    }
}

LRESULT TFInkEditCtrl::onCommand(TFReportRecord* record, WPARAM wParam, LPARAM lParam) {
    // A change is not sent on directly, because onChange decides that. Gaining the focus only
    // renews the scroll bars here; the control learns of it from WM_SETFOCUS.
    switch (HIWORD(wParam)) {
    case EN_CHANGE: onChange(record, wParam, lParam); break;
    case EN_SETFOCUS: applyScrollBars(record); break;
    default: toControl(record, WM_COMMAND, wParam, lParam); break;
    }
    if (!zvshrLiveContains(record)) return 0;
    return previous(record, PF_INK_REFLECTED_COMMAND, wParam, lParam);
}

LRESULT TFInkEditCtrl::destroy(TFReportRecord* record, WPARAM wParam, LPARAM lParam) {
    // The earlier procedure has to run first, as previous() finds it through the slot property
    // removed below. Without a report there is no slot to ask, so the class's procedure answers.
    const LRESULT answer = record ? previous(record, WM_NCDESTROY, wParam, lParam)
                                  : classProcedure(window_, WM_NCDESTROY, wParam, lParam);
    // Both properties go before the delete: they need window_, and a later message must not find a
    // pointer to a deleted controller.
    RemovePropW(window_, kControllerProperty);
    RemovePropW(window_, kSlotProperty);
    delete this;
    return answer;
}

LRESULT TFInkEditCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    TFReportRecord* r = record();
    // The controller goes with its window, also when the report went first.
    if (message == WM_NCDESTROY) return destroy(r, wParam, lParam);
    if (!r) return 1;
    // While set-up runs, each message drops the flags, so text that set-up changes does not pass
    // for an edit and nothing is carried over from the column before.
    if (r->editorState & TF_EDITOR_INK_SETUP) resetShared();
    switch (message) {
    // Cases that leave the switch with break reach previous() at the end, so the control hears
    // first and the ink control second.
    case WM_MOUSEMOVE: toControlConverted(r, message, wParam, lParam); break;
    case WM_MOUSEWHEEL:
    case WM_SETFOCUS:
    case WM_SETCURSOR: toControl(r, message, wParam, lParam); break;
    case WM_KILLFOCUS:
        // Focus loss waits while ink is written: the recognition is still to come.
        if (writingInk(r)) return 1;
        toControl(r, message, wParam, lParam);
        break;
    case WM_KEYDOWN:
    case kPassedKey: return onKeyDown(r, message, wParam, lParam);
    case WM_KEYUP: return onKeyUp(r, wParam, lParam);
    case WM_CHAR: return onChar(r, wParam, lParam);
    case WM_LBUTTONDOWN: return onLeftPress(r, wParam, lParam);
    case WM_LBUTTONDBLCLK: {
        // The ink control takes its double click before the control hears of it, hence the false
        // for counted.
        const LRESULT answer = previous(r, message, wParam, lParam);
        return zvshrLiveContains(r) && !writingInk(r) ? doubleClick(r, wParam, lParam, false) : answer;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        // A non-zero answer means that the control used the button, and the ink control does not
        // get it.
        if (toControlConverted(r, message, wParam, lParam)) return 0;
        break;
    case PF_INK_REFLECTED_NOTIFY: return onNotify(r, wParam, lParam);
    case PF_INK_REFLECTED_COMMAND: return onCommand(r, wParam, lParam);
    default: break;
    }
    if (!zvshrLiveContains(r)) return 0;
    return previous(r, message, wParam, lParam);
}

}  // namespace

intptr_t tfWinProcInkEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* controller = static_cast<TFInkEditCtrl*>(GetPropW(window, kControllerProperty));
    // Once a controller exists it gets every message, 0x401 included, so a window cannot gain a
    // second one. Until then messages other than 0x401 have only the default handling.
    if (controller) return controller->HandleMessage(message, wParam, lParam);
    if (message == kAttachController) {
        SetPropW(window, kControllerProperty, new TFInkEditCtrl(window));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
