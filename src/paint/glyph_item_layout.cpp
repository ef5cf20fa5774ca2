/*
 * Glyph and text places of check boxes and radio entries (see glyph_item_layout.h).
 */
#include "paint/glyph_item_layout.h"

#include <algorithm>

// An item 100 wide and 20 high with a 12-pixel glyph puts the glyph at y 4 to 16 and x 0 to 12; 40
// pixels of text then run from x 18 to 58.
TFGlyphItemLayout tfLayOutGlyphItem(const TFGlyphItemInput& in) {
    TFGlyphItemLayout out;
    const RECT& item = in.item;
    const int32_t g = in.glyphSize;
    const int32_t itemWidth = std::max<int32_t>(item.right - item.left, 0);
    out.glyph.top = item.top + (item.bottom - item.top - g) / 2;
    out.glyph.bottom = out.glyph.top + g;
    if (in.centreGlyph)
        out.glyph.left = item.left + (itemWidth - g) / 2;
    else
        out.glyph.left = in.leftText ? item.right - g : item.left;
    out.glyph.right = out.glyph.left + g;

    const int32_t width = std::min(in.textWidth, itemWidth);
    const int32_t gap = g + g / 2;
    out.text.top = item.top + (item.bottom - item.top - in.lineHeight) / 2;
    out.text.bottom = out.text.top + in.lineHeight;
    if (in.rightAligned) {
        // For an item ending at 100 and a 12-pixel glyph this ends the text at 76, while the
        // left-text case below ends it at 82.
        out.text.right = in.leftText ? item.right - 2 * g : item.right;
        out.text.left = out.text.right - width;
    } else if (in.leftText) {
        out.text.right = item.right - gap;
        out.text.left = out.text.right - width;
    } else {
        out.text.left = item.left + gap;
        out.text.right = out.text.left + width;
    }
    // Never outside the item.
    out.text.left = std::max<LONG>(out.text.left, item.left);
    // The clamps are needed because the text width was limited without counting the gap: 100
    // pixels of text in a 100-pixel item would run from 18 to 118.
    out.text.right = std::min<LONG>(out.text.right, item.right);
    return out;
}

int32_t tfButtonDefaultPicture(int32_t action) {
    if (action == 1 || action == 2) return 200;
    if (action >= 3 && action <= 20) return 198 + action;
    return 0;
}
