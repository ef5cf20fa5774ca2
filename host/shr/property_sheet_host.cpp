/*
 * The host's property sheet with its page messages, image lists and list-view
 * class (property_sheet_host.h).
 */
#include "host/shr/property_sheet_host.h"

#include "platform/window.h"

namespace {

// Names the window property that holds a sheet's former window procedure. Keeping it on the window
// lets several sheets each find their own.
constexpr const char16_t* kPreviousProc = u"zvshrSheetProc";

// Answers the host's three page messages itself and passes the rest to the procedure the sheet had
// before. ZVSHR_SHEET_PAGE_INDEX takes a page window in lParam; the show and hide messages take a
// page index in wParam.
LRESULT sheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(sheet, kPreviousProc));
    switch (message) {
    case ZVSHR_SHEET_PAGE_INDEX: return pfPropertySheetPageIndex(sheet, reinterpret_cast<HWND>(lParam));
    case ZVSHR_SHEET_PAGE_SHOW:
    case ZVSHR_SHEET_PAGE_HIDE:
        return pfShowPropertySheetPage(sheet, int(wParam), message == ZVSHR_SHEET_PAGE_SHOW ? TRUE : FALSE);
    case WM_NCDESTROY: {
        // previous was read at the top, so it survives the removal. The old procedure is put back
        // before this last message is forwarded.
        RemovePropW(sheet, kPreviousProc);
        SetWindowLongPtrW(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        return CallWindowProcW(previous, sheet, message, wParam, lParam);
    }
    default: return CallWindowProcW(previous, sheet, message, wParam, lParam);
    }
}

// The caller's callback, kept for the run of its sheet.
thread_local PFNPROPSHEETCALLBACK callerCallback = nullptr;

// The property must be set before the procedure is swapped, because sheetProc looks it up for each
// message. Every callback message, this one included, then goes on to the caller's callback, or
// answers 0 without one.
int subclassSheet(HWND sheet, UINT message, LPARAM lParam) {
    if (message == PSCB_INITIALIZED) {
        SetPropW(sheet, kPreviousProc, reinterpret_cast<HANDLE>(GetWindowLongPtrW(sheet, GWLP_WNDPROC)));
        SetWindowLongPtrW(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sheetProc));
    }
    return callerCallback ? callerCallback(sheet, message, lParam) : 0;
}

// The platform's list view under the host's name.
LRESULT listViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static const WNDPROC platform = [] {
        WNDCLASSW wc{};
        return GetClassInfoW(nullptr, WC_LISTVIEWW, &wc) ? wc.lpfnWndProc : nullptr;
    }();
    return platform ? CallWindowProcW(platform, hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

// Runs while the library's statics are initialised. The class copies the platform list view's
// settings and changes only procedure, name and instance.
[[maybe_unused]] const bool listViewRegistered = [] {
    WNDCLASSW wc{};
    if (!GetClassInfoW(nullptr, WC_LISTVIEWW, &wc)) return false;
    wc.lpfnWndProc = listViewProc;
    wc.lpszClassName = ZVSHR_LIST_VIEW_CLASS;
    wc.hInstance = nullptr;
    return RegisterClassW(&wc) != 0;
}();

} // namespace

INT_PTR zvshrPropertySheet(const PROPSHEETHEADERW* header) {
    if (!header) return -1;
    // The header is const and the caller's, so the callback is replaced in a copy.
    PROPSHEETHEADERW copy = *header;
    // Saved and restored around the call, so a sheet opened from within another on the same thread
    // does not lose the outer sheet's callback.
    PFNPROPSHEETCALLBACK outer = callerCallback;
    callerCallback = (header->dwFlags & PSH_USECALLBACK) ? header->pfnCallback : nullptr;
    copy.dwFlags |= PSH_USECALLBACK;
    copy.pfnCallback = subclassSheet;
    const INT_PTR result = PropertySheetW(&copy);
    callerCallback = outer;
    return result;
}

HIMAGELIST zvshrImageListCreate(int cx, int cy, UINT flags, int initial, int grow) {
    return ImageList_Create(cx, cy, flags, initial, grow);
}

int zvshrImageListReplaceIcon(HIMAGELIST list, int index, HICON icon) { return ImageList_ReplaceIcon(list, index, icon); }
