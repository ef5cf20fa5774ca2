/*
 * The host's ink edit control (ink_edit.h): none on this machine, and the recording
 * stand-in of the tests.
 */
#include "platform/ink_edit.h"

#include <cstdio>

#include "platform/control_common.h"
#include "platform/controls.h"
#include "platform/kernel.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

bool& standInInstalled() {
    static bool installed = false;
    return installed;
}

// Takes long long so that the int and int32_t settings share one helper without narrowing.
std::string number(long long value) { return std::to_string(value); }

// Six digits at least, zero-padded, in COLORREF byte order with red lowest: RGB(255, 0, 0) is
// recorded as 0x0000FF. Even a full 32-bit value needs only 11 characters with its terminator, so
// the buffer holds it.
std::string colour(COLORREF value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", unsigned(value));
    return text;
}

class RecordingInkEdit final : public PFInkEdit {
public:
    RecordingInkEdit(HWND host, HWND edit, bool ownsHost) : host_(host), edit_(edit), ownsHost_(ownsHost) {}
    ~RecordingInkEdit() override {
        if (ownsHost_ && IsWindow(host_)) DestroyWindow(host_);
        else if (IsWindow(edit_)) DestroyWindow(edit_);
    }
    HWND hostWindow() const override { return host_; }
    HWND get_hWnd() const override { return edit_; }
    void put_Locked(int v) override { record("put_Locked", number(v)); }
    void put_BackColor(COLORREF v) override { record("put_BackColor", colour(v)); }
    void put_RTL(int v) override { record("put_RTL", number(v)); }
    void put_RecognitionTimeout(int32_t v) override { record("put_RecognitionTimeout", number(v)); }
    void put_InkMode(int v) override { record("put_InkMode", number(v)); }
    // A null factoid is logged as "<null>" and never reaches the UTF-8 conversion.
    void put_Factoid(const char16_t* v) override { record("put_Factoid", v ? pfUtf8(v) : "<null>"); }
    void put_InkInsertMode(int v) override { record("put_InkInsertMode", number(v)); }
    void put_UseMouseForInput(int v) override { record("put_UseMouseForInput", number(v)); }
    void put_PenTip(int v) override { record("put_PenTip", number(v)); }
    void put_InkColor(COLORREF v) override { record("put_InkColor", colour(v)); }
    void put_InkHeight(int32_t v) override { record("put_InkHeight", number(v)); }
    void put_InkWidth(int32_t v) override { record("put_InkWidth", number(v)); }
    void put_InkTransparency(int v) override { record("put_InkTransparency", number(v)); }
    void put_InkAntiAliased(int v) override { record("put_InkAntiAliased", number(v)); }
    void put_IgnorePressure(int v) override { record("put_IgnorePressure", number(v)); }
    void put_TextColor(COLORREF v) override { record("put_TextColor", colour(v)); }
    void put_TextAlignment(int v) override { record("put_TextAlignment", number(v)); }

private:
    // The inner parentheses matter: `call + " "` would try to add two character pointers, while a
    // string on the right makes both additions string concatenation. put_Locked(1) becomes
    // "put_Locked 1". The log is shared, so an entry does not tell which control was set.
    static void record(const char* call, const std::string& value) { pfInkEditCalls().push_back(call + (" " + value)); }

    HWND host_;
    HWND edit_;
    bool ownsHost_;
};

constexpr const char16_t* kInkWindowClass = u"pfinkedit";
constexpr const char16_t* kEventMaskProperty = u"pfinkeventmask";
constexpr UINT kGetEventMask = 0x43B;
constexpr UINT kSetEventMask = 0x445;
constexpr LPARAM kAsksResize = 0x40000;

// The "edit" class's own procedure, which handles what inkWindowProcedure does not. It is set
// before an ink window can exist, because registration comes first in makeInkWindow.
WNDPROC gEditProcedure = nullptr;

// The header must stay the first member: notifySelf passes only its address, and the receiver
// casts that back to the whole request.
struct ResizeRequest {
    NMHDR header;
    RECT wanted;
};

// Fills in the sender fields and sends the notice to the window itself. The send is synchronous,
// so callers may keep the header on their stack, but a handler may destroy the window before this
// returns.
LRESULT notifySelf(HWND window, UINT code, NMHDR* header) {
    header->hwndFrom = window;
    header->idFrom = UINT_PTR(GetDlgCtrlID(window));
    header->code = code;
    return SendMessageW(window, PF_INK_REFLECTED_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

// The ink window's class: an "edit" with the event mask, the scroll-bar message
// and the resize request of the real control's window.
LRESULT inkWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The mask is kept as a window property, so each ink window has its own; one that was never
    // set reads as 0.
    case kGetEventMask: return reinterpret_cast<LRESULT>(GetPropW(window, kEventMaskProperty));
    case kSetEventMask: {
        const LRESULT old = reinterpret_cast<LRESULT>(GetPropW(window, kEventMaskProperty));
        SetPropW(window, kEventMaskProperty, reinterpret_cast<HANDLE>(lParam));
        return old;
    }
    case PF_EM_SHOWSCROLLBAR: ShowScrollBar(window, wParam ? SB_VERT : SB_HORZ, lParam != 0); return 0;
    case PF_INK_REFLECTED_COMMAND:
        // A reflected change notice becomes a resize request only when the mask holds the
        // kAsksResize bit. With a mask of 0 the change ends here quietly.
        if (HIWORD(wParam) == EN_CHANGE && (reinterpret_cast<LPARAM>(GetPropW(window, kEventMaskProperty)) & kAsksResize)) {
            ResizeRequest request{};
            // The request carries the window's present client rectangle.
            GetClientRect(window, &request.wanted);
            notifySelf(window, PF_INK_REQUEST_RESIZE, &request.header);
        }
        return 0;
    // Notices sent by notifySelf end here with 0 unless a procedure subclassed over this one
    // answers them first.
    case PF_INK_REFLECTED_NOTIFY: return 0;
    default: return CallWindowProcW(gEditProcedure, window, message, wParam, lParam);
    }
}

