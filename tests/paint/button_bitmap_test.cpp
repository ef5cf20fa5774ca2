/*
 * The buttons' built-in pictures among the module's bitmaps (ids 200 to 218):
 * each is there, loaded with the 3-D greys turned into the system colours,
 * and a picture prepared for a printer is drawn there with its pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/bitmap_resources.h"
#include "base/module_instance.h"
#include "host/shr/draw_bitmap.h"
#include "platform/cursor.h"
#include "platform/dib.h"
#include "platform/journal.h"
#include "platform/resources.h"
#include "platform/syscolors.h"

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

constexpr int kFirstPicture = 200, kLastPicture = 218;

// A button picture as a button with "defaultpicture" loads it: at its own size, a
// DIB section, the 3-D greys mapped. Null when the module lacks the id.
HBITMAP loadPicture(int id) {
    EXPECT_TRUE(tfRegisterBitmapResources());
    return static_cast<HBITMAP>(LoadImageW(tfModuleInstance(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                           LR_LOADMAP3DCOLORS | LR_CREATEDIBSECTION));
}

TEST(ButtonBitmap, EveryPictureIdIsThereAndNoOther) {
    for (int id = kFirstPicture - 1; id <= kLastPicture + 1; ++id) {
        SCOPED_TRACE(id);
        HBITMAP bitmap = loadPicture(id);
        EXPECT_EQ(bitmap != nullptr, id >= kFirstPicture && id <= kLastPicture);
        if (bitmap) DeleteObject(bitmap);
    }
}

TEST(ButtonBitmap, GreysBecomeTheSystemColours) {
    const uint32_t face = pixelOf(GetSysColor(COLOR_BTNFACE));
    ASSERT_NE(face, 0xC0C0C0u);  // otherwise the mapping could not be seen
    for (int id = kFirstPicture; id <= kLastPicture; ++id) {
        SCOPED_TRACE(id);
        HBITMAP bitmap = loadPicture(id);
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
    HBITMAP bitmap = loadPicture(203);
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
