/*
 * The modal property sheet (property_sheet.h): the sheet dialog with its tab
 * strip and buttons, its pages made when first shown, and the notifications.
 */
#include "platform/property_sheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/control_common.h"
#include "platform/control_font.h"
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

// Builds a dialog template in memory from the caller's page array and runs it as a modal dialog,
// whose state is one Sheet on the stack of PropertySheetW. The dialog finds that state through a
// window property, set in WM_INITDIALOG and removed in WM_DESTROY. Tab clicks and PSM_SETCURSEL
// lead to turnTo, which asks the old page to let go, makes the new one if needed and shows it. OK
// and Apply go through applyAll, Cancel sends each page a reset. Pages answer notifications
// through DWLP_MSGRESULT, and a nonzero answer can stop a page turn or an apply.
constexpr const char16_t* kSheetProperty = u"pfPropertySheet";
constexpr const char16_t* kTabClass = u"pfSheetTabs";
constexpr int kMargin = 7, kTabRow = 14, kButtonWidth = 50, kButtonHeight = 14, kButtonGap = 4;

struct Page {
    PROPSHEETPAGEW description{};
    std::u16string title;
    // Null until the page is first turned to; afterwards the same window is hidden and shown
    // again, so its controls keep their contents.
    HWND window = nullptr;
    bool shown = true;     // in the tab strip
    bool changed = false;  // PSM_CHANGED since it last applied
};

struct Sheet {
    // Borrowed from the caller, which is blocked in PropertySheetW for as long as the sheet runs.
    const PROPSHEETHEADERW* header = nullptr;
    std::vector<Page> pages;
    // Index into pages, not a tab position; -1 while no page is active, so test it before
    // indexing.
    int current = -1;
    RECT pageArea{};       // pixels of the sheet's client area
    HWND tabs = nullptr;
};

// Null before WM_INITDIALOG and after WM_DESTROY. Page code run by a notification may close the
// sheet, so callers fetch the pointer again after each call that can reach a page and stop when it
// is null.
Sheet* sheetOf(HWND hwnd) { return static_cast<Sheet*>(GetPropW(hwnd, kSheetProperty)); }

