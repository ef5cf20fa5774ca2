/*
 * The two-colour rendition of image cursors that the X11 presenter hands to
 * the X server: which pixels show, in which of the two colours, where their
 * bits lie, and no rendition for the cursors that have no image.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/cursor_bitmaps.h"
#include "platform/icon.h"

namespace {

// Makes cursors from hand-written pixels, has pfCursorBitmaps turn them into two planes of one bit
// a pixel, and checks the planes bit by bit. A set bit in the mask plane means that the pixel
// shows, in the source plane that it takes the foreground colour. The helper here reads both
// planes with the lowest bit of a byte leftmost and rows bytesPerRow apart: at two bytes a row, x
// = 9 is bit 1 of the second byte.
bool bit(const std::vector<uint8_t>& bits, int bytesPerRow, int x, int y) {
    return bits[size_t(y) * size_t(bytesPerRow) + size_t(x / 8)] & (1u << (x % 8));
}

TEST(CursorBitmaps, PixelsShowInTheForegroundOrBackgroundByTheirMaskAndColour) {
    // One row of ten pixels, so that the second byte of the row is used.
    const struct {
        const char* name;
        // Colours are 0x00RRGGBB. The two greys sit on either side of the switch: 0x7F7F7F still
        // takes the foreground, 0x808080 already the background.
        uint32_t pixel;
        uint8_t mask;
        bool shown, foreground;
    } cases[] = {
        {"black", 0x000000, 0, true, true},
        {"white", 0xFFFFFF, 0, true, false},
        {"dark blue", 0x000080, 0, true, true},
        {"light yellow", 0xFFFF80, 0, true, false},
        {"screen shows through", 0x000000, 1, false, false},
        {"inverts the screen", 0xFFFFFF, 1, true, true},
        {"grey at the middle", 0x808080, 0, true, false},
        {"dark grey", 0x7F7F7F, 0, true, true},
        {"white in the second byte", 0xFFFFFF, 0, true, false},
        {"black in the second byte", 0x000000, 0, true, true},
    };
    const int n = int(std::size(cases));
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> mask;
    for (const auto& c : cases) {
        pixels.push_back(c.pixel);
        mask.push_back(c.mask);
    }
    HCURSOR cursor = pfCreateIconFromPixels(n, 1, pixels.data(), mask.data(), false, FALSE, 9, 0);
    ASSERT_NE(cursor, nullptr);
    PFCursorBitmaps b;
    ASSERT_TRUE(pfCursorBitmaps(cursor, &b));
    EXPECT_EQ(b.width, n);
    EXPECT_EQ(b.height, 1);
    EXPECT_EQ(b.bytesPerRow, 2);
    EXPECT_EQ(b.hotX, 9);
    for (int x = 0; x < n; ++x) {
        SCOPED_TRACE(cases[x].name);
        EXPECT_EQ(bit(b.mask, b.bytesPerRow, x, 0), cases[x].shown);
        EXPECT_EQ(bit(b.source, b.bytesPerRow, x, 0), cases[x].foreground);
    }
    DestroyCursor(cursor);
}

TEST(CursorBitmaps, AnImageWithAlphaShowsWhereItIsMostlyOpaque) {
    const uint32_t pixels[] = {0xFF000000, 0x80FFFFFF, 0x7F000000, 0x00000000, 0xC0102030, 0x20FFFFFF};
    const bool shown[] = {true, true, false, false, true, false};
    // A pixel that does not show is expected clear in the source too, even the third one,
    // 0x7F000000, which is black.
    const bool foreground[] = {true, false, false, false, true, false};
    HCURSOR cursor = pfCreateIconFromPixels(3, 2, pixels, nullptr, true, FALSE, 1, 1);
    PFCursorBitmaps b;
    ASSERT_TRUE(pfCursorBitmaps(cursor, &b));
    EXPECT_EQ(b.bytesPerRow, 1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Pixel i = 4 lies at x = 1, y = 1, so its bit is in the second byte.
        EXPECT_EQ(bit(b.mask, 1, i % 3, i / 3), shown[i]);
        EXPECT_EQ(bit(b.source, 1, i % 3, i / 3), foreground[i]);
    }
    DestroyCursor(cursor);
}

TEST(CursorBitmaps, CursorsWithoutAnImageHaveNoRendition) {
    const uint32_t pixel = 0;
    // The handle is kept past its destruction, to ask for a cursor that no longer exists.
    HCURSOR destroyed = pfCreateIconFromPixels(1, 1, &pixel, nullptr, false, FALSE, 0, 0);
    DestroyCursor(destroyed);
    PFCursorBitmaps b;
    EXPECT_FALSE(pfCursorBitmaps(nullptr, &b));
    EXPECT_FALSE(pfCursorBitmaps(LoadCursorW(nullptr, IDC_ARROW), &b));
    EXPECT_FALSE(pfCursorBitmaps(destroyed, &b));
}

} // namespace
