/*
 * The "STATIC" class: text labels (left, centred, right), filled and framed
 * rectangles. A label is transparent to the mouse unless it asks for
 * notifications (SS_NOTIFY, then a click gives STN_CLICKED); the parent picks
 * its colours through WM_CTLCOLORSTATIC.
 */
#include "platform/control_common.h"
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

// The type under SS_TYPEMASK is one value, not a set of flags, hence the switch. Rectangles and
// frames return after one fill; every other kind gets a background, then the window text.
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
    // Defaults go in before the parent is asked, so colours it sets while answering replace them.
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    HBRUSH back = pfParentBrush(hwnd, WM_CTLCOLORSTATIC, hdc);
    FillRect(hdc, &rc, back ? back : GetSysColorBrush(COLOR_BTNFACE));
    std::u16string text = pfWindowText(hwnd);
    if (text.empty()) return;
    DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
    UINT format = DT_EXPANDTABS;
    // Left, centred and right labels wrap at words; any other kind is a single line, where CR and
    // LF do not break.
    if (kind == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
    else if (kind == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
    else if (kind == SS_LEFT) format |= DT_WORDBREAK;
    else format |= DT_SINGLELINE;
    // Without SS_NOPREFIX, "&Name" draws as "Name" with the N underlined, and "&&" as one "&".
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    // Set after the parent's answer, so a disabled label is grey whatever text colour the parent
    // chose.
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    // In opaque mode each line would paint its own box over the background just filled.
    SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ old = pfSelectControlFont(hwnd, hdc);
    DrawTextW(hdc, text.c_str(), int(text.size()), &rc, format);
    SelectObject(hdc, old);
}

LRESULT staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT r = 0; pfControlFontMessage(hwnd, message, wParam, lParam, &r)) return r;
    switch (message) {
    case WM_NCHITTEST:
        // The style is read at each hit test, so a changed SS_NOTIFY counts from the next one.
        if (!(GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY)) return HTTRANSPARENT;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        pfNotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: {
        // The new text is stored first, so the repaint reads it.
        LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT: return pfControlPaintMessage(hwnd, message, wParam, paint);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Initialising this constant registers the class during static initialisation; its value is not
// read here.
[[maybe_unused]] const bool registered = pfRegisterControlClass(u"STATIC", staticProc, CS_DBLCLKS | CS_GLOBALCLASS);

} // namespace
