/*
 * Right-to-left reading in DrawText: lines start at the right edge of the
 * box, each line by its own width, unless the text is centred.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/gdi.h"
#include "platform/text.h"

namespace {

constexpr int kWidth = 200, kHeight = 40;

// The first and last columns with ink in rows [top, bottom), or -1, -1.
std::pair<int, int> inkColumns(HDC dc, int top, int bottom) {
    // The scan goes column by column and leaves a column at its first inked pixel. The first hit
    // sets first, and each later one moves last to the right.
    int first = -1, last = -1;
    for (int x = 0; x < kWidth; ++x)
        for (int y = top; y < bottom; ++y)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST(RightToLeftText, LinesLandAtTheRightEdge) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with that would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);

    enum Where { Left, Right, Centre };
    const struct {
        const char* name;
        UINT format;
        Where where;
    } cases[] = {
        {"left to right", DT_SINGLELINE, Left},
        {"right to left", DT_SINGLELINE | DT_RTLREADING, Right},
        {"right to left, also DT_RIGHT", DT_SINGLELINE | DT_RTLREADING | DT_RIGHT, Right},
        {"right to left, centred", DT_SINGLELINE | DT_RTLREADING | DT_CENTER, Centre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RECT all{0, 0, kWidth, kHeight};
        // Ink left from the case before would widen the columns found for this one.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The box is inset by 10 on both sides, so text at the box's edge can be told from text at
        // the bitmap's edge. Its last column is 189, and 186 leaves a few columns for the glyph's
        // own side space; the middle is (10 + 190) / 2 = 100.
        RECT box{10, 0, 190, 20};
        DrawTextW(dc, u"abc", -1, &box, c.format);
        auto [first, last] = inkColumns(dc, 0, 20);
        // A blank bitmap gives -1, which would pass the check for the left case and the one
        // against 190.
        ASSERT_GE(first, 0);
        switch (c.where) {
        case Left: EXPECT_LE(first, 12); break;
        case Right: EXPECT_GE(last, 186); break;
        case Centre: EXPECT_NEAR((first + last) / 2, 100, 3); break;
        }
        EXPECT_LT(last, 190);
    }

    // Each line of a longer text ends at the right edge on its own.
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT box{10, 0, 190, kHeight};
    DrawTextW(dc, u"a\r\nwide line", -1, &box, DT_RTLREADING);
    // The line height splits the bitmap into one band of rows for each line, so the font must
    // still be selected here.
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    auto shortLine = inkColumns(dc, 0, tm.tmHeight);
    auto longLine = inkColumns(dc, tm.tmHeight, 2 * tm.tmHeight);
    EXPECT_GE(shortLine.second, 186);
    EXPECT_GE(longLine.second, 186);
    // Both lines end at the same edge, so the wider one has to begin further left.
    EXPECT_LT(longLine.first, shortLine.first);

    // The old objects go back first, since a bitmap or font should not be deleted while a DC holds
    // it.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
