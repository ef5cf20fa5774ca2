/*
 * Icons and cursors made from pixels: created from bitmaps or from decoded
 * images, drawn into any device context (screen, memory, printer journals),
 * read back as bitmaps and destroyed. Icon and cursor handles are one kind
 * (HCURSOR is HICON); the system cursors of cursor.h have no pixels.
 */
#pragma once
#include <cstdint>

#include "platform/cursor.h"
#include "platform/gdi.h"

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot, yHotspot;
    HBITMAP hbmMask, hbmColor;
};

enum : UINT { DI_MASK = 0x1, DI_IMAGE = 0x2, DI_NORMAL = 0x3, DI_COMPAT = 0x4, DI_DEFAULTSIZE = 0x8 };

// An icon (fIcon TRUE) or cursor from a monochrome AND mask (white: the
// device shows through) and a colour image of the same size. Without a
// colour bitmap the mask is twice as high: the AND half on top, the XOR
// half below. A 32-bit DIB section as colour image with some alpha byte set
// gives an icon drawn by its alpha. The bitmaps stay the caller's. Null when
// the mask is missing or the sizes disagree.
HICON CreateIconIndirect(const ICONINFO* info);
// The icon's images as new bitmaps the caller deletes: a 1-bit mask and a
// 32-bit colour bitmap, with the kind and hot spot. FALSE for a system
// cursor or an invalid handle.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// Draws the icon stretched to cx x cy at (x, y) (0 for both: its own size,
// or the system icon or cursor size with DI_DEFAULTSIZE). DI_NORMAL lays the
// colour image over what the device shows through the mask (or by alpha);
// DI_MASK alone ANDs the mask in, DI_IMAGE alone copies the colour image. A
// flicker brush fills the box first. `step` selects a frame of animated
// cursors, which do not exist here, so it is ignored. A journal keeps the
// call with the pixels the icon leaves on white paper (the ones it leaves
// untouched marked out), so printers replay it. FALSE for an invalid DC or
// icon, a system cursor, a box over 32767 a side, or flags with neither
// DI_MASK nor DI_IMAGE.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker, UINT flags);
// DrawIconEx at the icon's own size, DI_NORMAL.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// Frees an icon or cursor made here. FALSE for a system cursor (shared, never
// destroyed) or an invalid handle.
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);

// An icon or cursor from width x height pixels (0xAARRGGBB top-down) and an
// AND mask of one byte per pixel (nonzero: shows through; null: none).
// `hasAlpha` makes the alpha bytes decide; otherwise they are ignored. Null
// for an empty or oversized (more than 256 a side) image.
HICON pfCreateIconFromPixels(int width, int height, const uint32_t* pixels, const uint8_t* mask, bool hasAlpha,
                             BOOL icon, int hotX, int hotY);
// The number of live icons and cursors made here (system cursors excluded).
int pfLiveIconCount();
