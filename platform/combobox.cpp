/*
 * The "combobox" class. The drop-down list kind: a field that shows the selected
 * item and a pop-up "listbox" below it that opens on a click, F4 or Alt+Down.
 * The drop-down kind has an edit field (child pfComboEditId) in place of the
 * shown item, the simple kind an edit field above a list always shown (a child
 * filling the rest of the box). The items live in that list box; CB_* messages
 * are passed on to it. A choice in the list (or Up and Down on the closed field)
 * selects, puts its text into the edit field, and tells the parent
 * CBN_SELCHANGE; opening and closing tell CBN_DROPDOWN and CBN_CLOSEUP, typing
 * CBN_EDITUPDATE and CBN_EDITCHANGE. The combo box's text is its edit field's.
 * An owner-drawn box (CBS_OWNERDRAWFIXED) asks its parent for the height of its
 * field (item -1) and of its items (item 0) when made, and has it draw its items
 * and, in the drop-down list kind, its field (ODS_COMBOBOXEDIT).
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
    HWND edit = nullptr;    // the drop-down and simple kinds
    bool dropped = false;
    int fieldHeight = 0;    // an owner-drawn field's, from its parent
};

ComboState* stateOf(HWND hwnd) { return reinterpret_cast<ComboState*>(GetWindowLongPtrW(hwnd, 0)); }
DWORD kindOf(HWND hwnd) { return DWORD(GetWindowLongW(hwnd, GWL_STYLE)) & 0x3; }
bool ownerDrawn(HWND hwnd) { return DWORD(GetWindowLongW(hwnd, GWL_STYLE)) & CBS_OWNERDRAWFIXED; }

std::u16string itemText(const ComboState* s, int at) {
    int n = int(SendMessageW(s->list, LB_GETTEXTLEN, WPARAM(at), 0));
    if (n < 0) return {};
    std::u16string text(size_t(n) + 1, u'\0');
    SendMessageW(s->list, LB_GETTEXT, WPARAM(at), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(n));
    return text;
}

// The edit field shows the selected item's text.
void showSelectionInEdit(const ComboState* s) {
    if (!s->edit) return;
    int at = int(SendMessageW(s->list, LB_GETCURSEL, 0, 0));
    if (at >= 0) SetWindowTextW(s->edit, itemText(s, at).c_str());
}

// The field's height: an owner-drawn field's as its parent said, else the font's.
int fieldHeightOf(const ComboState* s) {
    if (s->fieldHeight > 0) return s->fieldHeight + 6;
    return int(SendMessageW(s->list, LB_GETITEMHEIGHT, 0, 0)) + 6;
}

// The simple kind: the edit field on top, the list below it.
void placeChildren(HWND hwnd, ComboState* s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int field = std::min(int(rc.bottom), fieldHeightOf(s));
    const int button = kindOf(hwnd) == CBS_DROPDOWN ? GetSystemMetrics(SM_CXVSCROLL) + 2 : 2;
    if (s->edit) MoveWindow(s->edit, 2, 2, std::max(0, int(rc.right) - button - 2), std::max(0, field - 4), TRUE);
    if (kindOf(hwnd) == CBS_SIMPLE) MoveWindow(s->list, 0, field, rc.right, std::max(0, int(rc.bottom) - field), TRUE);
}

// An owner-drawn box asks its parent for the heights of its field and its items.
void measure(HWND hwnd, ComboState* s) {
    const UINT id = UINT(GetDlgCtrlID(hwnd));
    const UINT standard = UINT(SendMessageW(s->list, LB_GETITEMHEIGHT, 0, 0));
    MEASUREITEMSTRUCT field{ODT_COMBOBOX, id, UINT(-1), 0, standard, 0};
    SendMessageW(GetParent(hwnd), WM_MEASUREITEM, WPARAM(id), reinterpret_cast<LPARAM>(&field));
    MEASUREITEMSTRUCT item{ODT_COMBOBOX, id, 0, 0, standard, 0};
    SendMessageW(GetParent(hwnd), WM_MEASUREITEM, WPARAM(id), reinterpret_cast<LPARAM>(&item));
    if (field.itemHeight > 0 && field.itemHeight < 256) s->fieldHeight = int(field.itemHeight);
    if (item.itemHeight > 0 && item.itemHeight < 256) SendMessageW(s->list, LB_SETITEMHEIGHT, 0, LPARAM(item.itemHeight));
}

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
    showSelectionInEdit(s);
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
    if (kindOf(hwnd) == CBS_SIMPLE) frame.bottom = std::min(frame.bottom, LONG(fieldHeightOf(s)));
    DrawEdge(hdc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (kindOf(hwnd) == CBS_SIMPLE) return;
    int button = GetSystemMetrics(SM_CXVSCROLL);
    RECT arrow{frame.right - button, frame.top, frame.right, frame.bottom};
    DrawEdge(hdc, &arrow, s->dropped ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    if (s->edit) return;
    int at = int(SendMessageW(s->list, LB_GETCURSEL, 0, 0));
    RECT field{frame.left + 2, frame.top, arrow.left, frame.bottom};
    if (ownerDrawn(hwnd)) {
        DRAWITEMSTRUCT d{};
        d.CtlType = ODT_COMBOBOX;
        d.CtlID = UINT(GetDlgCtrlID(hwnd));
        d.itemID = UINT(at);
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = UINT(ODS_COMBOBOXEDIT) | (GetFocus() == hwnd ? UINT(ODS_SELECTED | ODS_FOCUS) : 0u) |
                      (IsWindowEnabled(hwnd) ? 0u : UINT(ODS_DISABLED));
        d.hwndItem = hwnd;
        d.hDC = hdc;
        d.rcItem = field;
        d.itemData = at < 0 ? 0 : ULONG_PTR(SendMessageW(s->list, LB_GETITEMDATA, WPARAM(at), 0));
        SendMessageW(GetParent(hwnd), WM_DRAWITEM, WPARAM(d.CtlID), reinterpret_cast<LPARAM>(&d));
        return;
    }
    if (at < 0) return;
    const std::u16string text = itemText(s, at);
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
        if (message == CB_SETCURSEL || message == CB_SELECTSTRING) showSelectionInEdit(s);
        if (message == CB_SETCURSEL && s->edit && int(intptr_t(wParam)) < 0) SetWindowTextW(s->edit, u"");
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    if (s && s->edit) {
        switch (message) {
        case WM_SETTEXT: case WM_GETTEXT: case WM_GETTEXTLENGTH: return SendMessageW(s->edit, message, wParam, lParam);
        case CB_LIMITTEXT: return SendMessageW(s->edit, EM_LIMITTEXT, wParam, 0);
        case CB_GETEDITSEL: return SendMessageW(s->edit, EM_GETSEL, wParam, lParam);
        case CB_SETEDITSEL: return SendMessageW(s->edit, EM_SETSEL, WPARAM(LOWORD(lParam)), LPARAM(HIWORD(lParam)));
        case WM_SETFOCUS: SetFocus(s->edit); pfNotifyParent(hwnd, CBN_SETFOCUS); return 0;
        default: break;
        }
    }
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new ComboState));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_CREATE: {
        const DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
        const DWORD list = LBS_NOTIFY | ((style & CBS_SORT) ? LBS_SORT : 0) |
                           ((style & CBS_OWNERDRAWFIXED) ? LBS_OWNERDRAWFIXED : 0);
        const bool simple = (style & 0x3) == CBS_SIMPLE;
        s->list = CreateWindowExW(0, u"listbox", u"", (simple ? WS_CHILD | WS_VISIBLE : WS_POPUP) | WS_BORDER | list,
                                  0, 0, 10, 10, hwnd, nullptr, nullptr, nullptr);
        if (!s->list) return -1;
        SetPropW(s->list, pfComboListProperty, reinterpret_cast<HANDLE>(hwnd));
        if ((style & 0x3) != CBS_DROPDOWNLIST) {
            s->edit = CreateWindowExW(0, u"edit", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10, hwnd,
                                      reinterpret_cast<HMENU>(intptr_t(pfComboEditId)), nullptr, nullptr);
            if (!s->edit) return -1;
        }
        if (style & CBS_OWNERDRAWFIXED) measure(hwnd, s);
        placeChildren(hwnd, s);
        return 0;
    }
    case WM_SIZE: placeChildren(hwnd, s); return 0;
    case CB_GETITEMHEIGHT:
        return int(intptr_t(wParam)) == -1 && s->fieldHeight > 0 ? s->fieldHeight
                                                                  : SendMessageW(s->list, LB_GETITEMHEIGHT, 0, 0);
    case CB_SETITEMHEIGHT:
        if (int(intptr_t(wParam)) == -1) s->fieldHeight = int(lParam);
        else SendMessageW(s->list, LB_SETITEMHEIGHT, 0, lParam);
        placeChildren(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_NCDESTROY:
        if (IsWindow(s->list)) DestroyWindow(s->list);
        delete s;
        SetWindowLongPtrW(hwnd, 0, 0);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_COMMAND:
        // A choice in the list selects (and closes the open list of a drop-down).
        if (reinterpret_cast<HWND>(lParam) == s->list && HIWORD(wParam) == LBN_SELCHANGE &&
            (s->dropped || kindOf(hwnd) == CBS_SIMPLE)) {
            if (s->dropped) showDropDown(hwnd, s, false);
            if ((s = stateOf(hwnd))) {
                showSelectionInEdit(s);
                pfNotifyParent(hwnd, CBN_SELENDOK);
                pfNotifyParent(hwnd, CBN_SELCHANGE);
            }
        } else if (s->edit && reinterpret_cast<HWND>(lParam) == s->edit) {
            if (HIWORD(wParam) == EN_UPDATE) pfNotifyParent(hwnd, CBN_EDITUPDATE);
            if (HIWORD(wParam) == EN_CHANGE) pfNotifyParent(hwnd, CBN_EDITCHANGE);
            if (HIWORD(wParam) == EN_KILLFOCUS && GetFocus() != s->list) pfNotifyParent(hwnd, CBN_KILLFOCUS);
        }
        return 0;
    case WM_MEASUREITEM: return 0;   // its list's: the combo box measured it
    case CB_SHOWDROPDOWN:
        if (kindOf(hwnd) != CBS_SIMPLE) showDropDown(hwnd, s, wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE: return s->dropped ? TRUE : FALSE;
    case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd) SetFocus(hwnd);
        if ((s = stateOf(hwnd)) && kindOf(hwnd) != CBS_SIMPLE) showDropDown(hwnd, s, !s->dropped);
        return 0;
    case WM_KEYDOWN: {
        int at = int(SendMessageW(s->list, LB_GETCURSEL, 0, 0));
        int n = int(SendMessageW(s->list, LB_GETCOUNT, 0, 0));
        switch (int(wParam)) {
        case VK_F4: if (kindOf(hwnd) != CBS_SIMPLE) showDropDown(hwnd, s, !s->dropped); return 0;
        case VK_UP: if (n) selectBy(hwnd, s, std::max(0, at - 1)); return 0;
        case VK_DOWN:
            if (GetKeyState(VK_MENU) < 0 && kindOf(hwnd) != CBS_SIMPLE) showDropDown(hwnd, s, !s->dropped);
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
