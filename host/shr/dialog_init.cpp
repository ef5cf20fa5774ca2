/*
 * Dialog initialisation of the host; see dialog_init.h.
 */
#include "host/shr/dialog_init.h"

#include "platform/metrics.h"
#include "platform/window.h"

// Halves the difference in size between the owner's rectangle, or the screen's, and the dialog's:
// a dialog 400 wide over an owner from 100 to 900 lands at x 300. Negative positions become 0.
void zvshrDialogInit(HWND dialog) {
    RECT rc;
    if (!GetWindowRect(dialog, &rc)) return;
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND owner = GetWindow(dialog, GW_OWNER)) GetWindowRect(owner, &around);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int x = around.left + ((around.right - around.left) - w) / 2;
    int y = around.top + ((around.bottom - around.top) - h) / 2;
    SetWindowPos(dialog, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
