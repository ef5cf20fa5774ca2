/*
 * Raster drawing: the system's pixel rules for lines, rectangles and pens,
 * raster operations that undo themselves, clipping, blits, scrolling, and the
 * count of live objects.
 */
#include "window_fixture.h"
#include "canvas_fixture.h"

#include <gmock/gmock.h>

#include <functional>

#include "platform/region.h"
#include "platform/cursor.h"
#include "platform/resources.h"
#include "platform/syscolor_brush.h"

using namespace pftest;

namespace {

// Draws small shapes with the Win32 drawing calls on canvases or test windows and compares the
// pixels left behind, as row strings or single colours, with values worked out by hand. In the row
// strings '.' is white, '#' is black and 'o' is grey. The tests share one fixture that counts live
// objects and device contexts before and after the body, so a test must put back what it replaced
// and delete what it made. Window tests also run the message loop, since painting happens there.
constexpr COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), grey = RGB(128, 128, 128);

// Makes each test a leak check as well. Canvases are locals of the test body, so they are gone by
// the time TearDown compares the counts.
class GdiPixels : public WindowTest {
protected:
    void SetUp() override {
        // The base goes first, so that whatever it creates is already part of the counts taken
        // next.
        WindowTest::SetUp();
        liveBefore_ = pfLiveGdiObjectCount();
        dcsBefore_ = pfLiveDCCount();
    }
    void TearDown() override {
        // Compared before the base tears down, so both counts are taken with the base fixture in
        // the same state.
        EXPECT_EQ(pfLiveGdiObjectCount(), liveBefore_);
        EXPECT_EQ(pfLiveDCCount(), dcsBefore_);
        WindowTest::TearDown();
    }
    int liveBefore_ = 0, dcsBefore_ = 0;
};

TEST_F(GdiPixels, LineToLeavesOutItsLastPixel) {
    Canvas c(12, 6);
    MoveToEx(c.dc(), 1, 1, nullptr);
    // From x = 1 to 8 this paints the seven pixels 1 to 7. The end pixel belongs to the next
    // segment, so joined lines do not paint it twice.
    LineTo(c.dc(), 8, 1);
    EXPECT_EQ(c.row(1), ".#######....");
    MoveToEx(c.dc(), 1, 2, nullptr);
    LineTo(c.dc(), 4, 5);   // a diagonal stops before (4, 5)
    EXPECT_EQ(c.at(3, 4), black);
    EXPECT_EQ(c.at(4, 5), white);
    // The current position still moves to the full end point, even though that pixel was not
    // painted.
    POINT p;
    GetCurrentPositionEx(c.dc(), &p);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 5);
}

TEST_F(GdiPixels, RectangleFrameIsInsideItsRightAndBottomEdges) {
    Canvas c(12, 8);
    HBRUSH b = CreateSolidBrush(grey);
    HGDIOBJ old = SelectObject(c.dc(), b);
    // The right and bottom edges are exclusive: 1, 1, 7, 5 covers columns 1 to 6 and rows 1 to 4.
    // The one pixel frame takes the outermost of these and leaves columns 2 to 5 of rows 2 and 3
    // to the brush.
    Rectangle(c.dc(), 1, 1, 7, 5);
    EXPECT_EQ(c.row(0), "............");
    EXPECT_EQ(c.row(1), ".######.....");
    EXPECT_EQ(c.row(2), ".#oooo#.....");
    EXPECT_EQ(c.row(4), ".######.....");
    EXPECT_EQ(c.row(5), "............");
    EXPECT_EQ(c.at(3, 3), grey);
    // Without a pen the filled area is a pixel smaller at the right and bottom.
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    // With a pen this would cover columns 8 to 10 and rows 1 to 3. Without one only columns 8 and
    // 9 of rows 1 and 2 are filled, so row 3 stays white.
    Rectangle(c.dc(), 8, 1, 11, 4);
    EXPECT_EQ(c.row(1).substr(8), "oo..");
    EXPECT_EQ(c.row(3).substr(8), "....");
    SelectObject(c.dc(), old);
    DeleteObject(b);
}

