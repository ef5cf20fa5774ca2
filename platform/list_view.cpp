/*
 * The list-view control's icon view (list_view.h).
 */
#include "platform/list_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/control_common.h"
#include "platform/control_font.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

// Runs an icon grid as a window class: items fill rows from left to right, and the view scrolls
// vertically in pixels. Each window owns one ViewState, reached through its window long, and
// viewProc turns messages into changes of it. Cell positions are not stored but computed from the
// item index, client width, icon size and scroll offset, so drawing, hit testing and scrolling
// agree. State changes notify the parent synchronously, and its handler may destroy the window, so
// code that goes on afterwards must fetch the ViewState again.
constexpr int kCellWidth = 76;
constexpr int kLabelHeight = 28;   // two lines of the label under the icon
constexpr int kGap = 4;

struct Item {
    std::u16string text;
    // A negative index draws no icon, only the label.
    int image = -1;
    LPARAM param = 0;
    UINT state = 0;
};

struct ViewState {
    std::vector<Item> items;
    HIMAGELIST normal = nullptr;
    // CLR_NONE means that no box is filled behind an unselected label.
    COLORREF back = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT), textBack = CLR_NONE;
    int scroll = 0;   // pixels scrolled down
};

// Null before WM_NCCREATE has stored the pointer and after WM_NCDESTROY has cleared it.
ViewState* stateOf(HWND hwnd) { return reinterpret_cast<ViewState*>(GetWindowLongPtrW(hwnd, 0)); }
DWORD styleOf(HWND hwnd) { return DWORD(GetWindowLongW(hwnd, GWL_STYLE)); }

// Without an image list the icon counts as 32 by 32, which gives cells of 76 by 68: the minimum
// width wins over 32 + 8, and the height is 32 + 28 + 8.
SIZE cellSize(const ViewState* s) {
    int cx = 32, cy = 32;
    if (s->normal) ImageList_GetIconSize(s->normal, &cx, &cy);
    return SIZE{std::max(kCellWidth, cx + 2 * kGap), cy + kLabelHeight + 2 * kGap};
}

// At least 1, even in a window narrower than a cell, because callers divide by the result.
int columns(HWND hwnd, const ViewState* s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return std::max(1, int(rc.right) / int(cellSize(s).cx));
}

// Client coordinates, so a row scrolled off the top has negative values. With cells of 76 by 68, a
// client width of 240 gives 3 columns; item 4 at scroll 20 then starts at x 76, y 48.
RECT cellRect(HWND hwnd, const ViewState* s, int i) {
    const SIZE cell = cellSize(s);
    const int perRow = columns(hwnd, s);
    const int x = (i % perRow) * cell.cx, y = (i / perRow) * cell.cy - s->scroll;
    return RECT{x, y, x + cell.cx, y + cell.cy};
}

// Rounds up to whole rows: 7 items in 3 columns take (7 + 2) / 3 = 3 rows, or 204 pixels at 68
// each. An empty view is 0 high.
int contentHeight(HWND hwnd, const ViewState* s) {
    const int perRow = columns(hwnd, s);
    return ((int(s->items.size()) + perRow - 1) / perRow) * cellSize(s).cy;
}

void updateScrollBar(HWND hwnd, ViewState* s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The range is inclusive, hence the - 1. A content height of 204 with a page of 100 allows
    // positions up to 203 - 100 + 1 = 104, the same limit scrollTo uses.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, contentHeight(hwnd, s) - 1),
                    UINT(rc.bottom), s->scroll, 0};
    // Takes back the position the bar settled on, so that an offset past the end shrinks when
    // items go or the window grows.
    s->scroll = SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

void scrollTo(HWND hwnd, ViewState* s, int y) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The inner max keeps the upper bound from falling below 0 when the content is shorter than
    // the window; std::clamp requires ordered bounds.
    s->scroll = std::clamp(y, 0, std::max(0, contentHeight(hwnd, s) - int(rc.bottom)));
    updateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Scrolls by just the part that sticks out, and not at all when the cell fits. The top edge is
