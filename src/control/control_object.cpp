/*
 * The control object's own services (control_object.h): its allocation, its binding
 * to a record, the scroll ranges of a new style, message sending, the split scroll
 * bars and the children of query mode's sort-order chooser.
 */
#include "control/control_object.h"

#include <new>
#include <string>

#include "base/message_lookup.h"
#include "control/process_attach.h"
#include "control/report_setup.h"
#include "control/scroll_service.h"
#include "control/window_record.h"
#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "tf_window.h"

namespace {

constexpr uint16_t kRichText = 7;
constexpr DWORD kSplitChildStyle = 0x46000000;   // child, clip siblings, clip children
constexpr DWORD kChooserStyle = 0x40010084;      // child, tab stop, auto h-scroll, multi-line
constexpr DWORD kChooserListStyle = 0x80800000;  // pop-up with border
// The list window takes this number as "add text L" and the static as "set the list window W", so
// its meaning depends on the receiver.
constexpr UINT kChooserMessage = 0x401;
constexpr int kEditChildId = 9;
constexpr int kStaticChildId = 7;

// Child ids, by which GetDlgItem finds the bars again since no handles are stored. They must stay
// distinct from the ids 7 and 9 above, which belong to children of the same window.
enum SplitChild : int { kLeftBar = 1, kRightBar = 2, kVerticalBar = 3, kSplitBar = 4, kCornerBox = 5 };

void makeChild(HWND parent, const char16_t* cls, DWORD style, int id) {
    // An existing child is kept as it is, which lets tfCreateSplitScrollBars run repeatedly
    // without making doubles. New children start with no size.
    if (GetDlgItem(parent, id)) return;
    CreateWindowExW(0, cls, u"", style, 0, 0, 0, 0, parent, reinterpret_cast<HMENU>(uintptr_t(id)), tfInstance,
                    nullptr);
}

void destroyChild(HWND parent, int id) {
    if (HWND child = GetDlgItem(parent, id)) DestroyWindow(child);
}

// Null as long as the control is not bound to a report object; callers test for that.
TFReportRecord* recordOf(const TFTabulaformCtrl* control) {
    return control->report ? control->report->record() : nullptr;
}

// The new style's ranges: the vertical one unless vertical scrolling without split
// bars is asked for, the horizontal one unless horizontal scrolling is.
void resetRanges(HWND window, uint32_t style) {
    // A range with equal ends hides a standard scroll bar. With split scrolling, the window's own
    // vertical bar therefore goes even when WS_VSCROLL is set.
    const bool vertical = (style & WS_VSCROLL) != 0 && (style & TF_STYLE_SPLIT_SCROLL) == 0;
    if (!vertical) SetScrollRange(window, SB_VERT, 0, 0, FALSE);
    if ((style & WS_HSCROLL) == 0) SetScrollRange(window, SB_HORZ, 0, 0, FALSE);
}

}  // namespace

