/*
 * The buttons' built-in pictures: which action shows which bitmap, the 3-D
 * greys of the pictures turned into the system colours, and a picture
 * prepared for a printer drawn there with its pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "paint/button_bitmap.h"
#include "platform/dib.h"
#include "platform/journal.h"
#include "platform/syscolors.h"
#include "shr/draw_bitmap.h"

namespace {

// The bitmap's pixels, 0x00RRGGBB top-down.
std::vector<uint32_t> pixelsOf(HBITMAP bitmap, int width, int height) {
    std::vector<uint32_t> px(size_t(width) * size_t(height));
    BITMAPINFO info = pfTopDown32Info(width, height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, UINT(height), px.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return px;
}

uint32_t pixelOf(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

TEST(ButtonBitmap, EachActionHasItsResource) {
    const struct {
        int action, id;
    } cases[] = {{0, 0}, {1, 200}, {2, 200}, {3, 201}, {5, 203}, {20, 218}, {21, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(tfButtonBitmapId(c.action), c.id);
        HBITMAP bitmap = tfLoadButtonBitmap(c.action);
        EXPECT_EQ(bitmap != nullptr, c.id != 0);
        if (bitmap) DeleteObject(bitmap);
    }
}

TEST(ButtonBitmap, GreysBecomeTheSystemColours) {
    const uint32_t face = pixelOf(GetSysColor(COLOR_BTNFACE));
    ASSERT_NE(face, 0xC0C0C0u);  // otherwise the mapping could not be seen
    for (int action = 1; action <= 20; ++action) {
        SCOPED_TRACE(action);
        HBITMAP bitmap = tfLoadButtonBitmap(action);
        ASSERT_NE(bitmap, nullptr);
        BITMAP bm{};
        ASSERT_NE(GetObjectW(bitmap, sizeof bm, &bm), 0);
        EXPECT_NE(bm.bmBits, nullptr);  // a DIB section
        EXPECT_EQ(bm.bmWidth, 16);
        EXPECT_EQ(bm.bmHeight, 16);
        std::vector<uint32_t> px = pixelsOf(bitmap, 16, 16);
        EXPECT_EQ(px[0], face);       // the corners are the grey face of the file
        EXPECT_EQ(px[255], face);
        size_t faces = 0, glyph = 0;
        for (uint32_t p : px) {
            EXPECT_NE(p, 0xC0C0C0u);
            (p == face ? faces : glyph) += 1;
        }
        EXPECT_GT(glyph, 8u);          // something is drawn on the face
        DeleteObject(bitmap);
    }
}

TEST(ButtonBitmap, PreparedForAPrinterKeepsItsPixels) {
    HBITMAP bitmap = tfLoadButtonBitmap(5);
    ASSERT_NE(bitmap, nullptr);
    HDC printer = pfCreateJournalDC();
    HBITMAP prepared = zvshrPrepareButtonBitmap(printer, bitmap);
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(pixelsOf(prepared, 16, 16), pixelsOf(bitmap, 16, 16));
    HDC mem = CreateCompatibleDC(printer);
    HGDIOBJ old = SelectObject(mem, prepared);
    ASSERT_TRUE(StretchBlt(printer, 100, 100, 64, 64, mem, 0, 0, 16, 16, SRCCOPY));
    std::vector<PFJournalEntry> entries = pfJournal(printer);
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(entries[0].image);
    EXPECT_EQ(entries[0].image->pixels[0] & 0xFFFFFF, pixelOf(GetSysColor(COLOR_BTNFACE)));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteDC(printer);
    DeleteObject(prepared);
    DeleteObject(bitmap);
    EXPECT_EQ(zvshrPrepareButtonBitmap(nullptr, bitmap), nullptr);
}

}  // namespace
