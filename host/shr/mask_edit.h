/*
 * The edit-mask control, window class "ZVEDIT110" (registered when the host
 * library loads): an "edit" whose typing goes through an edit-mask state
 * (shr/mask_state.h), so that characters fill the mask's placeholders and the
 * literals appear by themselves; refused characters beep. Cells that show a
 * spin or a drop-down calendar draw and measure the control's buttons with
 * the functions below, in any DC (the screen or a printer).
 */
#pragma once
#include "platform/gdi.h"
#include "platform/win32_types.h"

struct ZVMaskState;

// The control's mask state (owned by the control), or null for another window.
ZVMaskState* zvshrMaskEditState(HWND edit);
// Sets the control's mask and kind (mask_state.h), keeping its text, and
// shows the text again. Answers nonzero on success; 0 leaves it unchanged.
int zvshrMaskEditSetMask(HWND edit, const char16_t* mask, int kind);

// The width of the spin buttons for a cell rectangle: the system's scroll-bar
// width, no more than the rectangle's width. 0 for a null rectangle.
int zvshrMaskEditSpinWidth(HWND edit, const RECT* rc);
// The background colour behind the spin buttons (kept per control).
void zvshrMaskEditSetSpinColor(HWND edit, COLORREF color);
// Draws the up and down buttons, one above the other, in the rightmost
// zvshrMaskEditSpinWidth pixels of `rc`.
void zvshrMaskEditDrawSpin(HWND edit, HDC hdc, const RECT* rc);
// The width of the calendar drop-down button for a cell rectangle.
int zvshrMaskEditButtonWidth(HWND edit, const RECT* rc);
// Draws the calendar button in the rightmost zvshrMaskEditButtonWidth pixels
// of `rc`, pushed in when `pressed` is nonzero.
void zvshrMaskEditDrawCalendarButton(HWND edit, HDC hdc, const RECT* rc, int pressed);
