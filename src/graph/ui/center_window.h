/*
 * Centring a dialog of the graph pages on the screen.
 */
#pragma once
#include "platform/win32_types.h"

// Moves the window, keeping its size and without repainting, to the middle of
// the screen.
void BGRCenterWindow(HWND window);
