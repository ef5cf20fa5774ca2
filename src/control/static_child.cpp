/*
 * The static child "zvtfst110" (child_windows.h): it shows a text, opens and closes
 * its list on a click and selects the list's entries (or a drop-down child report's
 * rows) by typing, a prefix typed within a second of the last key continuing the
 * search.
 */
#include <algorithm>
#include <string>

#include "control/child_windows.h"
#include "control/drop_down_list.h"
#include "control/export_guard.h"
#include "control/process_attach.h"
#include "model/report_record.h"
#include "platform/clock.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "platform/window.h"
#include "tf_window.h"

namespace {

constexpr DWORD kTypeAheadPause = 1000;   // ms
// The key after the 19th character starts a new prefix with itself.
constexpr size_t kPrefixLimit = 19;
constexpr int kQuerySortListId = 7;
constexpr uint16_t kChildReportRowFound = 0x801;   // the code the control hears

// The state of one static child window, created and deleted by tfWinProcStatic. The list and font
// handles are borrowed: they arrive by message and are not destroyed here.
class TFStaticCtrl {
public:
    // The record comes from the creation parameter and may be null; painting and notifying then
    // use the parent window as the control.
    TFStaticCtrl(HWND window, const CREATESTRUCTW* create)
        : window_(window), record_(static_cast<TFReportRecord*>(create->lpCreateParams)) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        // Nothing is freed here, because tfWinProcStatic deletes this object once the call has
        // returned.
        case WM_DESTROY: return 0;
        case WM_SIZE:
            // Painting and erasing work with this stored size.
            width_ = LOWORD(lParam);
            height_ = HIWORD(lParam);
            return 0;
        case WM_SETFOCUS:
        // The highlight depends on the focus, so gaining and losing it both repaint at once.
        case WM_KILLFOCUS:
            InvalidateRect(window_, nullptr, FALSE);
            UpdateWindow(window_);
            return 0;
        case WM_SETTEXT: {
            const auto* text = reinterpret_cast<const char16_t*>(lParam);
            text_ = text ? text : u"";
            // The background is erased as well, since paint() draws nothing for an empty text and
            // the old one would stay visible.
            InvalidateRect(window_, nullptr, TRUE);
            return 0;
        }
        case WM_GETTEXT: return copyText(int32_t(wParam), reinterpret_cast<char16_t*>(lParam));
        case WM_GETTEXTLENGTH: return LRESULT(text_.size());
        case WM_PAINT: paint(); return 0;
        case WM_ERASEBKGND: {
            RECT all{0, 0, width_, height_};
            FillRect(reinterpret_cast<HDC>(wParam), &all, GetSysColorBrush(COLOR_WINDOW));
            return 1;
        }
        case WM_SETFONT:
            font_ = reinterpret_cast<HFONT>(wParam);
            if (lParam) InvalidateRect(window_, nullptr, TRUE);
            return 0;
        // Asks a dialog to leave arrows, Tab and the other keys to this window, so that typing
        // reaches the search.
        case WM_GETDLGCODE: return 7;
        case WM_CHAR: typeAhead(char16_t(wParam)); return 0;
        case WM_LBUTTONDOWN: toggleList(); return 0;
        case TF_ST_SET_LIST:
            list_ = reinterpret_cast<HWND>(wParam);
            // Decides how typeAhead searches: rows of a child report, or entries of a list.
            listIsReport_ = lParam != 0;
            return 0;
        case TF_ST_SHOW:
            // Ignored unless the record still names this window as its static child.
            if (record_ && record_->staticChild == window_) {
                ShowWindow(window_, wParam ? SW_SHOW : SW_HIDE);
                InvalidateRect(window_, nullptr, FALSE);
                UpdateWindow(window_);
            }
            return 0;
        case TF_ST_RIGHT_TO_LEFT: rightToLeft_ = lParam != 0; return 0;
        default: return DefWindowProcW(window_, message, wParam, lParam);
        }
    }

