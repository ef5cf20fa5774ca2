/*
 * Fill and line selection into device contexts (fill_select.h).
 */
#include "graph/engine/fill_select.h"

#include "graph/engine/fill_style.h"
#include "platform/gdi.h"

bool BGRIsMonochrome(HDC reference) {
    const int bits = GetDeviceCaps(reference, PLANES) * GetDeviceCaps(reference, BITSPIXEL);
    // Half the number of colours the depth allows: 1 bit gives 1, 2 bits give 2, 24 bits give
    // 8388608. The bounds keep the shift within 64 bits.
    const long long shades = bits >= 1 && bits < 62 ? (1LL << (bits - 1)) : (bits < 1 ? 0 : 1LL << 61);
    // Both tests are needed. NUMCOLORS is -1 on devices deeper than 8 bits and would pass alone,
    // while a 2-bit device passes the first test and fails on its four colours.
    return shades <= 2 && GetDeviceCaps(reference, NUMCOLORS) <= 2;
}

int32_t BGRSelectFill(BGRFillStyle* ownerStyle, HDC reference, HDC target, BGRDCState* state, int32_t part,
                      BGRFillStyle* style) {
    // Leaves before the state is written, so after -1 there is nothing to restore.
    if (part < 0 || part > 2) return -1;
    BGRFillStyle* fill = style ? style : ownerStyle;
    state->background = GetBkColor(target);
    // Opaque mode makes GDI fill the gaps of a hatched brush with the background colour set below.
    state->backgroundMode = SetBkMode(target, OPAQUE);
    state->textColour = GetTextColor(target);
    const bool patterned = fill->Pattern() != 0;
    HBRUSH brush = nullptr;
    if (BGRIsMonochrome(reference)) {
        BGRColor* chosen = part == 1 ? &fill->background
                           : patterned ? &fill->background
                           : part == 0 ? &fill->colour
                                       : &fill->shade;
        brush = chosen->Brush(true);
        SetBkColor(target, 0xFFFFFF);
    } else if (part == 0) {
        brush = patterned ? fill->background.Brush(false) : fill->colour.Brush(false);
        // In a patterned fill the brush comes from the background and the part's own colour
        // becomes the context's background colour. The mask drops the top byte, leaving a plain
        // RGB value.
        if (patterned) SetBkColor(target, uint32_t(fill->colour.Value()) & 0xFFFFFF);
    } else if (part == 1) {
        brush = fill->background.Brush(false);
        if (patterned) SetBkColor(target, uint32_t(fill->background.Value()) & 0xFFFFFF);
    } else {
        brush = patterned ? fill->background.Brush(false) : fill->shade.Brush(false);
        if (patterned) SetBkColor(target, uint32_t(fill->shade.Value()) & 0xFFFFFF);
    }
    // Null when no brush was selected, which tells BGRRestoreFill to leave the brush alone; the
    // pen works the same way.
    state->brush = brush ? SelectObject(target, brush) : nullptr;
    // The outline takes the background colour whichever part is being filled.
    HPEN outline = fill->background.Pen(0, BGRIsMonochrome(reference));
    state->pen = outline ? SelectObject(target, outline) : nullptr;
    return 0;
}

int32_t BGRSelectLine(BGRFillStyle* ownerStyle, HDC reference, HDC target, BGRDCState* state, int32_t part,
                      int32_t styleWord, BGRFillStyle* style) {
    BGRFillStyle* fill = style ? style : ownerStyle;
    BGRColor* colour = fill ? fill->Part(part) : nullptr;
    if (!colour) return -1;
    state->background = GetBkColor(target);
    // Transparent, so the gaps of a dashed pen show what is already drawn.
    state->backgroundMode = SetBkMode(target, TRANSPARENT);
    state->textColour = GetTextColor(target);
    state->brush = nullptr;
    HPEN pen = colour->Pen(styleWord, BGRIsMonochrome(reference));
    state->pen = pen ? SelectObject(target, pen) : nullptr;
    return 0;
}

// Needs the state of a successful BGRSelectFill on the same context. The text colour is not put
// back because selecting a fill only reads it.
void BGRRestoreFill(const BGRDCState* state, HDC target) {
    if (state->pen) SelectObject(target, state->pen);
    if (state->brush) SelectObject(target, state->brush);
    SetBkColor(target, state->background & 0xFFFFFF);
    SetBkMode(target, state->backgroundMode);
}

// Background colour and brush are left out because BGRSelectLine changes neither.
void BGRRestoreLine(const BGRDCState* state, HDC target) {
    if (state->pen) SelectObject(target, state->pen);
    SetTextColor(target, state->textColour);
    SetBkMode(target, state->backgroundMode);
}