// The box covers columns 1 to 8. A centred pen has its middle on columns 1 and 8, so it paints 0
// to 2 and 7 to 9 and leaves four grey pixels. An inside frame paints 1 to 3 and 6 to 8 and leaves
// two.
TEST_F(GdiPixels, InsideFramePenStaysInsideWhileACentredPenStraddles) {
    struct Case {
        int style;
        std::string row0, row1, row4;
    };
    // Rectangle(1, 1, 9, 9) with a pen 3 pixels wide.
    const Case cases[] = {
        {PS_INSIDEFRAME, "..........", ".########.", ".###oo###."},
        {PS_SOLID, "##########", "##########", "###oooo###"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        Canvas c(10, 10);
        HPEN pen = CreatePen(k.style, 3, black);
        HBRUSH brush = CreateSolidBrush(grey);
        HGDIOBJ oldPen = SelectObject(c.dc(), pen), oldBrush = SelectObject(c.dc(), brush);
        Rectangle(c.dc(), 1, 1, 9, 9);
        EXPECT_EQ(c.row(0), k.row0);
        EXPECT_EQ(c.row(1), k.row1);
        EXPECT_EQ(c.row(4), k.row4);
        // A selected object cannot be deleted, so the old pen and brush go back before the two
        // deletes.
        SelectObject(c.dc(), oldPen);
        SelectObject(c.dc(), oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

TEST_F(GdiPixels, FocusRectangleAndNotXorPenUndoThemselves) {
    Canvas c(16, 12);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 30, 90));
    RECT all{0, 0, 16, 12};
    // A patterned ground holds more than one colour, so painting plain white back over the shapes
    // would not count as restoring it.
    FillRect(c.dc(), &all, hatch);
    std::vector<COLORREF> before = c.pixels();
    RECT focus{2, 2, 13, 9};
    DrawFocusRect(c.dc(), &focus);
    EXPECT_NE(c.pixels(), before);
    // The focus rectangle is drawn by XOR, so the same rectangle drawn again takes it away. A
    // second call with other edges would leave marks.
    DrawFocusRect(c.dc(), &focus);
    EXPECT_EQ(c.pixels(), before);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(10, 200, 40));
    HGDIOBJ old = SelectObject(c.dc(), pen);
    SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
    // The result is NOT (pixel XOR pen), which is its own inverse. With a pen channel of 10, a
    // pixel channel of 200 becomes 61, and the second pass turns 61 back into 200.
    SetROP2(c.dc(), R2_NOTXORPEN);
    // The line crosses the rectangle, so a pixel on both is changed twice in a pass and four times
    // in all. The restoring holds because the total is even for each pixel.
    for (int i = 0; i < 2; ++i) {
        Rectangle(c.dc(), 1, 1, 14, 10);
        MoveToEx(c.dc(), 0, 11, nullptr);
        LineTo(c.dc(), 15, 0);
    }
    EXPECT_EQ(c.pixels(), before);
    SelectObject(c.dc(), old);
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(hatch);
}

// A wide outline is one region: under R2_NOTXORPEN with a black pen each of
// its pixels is inverted once (the same pixels a copying pen blackens, corners
// and the fill beneath included), and a second pass restores the image.
TEST_F(GdiPixels, WideOutlinesInvertEachPixelOncePerPrimitive) {
    const POINT vee[] = {{4, 4}, {20, 34}, {36, 4}};
    // The edges of this star cross each other, which adds places where two wide segments overlap
    // away from the corners.
    const POINT star[] = {{20, 2}, {30, 36}, {2, 14}, {38, 14}, {10, 36}};
    struct Case {
        const char* name;
        int stock;   // the brush
        std::function<void(HDC)> draw;
    } cases[] = {
        {"polyline", NULL_BRUSH, [&](HDC dc) { Polyline(dc, vee, 3); }},
        {"polylineto", NULL_BRUSH, [&](HDC dc) {
             MoveToEx(dc, 4, 4, nullptr);
             // PolylineTo starts at the current position, so the first point is set by MoveToEx
             // and skipped here. The path is the same as that of the polyline case.
             PolylineTo(dc, vee + 1, 2);
         }},
        {"triangle", NULL_BRUSH, [&](HDC dc) { Polygon(dc, vee, 3); }},
        {"filled triangle", BLACK_BRUSH, [&](HDC dc) { Polygon(dc, vee, 3); }},
        {"crossing star", NULL_BRUSH, [&](HDC dc) { Polygon(dc, star, 5); }},
    };
    HPEN pen = CreatePen(PS_SOLID, 5, black);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both canvases start alike. One takes the copying pen as the reference, the other the
        // inverting pen.
        Canvas copied(40, 40), inverted(40, 40);
        for (const Canvas* c : {&copied, &inverted}) {
            SelectObject(c->dc(), pen);
            SelectObject(c->dc(), GetStockObject(k.stock));
        }
        k.draw(copied.dc());
        std::vector<COLORREF> before = inverted.pixels();
        SetROP2(inverted.dc(), R2_NOTXORPEN);
        k.draw(inverted.dc());
        // On white, a black pen under R2_NOTXORPEN gives black. A pixel touched twice, where
        // segments overlap or where the fill runs under the outline, would be white again and
        // differ from the copied image.
        EXPECT_EQ(inverted.pixels(), copied.pixels());
        k.draw(inverted.dc());
        EXPECT_EQ(inverted.pixels(), before);
        for (const Canvas* c : {&copied, &inverted}) {
            // The pen is shared by all cases and deleted after the loop, so no canvas may keep it
            // selected.
            SelectObject(c->dc(), GetStockObject(BLACK_PEN));
            SelectObject(c->dc(), GetStockObject(WHITE_BRUSH));
        }
    }
    DeleteObject(pen);
}

