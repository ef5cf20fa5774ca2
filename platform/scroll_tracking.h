/*
 * Internal to the layer: the default window procedure hands a press on a
 * window's own scroll bar (WM_NCLBUTTONDOWN with HTVSCROLL or HTHSCROLL) to
 * the scroll-bar code, which tracks it until the button is released.
 */
#pragma once
#include "platform/win32_types.h"

void pfTrackNonClientScrollBar(HWND hwnd, int hitTest, LPARAM screenPoint);