// tested first, so it decides when both edges are outside.
void ensureVisible(HWND hwnd, ViewState* s, int i) {
    RECT rc, cell = cellRect(hwnd, s, i);
    GetClientRect(hwnd, &rc);
    if (cell.top < 0) scrollTo(hwnd, s, s->scroll + cell.top);
    else if (cell.bottom > rc.bottom) scrollTo(hwnd, s, s->scroll + cell.bottom - rc.bottom);
}

// SendMessageW returns only after the parent has handled the notification, so the parent can send
// messages back to this window, or destroy it, during the call.
void tellChanged(HWND hwnd, int i, UINT before, UINT after, LPARAM param) {
    NMLISTVIEW n{};
    n.hdr = NMHDR{hwnd, UINT_PTR(GetDlgCtrlID(hwnd)), UINT(LVN_ITEMCHANGED)};
    n.iItem = i;
    n.uNewState = after;
    n.uOldState = before;
    n.uChanged = LVIF_STATE;
    n.lParam = param;
    SendMessageW(GetParent(hwnd), WM_NOTIFY, WPARAM(n.hdr.idFrom), reinterpret_cast<LPARAM>(&n));
}

// Sets the masked bits of item i's state (i -1: every item), telling each change.
// Focus is on one item at most, and so is the selection of a single-selection
// view: the others lose theirs first.
BOOL setState(HWND hwnd, ViewState* s, int i, UINT state, UINT mask) {
    if (i < -1 || i >= int(s->items.size())) return FALSE;
    const UINT taken = state & mask;
    UINT drop = 0;
    // Only bits being switched on are taken from the other items; clearing a bit on one item
    // leaves the rest alone. For i -1 nothing is dropped, as every item gets the same state.
    if (i >= 0) drop = (taken & LVIS_FOCUSED) | ((styleOf(hwnd) & LVS_SINGLESEL) ? (taken & LVIS_SELECTED) : 0);
    // Stores the new state before notifying, so a parent that asks for it sees the new value.
    // Answers false once the window is gone; s is captured by reference, so the loops below go on
    // with the refreshed pointer.
    auto change = [&](int k, UINT after) {
        const UINT before = s->items[size_t(k)].state;
        if (after == before) return true;
        s->items[size_t(k)].state = after;
        tellChanged(hwnd, k, before, after, s->items[size_t(k)].param);
        return (s = stateOf(hwnd)) != nullptr;
    };
    // The item count is read again on each pass because the parent's handler may change the list.
    for (int k = 0; drop && k < int(s->items.size()); ++k)
        if (k != i && !change(k, s->items[size_t(k)].state & ~drop)) return TRUE;
    for (int k = i < 0 ? 0 : i; k < (i < 0 ? int(s->items.size()) : i + 1); ++k)
        if (!change(k, (s->items[size_t(k)].state & ~mask) | taken)) return TRUE;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

void select(HWND hwnd, ViewState* s, int i) {
    if (i < 0 || i >= int(s->items.size())) return;
    setState(hwnd, s, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The notifications in setState may have ended the window, so the pointer passed in can't be
    // used here.
    if ((s = stateOf(hwnd))) ensureVisible(hwnd, s, i);
}

// The whole cell counts, not just icon and label. Right and bottom edges are exclusive, so a point
// on a shared border belongs to one cell only; -1 means empty space.
int itemAt(HWND hwnd, const ViewState* s, POINT p) {
    for (int i = 0; i < int(s->items.size()); ++i) {
        const RECT r = cellRect(hwnd, s, i);
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return i;
    }
    return -1;
}

// The search begins after start, so -1 includes item 0, and it does not wrap round. When both
// flags are given an item must meet both; with neither, the following item is the answer.
int next(const ViewState* s, int start, UINT flags) {
    for (int i = start + 1; i < int(s->items.size()); ++i) {
        const UINT st = s->items[size_t(i)].state;
        if ((flags & LVNI_SELECTED) && !(st & LVIS_SELECTED)) continue;
        if ((flags & LVNI_FOCUSED) && !(st & LVIS_FOCUSED)) continue;
        return i;
    }
    return -1;
}

void paint(HWND hwnd, HDC hdc) {
    ViewState* s = stateOf(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH back = CreateSolidBrush(s->back);
    FillRect(hdc, &rc, back);
    DeleteObject(back);
    HGDIOBJ oldFont = pfSelectControlFont(hwnd, hdc);
    int iconX = 32, iconY = 32;
    if (s->normal) ImageList_GetIconSize(s->normal, &iconX, &iconY);
    const bool focused = GetFocus() == hwnd;
    for (int i = 0; i < int(s->items.size()); ++i) {
        const RECT cell = cellRect(hwnd, s, i);
        // Skips rows wholly above or below the client area.
        if (cell.bottom < 0 || cell.top > rc.bottom) continue;
        const Item& item = s->items[size_t(i)];
        if (s->normal && item.image >= 0)
            ImageList_Draw(s->normal, item.image, hdc, cell.left + (cell.right - cell.left - iconX) / 2, cell.top + kGap,
                           ILD_NORMAL);
        // With a 32 pixel icon in a cell at top 0, the label runs from y 38 to 67.
        RECT label{cell.left + 1, cell.top + kGap + iconY + 2, cell.right - 1, cell.bottom - 1};
        // An unfocused view hides its selection unless LVS_SHOWSELALWAYS is set; the item's state
        // is not changed by this.
        const bool selected = (item.state & LVIS_SELECTED) && (focused || (styleOf(hwnd) & LVS_SHOWSELALWAYS));
        if (selected) FillRect(hdc, &label, GetSysColorBrush(COLOR_HIGHLIGHT));
        else if (s->textBack != CLR_NONE) {
            HBRUSH b = CreateSolidBrush(s->textBack);
            FillRect(hdc, &label, b);
            DeleteObject(b);
        }
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : s->text);
        // DT_NOPREFIX draws an ampersand in a label as it is instead of underlining the next
        // character.
        DrawTextW(hdc, item.text.c_str(), -1, &label, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        if (focused && (item.state & LVIS_FOCUSED)) DrawFocusRect(hdc, &label);
    }
    SelectObject(hdc, oldFont);
}

LRESULT copyItem(const ViewState* s, LVITEMW* item) {
    if (!item || item->iItem < 0 || item->iItem >= int(s->items.size())) return FALSE;
    const Item& it = s->items[size_t(item->iItem)];
    if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        // Leaves one place for the terminator: a cchTextMax of 5 turns "Printer" into "Prin".
        // Longer text is cut without an error.
        const size_t n = std::min(it.text.size(), size_t(item->cchTextMax - 1));
        std::copy_n(it.text.data(), n, item->pszText);
        item->pszText[n] = 0;
    }
    if (item->mask & LVIF_IMAGE) item->iImage = it.image;
    if (item->mask & LVIF_PARAM) item->lParam = it.param;
    if (item->mask & LVIF_STATE) item->state = it.state & item->stateMask;
    return TRUE;
}

LRESULT viewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT r = 0; pfControlFontMessage(hwnd, message, wParam, lParam, &r)) return r;
    ViewState* s = stateOf(hwnd);
    // Messages can arrive before the state exists or after it is deleted; they get default
    // handling. WM_NCCREATE must pass, since it creates the state.
    if (!s && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    // The narrowing keeps -1 intact, which LVM_SETITEMSTATE takes as every item and
    // LVM_GETNEXTITEM as a search from the start.
    const int index = int(intptr_t(wParam));
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new ViewState));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_NCDESTROY:
        // The view owns its current image list unless LVS_SHAREIMAGELISTS is set. A list replaced
        // through LVM_SETIMAGELIST is handed back to the sender and not destroyed here.
        if (s->normal && !(styleOf(hwnd) & LVS_SHAREIMAGELISTS)) ImageList_Destroy(s->normal);
        delete s;
        // Clearing the slot makes stateOf answer null, which is how setState, select and the mouse
        // handler notice that the window went away.
        SetWindowLongPtrW(hwnd, 0, 0);
        return 0;
    case WM_SIZE: updateScrollBar(hwnd, s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case LVM_SETIMAGELIST: {
        if (index != LVSIL_NORMAL) return 0;
        HIMAGELIST before = s->normal;
        s->normal = reinterpret_cast<HIMAGELIST>(lParam);
        // Another icon size can change the cell size, and with it the columns and content height.
        updateScrollBar(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(before);
    }
    case LVM_GETIMAGELIST: return index == LVSIL_NORMAL ? reinterpret_cast<LRESULT>(s->normal) : 0;
    case LVM_GETITEMCOUNT: return LRESULT(s->items.size());
    case LVM_INSERTITEMW: {
        const auto* in = reinterpret_cast<const LVITEMW*>(lParam);
        if (!in) return -1;
        Item item;
        if ((in->mask & LVIF_TEXT) && in->pszText) item.text = in->pszText;
        if (in->mask & LVIF_IMAGE) item.image = in->iImage;
        if (in->mask & LVIF_PARAM) item.param = in->lParam;
        // A position past the end appends: 1000 in a list of 3 becomes 3, which is also the index
        // answered.
        const int at = std::clamp(in->iItem, 0, int(s->items.size()));
        s->items.insert(s->items.begin() + at, item);
        updateScrollBar(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        // The item goes in with state 0 and gets its state here, so the parent is told and the
        // focus and single-selection rules hold. It comes last because s may be gone afterwards.
        if (in->mask & LVIF_STATE) setState(hwnd, s, at, in->state, in->stateMask);
        return at;
    }
    case LVM_DELETEITEM:
        if (index < 0 || index >= int(s->items.size())) return FALSE;
        s->items.erase(s->items.begin() + index);
        updateScrollBar(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_DELETEALLITEMS:
        s->items.clear();
        s->scroll = 0;
        updateScrollBar(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETITEMW: return copyItem(s, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMW: {
        const auto* in = reinterpret_cast<const LVITEMW*>(lParam);
        if (!in || in->iItem < 0 || in->iItem >= int(s->items.size())) return FALSE;
        Item& it = s->items[size_t(in->iItem)];
        if ((in->mask & LVIF_TEXT) && in->pszText) it.text = in->pszText;
        if (in->mask & LVIF_IMAGE) it.image = in->iImage;
        if (in->mask & LVIF_PARAM) it.param = in->lParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (in->mask & LVIF_STATE) setState(hwnd, s, in->iItem, in->state, in->stateMask);
        return TRUE;
    }
    case LVM_GETITEMTEXTW: {
        auto* in = reinterpret_cast<LVITEMW*>(lParam);
        if (!in || index < 0 || index >= int(s->items.size())) return 0;
        // Overwrites the index and mask in the sender's structure so that copyItem copies just the
        // text of this item.
        in->iItem = index;
        in->mask = LVIF_TEXT;
        copyItem(s, in);
        return LRESULT(std::min(s->items[size_t(index)].text.size(), size_t(std::max(0, in->cchTextMax - 1))));
    }
    case LVM_SETITEMTEXTW: {
        const auto* in = reinterpret_cast<const LVITEMW*>(lParam);
        if (!in || index < 0 || index >= int(s->items.size())) return FALSE;
        // A null text empties the label here, whereas LVM_SETITEMW leaves the label unchanged.
        s->items[size_t(index)].text = in->pszText ? in->pszText : u"";
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_SETITEMSTATE: {
        const auto* in = reinterpret_cast<const LVITEMW*>(lParam);
        return in ? setState(hwnd, s, index, in->state, in->stateMask) : FALSE;
    }
    case LVM_GETITEMSTATE:
        return index < 0 || index >= int(s->items.size()) ? 0 : LRESULT(s->items[size_t(index)].state & UINT(lParam));
    case LVM_GETNEXTITEM: return next(s, index, UINT(lParam));
    case LVM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || index < 0 || index >= int(s->items.size())) return FALSE;
        *r = cellRect(hwnd, s, index);
        return TRUE;
    }
    case LVM_HITTEST: {
        auto* hit = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!hit) return -1;
        hit->iItem = itemAt(hwnd, s, hit->pt);
        hit->flags = hit->iItem >= 0 ? 0x6 : 0x1;   // on the item, or nowhere
        return hit->iItem;
    }
    case LVM_ENSUREVISIBLE:
        if (index < 0 || index >= int(s->items.size())) return FALSE;
        ensureVisible(hwnd, s, index);
        return TRUE;
    // A partly hidden row still counts as the top one: scroll 140 with rows of 68 gives row 2, so
    // index 6 with 3 columns.
    case LVM_GETTOPINDEX: return columns(hwnd, s) * (s->scroll / std::max(1, int(cellSize(s).cy)));
    case LVM_SETBKCOLOR: s->back = COLORREF(lParam); InvalidateRect(hwnd, nullptr, TRUE); return TRUE;
    case LVM_GETBKCOLOR: return LRESULT(s->back);
    case LVM_SETTEXTCOLOR: s->text = COLORREF(lParam); InvalidateRect(hwnd, nullptr, TRUE); return TRUE;
    case LVM_GETTEXTCOLOR: return LRESULT(s->text);
    case LVM_SETTEXTBKCOLOR: s->textBack = COLORREF(lParam); InvalidateRect(hwnd, nullptr, TRUE); return TRUE;
    case LVM_GETTEXTBKCOLOR: return LRESULT(s->textBack);
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // SetFocus sends messages to other code before it returns, so the state is fetched again.
        if (!(s = stateOf(hwnd))) return 0;
        const int at = itemAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (at >= 0) select(hwnd, s, at);
        return 0;
    }
    case WM_KEYDOWN: {
        const int count = int(s->items.size());
        if (!count) return 0;
        // Movement starts from the focused item, else the first selected one; with neither, the
        // arrow keys go to item 0.
        int at = next(s, -1, LVNI_FOCUSED);
        if (at < 0) at = next(s, -1, LVNI_SELECTED);
        const int perRow = columns(hwnd, s);
        int to = at;
        switch (int(wParam)) {
        case VK_LEFT: to = at < 0 ? 0 : std::max(0, at - 1); break;
        case VK_RIGHT: to = at < 0 ? 0 : std::min(count - 1, at + 1); break;
        case VK_UP: to = at < 0 ? 0 : (at - perRow >= 0 ? at - perRow : at); break;
        // Stays put when no item lies directly below: with 7 items in 3 columns, Down from 5 would
        // reach 8, so 5 is kept.
        case VK_DOWN: to = at < 0 ? 0 : (at + perRow < count ? at + perRow : at); break;
        case VK_HOME: to = 0; break;
        case VK_END: to = count - 1; break;
        default: return 0;
        }
        // An item that has focus but no selection is still selected when the key doesn't move it.
        if (to != at || !(s->items[size_t(to)].state & LVIS_SELECTED)) select(hwnd, s, to);
        return 0;
    }
    case WM_VSCROLL: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        const int line = cellSize(s).cy;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: scrollTo(hwnd, s, s->scroll - line); break;
        case SB_LINEDOWN: scrollTo(hwnd, s, s->scroll + line); break;
        case SB_PAGEUP: scrollTo(hwnd, s, s->scroll - int(rc.bottom)); break;
        case SB_PAGEDOWN: scrollTo(hwnd, s, s->scroll + int(rc.bottom)); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: scrollTo(hwnd, s, int(HIWORD(wParam))); break;
        case SB_TOP: scrollTo(hwnd, s, 0); break;
        // Passes more than the largest offset on purpose; scrollTo limits it to the last page.
        case SB_BOTTOM: scrollTo(hwnd, s, contentHeight(hwnd, s)); break;
        default: break;
        }
        return 0;
    }
    case WM_SETFOCUS:
    // Focus decides whether the selection and focus rectangle are drawn, so both changes repaint.
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT: return pfControlPaintMessage(hwnd, message, wParam, paint);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The variable exists for its initialiser, which registers the class during static initialisation.
[[maybe_unused]] const bool registered = pfRegisterControlClass(WC_LISTVIEWW, viewProc, CS_DBLCLKS | CS_GLOBALCLASS, 4);

} // namespace