TEST_F(GdiPixels, ClipRegionLimitsAFill) {
    Canvas c(10, 6);
    HRGN clip = CreateRectRgn(2, 1, 5, 3);
    HRGN more = CreateRectRgn(7, 4, 9, 6);
    // The target may also be one of the sources. The union is two separate boxes, columns 2 to 4
    // of rows 1 and 2, and columns 7 and 8 of rows 4 and 5.
    CombineRgn(clip, clip, more, RGN_OR);
    // The device context works with a copy of the region, so the handle stays with the test, which
    // deletes it at the end.
    SelectClipRgn(c.dc(), clip);
    RECT all{0, 0, 10, 6};
    FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT box;
    // The box is the bounds of both parts, 2, 1, 9, 6. Two apart rectangles make the region
    // complex.
    EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 6);
    EXPECT_EQ(GetPixel(c.dc(), 0, 0), CLR_INVALID);  // outside the clip region
    SelectClipRgn(c.dc(), nullptr);
    EXPECT_EQ(c.row(0), "..........");
    EXPECT_EQ(c.row(1), "..###.....");
    EXPECT_EQ(c.row(3), "..........");
    EXPECT_EQ(c.row(4), ".......##.");
    DeleteObject(clip);
    DeleteObject(more);
}

TEST_F(GdiPixels, ScrollDCMovesThePixelsAndReportsTheUncoveredArea) {
    HWND top = makeTop("top", 40, 30);
    pfRunUntilIdle();
    HDC dc = GetDC(top);
    SetPixel(dc, 10, 20, black);
    SetPixel(dc, 11, 21, black);
    RECT scroll{0, 0, 40, 30};
    // ScrollDC writes into an existing region, so an empty one is made first.
    HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
    RECT box;
    // Pixels move by +3, -5, so (10, 20) lands on (13, 15) and (11, 21) on (14, 16). Nothing moves
    // into columns 0 to 2 or rows 25 to 29. These strips form an L whose bounds are the whole 40 x
    // 30 area, hence the box checked below.
    ASSERT_TRUE(ScrollDC(dc, 3, -5, &scroll, &scroll, uncovered, &box));
    EXPECT_EQ(GetPixel(dc, 13, 15), black);
    EXPECT_EQ(GetPixel(dc, 14, 16), black);
    // This place now shows what was at (7, 25), which is white.
    EXPECT_EQ(GetPixel(dc, 10, 20), white);
    EXPECT_TRUE(PtInRegion(uncovered, 1, 10));   // the left strip
    EXPECT_TRUE(PtInRegion(uncovered, 20, 27));  // the bottom strip
    EXPECT_FALSE(PtInRegion(uncovered, 20, 10));
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 40);
    EXPECT_EQ(box.bottom, 30);
    DeleteObject(uncovered);
    ReleaseDC(top, dc);
    EXPECT_EQ(pfWindowPixel(top, 13, 15), black);
}

