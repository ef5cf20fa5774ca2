/*
 * The "STATIC" class: text labels (left, centred, right), filled and framed
 * rectangles. A label is transparent to the mouse unless it asks for
 * notifications (SS_NOTIFY, then a click gives STN_CLICKED); the parent picks
 * its colours through WM_CTLCOLORSTATIC.
 */
#include "platform/control_font.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/window.h"

namespace {

void paint(HWND hwnd, HDC hdc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    DWORD kind = DWORD(GetWindowLongW(hwnd, GWL_STYLE)) & SS_TYPEMASK;
    switch (kind) {
    case SS_BLACKRECT: FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME)); return;
    default: break;
    }
    HWND parent = GetParent(hwnd);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    HBRUSH back = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                                                                 reinterpret_cast<LPARAM>(hwnd)))
                         : nullptr;
    FillRect(hdc, &rc, back ? back : GetSysColorBrush(COLOR_BTNFACE));
    std::u16string text = pfWindowText(hwnd);
    if (text.empty()) return;
    DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
    UINT format = DT_EXPANDTABS;
    if (kind == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
    else if (kind == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
    else if (kind == SS_LEFT) format |= DT_WORDBREAK;
    else format |= DT_SINGLELINE;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ old = pfSelectControlFont(hwnd, hdc);
    DrawTextW(hdc, text.c_str(), int(text.size()), &rc, format);
    SelectObject(hdc, old);
}

LRESULT staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT r = 0; pfControlFontMessage(hwnd, message, wParam, lParam, &r)) return r;
    switch (message) {
    case WM_NCHITTEST:
        if (!(GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY)) return HTTRANSPARENT;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        if (HWND parent = GetParent(hwnd))
            SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), STN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        paint(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

bool registerStatic() {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = staticProc;
    wc.lpszClassName = u"STATIC";
    RegisterClassW(&wc);
    return true;
}

[[maybe_unused]] const bool registered = registerStatic();

} // namespace
