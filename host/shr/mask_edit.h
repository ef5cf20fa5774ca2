/*
 * The edit-mask control, window class "ZVEDIT110" (registered when the host
 * library loads): an "edit" whose every change of text goes through an
 * edit-mask state (host/shr/mask_state.h), so that characters fill the mask's
 * placeholders and the literals appear by themselves; refused characters
 * beep. Typing, Backspace and Delete (with or without a selection), paste
 * (WM_PASTE, Ctrl+V: each character as if typed, refused ones dropped), cut,
 * clear and one level of undo keep the state, the edit's text and its
 * selection in step; each change tells the parent EN_CHANGE once and sets the
 * modify flag. With spin on, Up and Down (and the spin buttons, repeating
 * while held) step the value (host/shr/mask_spin.h); with the drop-down calendar
 * on, F4, Alt+Down or the button opens it (host/shr/mask_calendar.h). The
 * lpCreateParams of CreateWindowExW may be a ZVMaskCreateBlock
 * (host/shr/mask_object.h) giving mask, text, spin, calendar and options; null
 * means the empty mask. Cells that show a spin or a drop-down calendar draw
 * and measure the buttons with the functions below, in any DC (the screen or
 * a printer).
 */
#pragma once
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "platform/gdi.h"
#include "platform/win32_types.h"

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
// without a mask); a null value shows the empty text. The text shown is
// selected whole (the caret at its end), so that typing replaces it. The
// modify flag is cleared. Answers nonzero; 0 for another window or a null value pointer.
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

// Lays out the spin or calendar button of the control's settings in its right
// strip (the text keeps clear of it), or none: after the control is placed
// and whenever the settings changed. Answers 0 for another window.
int zvshrMaskEditLayoutButtons(HWND edit);
// The control became the current editor: an open calendar closes, a held
// spin button is let go, undo is forgotten and the buttons are laid out
// again. Answers 0 for another window.
int zvshrMaskEditActivate(HWND edit);
// Opens the drop-down calendar on the date of the text (today when empty).
// Answers 1 when it opened; 0 without the calendar setting, for a read-only
// control, a mask that is not of a date or datetime kind, or another window.
int zvshrMaskEditDropCalendar(HWND edit);
// The control's open calendar pop-up, or null.
HWND zvshrMaskEditCalendar(HWND edit);
