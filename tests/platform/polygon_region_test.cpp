/*
 * Polygon regions: the pixels they hold are those Polygon fills under the same
 * rule, and they serve hit tests, fills, inversion and clipping; and the bitmap
 * clipboard with its one owner at a time.
 */
#include "window_fixture.h"
#include "canvas_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/clipboard.h"
#include "platform/region.h"

using namespace pftest;

namespace {

constexpr COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);

class PolygonRegion : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        liveBefore_ = pfLiveGdiObjectCount();
    }
    void TearDown() override {
        EXPECT_EQ(pfLiveGdiObjectCount(), liveBefore_);
        WindowTest::TearDown();
    }
    int liveBefore_ = 0;
};

// A five-pointed star drawn in one stroke: its centre is covered twice, so the
// alternate rule leaves it out and the winding rule fills it.
const POINT star[] = {{20, 2}, {32, 38}, {2, 14}, {38, 14}, {8, 38}};

TEST_F(PolygonRegion, HoldsThePixelsPolygonFillsByEitherRule) {
    for (int mode : {ALTERNATE, WINDING}) {
        SCOPED_TRACE(mode);
        Canvas drawn(40, 40), filled(40, 40);
        SetPolyFillMode(drawn.dc(), mode);
        SelectObject(drawn.dc(), GetStockObject(NULL_PEN));
        SelectObject(drawn.dc(), GetStockObject(BLACK_BRUSH));
        Polygon(drawn.dc(), star, 5);
        SelectObject(drawn.dc(), GetStockObject(BLACK_PEN));
        SelectObject(drawn.dc(), GetStockObject(WHITE_BRUSH));

        HRGN rgn = CreatePolygonRgn(star, 5, mode);
        ASSERT_NE(rgn, nullptr);
        FillRgn(filled.dc(), rgn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EXPECT_EQ(filled.pixels(), drawn.pixels());
        EXPECT_EQ(PtInRegion(rgn, 20, 22), mode == WINDING);
        EXPECT_TRUE(PtInRegion(rgn, 20, 8));
        EXPECT_FALSE(PtInRegion(rgn, 2, 38));
        DeleteObject(rgn);
    }
    EXPECT_EQ(CreatePolygonRgn(star, 1, WINDING), nullptr);
    EXPECT_EQ(CreatePolygonRgn(star, 5, 7), nullptr);
}

// An upright rectangle, closed or not, either way round, holds the pixels from its
// left and top edges up to, not including, its right and bottom ones.
TEST_F(PolygonRegion, AnUprightRectangleHoldsItsHalfOpenBox) {
    const POINT across[] = {{3, 2}, {9, 2}, {9, 7}, {3, 7}, {3, 2}};
    const POINT down[] = {{3, 2}, {3, 7}, {9, 7}, {9, 2}};
    for (const auto& [points, count] : {std::pair{across, 5}, std::pair{down, 4}}) {
        HRGN rgn = CreatePolygonRgn(points, count, ALTERNATE);
        RECT box{};
        EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
        EXPECT_EQ(box.left, 3);
        EXPECT_EQ(box.top, 2);
        EXPECT_EQ(box.right, 9);
        EXPECT_EQ(box.bottom, 7);
        EXPECT_TRUE(PtInRegion(rgn, 8, 6));
        EXPECT_FALSE(PtInRegion(rgn, 9, 6));
        EXPECT_FALSE(PtInRegion(rgn, 8, 7));
        DeleteObject(rgn);
    }
}

TEST_F(PolygonRegion, InvertsAndClipsInLogicalCoordinates) {
    const POINT slant[] = {{2, 2}, {12, 2}, {18, 10}, {8, 10}};
    HRGN rgn = CreatePolygonRgn(slant, 4, WINDING);
    Canvas c(30, 16);
    const auto before = c.pixels();
    auto invertMoved = [&] {
        SetViewportOrgEx(c.dc(), 5, 3, nullptr);
        InvertRgn(c.dc(), rgn);
        SetViewportOrgEx(c.dc(), 0, 0, nullptr);
    };
    invertMoved();
    EXPECT_EQ(c.at(5 + 3, 3 + 3), black);     // inside, moved by the origin
    EXPECT_EQ(c.at(5 + 16, 3 + 3), white);    // right of the slanted edge
    EXPECT_EQ(c.at(3, 3), white);             // the region's place without the origin
    invertMoved();
    EXPECT_EQ(c.pixels(), before);

    // As a clip region a fill of everything lands where the region is.
    Canvas clipped(30, 16), filled(30, 16);
    for (const Canvas* k : {&clipped, &filled}) SetViewportOrgEx(k->dc(), 5, 3, nullptr);
    HRGN moved = CreatePolygonRgn(slant, 4, WINDING);
    OffsetRgn(moved, 5, 3);   // clip regions are in device pixels
    SelectClipRgn(clipped.dc(), moved);
    RECT all{-5, -3, 25, 13};
    FillRect(clipped.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectClipRgn(clipped.dc(), nullptr);
    FillRgn(filled.dc(), rgn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (const Canvas* k : {&clipped, &filled}) SetViewportOrgEx(k->dc(), 0, 0, nullptr);
    EXPECT_EQ(filled.at(5 + 3, 3 + 3), black);
    EXPECT_EQ(clipped.pixels(), filled.pixels());
    DeleteObject(moved);
    DeleteObject(rgn);
}

TEST_F(PolygonRegion, ClipboardOwnsTheBitmapOfOneOwnerAtATime) {
    HWND a = makeTop("a", 20, 20), b = makeTop("b", 20, 20);
    const int live = pfLiveGdiObjectCount();
    auto picture = std::make_unique<Canvas>(6, 4);
    SetPixel(picture->dc(), 2, 1, RGB(255, 0, 0));
    HDC screen = GetDC(nullptr);
    HBITMAP copy = CreateCompatibleBitmap(screen, 6, 4);
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, copy);
    BitBlt(mem, 0, 0, 6, 4, picture->dc(), 0, 0, SRCCOPY);
    SelectObject(mem, old);
    picture.reset();

    EXPECT_EQ(SetClipboardData(CF_BITMAP, copy), nullptr);   // not open
    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_FALSE(OpenClipboard(b));                          // a holds it open
    EXPECT_EQ(GetOpenClipboardWindow(), a);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_BITMAP, copy), copy);
    EXPECT_TRUE(CloseClipboard());

    // Another owner reads the same pixels back.
    ASSERT_TRUE(OpenClipboard(b));
    HBITMAP held = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_EQ(held, copy);
    BITMAP info{};
    GetObjectW(held, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 6);
    EXPECT_EQ(info.bmHeight, 4);
    old = SelectObject(mem, held);
    EXPECT_EQ(GetPixel(mem, 2, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(mem, 3, 1), white);
    SelectObject(mem, old);
    // Emptying deletes what the clipboard owned.
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
    EXPECT_TRUE(CloseClipboard());
    DeleteDC(mem);
    EXPECT_EQ(pfLiveGdiObjectCount(), live);
}

}  // namespace
