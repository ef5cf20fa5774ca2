/*
 * A window's image kept while the report cannot be painted (a print job runs, a
 * crosstab is rebuilt): the client area copied into a bitmap as it shows now, and
 * drawn again in place of the report.
 */
#pragma once
#include "platform/win32_types.h"

// Copies the window's client area, width by height pixels but at most the screen's
// size, into a new bitmap (*image; null when there is nothing to copy). False when
// the window gives no screen context.
bool tfCopyWindowImage(HWND window, int width, int height, HBITMAP* image);
// Draws the image at the context's origin, at most the context's device size.
void tfDrawWindowImage(HDC dc, HBITMAP image);