TEST_F(GdiPixels, BlitsCopyAndConvertMonochrome) {
    Canvas c(8, 4);
    const BYTE bits[] = {0xF0, 0, 0x0F, 0};  // two rows of 8 pixels, rows padded to 16 bits
    HBITMAP mono = CreateBitmap(8, 2, 1, 1, bits);
    HDC src = CreateCompatibleDC(c.dc());
    HGDIOBJ old = SelectObject(src, mono);
    SetTextColor(c.dc(), RGB(255, 0, 0));   // the colour of 0 bits
    SetBkColor(c.dc(), RGB(0, 0, 255));     // the colour of 1 bits
    // The highest bit is the leftmost pixel. Bitmap row 0 is 0xF0, so on canvas row 1 pixels 0 to
    // 3 take the background colour and 4 to 7 the text colour. Row 1 is 0x0F and lands on canvas
    // row 2 the other way round.
    BitBlt(c.dc(), 0, 1, 8, 2, src, 0, 0, SRCCOPY);
    EXPECT_EQ(c.at(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(c.at(7, 1), RGB(255, 0, 0));
    EXPECT_EQ(c.at(7, 2), RGB(0, 0, 255));
    EXPECT_EQ(c.at(0, 0), white);
    // DSTINVERT reads only the target, so no source device context is needed. Blue (0, 0, 255)
    // becomes yellow (255, 255, 0).
    BitBlt(c.dc(), 0, 0, 8, 4, nullptr, 0, 0, DSTINVERT);
    EXPECT_EQ(c.at(0, 0), black);
    EXPECT_EQ(c.at(0, 1), RGB(255, 255, 0));
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(mono);
}

TEST_F(GdiPixels, ColourCopiesKeepToTheClipAndTheSource) {
    // A 4 x 2 source (black left half, grey right half) copied with viewport offsets
    // on both ends, partly past the source's right edge and under a clip region.
    Canvas src(4, 2), c(10, 4);
    RECT left{0, 0, 2, 2}, right{2, 0, 4, 2};
    FillRect(src.dc(), &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(src.dc(), &right, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SetViewportOrgEx(c.dc(), 1, 0, nullptr);
    SetViewportOrgEx(src.dc(), -1, 0, nullptr);
    // Clip regions are in device units, so the viewport offset does not shift this one. It lets
    // only row 0 through.
    HRGN clip = CreateRectRgn(0, 0, 10, 1);
    SelectClipRgn(c.dc(), clip);
    // Source logical 1..6 is surface 0..5, of which 0..3 exist; device x 2..7.
    BitBlt(c.dc(), 1, 0, 6, 2, src.dc(), 1, 0, SRCCOPY);
    SelectClipRgn(c.dc(), nullptr);
    SetViewportOrgEx(c.dc(), 0, 0, nullptr);
    // Device x 2 to 5 receive the four source pixels. For x 6 and 7 the source has none, so the
    // canvas keeps its white there.
    const std::vector<COLORREF> row0 = {white, white, black, black, grey, grey, white, white, white, white};
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(c.at(x, 0), row0[size_t(x)]) << x;
        EXPECT_EQ(c.at(x, 1), white) << "clipped: " << x;
    }
    DeleteObject(clip);
}

TEST_F(GdiPixels, SelectedObjectsCannotBeDeletedAndEverythingMadeGoes) {
    int before = pfLiveGdiObjectCount();
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_DASH, 5, black);
    LOGPEN lp;
    ASSERT_EQ(GetObjectW(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnWidth.x, 1);   // styled pens are one pixel wide
    HBRUSH brush = CreateSolidBrush(grey);
    HRGN rgn = CreateRectRgn(0, 0, 4, 4);
    HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
    // Pen, brush, region and bitmap make four. The device context was also created after the first
    // count but is not among the objects counted.
    EXPECT_EQ(pfLiveGdiObjectCount(), before + 4);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
    SelectObject(dc, brush);
    HGDIOBJ oldBitmap = SelectObject(dc, bm);
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(bm));
    EXPECT_TRUE(DeleteObject(rgn));
    SaveDC(dc);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    // -1 names the most recent saved state, which had the dashed pen selected, so the white pen
    // chosen since is dropped.
    RestoreDC(dc, -1);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    SelectObject(dc, oldPen);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, oldBitmap);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(bm));
    // The handle died with the first delete, so deleting it again or asking for its data is
    // refused.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(GetObjectW(pen, sizeof lp, &lp), 0);
    DeleteDC(dc);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), nullptr);   // the handle of a deleted DC is dead
    EXPECT_EQ(pfLiveGdiObjectCount(), before);
}

