/*
 * The list child "zvtflb110" (child_windows.h): texts kept in order, drawn one entry
 * a line, scrolled by its own bar, chosen with the mouse and reported to the control
 * as WM_COMMAND code 1.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "control/child_windows.h"
#include "control/export_guard.h"
#include "control/process_attach.h"
#include "model/report_record.h"
#include "platform/controls.h"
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
#include "unicode/uchar.h"

namespace {

constexpr uintptr_t kDragTimer = 2;
constexpr UINT kDragInterval = 100;
// These are bits of the window style given at creation. The constructor reads them once, so
// changing the style later has no effect on the list.
constexpr DWORD kSortedStyle = 0x1, kStaysStyle = 0x2, kRightToLeftStyle = 0x4;
constexpr int kQuerySortListId = 7;

std::u16string textOf(LPARAM lParam) {
    const auto* text = reinterpret_cast<const char16_t*>(lParam);
    return text ? std::u16string(text) : std::u16string();
}

// Folding goes one UTF-16 unit at a time, so "ap" matches "Apple", while characters made of two
// units must match exactly. An empty prefix matches every text, so callers decide what empty
// means.
bool startsWithFolded(const std::u16string& text, const std::u16string& prefix) {
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (u_foldCase(text[i], U_FOLD_CASE_DEFAULT) != u_foldCase(prefix[i], U_FOLD_CASE_DEFAULT)) return false;
    return true;
}

// One object serves one list window. Changes to the entries, the size or the font end in
// recompute, which settles how many rows fit and which entry may stand first. Selecting only
// changes selected_ and invalidates the rows concerned, and moveTo alone shifts the view during
// scrolling. A press starts tracking, mouse moves and the timer continue it through track, and
// endChoice finishes it and tells the report's window.
class TFListBoxCtrl {
public:
    explicit TFListBoxCtrl(HWND window, const CREATESTRUCTW* create) : window_(window) {
        record_ = static_cast<TFReportRecord*>(create->lpCreateParams);
        const DWORD style = create->style;
        wantsBar_ = (style & WS_VSCROLL) != 0;
        sorted_ = (style & kSortedStyle) != 0;
        stays_ = (style & kStaysStyle) != 0;
        rightToLeft_ = (style & kRightToLeftStyle) != 0;
        // The first measuring uses the window's default font, since WM_SETFONT can only arrive
        // later.
        measure();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_DESTROY:
            KillTimer(window_, kDragTimer);
            RemovePropW(window_, MAKEINTATOM(tfPropAtom));
            return 0;
        case WM_SIZE:
            width_ = LOWORD(lParam);
            height_ = HIWORD(lParam);
            recompute();
            return 0;
        case WM_ACTIVATE: return 0;
        case WM_PAINT: paint(); return 0;
        case WM_ERASEBKGND: erase(reinterpret_cast<HDC>(wParam)); return 1;
        // A click on the list must not activate it, so activation stays where it was.
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_SETFONT:
            // The font is only borrowed: the list never deletes it, so the sender must keep it
            // alive while the list uses it.
            font_ = reinterpret_cast<HFONT>(wParam);
            measure();
            if (lParam) InvalidateRect(window_, nullptr, TRUE);
            return 0;
        case WM_TIMER:
            if (wParam == kDragTimer && !inside_) trackCursor();
            return 0;
        case WM_VSCROLL: scroll(LOWORD(wParam), int16_t(HIWORD(wParam))); return 0;
        case WM_MOUSEMOVE:
            // The coordinates are signed because captured moves arrive from outside the window
            // too: a low word of 0xFFFB is -5, not 65531. Moves that come while track is still
            // running are dropped.
            if (tracking_ && !inside_) track(int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)), false);
            return 0;
        case WM_LBUTTONDOWN:
            track(int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)), true);
            return 0;
        case WM_LBUTTONUP: endChoice(); return 0;
        case TF_LB_ADD:
            // A new entry goes to the end even in a sorted list, and order comes only with
            // TF_LB_SORT. The index returned, 2 for the third entry, therefore holds only until
            // the next sort.
            entries_.push_back(textOf(lParam));
            recompute();
            return LRESULT(entries_.size() - 1);
        case TF_LB_FIND_EXACT: return findExact(int32_t(wParam), textOf(lParam));
        case TF_LB_COUNT: return LRESULT(entries_.size());
        case TF_LB_SELECTED: return selected_;
        case TF_LB_SELECTED_TEXT: return selectedText(int32_t(wParam), reinterpret_cast<char16_t*>(lParam));
        case TF_LB_CLEAR:
            entries_.clear();
            selected_ = -1;
            recompute();
            InvalidateRect(window_, nullptr, TRUE);
            return 0;
        case TF_LB_SELECT: return select(int32_t(wParam));
        case TF_LB_SORT:
            // Without the sorted style the entries keep the order they were added in, and the list
            // is merely repainted.
            if (sorted_ && entries_.size() >= 2)
                std::stable_sort(entries_.begin(), entries_.end(), [](const std::u16string& a, const std::u16string& b) {
                    return tfLBSortCmp(a.c_str(), b.c_str()) < 0;
                });
            InvalidateRect(window_, nullptr, TRUE);
            return 0;
        case TF_LB_NEXT_INITIAL: return nextStartingWith(std::u16string(1, char16_t(wParam)), true);
        case TF_LB_FIND_PREFIX: return findPrefix(int32_t(wParam), textOf(lParam));
        case TF_LB_SHOW: return show(int32_t(wParam));
        case TF_LB_NEXT_PREFIX: {
            const std::u16string prefix = textOf(lParam);
            // A single character cycles through its matches, wrapping past the end. A longer
            // prefix searches only the entries after the selected one.
            return nextStartingWith(prefix, prefix.size() == 1);
        }
        default: return DefWindowProcW(window_, message, wParam, lParam);
        }
    }

private:
    int32_t count() const { return int32_t(entries_.size()); }

    void measure() {
        HDC dc = GetDC(window_);
        // Without a device context the former entry height stays in force.
        if (!dc) return;
        HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
        TEXTMETRICW metrics{};
        // One pixel is added between lines: a font 13 high without external leading gives entries
        // of 14.
        if (GetTextMetricsW(dc, &metrics)) entryHeight_ = metrics.tmHeight + metrics.tmExternalLeading + 1;
        if (old) SelectObject(dc, old);
        ReleaseDC(window_, dc);
        recompute();
    }

    void recompute() {
        // Only whole rows count: a height of 100 with entries of 16 gives 6. The check keeps a
        // zero entry height out of the division.
        visibleRows_ = entryHeight_ > 0 ? height_ / entryHeight_ : 0;
        allFit_ = visibleRows_ >= count();
        if (!allFit_ && wantsBar_) {
            // The range ends at the last useful first entry: 10 entries with 6 rows give 0 to 4.
            // Clamping then pulls the view back when entries have gone or the window has grown.
            SetScrollRange(window_, SB_VERT, 0, count() - visibleRows_, TRUE);
            firstVisible_ = std::clamp(firstVisible_, 0, count() - visibleRows_);
        } else {
            // An empty range makes the system hide the bar.
            SetScrollRange(window_, SB_VERT, 0, 0, TRUE);
            firstVisible_ = 0;
        }
    }

    RECT entryRect(int32_t index) const {
        const int32_t top = (index - firstVisible_) * entryHeight_;
        return RECT{0, top, width_, top + entryHeight_};
    }

    void invalidateEntry(int32_t index) {
        // An index of -1, meaning no selection, also ends here, so callers may pass selected_
        // unchecked.
        if (index < firstVisible_ || index >= firstVisible_ + visibleRows_) return;
        const RECT r = entryRect(index);
        InvalidateRect(window_, &r, TRUE);
    }

    HBRUSH listBrush(HDC dc) const {
        HWND parent = GetParent(window_);
        // A list without a parent asks the report's window for its colours. A null answer makes
        // the callers fall back to the system window colour.
        if (!parent && record_) parent = record_->window;
        if (!parent) return nullptr;
        return reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(window_)));
    }

    void erase(HDC dc) const {
        RECT all{0, 0, width_, height_};
        HBRUSH brush = listBrush(dc);
        FillRect(dc, &all, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    }

    void paint() {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(window_, &ps);
        if (!dc) return;
        HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
        SetBkMode(dc, TRANSPARENT);
        HBRUSH brush = listBrush(dc);
        // One row beyond the whole ones is drawn, because the last may be partly visible: at
        // height 100 and entries of 16, the seventh shows 4 pixels.
        for (int32_t i = firstVisible_; i < std::min(count(), firstVisible_ + visibleRows_ + 1); ++i) {
            RECT r = entryRect(i), meet{};
            // Entries outside the update rectangle are skipped, so selecting another entry
            // repaints little more than two rows.
            if (!IntersectRect(&meet, &r, &ps.rcPaint)) continue;
            const bool chosen = i == selected_;
            FillRect(dc, &r, chosen ? GetSysColorBrush(COLOR_HIGHLIGHT) : (brush ? brush : GetSysColorBrush(COLOR_WINDOW)));
            SetTextColor(dc, GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;
            if (rightToLeft_) format |= DT_RIGHT | DT_RTLREADING;
            DrawTextW(dc, entries_[size_t(i)].c_str(), -1, &r, format);
        }
        // The former font goes back before EndPaint, as the context must not be released with the
        // list's font still selected.
        if (old) SelectObject(dc, old);
        EndPaint(window_, &ps);
    }

    LRESULT findExact(int32_t from, const std::u16string& text) const {
        // An empty text is never found, even when an empty entry exists. Other texts must match
        // exactly, case included.
        if (text.empty()) return -1;
        for (int32_t i = std::max(from, 0); i < count(); ++i)
            if (entries_[size_t(i)] == text) return i;
        return -1;
    }

    // The selected text cut to the buffer's capacity and terminated; its full length.
    LRESULT selectedText(int32_t capacity, char16_t* buffer) const {
        if (selected_ < 0 || selected_ >= count()) {
            if (buffer && capacity > 0) buffer[0] = 0;
            return -1;
        }
        const std::u16string& text = entries_[size_t(selected_)];
        if (buffer && capacity > 0) {
            // One place is kept for the terminator: "Green" with capacity 4 is stored as "Gre"
            // while 5 is returned, so the caller can see the cut. A null buffer just asks for the
            // length.
            const size_t copied = std::min(text.size(), size_t(capacity - 1));
            std::copy_n(text.begin(), copied, buffer);
            buffer[copied] = 0;
        }
        return LRESULT(text.size());
    }

    LRESULT select(int32_t index) {
        // Only an index past the end is refused. A negative one passes and show turns it into no
        // selection with the list back at its top.
        if (index >= count()) return -1;
        if (index != selected_) {
            invalidateEntry(selected_);
            selected_ = index;
            invalidateEntry(selected_);
        }
        show(index);
        return 0;
    }

    LRESULT show(int32_t index) {
        if (index >= count()) return -1;
        if (index < 0) {
            // Showing a negative index also drops the selection, so TF_LB_SHOW is not purely a
            // scrolling request.
            selected_ = -1;
            moveTo(0);
            InvalidateRect(window_, nullptr, TRUE);
            return 0;
        }
        // The view moves as little as possible: an entry above becomes the first row, one below
        // the last. With 6 rows, index 9 makes entry 4 the first.
        if (index < firstVisible_) moveTo(index);
        else if (visibleRows_ > 0 && index >= firstVisible_ + visibleRows_) moveTo(index - visibleRows_ + 1);
        return 0;
    }

    LRESULT nextStartingWith(const std::u16string& prefix, bool wrap) const {
        if (prefix.empty()) return -1;
        // The search starts behind the selected entry, so repeating it moves on. In Ant, Bee, Bat
        // with Bee selected, "b" gives 2; with Bat selected the wrap gives 1. The selection itself
        // is left to the caller.
        for (int32_t i = selected_ + 1; i < count(); ++i)
            if (startsWithFolded(entries_[size_t(i)], prefix)) return i;
        if (!wrap) return -1;
        for (int32_t i = 0; i <= std::min(selected_, count() - 1); ++i)
            if (startsWithFolded(entries_[size_t(i)], prefix)) return i;
        return -1;
    }

    LRESULT findPrefix(int32_t from, const std::u16string& prefix) {
        for (int32_t i = std::max(from, 0); i < count(); ++i) {
            if (!startsWithFolded(entries_[size_t(i)], prefix)) continue;
            // The first match decides. It is selected only when it equals the prefix exactly;
            // otherwise the selection is cleared, though its index is still returned. Typing "App"
            // with "Apple" in the list shows where it is without choosing it. Without a match the
            // selection stays.
            const int32_t chosen = entries_[size_t(i)] == prefix ? i : -1;
            if (chosen != selected_) {
                invalidateEntry(selected_);
                selected_ = chosen;
                invalidateEntry(selected_);
            }
            return i;
        }
        return -1;
    }

    void moveTo(int32_t first) {
        // The inner maximum keeps the upper bound from falling below 0 when there are fewer
        // entries than rows, as std::clamp needs ordered bounds.
        first = std::clamp(first, 0, std::max(count() - visibleRows_, 0));
        if (first == firstVisible_) return;
        // The sign is that of the pixels: going from first entry 0 to 2 gives -2, which moves the
        // picture up by two entries.
        const int32_t change = firstVisible_ - first;
        firstVisible_ = first;
        SetScrollPos(window_, SB_VERT, first, TRUE);
        UpdateWindow(window_);
        // The band uncovered by the shift is invalidated and painted at once by the update that
        // follows, so a drag shows each step.
        ScrollWindowEx(window_, 0, change * entryHeight_, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
        UpdateWindow(window_);
    }

    void scroll(int code, int32_t position) {
        if (allFit_ || visibleRows_ <= 0) return;
        int32_t first = firstVisible_;
        switch (code) {
        case SB_LINEUP: --first; break;
        case SB_LINEDOWN: ++first; break;
        case SB_PAGEUP: first -= visibleRows_; break;
        case SB_PAGEDOWN: first += visibleRows_; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: first = position; break;
        case SB_TOP: first = 0; break;
        // This overshoots on purpose, like the line and page steps at either end: moveTo clamps
        // the result.
        case SB_BOTTOM: first = count(); break;
        default: return;
        }
        moveTo(first);
    }

    void track(int32_t x, int32_t y, bool press) {
        inside_ = true;
        (void)x;
        if (entryHeight_ > 0 && count() > 0) {
            if (y < 0) {
                // The entry is selected while still out of view, and the scroll then uncovers it
                // already highlighted.
                if (firstVisible_ > 0) selectEntry(firstVisible_ - 1), scroll(SB_LINEUP, 0);
            } else if (y >= visibleRows_ * entryHeight_) {
                // With first entry 2, 6 rows and 10 entries, entry 8 is selected and the view
                // moves to 3 through 8. At the end of the list the last entry stays selected.
                selectEntry(std::min(firstVisible_ + visibleRows_, count() - 1));
                scroll(SB_LINEDOWN, 0);
            } else {
                const int32_t index = firstVisible_ + y / entryHeight_;
                // The empty space below the last entry selects nothing.
                if (index < count()) selectEntry(index);
            }
        }
        if (press && !tracking_) {
            tracking_ = true;
            SetCapture(window_);
            // A pointer held still outside the list sends no moves, so the timer repeats the step
            // and keeps the list scrolling.
            SetTimer(window_, kDragTimer, kDragInterval, nullptr);
        }
        inside_ = false;
    }

    void trackCursor() {
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(window_, &p);
        track(p.x, p.y, false);
    }

    void selectEntry(int32_t index) {
        if (index == selected_) return;
        invalidateEntry(selected_);
        selected_ = index;
        invalidateEntry(selected_);
    }

    int notifyId() const {
        const TFReportRecord* r = record_;
        if (r && (r->state1 & TF_STATE1_QUERYMODE) && r->listChild == window_) return kQuerySortListId;
        // The window property sets the command id: 3 gives 13, and a window without the property
        // gives 10.
        return int(reinterpret_cast<uintptr_t>(GetPropW(window_, MAKEINTATOM(tfPropAtom)))) + 10;
    }

    void endChoice() {
        KillTimer(window_, kDragTimer);
        if (!tracking_) return;
        // Tracking ends before the capture is released and the owner is told, so messages arriving
        // meanwhile no longer count as part of the drag.
        tracking_ = false;
        ReleaseCapture();
        if (!stays_) ShowWindow(window_, SW_HIDE);
        // Telling the owner comes last: if its handler destroys the list, this object is deleted,
        // and no member may be used afterwards.
        if (record_ && record_->window)
            SendMessageW(record_->window, WM_COMMAND, MAKEWPARAM(notifyId(), 1), reinterpret_cast<LPARAM>(window_));
    }

    HWND window_;
    TFReportRecord* record_ = nullptr;
    HFONT font_ = nullptr;
    std::vector<std::u16string> entries_;
    // Index of the selected entry, or -1 for none.
    int32_t selected_ = -1;
    int32_t firstVisible_ = 0;
    int32_t visibleRows_ = 0;
    int32_t width_ = 0, height_ = 0;
    // Stands until the font has been measured.
    int32_t entryHeight_ = 16;
    bool allFit_ = true;
    bool wantsBar_ = false, sorted_ = false, stays_ = false, rightToLeft_ = false;
    bool tracking_ = false;
    bool inside_ = false;
};

}  // namespace

TF_EXPORT intptr_t tfWinProcListbox(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Answering WM_CREATE with -1 makes the window's creation fail, so no list window is left
    // without its object.
    const LRESULT failed = message == WM_CREATE ? -1 : 0;
    return tfExportBoundary(nullptr, failed, [&]() -> LRESULT {
        // The object's pointer lives in the window's extra bytes, which the window class must
        // reserve. Messages before WM_CREATE and after WM_DESTROY find null there and get the
        // default handling.
        auto* list = reinterpret_cast<TFListBoxCtrl*>(GetWindowLongPtrW(window, 0));
        if (!list) {
            if (message != WM_CREATE) return DefWindowProcW(window, message, wParam, lParam);
            list = new TFListBoxCtrl(window, reinterpret_cast<const CREATESTRUCTW*>(lParam));
            SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(list));
            return 0;
        }
        const LRESULT answer = list->WindowProc(message, wParam, lParam);
        if (message == WM_DESTROY) {
            // The pointer is cleared before the delete, because the window still receives messages
            // such as WM_NCDESTROY.
            SetWindowLongPtrW(window, 0, 0);
            delete list;
        }
        return answer;
    });
}

TF_EXPORT int32_t tfLBSortCmp(const char16_t* a, const char16_t* b) {
    // Null counts as empty. Code units are compared without folding, so "Zoo" sorts before
    // "apple", unlike the prefix searches, which ignore case.
    const std::u16string_view left = a ? a : u"", right = b ? b : u"";
    const int order = left.compare(right);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
