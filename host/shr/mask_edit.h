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
#include "shr/datetime.h"
#include "shr/decimal.h"

struct ZVMaskState;

// The control's mask state (owned by the control), or null for another window.
ZVMaskState* zvshrMaskEditState(HWND edit);
// Sets the control's mask and kind (mask_state.h), keeping its text, and
// shows the text again. Answers nonzero on success; 0 leaves it unchanged.
int zvshrMaskEditSetMask(HWND edit, const char16_t* mask, int kind);

// A typed value of an edit mask; the member used follows the control's kind
// (mask_state.h): `number` for numbers, `dateTime` for dates, times and
// date-times, `decimal` for decimals, `text` for strings.
struct ZVMaskValue {
    int isNull;                 // nonzero: no value (the empty text)
    double number;
    TFDateTime dateTime;
    TFDecimal decimal;
    const char16_t* text;       // Set: the caller's; Get: the control's, valid until it changes
};
// Shows `value` through the control's mask: a string as if typed, a number,
// date or decimal as the mask formats it (the text of the shortest form
// without a mask); a null value shows the empty text. The modify flag is
// cleared. Answers nonzero; 0 for another window or a null value pointer.
int zvshrMaskEditSetValue(HWND edit, const ZVMaskValue* value);
// Reads the control's text as a value of its kind: the empty text is null; a
// number or decimal reads the regional form first, a date the regional order.
// Answers 1 and fills *out; 0 when the text does not read as the kind or the
// window is no edit mask (*out untouched).
int zvshrMaskEditGetValue(HWND edit, ZVMaskValue* out);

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
