/*
 * The host's text drawing wrappers the painters call: one drawer that also
 * justifies word-wrapped text and clips to a given region, and a drawer for
 * text whose font has an escapement (rotated text).
 */
#pragma once
#include "platform/text.h"

// The flag with which a caller asks zvshrDrawTextEx to justify word-wrapped
// lines (every line but the last of a paragraph fills the width).
enum : UINT { ZV_DT_JUSTIFY = 0x1000 };

// Draws (or with DT_CALCRECT measures) `text` (`count` characters, -1 for a
// terminated text) into *rc with the DrawText flags `flags` and the DC's
// current font and colours; answers the height of the text, 0 on failure.
// `clip`, when given, limits the drawing further (the DC's own clipping is
// restored afterwards). `measureDC`, when given, measures instead of `hdc`
// (with `hdc`'s font selected into it for the call). `zoom` scales the height
// answered (0 or 1: unscaled); `widthCorrection` is added to the width the
// text is laid out in, so that a printer's wider text breaks as on screen.
int zvshrDrawTextEx(HDC hdc, const char16_t* text, int count, RECT* rc, UINT flags, HRGN clip, HDC measureDC,
                    double zoom, double widthCorrection);

// Flags of zvshrDrawRotatedText: where the turned text's bounding box goes in
// the rectangle (one horizontal and one vertical choice) and clipping to it.
enum : UINT {
    ZV_RT_CLIP = 0x1,
    ZV_RT_LEFT = 0x2, ZV_RT_CENTER = 0x4, ZV_RT_RIGHT = 0x8,
    ZV_RT_TOP = 0x200, ZV_RT_VCENTER = 0x400, ZV_RT_BOTTOM = 0x800,
};

// Draws one line of `text` in the font `font` (turned by its lfEscapement,
// tenths of a degree anticlockwise) so that the turned text's bounding box
// is placed in *rc as `flags` ask; `refDC`, when given, measures the text.
// The DC's font is restored. Answers 1, 0 on failure.
int zvshrDrawRotatedText(HDC hdc, const char16_t* text, const RECT* rc, const LOGFONTW* font, UINT flags, HDC refDC);

// A font from a LOGFONTW (the caller deletes it); null on failure.
HFONT zvshrFontCreate(const LOGFONTW* font);
// The point size of a font whose lfHeight is a positive cell height: the em
// height (cell height less internal leading) at `hdc`'s (null: the
// screen's) pixels per inch, rounded. 0 on failure.
int zvshrFontPointSize(HDC hdc, const LOGFONTW* font);
