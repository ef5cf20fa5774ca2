/*
 * The "listbox" class: a list of texts with item data, kept sorted when asked
 * (LBS_SORT, ignoring case), one selected item or several (LBS_MULTIPLESEL:
 * clicks and Space flip items; LBS_EXTENDEDSEL: a click selects one, Ctrl
 * flips, Shift selects a range from the anchor), a top index that scrolls, a
 * horizontal extent, and the notifications LBN_SELCHANGE (a click or a key
 * that changes the selection) and LBN_DBLCLK for lists with LBS_NOTIFY. The
 * list of a combo box is one of these. An owner-drawn list (LBS_OWNERDRAWFIXED)
 * asks its parent for its item height when made and has it draw each item; the
 * list of an owner-drawn combo box has the combo box's parent draw them, as the
 * combo box's items.
 */
#include <unicode/uchar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/control_common.h"
#include "platform/control_font.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

constexpr int defaultItemHeight = 16;

struct Item {
    std::u16string text;
    LPARAM data = 0;
    bool selected = false;   // lists with more than one selection
};

struct ListState {
    std::vector<Item> items;
    int selected = LB_ERR;   // the selection, or the caret item of a multiple-selection list
    int anchor = 0;          // where a Shift range of an extended-selection list starts
    int top = 0;
    int itemHeight = defaultItemHeight;
    int extent = 0;
};

