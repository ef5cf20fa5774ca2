/*
 * The engine's own cursors and the row focus hand, loaded from its module:
 * each cursor's size, hot spot and shape, the shared handle against the
 * owned copy, the hand's transparent background, and nothing for ids the
 * module does not have.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/bitmap_resources.h"
#include "base/cursor_resources.h"
#include "base/module_instance.h"
#include "platform/dib.h"
#include "platform/icon.h"
#include "platform/resources.h"

namespace {

// Reads through a top-down 32-bit header, so pixel (x, y) lands at index y * width + x. The buffer
// is sized from the arguments and not from the bitmap, so pass the bitmap's real size.
std::vector<uint32_t> pixelsOf(HBITMAP bitmap, int width, int height) {
    std::vector<uint32_t> px(size_t(width) * size_t(height));
    BITMAPINFO info = pfTopDown32Info(width, height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, UINT(height), px.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // The top byte is no part of the colour. Masking it lets the tests compare with plain values
    // such as 0xFFFFFF whatever that byte holds.
    for (uint32_t& p : px) p &= 0xFFFFFF;
    return px;
}

// A cursor taken apart into pixels, both vectors row by row and of the same size. The defaults, 0
// by 0 with the hot spot at -1, -1, are what imageOf returns for a handle it cannot read, so a
// width of 0 means the cursor is gone. at() checks no range.
struct CursorImage {
    int width = 0, height = 0, hotX = -1, hotY = -1;
    std::vector<uint32_t> mask, colour;
    // 'T' the screen shows through, '#' black, 'o' white, '?' anything else.
    char at(int x, int y) const {
        size_t i = size_t(y) * size_t(width) + size_t(x);
        // The mask decides first: where it is white the answer is 'T' whatever the colour bitmap
        // holds there.
        if (mask[i] == 0xFFFFFF) return 'T';
        return colour[i] == 0 ? '#' : colour[i] == 0xFFFFFF ? 'o' : '?';
    }
};

CursorImage imageOf(HCURSOR cursor) {
    CursorImage c;
    ICONINFO info{};
    // On failure no bitmaps were handed out, so there is nothing to delete on this path.
    if (!GetIconInfo(cursor, &info)) return c;
    EXPECT_FALSE(info.fIcon);
    BITMAP bm{};
    // The size comes from the colour bitmap. A cursor that has one has a mask of the same size, so
    // both reads below can share it.
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    c.width = bm.bmWidth;
    c.height = bm.bmHeight;
    c.hotX = int(info.xHotspot);
    c.hotY = int(info.yHotspot);
    c.mask = pixelsOf(info.hbmMask, c.width, c.height);
    c.colour = pixelsOf(info.hbmColor, c.width, c.height);
    // GetIconInfo makes new bitmaps that belong to the caller. Deleting them leaves the cursor as
    // it was; keeping them would leak two bitmaps per call.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return c;
}

TEST(ModuleResources, CursorsHaveTheirSizeHotSpotAndShape) {
    // Every test that loads the engine's own cursors registers them first, so each can run alone
    // and in any order. When they share a process, the later calls must succeed too.
    ASSERT_TRUE(tfRegisterCursorResources());
    struct Point {
        int x, y;
        char what;
    };
    // The points sample the outline instead of comparing whole pictures. For id 3, (3, 15) is
    // black and (2, 15) white, which pins the arrow's tip to the column. The points of id 5 are
    // those of id 3 with x and y swapped: (16, 8) becomes (8, 16).
    const struct {
        int id;
        const char* name;
        int hotX, hotY;
        std::vector<Point> points;
    } cases[] = {
        {3, "left-right arrows across a vertical bar", 16, 16,
         {{16, 8, '#'}, {16, 24, '#'}, {3, 15, '#'}, {28, 16, '#'}, {16, 3, 'T'}, {10, 8, 'T'}, {2, 15, 'o'}}},
        {4, "left-right arrows beside two vertical bars", 16, 16,
         {{13, 8, '#'}, {18, 24, '#'}, {15, 8, 'T'}, {16, 16, 'T'}, {3, 15, '#'}, {28, 16, '#'}}},
        {5, "up-down arrows across a horizontal bar", 16, 16,
         {{8, 16, '#'}, {24, 16, '#'}, {15, 3, '#'}, {16, 28, '#'}, {3, 16, 'T'}, {8, 10, 'T'}, {15, 2, 'o'}}},
        {320, "a hand pointing up, the hot spot at the finger's tip", 6, 0,
         {{6, 0, 'o'}, {6, 3, '#'}, {10, 12, '#'}, {20, 12, 'T'}, {6, 25, 'T'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HCURSOR cursor = LoadCursorW(tfModuleInstance(), MAKEINTRESOURCEW(c.id));
        ASSERT_NE(cursor, nullptr);
        CursorImage image = imageOf(cursor);
        EXPECT_EQ(image.width, 32);
        EXPECT_EQ(image.height, 32);
        EXPECT_EQ(image.hotX, c.hotX);
        EXPECT_EQ(image.hotY, c.hotY);
        // The point (16, 8) reads index 8 * 32 + 16 = 272 of the mask, then of the colours if the
        // mask is not white there.
        for (const Point& p : c.points) EXPECT_EQ(image.at(p.x, p.y), p.what) << p.x << "," << p.y;
        // Loading again gives the same shared cursor, which stays when destroyed.
        EXPECT_EQ(LoadCursorW(tfModuleInstance(), MAKEINTRESOURCEW(c.id)), cursor);
        EXPECT_FALSE(DestroyCursor(cursor));
        // A handle that had really been destroyed would give the default width of 0 here.
        EXPECT_EQ(imageOf(cursor).width, 32);
        EXPECT_EQ(LoadImageW(tfModuleInstance(), MAKEINTRESOURCEW(c.id), IMAGE_CURSOR, 0, 0, LR_SHARED), cursor);
    }
}

TEST(ModuleResources, ACursorLoadedAsAnImageIsACopyOfItsOwn) {
    ASSERT_TRUE(tfRegisterCursorResources());
    // Loaded before the count is taken, so that a first load of the shared cursor cannot add to
    // the difference measured below.
    HCURSOR shared = LoadCursorW(tfModuleInstance(), MAKEINTRESOURCEW(3));
    const int live = pfLiveIconCount();
    // A size of 0 by 0 asks for the cursor's own 32 by 32. Otherwise the hot spot scales with each
    // side separately: at 64 by 32 its x is 16 * 64 / 32 = 32, while its y stays 16.
    const struct {
        int cx, cy, width, height, hotX, hotY;
    } cases[] = {{0, 0, 32, 32, 16, 16}, {16, 16, 16, 16, 8, 8}, {64, 32, 64, 32, 32, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cx);
        // Without LR_SHARED each load makes a new cursor that the caller must destroy, unlike the
        // handle from LoadCursorW.
        auto copy = static_cast<HCURSOR>(LoadImageW(tfModuleInstance(), MAKEINTRESOURCEW(3), IMAGE_CURSOR, c.cx, c.cy, 0));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, shared);
        EXPECT_EQ(pfLiveIconCount(), live + 1);
        CursorImage image = imageOf(copy);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.hotX, c.hotX);
        EXPECT_EQ(image.hotY, c.hotY);
        EXPECT_TRUE(DestroyCursor(copy));
        // Back to the starting count: the copy is gone, and reading its image left no icon behind.
        EXPECT_EQ(pfLiveIconCount(), live);
    }
}

TEST(ModuleResources, UnknownCursorsAnswerNull) {
    ASSERT_TRUE(tfRegisterCursorResources());
    // The bitmaps are registered as well so that id 10 does exist, as a bitmap. Otherwise that
    // case would pass merely because the id was missing.
    ASSERT_TRUE(tfRegisterBitmapResources());
    // A made-up handle under which this test registers nothing. It is paired with id 3, which the
    // engine's module has, so the module alone makes the lookup fail.
    HINSTANCE other = reinterpret_cast<HINSTANCE>(uintptr_t(0x5150));
    // MAKEINTRESOURCEW(0) is a null pointer, so nullptr stands for id 0. The text u"3" is a real
    // pointer and therefore a name; it must not be read as the number 3.
    const struct {
        const char* name;
        HINSTANCE module;
        const char16_t* resource;
    } cases[] = {
        {"an id the module lacks", tfModuleInstance(), MAKEINTRESOURCEW(6)},
        {"a bitmap's id", tfModuleInstance(), MAKEINTRESOURCEW(10)},
        {"id 0", tfModuleInstance(), nullptr},
        {"a name", tfModuleInstance(), u"3"},
        {"another module", other, MAKEINTRESOURCEW(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same question goes through all three ways of loading, since the shared and the owned
        // path must both refuse.
        EXPECT_EQ(LoadCursorW(c.module, c.resource), nullptr);
        EXPECT_EQ(LoadImageW(c.module, c.resource, IMAGE_CURSOR, 0, 0, 0), nullptr);
        EXPECT_EQ(LoadImageW(c.module, c.resource, IMAGE_CURSOR, 0, 0, LR_SHARED), nullptr);
    }
    // A cursor is not a bitmap, nor an icon.
    EXPECT_EQ(LoadImageW(tfModuleInstance(), MAKEINTRESOURCEW(3), IMAGE_BITMAP, 0, 0, 0), nullptr);
    EXPECT_EQ(LoadImageW(tfModuleInstance(), MAKEINTRESOURCEW(3), IMAGE_ICON, 0, 0, 0), nullptr);
}

TEST(ModuleResources, TheRowFocusHandIsDrawnOnTheTransparentColour) {
    ASSERT_TRUE(tfRegisterBitmapResources());
    // Loaded without LR_SHARED, so the bitmap belongs to the test and is deleted at the end.
    auto hand = static_cast<HBITMAP>(LoadImageW(tfModuleInstance(), MAKEINTRESOURCEW(10), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(hand, nullptr);
    BITMAP bm{};
    ASSERT_NE(GetObjectW(hand, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 16);
    std::vector<uint32_t> px = pixelsOf(hand, 16, 16);
    // Each comparison adds 0 or 1, so one pass over the pixels fills all three counters.
    size_t background = 0, black = 0, white = 0;
    for (uint32_t p : px) {
        background += p == 0xFF00FF;
        black += p == 0;
        white += p == 0xFFFFFF;
    }
    // The three colours must account for all 256 pixels. A single blended shade at the hand's edge
    // would make the sum fall short, and it would not match the transparent colour either.
    EXPECT_EQ(background + black + white, px.size());
    EXPECT_EQ(px[0], 0xFF00FFu);
    // Index 255 is 15 * 16 + 15, the bottom right corner; index 0 is the top left.
    EXPECT_EQ(px[255], 0xFF00FFu);
    EXPECT_GT(black, 20u);   // an outline round a white hand
    EXPECT_GT(white, 20u);
    DeleteObject(hand);
}

TEST(ModuleResources, ARegisteredCursorIsReplacedInPlaceAndBadOnesAreRefused) {
    // A module handle of this test's own, so its id 7 cannot mix with the engine's cursors.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t(0x6160));
    std::vector<uint32_t> pixels(4 * 4, 0xFFFFFF);
    std::vector<uint8_t> mask(4 * 4, 0);
    // Limits are tried at their first bad value: with a width of 4 the columns run from 0 to 3, so
    // a hot spot at x = 4 is just outside, and 0x10000 is the first id that does not fit in 16
    // bits.
    const struct {
        const char* name;
        int id, width, height, hotX, hotY;
        bool withMask;
    } refused[] = {
        {"id 0", 0, 4, 4, 1, 1, true},     {"id beyond 16 bits", 0x10000, 4, 4, 1, 1, true},
        {"empty", 7, 0, 4, 0, 0, true},    {"hot spot outside", 7, 4, 4, 4, 1, true},
        {"negative hot spot", 7, 4, 4, -1, 0, true}, {"no mask", 7, 4, 4, 1, 1, false},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(pfRegisterCursorResource(module, c.id, c.width, c.height, pixels.data(),
                                              c.withMask ? mask.data() : nullptr, c.hotX, c.hotY));
    }
    // Four of the refused calls used id 7, and none of them may leave a partly registered cursor
    // behind.
    EXPECT_EQ(LoadCursorW(module, MAKEINTRESOURCEW(7)), nullptr);

    ASSERT_TRUE(pfRegisterCursorResource(module, 7, 4, 4, pixels.data(), mask.data(), 1, 2));
    HCURSOR first = LoadCursorW(module, MAKEINTRESOURCEW(7));
    ASSERT_NE(first, nullptr);
    // A 2 by 2 cursor needs just the first four entries of the same buffers.
    ASSERT_TRUE(pfRegisterCursorResource(module, 7, 2, 2, pixels.data(), mask.data(), 0, 1));
    // The handle handed out earlier stays good and now shows the new picture, so code that holds
    // it need not load again.
    EXPECT_EQ(LoadCursorW(module, MAKEINTRESOURCEW(7)), first);
    CursorImage image = imageOf(first);
    EXPECT_EQ(image.width, 2);
    // The height of the hot spot tells the two registrations apart: 2 in the first, 1 in the
    // second.
    EXPECT_EQ(image.hotY, 1);
}

} // namespace
