// Measuring a page cell's text through the platform's text calls: the font made
// from the cell's font text, one line's extent and the wrapped extent in the page's
// lengths, and the count of lines a text wraps to at a width in characters.
#include <gtest/gtest.h>

#include <string>

#include "web/cell_style.h"
#include "web/html/text_measure.h"

namespace {

TFCellStyle arialCell(int32_t width) {
    TFCellStyle cell;
    tfInitCellRecord(&cell);
    cell.fontText = u"10pt \"Arial\", sans-serif";
    cell.fontHeight = 13;  // 10 points at 96 per inch
    cell.width = width;
    return cell;
}

TEST(HtmlTextMeasure, CountsTheLinesATextWrapsTo) {
    const struct {
        const char16_t* text;
        int32_t width;
        bool wordWrap;
        int32_t limit;
        int32_t lines;
    } cases[] = {
        {u"a b c", 3, true, -1, 2},
        {u"", 5, true, -1, 1},
        {u"abc", 0, true, -1, 1},
        // Without a blank to break at a line stays whole; cut, it breaks every width.
        {u"abcdefg", 2, true, -1, 1},
        {u"abcdefg", 2, false, -1, 4},
        {u"ab\r\ncd\n", 5, true, -1, 3},
        {u"one two three four", 9, true, -1, 3},
        // Counting stops once past the limit.
        {u"a\nb\nc\nd\ne", 4, true, 2, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tfCountWrappedLines(c.text, c.width, c.wordWrap, c.limit), c.lines)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) << " at " << c.width;
    }
}

TEST(HtmlTextMeasure, AFontTextWithoutAQuotedFaceMeasuresNothing) {
    TFCellStyle cell = arialCell(100);
    cell.fontText = u"10pt Arial, sans-serif";
    TFMeasuredText measured;
    EXPECT_FALSE(tfMeasureText(cell, u"Name", {}, &measured));
    EXPECT_FALSE(tfMeasureWrappedText(cell, u"Name", {}, &measured));
    // An empty text needs no font.
    EXPECT_TRUE(tfMeasureText(cell, u"", {}, &measured));
    EXPECT_EQ(measured.width, 0);
    EXPECT_EQ(measured.height, 0);
}

TEST(HtmlTextMeasure, MeasuresInThePagesLengths) {
    const TFCellStyle cell = arialCell(60);
    TFMeasuredText pixels, thousandths;
    ASSERT_TRUE(tfMeasureText(cell, u"Department", {96, 96}, &pixels));
    EXPECT_GT(pixels.width, 40);
    EXPECT_LT(pixels.width, 120);
    EXPECT_GE(pixels.height, 12);
    EXPECT_LE(pixels.height, 20);
    // The same font on a page in thousandths of an inch (its height computed at 1000
    // per inch too) measures the same inches.
    TFCellStyle fine = cell;
    fine.fontHeight = 138;  // 10 points at 1000 per inch, as the page's cell font gives it
    fine.width = 625;
    ASSERT_TRUE(tfMeasureText(fine, u"Department", {1000, 1000}, &thousandths));
    EXPECT_NEAR(thousandths.width, pixels.width * 1000 / 96, 1000 / 96 + 1);
    EXPECT_NEAR(thousandths.height, pixels.height * 1000 / 96, 1000 / 96 + 1);
}

TEST(HtmlTextMeasure, AWrappedTextIsAsHighAsItsLines) {
    const TFCellStyle cell = arialCell(60);
    TFMeasuredText one, wrapped;
    ASSERT_TRUE(tfMeasureWrappedText(cell, u"Ann", {}, &one));
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(one.height, one.lineHeight);
    ASSERT_TRUE(tfMeasureWrappedText(cell, u"one two three four five six seven eight", {}, &wrapped));
    EXPECT_GE(wrapped.lines, 4);
    EXPECT_EQ(wrapped.height, wrapped.lines * wrapped.lineHeight);
    EXPECT_LE(wrapped.width, 60);
    // An empty text has no lines.
    TFMeasuredText empty;
    ASSERT_TRUE(tfMeasureWrappedText(cell, u"", {}, &empty));
    EXPECT_EQ(empty.lines, 0);
    EXPECT_EQ(empty.lineHeight, 0);
}

}  // namespace
