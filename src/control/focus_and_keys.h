/*
 * The control's focus and character handlers: the owner hears the focus come (0x906)
 * and go to a window outside the control (0x905); Alt with a letter makes the column
 * whose accelerator it is current, else the owner hears the system character (0x912);
 * the space bar reports a press on the current row (0x501).
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFTabulaformCtrl;

LRESULT tfOnSetFocus(TFTabulaformCtrl* control, HWND previous);
LRESULT tfOnKillFocus(TFTabulaformCtrl* control, HWND next);
// WM_SYSCHAR: the answer, or -1 to leave the message to the default procedure.
LRESULT tfOnSysChar(TFTabulaformCtrl* control, char16_t character);
// 1 when the character matched a column's accelerator, which became current.
int tfOnMnemonic(TFTabulaformCtrl* control, char16_t character);
LRESULT tfOnChar(TFTabulaformCtrl* control, char16_t character);
