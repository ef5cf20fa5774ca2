/*
 * The two-colour rendition of image cursors; see cursor_bitmaps.h.
 */
#include "platform/cursor_bitmaps.h"

#include <utility>

#include "platform/icon_store.h"

namespace {

// Reduces a cursor's colour pixels to two one-bit planes, deciding for each pixel whether it shows
// and whether it is foreground. The colour test weighs the channels in integers scaled by 1000:
// pure red gives 255 * 299 = 76245, below 128000 and so dark, while pure green gives 149685 and is
// light. The result is built in a local and moved out at the end, so a false answer leaves the
// caller's structure untouched.
bool dark(uint32_t p) {
    unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r * 299 + g * 587 + b * 114 < 128 * 1000;
}

} // namespace

bool pfCursorBitmaps(HCURSOR cursor, PFCursorBitmaps* out) {
    if (!cursor || !out) return false;
    const HICON__* record = pf::iconRecord(cursor);
    if (!record || record->width <= 0 || record->height <= 0) return false;
    PFCursorBitmaps b;
    b.width = record->width;
    b.height = record->height;
    b.hotX = record->hotX;
    b.hotY = record->hotY;
    // Rounded up: a width of 17 takes 3 bytes.
    b.bytesPerRow = (b.width + 7) / 8;
    b.source.assign(size_t(b.bytesPerRow) * size_t(b.height), 0);
    b.mask.assign(b.source.size(), 0);
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            size_t i = size_t(y) * size_t(b.width) + size_t(x);
            uint32_t p = record->pixels[i];
            bool shown, foreground;
            if (record->hasAlpha) {
                shown = (p >> 24) >= 0x80;
                foreground = dark(p);
            } else if (record->mask[i]) {
                shown = (p & 0xFFFFFF) != 0;   // an inverting pixel
                foreground = true;
            } else {
                shown = true;
                foreground = dark(p);
            }
            if (!shown) continue;
            // Pixel x = 10 is bit 2 of byte 1 in its row.
            uint8_t bit = uint8_t(1u << (x % 8));
            size_t at = size_t(y) * size_t(b.bytesPerRow) + size_t(x / 8);
            b.mask[at] |= bit;
            if (foreground) b.source[at] |= bit;
        }
    }
    *out = std::move(b);
    return true;
}
