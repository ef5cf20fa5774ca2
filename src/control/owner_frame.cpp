/*
 * The owner frame of a window; see owner_frame.h.
 */
#include "control/owner_frame.h"

#include "platform/window.h"

HWND tfGetOwnerFrame(HWND window, bool stopAtPopup) {
    HWND at = window;
    while (at) {
        if (stopAtPopup && (DWORD(GetWindowLongW(at, GWL_STYLE)) & WS_POPUP)) return at;
        HWND up = GetParent(at);
        if (!up) return at;
        at = up;
    }
    return nullptr;
}