bool registerInkWindowClass() {
    // The saved procedure doubles as the mark that the class was set up. If "edit" cannot be
    // looked up it stays null, and the next call tries again.
    if (gEditProcedure) return true;
    WNDCLASSW cls{};
    // Starting from the class data of "edit" keeps its style and extra window bytes, which the
    // original procedure may rely on when messages are forwarded to it.
    if (!GetClassInfoW(nullptr, u"edit", &cls)) return false;
    gEditProcedure = cls.lpfnWndProc;
    cls.lpfnWndProc = &inkWindowProcedure;
    cls.lpszClassName = kInkWindowClass;
    cls.hInstance = nullptr;
    return RegisterClassW(&cls) != 0;
}

// The ink window is a child of the control window (the host's parent), beside its
// host, so that it can be placed over an item; its notices come back to itself.
HWND makeInkWindow(HWND parent) {
    if (!registerInkWindowClass()) return nullptr;
    // Created with no size and without WS_VISIBLE, so nothing shows until the caller places and
    // shows it.
    HWND window = CreateWindowExW(0, kInkWindowClass, nullptr, WS_CHILD | ES_MULTILINE, 0, 0, 0, 0, parent, nullptr,
                                  nullptr, nullptr);
    if (window) pfReflectNotices(window);
    return window;
}

}  // namespace

PFInkEdit* pfCreateInkEdit(int x, int y, int width, int height, HWND parent, DWORD style) {
    if (!standInInstalled()) return nullptr;
    HWND host = CreateWindowExW(0, u"STATIC", nullptr, style, x, y, width, height, parent, nullptr, nullptr, nullptr);
    if (!host) return nullptr;
    // The editing window gets the same parent as the host, so it is the host's sibling; the
    // position and size given here apply to the host alone.
    HWND edit = makeInkWindow(parent);
    if (!edit) {
        // No object exists yet to look after the host, so it has to be destroyed here.
        DestroyWindow(host);
        return nullptr;
    }
    return new RecordingInkEdit(host, edit, true);
}

PFInkEdit* pfCreateInkEditIn(HWND container) {
    if (!standInInstalled() || !IsWindow(container)) return nullptr;
    // The container's parent is used so that the ink window lies beside the container, as in
    // pfCreateInkEdit. Passing false for ownership keeps the destructor from destroying the
    // caller's container.
    HWND edit = makeInkWindow(GetParent(container));
    return edit ? new RecordingInkEdit(container, edit, false) : nullptr;
}

// Affects later creations only: controls already made go on recording, and the log is not cleared.
void pfInstallRecordingInkEdit(bool installed) { standInInstalled() = installed; }

// Answers a reference, so a test resets the log by clearing it.
std::vector<std::string>& pfInkEditCalls() {
    static std::vector<std::string> calls;
    return calls;
}

bool pfIsInkEditWindow(HWND window) {
    char16_t name[32] = {};
    // The comparison is exact and case-sensitive. The buffer of 32 is ample for the nine-character
    // class name, and a failed lookup answers false.
    return window && GetClassNameW(window, name, 32) && std::u16string(name) == kInkWindowClass;
}

void pfInkEditWriteStroke(HWND inkWindow) {
    NMHDR header{};
    notifySelf(inkWindow, PF_INK_STROKE, &header);
}

void pfInkEditRecognize(HWND inkWindow, const char16_t* text) {
    NMHDR header{};
    notifySelf(inkWindow, PF_INK_RECOGNITION, &header);
    // The recognition handler may have closed the editor and destroyed the window.
    if (!IsWindow(inkWindow)) return;
    // The recogniser writes past the typing limit; what the text may hold is the
    // editor's business.
    const LRESULT limit = SendMessageW(inkWindow, EM_GETLIMITTEXT, 0, 0);
    // A limit of 0 lifts the edit control to its maximum. The old limit has to be read before
    // this, or there would be nothing to restore.
    SendMessageW(inkWindow, EM_LIMITTEXT, 0, 0);
    // TRUE lets the replacement be undone. A null text replaces the selection with nothing.
    SendMessageW(inkWindow, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text ? text : u""));
    // Replacing the text raises a change notice, whose handler may destroy the window too.
    if (IsWindow(inkWindow)) SendMessageW(inkWindow, EM_LIMITTEXT, WPARAM(limit), 0);
}
