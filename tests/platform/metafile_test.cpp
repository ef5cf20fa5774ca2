/*
 * Metafiles: what a metafile DC records plays back into a raster as the same
 * pixels as drawing there directly; the enhanced header's fields; the Windows
 * metafile form parses as one; damaged bits are refused or cut short, never
 * read beyond.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "canvas_fixture.h"
#include "platform/dib.h"
#include "platform/icon.h"
#include "platform/journal.h"
#include "platform/gdi.h"
#include "platform/metafile.h"
#include "platform/paint.h"
#include "platform/region.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/text.h"

namespace {

// The scenes are laid out for this size, and a pixel index i maps back to x = i % W, y = i / W.
// The scaled scene fits as well: at twice its size it reaches x = 140 and y = 116.
constexpr int W = 160, H = 120;

// A white W x H canvas.
struct Canvas : pftest::Canvas {
    Canvas() : pftest::Canvas(W, H) {}
};

// Selects a new object, deleting it again when the scene ends.
struct Held {
    // Several of these in one scope end in reverse order, and that is needed: the later one's old
    // object may be the earlier one's obj. In shapes the hatch brush gives way to the solid brush,
    // and only then does the solid brush give way to the DC's first one.
    HDC dc;
    HGDIOBJ obj, old;
    Held(HDC d, HGDIOBJ o) : dc(d), obj(o), old(SelectObject(d, o)) {}
    ~Held() {
        // Deselected first, since an object still selected into a DC must not be deleted.
        SelectObject(dc, old);
        DeleteObject(obj);
    }
};

// Callers pass negative heights, which ask for a character height rather than a cell height. The
// escapement is in tenths of a degree counterclockwise, so 900 runs straight up and 450 rises at
// 45 degrees.
HFONT font(int height, int weight, const char16_t* face, int escapement = 0, bool italic = false, bool underline = false) {
    // Zeroing the structure also ends the face name, because the copy below brings no terminator.
    // A face must therefore stay shorter than LF_FACESIZE, 32 characters with the terminator.
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfEscapement = escapement;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    std::u16string f = face;
    std::copy(f.begin(), f.end(), lf.lfFaceName);
    return CreateFontIndirectW(&lf);
}

void shapes(HDC dc) {
    Held pen(dc, CreatePen(PS_SOLID, 3, RGB(200, 0, 0)));
    Held brush(dc, CreateSolidBrush(RGB(0, 120, 255)));
    Rectangle(dc, 10, 10, 60, 40);
    Ellipse(dc, 70, 10, 150, 60);
    // In transparent mode the gaps of the hatch leave the paper as it is; in opaque mode further
    // down the same brush fills them with the yellow background colour.
    SetBkMode(dc, TRANSPARENT);
    Held hatch(dc, CreateHatchBrush(HS_DIAGCROSS, RGB(0, 140, 0)));
    RoundRect(dc, 10, 50, 70, 110, 16, 12);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 255, 0));
    Ellipse(dc, 80, 70, 140, 110);
}

void lines(HDC dc) {
    Held pen(dc, CreatePen(PS_DASH, 1, RGB(0, 0, 160)));
    MoveToEx(dc, 5, 5, nullptr);
    LineTo(dc, 150, 40);
    LineTo(dc, 20, 110);
    POINT zig[] = {{30, 20}, {50, 60}, {70, 20}, {90, 60}};
    Polyline(dc, zig, 4);
    Held wide(dc, CreatePen(PS_SOLID, 5, RGB(90, 0, 90)));
    MoveToEx(dc, 100, 100, nullptr);
    // PolylineTo starts at the current position (100,100) and moves it to its last point
    // (150,100). The XOR line below starts from there, so the recording has to carry the position
    // across.
    POINT to[] = {{120, 80}, {150, 100}};
    PolylineTo(dc, to, 2);
    SetROP2(dc, R2_XORPEN);
    LineTo(dc, 100, 60);
}

void polygons(HDC dc) {
    Held brush(dc, CreateSolidBrush(RGB(250, 150, 0)));
    // The five points form a star whose middle is wound twice: WINDING fills it and ALTERNATE
    // leaves it out. The second star lies exactly on the first, as the offset between them is
    // zero, so the middle keeps the paint of the first call.
    POINT star[] = {{80, 5}, {100, 110}, {10, 40}, {150, 40}, {60, 110}};
    SetPolyFillMode(dc, WINDING);
    Polygon(dc, star, 5);
    SetPolyFillMode(dc, ALTERNATE);
    OffsetViewportOrgEx(dc, 0, 0, nullptr);
    Polygon(dc, star, 5);
}

void text(HDC dc) {
    Held f(dc, font(-14, FW_BOLD, u"Arial"));
    SetTextColor(dc, RGB(180, 0, 0));
    TextOutW(dc, 4, 4, u"Quarterly total", 15);
    SetBkColor(dc, RGB(220, 220, 255));
    // The reference point becomes the right end of the baseline, so this text ends at x = 150 and
    // stands on y = 40.
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    TextOutW(dc, 150, 40, u"right 123.45", 12);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetBkMode(dc, TRANSPARENT);
    // The text starts at y = 48 and the clip at y = 50, so its top two rows are cut, as is
    // everything from x = 60 on.
    RECT clip{10, 50, 60, 60};
    ExtTextOutW(dc, 10, 48, ETO_CLIPPED, &clip, u"clipped text here", 17, nullptr);
    Held g(dc, font(-11, FW_NORMAL, u"Times New Roman", 0, true, true));
    RECT box{10, 64, 150, 118};
    // The length -1 means the text ends at its NUL. The ampersand is not drawn but underlines the
    // c that follows it.
    DrawTextW(dc, u"A longer text that wraps\tover lines, &centred", -1, &box, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS);
    SetTextCharacterExtra(dc, 2);
    TextOutW(dc, 90, 100, u"wide", 4);
}

void turnedText(HDC dc) {
    Held f(dc, font(-16, FW_NORMAL, u"Arial", 900));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 40, 110, u"upwards", 7);
    Held g(dc, font(-12, FW_NORMAL, u"Arial", 450));
    SetTextAlign(dc, TA_CENTER | TA_BOTTOM);
    TextOutW(dc, 110, 80, u"slanted", 7);
}

void clipping(HDC dc) {
    Held brush(dc, CreateSolidBrush(RGB(0, 160, 160)));
    int level = SaveDC(dc);
    // The clip is now 20..100 by 20..80 less a 20 x 20 hole at (40,40), so the large rectangle
    // shows as a frame of paint around the hole.
    IntersectClipRect(dc, 20, 20, 100, 80);
    ExcludeClipRect(dc, 40, 40, 60, 60);
    Rectangle(dc, 0, 0, 150, 110);
    // Restoring to the saved level drops both clip changes at once; the region selected next
    // starts from an unclipped DC.
    RestoreDC(dc, level);
    HRGN r = CreateRectRgn(110, 10, 150, 50);
    HRGN s = CreateRectRgn(120, 30, 158, 100);
    CombineRgn(r, r, s, RGN_OR);
    // The DC takes a copy of the region, so r stays the scene's to delete.
    SelectClipRgn(dc, r);
    Ellipse(dc, 100, 0, 160, 110);
    // A null region removes the clip; otherwise the last rectangle, which lies outside both
    // regions, would not show.
    SelectClipRgn(dc, nullptr);
    DeleteObject(r);
    DeleteObject(s);
    Rectangle(dc, 5, 90, 30, 115);
}

void origins(HDC dc) {
    SetViewportOrgEx(dc, 30, 20, nullptr);
    Rectangle(dc, 0, 0, 40, 30);
    // A point lands at logical minus window origin plus viewport origin. The second rectangle's
    // corner (0,0) therefore falls at 0 + 5 + 30 = 35 across and 0 + 60 + 20 = 80 down.
    SetWindowOrgEx(dc, -5, -60, nullptr);
    Held brush(dc, CreateHatchBrush(HS_CROSS, RGB(200, 0, 200)));
    SetBrushOrgEx(dc, 3, 1, nullptr);
    Rectangle(dc, 0, 0, 60, 30);
    SetViewportOrgEx(dc, 0, 0, nullptr);
}

void fills(HDC dc) {
    RECT a{5, 5, 60, 50};
    FillRect(dc, &a, GetSysColorBrush(COLOR_BTNFACE));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT b{70, 5, 150, 50};
    FrameRect(dc, &b, red);
    DeleteObject(red);
    RECT c{20, 20, 100, 70};
    // The inverted area covers part of the filled box, part of the frame and bare paper, so the
    // result depends on what was drawn before it.
    InvertRect(dc, &c);
    for (int i = 0; i < 40; i += 2) SetPixel(dc, 10 + i, 100, RGB(0, i * 6, 200));
    Held brush(dc, CreateSolidBrush(RGB(10, 200, 10)));
    PatBlt(dc, 100, 60, 40, 40, PATCOPY);
    // PATINVERT combines brush and destination by XOR. Where this square overlaps the one above,
    // 100..120 by 80..100, the two equal colours cancel to black; on white paper the result is
    // RGB(245, 55, 245).
    PatBlt(dc, 90, 80, 30, 30, PATINVERT);
}

void patterns(HDC dc) {
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP colour = CreateCompatibleBitmap(dc, 8, 8);
    HGDIOBJ old = SelectObject(mem, colour);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetPixel(mem, x, y, (x + y) % 3 ? RGB(250, 200, 0) : RGB(0, 60, 120));
    // The bitmap is taken out of the memory DC before a brush is made from it, and that DC is
    // deleted without holding it.
    SelectObject(mem, old);
    DeleteDC(mem);
    const WORD dots[8] = {0x5500, 0xAA00, 0x5500, 0xAA00, 0xF000, 0x0F00, 0x8100, 0x1800};
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, dots);
    {
        Held brush(dc, CreatePatternBrush(colour));
        Rectangle(dc, 5, 5, 80, 60);
    }
    // A one-bit pattern has no colours of its own: its 0 bits take the DC's text colour and its 1
    // bits the background colour at the time of drawing, so both are set first.
    SetTextColor(dc, RGB(200, 0, 0));
    SetBkColor(dc, RGB(0, 0, 200));
    Held brush(dc, CreatePatternBrush(mono));
    Ellipse(dc, 60, 30, 150, 110);
    RECT r{5, 70, 50, 115};
    FillRect(dc, &r, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    // A pattern brush keeps its own copy of the bitmap, so the bitmaps may go while the brush is
    // still selected.
    DeleteObject(colour);
    DeleteObject(mono);
}

void bitmaps(HDC dc) {
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bm = CreateCompatibleBitmap(dc, 20, 16);
    HGDIOBJ old = SelectObject(mem, bm);
    // The factors keep each channel within a byte: 19 * 12 = 228, 15 * 15 = 225, and x ^ y is at
    // most 31, giving 248.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) SetPixel(mem, x, y, RGB(x * 12, y * 15, (x ^ y) * 8));
    BitBlt(dc, 5, 5, 20, 16, mem, 0, 0, SRCCOPY);
    // A 15 x 12 part of the source is drawn at 60 x 48, four times its size both ways.
    StretchBlt(dc, 30, 5, 60, 48, mem, 2, 2, 15, 12, SRCCOPY);
    BitBlt(dc, 100, 5, 20, 16, mem, 0, 0, SRCAND);
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    BITMAPINFO info = pfTopDown32Info(4, 3);
    uint32_t px[12];
    // The shift cycles through 0, 8 and 16, giving red, green and blue in turn. As a row has four
    // pixels and the cycle three, the rows start with red, green and blue, so a row flipped or
    // shifted by mistake shows.
    for (int i = 0; i < 12; ++i) px[i] = 0x00FF0000u >> (i % 3 * 8);
    StretchDIBits(dc, 10, 60, 40, 30, 0, 0, 4, 3, px, &info, DIB_RGB_COLORS, SRCCOPY);
    SetDIBitsToDevice(dc, 100, 60, 4, 3, 0, 0, 0, 3, px, &info, DIB_RGB_COLORS);
}

void icons(HDC dc) {
    // A masked icon, black where the paper shows through.
    uint32_t px[16 * 16];
    uint8_t mask[16 * 16];
    for (int i = 0; i < 16 * 16; ++i) {
        int x = i % 16, y = i / 16;
        // Marks the pixels outside a circle of radius 6 around (8,8) as see-through. They are
        // black in the colour data, so a lost mask would show as a black square.
        mask[i] = (x - 8) * (x - 8) + (y - 8) * (y - 8) > 36;
        px[i] = mask[i] ? 0xFF000000u : 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16);
    }
    HICON icon = pfCreateIconFromPixels(16, 16, px, mask, false, TRUE, 0, 0);
    // Both icons lie wholly on this coloured area, so their masked corners have to show the
    // highlight colour.
    RECT under{0, 0, 80, 60};
    FillRect(dc, &under, GetSysColorBrush(COLOR_HIGHLIGHT));
    // A width and height of 0 without DI_DEFAULTSIZE draw the icon at its own 16 x 16; the next
    // call stretches it to 32 x 32.
    DrawIconEx(dc, 10, 10, icon, 0, 0, 0, nullptr, DI_NORMAL);
    DrawIconEx(dc, 40, 20, icon, 32, 32, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
}

void focusAndPrefixes(HDC dc) {
    RECT under{0, 0, 90, 70};
    FillRect(dc, &under, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    // Besides two overlapping ordinary rectangles these include a row one pixel high, a column one
    // pixel wide and a 2 x 2 square, where the sides of the frame coincide.
    RECT focus[] = {{5, 5, 60, 30}, {20, 20, 80, 60}, {100, 10, 150, 11}, {100, 20, 101, 60}, {110, 30, 112, 32}};
    for (const RECT& r : focus) DrawFocusRect(dc, &r);
    // Drawn twice it is gone again.
    RECT twice{120, 40, 150, 60};
    DrawFocusRect(dc, &twice);
    DrawFocusRect(dc, &twice);
    SetBrushOrgEx(dc, 1, 0, nullptr);
    RECT odd{60, 70, 100, 90};
    DrawFocusRect(dc, &odd);
    Held f(dc, font(-13, FW_NORMAL, u"Arial"));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 100, 0));
    RECT menu{5, 90, 80, 110};
    // "&F" draws an underlined F, while "&&" draws a single ampersand.
    DrawTextW(dc, u"&File && Save", -1, &menu, DT_SINGLELINE);
    // At 25 pixels wide this box is narrower than its text, and without DT_NOCLIP the text is cut
    // at the edge.
    RECT cut{85, 95, 110, 118};
    DrawTextW(dc, u"Total &wages", -1, &cut, DT_SINGLELINE);
    RECT only{120, 95, 158, 118};
    SetTextColor(dc, RGB(200, 0, 0));
    // DT_PREFIXONLY draws just the underline where the x would stand, and none of the letters.
    DrawTextW(dc, u"Ne&xt", -1, &only, DT_SINGLELINE | DT_PREFIXONLY);
}

// A scene may use nothing but the DC it is given and must free what it creates, because it runs
// once on a canvas and again on a metafile DC. It may leave modes, colours and origins changed, as
// each run gets a fresh DC.
struct Scene {
    const char* name;
    std::function<void(HDC)> draw;
};

const Scene scenes[] = {
    {"shapes", shapes}, {"lines", lines}, {"polygons", polygons}, {"text", text}, {"turned text", turnedText},
    {"clipping", clipping}, {"origins", origins}, {"fills", fills}, {"patterns", patterns}, {"bitmaps", bitmaps}, {"icons", icons},
    {"focus and prefixes", focusAndPrefixes},
};

// Records a scene in memory, the null file name meaning no file, and hands the caller a metafile
// to delete. The pens and brushes of the scene are already gone when the recording closes, so the
// playback has to make its own from the records.
HENHMETAFILE record(const std::function<void(HDC)>& draw, const char16_t* description = nullptr) {
    HDC mf = CreateEnhMetaFileW(nullptr, nullptr, nullptr, description);
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be used in
    // a function that has one.
    EXPECT_NE(mf, nullptr);
    draw(mf);
    return CloseEnhMetaFile(mf);
}

ENHMETAHEADER headerOf(HENHMETAFILE emf) {
    ENHMETAHEADER h{};
    // On success the call returns the number of bytes copied, here the whole structure.
    EXPECT_EQ(GetEnhMetaFileHeader(emf, sizeof h, &h), sizeof h);
    return h;
}

TEST(Metafile, PlaysBackAsTheSamePixelsAsDrawingDirectly) {
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        // Counted before the canvases exist and anew for each scene, so a leak is reported under
        // the scene that caused it.
        int gdi = pfLiveGdiObjectCount(), dcs = pfLiveDCCount();
        Canvas direct, played;
        s.draw(direct.dc());
        HENHMETAFILE emf = record(s.draw);
        ASSERT_NE(emf, nullptr);
        ENHMETAHEADER h = headerOf(emf);
        // Played at the place and size it was recorded.
        RECT at{h.rclBounds.left, h.rclBounds.top, h.rclBounds.right + 1, h.rclBounds.bottom + 1};
        // The header's bounds include their last row and column while a RECT leaves them out,
        // hence the + 1: bounds of 10..49 are played into 10..50. Without it the picture would be
        // squeezed by a pixel.
        ASSERT_TRUE(PlayEnhMetaFile(played.dc(), emf, &at));
        std::vector<COLORREF> a = direct.pixels(), b = played.pixels();
        int differ = 0, first = -1;
        // The count rises at each mismatch, and the test for zero sees the value before the
        // increment, so only the first index is kept. It stays -1 when all pixels agree.
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && differ++ == 0) first = int(i);
        EXPECT_EQ(differ, 0) << "first at " << first % W << "," << first / W;
        // The play leaves the DC's state as it found it.
        EXPECT_EQ(GetBkMode(played.dc()), OPAQUE);
        EXPECT_EQ(GetTextColor(played.dc()), RGB(0, 0, 0));
        RECT clip;
        // The clip box has to reach the full width again, which shows that a clip set by the scene
        // did not outlive the play.
        GetClipBox(played.dc(), &clip);
        EXPECT_EQ(clip.right, W);
        DeleteEnhMetaFile(emf);
        // Nothing the recording or the play made outlives them: only the
        // two canvases remain.
        EXPECT_EQ(pfLiveGdiObjectCount(), gdi + 2);
        EXPECT_EQ(pfLiveDCCount(), dcs + 2);
    }
    EXPECT_EQ(pfLiveMetafileCount(), 0);
}

// A small scene with every coordinate and length multiplied by kx across and
// ky down, drawn as a user would scale it by hand: pen widths follow kx, the
// font's height ky, the text's advances kx.
void scaledScene(HDC dc, int kx, int ky) {
    Held pen(dc, CreatePen(PS_SOLID, 2 * kx, RGB(200, 0, 0)));
    Held brush(dc, CreateSolidBrush(RGB(0, 120, 255)));
    Rectangle(dc, 4 * kx, 4 * ky, 30 * kx, 20 * ky);
    Ellipse(dc, 34 * kx, 4 * ky, 70 * kx, 28 * ky);
    MoveToEx(dc, 2 * kx, 50 * ky, nullptr);
    LineTo(dc, 70 * kx, 36 * ky);
    RECT fill{40 * kx, 40 * ky, 60 * kx, 55 * ky};
    FillRect(dc, &fill, GetSysColorBrush(COLOR_HIGHLIGHT));
    int level = SaveDC(dc);
    IntersectClipRect(dc, 6 * kx, 30 * ky, 24 * kx, 56 * ky);
    Ellipse(dc, 2 * kx, 26 * ky, 36 * kx, 58 * ky);
    RestoreDC(dc, level);
    Held f(dc, font(-10 * ky, FW_NORMAL, u"Arial"));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    // The advances are given outright because glyph widths are rounded per font size. With 7 units
    // each, the letters start 7 pixels apart at scale 1 and exactly 14 at scale 2.
    const int dx[] = {7 * kx, 7 * kx, 7 * kx, 7 * kx};
    ExtTextOutW(dc, 8 * kx, 56 * ky, 0, nullptr, u"Sums", 4, dx);
}

// Counts the pixels of `got` that differ from `want` away from an edge of
// `want`. Scaling a picture and drawing it at the larger size round the ends
// of slanted and curved edges differently by a pixel, so a difference is
// allowed only on a pixel of `want` whose neighbour across, down, left or up
// has another colour; anything wrong inside a shape or off by more shows.
int differencesOffEdges(const std::vector<COLORREF>& want, const std::vector<COLORREF>& got, int* first) {
    int count = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            size_t i = size_t(y) * W + size_t(x);
            if (want[i] == got[i]) continue;
            bool edge = false;
            const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& d : step) {
                int nx = x + d[0], ny = y + d[1];
                // The bounds are tested before the neighbour is read, so pixels at the rim simply
                // have fewer neighbours. Only the wanted picture decides what an edge is; stray
                // paint in a plain area is therefore counted whatever its own shape.
                if (nx >= 0 && ny >= 0 && nx < W && ny < H && want[size_t(ny) * W + size_t(nx)] != want[i]) edge = true;
            }
            // Written only at the first counted difference, so the caller sets a starting value.
            if (!edge && count++ == 0) *first = int(i);
        }
    return count;
}

TEST(Metafile, StretchedAndMappedPicturesMatchTheSceneDrawnLarger) {
    struct Case {
        const char* name;
        // The directly drawn scene uses these factors, while the recording may get there through
        // its mapping, the rectangle it is played into, or both.
        int kx, ky;                              // the scale the play must reach
        std::function<void(HDC)> record;
        // The rectangle played into, from the header's inclusive bounds.
        std::function<RECT(const RECT&)> into;
    };
    auto asRecorded = [](const RECT& b) { return RECT{b.left, b.top, b.right + 1, b.bottom + 1}; };
    const Case cases[] = {
        {"played into a rectangle twice the size", 2, 2, [](HDC dc) { scaledScene(dc, 1, 1); },
         [](const RECT& b) { return RECT{2 * b.left, 2 * b.top, 2 * (b.right + 1), 2 * (b.bottom + 1)}; }},
        {"recorded with doubling extents", 2, 2,
         [](HDC dc) {
             // Extents of 100 onto 200 turn each unit into two pixels, so the scene is recorded at
             // scale 1 and its bounds are already doubled. It is then played without further
             // scaling.
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExtEx(dc, 100, 100, nullptr);
             SetViewportExtEx(dc, 200, 200, nullptr);
             scaledScene(dc, 1, 1);
         },
         asRecorded},
        {"recorded anisotropic, wide", 2, 1,
         [](HDC dc) {
             SetMapMode(dc, MM_ANISOTROPIC);
             // Across, 50 units map to 100 pixels, a factor of 2; down, 70 map to 70, a factor of
             // 1.
             SetWindowExtEx(dc, 50, 70, nullptr);
             SetViewportExtEx(dc, 100, 70, nullptr);
             scaledScene(dc, 1, 1);
         },
         asRecorded},
        {"recorded isotropic: the smaller scale on both axes", 2, 2,
         [](HDC dc) {
             SetMapMode(dc, MM_ISOTROPIC);
             // The extents ask for 300 / 100 = 3 across and 200 / 100 = 2 down, and isotropic mode
             // takes the smaller for both. The window extent is set first because the viewport
             // extent is fitted to it.
             SetWindowExtEx(dc, 100, 100, nullptr);
             SetViewportExtEx(dc, 300, 200, nullptr);
             scaledScene(dc, 1, 1);
         },
         asRecorded},
        {"recorded shrinking, played twice the size", 2, 2,
         [](HDC dc) {
             SetMapMode(dc, MM_ANISOTROPIC);
             // The mapping halves: the scene drawn at scale 2 is recorded at 2 * 1/2 = 1, and the
             // doubled rectangle brings it back to 2.
             SetWindowExtEx(dc, 200, 200, nullptr);
             SetViewportExtEx(dc, 100, 100, nullptr);
             scaledScene(dc, 2, 2);
         },
         [](const RECT& b) { return RECT{2 * b.left, 2 * b.top, 2 * (b.right + 1), 2 * (b.bottom + 1)}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas direct, played;
        scaledScene(direct.dc(), c.kx, c.ky);
        HENHMETAFILE emf = record(c.record);
        ASSERT_NE(emf, nullptr);
        ENHMETAHEADER h = headerOf(emf);
        RECT at = c.into(h.rclBounds);
        ASSERT_TRUE(PlayEnhMetaFile(played.dc(), emf, &at));
        int first = -1;
        EXPECT_EQ(differencesOffEdges(direct.pixels(), played.pixels(), &first), 0)
            << "first at " << first % W << "," << first / W;
        DeleteEnhMetaFile(emf);
    }
}

TEST(Metafile, PlayingIntoADoubledRectangleDoublesTheDrawing) {
    HENHMETAFILE emf = record([](HDC dc) {
        Held brush(dc, CreateSolidBrush(RGB(0, 0, 255)));
        // This is a stock pen, which the holder's DeleteObject leaves alone.
        Held pen(dc, GetStockObject(NULL_PEN));
        Rectangle(dc, 10, 10, 31, 21);   // a null pen fills to one short of the corner
    });
    Canvas c;
    ENHMETAHEADER h = headerOf(emf);
    EXPECT_EQ(h.rclBounds.left, 10);
    EXPECT_EQ(h.rclBounds.right, 30);
    // The inclusive bounds 10..30 are 21 pixels wide, so the target is 42 wide. The samples keep
    // clear of its border: x = 38 has to be blue and x = 44 still paper.
    RECT at{0, 0, 2 * (h.rclBounds.right - h.rclBounds.left + 1), 2 * (h.rclBounds.bottom - h.rclBounds.top + 1)};
    PlayEnhMetaFile(c.dc(), emf, &at);
    EXPECT_EQ(GetPixel(c.dc(), 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc(), at.right - 4, at.bottom - 4), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc(), at.right + 2, 2), RGB(255, 255, 255));
    DeleteEnhMetaFile(emf);
}

TEST(Metafile, ScrollingAMetafileDCIsRefused) {
    // Its pixels are wherever the picture is played, so there is nothing to
    // move: the call fails and leaves no record.
    HDC mf = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    Rectangle(mf, 0, 0, 40, 40);
    RECT update{1, 2, 3, 4};
    EXPECT_FALSE(ScrollDC(mf, 0, 10, nullptr, nullptr, nullptr, &update));
    HENHMETAFILE emf = CloseEnhMetaFile(mf);
    HENHMETAFILE plain = record([](HDC dc) { Rectangle(dc, 0, 0, 40, 40); });
    // Equal sizes show that the refused call added no record, since each record takes at least 8
    // bytes.
    EXPECT_EQ(GetEnhMetaFileBits(emf, 0, nullptr), GetEnhMetaFileBits(plain, 0, nullptr));
    DeleteEnhMetaFile(plain);
    DeleteEnhMetaFile(emf);
}

TEST(Metafile, PlaysIntoADCWithoutPixels) {
    // A journal DC stands for a printer: the calls arrive as drawn, offset
    // to the rectangle played into.
    HENHMETAFILE emf = record([](HDC dc) {
        Rectangle(dc, 10, 10, 50, 30);
        TextOutW(dc, 12, 14, u"Total", 5);
    });
    ENHMETAHEADER h = headerOf(emf);
    HDC journal = pfCreateJournalDC();
    // Shifts the target by 100 pixels, the right side by 101 for the inclusive bound. The
    // rectangle recorded at 10..50 therefore reaches the journal as 110..150.
    RECT at{h.rclBounds.left + 100, h.rclBounds.top, h.rclBounds.right + 101, h.rclBounds.bottom + 1};
    ASSERT_TRUE(PlayEnhMetaFile(journal, emf, &at));
    std::string calls = pfJournalCalls(journal);
    EXPECT_NE(calls.find("Rectangle(110,10,150,30)"), std::string::npos) << calls;
    EXPECT_NE(calls.find("Total"), std::string::npos) << calls;
    DeleteDC(journal);
    DeleteEnhMetaFile(emf);
}

TEST(Metafile, HeaderDescribesTheRecording) {
    // An array and not a pointer, because the NULs are part of the description: 41 characters and
    // three NULs are compared below.
    const char16_t description[] = u"Zelvantorium Tabulaform Enhanced Metafile\0\0\0";
    HENHMETAFILE emf = record([](HDC dc) { Rectangle(dc, 10, 10, 50, 30); }, description);
    // With no buffer the call only reports the size needed. A buffer even one byte short gets 0
    // back instead of part of the data.
    UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    std::vector<BYTE> bits(size);
    ASSERT_EQ(GetEnhMetaFileBits(emf, size, bits.data()), size);
    EXPECT_EQ(GetEnhMetaFileBits(emf, size - 1, bits.data()), 0u);
    EXPECT_EQ(GetEnhMetaFileHeader(emf, 0, nullptr), 108u);

    ENHMETAHEADER h = headerOf(emf);
    EXPECT_EQ(h.iType, 1u);
    EXPECT_EQ(h.dSignature, DWORD(ENHMETA_SIGNATURE));
    EXPECT_EQ(h.nVersion, 0x10000u);
    EXPECT_EQ(h.nBytes, size);
    EXPECT_EQ(h.rclBounds.left, 10);
    EXPECT_EQ(h.rclBounds.top, 10);
    // The rectangle was drawn to 50 by 30, but its right and bottom edges are exclusive, so the
    // last pixels touched are 49 and 29.
    EXPECT_EQ(h.rclBounds.right, 49);
    EXPECT_EQ(h.rclBounds.bottom, 29);
    EXPECT_EQ(h.szlDevice.cx, 1024);
    EXPECT_EQ(h.szlDevice.cy, 768);
    EXPECT_GT(h.szlMillimeters.cx, 0);
    EXPECT_EQ(h.szlMicrometers.cx, h.szlMillimeters.cx * 1000);
    // The frame is the bounds in hundredths of a millimetre.
    EXPECT_EQ(h.rclFrame.right, std::lround(49.0 * h.szlMillimeters.cx * 100 / 1024));

    // The first bytes are the header record itself, little-endian.
    auto u32 = [&](size_t at) { return uint32_t(bits[at] | bits[at + 1] << 8 | bits[at + 2] << 16 | bits[at + 3] << 24); };
    EXPECT_EQ(u32(0), 1u);
    // Stored low byte first, this value is the bytes 20 45 4D 46, which read as " EMF" in the next
    // check.
    EXPECT_EQ(u32(40), 0x464D4520u);
    std::string signature(reinterpret_cast<const char*>(&bits[40]), 4);
    EXPECT_EQ(signature, " EMF");
    EXPECT_EQ(u32(48), size);

    // Walking the records: the count, the end record last, every record inside.
    size_t at = 0;
    uint32_t records = 0, last = 0;
    // Each record starts with its type and its size in bytes, the size counting these 8 bytes too,
    // so adding it leads to the next record.
    while (at + 8 <= size) {
        uint32_t n = u32(at + 4);
        // A size of 0 would keep the walk in place for ever, so a bad size ends the test here.
        ASSERT_GE(n, 8u);
        ASSERT_EQ(n % 4, 0u);
        last = u32(at);
        at += n;
        ++records;
    }
    // The sizes have to add up to the exact length; a last record reaching past the end would
    // leave the position beyond it.
    EXPECT_EQ(at, size);
    EXPECT_EQ(records, h.nRecords);
    // Type 14 is the end-of-file record.
    EXPECT_EQ(last, 14u);
    EXPECT_GE(h.nHandles, 3);   // index 0 and at least a pen and a brush

    // The description with all three NULs.
    std::u16string want(description, 41 + 3);
    // The length is counted in characters and includes the NULs: 41 + 3 = 44.
    ASSERT_EQ(h.nDescription, want.size());
    EXPECT_EQ(h.offDescription, 108u);
    std::u16string got;
    // Two bytes per character, low byte first, starting at 108 right behind the header.
    for (size_t i = 0; i < h.nDescription; ++i) got.push_back(char16_t(bits[108 + 2 * i] | bits[109 + 2 * i] << 8));
    EXPECT_EQ(got, want);
    DeleteEnhMetaFile(emf);
}

TEST(Metafile, GivenFrameAndEmptyRecording) {
    // The frame is in hundredths of a millimetre, so this is 25.4 by 12.7 mm, one inch by half an
    // inch. A frame given by the caller is kept and not worked out from the drawing.
    RECT frame{0, 0, 2540, 1270};
    HDC mf = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    HENHMETAFILE emf = CloseEnhMetaFile(mf);
    ENHMETAHEADER h = headerOf(emf);
    EXPECT_EQ(h.rclFrame.right, 2540);
    EXPECT_EQ(h.rclFrame.bottom, 1270);
    // As the bounds are inclusive, a right side of 0 could still mean one column of pixels; -1
    // says there is none.
    EXPECT_EQ(h.rclBounds.right, -1);   // nothing drawn
    EXPECT_EQ(h.nDescription, 0u);
    EXPECT_EQ(h.nRecords, 2u);          // header and end
    // The first close used up the DC, so a second one has nothing to return.
    EXPECT_EQ(CloseEnhMetaFile(mf), nullptr);
    DeleteEnhMetaFile(emf);
}

TEST(Metafile, MetafileDCMeasuresAndKeepsItsMapping) {
    HDC mf = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    HDC wmf = CreateMetaFileW(nullptr);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(mf)), DWORD(OBJ_ENHMETADC));
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(wmf)), DWORD(OBJ_METADC));
    EXPECT_EQ(GetDeviceCaps(wmf, TECHNOLOGY), DT_METAFILE);
    EXPECT_EQ(GetDeviceCaps(mf, TECHNOLOGY), DT_RASDISPLAY);
    // Each kind closes only as itself.
    EXPECT_EQ(CloseEnhMetaFile(wmf), nullptr);
    EXPECT_EQ(CloseMetaFile(mf), nullptr);
    // The refused close above must leave the DC usable, so it can still be closed as its own kind
    // here.
    DeleteMetaFile(CloseMetaFile(wmf));
    HDC screen = GetDC(nullptr);
    SIZE a{}, b{};
    GetTextExtentPoint32W(mf, u"measure me", 10, &a);
    GetTextExtentPoint32W(screen, u"measure me", 10, &b);
    // With no reference DC given, text is measured as on the screen.
    EXPECT_EQ(a.cx, b.cx);
    EXPECT_EQ(a.cy, b.cy);
    ReleaseDC(nullptr, screen);
    RECT box;
    GetClipBox(mf, &box);
    EXPECT_GE(box.bottom, 32767);   // a whole report fits, not only a screenful
    EXPECT_EQ(SetMapMode(mf, MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(GetMapMode(mf), MM_ANISOTROPIC);
    SIZE old{};
    EXPECT_TRUE(SetWindowExtEx(mf, 400, 300, &old));
    EXPECT_EQ(old.cx, 1);
    // A zero extent is refused, as the mapping divides by the window extent.
    EXPECT_FALSE(SetWindowExtEx(mf, 0, 300, nullptr));
    // The mapping is part of the DC's saved state.
    int level = SaveDC(mf);
    SetWindowExtEx(mf, 50, 50, nullptr);
    RestoreDC(mf, level);
    SIZE now{};
    // Sets the value already in force just to get the old one back: 400 proves that the restore
    // undid the 50.
    SetWindowExtEx(mf, 400, 300, &now);
    EXPECT_EQ(now.cx, 400);
    level = SaveDC(mf);
    // The mode is checked the same way: changed to MM_TEXT after the save, it has to be
    // anisotropic again after the restore.
    EXPECT_EQ(SetMapMode(mf, MM_TEXT), MM_ANISOTROPIC);
    RestoreDC(mf, level);
    EXPECT_EQ(GetMapMode(mf), MM_ANISOTROPIC);
    HENHMETAFILE emf = CloseEnhMetaFile(mf);
    DeleteEnhMetaFile(emf);
    // Other DCs know MM_TEXT only and keep their extents at one to one.
    HDC screenDC = GetDC(nullptr);
    // SetMapMode returns the previous mode, and 0 is no mode but the sign of failure.
    EXPECT_EQ(SetMapMode(screenDC, MM_ANISOTROPIC), 0);
    EXPECT_EQ(GetMapMode(screenDC), MM_TEXT);
    ReleaseDC(nullptr, screenDC);
}

// The 16-bit words of a Windows metafile and its records.
struct Wmf {
    // A reader of the test's own, independent of the code that writes the bits. Call parse once
    // before find, since parse fills the records and would append them again if repeated. Sizes
    // and positions count 16-bit words, not bytes.
    std::vector<uint16_t> w;
    struct Record {
        // In words, including the three of the record's own header, so a record without parameters
        // has size 3.
        uint32_t size;
        uint16_t function;
        size_t at;   // first parameter word
    };
    std::vector<Record> records;

    explicit Wmf(const std::vector<BYTE>& bytes) {
        // Joins the bytes in pairs, low byte first; an odd byte at the end is dropped.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) w.push_back(uint16_t(bytes[i] | bytes[i + 1] << 8));
    }
    // The low word comes first. It does not check the range, so callers make sure that at + 1 is
    // inside.
    uint32_t dword(size_t at) const { return w[at] | uint32_t(w[at + 1]) << 16; }
    // Checks the header against the records; false at the first inconsistency.
    ::testing::AssertionResult parse() {
        if (w.size() < 9) return ::testing::AssertionFailure() << "short";
        // The fixed start of the header: type 1 for a metafile in memory, a header of 9 words, and
        // version 3.0.
        if (w[0] != 1 || w[1] != 9 || w[2] != 0x0300) return ::testing::AssertionFailure() << "header";
        if (dword(3) != w.size()) return ::testing::AssertionFailure() << "size " << dword(3) << " vs " << w.size();
        uint32_t largest = 0;
        size_t at = 9;
        while (at < w.size()) {
            if (at + 3 > w.size()) return ::testing::AssertionFailure() << "record header past the end";
            uint32_t n = dword(at);
            // A size under 3 could not hold its own header, and 0 would stop the walk from
            // advancing. The second part keeps each record inside the words.
            if (n < 3 || at + n > w.size()) return ::testing::AssertionFailure() << "record size " << n;
            records.push_back(Record{n, w[at + 2], at + 3});
            largest = std::max(largest, n);
            at += n;
        }
        // The header names the size of the largest record, which a player may use to allocate one
        // buffer for all, so it has to match exactly.
        if (largest != dword(6)) return ::testing::AssertionFailure() << "largest record";
        if (records.empty() || records.back().function != 0 || records.back().size != 3)
            return ::testing::AssertionFailure() << "no end record";
        return ::testing::AssertionSuccess();
    }
    // Returns the first record with this function number, or null. The pointer goes into the
    // records list and holds as long as that list is not changed.
    const Record* find(uint16_t function) const {
        for (const Record& r : records)
            if (r.function == function) return &r;
        return nullptr;
    }
};

TEST(Metafile, WindowsMetafileBitsParse) {
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        HENHMETAFILE emf = record(s.draw);
        HDC screen = GetDC(nullptr);
        UINT size = GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, screen);
        // The header alone is 9 words, or 18 bytes, so anything useful is larger.
        ASSERT_GT(size, 18u);
        std::vector<BYTE> bytes(size);
        ASSERT_EQ(GetWinMetaFileBits(emf, size, bytes.data(), MM_ANISOTROPIC, screen), size);
        ReleaseDC(nullptr, screen);
        Wmf wmf(bytes);
        ASSERT_TRUE(wmf.parse());
        // 0x0103 sets the map mode and 0x020C below sets the window extent.
        const Wmf::Record* mode = wmf.find(0x0103);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(wmf.w[mode->at], MM_ANISOTROPIC);
        ENHMETAHEADER h = headerOf(emf);
        const Wmf::Record* ext = wmf.find(0x020C);
        ASSERT_NE(ext, nullptr);
        // Parameters are stored in reverse order of the call, height before width, so the width is
        // the second word. It has to equal the inclusive bounds' width.
        EXPECT_EQ(int16_t(wmf.w[ext->at + 1]), h.rclBounds.right - h.rclBounds.left + 1);
        DeleteEnhMetaFile(emf);
    }
}

TEST(Metafile, WindowsMetafileDCRecordsItsMappingAndDrawing) {
    EXPECT_EQ(CreateMetaFileW(u"/tmp/not-here.wmf"), nullptr);
    HDC mf = CreateMetaFileW(nullptr);
    ASSERT_NE(mf, nullptr);
    SetMapMode(mf, MM_ANISOTROPIC);
    SetWindowExtEx(mf, 640, 480, nullptr);
    Rectangle(mf, 1, 2, 30, 40);
    // The third character has no single-byte form in the Western code page, so it has to be
    // recorded as a question mark.
    TextOutW(mf, 5, 6, u"Hi\u0141", 3);
    HMETAFILE wm = CloseMetaFile(mf);
    ASSERT_NE(wm, nullptr);
    UINT size = GetMetaFileBitsEx(wm, 0, nullptr);
    std::vector<BYTE> bytes(size);
    ASSERT_EQ(GetMetaFileBitsEx(wm, size, bytes.data()), size);
    Wmf wmf(bytes);
    ASSERT_TRUE(wmf.parse());
    const Wmf::Record* mode = wmf.find(0x0103);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(wmf.w[mode->at], MM_ANISOTROPIC);
    const Wmf::Record* ext = wmf.find(0x020C);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(wmf.w[ext->at], 480);   // y before x
    EXPECT_EQ(wmf.w[ext->at + 1], 640);
    const Wmf::Record* rect = wmf.find(0x041B);
    ASSERT_NE(rect, nullptr);
    // The parameters of Rectangle(1, 2, 30, 40) are stored backwards: bottom, right, top, left.
    EXPECT_EQ(std::vector<uint16_t>(wmf.w.begin() + long(rect->at), wmf.w.begin() + long(rect->at) + 4),
              (std::vector<uint16_t>{40, 30, 2, 1}));
    const Wmf::Record* text = wmf.find(0x0A32);
    ASSERT_NE(text, nullptr);
    // The text record holds y, x, the count and the options, and then, with no clip rectangle, the
    // characters. The third character sits alone in its word, so the next check masks off the byte
    // beside it.
    EXPECT_EQ(wmf.w[text->at + 2], 3);                 // characters
    EXPECT_EQ(wmf.w[text->at + 4], 'H' | 'i' << 8);    // in single bytes
    EXPECT_EQ(wmf.w[text->at + 5] & 0xFF, '?');
    METAFILEPICT pict{MM_ANISOTROPIC, 1000, 500, wm};
    EXPECT_TRUE(DeleteMetaFile(pict.hMF));
    // The handle died with the first delete, so the second has to report failure.
    EXPECT_FALSE(DeleteMetaFile(pict.hMF));
}

TEST(Metafile, DamagedBitsAreRefusedOrCutShort) {
    HENHMETAFILE emf = record(shapes);
    UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    std::vector<BYTE> bits(size);
    GetEnhMetaFileBits(emf, size, bits.data());
    DeleteEnhMetaFile(emf);

    struct Case {
        const char* name;
        // Each case damages a copy of good bits. The end record is 20 bytes long, so cutting 20
        // removes exactly that, and cutting 30 also breaks into the record before it. The header
        // takes 108 bytes, so byte 112 starts the size field of the second record; adding 2 there
        // leaves a size that is no multiple of four.
        std::function<void(std::vector<BYTE>&)> damage;
        bool accepted;
    };
    const Case cases[] = {
        {"whole", [](std::vector<BYTE>&) {}, true},
        {"no end record", [](std::vector<BYTE>& b) { b.resize(b.size() - 20); }, false},
        {"cut in a record", [](std::vector<BYTE>& b) { b.resize(b.size() - 30); }, false},
        {"not signed", [](std::vector<BYTE>& b) { b[40] = 'X'; }, false},
        {"shorter than a header", [](std::vector<BYTE>& b) { b.resize(60); }, false},
        {"record size beyond the end", [](std::vector<BYTE>& b) { b[112] = 0xF0; b[113] = 0xFF; }, false},
        {"odd record size", [](std::vector<BYTE>& b) { b[112] += 2; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> b = bits;
        c.damage(b);
        HENHMETAFILE back = SetEnhMetaFileBits(UINT(b.size()), b.data());
        EXPECT_EQ(back != nullptr, c.accepted);
        // Refused bits give no handle, so there is nothing to play or delete.
        if (!back) continue;
        Canvas canvas;
        RECT at{0, 0, W, H};
        EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), back, &at));
        DeleteEnhMetaFile(back);
    }
}

TEST(Metafile, RecordsWithBadCountsAreSkipped) {
    HENHMETAFILE emf = record([](HDC dc) {
        POINT tri[] = {{0, 0}, {40, 0}, {20, 30}};
        Polygon(dc, tri, 3);
        TextOutW(dc, 5, 40, u"text", 4);
    });
    UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    std::vector<BYTE> bits(size);
    GetEnhMetaFileBits(emf, size, bits.data());
    DeleteEnhMetaFile(emf);
    // Every count, offset and size of every record set to a large value in
    // turn: nothing is read beyond the record, the play goes on.
    auto u32 = [&](size_t at) { return uint32_t(bits[at] | bits[at + 1] << 8 | bits[at + 2] << 16 | bits[at + 3] << 24); };
    // Starts behind the header, whose own size is at offset 4, so the header's fields stay as they
    // were.
    size_t at = u32(4);
    int gdi = pfLiveGdiObjectCount();
    while (at + 8 <= size) {
        uint32_t n = u32(at + 4);
        // Skips the type and the size: a damaged size would have the whole metafile refused, and
        // the record would never be played.
        for (size_t field = 8; field + 4 <= n; field += 4) {
            std::vector<BYTE> b = bits;
            // Only the top byte changes, which makes the value at least 0x7F000000, over two
            // thousand million and still positive when read as signed.
            b[at + field + 3] = 0x7F;
            HENHMETAFILE bad = SetEnhMetaFileBits(UINT(b.size()), b.data());
            // The bits are still accepted, as only contents changed and no record size did; it is
            // the play that has to cope.
            ASSERT_NE(bad, nullptr);
            Canvas canvas;
            RECT r{0, 0, W, H};
            // The result is not checked, because some of these changes are harmless and others
            // spoil a record. What counts is that the play returns and, below, that it leaves no
            // objects behind.
            PlayEnhMetaFile(canvas.dc(), bad, &r);
            DeleteEnhMetaFile(bad);
        }
        at += n;
    }
    EXPECT_EQ(pfLiveGdiObjectCount(), gdi);
}

TEST(Metafile, WritesTheFileItIsGiven) {
    std::string path = ::testing::TempDir() + "metafile_test.emf";
    // Widens byte by byte, which is right for a path in plain ASCII.
    std::u16string name(path.begin(), path.end());
    HDC mf = CreateEnhMetaFileW(nullptr, name.c_str(), nullptr, nullptr);
    Ellipse(mf, 0, 0, 20, 20);
    HENHMETAFILE emf = CloseEnhMetaFile(mf);
    ASSERT_NE(emf, nullptr);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    long written = std::ftell(f);
    std::fclose(f);
    std::remove(path.c_str());
    // The file has to hold exactly the bits the handle returns, and the handle stays usable after
    // the file was removed.
    EXPECT_EQ(UINT(written), GetEnhMetaFileBits(emf, 0, nullptr));
    DeleteEnhMetaFile(emf);

    std::u16string nowhere = u"/nonexistent-dir/x.emf";
    HDC bad = CreateEnhMetaFileW(nullptr, nowhere.c_str(), nullptr, nullptr);
    // A file that cannot be written has to show at the latest here, as a null metafile.
    EXPECT_EQ(CloseEnhMetaFile(bad), nullptr);
}

} // namespace

namespace {

// Texts in fonts whose numbers reach the ends of the 32-bit range, as a metafile's
// font record may give them, draw and play back without leaving the arithmetic; a
// turn of any size plays back as it drew.
TEST(Metafile, FontsAtTheEndsOfTheRangeDrawAndPlayBack) {
    struct Case {
        const char* what;
        int height, width, escapement, orientation;
        // False for the extreme heights and widths, where the case only asks that drawing and
        // playing end and free their objects. Turns are compared by pixel: the lowest escapement
        // is many whole turns and a remainder of -848 tenths, or -84.8 degrees.
        bool samePixels;
    };
    const Case cases[] = {
        {"lowest escapement", -13, 0, INT32_MIN, 0, true},
        {"lowest orientation, highest escapement", -13, 0, INT32_MAX, INT32_MIN, true},
        {"lowest height and width", INT32_MIN, INT32_MIN, 0, 0, false},
        {"highest height, turned", INT32_MAX, INT32_MAX, INT32_MIN, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int gdi = pfLiveGdiObjectCount();
        auto draw = [&c](HDC dc) {
            LOGFONTW lf{};
            lf.lfHeight = c.height;
            lf.lfWidth = c.width;
            lf.lfEscapement = c.escapement;
            lf.lfOrientation = c.orientation;
            // Six characters, so the terminating NUL is copied along with the five letters.
            std::copy_n(u"Arial", 6, lf.lfFaceName);
            Held f(dc, CreateFontIndirectW(&lf));
            SetBkMode(dc, TRANSPARENT);
            TextOutW(dc, 60, 60, u"Turned", 6);
            RECT box{10, 10, 150, 110};
            DrawTextW(dc, u"Box", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        };
        {
            // The canvases sit in an inner block so that they are gone when the object count is
            // compared with the one from before.
            Canvas direct, played;
            draw(direct.dc());
            HENHMETAFILE emf = record(draw);
            ASSERT_NE(emf, nullptr);
            // Played at the place and size it was recorded.
            const ENHMETAHEADER h = headerOf(emf);
            RECT at{h.rclBounds.left, h.rclBounds.top, h.rclBounds.right + 1, h.rclBounds.bottom + 1};
            // Kept and not asserted at once, since a failed play counts as an error only where the
            // pixels have to match.
            const bool playedBack = PlayEnhMetaFile(played.dc(), emf, &at);
            DeleteEnhMetaFile(emf);
            if (c.samePixels) {
                EXPECT_TRUE(playedBack);
                EXPECT_EQ(direct.pixels(), played.pixels());
            }
        }
        EXPECT_EQ(pfLiveGdiObjectCount(), gdi);
    }
}

}  // namespace