private:
    // At most capacity − 1 characters and a terminating zero; none for no capacity.
    LRESULT copyText(int32_t capacity, char16_t* buffer) const {
        if (!buffer || capacity <= 0) return 0;
        // One place is kept for the terminating zero: "hello" with a capacity of 4 copies "hel"
        // and returns 3.
        const size_t copied = std::min(text_.size(), size_t(capacity - 1));
        std::copy_n(text_.begin(), copied, buffer);
        buffer[copied] = 0;
        return LRESULT(copied);
    }

    void paint() {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(window_, &ps);
        if (!dc) return;
        if (!text_.empty()) {
            HWND control = record_ ? record_->window : GetParent(window_);
            // The control supplies the background brush and may set colours in the dc while
            // answering. The highlight text colour is therefore set after this call, or the answer
            // could overwrite it.
            HBRUSH brush = control ? reinterpret_cast<HBRUSH>(SendMessageW(control, WM_CTLCOLORSTATIC,
                                                                           reinterpret_cast<WPARAM>(dc),
                                                                           reinterpret_cast<LPARAM>(window_)))
                                   : nullptr;
            HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
            // With its list open the child is not drawn as selected, even when it has the focus.
            const bool selected = GetFocus() == window_ && !(list_ && IsWindowVisible(list_));
            RECT all{-1, -1, width_ + 1, height_ + 1};
            if (selected) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            FillRect(dc, &all, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : (brush ? brush : GetSysColorBrush(COLOR_WINDOW)));
            SetBkMode(dc, TRANSPARENT);
            RECT text{1, 0, width_, height_};
            UINT format = DT_NOPREFIX | DT_NOCLIP;
            if (rightToLeft_) format |= DT_RIGHT | DT_RTLREADING;
            DrawTextW(dc, text_.c_str(), -1, &text, format);
            if (selected) {
                RECT frame{0, 0, width_, height_};
                DrawFocusRect(dc, &frame);
            }
            // The dc must not keep the borrowed font when painting ends.
            if (old) SelectObject(dc, old);
        }
        EndPaint(window_, &ps);
    }

    void toggleList() {
        if (!list_) return;
        const bool shown = IsWindowVisible(list_) != 0;
        ShowWindow(list_, shown ? SW_HIDE : SW_SHOW);
    }

    // The id under which the control hears of the list: the fixed one for the record's own list in
    // query mode, otherwise the number stored as a window property plus 10. A property of 5 gives
    // 15, a missing one gives 10.
    int notifyId() const {
        const TFReportRecord* r = record_;
        if (r && (r->state1 & TF_STATE1_QUERYMODE) && r->listChild == list_) return kQuerySortListId;
        return int(reinterpret_cast<uintptr_t>(GetPropW(list_, MAKEINTATOM(tfPropAtom)))) + 10;
    }

    // Passes the list's handle as the sender, so the control hears the notification as if it came
    // from the list.
    void notify(uint16_t code) {
        HWND control = record_ ? record_->window : GetParent(window_);
        if (control) SendMessageW(control, WM_COMMAND, MAKEWPARAM(notifyId(), code), reinterpret_cast<LPARAM>(list_));
    }

    void typeAhead(char16_t ch) {
        const DWORD now = GetTickCount();
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100
        // is 512 ms, so the prefix goes on.
        if (now - lastKey_ > kTypeAheadPause || lastKey_ == kNoKeyYet) prefix_.clear();
        lastKey_ = now;
        if (prefix_.size() >= kPrefixLimit) prefix_.clear();
        prefix_ += ch;
        // The key is recorded before this test, so a prefix can build up while there is no list.
        if (!list_) return;
        if (listIsReport_) {
            // A drop-down child report: its rows are searched for the prefix.
            if (!record_) return;
            bool found = tfTypeAheadFind(record_, list_, prefix_.c_str()) == 1;
            if (!found) {
                // When the longer prefix finds nothing, the key just typed is tried as a new
                // prefix: after "ab" fails, "b" is searched. If that fails too, it stays as the
                // prefix here, while the list search below clears it.
                prefix_.assign(1, ch);
                found = tfTypeAheadFind(record_, list_, prefix_.c_str()) == 1;
            }
            if (found) notify(kChildReportRowFound);
            return;
        }
        auto next = [&](const std::u16string& text) {
            return int32_t(SendMessageW(list_, TF_LB_NEXT_PREFIX, 0, reinterpret_cast<LPARAM>(text.c_str())));
        };
        int32_t found = next(prefix_);
        if (found < 0) {
            prefix_.assign(1, ch);
            found = next(prefix_);
        }
        if (found < 0) {
            prefix_.clear();
            return;
        }
        // The entry is selected before the control is told, so a handler that reads the selection
        // finds the new one.
        SendMessageW(list_, TF_LB_SELECT, WPARAM(found), 0);
        notify(1);
    }

    // Marks that no key has been typed yet.
    static constexpr DWORD kNoKeyYet = 0x7FFFFFFF;

    HWND window_;
    TFReportRecord* record_;
    HWND list_ = nullptr;
    bool listIsReport_ = false;
    bool rightToLeft_ = false;
    HFONT font_ = nullptr;
    std::u16string text_;
    int32_t width_ = 0, height_ = 0;
    DWORD lastKey_ = kNoKeyYet;
    std::u16string prefix_;
};

}  // namespace

// Connects the window to its object through the window's extra bytes at offset 0. The failure
// value for WM_CREATE is -1, which makes the window's creation fail; for other messages it is 0.
TF_EXPORT intptr_t tfWinProcStatic(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const LRESULT failed = message == WM_CREATE ? -1 : 0;
    return tfExportBoundary(nullptr, failed, [&]() -> LRESULT {
        auto* child = reinterpret_cast<TFStaticCtrl*>(GetWindowLongPtrW(window, 0));
        if (!child) {
            // Messages that arrive before WM_CREATE, or after WM_DESTROY, find no object and get
            // the default handling.
            if (message != WM_CREATE) return DefWindowProcW(window, message, wParam, lParam);
            child = new TFStaticCtrl(window, reinterpret_cast<const CREATESTRUCTW*>(lParam));
            SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(child));
            return 0;
        }
        const LRESULT answer = child->WindowProc(message, wParam, lParam);
        if (message == WM_DESTROY) {
            // Cleared before the delete, so that messages still to come, such as WM_NCDESTROY, do
            // not reach a freed object.
            SetWindowLongPtrW(window, 0, 0);
            delete child;
        }
        return answer;
    });
}
