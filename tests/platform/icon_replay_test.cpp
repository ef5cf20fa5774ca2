/*
 * Icons on paper: a printer's journal keeps DrawIconEx with the pixels the
 * icon leaves, and the page replay paints them stretched into the box while
 * the pixels the mask leaves out keep the paper.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "platform/icon.h"
#include "platform/journal.h"
#include "platform/printer_replay.h"

namespace {

constexpr int kSide = 40;

TEST(IconReplay, MaskedPixelsKeepThePaper) {
    // 4 x 4: left half red and shown, right half left out by the mask.
    std::vector<uint32_t> px(16);
    std::vector<uint8_t> mask(16);
    for (int i = 0; i < 16; ++i) {
        bool left = i % 4 < 2;
        px[size_t(i)] = left ? 0xFFFF0000u : 0xFF000000u;
        mask[size_t(i)] = left ? 0 : 1;
    }
    HICON icon = pfCreateIconFromPixels(4, 4, px.data(), mask.data(), false, TRUE, 0, 0);
    ASSERT_NE(icon, nullptr);
    HDC journal = pfCreateJournalDC();
    ASSERT_TRUE(DrawIconEx(journal, 8, 8, icon, 16, 16, 0, nullptr, DI_NORMAL));

    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    pfReplayJournal(cr, pfJournal(journal));
    cairo_destroy(cr);
    cairo_surface_flush(s);
    auto at = [&](int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(s);
        return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] & 0xFFFFFF;
    };
    EXPECT_EQ(at(9, 9), 0xFF0000u);
    EXPECT_EQ(at(15, 22), 0xFF0000u);
    EXPECT_EQ(at(17, 9), 0xFFFFFFu);   // left out by the mask
    EXPECT_EQ(at(23, 23), 0xFFFFFFu);
    EXPECT_EQ(at(6, 6), 0xFFFFFFu);    // outside the box
    cairo_surface_destroy(s);
    DeleteDC(journal);
    DestroyIcon(icon);
}

}  // namespace
