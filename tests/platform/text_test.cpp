/*
 * Fonts and text: the substituted faces and their fixed metrics, DrawText's
 * layout (word breaks, vertical centring, end ellipsis, prefixes, measuring),
 * and the same pixels for the same text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/journal.h"
#include "platform/region.h"
#include "platform/text.h"

namespace {

constexpr COLORREF white = RGB(255, 255, 255);

// A white memory DC of w x h with a DejaVu font of em height 13 ("Tahoma").
class TextCanvas {
public:
    // The bitmap is made from the screen DC, as one made from the new memory DC would be
    // monochrome. It must be selected before clear() fills it, and the objects it and the font
    // replace are kept for the destructor.
    TextCanvas(int w, int h, const char16_t* face = u"Tahoma", int height = -13) : w_(w), h_(h) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        font_ = CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        oldFont_ = SelectObject(dc_, font_);
        clear();
        SetBkMode(dc_, TRANSPARENT);
    }
    // Puts the DC's first objects back before deleting the canvas's own, so that neither the font
    // nor the bitmap is still selected when it goes.
    ~TextCanvas() {
        SelectObject(dc_, oldFont_);
        SelectObject(dc_, oldBitmap_);
        DeleteObject(font_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    void clear() {
        RECT all{0, 0, w_, h_};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    HDC dc() const { return dc_; }
    HFONT font() const { return font_; }
    // Row by row from the top, so the pixel at (x, y) has index y * width + x. Tests that cut the
    // result up or turn an index back into a point rely on this order.
    std::vector<COLORREF> pixels() const {
        std::vector<COLORREF> all;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) all.push_back(GetPixel(dc_, x, y));
        return all;
    }
    // The rows that hold ink (anything not white), as [first, last].
    std::pair<int, int> inkRows() const {
        // Both stay -1 when the canvas is blank.
        int first = -1, last = -1;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (GetPixel(dc_, x, y) != white) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
        return {first, last};
    }
    // Looks at columns x0 up to but not including x1. Keep x1 within the width: in Win32 GetPixel
    // gives CLR_INVALID outside the bitmap, which would count as ink.
    bool inkInRow(int y, int x0, int x1) const {
        for (int x = x0; x < x1; ++x)
            if (GetPixel(dc_, x, y) != white) return true;
        return false;
    }

private:
    int w_, h_;
    HDC dc_;
    HBITMAP bitmap_;
    HFONT font_;
    // What the DC held at first; not owned here, just put back.
    HGDIOBJ oldBitmap_, oldFont_;
};

TEST(Text, FacesAreSubstitutedWithDejaVu) {
    struct Case {
        const char16_t* face;
        const char* file;
    };
    const Case cases[] = {
        {u"Tahoma", "DejaVuSans.ttf"},         {u"MS Sans Serif", "DejaVuSans.ttf"},
        {u"arial", "DejaVuSans.ttf"},          {u"Microsoft Sans Serif", "DejaVuSans.ttf"},
        {u"Times New Roman", "DejaVuSerif.ttf"}, {u"Courier New", "DejaVuSansMono.ttf"},
        {u"Wingdings", "DejaVuSans.ttf"},      {u"No Such Face", "DejaVuSans.ttf"},
    };
    for (const Case& c : cases) {
        HFONT f = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, c.face);
        std::string file = pfFontFile(f);
        // Compares the name after the last slash, so the folder where the fonts are installed does
        // not matter. Without a slash, rfind gives npos, npos + 1 is 0, and the whole string is
        // compared.
        EXPECT_EQ(file.substr(file.rfind('/') + 1), c.file);
        DeleteObject(f);
    }
}

// Faces go through the machine's fontconfig matching: a family it has is that
// family's file by weight and slant, one it lacks falls back by its rules (its
// aliases, then the generic family of the font).
TEST(Text, FacesAreMatchedByFamilyWeightAndSlant) {
    struct Case {
        const char16_t* face;
        int weight;
        BYTE italic;
        // Pitch and family bits, set in the table just for faces that are missing or empty, where
        // they choose between the sans, serif and fixed-width fallback.
        BYTE pitchAndFamily;
        const char* file;
    };
    // Weights without a file of their own go to a near one: semibold gets the bold file and medium
    // the regular one, while extra light has its own.
    const Case cases[] = {
        {u"DejaVu Serif", FW_NORMAL, 0, 0, "DejaVuSerif.ttf"},
        {u"dejavu sans mono", FW_DONTCARE, 0, 0, "DejaVuSansMono.ttf"},
        {u"DejaVu Sans Condensed", FW_NORMAL, 0, 0, "DejaVuSansCondensed.ttf"},
        {u"DejaVu Serif", FW_BOLD, 0, 0, "DejaVuSerif-Bold.ttf"},
        {u"DejaVu Serif", FW_NORMAL, 1, 0, "DejaVuSerif-Italic.ttf"},
        {u"DejaVu Serif", FW_BOLD, 1, 0, "DejaVuSerif-BoldItalic.ttf"},
        {u"DejaVu Sans", FW_NORMAL, 1, 0, "DejaVuSans-Oblique.ttf"},
        {u"DejaVu Sans", FW_SEMIBOLD, 0, 0, "DejaVuSans-Bold.ttf"},
        {u"DejaVu Sans", FW_MEDIUM, 0, 0, "DejaVuSans.ttf"},
        {u"DejaVu Sans", FW_EXTRALIGHT, 0, 0, "DejaVuSans-ExtraLight.ttf"},
        {u"Times New Roman", FW_BOLD, 1, 0, "DejaVuSerif-BoldItalic.ttf"},
        {u"Courier New", FW_BOLD, 0, 0, "DejaVuSansMono-Bold.ttf"},
        // Missing faces.
        {u"Bitstream Vera Sans Mono", FW_NORMAL, 0, 0, "DejaVuSansMono.ttf"},
        {u"No Such Face", FW_BOLD, 1, 0, "DejaVuSans-BoldOblique.ttf"},
        {u"No Such Face", FW_NORMAL, 0, FF_ROMAN, "DejaVuSerif.ttf"},
        {u"No Such Face", FW_NORMAL, 0, FIXED_PITCH, "DejaVuSansMono.ttf"},
        {u"Gr\u00FC\u00DFe Schrift", FW_NORMAL, 0, 0, "DejaVuSans.ttf"},
        {u"", FW_NORMAL, 1, FF_ROMAN, "DejaVuSerif-Italic.ttf"},
        {u"", FW_BOLD, 0, FF_MODERN, "DejaVuSansMono-Bold.ttf"},
        {u"", FW_NORMAL, 0, 0, "DejaVuSans.ttf"},
    };
    for (const Case& c : cases) {
        HFONT f = CreateFontW(-13, 0, 0, 0, c.weight, c.italic, 0, 0, 0, 0, 0, 0, c.pitchAndFamily, c.face);
        std::string file = pfFontFile(f);
        // The BYTE values are widened to int, or the stream would print them as characters.
        EXPECT_EQ(file.substr(file.rfind('/') + 1), c.file)
            << "weight " << c.weight << " italic " << int(c.italic) << " family bits " << int(c.pitchAndFamily);
        DeleteObject(f);
    }
}

TEST(Text, DejaVuAtHeightMinusThirteenHasFixedMetrics) {
    TextCanvas c(10, 10);
    TEXTMETRICW tm;
    ASSERT_TRUE(GetTextMetricsW(c.dc(), &tm));
    // The numbers fit together: ascent 12 plus descent 3 is the height 15, and taking off the
    // internal leading of 2 gives the em height 13 that was asked for.
    EXPECT_EQ(tm.tmHeight, 15);
    EXPECT_EQ(tm.tmAscent, 12);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmInternalLeading, 2);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    // The high four bits hold the family; the mask drops the pitch flags below them.
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_SWISS);
    SIZE s;
    GetTextExtentPoint32W(c.dc(), u"Hello, World", 12, &s);
    EXPECT_EQ(s.cx, 80);
    EXPECT_EQ(s.cy, 15);
    SetTextCharacterExtra(c.dc(), 2);
    GetTextExtentPoint32W(c.dc(), u"Hello, World", 12, &s);
    // The extra 2 pixels are added after each of the 12 characters, the last one included.
    EXPECT_EQ(s.cx, 80 + 24);
    // A positive height is the cell height.
    HFONT cell = CreateFontW(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
    HGDIOBJ old = SelectObject(c.dc(), cell);
    GetTextMetricsW(c.dc(), &tm);
    EXPECT_EQ(tm.tmHeight, 15);
    // The canvas's own font goes back before the local one is deleted; the canvas still expects to
    // hold it when it is destroyed.
    SelectObject(c.dc(), old);
    DeleteObject(cell);
}

TEST(Text, WordBreakGivesTheLineCountOfTheWidth) {
    TextCanvas c(80, 100);
    const char16_t* text = u"one two three four five six";
    // The height is 0 because DT_CALCRECT sets the bottom itself; the width of 60 is what breaks
    // the lines.
    RECT rc{0, 0, 60, 0};
    int h = DrawTextW(c.dc(), text, -1, &rc, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(h, 4 * 15);
    EXPECT_EQ(rc.bottom, 60);
    EXPECT_LE(rc.right, 60);
    RECT wide{0, 0, 400, 0};
    EXPECT_EQ(DrawTextW(c.dc(), text, -1, &wide, DT_CALCRECT | DT_WORDBREAK), 15);
    RECT hard{0, 0, 400, 0};
    // "\r\n" counts as one break, so there are three lines of 15. Hard breaks work without
    // DT_WORDBREAK.
    EXPECT_EQ(DrawTextW(c.dc(), u"a\r\nb\nc", -1, &hard, DT_CALCRECT), 45);
    // A long text breaks in time proportional to its length.
    std::u16string many;
    for (int i = 0; i < 4000; ++i) many += u"word ";
    RECT narrow{0, 0, 100, 0};
    int lines = DrawTextW(c.dc(), many.c_str(), -1, &narrow, DT_CALCRECT | DT_WORDBREAK | DT_END_ELLIPSIS) / 15;
    // The bounds are loose on purpose of counting: more than 400 lines means fewer than ten words
    // to a line on average, and fewer than 4000 means that some lines hold more than one word.
    EXPECT_GT(lines, 400);
    EXPECT_LT(lines, 4000);
}

TEST(Text, CalcRectHeightEqualsTheDrawnHeight) {
    TextCanvas c(80, 100);
    const char16_t* text = u"one two three four five six";
    // Same left, top and width as the rectangle drawn into below, so both calls must break the
    // lines alike.
    RECT calc{2, 3, 62, 3};
    int measured = DrawTextW(c.dc(), text, -1, &calc, DT_CALCRECT | DT_WORDBREAK);
    RECT draw{2, 3, 62, 100};
    int drawn = DrawTextW(c.dc(), text, -1, &draw, DT_WORDBREAK);
    EXPECT_EQ(drawn, measured);
    auto [first, last] = c.inkRows();
    EXPECT_GE(first, 3);
    // With a measured height of 60 the last inked row must lie from 49 to 62: inside the measured
    // box, and inside its last line.
    EXPECT_LT(last, 3 + measured);
    EXPECT_GT(last, 3 + measured - 15);   // the last line has ink
}

TEST(Text, SingleLineCentresVertically) {
    TextCanvas c(60, 40);
    RECT rc{0, 0, 60, 40};
    int h = DrawTextW(c.dc(), u"Hxy", -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    int top = (40 - 15) / 2;
    // With DT_VCENTER the returned height runs from the top of the rectangle to the bottom of the
    // text, not just over the line: (40 - 15) / 2 is 12, so the result is 27.
    EXPECT_EQ(h, top + 15);
    auto [first, last] = c.inkRows();
    EXPECT_GE(first, top);
    EXPECT_LT(last, top + 15);
    // The ink is balanced about the middle within a pixel or two of the cell's
    // leading: the cell, not the ink, is what is centred.
    EXPECT_LE(std::abs((first + last) / 2 - 20), 3);
}

TEST(Text, EndEllipsisShortensWhatDoesNotFit) {
    TextCanvas c(200, 20);
    const char16_t* text = u"A rather long caption that will not fit";
    RECT plain{0, 0, 70, 20};
    DrawTextW(c.dc(), text, -1, &plain, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(plain.right, 70);
    RECT cut{0, 0, 70, 20};
    DrawTextW(c.dc(), text, -1, &cut, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(cut.right, 70);
    SIZE dots;
    GetTextExtentPoint32W(c.dc(), u"...", 3, &dots);
    // Wider than the dots alone, so some of the text was kept beside them.
    EXPECT_GT(cut.right, dots.cx);
    RECT rc{0, 0, 70, 20};
    // DT_NOCLIP matters here: with clipping on, text that had not been shortened would be cut at
    // the box and the check below could not see it.
    DrawTextW(c.dc(), text, -1, &rc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    EXPECT_FALSE(c.inkInRow(10, 71, 200));
}

// DrawTextExW with DT_MODIFYSTRING writes the shortened text back: the end
// ellipsis keeps the longest start that fits beside "...", the path ellipsis
// keeps the file name and the longest start that fits before "...".
TEST(Text, ModifyStringWritesTheShortenedTextBack) {
    TextCanvas c(300, 20);
    // Measures with the canvas's font, the same one that DrawTextExW fits the text with.
    auto width = [&](const std::u16string& s) {
        SIZE sz;
        GetTextExtentPoint32W(c.dc(), s.data(), int(s.size()), &sz);
        return int(sz.cx);
    };
    const std::u16string path = u"C:\\reports\\sales\\quarterly\\summary.tfd";
    const std::u16string caption = u"A rather long caption that will not fit";
    struct Case {
        std::u16string text;
        UINT flags;
        int box;
        std::u16string keptEnd;   // what the result ends with
    } cases[] = {
        {caption, DT_END_ELLIPSIS, 90, u"..."},
        {path, DT_PATH_ELLIPSIS, 150, u"...\\summary.tfd"},
        {u"/srv/shared/reports/2026/all-of-it.tfd", DT_PATH_ELLIPSIS, 120, u".../all-of-it.tfd"},
        {u"no_separator_anywhere_in_this_name", DT_PATH_ELLIPSIS, 80, u"..."},
    };
    for (const Case& k : cases) {
        // DT_MODIFYSTRING may write up to four characters past the text, so the buffer has room
        // for them. The length passed leaves the padding out.
        std::u16string buffer = k.text + std::u16string(4, u'#');
        RECT rc{0, 0, k.box, 20};
        DrawTextExW(c.dc(), buffer.data(), int(k.text.size()), &rc,
                    k.flags | DT_SINGLELINE | DT_MODIFYSTRING | DT_NOPREFIX, nullptr);
        // Reads up to the first null, so the result ends where the call ended its shortened text.
        std::u16string out(buffer.c_str());
        // Without this, a result shorter than the expected end would make the subtraction below
        // wrap round.
        ASSERT_GE(out.size(), k.keptEnd.size());
        EXPECT_EQ(out.substr(out.size() - k.keptEnd.size()), k.keptEnd);
        std::u16string start = out.substr(0, out.size() - k.keptEnd.size());
        // What stands before the kept end must be the unchanged beginning of the original text.
        EXPECT_EQ(k.text.substr(0, start.size()), start);
        EXPECT_LE(width(out), k.box);
        // The start is the longest that fits.
        std::u16string longer = k.text.substr(0, start.size() + 1) + k.keptEnd;
        // One more character of the original before the same end would no longer fit the box.
        EXPECT_GT(width(longer), k.box);
    }
}

TEST(Text, ModifyStringLeavesTextThatFitsOrIsNotAskedAlone) {
    TextCanvas c(300, 20);
    struct Case {
        const char16_t* text;
        UINT flags;
        int box;
        const char16_t* expected;
    } cases[] = {
        {u"Short", DT_END_ELLIPSIS | DT_MODIFYSTRING, 200, u"Short"},
        {u"A rather long caption", DT_END_ELLIPSIS, 60, u"A rather long caption"},
        {u"Two\nlines that are long", DT_END_ELLIPSIS | DT_MODIFYSTRING, 30, u"Two\nlines that are long"},
        // Prefix characters survive in the written text.
        {u"&Save && close the report", DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_SINGLELINE, 80, nullptr},
    };
    for (const Case& k : cases) {
        std::u16string buffer = std::u16string(k.text) + std::u16string(4, u'#');
        int n = int(std::char_traits<char16_t>::length(k.text));
        RECT rc{0, 0, k.box, 20};
        DrawTextExW(c.dc(), buffer.data(), n, &rc, k.flags, nullptr);
        std::u16string out(buffer.c_str());
        if (k.expected) {
            // The padding is still there, so the call wrote neither text nor a closing null into
            // the buffer.
            EXPECT_EQ(out, std::u16string(k.expected) + u"####");  // untouched
            continue;
        }
        // The nine characters are compared as stored: "&" and "&&" are written back as they were,
        // though they are measured as prefixes.
        EXPECT_EQ(out.substr(0, 9), u"&Save && ");
        EXPECT_EQ(out.substr(out.size() - 3), u"...");
        EXPECT_LT(out.size(), size_t(n));
    }
}

TEST(Text, PrefixUnderlinesItsCharacterUnlessPrefixesAreOff) {
    TextCanvas c(60, 20);
    RECT calc{0, 0, 200, 0};
    DrawTextW(c.dc(), u"&File", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    SIZE file;
    GetTextExtentPoint32W(c.dc(), u"File", 4, &file);
    // The ampersand takes no width while prefixes are on; with DT_NOPREFIX it is measured like any
    // other character.
    EXPECT_EQ(calc.right, file.cx);
    RECT raw{0, 0, 200, 0};
    DrawTextW(c.dc(), u"&File", -1, &raw, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(raw.right, file.cx);

    RECT rc{0, 0, 60, 20};
    DrawTextW(c.dc(), u"File", -1, &rc, DT_SINGLELINE);
    std::vector<COLORREF> plain = c.pixels();
    c.clear();
    DrawTextW(c.dc(), u"&File", -1, &rc, DT_SINGLELINE);
    std::vector<COLORREF> prefixed = c.pixels();
    // If the two images were equal, the loop below would find no differing pixel and pass without
    // having checked anything.
    ASSERT_NE(plain, prefixed);
    // The difference is a bar under the F only.
    SIZE f;
    GetTextExtentPoint32W(c.dc(), u"F", 1, &f);
    for (size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == prefixed[i]) continue;
        // Undoes the row order of pixels() for a canvas 60 wide: index 785 is x 5, y 13. The
        // ascent is 12, so a row above 12 in number lies under the baseline.
        int x = int(i % 60), y = int(i / 60);
        EXPECT_LT(x, f.cx);
        EXPECT_GT(y, 12);
    }
    c.clear();
    // DT_HIDEPREFIX still removes the ampersand but draws no bar, so the image must equal that of
    // plain "File".
    DrawTextW(c.dc(), u"&File", -1, &rc, DT_SINGLELINE | DT_HIDEPREFIX);
    EXPECT_EQ(c.pixels(), plain);
}

TEST(Text, TheSameTextTwiceGivesTheSamePixels) {
    std::vector<COLORREF> images[2];
    for (auto& image : images) {
        // Each round has a new canvas, so the DC, bitmap and font are created afresh and nothing
        // drawn in the first round can carry over.
        TextCanvas c(120, 40, u"Times New Roman", -15);
        SetTextColor(c.dc(), RGB(20, 40, 160));
        TextOutW(c.dc(), 3, 2, u"Quarterly report", 16);
        RECT rc{0, 20, 120, 40};
        DrawTextW(c.dc(), u"\u00c9t\u00e9 2026\t\u2714", -1, &rc, DT_EXPANDTABS | DT_RIGHT | DT_SINGLELINE);
        image = c.pixels();
    }
    EXPECT_EQ(images[0], images[1]);
}

TEST(Text, OpaqueBackgroundFillsTheTextCell) {
    TextCanvas c(60, 20);
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    TextOutW(c.dc(), 5, 2, u"ab", 2);
    SIZE s;
    GetTextExtentPoint32W(c.dc(), u"ab", 2, &s);
    EXPECT_EQ(GetPixel(c.dc(), 5, 2), RGB(0, 0, 255));
    // The cell is 15 rows high from y 2, so 2 + 14 is its last row and 2 + 15 the first one
    // outside. The same goes for the columns, with 5 + s.cx - 1 the last inside.
    EXPECT_EQ(GetPixel(c.dc(), 5 + s.cx - 1, 2 + 14), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc(), 5 + s.cx, 2), white);
    EXPECT_EQ(GetPixel(c.dc(), 5, 2 + 15), white);
}

// The cell and the glyphs of an opaque line stop at each clip the same way: the
// call's own clip rectangle, the DC's clip region, both, or the bitmap's edge.
TEST(Text, OpaqueTextKeepsToEveryClip) {
    struct Case {
        const char* name;
        bool clipRect, clipRegion;
        int x;   // where the line starts
        // Where both clips apply this is their overlap: columns from 12 meet columns below 18,
        // which leaves 12 to 17. The bitmap's edge needs no entry, as the scan covers just the
        // bitmap.
        RECT shows;   // the part of the cell left to show
    };
    const RECT all{-1000, -1000, 1000, 1000};
    const Case cases[] = {
        {"no clip", false, false, 5, all},
        {"off the left edge", false, false, -8, all},
        {"clip rectangle", true, false, 5, RECT{12, 0, 60, 20}},
        {"clip region", false, true, 5, RECT{0, 0, 18, 20}},
        {"both", true, true, 5, RECT{12, 0, 18, 20}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TextCanvas c(60, 20);
        SetBkMode(c.dc(), OPAQUE);
        SetBkColor(c.dc(), RGB(0, 0, 255));
        SetTextColor(c.dc(), RGB(255, 0, 0));
        if (k.clipRegion) {
            HRGN rgn = CreateRectRgn(0, 0, 18, 20);
            SelectClipRgn(c.dc(), rgn);
            // SelectClipRgn works on a copy of the region, so the handle can go at once.
            DeleteObject(rgn);
        }
        const RECT limit{12, 0, 60, 20};
        const UINT options = k.clipRect ? UINT(ETO_CLIPPED) : 0u;
        ExtTextOutW(c.dc(), k.x, 2, options, k.clipRect ? &limit : nullptr, u"WWWW", 4, nullptr);
        // The clip is lifted before the pixels are read, since GetPixel gives no colour for points
        // outside the clip region.
        SelectClipRgn(c.dc(), nullptr);
        SIZE s;
        GetTextExtentPoint32W(c.dc(), u"WWWW", 4, &s);
        const RECT cell{k.x, 2, k.x + s.cx, 2 + 16};
        int ink = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x) {
                const COLORREF p = GetPixel(c.dc(), x, y);
                const bool inCell = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
                const bool shows = x >= k.shows.left && x < k.shows.right && y >= k.shows.top && y < k.shows.bottom;
                // Outside the cell or outside the clip the canvas must still be white: neither
                // background nor glyph may reach there.
                if (!inCell || !shows) {
                    ASSERT_EQ(p, white) << x << "," << y;
                    continue;
                }
                if (p != RGB(0, 0, 255)) ++ink;
            }
        EXPECT_GT(ink, 0);   // glyphs over the background where it shows
    }
}

// A line takes nothing over from the lines before it on the same bitmap or on
// another one: not their clip, shift, font or colour.
TEST(Text, ALineIsTheSameAfterOtherLines) {
    auto lowerHalf = [](const TextCanvas& c) {
        std::vector<COLORREF> all = c.pixels();
        // Skips the first 20 rows of a canvas 120 wide. The lines meant to disturb stand at y 2
        // and are 15 high, so their own ink stays out of the comparison.
        return std::vector<COLORREF>(all.begin() + 120 * 20, all.end());
    };
    // The reference: the same line at the same place, on a canvas where nothing was drawn before.
    TextCanvas alone(120, 40);
    TextOutW(alone.dc(), 3, 22, u"Quarterly", 9);

    TextCanvas after(120, 40), other(120, 40, u"Times New Roman", -20);
    SetTextColor(other.dc(), RGB(200, 0, 0));
    TextOutW(other.dc(), 0, 0, u"Elsewhere", 9);
    // Moves the origin, so "Shifted" starts at column 40. It is set back before the compared line,
    // which must then land where the reference has it.
    SetViewportOrgEx(after.dc(), 40, 0, nullptr);
    TextOutW(after.dc(), 0, 2, u"Shifted", 7);
    SetViewportOrgEx(after.dc(), 0, 0, nullptr);
    const RECT narrow{0, 0, 10, 40};
    ExtTextOutW(after.dc(), 3, 2, ETO_CLIPPED, &narrow, u"Clipped", 7, nullptr);
    TextOutW(after.dc(), 3, 22, u"Quarterly", 9);
    EXPECT_EQ(lowerHalf(after), lowerHalf(alone));
}

TEST(Text, EscapementTurnsTheTextAboutItsStart) {
    TextCanvas c(40, 80);
    LOGFONTW lf{};
    lf.lfHeight = -13;
    // Escapement counts in tenths of a degree, anticlockwise, so 900 is a quarter turn.
    lf.lfEscapement = 900;   // upwards
    std::u16string face = u"Arial";
    // copy() adds no closing null; the zeroed structure supplies it after the five letters.
    face.copy(lf.lfFaceName, face.size());
    HFONT up = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(c.dc(), up);
    TextOutW(c.dc(), 10, 70, u"Upwards", 7);
    auto [first, last] = c.inkRows();
    // Unturned text at y 70 would have all its ink from row 70 downwards, so both checks would
    // fail.
    EXPECT_LT(first, 40);     // the text runs up from y 70
    EXPECT_LE(last, 70);
    SelectObject(c.dc(), old);
    DeleteObject(up);
}

TEST(Text, JournalRecordsCallsWithTheirState) {
    HDC dc = pfCreateJournalDC();
    HPEN pen = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    SetBkMode(dc, TRANSPARENT);
    SetROP2(dc, R2_NOTXORPEN);
    Rectangle(dc, 1, 2, 30, 40);
    RECT rc{0, 0, 100, 20};
    DrawTextW(dc, u"Total", -1, &rc, DT_SINGLELINE);
    std::vector<PFJournalEntry> j = pfJournal(dc);
    // The journal has one entry for each drawing call. Selecting the pen and setting the modes add
    // none and show up as the state stored with the calls. The check also guards the indexing
    // below.
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0].call, "Rectangle");
    EXPECT_EQ(j[0].args, "1,2,30,40");
    // Style, width and colour: PS_DOT is 2.
    EXPECT_EQ(j[0].pen, "2,1,#FF0000");
    // No brush was selected, so this is the white one that a DC starts with.
    EXPECT_EQ(j[0].brush, "solid #FFFFFF");
    EXPECT_EQ(j[0].bkMode, TRANSPARENT);
    EXPECT_EQ(j[0].rop2, R2_NOTXORPEN);
    EXPECT_EQ(j[1].call, "DrawText");
    // Compares just the text at the front of the arguments and leaves the rest open.
    EXPECT_EQ(j[1].args.substr(0, 5), "Total");
    SelectObject(dc, old);
    DeleteObject(pen);
    DeleteDC(dc);
}

TEST(Text, TabsExpandToTheirLengthAndTextIsClippedUnlessAsked) {
    TextCanvas c(120, 20);
    SIZE b;
    GetTextExtentPoint32W(c.dc(), u"b", 1, &b);
    // A writable array, because DrawTextExW takes a pointer to non-const text, unlike DrawTextW.
    char16_t text[] = u"a\tb";
    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 4, 0, 0, 0};
    RECT rc{0, 0, 200, 0};
    DrawTextExW(c.dc(), text, -1, &rc, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP, &params);
    // The "a" is narrower than a stop, so "b" starts at 4 * 7 = 28. Without DT_TABSTOP a stop is
    // eight average widths, and "b" starts at 56, as checked below.
    EXPECT_EQ(rc.right, 4 * 7 + b.cx);   // one stop of four average widths
    // The length drawn counts characters of the source: "a", the tab and "b".
    EXPECT_EQ(params.uiLengthDrawn, 3u);
    RECT eight{0, 0, 200, 0};
    DrawTextW(c.dc(), u"a\tb", -1, &eight, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    EXPECT_EQ(eight.right, 8 * 7 + b.cx);

    RECT narrow{0, 0, 10, 20};
    DrawTextW(c.dc(), u"Wide text", -1, &narrow, DT_SINGLELINE);
    // Two rows are sampled, since one alone could fall between the strokes of the letters. The
    // same rows must show ink once DT_NOCLIP is given.
    EXPECT_FALSE(c.inkInRow(8, 10, 120) || c.inkInRow(10, 10, 120));
    c.clear();
    DrawTextW(c.dc(), u"Wide text", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_TRUE(c.inkInRow(8, 10, 120) || c.inkInRow(10, 10, 120));
}

} // namespace
