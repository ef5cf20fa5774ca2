/*
 * Where a check box or a radio entry puts its glyph and its text in an item (or a
 * radio cell): the glyph g pixels a side, vertically centred, at the left (at the
 * right with "lefttext"); the text starting 1.5 g from the left edge (ending 1.5 g
 * before the right edge with "lefttext"), as wide as the text within the item and one
 * line high; a right-aligned object moves the text to the item's right end (less 2 g
 * with "lefttext").
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFGlyphItemLayout {
    RECT glyph{};
    RECT text{};
};

struct TFGlyphItemInput {
    RECT item{};
    int32_t glyphSize = 0;
    int32_t textWidth = 0;
    int32_t lineHeight = 0;
    bool leftText = false;
    bool rightAligned = false;
    // A check box without a text and with centred alignment centres its glyph.
    bool centreGlyph = false;
};

TFGlyphItemLayout tfLayOutGlyphItem(const TFGlyphItemInput& in);

// The built-in bitmap resource of a button action with "defaultpicture": 200 for
// actions 1 and 2, 198 + n for 3 to 20, 0 (none) for the others.
int32_t tfButtonDefaultPicture(int32_t action);
