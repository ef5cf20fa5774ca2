/*
 * Selecting a fill or a line of a fill style into a device context, and restoring
 * the context afterwards. On a monochrome device a colour becomes white or a black
 * hatch and a line black, so that series stay apart without colour.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class BGRFillStyle;

struct BGRDCState {
    COLORREF background;
    int backgroundMode;
    HGDIOBJ brush;
    HGDIOBJ pen;
    COLORREF textColour;
};

// Whether the reference device shows two colours at most.
bool BGRIsMonochrome(HDC reference);

// Parts 0 colour, 1 background, 2 shade; -1 for another part. `style` null takes
// the owner's.
int32_t BGRSelectFill(BGRFillStyle* ownerStyle, HDC reference, HDC target, BGRDCState* state, int32_t part,
                      BGRFillStyle* style);
int32_t BGRSelectLine(BGRFillStyle* ownerStyle, HDC reference, HDC target, BGRDCState* state, int32_t part,
                      int32_t styleWord, BGRFillStyle* style);
void BGRRestoreFill(const BGRDCState* state, HDC target);
void BGRRestoreLine(const BGRDCState* state, HDC target);
