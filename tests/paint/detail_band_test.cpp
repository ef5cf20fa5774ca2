// The detail band: rows in their colours, selected rows, group headers and
// trailers around their rows (repeated at the top of the view), the page separator
// on the screen, the summary after the last row, and a band 0 high.
#include <gtest/gtest.h>

#include "model/band.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/table_block.h"
#include "paint/layout/layout.h"
#include "paint/view_geometry.h"
#include "platform/syscolors.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/table_rows.h"
#include "tests/paint/paint_fixture.h"

namespace {

using painttest::definition;
using painttest::PaintedReport;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

std::u16string rows(int count, int perGroup = 0) {
    std::u16string text = u"data(";
    for (int i = 0; i < count; ++i) {
        if (i) text += u", ";
        text += zvshrUtf8ToUtf16(std::to_string(perGroup ? i / perGroup + 1 : 1));
    }
    return text + u")\r\n";
}

const std::u16string kTable = u"table(column=(type=long name=a dbname=\"t.a\"))\r\n";

// Lays the rows out again (after a change of the page height) and finds the rows in view.
void layOut(PaintedReport& r) {
    TFLayout layout(r->reportObject, nullptr, false);
    r->reportObject->detailBand()->Accept(layout);
    tfComputeVisibleRows(r.get());
}

TFRow* rowOf(PaintedReport& r, int32_t row) {
    return tfBufferByKind(r->table, TF_BUFFER_PRIMARY)->row(uint32_t(row));
}

class DetailBand : public painttest::PaintTest {};

TEST_F(DetailBand, ASelectedRowIsHighlightedOnTheScreenOnly) {
    PaintedReport r(definition(u"", u"detail(height=20 color=\"65280\")\r\n" + kTable + rows(3)));
    ASSERT_TRUE(r.ok()) << r.error();
    rowOf(r, 1)->trailer.status |= TF_ROW_SELECTED;
    r.paint();
    EXPECT_EQ(r.pixel(5, 5), kGreen);
    EXPECT_EQ(r.pixel(5, 25), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(10, 36, 106));
    EXPECT_EQ(r.pixel(5, 45), kGreen);

    // Neither a preview nor a printed page fills rows.
    r->state1 |= TF_STATE1_PRINT_PREVIEW;
    r.paint();
    r->state1 &= ~TF_STATE1_PRINT_PREVIEW;
    EXPECT_EQ(r.pixel(5, 25), GetSysColor(COLOR_BTNFACE)) << "the preview's background";
}

TEST_F(DetailBand, NUpRowsAreNeverHighlighted) {
    PaintedReport r(definition(u"rows_per_detail=2", u"detail(height=20 color=\"65280\")\r\n" + kTable + rows(4)));
    ASSERT_TRUE(r.ok()) << r.error();
    rowOf(r, 0)->trailer.status |= TF_ROW_SELECTED;
    r.paint();
    EXPECT_EQ(r.pixel(5, 5), kWhite) << "no row fill with rows across";
}

TEST_F(DetailBand, RowsOnDifferentPagesAreDividedOnTheScreen) {
    PaintedReport r(definition(u"", u"detail(height=30)\r\n" + kTable + u"group(level=1 by=(1))\r\n" + rows(8)));
    ASSERT_TRUE(r.ok()) << r.error();
    r->pageHeight = 100;
    layOut(r);
    r.paint();
    // Rows 0-2 on page 1 (0..89), row 3 on page 2 from y 100.
    EXPECT_EQ(r.pixel(5, 98), RGB(212, 208, 200));
    EXPECT_EQ(r.pixel(5, 99), RGB(128, 128, 128));
    EXPECT_EQ(r.pixel(5, 97), kWhite);
    EXPECT_EQ(r.pixel(5, 40), kWhite) << "no separator inside a page";

    // With "hidegrayline" none.
    r->state3 |= TF_STATE3_HIDEGRAYLINE;
    r.paint();
    EXPECT_EQ(r.pixel(5, 98), kWhite);
    r->state3 &= ~TF_STATE3_HIDEGRAYLINE;

    // On a band of the 3-D light colour the upper line takes the highlight.
    r->detailBand->color = nullptr;
    r->color = int32_t(RGB(212, 208, 200));
    r.paint();
    EXPECT_EQ(r.pixel(5, 98), RGB(255, 255, 255));
    EXPECT_EQ(r.pixel(5, 99), RGB(128, 128, 128));
}

TEST_F(DetailBand, GroupHeadersAndTrailersStandAroundTheirRows) {
    PaintedReport r(definition(u"", u"detail(height=20 color=\"65280\")\r\n" + kTable +
                                        u"group(level=1 by=(1) header.height=10 header.color=\"255\" "
                                        u"trailer.height=5 trailer.color=\"16711680\")\r\n" + rows(3, 2)));
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    // Header 0..9, rows 10..29 and 30..49, trailer 50..54, header 55..64, row 65..84,
    // trailer 85..89; each instance is clipped from one pixel above its top.
    struct Case {
        int y;
        COLORREF colour;
    };
    const Case cases[] = {{0, kRed},    {8, kRed},   {9, kGreen}, {48, kGreen}, {49, kBlue}, {53, kBlue},
                          {54, kBlue},  {55, kRed},  {64, kGreen}, {83, kGreen}, {84, kBlue}, {89, kBlue},
                          {90, kWhite}};
    for (const Case& c : cases) EXPECT_EQ(r.pixel(300, c.y), c.colour) << "y " << c.y;
}

TEST_F(DetailBand, TheFirstRowInViewHasItsHeadersAbove) {
    PaintedReport r(definition(u"", u"detail(height=20 color=\"65280\")\r\n" + kTable +
                                        u"group(level=1 by=(1) header.height=10 header.color=\"255\")\r\n" +
                                        rows(6, 3)));
    ASSERT_TRUE(r.ok()) << r.error();
    // Scrolled into the first group's header: its rest shows above row 0.
    r->scrollTop = 5;
    tfComputeVisibleRows(r.get());
    ASSERT_EQ(r->table->firstVisibleRow, 0);
    r.paint();
    EXPECT_EQ(r.pixel(300, 0), kRed);
    EXPECT_EQ(r.pixel(300, 10), kGreen);
    EXPECT_EQ(r.pixel(300, 66), kRed) << "the second group's header at its break (document y 70)";

    // A suppressed header still shows on row 0 and at its group's break.
    r->groups->headerSuppress = 1;
    r.paint();
    EXPECT_EQ(r.pixel(300, 0), kRed);
    EXPECT_EQ(r.pixel(300, 66), kRed);
}

TEST_F(DetailBand, TheSummaryFollowsOnlyTheLastRowOfTheBuffer) {
    const std::u16string rest = u"detail(height=20 color=\"65280\")\r\nsummary(height=20 color=\"255\")\r\n" + kTable +
                                u"text(band=summary x=\"1\" y=\"1\" height=\"10\" width=\"40\" text=\"s\")\r\n";
    PaintedReport shortOne(definition(u"", rest + rows(3)));
    ASSERT_TRUE(shortOne.ok()) << shortOne.error();
    shortOne.paint();
    EXPECT_EQ(shortOne.pixel(5, 65), kRed);
    EXPECT_EQ(shortOne.pixel(5, 85), kWhite);

    PaintedReport longOne(definition(u"", rest + rows(40)), 300, 100);
    ASSERT_TRUE(longOne.ok()) << longOne.error();
    longOne.paint();
    EXPECT_EQ(longOne.pixel(5, 99), kGreen) << "rows fill the view, the summary is far below";
}

TEST_F(DetailBand, ARowPartlyBelowTheViewIsPainted) {
    // An autosized band keeps the detail area as high as the view leaves it.
    PaintedReport r(definition(u"", u"detail(height=20 height.autosize=yes color=\"65280\")\r\n" + kTable + rows(10)),
                    300, 50);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    EXPECT_EQ(r.pixel(5, 49), kGreen);
}

TEST_F(DetailBand, ADetailBandWithoutHeightPaints) {
    PaintedReport r(definition(u"", u"header(height=30 color=\"255\")\r\ndetail(height=0 color=\"65280\")\r\n" + kTable +
                                        rows(5)));
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    EXPECT_EQ(r.pixel(5, 5), kRed);
    EXPECT_EQ(r.pixel(5, 40), kWhite);
}

}  // namespace
