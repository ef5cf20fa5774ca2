/*
 * The host's bitmap drawing wrappers: a bitmap with one colour left out, a
 * bitmap stretched into a box on any device (screen or printer), a button
 * picture prepared for the device it is drawn on, and the disabled overlay
 * over a picture.
 */
#pragma once
#include "platform/gdi.h"

// Draws the whole of `bitmap` with its top left at (x, y), leaving the
// pixels of colour `transparent` as they were. Answers 1, 0 on failure.
int zvshrDrawTransparentBitmap(HDC hdc, HBITMAP bitmap, int x, int y, COLORREF transparent);
// Draws `bitmap` stretched into *box through device-independent bits, so a
// printer DC (which cannot select a screen bitmap) gets it too. 1, 0 on failure.
int zvshrDrawDIB(HDC hdc, HBITMAP bitmap, const RECT* box);
// Greys out what is drawn in *rc the way a disabled picture looks: every
// other pixel, in a checkerboard, becomes the button face colour. 1, 0 on failure.
int zvshrDrawDisabledPicture(HDC hdc, const RECT* rc);
// A bitmap holding the picture of `bitmap` in the format of `hdc`'s device
// (a screen or a printer), made from its device-independent bits, ready to
// be selected into a DC compatible with `hdc` and stretched onto it. A new
// bitmap the caller deletes; `bitmap` stays the caller's. Null when either
// handle is invalid.
HBITMAP zvshrPrepareButtonBitmap(HDC hdc, HBITMAP bitmap);
