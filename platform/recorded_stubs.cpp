/*
 * The stated answers of calls without a counterpart here; see recorded_stubs.h.
 */
#include "platform/recorded_stubs.h"

HKL GetKeyboardLayout(DWORD) { return reinterpret_cast<HKL>(uintptr_t(0x04090409)); }

HIMC ImmGetContext(HWND) { return nullptr; }

BOOL ImmReleaseContext(HWND, HIMC) { return TRUE; }

std::vector<PFWinEvent>& pfWinEvents() {
    static std::vector<PFWinEvent> events;
    return events;
}

void NotifyWinEvent(DWORD event, HWND hwnd, LONG object, LONG child) {
    pfWinEvents().push_back(PFWinEvent{event, hwnd, object, child});
}

HPALETTE SelectPalette(HDC, HPALETTE palette, BOOL) { return palette; }

UINT RealizePalette(HDC) { return 0; }
