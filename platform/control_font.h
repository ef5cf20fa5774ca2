/*
 * Internal to the controls: the font a control draws with. WM_SETFONT keeps
 * it (the control never owns it: whoever made it deletes it), WM_GETFONT
 * answers it, and painting selects it, or the default GUI font without one.
 */
#pragma once
#include "platform/win32_types.h"

// Answers true for WM_SETFONT and WM_GETFONT, with the result in *result.
bool pfControlFontMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// Selects the control's font into the DC; answers the font it replaced.
HGDIOBJ pfSelectControlFont(HWND hwnd, HDC hdc);
