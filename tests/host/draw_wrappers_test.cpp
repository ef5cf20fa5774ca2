// The host's drawing wrappers: text (measured, justified, clipped, rotated),
// fonts, bitmaps with a transparent colour, stretched bits, the disabled
// overlay, classic glyphs, the theme helper and the input helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "draw_canvas.h"
#include "host/shr/draw_bitmap.h"
#include "host/shr/draw_text.h"
#include "host/shr/glyph.h"
#include "host/shr/input_helpers.h"
#include "host/shr/theme_help.h"
#include "platform/journal.h"
#include "platform/metrics.h"
#include "platform/region.h"
#include "platform/syscolors.h"

namespace {

// A negative height asks GDI for a character height, a positive one for a cell height that
// includes the internal leading. `Fonts` relies on that difference. The escapement is in tenths of
// a degree, so 900 is a quarter turn.
LOGFONTW font(int height, int escapement = 0) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    lf.lfWeight = FW_NORMAL;
    const std::u16string face = u"Tahoma";
    // `copy` writes no terminator. The name ends properly because `lf` was zeroed above and the
    // face is shorter than the array.
    face.copy(lf.lfFaceName, face.size());
    return lf;
}

// The bounding box of the pixels that are not `background`.
RECT inkBox(const DrawCanvas& c, int w, int h, COLORREF background = 0xFFFFFF) {
    // The box starts inside out, so the first ink pixel sets all four sides. Right and bottom are
    // one past the last pixel, as usual for a RECT. If nothing was drawn, right and bottom stay at
    // -1, which a test can detect by checking that right is above 0.
    RECT box{w, h, -1, -1};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.at(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

// Gives each test its own journal DC, which records drawing calls as text, with a 13-pixel font
// selected. Measurements and recorded positions then come from the same font.
class TextWrappers : public ::testing::Test {
protected:
    void SetUp() override {
        LOGFONTW lf = font(-13);
        font_ = zvshrFontCreate(&lf);
        old_ = SelectObject(journal_, font_);
    }
    void TearDown() override {
        // The old font goes back first, because a GDI font should not be deleted while it is
        // selected into a DC.
        SelectObject(journal_, old_);
        DeleteObject(font_);
        DeleteDC(journal_);
    }
    HDC journal_ = pfCreateJournalDC();
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

TEST_F(TextWrappers, MeasuresAsTheSystemDrawerWithOrWithoutJustifying) {
    const char16_t* text = u"alpha beta gamma delta epsilon zeta eta theta";
    RECT plain{0, 0, 80, 0};
    // The system's own measurement is the yardstick, so no pixel heights are written down that
    // would change with the font. With DT_CALCRECT the width of 80 is input and the bottom is the
    // answer.
    const int expected = DrawTextW(journal_, text, -1, &plain, DT_WORDBREAK | DT_CALCRECT);
    for (UINT extra : {0u, UINT(ZV_DT_JUSTIFY)}) {
        RECT rc{0, 0, 80, 0};
        EXPECT_EQ(zvshrDrawTextEx(journal_, text, -1, &rc, DT_WORDBREAK | DT_CALCRECT | extra, nullptr, nullptr, 1.0, 0.0),
                  expected);
        EXPECT_EQ(rc.bottom, plain.bottom);
    }
    // A wider layout needs fewer lines; a zoom scales the answer.
    RECT wide{0, 0, 80, 0};
    // The last argument lays the text out at a width of 200 although the rectangle is 80 wide.
    // That breaks the text into fewer lines, so the height must be smaller.
    EXPECT_LT(zvshrDrawTextEx(journal_, text, -1, &wide, DT_WORDBREAK | DT_CALCRECT, nullptr, nullptr, 0.0, 200.0),
              expected);
    // Zoom 2.0 must double the height exactly. That holds only if the lines break as they do
    // unzoomed, and the zoom is applied to the result.
    RECT zoomed{0, 0, 80, 0};
    EXPECT_EQ(zvshrDrawTextEx(journal_, text, -1, &zoomed, DT_WORDBREAK | DT_CALCRECT, nullptr, nullptr, 2.0, 0.0),
              2 * expected);
    EXPECT_EQ(zvshrDrawTextEx(journal_, nullptr, -1, &zoomed, 0, nullptr, nullptr, 1.0, 0.0), 0);
}

// Reads the justified layout back from the journal. The words are all "ab", so one measured width
// serves for every line, and a line is flush right when its last word starts at 90 minus that
// width.
TEST_F(TextWrappers, JustifiedLinesReachTheRightEdgeButTheLastDoesNot) {
    const char16_t* text = u"ab ab ab ab ab ab ab ab ab ab ab";
    RECT rc{10, 0, 90, 100};
    zvshrDrawTextEx(journal_, text, -1, &rc, DT_WORDBREAK | UINT(ZV_DT_JUSTIFY), nullptr, nullptr, 1.0, 0.0);
    // One text call per word; per line, where its last word ends.
    std::map<int, int> lineEnd;
    for (const PFJournalEntry& e : pfJournal(journal_)) {
        if (e.call != "TextOut") continue;
        int x = 0, y = 0;
        ASSERT_EQ(sscanf(e.args.c_str(), "%d,%d", &x, &y), 2) << e.args;
        // Words on a line share the same y, so the map collects lines by y and keeps the largest
        // x, which is the start of the line's last word. A new key starts at 0, below any x in
        // this rectangle, which begins at 10.
        lineEnd[y] = std::max(lineEnd[y], x);
    }
    // With a single line the loop below would skip it as the last and check nothing.
    ASSERT_GE(lineEnd.size(), 2u);
    SIZE word{};
    GetTextExtentPoint32W(journal_, u"ab", 2, &word);
    // The map is ordered by y, so its last key is the lowest line.
    const int lastLine = lineEnd.rbegin()->first;
    for (const auto& [line, lastStart] : lineEnd) {
        if (line == lastLine) continue;
        EXPECT_EQ(lastStart, 90 - word.cx) << "line at " << line;
    }
    EXPECT_LT(lineEnd[lastLine], 90 - word.cx);
    // Justified text has to be placed word by word. A DrawText call in the journal would mean the
    // system drawer had laid out the text instead.
    const std::string calls = pfJournalCalls(journal_);
    EXPECT_EQ(calls.find("DrawText"), std::string::npos) << calls;
}

// The text is much wider than 20 pixels, so ink would pass that column if the region were ignored.
// A real canvas is used because the check needs pixels, not calls.
TEST_F(TextWrappers, DrawsOnlyInsideTheGivenClipRegion) {
    DrawCanvas canvas(60, 20);
    HGDIOBJ old = SelectObject(canvas.dc(), font_);
    HRGN clip = CreateRectRgn(0, 0, 20, 20);
    RECT rc{0, 0, 60, 20};
    EXPECT_GT(zvshrDrawTextEx(canvas.dc(), u"WWWWWWWW", -1, &rc, DT_SINGLELINE, clip, nullptr, 1.0, 0.0), 0);
    const RECT ink = inkBox(canvas, 60, 20);
    EXPECT_GT(ink.right, 0);
    EXPECT_LE(ink.right, 20);
    // The DC's own clipping is back: drawing now reaches further.
    TextOutW(canvas.dc(), 0, 0, u"WWWWWWWW", 8);
    // The region is still alive at this point, so the wider ink can only come from the wrapper
    // having restored the DC's clipping.
    EXPECT_GT(inkBox(canvas, 60, 20).right, 20);
    DeleteObject(clip);
    SelectObject(canvas.dc(), old);
}

TEST(RotatedText, PlacesTheTurnedTextInTheRectangle) {
    DrawCanvas canvas(40, 120);
    const LOGFONTW lf = font(-13, 900);
    RECT rc{0, 0, 40, 120};
    ASSERT_EQ(zvshrDrawRotatedText(canvas.dc(), u"Rotated", &rc, &lf, ZV_RT_RIGHT | ZV_RT_BOTTOM, nullptr), 1);
    const RECT ink = inkBox(canvas, 40, 120);
    // Turned by 90 degrees, the text must be more than twice as tall as it is wide. The edge
    // checks below allow a few pixels, because the ink of the letters does not fill their cells.
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));  // runs upwards
    EXPECT_GE(ink.right, 36);
    EXPECT_GE(ink.bottom, 110);
    // A new memory DC starts with the system font, so finding it here shows that the wrapper put
    // back what was selected before.
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(zvshrDrawRotatedText(canvas.dc(), u"x", &rc, nullptr, 0, nullptr), 0);
}

TEST(Fonts, PointSizeOfACellHeight) {
    HDC journal = pfCreateJournalDC();
    // Ten points at 96 dots per inch are 13 pixels (10 * 96 / 72 = 13.3, rounded). The font is
    // made with that character height, its cell height is read from the metrics, and the wrapper
    // must lead from the cell height back to 10.
    LOGFONTW em = font(-MulDiv(10, 96, 72));
    HFONT f = zvshrFontCreate(&em);
    HGDIOBJ old = SelectObject(journal, f);
    TEXTMETRICW tm{};
    GetTextMetricsW(journal, &tm);
    SelectObject(journal, old);
    DeleteObject(f);
    LOGFONTW cell = font(tm.tmHeight);
    EXPECT_EQ(zvshrFontPointSize(journal, &cell), 10);
    // A null DC is accepted and gives the same size.
    EXPECT_EQ(zvshrFontPointSize(nullptr, &cell), 10);
    EXPECT_EQ(zvshrFontPointSize(journal, &em), 0);  // not a cell height
    EXPECT_EQ(zvshrFontCreate(nullptr), nullptr);
    DeleteDC(journal);
}

// A 3 x 1 bitmap: red, magenta, blue.
HBITMAP stripe() {
    // Bitmap pixels hold red in the high byte, a COLORREF in the low one. The first pixel,
    // 0xFF0000, is therefore read from the canvas as 0x0000FF. Magenta is the same number in both
    // orders, so it can be passed as the transparent colour unchanged.
    const uint32_t bits[3] = {0xFF0000, 0xFF00FF, 0x0000FF};
    return CreateBitmap(3, 1, 1, 32, bits);
}

TEST(BitmapWrappers, TransparentColourLeavesTheBackground) {
    // A green background differs from all three stripe colours, so a pixel that was skipped can be
    // told from one that was painted.
    DrawCanvas canvas(5, 3, 0x00FF00);
    HBITMAP b = stripe();
    ASSERT_EQ(zvshrDrawTransparentBitmap(canvas.dc(), b, 1, 1, 0xFF00FF), 1);
    EXPECT_EQ(canvas.at(1, 1), 0x0000FFu);
    EXPECT_EQ(canvas.at(2, 1), 0x00FF00u);
    EXPECT_EQ(canvas.at(3, 1), 0xFF0000u);
    EXPECT_EQ(canvas.at(0, 1), 0x00FF00u);
    EXPECT_EQ(zvshrDrawTransparentBitmap(canvas.dc(), nullptr, 0, 0, 0), 0);
    DeleteObject(b);
}

TEST(BitmapWrappers, DibIsStretchedIntoTheBox) {
    DrawCanvas canvas(9, 2);
    HBITMAP b = stripe();
    // Three pixels stretched over nine columns give three columns each: 0 to 2 red, 3 to 5
    // magenta, 6 to 8 blue. The sampled columns 2, 4 and 8 lie one in each band.
    RECT box{0, 0, 9, 2};
    ASSERT_EQ(zvshrDrawDIB(canvas.dc(), b, &box), 1);
    EXPECT_EQ(canvas.at(2, 1), 0x0000FFu);
    EXPECT_EQ(canvas.at(4, 0), 0xFF00FFu);
    EXPECT_EQ(canvas.at(8, 1), 0xFF0000u);
    DeleteObject(b);
}

TEST(BitmapWrappers, DisabledOverlayIsACheckerboardOfTheFace) {
    DrawCanvas canvas(4, 4, 0x000000);
    // Pixels whose x + y is odd take the face colour and the others keep the picture: (2,1) and
    // (1,2) are painted, (1,1) is not. The pixel (0,1) would be painted by the same rule, so its
    // staying black shows that the rectangle limits the pattern.
    RECT rc{1, 1, 4, 4};
    ASSERT_EQ(zvshrDrawDisabledPicture(canvas.dc(), &rc), 1);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(canvas.at(1, 1), 0x000000u);
    EXPECT_EQ(canvas.at(2, 1), face);
    EXPECT_EQ(canvas.at(1, 2), face);
    EXPECT_EQ(canvas.at(0, 1), 0x000000u);  // outside
}

TEST(Glyphs, ClassicCheckBoxAndRadioButton) {
    EXPECT_EQ(zvshrGetGlyphSize(), 13);
    struct Case {
        int kind, state;
        COLORREF centre;
    };
    const Case cases[] = {
        {ZV_GLYPH_CHECKBOX, ZV_GLYPH_OFF, 0xFFFFFF},
        {ZV_GLYPH_CHECKBOX, ZV_GLYPH_ON, GetSysColor(COLOR_WINDOWTEXT)},
        {ZV_GLYPH_CHECKBOX, ZV_GLYPH_OTHER, GetSysColor(COLOR_GRAYTEXT)},
        {ZV_GLYPH_RADIO, ZV_GLYPH_OFF, 0xFFFFFF},
        {ZV_GLYPH_RADIO, ZV_GLYPH_ON, GetSysColor(COLOR_WINDOWTEXT)},
    };
    for (const Case& c : cases) {
        HBITMAP glyph = zvshrCreateGlyphBitmap(c.kind, c.state, 0xFFFFFF, TRUE);
        ASSERT_NE(glyph, nullptr);
        // The glyph is drawn through `zvshrDrawTransparentBitmap` onto green, so green at a corner
        // means that the glyph is transparent there. Pixel (6,6) is the middle of the 13 by 13
        // glyph, where the mark decides the colour.
        DrawCanvas canvas(13, 13, 0x00FF00);
        zvshrDrawTransparentBitmap(canvas.dc(), glyph, 0, 0, kZVGlyphTransparent);
        EXPECT_EQ(canvas.at(6, 6), c.centre) << c.kind << " " << c.state;
        // The round glyph's corner is transparent; the box's is its frame.
        EXPECT_EQ(canvas.at(0, 0) == 0x00FF00u, c.kind == ZV_GLYPH_RADIO) << c.kind;
        DeleteObject(glyph);
    }
    // An unknown kind or state gives no bitmap, so callers have nothing to delete.
    EXPECT_EQ(zvshrCreateGlyphBitmap(7, 0, 0, TRUE), nullptr);
    EXPECT_EQ(zvshrCreateGlyphBitmap(ZV_GLYPH_CHECKBOX, 3, 0, TRUE), nullptr);
}

// Follows one handle through its life: opening fails while the classic look is on, succeeds under
// the test theme, then the handle is detached, attached again, used for drawing and queries, and
// closed.
TEST(Theme, ClassicByDefaultTestThemeOnRequest) {
    ZVXPThemeHelp help;
    EXPECT_FALSE(ZVXPThemeHelp::IsXpThemeSupported());
    EXPECT_NE(help.OpenThemeData(nullptr, u"Button"), 0);
    EXPECT_EQ(help.Handle(), nullptr);

    zvshrUseTestTheme(true);
    EXPECT_TRUE(ZVXPThemeHelp::IsXpThemeSupported());
    // Turning the theme on is not enough: a class the test theme does not have is still refused.
    EXPECT_NE(help.OpenThemeData(nullptr, u"Toolbar"), 0);
    ASSERT_EQ(help.OpenThemeData(nullptr, u"Button"), 0);
    // Detach hands the handle to the caller and leaves `help` empty, which is why the close below
    // fails. Attach gives it back, and the last close in this test then succeeds.
    HTHEME button = help.Detach();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(help.CloseThemeData(), 0);  // nothing held after Detach

    help.Attach(button);
    HDC journal = pfCreateJournalDC();
    const RECT rc{0, 0, 13, 13};
    EXPECT_EQ(help.DrawThemeBackground(journal, 3, 5, &rc, &rc, -1, 100), 0);
    const std::string checked = pfJournalCalls(journal);
    EXPECT_NE(checked.find("Rectangle(0,0,13,13)"), std::string::npos) << checked;
    // The check mark is a filled square set in by 3 pixels from each side of the 13-pixel box, so
    // it runs from 3 to 10.
    EXPECT_NE(checked.find("FillRect(3,3,10,10)"), std::string::npos) << checked;
    // Without clearing, the FillRect of the checked box would still be in the journal and the
    // search for the unchecked one would find it.
    pfClearJournal(journal);
    EXPECT_EQ(help.DrawThemeBackground(journal, 3, 1, &rc, &rc, -1, 100), 0);
    EXPECT_EQ(pfJournalCalls(journal).find("FillRect"), std::string::npos);  // unchecked: no mark
    EXPECT_NE(help.DrawThemeBackground(journal, 9, 1, &rc, &rc, -1, 100), 0);

    SIZE size{};
    EXPECT_EQ(help.GetThemePartSize(journal, 3, 1, nullptr, ZV_TS_TRUE, &size), 0);
    EXPECT_EQ(size.cx, 13);
    RECT content{};
    const RECT face{0, 0, 80, 24};
    EXPECT_EQ(help.GetThemeBackgroundContentRect(journal, 1, 1, &face, &content), 0);
    // The content area is the face less 3 pixels at each edge checked: left 0 + 3 = 3, bottom 24 -
    // 3 = 21.
    EXPECT_EQ(content.left, 3);
    EXPECT_EQ(content.bottom, 21);
    COLORREF text = 0;
    EXPECT_EQ(help.GetThemeColor(4, 1, ZV_TMT_TEXTCOLOR, &text), 0);
    EXPECT_NE(text, 0u);
    EXPECT_TRUE(help.IsThemeBackgroundPartiallyTransparent(1, 1));
    EXPECT_FALSE(help.IsThemeBackgroundPartiallyTransparent(3, 1));
    EXPECT_EQ(help.CloseThemeData(), 0);
    DeleteDC(journal);
    // The switch is not part of `help`, so it does not end with that object and must be turned off
    // for later tests that expect the classic look.
    zvshrUseTestTheme(false);
}

TEST(InputHelpers, OneLeftToRightLayoutAndTheWheelSetting) {
    UINT lines = 0;
    // The expected count is asked of the system, since it is a user setting that can differ
    // between machines.
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    EXPECT_EQ(zvshrWheelScrollLines(), int(lines));
    // Direction 1 answers the current layout and direction 2 has none, so selecting 2 fails as
    // well.
    EXPECT_EQ(zvshrDefaultKeyboardLayout(1), GetKeyboardLayout(0));
    EXPECT_EQ(zvshrDefaultKeyboardLayout(2), nullptr);
    EXPECT_EQ(zvshrSelectInputDirection(1, 0), 1);
    EXPECT_EQ(zvshrSelectInputDirection(2, 0), 0);
    EXPECT_EQ(zvshrInputDirectionKept(), 0);
    HCURSOR kept = nullptr;
    EXPECT_EQ(zvshrLoadCursor(nullptr, 0, nullptr, u"hand.cur", &kept), nullptr);
    EXPECT_EQ(kept, nullptr);
}

}  // namespace
