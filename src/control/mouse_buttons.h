/*
 * The control's left-button handlers: a press finds what lies under the pointer,
 * tells the owner (0x501), moves the current item to the column or row clicked and
 * presses a button object; a release tells the owner (0x909) and runs the pressed
 * button's action; a double click tells the owner (0x500). The drags that a press
 * can start (split bar, grid columns, row heights, objects, the multi-object
 * selection) come with their own handlers.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFTabulaformCtrl;

LRESULT tfOnLButtonDown(TFTabulaformCtrl* control, int32_t x, int32_t y);
LRESULT tfOnLButtonUp(TFTabulaformCtrl* control, int32_t x, int32_t y);
LRESULT tfOnLButtonDblClk(TFTabulaformCtrl* control, int32_t x, int32_t y);
