/*
 * Centring a dialog on the screen (center_window.h).
 */
#include "graph/ui/center_window.h"

#include "platform/metrics.h"
#include "platform/window.h"

// Halves the screen space the window's outer size leaves free; a window larger than the screen
// gets a negative origin, and a failed rectangle query moves nothing.
void BGRCenterWindow(HWND window) {
    RECT r{};
    if (!GetWindowRect(window, &r)) return;
    const int width = r.right - r.left, height = r.bottom - r.top;
    MoveWindow(window, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
               width, height, FALSE);
}