LRESULT notifyPage(HWND sheet, const Page& page, int code, LPARAM value = 0) {
    if (!page.window) return 0;
    PSHNOTIFY n{{sheet, 0, UINT(code)}, value};
    // Cleared first so that a page which sets no result reads as 0 rather than as its answer to an
    // earlier message.
    SetWindowLongPtrW(page.window, DWLP_MSGRESULT, 0);
    SendMessageW(page.window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
    // The page may have been destroyed while handling the message; its window is then not read and
    // the answer counts as 0.
    return IsWindow(page.window) ? GetWindowLongPtrW(page.window, DWLP_MSGRESULT) : 0;
}

// Apply is enabled while at least one page has unsaved changes, whichever page is in front; Help
// depends on the current page alone. Call it after changing either `changed` or `current`.
void updateButtons(HWND sheet, const Sheet* s) {
    const bool changed = std::any_of(s->pages.begin(), s->pages.end(), [](const Page& p) { return p.changed; });
    EnableWindow(GetDlgItem(sheet, pfSheetApplyButton), changed ? TRUE : FALSE);
    const bool help = s->current >= 0 && (s->pages[size_t(s->current)].description.dwFlags & PSP_HASHELP);
    EnableWindow(GetDlgItem(sheet, pfSheetHelpButton), help ? TRUE : FALSE);
}

// The page's window, made from its template as a child of the sheet.
HWND makePage(HWND sheet, Sheet* s, int index) {
    Page& page = s->pages[size_t(index)];
    if (page.window) return page.window;
    const PFDialogTemplate* t = pfFindDialogTemplate(page.description.hInstance, page.description.pszTemplate);
    if (!t) return nullptr;
    PFDialogTemplate child = *t;
    // A page template may be written as a popup with a caption and frame; those styles come off so
    // that it can sit inside the sheet as a child. The work is done on a copy, which leaves the
    // registered template as it was.
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD | DS_CONTROL;
    child.caption.clear();
    // The page's WM_INITDIALOG receives the address of the sheet's own copy of the description. It
    // stays valid because `pages` doesn't grow once the dialog is running.
    page.window = CreateDialogIndirectParamW(child, sheet, page.description.pfnDlgProc,
                                             reinterpret_cast<LPARAM>(&page.description));
    if (page.window && (s = sheetOf(sheet)))
        MoveWindow(page.window, s->pageArea.left, s->pageArea.top, s->pageArea.right - s->pageArea.left,
                   s->pageArea.bottom - s->pageArea.top, FALSE);
    return page.window;
}

// Leaves the page shown (unless it keeps itself) and shows page `index`.
bool turnTo(HWND sheet, Sheet* s, int index) {
    if (index < 0 || index >= int(s->pages.size()) || !s->pages[size_t(index)].shown) return false;
    // Choosing the current page again succeeds without sending it any notification.
    if (index == s->current) return true;
    if (s->current >= 0) {
        // A nonzero answer means that the page refuses to be left; nothing has been hidden yet, so
        // the sheet stays as it is.
        if (notifyPage(sheet, s->pages[size_t(s->current)], PSN_KILLACTIVE)) return false;
        if (!(s = sheetOf(sheet))) return false;
        ShowWindow(s->pages[size_t(s->current)].window, SW_HIDE);
    }
    if (!makePage(sheet, s, index) || !(s = sheetOf(sheet))) return false;
    s->current = index;
    ShowWindow(s->pages[size_t(index)].window, SW_SHOW);
    // Sent after `current` is set and the window is shown, so a page that queries the sheet from
    // its handler finds itself as the current one.
    notifyPage(sheet, s->pages[size_t(index)], PSN_SETACTIVE);
    if (!(s = sheetOf(sheet))) return false;
    InvalidateRect(s->tabs, nullptr, TRUE);
    updateButtons(sheet, s);
    return true;
}

// Applies every page made so far; false when one refuses.
bool applyAll(HWND sheet, Sheet* s, bool ok) {
    // The current page validates its input before any page is told to apply, so a refusal here
    // leaves all of them unapplied.
    if (s->current >= 0 && notifyPage(sheet, s->pages[size_t(s->current)], PSN_KILLACTIVE)) return false;
    for (size_t i = 0; (s = sheetOf(sheet)) && i < s->pages.size(); ++i) {
        // Pages never shown have no window and answer 0, which passes as success. The value tells
        // pages whether the sheet is closing: 1 from OK, 0 from Apply.
        const LRESULT r = notifyPage(sheet, s->pages[i], PSN_APPLY, ok ? 1 : 0);
        if (!(s = sheetOf(sheet))) return false;
        // Stops at the first refusal. If page 1 of 0 to 2 refuses, page 0 is already applied and
        // its flag cleared, while page 2 isn't asked. PSNRET_INVALID also brings the refusing page
        // to the front; the other code leaves the current page there.
        if (r == PSNRET_INVALID || r == PSNRET_INVALID_NOCHANGEPAGE) {
            if (r == PSNRET_INVALID) turnTo(sheet, s, int(i));
            return false;
        }
        s->pages[i].changed = false;
    }
    if ((s = sheetOf(sheet))) updateButtons(sheet, s);
    return true;
}

// Repeats the layout of paintTabs: same font, same 12 pixels added to each title, hidden pages
// skipped. Change both together or clicks will miss the drawn tabs. With titles 30 and 40 pixels
// wide the tabs cover 0 to 41 and 42 to 93, so x = 42 hits the second.
int pageOfPoint(HWND tabs, const Sheet* s, int x) {
    HDC dc = GetDC(tabs);
    HGDIOBJ old = pfSelectControlFont(GetParent(tabs), dc);
    int left = 0, found = -1;
    for (size_t i = 0; i < s->pages.size() && found < 0; ++i) {
        if (!s->pages[i].shown) continue;
        SIZE size{};
        GetTextExtentPoint32W(dc, s->pages[i].title.c_str(), int(s->pages[i].title.size()), &size);
        if (x >= left && x < left + size.cx + 12) found = int(i);
        left += size.cx + 12;
    }
    SelectObject(dc, old);
    ReleaseDC(tabs, dc);
    return found;
}

void paintTabs(HWND tabs, HDC dc) {
    RECT rc;
    GetClientRect(tabs, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const Sheet* s = sheetOf(GetParent(tabs));
    if (!s) return;
    HGDIOBJ old = pfSelectControlFont(GetParent(tabs), dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    int left = 0;
    for (size_t i = 0; i < s->pages.size(); ++i) {
        if (!s->pages[i].shown) continue;
        SIZE size{};
        GetTextExtentPoint32W(dc, s->pages[i].title.c_str(), int(s->pages[i].title.size()), &size);
        // The current tab starts at 0 and the others at 2, so it stands two pixels taller.
        RECT tab{left, int(i) == s->current ? 0 : 2, left + size.cx + 12, rc.bottom};
        DrawEdge(dc, &tab, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        DrawTextW(dc, s->pages[i].title.c_str(), -1, &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        left = tab.right;
    }
    SelectObject(dc, old);
}

LRESULT tabsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: {
        HWND sheet = GetParent(hwnd);
        if (const Sheet* s = sheetOf(sheet)) {
            const int page = pageOfPoint(hwnd, s, GET_X_LPARAM(lParam));
            if (page >= 0) SendMessageW(sheet, PSM_SETCURSEL, WPARAM(page), 0);
        }
        return 0;
    }
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT: return pfControlPaintMessage(hwnd, message, wParam, paintTabs);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Registration happens in this variable's initializer, before a sheet's template can name the
// class; the value itself isn't needed.
[[maybe_unused]] const bool tabsRegistered = pfRegisterControlClass(kTabClass, tabsProc, CS_GLOBALCLASS);

int pageIndexOf(const Sheet* s, HWND page) {
    for (size_t i = 0; i < s->pages.size(); ++i)
        if (s->pages[i].window == page) return int(i);
    return -1;
}

LONG_PTR sheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    Sheet* s = sheetOf(sheet);
    if (message == WM_INITDIALOG) {
        s = reinterpret_cast<Sheet*>(lParam);
        SetPropW(sheet, kSheetProperty, s);
        s->tabs = GetDlgItem(sheet, pfSheetTabs);
        RECT area{kMargin, kMargin + kTabRow, 0, 0};
        RECT client;
        GetClientRect(sheet, &client);
        MapDialogRect(sheet, &area);
        // The strip under the pages is margin, button and margin, 28 dialog units. The template's
        // height allows for the same 28, so the page area comes out as tall as the tallest page.
        RECT bottom{0, 0, 0, kMargin * 2 + kButtonHeight};
        MapDialogRect(sheet, &bottom);
        s->pageArea = RECT{area.left, area.top, client.right - area.left, client.bottom - bottom.bottom};
        if (s->header->dwFlags & PSH_NOAPPLYNOW) ShowWindow(GetDlgItem(sheet, pfSheetApplyButton), SW_HIDE);
        if (s->header->dwFlags & PSH_USECALLBACK && s->header->pfnCallback)
            s->header->pfnCallback(sheet, PSCB_INITIALIZED, 0);
        if (!(s = sheetOf(sheet))) return FALSE;
        int start = int(s->header->nStartPage);
        // nStartPage is unsigned, so a huge value can turn negative in the cast; both ends are
        // checked and fall back to the first page.
        if (start < 0 || start >= int(s->pages.size())) start = 0;
        if (!turnTo(sheet, s, start)) EndDialog(sheet, -1);
        return FALSE;
    }
    if (!s) return FALSE;
    switch (message) {
    case PSM_SETCURSEL: {
        const bool turned = turnTo(sheet, s, int(wParam));
        // A dialog procedure's return value only says that the message was handled; the real
        // answer travels in DWLP_MSGRESULT.
        SetWindowLongPtrW(sheet, DWLP_MSGRESULT, turned ? TRUE : FALSE);
        return TRUE;
    }
    case PSM_CHANGED:
    case PSM_UNCHANGED: {
        const int page = pageIndexOf(s, reinterpret_cast<HWND>(wParam));
        if (page >= 0) s->pages[size_t(page)].changed = message == PSM_CHANGED;
        updateButtons(sheet, s);
        return TRUE;
    }
    case PSM_GETCURRENTPAGEHWND:
        SetWindowLongPtrW(sheet, DWLP_MSGRESULT,
                          s->current >= 0 ? reinterpret_cast<LONG_PTR>(s->pages[size_t(s->current)].window) : 0);
        return TRUE;
    case PSM_INDEXTOHWND: {
        const int i = int(wParam);
        SetWindowLongPtrW(sheet, DWLP_MSGRESULT,
                          i >= 0 && i < int(s->pages.size()) ? reinterpret_cast<LONG_PTR>(s->pages[size_t(i)].window) : 0);
        return TRUE;
    }
    case PSM_PRESSBUTTON: {
        int button = pfSheetHelpButton;
        if (int(wParam) == PSBTN_OK) button = IDOK;
        else if (int(wParam) == PSBTN_CANCEL) button = IDCANCEL;
        else if (int(wParam) == PSBTN_APPLYNOW) button = pfSheetApplyButton;
        // Posted rather than sent, so a page pressing a button from its own handler returns before
        // the sheet acts on it or closes.
        PostMessageW(sheet, WM_COMMAND, WPARAM(button), 0);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (applyAll(sheet, s, true)) EndDialog(sheet, 1);
            return TRUE;
        case IDCANCEL:
            for (size_t i = 0; (s = sheetOf(sheet)) && i < s->pages.size(); ++i) notifyPage(sheet, s->pages[i], PSN_RESET);
            EndDialog(sheet, 0);
            return TRUE;
        case pfSheetApplyButton:
            // PSM_PRESSBUTTON posts this command even while the button is disabled, so the state
            // is checked here again.
            if (IsWindowEnabled(GetDlgItem(sheet, pfSheetApplyButton))) applyAll(sheet, s, false);
            return TRUE;
        case pfSheetHelpButton:
            if (s->current >= 0) notifyPage(sheet, s->pages[size_t(s->current)], PSN_HELP);
            return TRUE;
        default: return FALSE;
        }
    case WM_DESTROY:
        RemovePropW(sheet, kSheetProperty);
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

INT_PTR PropertySheetW(const PROPSHEETHEADERW* header) {
    if (!header || !header->ppsp || header->nPages == 0 || !(header->dwFlags & PSH_PROPSHEETPAGE)) return -1;
    Sheet sheet;
    sheet.header = header;
    int width = 0, height = 0;
    for (UINT i = 0; i < header->nPages; ++i) {
        Page page;
        page.description = header->ppsp[i];
        const PFDialogTemplate* t = pfFindDialogTemplate(page.description.hInstance, page.description.pszTemplate);
        // A missing template fails the whole call before any window exists.
        if (!t) return -1;
        width = std::max(width, t->cx);
        height = std::max(height, t->cy);
        if ((page.description.dwFlags & PSP_USETITLE) && page.description.pszTitle) page.title = page.description.pszTitle;
        else page.title = t->caption;
        sheet.pages.push_back(std::move(page));
    }
    PFDialogTemplate t;
    t.caption = header->pszCaption ? header->pszCaption : u"";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // Wide enough for the widest page or the row of four buttons: a page 100 wide gives max(114,
    // 230) = 230. The buttons then start at x = 11 and end at 223, one margin short of the edge.
    t.cx = std::max(width + 2 * kMargin, 4 * (kButtonWidth + kButtonGap) + 2 * kMargin);
    t.cy = kMargin + kTabRow + height + 2 * kMargin + kButtonHeight;
    const int buttonsY = t.cy - kMargin - kButtonHeight;
    int x = t.cx - kMargin - 4 * kButtonWidth - 3 * kButtonGap;
    t.items = {{kTabClass, u"", pfSheetTabs, 0, 0, kMargin, kMargin, t.cx - 2 * kMargin, kTabRow}};
    const struct {
        const char16_t* text;
        int id;
        DWORD style;
    } buttons[] = {{u"OK", IDOK, BS_DEFPUSHBUTTON},
                   {u"Cancel", IDCANCEL, BS_PUSHBUTTON},
                   {u"&Apply", pfSheetApplyButton, BS_PUSHBUTTON | WS_DISABLED},
                   {u"Help", pfSheetHelpButton, BS_PUSHBUTTON}};
    for (const auto& b : buttons) {
        t.items.push_back({u"button", b.text, b.id, WS_TABSTOP | b.style, 0, x, buttonsY, kButtonWidth, kButtonHeight});
        x += kButtonWidth + kButtonGap;
    }
    return DialogBoxIndirectParamW(t, header->hwndParent, sheetProc, reinterpret_cast<LPARAM>(&sheet));
}

bool pfIsPropertySheet(HWND window) { return window && sheetOf(window); }

BOOL pfShowPropertySheetPage(HWND sheet, int index, BOOL shown) {
    Sheet* s = sheetOf(sheet);
    if (!s || index < 0 || index >= int(s->pages.size())) return FALSE;
    s->pages[size_t(index)].shown = shown != FALSE;
    if (!shown && index == s->current) {
        // The page taken away is left as though another tab were chosen.
        for (size_t i = 0; i < s->pages.size(); ++i) {
            if (!s->pages[i].shown) continue;
            ShowWindow(s->pages[size_t(index)].window, SW_HIDE);
            // With no current page, turnTo skips PSN_KILLACTIVE, so the page being taken away
            // can't refuse; that is also why it is hidden by hand above.
            s->current = -1;
            turnTo(sheet, s, int(i));
            break;
        }
    }
    if ((s = sheetOf(sheet))) InvalidateRect(s->tabs, nullptr, TRUE);
    return TRUE;
}

int pfPropertySheetTabCount(HWND sheet) {
    const Sheet* s = sheetOf(sheet);
    return s ? int(std::count_if(s->pages.begin(), s->pages.end(), [](const Page& p) { return p.shown; })) : 0;
}

int pfPropertySheetPageOfTab(HWND sheet, int tab) {
    const Sheet* s = sheetOf(sheet);
    // `tab` counts down over shown pages only: with page 1 of 0 to 2 hidden, tab 1 is page 2.
    for (size_t i = 0; s && i < s->pages.size(); ++i)
        if (s->pages[i].shown && tab-- == 0) return int(i);
    return -1;
}

std::u16string pfPropertySheetPageTitle(HWND sheet, int index) {
    const Sheet* s = sheetOf(sheet);
    return s && index >= 0 && index < int(s->pages.size()) ? s->pages[size_t(index)].title : std::u16string();
}

int pfPropertySheetCurrentPage(HWND sheet) {
    const Sheet* s = sheetOf(sheet);
    return s ? s->current : -1;
}

int pfPropertySheetPageIndex(HWND sheet, HWND page) {
    const Sheet* s = sheetOf(sheet);
    // A null page is turned away first, since it would match a page whose window isn't made yet.
    return s && page ? pageIndexOf(s, page) : -1;
}