TEST_F(GdiPixels, WindowPaintErasesWithTheClassBackgroundWithinTheUpdateRegion) {
    HWND top = makeTop("top", 30, 20);
    HWND child = makeChild(top, "child", 5, 5, 10, 10);
    pfRunUntilIdle();
    HDC dc = GetDC(top);
    RECT all{0, 0, 30, 20};
    // The device context of the parent also covers the child's area, so one fill blackens both
    // windows.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(top, dc);
    EXPECT_EQ(pfWindowPixel(child, 2, 2), black);   // the parent does not clip its children
    RECT part{0, 0, 10, 20};
    // The invalid part is columns 0 to 9. The child starts at x = 5, so its own columns 0 to 4 are
    // repainted: its pixel (2, 2) is at 7 in the parent and is erased, while (8, 8) is at 13 and
    // stays black.
    InvalidateRect(top, &part, TRUE);
    pfRunUntilIdle();
    EXPECT_EQ(pfWindowPixel(top, 1, 1), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(pfWindowPixel(top, 20, 1), black);
    EXPECT_EQ(pfWindowPixel(child, 2, 2), GetSysColor(COLOR_WINDOW));  // part of the child was invalid too
    EXPECT_EQ(pfWindowPixel(child, 8, 8), black);
}

} // namespace

namespace {

TEST_F(GdiPixels, BitmapResourcesLoadAsNewBitmaps) {
    HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t(0x4000));
    // Written as 0xRRGGBB, top row first: red and dark grey, then light grey and green. COLORREF
    // has red in its lowest byte, so the loaded pixels are compared through RGB().
    const uint32_t pixels[] = {0xFF0000, 0x808080, 0xC0C0C0, 0x00FF00};
    ASSERT_TRUE(pfRegisterBitmapResource(module, 10, 2, 2, pixels));
    // A bitmap is found only by module and number together. A wrong number fails, and so does the
    // right number under another module.
    EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(11)), nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(10)), nullptr);
    HBITMAP plain = LoadBitmapW(module, MAKEINTRESOURCEW(10));
    // Stretching 2 x 2 to 4 x 4 doubles each pixel, so (3, 1) comes from source (1, 0). The flag
    // turns 0x808080 into the 3D shadow colour and 0xC0C0C0 into the 3D face colour, and leaves
    // red and green alone.
    HBITMAP mapped = static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(10), IMAGE_BITMAP, 4, 4, LR_LOADMAP3DCOLORS));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(mapped, nullptr);
    BITMAP bm;
    GetObjectW(mapped, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 4);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, plain);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(128, 128, 128));
    SelectObject(dc, mapped);
    EXPECT_EQ(GetPixel(dc, 3, 1), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(GetPixel(dc, 0, 3), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(plain);
    DeleteObject(mapped);
}

// A changed scheme is what GetSysColor answers and what the same stock brush paints;
// a call naming an element the scheme does not know changes nothing.
TEST_F(GdiPixels, SetSysColorsChangesTheSchemeAndItsStockBrushes) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE), window = GetSysColor(COLOR_WINDOW);
    HBRUSH faceBrush = GetSysColorBrush(COLOR_BTNFACE);
    // The first element is valid and the second is not. The face colour must stay as it was, so
    // the list has to be checked before any entry is applied.
    const int bad[] = {COLOR_BTNFACE, 31};
    const COLORREF badValues[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    EXPECT_FALSE(SetSysColors(2, bad, badValues));
    EXPECT_FALSE(SetSysColors(1, nullptr, badValues));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), face);

    const int elements[] = {COLOR_BTNFACE, COLOR_WINDOW};
    // The extra top byte is not part of the colour and must not come back from GetSysColor.
    const COLORREF values[] = {0xFF000000u | RGB(10, 20, 30), RGB(40, 50, 60)};
    ASSERT_TRUE(SetSysColors(2, elements, values));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(10, 20, 30));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(40, 50, 60));
    // The handle stays the same and only its colour changes, so code that fetched the brush
    // earlier paints the new scheme too.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), faceBrush);
    Canvas c(4, 4);
    RECT all{0, 0, 4, 4};
    FillRect(c.dc(), &all, faceBrush);
    EXPECT_EQ(c.at(2, 2), RGB(10, 20, 30));

    // The scheme outlives the test, so both colours are put back for the tests that follow.
    const COLORREF before[] = {face, window};
    ASSERT_TRUE(SetSysColors(2, elements, before));
    FillRect(c.dc(), &all, faceBrush);
    EXPECT_EQ(c.at(2, 2), face);
}

