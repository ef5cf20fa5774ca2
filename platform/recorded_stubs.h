/*
 * Calls the engine makes that have no counterpart on this machine, with the
 * stated answers: one keyboard layout (US English), no input-method context,
 * accessibility events recorded for tests, and palettes that change nothing
 * (every DC is true colour).
 */
#pragma once
#include <vector>

#include "platform/win32_types.h"

struct HKL__;
using HKL = HKL__*;
struct HIMC__;
using HIMC = HIMC__*;
struct HPALETTE__;
using HPALETTE = HPALETTE__*;

// The one layout, 0x04090409.
HKL GetKeyboardLayout(DWORD threadId);
// No input context: null; releasing one answers TRUE.
HIMC ImmGetContext(HWND hwnd);
BOOL ImmReleaseContext(HWND hwnd, HIMC context);

struct PFWinEvent {
    DWORD event;
    HWND hwnd;
    LONG object, child;
};
void NotifyWinEvent(DWORD event, HWND hwnd, LONG object, LONG child);
std::vector<PFWinEvent>& pfWinEvents();

// Palettes: the previous palette is answered as given, nothing is realised.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background);
UINT RealizePalette(HDC hdc);
