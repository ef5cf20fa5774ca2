/*
 * Update regions and painting: invalidation, validation, the paint step with
 * its erase step, and the images of windows. Each top-level window has one
 * raster; its children are areas of it, so the image of a window is exactly
 * what a person would see of it.
 */
#pragma once
#include "platform/win32_types.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore, fIncUpdate;
    BYTE rgbReserved[32];
};

enum : UINT {
    RDW_INVALIDATE = 0x0001, RDW_INTERNALPAINT = 0x0002, RDW_ERASE = 0x0004, RDW_VALIDATE = 0x0008,
    RDW_NOINTERNALPAINT = 0x0010, RDW_NOERASE = 0x0020, RDW_NOCHILDREN = 0x0040,
    RDW_ALLCHILDREN = 0x0080, RDW_UPDATENOW = 0x0100, RDW_ERASENOW = 0x0200, RDW_FRAME = 0x0400,
    RDW_NOFRAME = 0x0800,
};
enum : UINT { SW_SCROLLCHILDREN = 0x0001, SW_INVALIDATE = 0x0002, SW_ERASE = 0x0004 };

// Adds a client rectangle (null: all of it) to the update region. The children
// are included unless the window has WS_CLIPCHILDREN. Nothing happens while the
// window does not show (hidden, or redraw switched off with WM_SETREDRAW).
BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rc);
BOOL ValidateRgn(HWND hwnd, HRGN rgn);
// The update region's bounding box; FALSE when it is empty.
BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase);
// Sends WM_PAINT at once to the window and then its children while they have
// something to paint.
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN rgn, UINT flags);
// Takes the update region into a DC clipped to it, sends WM_ERASEBKGND first
// when erasing is pending (fErase tells that the window did not erase), and
// validates the window.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// Moves the pixels of the client area and invalidates what is uncovered.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags);
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);
// Moves the pixels of `scroll` (clipped by `clip`) by dx, dy; the uncovered
// area goes to `update` and its box to `updateRect` (either may be null).
// FALSE, with nothing changed, on a metafile DC, which has no pixels to move.
BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect);

// Writes the image of a window (its part of the top-level raster, frame
// included) as a PNG file. FALSE when the window is invalid or the file cannot
// be written.
BOOL pfWriteWindowPng(HWND hwnd, const char* path);
// Writes a bitmap (not selected into a DC or selected: its pixels as they stand) as
// a PNG file. FALSE for a handle that is no bitmap or a file that cannot be written.
BOOL pfWriteBitmapPng(HBITMAP bitmap, const char* path);
// The colour of one pixel of a window's client area as the screen shows it.
COLORREF pfWindowPixel(HWND hwnd, int x, int y);
