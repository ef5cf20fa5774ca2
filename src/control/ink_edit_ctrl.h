/*
 * The window procedure of the ink edit column's editor: the ink control's window is
 * subclassed with it and message 0x401 makes its controller, which does for the ink
 * editor what the plain editor's procedure does for "edit" columns (keys, mouse and
 * focus to the control, key events to the owner, no editing in a read-only report)
 * and turns the ink control's own notices into the control's behaviour: a stroke
 * holds focus loss back until its recognition, a recognition that changed the text
 * is cut to the column's edit limit and told to the control as an edit change, and
 * text colour, alignment and scroll bars follow the column.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

intptr_t tfWinProcInkEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
