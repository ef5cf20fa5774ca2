/*
 * Regions: sets of pixels made of rectangles or filled polygons, with
 * combination, offset, bounding box, hit test and selection as a DC's clip
 * region.
 */
#pragma once
#include "platform/win32_types.h"

enum : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rc);
// The pixels a closed polygon of `count` points (at least 2) covers by the fill
// rule (ALTERNATE or WINDING of gdi.h), exactly those Polygon fills: pixel
// centres inside; rows past +-32767 are left out. Null for fewer than two points or another rule.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// dst = a op b (b unused for RGN_COPY); answers the kind of the result.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int op);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, RECT* out);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* rc);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush);
BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height);
BOOL InvertRgn(HDC hdc, HRGN rgn);
BOOL PaintRgn(HDC hdc, HRGN rgn);

// Clipping of a DC, in its logical coordinates. SelectClipRgn copies the region
// (null removes the clip region); the others change the current one.
int SelectClipRgn(HDC hdc, HRGN rgn);
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int dx, int dy);
// The box of what the DC may draw (its visible area and its clip region).
int GetClipBox(HDC hdc, RECT* out);
// Copies the clip region into `rgn`: 1 with one, 0 without, -1 on failure.
int GetClipRgn(HDC hdc, HRGN rgn);
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* rc);
