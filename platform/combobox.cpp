/*
 * The "combobox" class, drop-down list kind: a field that shows the selected
 * item and a pop-up "listbox" below it that opens on a click, F4 or Alt+Down.
 * The items live in that list box; CB_* messages are passed on to it. A
 * choice in the open list (or Up and Down on the closed field) selects and
 * tells the parent CBN_SELCHANGE; opening and closing tell CBN_DROPDOWN and
 * CBN_CLOSEUP.
 */
#include <algorithm>
#include <string>

#include "platform/control_common.h"
#include "platform/control_font.h"
#include "platform/controls.h"
#include "platform/draw_edge.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/metrics.h"
#include "platform/paint.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

constexpr int listRows = 8;
constexpr int VK_F4 = 0x73;

struct ComboState {
    HWND list = nullptr;
    bool dropped = false;
};

ComboState* stateOf(HWND hwnd) { return reinterpret_cast<ComboState*>(GetWindowLongPtrW(hwnd, 0)); }

void showDropDown(HWND hwnd, ComboState* s, bool show) {
    if (show == s->dropped) return;
    if (show) {
        pfNotifyParent(hwnd, CBN_DROPDOWN);
        if (!(s = stateOf(hwnd))) return;
        RECT rc;
        GetWindowRect(hwnd, &rc);
        int rows = std::clamp(int(SendMessageW(s->list, LB_GETCOUNT, 0, 0)), 1, listRows);
        int h = rows * int(SendMessageW(s->list, LB_GETITEMHEIGHT, 0, 0)) + 2;
        // Made after its combo box, the list is above it already.
        SetWindowPos(s->list, nullptr, rc.left, rc.bottom, rc.right - rc.left, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        s->dropped = true;
    } else {
        s->dropped = false;
        ShowWindow(s->list, SW_HIDE);
        pfNotifyParent(hwnd, CBN_CLOSEUP);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

void selectBy(HWND hwnd, ComboState* s, int index) {
    int before = int(SendMessageW(s->list, LB_GETCURSEL, 0, 0));
    SendMessageW(s->list, LB_SETCURSEL, WPARAM(index), 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (int(SendMessageW(s->list, LB_GETCURSEL, 0, 0)) != before) pfNotifyParent(hwnd, CBN_SELCHANGE);
}

void paint(HWND hwnd, HDC hdc) {
    ComboState* s = stateOf(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH back = pfParentBrush(hwnd, WM_CTLCOLORLISTBOX, hdc);
    FillRect(hdc, &rc, back ? back : GetSysColorBrush(COLOR_WINDOW));
    RECT frame = rc;
    DrawEdge(hdc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    int button = GetSystemMetrics(SM_CXVSCROLL);
    RECT arrow{frame.right - button, frame.top, frame.right, frame.bottom};
    DrawEdge(hdc, &arrow, s->dropped ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    int at = int(SendMessageW(s->list, LB_GETCURSEL, 0, 0));
    if (at < 0) return;
    int n = int(SendMessageW(s->list, LB_GETTEXTLEN, WPARAM(at), 0));
    std::u16string text(size_t(n) + 1, u'\0');
    SendMessageW(s->list, LB_GETTEXT, WPARAM(at), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(n));
    RECT field{frame.left + 2, frame.top, arrow.left, frame.bottom};
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(hdc, text.c_str(), -1, &field, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

UINT listMessage(UINT message) {
    switch (message) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_RESETCONTENT: return LB_RESETCONTENT;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_SELECTSTRING: return LB_SELECTSTRING;
    case CB_SETCURSEL: return LB_SETCURSEL;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    default: return 0;
    }
}

LRESULT comboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT r = 0; pfControlFontMessage(hwnd, message, wParam, lParam, &r)) return r;
    ComboState* s = stateOf(hwnd);
    if (!s && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (UINT lb = listMessage(message)) {
        LRESULT r = SendMessageW(s->list, lb, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new ComboState));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_CREATE: {
        DWORD sort = (DWORD(GetWindowLongW(hwnd, GWL_STYLE)) & CBS_SORT) ? LBS_SORT : 0;
        s->list = CreateWindowExW(0, u"listbox", u"", WS_POPUP | WS_BORDER | LBS_NOTIFY | sort, 0, 0, 10, 10, hwnd,
                                  nullptr, nullptr, nullptr);
        if (!s->list) return -1;
        SetPropW(s->list, pfComboListProperty, reinterpret_cast<HANDLE>(hwnd));
        return 0;
    }
    case WM_NCDESTROY:
        if (IsWindow(s->list)) DestroyWindow(s->list);
        delete s;
        SetWindowLongPtrW(hwnd, 0, 0);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_COMMAND:
        // The open list: a choice closes it and selects.
        if (reinterpret_cast<HWND>(lParam) == s->list && HIWORD(wParam) == LBN_SELCHANGE && s->dropped) {
            showDropDown(hwnd, s, false);
            if ((s = stateOf(hwnd))) {
                pfNotifyParent(hwnd, CBN_SELENDOK);
                pfNotifyParent(hwnd, CBN_SELCHANGE);
            }
        }
        return 0;
    case CB_SHOWDROPDOWN: showDropDown(hwnd, s, wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return s->dropped ? TRUE : FALSE;
    case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd) SetFocus(hwnd);
        if ((s = stateOf(hwnd))) showDropDown(hwnd, s, !s->dropped);
        return 0;
    case WM_KEYDOWN: {
        int at = int(SendMessageW(s->list, LB_GETCURSEL, 0, 0));
        int n = int(SendMessageW(s->list, LB_GETCOUNT, 0, 0));
        switch (int(wParam)) {
        case VK_F4: showDropDown(hwnd, s, !s->dropped); return 0;
        case VK_UP: if (n) selectBy(hwnd, s, std::max(0, at - 1)); return 0;
        case VK_DOWN:
            if (GetKeyState(VK_MENU) < 0) showDropDown(hwnd, s, !s->dropped);
            else if (n) selectBy(hwnd, s, std::min(n - 1, at + 1));
            return 0;
        case VK_HOME: if (n) selectBy(hwnd, s, 0); return 0;
        case VK_END: if (n) selectBy(hwnd, s, n - 1); return 0;
        case VK_ESCAPE: case VK_RETURN: showDropDown(hwnd, s, false); return 0;
        default: return 0;
        }
    }
    case WM_SETFOCUS: pfNotifyParent(hwnd, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
        if (s->dropped) showDropDown(hwnd, s, false);
        pfNotifyParent(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT: return pfControlPaintMessage(hwnd, message, wParam, paint);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// One extra slot holds the state.
[[maybe_unused]] const bool registered = pfRegisterControlClass(u"combobox", comboProc, CS_DBLCLKS | CS_GLOBALCLASS, 4);

} // namespace
