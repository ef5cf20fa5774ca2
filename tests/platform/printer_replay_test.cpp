/*
 * Replay of page journals onto paper: filled rectangles with the brush given
 * to the call, and the bitmaps of block transfers and DIB calls as images
 * (stretched, mirrored, the mask operations leaving their neutral pixels out).
 * Pages are replayed into an image surface and read back pixel by pixel.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/dib.h"
#include "platform/gdi.h"
#include "platform/journal.h"
#include "platform/printer_replay.h"

namespace {

constexpr int kSide = 40;

// Replays the journal of `hdc` onto white paper; answers 0x00RRGGBB pixels.
std::vector<uint32_t> replayed(HDC hdc) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    pfReplayJournal(cr, pfJournal(hdc));
    cairo_destroy(cr);
    cairo_surface_flush(s);
    std::vector<uint32_t> out(size_t(kSide) * kSide);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            out[size_t(y) * kSide + size_t(x)] = reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
    cairo_surface_destroy(s);
    return out;
}

uint32_t at(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * kSide + size_t(x)]; }

// A 2 x 2 source bitmap in a memory DC: red, green / blue, white.
struct Source {
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    Source() {
        SetPixel(mem, 0, 0, RGB(255, 0, 0));
        SetPixel(mem, 1, 0, RGB(0, 255, 0));
        SetPixel(mem, 0, 1, RGB(0, 0, 255));
        SetPixel(mem, 1, 1, RGB(255, 255, 255));
    }
    ~Source() {
        SelectObject(mem, old);
        DeleteObject(bm);
        DeleteDC(mem);
    }
};

class PrinterReplayTest : public ::testing::Test {
protected:
    void TearDown() override { DeleteDC(page); }
    HDC page = pfCreateJournalDC();
};

TEST_F(PrinterReplayTest, FillRectPaintsWithTheBrushGivenNotTheSelectedOne) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT rc{5, 5, 15, 15};
    ASSERT_NE(FillRect(page, &rc, red), 0);
    std::vector<uint32_t> px = replayed(page);
    EXPECT_EQ(at(px, 10, 10), 0xFF0000u);
    EXPECT_EQ(at(px, 15, 15), 0xFFFFFFu);   // right and bottom edges are outside
    EXPECT_EQ(at(px, 4, 10), 0xFFFFFFu);
    DeleteObject(red);
}

TEST_F(PrinterReplayTest, BlockTransfersDrawTheirSourcePixels) {
    struct Case {
        const char* name;
        bool stretch;
        int x, y, w, h;   // destination (StretchBlt may reverse a side)
        DWORD rop;
        // Expected colours at the centres of the four cells, in the order
        // top-left, top-right, bottom-left, bottom-right of the destination.
        uint32_t tl, tr, bl, br;
    };
    const Case cases[] = {
        {"copy", false, 0, 0, 2, 2, SRCCOPY, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
        {"stretch x10", true, 0, 0, 20, 20, SRCCOPY, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
        {"mirrored", true, 20, 0, -20, 20, SRCCOPY, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x0000FF},
        {"inverted", true, 0, 0, 20, 20, NOTSRCCOPY, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Source src;
        pfClearJournal(page);
        if (c.stretch) ASSERT_TRUE(StretchBlt(page, c.x, c.y, c.w, c.h, src.mem, 0, 0, 2, 2, c.rop));
        else ASSERT_TRUE(BitBlt(page, c.x, c.y, c.w, c.h, src.mem, 0, 0, c.rop));
        std::vector<uint32_t> px = replayed(page);
        int left = c.w < 0 ? c.x + c.w : c.x, cell = std::abs(c.w) / 2;
        int half = cell / 2;
        EXPECT_EQ(at(px, left + half, c.y + half), c.tl);
        EXPECT_EQ(at(px, left + cell + half, c.y + half), c.tr);
        EXPECT_EQ(at(px, left + half, c.y + cell + half), c.bl);
        EXPECT_EQ(at(px, left + cell + half, c.y + cell + half), c.br);
        EXPECT_EQ(at(px, 30, 30), 0xFFFFFFu);
    }
}

TEST_F(PrinterReplayTest, AMaskAndImagePairLeavesThePaperWhereTransparent) {
    // The usual transparent drawing: the mask (black where opaque) ANDed, then
    // the image (black where transparent) ORed.
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(2, 1, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    SetPixel(mem, 0, 0, RGB(0, 0, 0));
    SetPixel(mem, 1, 0, RGB(255, 255, 255));
    ASSERT_TRUE(StretchBlt(page, 0, 0, 20, 10, mem, 0, 0, 2, 1, SRCAND));
    SetPixel(mem, 0, 0, RGB(0, 128, 0));
    SetPixel(mem, 1, 0, RGB(0, 0, 0));
    ASSERT_TRUE(StretchBlt(page, 0, 0, 20, 10, mem, 0, 0, 2, 1, SRCPAINT));
    std::vector<uint32_t> px = replayed(page);
    EXPECT_EQ(at(px, 5, 5), 0x008000u);
    EXPECT_EQ(at(px, 15, 5), 0xFFFFFFu);
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
}

TEST_F(PrinterReplayTest, DeviceIndependentBitsAreDrawnBottomUpAsTheyAreStored) {
    // A bottom-up 2 x 2 DIB: the first row stored is the bottom one.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const uint32_t bits[4] = {0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000};   // bottom blue, top red
    ASSERT_EQ(StretchDIBits(page, 0, 0, 20, 20, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 2);
    ASSERT_EQ(SetDIBitsToDevice(page, 30, 30, 2, 2, 0, 0, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
    std::vector<uint32_t> px = replayed(page);
    EXPECT_EQ(at(px, 10, 5), 0xFF0000u);
    EXPECT_EQ(at(px, 10, 15), 0x0000FFu);
    EXPECT_EQ(at(px, 30, 30), 0xFF0000u);
    EXPECT_EQ(at(px, 31, 31), 0x0000FFu);
}

} // namespace
