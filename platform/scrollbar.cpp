/*
 * Scroll bars: the two bars of a window (drawn in its frame, WS_HSCROLL and
 * WS_VSCROLL) and the "SCROLLBAR" control share one state record, one
 * geometry (two arrows, the trough, the thumb sized by the page) and one
 * tracking: a press on an arrow sends the line code, on the trough the page
 * code, and a drag of the thumb sends SB_THUMBTRACK for each move and
 * SB_THUMBPOSITION at the release, always with a position within range;
 * SB_ENDSCROLL closes each action. The window's own bars notify the window,
 * the control notifies its parent with itself in lParam.
 */
#include <algorithm>
#include <map>

#include "platform/control_common.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/draw_edge.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/metrics.h"
#include "platform/paint.h"
#include "platform/scroll_tracking.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/window.h"

namespace {

// Holds the range, page and position of each scroll bar and turns mouse and keyboard input into
// WM_HSCROLL and WM_VSCROLL messages. A press goes through beginTracking, which works out the part
// hit from the geometry, takes the capture and sends the first code; the message filter then
// follows the mouse until the button is released. Tracking does not change the stored position:
// the receiver of the messages does that through SetScrollInfo or SetScrollPos. Those setters keep
// the position within its limits and show, hide or redraw the bar. Handlers can destroy the window
// during a notification, so it is checked again before the next one.
struct ScrollState {
    int min = 0, max = 100;
    UINT page = 0;
    int pos = 0, trackPos = 0;
};

// Keyed by window and bar number, so one window can have separate records for its horizontal and
// vertical bars.
std::map<std::pair<HWND, int>, ScrollState>& bars() {
    static std::map<std::pair<HWND, int>, ScrollState> b;
    return b;
}

// The state of a bar, made on first use (a control starts at 0..0); the
// records of destroyed windows are dropped on the way.
ScrollState& stateOf(HWND hwnd, int bar) {
    auto& all = bars();
    // A reference returned earlier survives this sweep as long as its window exists, since erasing
    // other map entries does not move it.
    for (auto it = all.begin(); it != all.end();) it = IsWindow(it->first.first) ? std::next(it) : all.erase(it);
    auto [it, made] = all.try_emplace({hwnd, bar});
    if (made && bar == SB_CTL) it->second.max = 0;
    return it->second;
}

// The highest position, at which the last page just fits: 0..100 with a page of 10 gives 100 - 9 =
// 91. Pages of 0 and 1 both give 100, and a page larger than the range gives min.
int limitOf(const ScrollState& s) { return std::max(s.min, s.max - std::max(int(s.page) - 1, 0)); }

// False once the page covers the whole range: for 0..100 a page of 100 still scrolls, by one step,
// and a page of 101 does not.
bool scrolls(const ScrollState& s) { return s.max > s.min && (s.page == 0 || int(s.page) <= s.max - s.min); }

bool vertical(HWND hwnd, int bar) {
    if (bar == SB_CTL) return GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT;
    return bar == SB_VERT;
}

// The bar's rectangle: window coordinates for a window's bar, client ones for a control.
RECT barRect(HWND hwnd, int bar) {
    RECT rc{};
    if (bar == SB_CTL) {
        GetClientRect(hwnd, &rc);
        return rc;
    }
    RECT wr, cr;
    GetWindowRect(hwnd, &wr);
    GetClientRect(hwnd, &cr);
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    // Moves the client rectangle into window coordinates; the bars then lie directly outside its
    // edges.
    OffsetRect(&cr, o.x - wr.left, o.y - wr.top);
    if (bar == SB_VERT) {
        int w = GetSystemMetrics(SM_CXVSCROLL);
        if (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) return RECT{cr.left - w, cr.top, cr.left, cr.bottom};
        return RECT{cr.right, cr.top, cr.right + w, cr.bottom};
    }
    return RECT{cr.left, cr.bottom, cr.right, cr.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

// All values are measured along the bar's own axis, so the same arithmetic serves both directions.
struct Geometry {
    int start = 0, end = 0;          // along the bar
    int arrow = 0;
    int thumbStart = 0, thumbLength = 0;   // 0: no thumb
    int troughStart() const { return start + arrow; }
    int troughLength() const { return std::max(0, end - start - 2 * arrow); }
};

Geometry geometryOf(HWND hwnd, int bar, const ScrollState& s) {
    RECT rc = barRect(hwnd, bar);
    bool v = vertical(hwnd, bar);
    Geometry g;
    g.start = v ? rc.top : rc.left;
    g.end = v ? rc.bottom : rc.right;
    int thick = v ? rc.right - rc.left : rc.bottom - rc.top;
    // On a bar too short for two square arrows, each gets half the length and the trough shrinks
    // to nothing.
    g.arrow = std::min(thick, (g.end - g.start) / 2);
    int trough = g.troughLength();
    if (!scrolls(s)) return g;
    int range = s.max - s.min + 1;
    // With a page, the thumb takes the page's share of the trough, but at least 8 pixels: a trough
    // of 168, a page of 10 and a range of 101 give 17. Without a page it has the system's fixed
    // size.
    int length = s.page ? std::max(8, MulDiv(trough, int(s.page), range)) : GetSystemMetrics(v ? SM_CYVTHUMB : SM_CXHTHUMB);
    // A thumb that does not fit is left out: thumbLength stays 0, which partAt and paintControl
    // test for.
    if (length > trough) return g;
    int limit = limitOf(s);
    g.thumbLength = length;
    // Spreads the positions min..limit over the space the thumb can move in. With the trough
    // starting at 16, 168 long, a thumb of 17 and a limit of 91, position 45 gives 16 + 45 * 151 /
    // 91, rounded to 91.
    g.thumbStart = g.troughStart() + (limit > s.min ? MulDiv(s.pos - s.min, trough - length, limit - s.min) : 0);
    return g;
}

// The order matters: beginTracking uses the value as an index into its table of scroll codes.
enum Part { ArrowBefore, PageBefore, Thumb, PageAfter, ArrowAfter };

Part partAt(const Geometry& g, int at) {
    // The arrows are tested first, so a point beyond either end of the bar counts as the arrow
    // there.
    if (at < g.troughStart()) return ArrowBefore;
    if (at >= g.end - g.arrow) return ArrowAfter;
    // Without a thumb, each half of the trough pages in its own direction.
    if (!g.thumbLength) return at < (g.start + g.end) / 2 ? PageBefore : PageAfter;
    if (at < g.thumbStart) return PageBefore;
    if (at >= g.thumbStart + g.thumbLength) return PageAfter;
    return Thumb;
}

// One record for the whole process is enough, because an action lasts only while its window holds
// the mouse capture.
struct Tracking {
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    Part part = ArrowBefore;
    int grab = 0;      // where in the thumb it was taken
    bool active = false;
};

Tracking& tracking() {
    static Tracking t;
    return t;
}

void notify(HWND hwnd, int bar, int code, int pos) {
    // The position has only the high 16 bits of wParam, so 70000 arrives as 4464. A receiver with
    // a larger range can read the full value from nTrackPos of GetScrollInfo during a drag.
    WPARAM wp = MAKEWPARAM(code, (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) ? pos : 0);
    UINT message = vertical(hwnd, bar) ? WM_VSCROLL : WM_HSCROLL;
    if (bar == SB_CTL) {
        if (HWND parent = GetParent(hwnd)) SendMessageW(parent, message, wp, reinterpret_cast<LPARAM>(hwnd));
        return;
    }
    SendMessageW(hwnd, message, wp, 0);
}

void redrawBar(HWND hwnd, int bar) {
    if (bar == SB_CTL) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    // Nothing is moved, sized or reordered; SWP_FRAMECHANGED alone makes the window work out its
    // frame again.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The point along the bar of a mouse position in the window's client coordinates.
int along(HWND hwnd, int bar, LPARAM clientPoint) {
    POINT p{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    // A window's own bars are laid out in window coordinates, so the client point goes by way of
    // the screen. With the window's top at 100 and its client area at 123, client y = 50 is 173 on
    // the screen and 73 along the bar.
    if (bar != SB_CTL) {
        RECT wr;
        GetWindowRect(hwnd, &wr);
        ClientToScreen(hwnd, &p);
        p.x -= wr.left;
        p.y -= wr.top;
    }
    return vertical(hwnd, bar) ? p.y : p.x;
}

void stopTracking() {
    Tracking& t = tracking();
    // Cleared before the capture is released, so that messages caused by the release no longer
    // count as tracking. A capture that has passed to another window is left alone.
    t.active = false;
    if (GetCapture() == t.hwnd) ReleaseCapture();
}

// Returns TRUE for the moves and the release that belong to the current action, and FALSE for
// messages it leaves to others.
BOOL trackFilter(MSG* msg) {
    Tracking& t = tracking();
    if (!t.active) return FALSE;
    // When the window is gone or has lost the capture, the action is dropped with no further
    // notification.
    if (!IsWindow(t.hwnd) || GetCapture() != t.hwnd) {
        t.active = false;
        return FALSE;
    }
    if (msg->hwnd != t.hwnd || (msg->message != WM_MOUSEMOVE && msg->message != WM_LBUTTONUP)) return FALSE;
    HWND hwnd = t.hwnd;
    int bar = t.bar;
    ScrollState& s = stateOf(hwnd, bar);
    if (t.part == Thumb) {
        Geometry g = geometryOf(hwnd, bar, s);
        int room = g.troughLength() - g.thumbLength;
        // Subtracting the grab offset keeps the thumb under the same point of the mouse. Only the
        // thumb's length is used here, not its place, so a handler that updates the position
        // during the drag does not disturb the calculation.
        int offset = along(hwnd, bar, msg->lParam) - t.grab - g.troughStart();
        // The reverse of geometryOf: with room 151 and a limit of 91, an offset of 79 gives 79 *
        // 91 / 151, rounded to 48. If the thumb fills the trough, there is no room to divide by
        // and the result is min.
        int pos = room > 0 ? s.min + MulDiv(std::clamp(offset, 0, room), limitOf(s) - s.min, room) : s.min;
        s.trackPos = std::clamp(pos, s.min, limitOf(s));
        if (msg->message == WM_MOUSEMOVE) {
            notify(hwnd, bar, SB_THUMBTRACK, s.trackPos);
            return TRUE;
        }
        // Copied first, because releasing the capture and notifying can run window code that
        // changes the record.
        int released = s.trackPos;
        stopTracking();
        notify(hwnd, bar, SB_THUMBPOSITION, released);
    } else if (msg->message == WM_LBUTTONUP) {
        stopTracking();
    } else {
        // Moves during a press on an arrow or the trough are consumed without a notification.
        return TRUE;
    }
    // The SB_THUMBPOSITION handler may have destroyed the window.
    if (IsWindow(hwnd)) notify(hwnd, bar, SB_ENDSCROLL, 0);
    return TRUE;
}

// Starts an action of the bar at a point along it (the bar's coordinates).
void beginTracking(HWND hwnd, int bar, int at) {
    ScrollState& s = stateOf(hwnd, bar);
    // A bar with nothing to scroll ignores the press and does not take the capture.
    if (!scrolls(s)) return;
    Geometry g = geometryOf(hwnd, bar, s);
    Tracking& t = tracking();
    // The record and the capture are set up before the first notification, so a handler that asks
    // about the bar or takes the capture away meets a consistent state. The grab offset has a
    // meaning only when the part is Thumb.
    t = Tracking{hwnd, bar, partAt(g, at), at - g.thumbStart, true};
    SetCapture(hwnd);
    // Indexed by Part. The -1 stands at Thumb, which returns before the table is used.
    static const int codes[] = {SB_LINEUP, SB_PAGEUP, -1, SB_PAGEDOWN, SB_LINEDOWN};
    if (t.part == Thumb) {
        // Until the first move, GetScrollInfo then reports the current position as the tracking
        // position.
        s.trackPos = s.pos;
        return;
    }
    notify(hwnd, bar, codes[t.part], 0);
}

bool registerFilter() {
    pfAddMessageFilter(trackFilter);
    return true;
}

// The constant exists only so that its initialiser installs the filter at program start.
[[maybe_unused]] const bool filterAdded = registerFilter();

void paintControl(HWND hwnd, HDC hdc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_SCROLLBAR));
    ScrollState& s = stateOf(hwnd, SB_CTL);
    Geometry g = geometryOf(hwnd, SB_CTL, s);
    bool v = vertical(hwnd, SB_CTL);
    // Turns a stretch along the bar into a rectangle over its full thickness, for either
    // direction.
    auto span = [&](int a, int b) { return v ? RECT{rc.left, a, rc.right, b} : RECT{a, rc.top, b, rc.bottom}; };
    RECT first = span(g.start, g.start + g.arrow), last = span(g.end - g.arrow, g.end);
    DrawEdge(hdc, &first, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    DrawEdge(hdc, &last, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    if (g.thumbLength) {
        RECT thumb = span(g.thumbStart, g.thumbStart + g.thumbLength);
        DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

LRESULT scrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        beginTracking(hwnd, SB_CTL, along(hwnd, SB_CTL, lParam));
        return 0;
    // Asks a dialog to leave the arrow keys to this control instead of using them to move the
    // focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        int code = -1;
        switch (int(wParam)) {
        case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return 0;
        }
        // A key only notifies the parent, with SB_ENDSCROLL following at once; the control's
        // position stays until the parent sets it.
        notify(hwnd, SB_CTL, code, 0);
        if (IsWindow(hwnd)) notify(hwnd, SB_CTL, SB_ENDSCROLL, 0);
        return 0;
    }
    case SBM_SETPOS: return SetScrollPos(hwnd, SB_CTL, int(wParam), BOOL(lParam));
    case SBM_GETPOS: return GetScrollPos(hwnd, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        SetScrollRange(hwnd, SB_CTL, int(wParam), int(lParam), message == SBM_SETRANGEREDRAW);
        return GetScrollPos(hwnd, SB_CTL);
    case SBM_GETRANGE:
        GetScrollRange(hwnd, SB_CTL, reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam));
        return 0;
    case SBM_SETSCROLLINFO: return SetScrollInfo(hwnd, SB_CTL, reinterpret_cast<const SCROLLINFO*>(lParam), BOOL(wParam));
    case SBM_GETSCROLLINFO: return GetScrollInfo(hwnd, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam));
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT: return pfControlPaintMessage(hwnd, message, wParam, paintControl);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Registers the window class during static initialisation, as filterAdded does for the filter.
[[maybe_unused]] const bool registered =
    pfRegisterControlClass(u"SCROLLBAR", scrollBarProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS);

// SB_BOTH is refused, since a record belongs to a single bar; only ShowScrollBar accepts it.
bool validBar(HWND hwnd, int bar) { return IsWindow(hwnd) && (bar == SB_HORZ || bar == SB_VERT || bar == SB_CTL); }

} // namespace

void pfTrackNonClientScrollBar(HWND hwnd, int hitTest, LPARAM screenPoint) {
    int bar = hitTest == HTVSCROLL ? SB_VERT : SB_HORZ;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    // Relative to the window's corner, the space in which barRect places a window's own bars.
    POINT p{GET_X_LPARAM(screenPoint) - wr.left, GET_Y_LPARAM(screenPoint) - wr.top};
    beginTracking(hwnd, bar, bar == SB_VERT ? p.y : p.x);
}

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (!validBar(hwnd, bar) || !info) return 0;
    ScrollState& s = stateOf(hwnd, bar);
    bool wasScrolling = scrolls(s);
    if (info->fMask & SIF_RANGE) {
        s.min = info->nMin;
        // A maximum below the minimum collapses to the minimum, which leaves nothing to scroll.
        s.max = std::max(info->nMin, info->nMax);
    }
    // Range, page and position are applied in this order because each is limited by those before
    // it. For 0..100, a page of 200 becomes 101.
    if (info->fMask & SIF_PAGE) s.page = std::min(info->nPage, UINT(s.max - s.min + 1));
    if (info->fMask & SIF_POS) s.pos = info->nPos;
    // Runs even when no position was given, as a new range or page can push the old one out:
    // position 95 with a page of 10 in 0..100 becomes 91.
    s.pos = std::clamp(s.pos, s.min, limitOf(s));
    // Taken before the calls below, which can run window code that changes the record.
    int pos = s.pos;
    if (bar != SB_CTL && (info->fMask & (SIF_RANGE | SIF_PAGE))) {
        DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        bool shown = GetWindowLongW(hwnd, GWL_STYLE) & flag;
        bool now = scrolls(s);
        // A window's bar appears when there is something to scroll and disappears when there is
        // not, even if redraw is FALSE. SIF_DISABLENOSCROLL keeps it in place.
        if (now && !shown) ShowScrollBar(hwnd, bar, TRUE);
        else if (!now && shown && !(info->fMask & SIF_DISABLENOSCROLL)) ShowScrollBar(hwnd, bar, FALSE);
        else if (redraw && now != wasScrolling) redrawBar(hwnd, bar);
    } else if (redraw) {
        redrawBar(hwnd, bar);
    }
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    if (!validBar(hwnd, bar) || !info) return FALSE;
    const ScrollState& s = stateOf(hwnd, bar);
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.min;
        info->nMax = s.max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = s.page;
    if (info->fMask & SIF_POS) info->nPos = s.pos;
    if (info->fMask & SIF_TRACKPOS) {
        Tracking& t = tracking();
        // The tracking position counts only while this very bar is in use; otherwise the ordinary
        // position is reported.
        info->nTrackPos = t.active && t.hwnd == hwnd && t.bar == bar ? s.trackPos : s.pos;
    }
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (!validBar(hwnd, bar)) return 0;
    // Read before the update, because SetScrollInfo returns the new position and this function the
    // previous one.
    int old = stateOf(hwnd, bar).pos;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) { return validBar(hwnd, bar) ? stateOf(hwnd, bar).pos : 0; }

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
    if (!validBar(hwnd, bar)) return FALSE;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, min, max, 0, 0, 0};
    // Through SetScrollInfo, a new range also limits the position and can show or hide a window's
    // bar; equal limits hide it.
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    if (!validBar(hwnd, bar)) return FALSE;
    const ScrollState& s = stateOf(hwnd, bar);
    if (min) *min = s.min;
    if (max) *max = s.max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (!IsWindow(hwnd)) return FALSE;
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    DWORD flags = bar == SB_BOTH ? DWORD(WS_HSCROLL | WS_VSCROLL) : bar == SB_VERT ? DWORD(WS_VSCROLL) : bar == SB_HORZ ? DWORD(WS_HSCROLL) : 0u;
    if (!flags) return FALSE;
    DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
    DWORD next = show ? style | flags : style & ~flags;
    // Stops here when the style already fits, which spares the window a needless frame change.
    if (next == style) return TRUE;
    // Only the style changes. The record is kept, so a hidden bar comes back with its range and
    // position.
    SetWindowLongW(hwnd, GWL_STYLE, LONG(next));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}
