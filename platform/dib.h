/*
 * Device-independent bitmaps: bits in memory laid out as the system's files
 * and clipboard hold them (rows padded to 32 bits, bottom-up for a positive
 * height, top-down for a negative one; 1, 4 and 8 bits per pixel index a
 * colour table, 24 and 32 bits hold blue, green, red), DIB sections whose
 * bits the owner reads and writes directly, and the calls that convert
 * between such bits and bitmaps or draw them.
 *
 * Only uncompressed bits (BI_RGB) with the colour table given as colours
 * (DIB_RGB_COLORS) exist. A colour that a table lacks becomes its nearest
 * entry. "Scan line" numbers count rows in the order the bits hold them.
 */
#pragma once
#include "platform/gdi.h"

enum : DWORD { CBM_INIT = 4 };

// A bitmap over bits of the given layout (width up to 32767, height up to
// 32767 either way), zero-filled; *bits gets the memory, which lives as long
// as the bitmap. A 32-bit top-down section shares its pixels with the
// drawing code; any other layout is converted at each drawing call that
// touches it, so draw much into a compatible bitmap and blit it once.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);

// Reads `lines` scan lines from `start` of a bitmap into `bits` in the layout
// of `info` (its colour table is filled for 8 bits or fewer); answers the
// lines copied, 0 on failure. With null `bits`: a biBitCount of 0 asks for the
// bitmap's own format (header filled, no table), any other count for the
// table and biSizeImage only; answers nonzero.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
// Writes `lines` scan lines from `start` into a bitmap; answers the lines written.
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
// A bitmap compatible with `hdc` (the screen when null) of the header's size,
// filled from `bits` when `init` has CBM_INIT.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);

// Copies a w x h part of the bits at source (xSrc, ySrc) to (x, y); for
// bottom-up bits ySrc counts from the bottom row. `bits` holds scan lines
// startScan .. startScan + lines - 1 only; rows outside are not drawn.
// Answers the scan lines drawn, 0 on failure.
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage);
// Stretches a part of the bits (ySrc from the bottom for bottom-up bits) into
// a destination rectangle with a raster operation, as StretchBlt does;
// answers the scan lines of the source, 0 on failure.
int StretchDIBits(HDC hdc, int x, int y, int w, int h, int xSrc, int ySrc, int wSrc, int hSrc, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);

// The colour table of the DIB section selected into a memory DC; answers the
// entries copied (0 when the DC holds no section with a table).
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors);
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors);

// The header of a 32-bit top-down DIB of width x height with no colour table, the
// form host code uses to read and write plain 0x00RRGGBB pixels.
BITMAPINFO pfTopDown32Info(int width, int height);
