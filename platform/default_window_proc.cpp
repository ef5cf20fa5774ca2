/*
 * The default window procedure: what a window does with a message it does not
 * handle itself (frame sizes, hit test, cursor, erase, paint, text, size
 * limits, redraw switch, activation); see DefWindowProcW in window.h.
 */
#include <algorithm>

#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/metrics.h"
#include "platform/paint.h"
#include "platform/scroll_tracking.h"
#include "platform/window_store.h"

namespace {

// Works out how much room the frame, caption and scroll bars take on each side. The frame styles
// are tested from WS_THICKFRAME down because a captioned window carries the WS_DLGFRAME and
// WS_BORDER bits too, and only the first match may count.
RECT insetsOf(const pf::Window* w) {
    RECT in{0, 0, 0, 0};
    int frame = 0;
    if (w->style & WS_THICKFRAME) frame = GetSystemMetrics(SM_CXFRAME);
    else if (w->style & WS_DLGFRAME) frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    else if (w->style & WS_BORDER) frame = GetSystemMetrics(SM_CXBORDER);
    if (w->exStyle & WS_EX_CLIENTEDGE) frame += GetSystemMetrics(SM_CXEDGE);
    in = RECT{frame, frame, frame, frame};
    // WS_CAPTION is the WS_BORDER and WS_DLGFRAME bits together, so both must be present; a plain
    // nonzero test would give a merely bordered window a caption.
    if ((w->style & WS_CAPTION) == WS_CAPTION) in.top += GetSystemMetrics(SM_CYCAPTION);
    if (w->style & WS_VSCROLL) {
        if (w->exStyle & WS_EX_LEFTSCROLLBAR) in.left += GetSystemMetrics(SM_CXVSCROLL);
        else in.right += GetSystemMetrics(SM_CXVSCROLL);
    }
    if (w->style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return in;
}

// Takes a screen point and sorts it by elimination: outside, client, scroll bars, caption, and
// whatever is left is border. The order matters, since each later test relies on the earlier ones
// having failed.
LRESULT hitTest(pf::Window* w, LPARAM l) {
    POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    RECT wr;
    GetWindowRect(w->handle, &wr);
    if (!PtInRect(&wr, p)) return HTNOWHERE;
    // The client rectangle is kept relative to the window's top left corner, so the point is moved
    // to that origin before it is compared.
    POINT c{p.x - wr.left, p.y - wr.top};
    if (PtInRect(&w->client, c)) return HTCLIENT;
    // Limited to the client's height, so the corner where both scroll bars meet matches neither
    // bar and ends as HTBORDER.
    if ((w->style & WS_VSCROLL) && c.y >= w->client.top && c.y < w->client.bottom) {
        bool left = w->exStyle & WS_EX_LEFTSCROLLBAR;
        if (left ? c.x < w->client.left : c.x >= w->client.right) return HTVSCROLL;
    }
    if ((w->style & WS_HSCROLL) && c.y >= w->client.bottom && c.x >= w->client.left && c.x < w->client.right)
        return HTHSCROLL;
    if ((w->style & WS_CAPTION) == WS_CAPTION && c.y < w->client.top) return HTCAPTION;
    return HTBORDER;
}

} // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    pf::Window* w = pf::findWindow(hwnd);
    if (!w) return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A name value below 0x10000 is an integer in pointer form, not a string, and must not be
        // read through.
        if (cs && cs->lpszName && reinterpret_cast<uintptr_t>(cs->lpszName) >= 0x10000) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc) return 0;
        // The rectangle arrives as the window's and leaves as the client's: with insets 3, 22, 3,
        // 3, the rectangle 0, 0, 200, 100 becomes 3, 22, 197, 97.
        RECT in = insetsOf(w);
        rc->left += in.left;
        rc->top += in.top;
        rc->right -= in.right;
        rc->bottom -= in.bottom;
        return 0;
    }
    case WM_NCHITTEST: return hitTest(w, lParam);
    case WM_NCLBUTTONDOWN:
        if (wParam == HTVSCROLL || wParam == HTHSCROLL) pfTrackNonClientScrollBar(hwnd, int(wParam), lParam);
        return 0;
    case WM_NCPAINT: pf::paintNonClient(w); return 0;
    case WM_SETCURSOR: {
        // The parent chooses first; a nonzero answer means it has set the cursor and this window
        // must leave it alone.
        if (w->parent && SendMessageW(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        // The parent's handler may have destroyed this window, which would leave w dangling, so
        // the handle is looked up again before w is used.
        if (!pf::findWindow(hwnd)) return FALSE;
        if (LOWORD(uintptr_t(lParam)) == HTCLIENT) {
            if (w->cls->info.hCursor) {
                SetCursor(w->cls->info.hCursor);
                return TRUE;
            }
            return FALSE;
        }
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return FALSE;
    }
    case WM_MOUSEACTIVATE:
        if (w->parent) {
            LRESULT r = SendMessageW(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // A zero low word means deactivation. On activation the focus moves here only when it is
        // not already on this window or one of its children, so a focused child keeps it.
        if (LOWORD(wParam) && !w->parent) {
            HWND f = GetFocus();
            if (f != hwnd && !IsChild(hwnd, f)) SetFocus(hwnd);
        }
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH b = pf::classBackground(w);
        // Zero tells the sender that the background was not erased.
        if (!b) return 0;
        RECT rc;
        HDC hdc = reinterpret_cast<HDC>(wParam);
        // The clip box confines the fill to the part being redrawn.
        GetClipBox(hdc, &rc);
        FillRect(hdc, &rc, b);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Nothing is drawn, but the BeginPaint and EndPaint pair validates the update region;
        // without it WM_PAINT would keep coming back.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: return 0;
    case WM_SETTEXT: {
        auto* text = reinterpret_cast<const char16_t*>(lParam);
        w->text = text ? text : u"";
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char16_t*>(lParam);
        int size = int(wParam);
        if (!buffer || size <= 0) return 0;
        // The size includes the terminating zero: with size 5, the text "window" is cut to "wind"
        // plus the zero, and 4 is returned.
        int n = std::min(int(w->text.size()), size - 1);
        std::copy_n(w->text.data(), n, buffer);
        buffer[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_GETMINMAXINFO: {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        if (!mmi) return 0;
        int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
        mmi->ptMaxSize = POINT{cx, cy};
        mmi->ptMaxPosition = POINT{0, 0};
        mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
        mmi->ptMaxTrackSize = POINT{cx + 12, cy + 12};
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!pos) return 0;
        if (!(pos->flags & SWP_NOMOVE))
            SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
        // The WM_MOVE handler may destroy the window, so w is fetched afresh before its client
        // size is read for WM_SIZE.
        if (!(w = pf::findWindow(hwnd))) return 0;
        if (!(pos->flags & SWP_NOSIZE))
            SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                         MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
        return 0;
    }
    case WM_SETREDRAW:
        w->redraw = wParam != 0;
        return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_MOUSEWHEEL:
        // Each window without its own handling passes the wheel to its parent, so the message
        // climbs until one takes it or a window has no parent.
        if (w->parent) return SendMessageW(w->parent, message, wParam, lParam);
        return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_GETDLGCODE: return 0;
    default: return 0;
    }
}