TEST_F(GdiPixels, ScrollWindowMovesThePixelsAndInvalidatesWhatIsUncovered) {
    HWND top = makeTop("top", 40, 30);
    pfRunUntilIdle();
    HDC dc = GetDC(top);
    SetPixel(dc, 5, 25, black);
    ReleaseDC(top, dc);
    std::vector<RECT> painted;
    setHook([&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        // BeginPaint empties the update region. Without it WM_PAINT would keep coming and the loop
        // would not become idle.
        BeginPaint(h, &ps);
        painted.push_back(ps.rcPaint);
        EndPaint(h, &ps);
        *r = 0;
        return true;
    });
    // Null rectangles mean the whole client area. Moving up by 10 takes the pixel from y = 25 to
    // 15 at once and leaves rows 20 to 29 to be painted later.
    ScrollWindowEx(top, 0, -10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    EXPECT_EQ(pfWindowPixel(top, 5, 15), black);
    pfRunUntilIdle();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].top, 20);
    EXPECT_EQ(painted[0].bottom, 30);
    EXPECT_EQ(painted[0].right, 40);
}

TEST_F(GdiPixels, HugeShapesCostWhatShowsAndWideLinesHaveRoundEnds) {
    Canvas c(20, 12);
    HPEN wide = CreatePen(PS_SOLID, 5, black);
    HGDIOBJ old = SelectObject(c.dc(), wide);
    // The pen reaches two pixels to each side of the line, so rows 4 to 8 are painted and columns
    // 2 to 16 on the middle row. At row 4 the round ends are one pixel shorter on each side.
    MoveToEx(c.dc(), 4, 6, nullptr);
    LineTo(c.dc(), 14, 6);
    EXPECT_EQ(c.row(6), "..###############...");   // round ends, centred on both end points
    EXPECT_EQ(c.row(4), "...#############....");
    EXPECT_EQ(c.row(3), "....................");
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    // The width, 4000000000, does not fit a signed 32-bit integer, and walking the outline or the
    // line below pixel by pixel would take billions of steps for a canvas of 20 x 12.
    Ellipse(c.dc(), -2000000000, -2000000000, 2000000000, 2000000000);
    MoveToEx(c.dc(), -2000000000, 1, nullptr);
    LineTo(c.dc(), 2000000000, 1);
    EXPECT_EQ(c.row(1), "####################");
    POINT tri[] = {{-2000000000, 11}, {2000000000, 11}, {0, -2000000000}};
    Polygon(c.dc(), tri, 3);
    SelectObject(c.dc(), old);
    DeleteObject(wide);
}

} // namespace
