/*
 * The "button" class: push and default push buttons, check boxes (two and
 * three states, plain and automatic), radio buttons (plain and automatic) and
 * group boxes. A click is a press and a release inside the button, by mouse
 * or with the space bar; it is told to the parent as BN_CLICKED in WM_COMMAND.
 */
#include <algorithm>

#include "platform/control_common.h"
#include "platform/control_font.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/draw_edge.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

// Runs the button kinds through one window procedure, with the kind read from the window style and
// the check, press, focus and drag flags kept in one heap object per window. Mouse, space bar and
// capture loss change the pressed look by sending BM_SETSTATE to the window itself, and a
// completed press ends in click, which updates the check and then notifies the parent. State
// changes only invalidate the window; paint draws from the flags later. The object lives from
// WM_NCCREATE to WM_NCDESTROY, so messages outside that span find a null state.
struct ButtonState {
    int check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    bool tracking = false;
};

// The state lives in the first extra slot of each button window.
ButtonState* stateOf(HWND hwnd) { return reinterpret_cast<ButtonState*>(GetWindowLongPtrW(hwnd, 0)); }

DWORD kindOf(HWND hwnd) { return DWORD(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK; }

void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// An automatic radio button checks itself and clears the other automatic
// radio buttons of its group.
void checkInGroup(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    std::vector<HWND> all;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) all.push_back(h);
    auto at = std::find(all.begin(), all.end(), hwnd);
    if (at == all.end()) return;
    // The group runs from the nearest WS_GROUP child at or before this one up to the next WS_GROUP
    // child. With that style on children 1 and 4 and the button at 2, first is 1 and last is 4, so
    // automatic radio buttons at 1 and 3 are cleared.
    size_t i = size_t(at - all.begin()), first = i;
    while (first > 0 && !(GetWindowLongW(all[first], GWL_STYLE) & WS_GROUP)) --first;
    size_t last = i + 1;
    while (last < all.size() && !(GetWindowLongW(all[last], GWL_STYLE) & WS_GROUP)) ++last;
    for (size_t j = first; j < last; ++j) {
        if (all[j] == hwnd || kindOf(all[j]) != BS_AUTORADIOBUTTON) continue;
        SendMessageW(all[j], BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

void click(HWND hwnd) {
    ButtonState* s = stateOf(hwnd);
    switch (kindOf(hwnd)) {
    case BS_AUTOCHECKBOX: s->check = s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; redraw(hwnd); break;
    case BS_AUTO3STATE: s->check = (s->check + 1) % 3; redraw(hwnd); break;
    case BS_AUTORADIOBUTTON: checkInGroup(hwnd); break;
    default: break;
    }
    // Comes after the check change so that the parent reads the new state. It must stay last: the
    // parent may destroy the window while handling it, which frees `s`.
    pfNotifyParent(hwnd, BN_CLICKED);
}

void drawLabel(HWND hwnd, HDC hdc, RECT rc, UINT format) {
    std::u16string text = pfWindowText(hwnd);
    if (text.empty()) return;
    HGDIOBJ old = pfSelectControlFont(hwnd, hdc);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(hdc, text.c_str(), int(text.size()), &rc, format);
    SelectObject(hdc, old);
}

UINT alignment(HWND hwnd, UINT otherwise) {
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask and has to be compared
    // whole.
    DWORD align = DWORD(GetWindowLongW(hwnd, GWL_STYLE)) & BS_CENTER;
    if (align == BS_CENTER) return DT_CENTER;
    if (align == BS_RIGHT) return DT_RIGHT;
    if (align == BS_LEFT) return DT_LEFT;
    return otherwise;
}

void paint(HWND hwnd, HDC hdc) {
    ButtonState* s = stateOf(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    HBRUSH face = pfParentBrush(hwnd, WM_CTLCOLORBTN, hdc);
    if (!face) face = GetSysColorBrush(COLOR_BTNFACE);
    DWORD kind = kindOf(hwnd);
    if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
        // Push buttons keep the system face colour; the brush in `face` is used by the other
        // kinds.
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        RECT edge = rc;
        if (kind == BS_DEFPUSHBUTTON) {
            FrameRect(hdc, &edge, GetSysColorBrush(COLOR_WINDOWFRAME));
            InflateRect(&edge, -1, -1);
        }
        DrawEdge(hdc, &edge, s->pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        RECT text = rc;
        if (s->pushed) OffsetRect(&text, 1, 1);
        drawLabel(hwnd, hdc, text, alignment(hwnd, DT_CENTER) | DT_VCENTER | DT_SINGLELINE);
        if (s->focused) {
            RECT focus = rc;
            InflateRect(&focus, -4, -4);
            DrawFocusRect(hdc, &focus);
        }
        return;
    }
    FillRect(hdc, &rc, face);
    if (kind == BS_GROUPBOX) {
        // The frame starts 6 pixels down so that its top line runs through the caption's 14-pixel
        // band.
        RECT frame{rc.left, rc.top + 6, rc.right, rc.bottom};
        DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
        std::u16string text = pfWindowText(hwnd);
        if (!text.empty()) {
            HGDIOBJ old = pfSelectControlFont(hwnd, hdc);
            RECT label{rc.left + 8, rc.top, rc.right - 8, rc.top + 14};
            // DT_CALCRECT draws nothing: it fits the rectangle to the caption, measured in the
            // control's font. Widened by 2 on each side, it is then filled to cut a gap in the
            // frame line.
            DrawTextW(hdc, text.c_str(), int(text.size()), &label, DT_SINGLELINE | DT_CALCRECT);
            InflateRect(&label, 2, 0);
            FillRect(hdc, &label, face);
            SelectObject(hdc, old);
            InflateRect(&label, -2, 0);
            drawLabel(hwnd, hdc, label, DT_LEFT | DT_TOP | DT_SINGLELINE);
        }
        return;
    }
    int box = 13;
    // Centred vertically: in a client area 20 high, the top is (20 - 13) / 2 = 3 and the bottom
    // 16.
    RECT mark{rc.left, (rc.top + rc.bottom - box) / 2, rc.left + box, (rc.top + rc.bottom - box) / 2 + box};
    FillRect(hdc, &mark, GetSysColorBrush(s->pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    DrawEdge(hdc, &mark, EDGE_SUNKEN, BF_RECT);
    if (s->check) {
        RECT inner = mark;
        InflateRect(&inner, -4, -4);
        FillRect(hdc, &inner, GetSysColorBrush(s->check == BST_INDETERMINATE ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
    }
    RECT text{mark.right + 4, rc.top, rc.right, rc.bottom};
    drawLabel(hwnd, hdc, text, alignment(hwnd, DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
    if (s->focused) {
        RECT focus = text;
        DrawTextW(hdc, u" ", 0, &focus, 0);
        InflateRect(&focus, 1, -1);
        DrawFocusRect(hdc, &focus);
    }
}

LRESULT buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT r = 0; pfControlFontMessage(hwnd, message, wParam, lParam, &r)) return r;
    ButtonState* s = stateOf(hwnd);
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new ButtonState));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        delete s;
        // Zeroed so that a later message finds null instead of the freed object.
        SetWindowLongPtrW(hwnd, 0, 0);
        return 0;
    case WM_GETDLGCODE:
        switch (kindOf(hwnd)) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
        }
    case WM_NCHITTEST:
        if (kindOf(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case BM_GETCHECK: return s ? s->check : 0;
    case BM_SETCHECK:
        if (!s) return 0;
        // Two-state kinds cannot hold the third state: 2 sent to a BS_AUTOCHECKBOX is stored as 1,
        // but sent to a BS_AUTO3STATE as 2.
        s->check = int(wParam) == BST_INDETERMINATE && kindOf(hwnd) != BS_3STATE && kindOf(hwnd) != BS_AUTO3STATE
                       ? BST_CHECKED
                       : int(wParam) & 3;
        redraw(hwnd);
        return 0;
    // The check value sits in the low bits with the flags above it: checked and focused gives 1 |
    // 8 = 9.
    case BM_GETSTATE: return s ? s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0) : 0;
    case BM_SETSTATE:
        // Repaints only on a real change, since a drag sends this message for each mouse move.
        if (s && s->pushed != (wParam != 0)) {
            s->pushed = wParam != 0;
            redraw(hwnd);
        }
        return 0;
    case BM_SETSTYLE:
        // Swaps the low 16 bits, where the button styles are, and keeps the window styles above
        // them.
        SetWindowLongW(hwnd, GWL_STYLE, LONG((DWORD(GetWindowLongW(hwnd, GWL_STYLE)) & ~0xFFFFu) | (DWORD(wParam) & 0xFFFF)));
        if (lParam) redraw(hwnd);
        return 0;
    case BM_CLICK:
        if (!IsWindowEnabled(hwnd)) return 0;
        click(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (kindOf(hwnd) == BS_GROUPBOX) return 0;
        // Capture keeps the moves and the release coming here after the pointer leaves the button.
        SetCapture(hwnd);
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // SetFocus runs message handlers that may destroy this window, so the state is fetched
        // again.
        s = stateOf(hwnd);
        if (!s) return 0;
        s->tracking = true;
        SendMessageW(hwnd, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_MOUSEMOVE:
        if (s && s->tracking) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            // Dragging out raises the button and dragging back presses it, so `pushed` tells at
            // release whether the pointer was inside.
            SendMessageW(hwnd, BM_SETSTATE, PtInRect(&rc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), 0);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s && s->tracking) {
            // Saved before BM_SETSTATE clears it. `tracking` goes false before ReleaseCapture,
            // because that sends WM_CAPTURECHANGED, whose handler would otherwise take the release
            // for a cancelled press.
            bool inside = s->pushed;
            s->tracking = false;
            SendMessageW(hwnd, BM_SETSTATE, FALSE, 0);
            ReleaseCapture();
            if (inside && IsWindow(hwnd)) click(hwnd);
        }
        return 0;
    case WM_KEYDOWN:
        // The `pushed` test ignores the key's auto-repeat.
        if (wParam == VK_SPACE && s && !s->pushed) SendMessageW(hwnd, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_KEYUP:
        // The press must still be standing: losing the focus clears `pushed`, so a space bar
        // released after that clicks nothing.
        if (wParam == VK_SPACE && s && s->pushed) {
            SendMessageW(hwnd, BM_SETSTATE, FALSE, 0);
            click(hwnd);
        }
        return 0;
    case WM_CHAR: return 0;
    case WM_SETFOCUS:
        if (s) s->focused = true;
        redraw(hwnd);
        if (GetWindowLongW(hwnd, GWL_STYLE) & BS_NOTIFY) pfNotifyParent(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (s) {
            s->focused = false;
            if (s->pushed) SendMessageW(hwnd, BM_SETSTATE, FALSE, 0);
        }
        redraw(hwnd);
        if (GetWindowLongW(hwnd, GWL_STYLE) & BS_NOTIFY) pfNotifyParent(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture in mid-press cancels it without a click.
        if (s && s->tracking) {
            s->tracking = false;
            SendMessageW(hwnd, BM_SETSTATE, FALSE, 0);
        }
        return 0;
    case WM_ENABLE:
    case WM_SETTEXT: {
        // The default handler stores a new caption before the redraw is asked for.
        LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
        redraw(hwnd);
        return r;
    }
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT: return pfControlPaintMessage(hwnd, message, wParam, paint);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// One extra slot holds the state.
[[maybe_unused]] const bool registered =
    pfRegisterControlClass(u"button", buttonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS, 4);

} // namespace
