/*
 * Control fonts; see control_font.h.
 */
#include "platform/control_font.h"

#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/window.h"

namespace {
// Keeps a control's font handle in a window property, so a control needs no field of its own for
// it. pfControlFontMessage stores and reads the property, and pfSelectControlFont reads it for
// painting.
constexpr const char16_t* fontProperty = u"pfControlFont";
}

bool pfControlFontMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_SETFONT) {
        SetPropW(hwnd, fontProperty, reinterpret_cast<HANDLE>(wParam));
        if (LOWORD(uintptr_t(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
        *result = 0;
        return true;
    }
    if (message == WM_GETFONT) {
        *result = reinterpret_cast<LRESULT>(GetPropW(hwnd, fontProperty));
        return true;
    }
    return false;
}

HGDIOBJ pfSelectControlFont(HWND hwnd, HDC hdc) {
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(GetPropW(hwnd, fontProperty));
    // The handle may have been deleted since WM_SETFONT stored it, so its type is checked again
    // before each use.
    if (!font || GetObjectType(font) != OBJ_FONT) font = GetStockObject(DEFAULT_GUI_FONT);
    return SelectObject(hdc, font);
}
