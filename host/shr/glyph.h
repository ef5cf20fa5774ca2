/*
 * Classic check-box and radio-button glyphs made by the host for the
 * painters that draw those items without a theme, and the two expand-box
 * glyphs of a tree outline.
 */
#pragma once
#include "platform/gdi.h"

enum : int { ZV_GLYPH_RADIO = 1, ZV_GLYPH_CHECKBOX = 2 };
enum : int { ZV_GLYPH_OFF = 0, ZV_GLYPH_ON = 1, ZV_GLYPH_OTHER = 2 };
// The colour outside the round glyph, which the caller draws transparent.
inline constexpr COLORREF kZVGlyphTransparent = 0x000080;

// The side of a classic glyph in screen pixels (13).
int zvshrGetGlyphSize();
// A new bitmap of a classic glyph of `kind` in `state` (off, on, other: the
// mixed state, a grey mark), its inside filled with `fill`, with a sunken
// three-dimensional frame when `threeD` is set, else a flat black one. The
// caller deletes it. Null for an unknown kind or state.
HBITMAP zvshrCreateGlyphBitmap(int kind, int state, COLORREF fill, BOOL threeD);

// The tree outline's expand box: 9 x 9 pixels, a frame of kZVTreeBoxFrame round a
// white inside with a black minus sign, and a plus sign when `collapsed`. A new
// bitmap the caller deletes.
inline constexpr int kZVTreeBoxSide = 9;
inline constexpr COLORREF kZVTreeBoxFrame = 0x808080;
HBITMAP zvshrTreeStateBitmap(BOOL collapsed);
