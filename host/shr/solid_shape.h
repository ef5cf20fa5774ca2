/*
 * Small glyph shapes the host's controls draw on their buttons (spin and calendar
 * arrows): filled and outlined in one colour, the DC's pen and brush restored.
 * Internal to the host library.
 */
#pragma once
#include "platform/gdi.h"

void zvFillTriangle(HDC hdc, const POINT (&corners)[3], COLORREF color);
