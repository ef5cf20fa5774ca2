/*
 * Calls the engine makes that have no counterpart on this machine, with the
 * stated answers: one keyboard layout (US English), no input-method context,
 * accessibility events recorded for tests, and palettes that change nothing
 * (every DC is true colour).
 */
#pragma once
#include <string>
#include <vector>

#include "platform/win32_types.h"

struct HKL__;
using HKL = HKL__*;
struct HIMC__;
using HIMC = HIMC__*;
struct HPALETTE__;
using HPALETTE = HPALETTE__*;

// The active layout: 0x04090409 (US English, left to right) unless another was
// activated.
HKL GetKeyboardLayout(DWORD threadId);
enum : UINT { KLF_ACTIVATE = 0x1 };
// Makes an installed layout the active one (recorded): the previous layout, or null
// for a layout that is not installed.
HKL ActivateKeyboardLayout(HKL layout, UINT flags);
// The installed layouts: their count, and with a list of `size` entries the first
// of them copied.
int GetKeyboardLayoutList(int size, HKL* list);
// No input context: null; releasing one answers TRUE. The open and conversion status
// calls are recorded and, without a context, fail (FALSE, status 0).
HIMC ImmGetContext(HWND hwnd);
BOOL ImmReleaseContext(HWND hwnd, HIMC context);
BOOL ImmGetOpenStatus(HIMC context);
BOOL ImmSetOpenStatus(HIMC context, BOOL open);
BOOL ImmGetConversionStatus(HIMC context, DWORD* conversion, DWORD* sentence);
BOOL ImmSetConversionStatus(HIMC context, DWORD conversion, DWORD sentence);

// Test hooks: installs a second layout (right to left when asked), puts the layouts
// back to the one US English layout, and the calls recorded since the last reset
// ("ActivateKeyboardLayout 0x...", "ImmSetOpenStatus 1" ...).
void pfInstallKeyboardLayout(HKL layout, bool rightToLeft);
void pfResetKeyboardLayouts();
bool pfKeyboardLayoutIsRightToLeft(HKL layout);
std::vector<std::string>& pfKeyboardCalls();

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