TFTabulaformCtrl* TFTabulaformCtrl::Create() {
    try {
        // The object is built in memory from zvshrMemAlloc, so it must end through Destroy and not
        // through delete.
        return new (zvshrMemAlloc(sizeof(TFTabulaformCtrl))) TFTabulaformCtrl();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int TFTabulaformCtrl::Create(TFTabulaformCtrl** out) {
    *out = Create();
    // The answer is 1 either way; a caller recognises a failed allocation by a null in *out.
    return 1;
}

void TFTabulaformCtrl::Destroy() {
    // The control owns its scroll service, which goes while the object still exists. The
    // destructor is then called by hand and the memory returned to the heap it came from; the
    // pointer is invalid afterwards.
    delete scroll;
    this->~TFTabulaformCtrl();
    zvshrMemFree(this);
}

int TFTabulaformCtrl::CreateRowBuffers(HWND newWindow, TFReportRecord* record) {
    window = newWindow;
    record->controlObject = this;
    report = record->reportObject;
    // Cleared, not deleted: this has to run before the scroll service is made, as it does within
    // OnCreate.
    scroll = nullptr;
    pointedOle = nullptr;
    tfCreateMissingRowBuffers(record);
    return 0;
}

int TFTabulaformCtrl::SetScrollRanges(uint32_t style) {
    TFReportRecord* record = tfRecordOfWindow(window);
    if (!record || !zvshrLiveContains(record)) return -5;
    constexpr uint32_t kScrollBits = WS_HSCROLL | WS_VSCROLL | TF_STYLE_SPLIT_SCROLL;
    // The exclusive or leaves the bits that differ: going from WS_HSCROLL to WS_HSCROLL with
    // WS_VSCROLL leaves WS_VSCROLL, so the bars are redone. Other style changes skip that step.
    const bool barsChange = ((style ^ record->styleWord) & kScrollBits) != 0;
    // Stored before the bars are made, because tfCreateSplitScrollBars reads the style from the
    // record.
    record->styleWord = style;
    if (barsChange) {
        tfCreateSplitScrollBars(this);
        if ((style & WS_VSCROLL) == 0) record->flags &= ~TF_RECORD_VERTICAL_SPLIT;
    }
    resetRanges(window, style);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT TFTabulaformCtrl::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    TFReportRecord* record = recordOf(this);
    // A live rich-text report is reached through its window's current procedure. Otherwise
    // tfWinProc is called directly, past any procedure that has subclassed the window.
    if (record && zvshrLiveContains(record) && record->processing == kRichText)
        return SendMessageW(window, message, wParam, lParam);
    return tfWinProc(window, message, wParam, lParam);
}

LRESULT TFTabulaformCtrl::CreateChildWindows(HINSTANCE instance) {
    TFReportRecord* record = recordOf(this);
    if (!record) return 0;
    auto id = [](int n) { return reinterpret_cast<HMENU>(uintptr_t(n)); };
    // The edit and the static take the keys as every editor does; children made by an
    // earlier switch go first.
    auto asEditor = [](HWND child) {
        if (!child) return;
        // The procedure is replaced first, so the message that follows already arrives at
        // tfWinProcEdit.
        SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&tfWinProcEdit));
        SendMessageW(child, kChooserMessage, 0, 0);
    };
    for (HWND* child : {&record->editChild, &record->staticChild}) {
        // A stored handle may belong to a window already destroyed, hence the IsWindow test.
        if (*child && IsWindow(*child)) DestroyWindow(*child);
        *child = nullptr;
    }
    record->editChild = CreateWindowExW(0, u"edit", u"", kChooserStyle, 0, 0, 0, 0, window, id(kEditChildId),
                                        instance, nullptr);
    asEditor(record->editChild);
    record->staticChild = CreateWindowExW(0, TF_STATIC_CLASS, u"", kChooserStyle, 0, 0, 0, 0, window,
                                          id(kStaticChildId), instance, record);
    asEditor(record->staticChild);
    if (record->listChild && IsWindow(record->listChild)) DestroyWindow(record->listChild);
    // A pop-up has no child id, so the menu argument is null and the record's listChild is the way
    // to reach it.
    record->listChild = CreateWindowExW(0, TF_LISTBOX_CLASS, u"", kChooserListStyle, 0, 0, 0, 0, window, nullptr,
                                        instance, record);
    // Needs both windows, so it comes after the list is made.
    SendMessageW(record->staticChild, kChooserMessage, reinterpret_cast<WPARAM>(record->listChild), 0);
    char16_t order[51] = {};
    for (int16_t entry : {int16_t(280), int16_t(281), int16_t(282)}) {
        tfLoadString(entry, order, 51);
        SendMessageW(record->listChild, kChooserMessage, 0, reinterpret_cast<LPARAM>(order));
    }
    // The buffer still holds the last text loaded, entry 282, which becomes the static's initial
    // text.
    return SendMessageW(record->staticChild, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(order));
}

void tfCreateSplitScrollBars(TFTabulaformCtrl* control) {
    TFReportRecord* record = recordOf(control);
    if (!record) return;
    HWND window = control->window;
    record->flags &= ~TF_RECORD_SPLIT_BARS_HIDDEN;
    const uint32_t style = record->styleWord;
    // Split bars need both style bits. With TF_STYLE_SPLIT_SCROLL but no WS_HSCROLL, the code
    // below removes all five children.
    if ((style & TF_STYLE_SPLIT_SCROLL) && (style & WS_HSCROLL)) {
        makeChild(window, u"SCROLLBAR", kSplitChildStyle, kLeftBar);
        makeChild(window, u"SCROLLBAR", kSplitChildStyle, kRightBar);
        makeChild(window, u"STATIC", kSplitChildStyle | 0x4, kSplitBar);   // a black rectangle
        if (style & WS_VSCROLL) {
            record->flags &= ~TF_RECORD_VERTICAL_SPLIT;
            makeChild(window, u"SCROLLBAR", kSplitChildStyle | 0x1, kVerticalBar);
            makeChild(window, u"STATIC", kSplitChildStyle, kCornerBox);
        } else {
            // Reached when vertical scrolling is switched off while the split stays: the bars of
            // the earlier style are taken away.
            destroyChild(window, kVerticalBar);
            destroyChild(window, kCornerBox);
        }
        return;
    }
    for (int id : {kLeftBar, kRightBar, kVerticalBar, kSplitBar, kCornerBox}) destroyChild(window, id);
    record->splitPosition = 0;
}

void tfModifyKeepingSyntaxFlag(TFTabulaformCtrl* control, const char16_t* text) {
    TFReportRecord* record = recordOf(control);
    if (!record) return;
    // The returned value comes from the record's heap and is freed unread, so the caller learns
    // nothing of the outcome.
    zvshrPoolFree(record->heap, tfModifyKeepModified(control->report, text));
}
