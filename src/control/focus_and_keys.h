/*
 * The control's focus and character handlers: the owner hears the focus come (0x906)
 * and go to a window outside the control (0x905); Alt with a letter (or the letter
 * typed) works the object whose mnemonic it is: a column whose accelerator it is, or
 * the check box or radio button whose text marks it, becomes current (the check box
 * toggles, the radio button is chosen), a button whose text marks it is pressed;
 * else the owner hears the system character (0x912); the space bar reports a press
 * on the current row (0x501).
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFTabulaformCtrl;

LRESULT tfOnSetFocus(TFTabulaformCtrl* control, HWND previous);
LRESULT tfOnKillFocus(TFTabulaformCtrl* control, HWND next);
// WM_SYSCHAR: the answer, or -1 to leave the message to the default procedure.
LRESULT tfOnSysChar(TFTabulaformCtrl* control, char16_t character);
// 1 when the character is an object's mnemonic and the object was worked, else 0.
int tfOnMnemonic(TFTabulaformCtrl* control, char16_t character);
// The mnemonic a text marks: the character after its last single "&" ("&&" stands
// for an ampersand), upper case; 0 for none.
char16_t tfMnemonicOf(const char16_t* text);
// WM_CHAR (with its key data): typed while the current item's editor is hidden out
// of view, the character brings the current row back into view and goes to the
// editor (a check box or radio buttons only come back; in a report of several rows
// across the current copy is kept); other characters are mnemonics; the
// space bar toggles a current check box, else presses the current row.
LRESULT tfOnChar(TFTabulaformCtrl* control, char16_t character, LPARAM keyData);
