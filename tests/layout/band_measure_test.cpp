// Band measurement: autosized bands keep their design height and the space below
// their lowest object, footer and summary are measured on the last row, hidden
// objects do not count, a column's border adds its extra below it, a crosstab adds
// nothing, and an autosized column measures its item's whole text however long.
#include <gtest/gtest.h>

#include "model/band_record.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "tests/layout/layout_fixture.h"

namespace {

using layouttest::keys;
using layouttest::Report;

const std::u16string kText = u"text(band=detail x=\"0\" y=\"10\" height=\"20\" width=\"100\" height.autosize=yes text=\"";

TEST(BandMeasure, AnAutosizedBandKeepsItsDesignHeightAndItsBottomSpace) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const struct {
        const char16_t* text;
        bool grows;
    } cases[] = {{u"x", false}, {u"one~r~ntwo~r~nthree~r~nfour~r~nfive", true}};
    for (const auto& c : cases) {
        Report r(u"", u"height=50 height.autosize=yes", keys(1), kText + c.text + u"\")\r\n");
        ASSERT_TRUE(r.ok()) << r.error();
        TFLayout layout(&r.object(), dc, false);
        r->bandBottomSpace = -1;
        const int32_t height = layout.MeasureBand(r->detailBand, 0, dc, 0, nullptr);
        if (!c.grows) {
            EXPECT_EQ(height, 50);
            continue;
        }
        RECT rc{0, 0, 100, 0};
        const int lines = DrawTextW(dc, u"one\r\ntwo\r\nthree\r\nfour\r\nfive", -1, &rc,
                                    DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        ASSERT_GT(lines, 20);
        // y 10, the measured text, then the 20 pixels the design leaves below it.
        EXPECT_EQ(height, 10 + lines + 20);
        EXPECT_EQ(r->lastDetailHeight, height);
    }
    DeleteDC(dc);
}

TEST(BandMeasure, FooterAndSummaryAreMeasuredOnTheLastRow) {
    // The object shows only on the third row; an empty report measures row 0.
    const std::u16string bands =
        u"summary(height=10 height.autosize=yes)\r\nfooter(height=10 height.autosize=yes)\r\n";
    const std::u16string objects =
        u"text(band=summary x=\"0\" y=\"0\" height=\"40\" width=\"10\" text=\"s\" visible=\"1~tif(getrow() = 3, 1, 0)\")\r\n"
        u"text(band=footer x=\"0\" y=\"0\" height=\"40\" width=\"10\" text=\"f\" visible=\"1~tif(getrow() = 3, 1, 0)\")\r\n";
    const struct {
        int rows;
        int32_t height;
    } cases[] = {{3, 40}, {2, 10}, {0, 10}};
    for (const auto& c : cases) {
        Report r(u"", u"height=20", keys(c.rows), bands + objects);
        ASSERT_TRUE(r.ok()) << r.error();
        TFLayout layout(&r.object(), nullptr, false);
        EXPECT_EQ(r.object().summaryBand()->Accept(layout), c.height) << c.rows << " rows";
        EXPECT_EQ(r.object().footerBand()->Accept(layout), c.height) << c.rows << " rows";
    }
}

TEST(BandMeasure, BorderStylesAddTheirExtraBelowAColumnOnly) {
    const int32_t extras[] = {0, 4, 1, 5, 1, 2, 2, 5, 5, 0};
    for (int style = 0; style <= 9; ++style) EXPECT_EQ(tfBorderExtraHeight(style), extras[style]) << style;

    for (int style = 0; style <= 8; ++style) {
        const std::u16string border = zvshrUtf8ToUtf16(std::to_string(style));
        Report r(u"", u"height=10 height.autosize=yes", keys(1),
                 u"column(band=detail id=1 x=\"0\" y=\"5\" height=\"30\" width=\"40\" border=\"" + border +
                     u"\" name=g)\r\n"
                     u"text(band=detail x=\"50\" y=\"5\" height=\"32\" width=\"40\" border=\"" + border +
                     u"\" text=\"t\")\r\n");
        ASSERT_TRUE(r.ok()) << r.error();
        TFLayout layout(&r.object(), nullptr, false);
        r->bandBottomSpace = -1;
        // The text's 37 wins unless the column's border takes it past.
        EXPECT_EQ(layout.MeasureBand(r->detailBand, 0, nullptr, 0, nullptr), std::max(37, 35 + extras[style]))
            << style;
    }
}

TEST(BandMeasure, DrawnObjectsReachToTheirLowerEdge) {
    const struct {
        const char16_t* object;
        int32_t height;
    } cases[] = {
        {u"line(band=detail x1=\"0\" y1=\"30\" x2=\"50\" y2=\"10\")", 31},
        {u"line(band=detail x1=\"0\" y1=\"10\" x2=\"50\" y2=\"30\")", 31},
        {u"rectangle(band=detail x=\"0\" y=\"12\" height=\"30\" width=\"20\")", 42},
        {u"groupbox(band=detail x=\"0\" y=\"5\" height=\"40\" width=\"20\" text=\"g\")", 45},
        // A crosstab shows over the band and never makes it taller.
        {u"crosstab(band=detail sourcenames=\"g\")", 10},
    };
    for (const auto& c : cases) {
        Report r(u"", u"height=10 height.autosize=yes", keys(1), std::u16string(c.object) + u"\r\n");
        ASSERT_TRUE(r.ok()) << r.error() << " " << zvshrUtf16ToUtf8(c.object);
        TFLayout layout(&r.object(), nullptr, false);
        r->bandBottomSpace = -1;
        EXPECT_EQ(layout.MeasureBand(r->detailBand, 0, nullptr, 0, nullptr), c.height) << zvshrUtf16ToUtf8(c.object);
    }
}

TEST(BandMeasure, HiddenObjectsDoNotCountAndOverflowIsReported) {
    Report r(u"", u"height=10 height.autosize=yes", keys(2),
             u"text(band=detail x=\"0\" y=\"0\" height=\"80\" width=\"10\" text=\"a\" visible=\"1~tif(getrow() = 2, 1, 0)\")\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    TFLayout layout(&r.object(), nullptr, false);
    int overflow = 0;
    r->bandBottomSpace = -1;
    EXPECT_EQ(layout.MeasureBand(r->detailBand, 0, nullptr, 50, &overflow), 10);
    EXPECT_EQ(overflow, 0);
    r->bandBottomSpace = -1;
    EXPECT_EQ(layout.MeasureBand(r->detailBand, 1, nullptr, 50, &overflow), 80);
    EXPECT_EQ(overflow, 1);
}

// An item far longer than any first room for its text: the row is as high as the
// whole text wrapped in the column's width, not as a cut-off start of it.
TEST(BandMeasure, AnAutosizedColumnMeasuresItsWholeItem) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    std::u16string item;
    while (item.size() < 10000) item += u"word ";
    item.resize(10000);
    Report r(u"", u"height=10 height.autosize=yes", {},
             u"column(band=detail id=1 x=\"0\" y=\"5\" height=\"20\" width=\"100\" height.autosize=yes name=s)\r\n"
             u"data(\"" + item + u"\", \"x\")\r\n",
             u"table(column=(type=char(10000) name=s dbname=\"t.s\"))\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r.rowCount(), 2);
    auto measured = [&](const std::u16string& text) {
        RECT rc{0, 0, 100, 0};
        return DrawTextW(dc, text.c_str(), int(text.size()), &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    };
    const int whole = measured(item);
    ASSERT_GT(whole, measured(item.substr(0, 4096)));

    TFLayout layout(&r.object(), dc, false);
    r.object().detailBand()->Accept(layout);
    EXPECT_EQ(r.y(1) - r.y(0), 5 + whole);
    r->bandBottomSpace = -1;
    EXPECT_EQ(layout.MeasureBand(r->detailBand, 0, dc, 0, nullptr), 5 + whole);
    DeleteDC(dc);
}

} // namespace