ListState* stateOf(HWND hwnd) { return reinterpret_cast<ListState*>(GetWindowLongPtrW(hwnd, 0)); }
DWORD styleOf(HWND hwnd) { return DWORD(GetWindowLongW(hwnd, GWL_STYLE)); }
bool multiple(HWND hwnd) { return styleOf(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }

int compareFolded(const std::u16string& a, const std::u16string& b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (i >= a.size() || i >= b.size()) return int(a.size() > i) - int(b.size() > i);
        UChar32 x = u_foldCase(a[i], U_FOLD_CASE_DEFAULT), y = u_foldCase(b[i], U_FOLD_CASE_DEFAULT);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void notify(HWND hwnd, int code) {
    if (!(styleOf(hwnd) & LBS_NOTIFY)) return;
    // A combo box's drop-down list tells the combo box (a pop-up's owner is a top-level window).
    HWND combo = reinterpret_cast<HWND>(GetPropW(hwnd, pfComboListProperty));
    pfSendCommand(combo ? combo : GetParent(hwnd), hwnd, code);
}

int visibleRows(HWND hwnd, const ListState* s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return std::max(1, int(rc.bottom - rc.top) / s->itemHeight);
}

void showItem(HWND hwnd, ListState* s, int index) {
    int rows = visibleRows(hwnd, s);
    if (index < s->top) s->top = index;
    else if (index >= s->top + rows) s->top = index - rows + 1;
}

int insertAt(ListState* s, int index, const char16_t* text) {
    std::u16string t = text ? text : u"";
    if (index < 0 || index > int(s->items.size())) index = int(s->items.size());
    s->items.insert(s->items.begin() + index, Item{t, 0});
    if (s->selected >= index) s->selected++;
    return index;
}

int sortedIndex(const ListState* s, const std::u16string& t) {
    auto it = std::upper_bound(s->items.begin(), s->items.end(), t, [](const std::u16string& v, const Item& item) {
        return compareFolded(v, item.text, std::max(v.size(), item.text.size())) < 0;
    });
    return int(it - s->items.begin());
}

int find(const ListState* s, int after, const char16_t* text, bool exact) {
    std::u16string t = text ? text : u"";
    int n = int(s->items.size());
    for (int k = 1; k <= n; ++k) {
        int i = (after + k + n) % n;
        if (after < 0) i = k - 1;
        const std::u16string& v = s->items[size_t(i)].text;
        if (exact ? (v.size() == t.size() && compareFolded(v, t, t.size()) == 0) : compareFolded(v, t, t.size()) == 0)
            return i;
    }
    return LB_ERR;
}

void select(HWND hwnd, ListState* s, int index, bool byUser) {
    if (index < 0 || index >= int(s->items.size())) index = LB_ERR;
    // A drop-down list (a pop-up) tells every choice: it closes on it.
    bool changed = index != s->selected || (styleOf(hwnd) & WS_POPUP);
    s->selected = index;
    if (index >= 0) showItem(hwnd, s, index);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (byUser && changed) notify(hwnd, LBN_SELCHANGE);
}

// What a click or key does in a list with more than one selection.
enum class Choice {
    Caret,    // moves the caret only
    Toggle,   // flips the item (and makes it the anchor)
    Only,     // selects the item alone (and makes it the anchor)
    Range,    // selects from the anchor to the item, clearing the others
    AddRange, // selects from the anchor to the item, keeping the others
};

// Makes item `at` the caret and applies `choice`; a change tells LBN_SELCHANGE.
void choose(HWND hwnd, ListState* s, int at, Choice choice) {
    std::vector<Item>& items = s->items;
    if (choice == Choice::Toggle || choice == Choice::Only) {
        if (choice == Choice::Only)
            for (Item& item : items) item.selected = false;
        items[size_t(at)].selected = choice == Choice::Only || !items[size_t(at)].selected;
        s->anchor = at;
    } else if (choice != Choice::Caret) {
        int from = std::min(s->anchor, at), to = std::max(s->anchor, at);
        for (int i = 0; i < int(items.size()); ++i)
            if (i >= from && i <= to) items[size_t(i)].selected = true;
            else if (choice == Choice::Range) items[size_t(i)].selected = false;
    }
    s->selected = at;
    showItem(hwnd, s, at);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (choice != Choice::Caret) notify(hwnd, LBN_SELCHANGE);
}

// The choice of a click (`mouse`) or a moving key with the modifiers held.
Choice choiceOf(HWND hwnd, bool mouse, bool ctrl, bool shift) {
    if (styleOf(hwnd) & LBS_MULTIPLESEL) return mouse ? Choice::Toggle : Choice::Caret;
    if (shift) return ctrl ? Choice::AddRange : Choice::Range;
    if (ctrl) return mouse ? Choice::Toggle : Choice::Caret;
    return Choice::Only;
}

// LB_SETSEL: selects or clears item `index` (-1: every item).
LRESULT setSel(HWND hwnd, ListState* s, bool on, int index) {
    if (!multiple(hwnd) || index < -1 || index >= int(s->items.size())) return LB_ERR;
    for (int i = 0; i < int(s->items.size()); ++i)
        if (index == -1 || i == index) s->items[size_t(i)].selected = on;
    if (index >= 0) s->selected = s->anchor = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Has the owner draw item i into `row`: the combo box's parent for the list of a
// combo box, else the list's parent.
void ownerDraw(HWND hwnd, const ListState* s, HDC hdc, int i, const RECT& row, bool selected) {
    HWND combo = reinterpret_cast<HWND>(GetPropW(hwnd, pfComboListProperty));
    HWND control = combo ? combo : hwnd;
    DRAWITEMSTRUCT d{};
    d.CtlType = combo ? ODT_COMBOBOX : ODT_LISTBOX;
    d.CtlID = UINT(GetDlgCtrlID(control));
    d.itemID = UINT(i);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = (selected ? UINT(ODS_SELECTED) : 0u) | (IsWindowEnabled(control) ? 0u : UINT(ODS_DISABLED));
    d.hwndItem = control;
    d.hDC = hdc;
    d.rcItem = row;
    d.itemData = ULONG_PTR(s->items[size_t(i)].data);
    SendMessageW(GetParent(control), WM_DRAWITEM, WPARAM(d.CtlID), reinterpret_cast<LPARAM>(&d));
}

void paint(HWND hwnd, HDC hdc) {
    ListState* s = stateOf(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH back = pfParentBrush(hwnd, WM_CTLCOLORLISTBOX, hdc);
    FillRect(hdc, &rc, back ? back : GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(hdc, TRANSPARENT);
    const bool owner = styleOf(hwnd) & LBS_OWNERDRAWFIXED;
    for (int i = s->top; i < int(s->items.size()); ++i) {
        RECT row{rc.left, (i - s->top) * s->itemHeight, rc.right, (i - s->top + 1) * s->itemHeight};
        if (row.top >= rc.bottom) break;
        bool sel = multiple(hwnd) ? s->items[size_t(i)].selected : i == s->selected;
        if (owner) {
            ownerDraw(hwnd, s, hdc, i, row, sel);
            continue;
        }
        if (sel) FillRect(hdc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = row;
        text.left += 2;
        DrawTextW(hdc, s->items[size_t(i)].text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

LRESULT copyText(const ListState* s, int index, char16_t* out) {
    if (index < 0 || index >= int(s->items.size())) return LB_ERR;
    const std::u16string& t = s->items[size_t(index)].text;
    if (out) {
        std::copy(t.begin(), t.end(), out);
        out[t.size()] = 0;
    }
    return LRESULT(t.size());
}

LRESULT listProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT r = 0; pfControlFontMessage(hwnd, message, wParam, lParam, &r)) return r;
    ListState* s = stateOf(hwnd);
    if (!s && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    int index = int(intptr_t(wParam));
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new ListState));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        delete s;
        SetWindowLongPtrW(hwnd, 0, 0);
        return 0;
    case WM_CREATE:
        // A combo box measures its own list; a list of its own asks its parent.
        if ((styleOf(hwnd) & LBS_OWNERDRAWFIXED) && !(styleOf(hwnd) & WS_POPUP) && GetParent(hwnd)) {
            MEASUREITEMSTRUCT m{ODT_LISTBOX, UINT(GetDlgCtrlID(hwnd)), 0, 0, UINT(s->itemHeight), 0};
            SendMessageW(GetParent(hwnd), WM_MEASUREITEM, WPARAM(m.CtlID), reinterpret_cast<LPARAM>(&m));
            if (m.itemHeight > 0 && m.itemHeight < 256) s->itemHeight = int(m.itemHeight);
        }
        return 0;
    case WM_SIZE:
        // Grown, the list shows as many of its last items as now fit.
        s->top = std::max(0, std::min(s->top, int(s->items.size()) - visibleRows(hwnd, s)));
        return 0;
    case WM_GETDLGCODE: return LRESULT(DLGC_WANTARROWS) | DLGC_WANTCHARS;
    case WM_MOUSEACTIVATE:
        if (styleOf(hwnd) & WS_POPUP) return MA_NOACTIVATE;   // a drop-down list stays out of activation
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case LB_ADDSTRING: {
        const char16_t* text = reinterpret_cast<const char16_t*>(lParam);
        int at = (styleOf(hwnd) & LBS_SORT) ? sortedIndex(s, text ? text : u"") : -1;
        int r = insertAt(s, at, text);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case LB_INSERTSTRING: {
        int r = insertAt(s, index, reinterpret_cast<const char16_t*>(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case LB_DELETESTRING:
        if (index < 0 || index >= int(s->items.size())) return LB_ERR;
        s->items.erase(s->items.begin() + index);
        if (s->selected == index) s->selected = LB_ERR;
        else if (s->selected > index) s->selected--;
        s->top = std::min(s->top, std::max(0, int(s->items.size()) - 1));
        InvalidateRect(hwnd, nullptr, TRUE);
        return LRESULT(s->items.size());
    case LB_RESETCONTENT:
        s->items.clear();
        s->selected = LB_ERR;
        s->top = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETCOUNT: return LRESULT(s->items.size());
    case LB_GETCURSEL: return s->selected;
    case LB_SETCURSEL:
        if (multiple(hwnd)) return LB_ERR;
        select(hwnd, s, index, false);
        return index < 0 || index >= int(s->items.size()) ? LB_ERR : index;
    case LB_SETSEL: return setSel(hwnd, s, wParam != 0, int(lParam));
    case LB_GETSEL:
        if (index < 0 || index >= int(s->items.size())) return LB_ERR;
        return multiple(hwnd) ? s->items[size_t(index)].selected : index == s->selected;
    case LB_GETSELCOUNT:
        if (!multiple(hwnd)) return LB_ERR;
        return std::count_if(s->items.begin(), s->items.end(), [](const Item& i) { return i.selected; });
    case LB_GETSELITEMS: {
        auto* out = reinterpret_cast<int*>(lParam);
        if (!multiple(hwnd) || !out) return LB_ERR;
        int n = 0;
        for (int i = 0; i < int(s->items.size()) && n < index; ++i)
            if (s->items[size_t(i)].selected) out[n++] = i;
        return n;
    }
    case LB_GETTEXT: return copyText(s, index, reinterpret_cast<char16_t*>(lParam));
    case LB_GETTEXTLEN: return copyText(s, index, nullptr);
    case LB_GETITEMDATA: return index < 0 || index >= int(s->items.size()) ? LRESULT(LB_ERR) : s->items[size_t(index)].data;
    case LB_SETITEMDATA:
        if (index < 0 || index >= int(s->items.size())) return LB_ERR;
        s->items[size_t(index)].data = lParam;
        return TRUE;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        if (s->items.empty()) return LB_ERR;
        return find(s, index, reinterpret_cast<const char16_t*>(lParam), message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        if (s->items.empty()) return LB_ERR;
        int at = find(s, index, reinterpret_cast<const char16_t*>(lParam), false);
        if (at >= 0) select(hwnd, s, at, false);
        return at;
    }
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX:
        if (index < 0 || (index >= int(s->items.size()) && index != 0)) return LB_ERR;
        s->top = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETITEMHEIGHT: return s->itemHeight;
    case LB_SETITEMHEIGHT:
        if (LOWORD(uintptr_t(lParam)) == 0 || LOWORD(uintptr_t(lParam)) > 255) return LB_ERR;
        s->itemHeight = LOWORD(uintptr_t(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc || index < 0 || index >= int(s->items.size())) return LB_ERR;
        RECT client;
        GetClientRect(hwnd, &client);
        *rc = RECT{0, (index - s->top) * s->itemHeight, client.right, (index - s->top + 1) * s->itemHeight};
        return TRUE;
    }
    case LB_GETHORIZONTALEXTENT: return s->extent;
    case LB_SETHORIZONTALEXTENT: {
        s->extent = std::max(0, index);
        RECT rc;
        GetClientRect(hwnd, &rc);
        if (styleOf(hwnd) & WS_HSCROLL || s->extent > rc.right) {
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, std::max(0, s->extent - 1), UINT(rc.right), 0, 0};
            SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A drop-down list leaves the focus with its combo box.
        if (!(styleOf(hwnd) & WS_POPUP) && GetFocus() != hwnd) SetFocus(hwnd);
        if (!(s = stateOf(hwnd))) return 0;
        int at = s->top + GET_Y_LPARAM(lParam) / s->itemHeight;
        if (at >= int(s->items.size())) return 0;
        if (multiple(hwnd)) choose(hwnd, s, at, choiceOf(hwnd, true, wParam & MK_CONTROL, wParam & MK_SHIFT));
        else select(hwnd, s, at, true);
        if (message == WM_LBUTTONDBLCLK && IsWindow(hwnd)) notify(hwnd, LBN_DBLCLK);
        return 0;
    }
    case WM_KEYDOWN: {
        int n = int(s->items.size());
        if (!n) return 0;
        int at = s->selected;
        switch (int(wParam)) {
        case VK_UP: at = std::max(0, at - 1); break;
        case VK_DOWN: at = std::min(n - 1, at + 1); break;
        case VK_HOME: at = 0; break;
        case VK_END: at = n - 1; break;
        case VK_PRIOR: at = std::max(0, at - visibleRows(hwnd, s)); break;
        case VK_NEXT: at = std::min(n - 1, std::max(at, 0) + visibleRows(hwnd, s)); break;
        case VK_SPACE:
            // Space flips the caret item (in an extended list, with Ctrl only).
            if (!multiple(hwnd) || at < 0) return 0;
            if (!(styleOf(hwnd) & LBS_MULTIPLESEL) && GetKeyState(VK_CONTROL) >= 0) return 0;
            choose(hwnd, s, at, Choice::Toggle);
            return 0;
        default: return 0;
        }
        if (multiple(hwnd)) {
            // A multiple-selection list moves its caret; an extended one selects as it goes.
            choose(hwnd, s, at, choiceOf(hwnd, false, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0));
            return 0;
        }
        select(hwnd, s, at, true);
        return 0;
    }
    case WM_SETFOCUS: notify(hwnd, LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: notify(hwnd, LBN_KILLFOCUS); return 0;
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT: return pfControlPaintMessage(hwnd, message, wParam, paint);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// One extra slot holds the state.
[[maybe_unused]] const bool registered = pfRegisterControlClass(u"listbox", listProc, CS_DBLCLKS | CS_GLOBALCLASS, 4);

} // namespace
