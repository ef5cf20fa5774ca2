/*
 * The modal property sheet (PropertySheetW) over version-1 page descriptions: a
 * strip of tabs with the pages' titles above the page shown, and OK, Cancel,
 * Apply and Help below. Each page is a child dialog made from its template when
 * it is first shown; its WM_INITDIALOG gets the page's description as lParam.
 * The pages hear PSN_SETACTIVE when shown, PSN_KILLACTIVE when left (a nonzero
 * DWLP_MSGRESULT keeps the page), PSN_APPLY on OK and Apply (every page made so
 * far; PSNRET_INVALID or PSNRET_INVALID_NOCHANGEPAGE keeps the sheet open),
 * PSN_RESET on Cancel and PSN_HELP on Help, each as WM_NOTIFY with a PSHNOTIFY
 * from the sheet. Apply is enabled while a page has said PSM_CHANGED since it
 * last said PSM_UNCHANGED (or applied). The sheet runs as a modal dialog, so a
 * dialog driver answers it like any other (pfIsPropertySheet tells it apart).
 */
#pragma once
#include "platform/controls.h"
#include "platform/dialog.h"

constexpr DWORD PSP_DEFAULT = 0x0, PSP_DLGINDIRECT = 0x1, PSP_USETITLE = 0x8, PSP_HASHELP = 0x20;
constexpr DWORD PSH_DEFAULT = 0x0, PSH_PROPSHEETPAGE = 0x8, PSH_NOAPPLYNOW = 0x80, PSH_USECALLBACK = 0x100;

struct PROPSHEETPAGEW;
using LPFNPSPCALLBACKW = UINT (*)(HWND, UINT, PROPSHEETPAGEW*);
using PFNPROPSHEETCALLBACK = int (*)(HWND, UINT, LPARAM);

struct PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    const char16_t* pszTemplate;   // a dialog id made with MAKEINTRESOURCEW
    HICON hIcon;
    const char16_t* pszTitle;      // with PSP_USETITLE
    DLGPROC pfnDlgProc;
    LPARAM lParam;                 // the page's own value
    LPFNPSPCALLBACKW pfnCallback;
    UINT* pcRefParent;
};

struct PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    HICON hIcon;
    const char16_t* pszCaption;
    UINT nPages;
    union {
        UINT nStartPage;
        const char16_t* pStartPage;   // not taken: pages are started by index
    };
    const PROPSHEETPAGEW* ppsp;    // nPages descriptions (PSH_PROPSHEETPAGE)
    PFNPROPSHEETCALLBACK pfnCallback;   // with PSH_USECALLBACK: PSCB_INITIALIZED once the sheet is made
};
static_assert(sizeof(PROPSHEETPAGEW) == 72 && sizeof(PROPSHEETHEADERW) == 72, "the 64-bit records");

enum : int { PSN_SETACTIVE = -200, PSN_KILLACTIVE = -201, PSN_APPLY = -202, PSN_RESET = -203, PSN_HELP = -205 };
enum : int { PSNRET_NOERROR = 0, PSNRET_INVALID = 1, PSNRET_INVALID_NOCHANGEPAGE = 2 };
enum : UINT { PSCB_INITIALIZED = 1 };
enum : UINT {
    PSM_SETCURSEL = WM_USER + 101, PSM_CHANGED = WM_USER + 104, PSM_PRESSBUTTON = WM_USER + 113,
    PSM_UNCHANGED = WM_USER + 109, PSM_GETCURRENTPAGEHWND = WM_USER + 118, PSM_INDEXTOHWND = WM_USER + 130,
};
enum : int { PSBTN_OK = 1, PSBTN_CANCEL = 5, PSBTN_APPLYNOW = 4, PSBTN_HELP = 6 };
enum : int { pfSheetApplyButton = 0x3021, pfSheetHelpButton = 9, pfSheetTabs = 0x3020 };

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;   // PSN_APPLY: 1 for OK, 0 for Apply
};

// Runs the sheet: 1 when it closed by OK, 0 when cancelled, -1 when it could not
// be made (no page, a page's template missing, or no driver answers it).
INT_PTR PropertySheetW(const PROPSHEETHEADERW* header);

// Whether the window is a property sheet made here.
bool pfIsPropertySheet(HWND window);
// The tabs the sheet shows: the page at `index` kept out of the strip (and, when
// shown, the sheet turned to the first page still in it) or put back in.
BOOL pfShowPropertySheetPage(HWND sheet, int index, BOOL shown);
// The titles of the tabs the sheet shows, in their order, and the page index of
// the tab at `tab` (-1 for none).
int pfPropertySheetTabCount(HWND sheet);
int pfPropertySheetPageOfTab(HWND sheet, int tab);
std::u16string pfPropertySheetPageTitle(HWND sheet, int index);
// The index of the page shown, and of the page whose window is `page` (-1 for none).
int pfPropertySheetCurrentPage(HWND sheet);
int pfPropertySheetPageIndex(HWND sheet, HWND page);
