// The paint walk over a report's bands: band fills where the bands stand, the rows
// their expressions are evaluated for, the abort flag, metafile output and the
// timers of the animation entries.
#include <gtest/gtest.h>

#include "model/band.h"
#include "model/band_record.h"
#include "model/table_block.h"
#include "paint/paint_context.h"
#include "platform/region.h"
#include "platform/syscolors.h"
#include "tests/paint/paint_fixture.h"

namespace {

using painttest::definition;
using painttest::PaintedReport;

// COLORREF keeps red in its low byte, so in the definitions' decimal colours 255 is red, 65280
// green and 16711680 blue; 12632256 has 192 in all three bytes, which is kGray.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGray = RGB(192, 192, 192);

// In an attribute the text before ~t is the plain value and the text after it an expression, so
// "~tif(" reads as ~t followed by if(. Even rows come out 255, odd rows 65280. With a header of 30
// and rows of 20, row n starts at y 30 + 20 * (n - 1): row 1 covers 30 to 49, row 5 covers 110 to
// 129.
const std::u16string kBands = definition(
    u"", u"header(height=30)\r\n"
         u"detail(height=20 color=\"16777215~tif(mod(getrow(),2)=0,255,65280)\")\r\n"
         u"footer(height=20 color=\"12632256\")\r\n"
         u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
         u"data(1, 2, 3, 4, 5)\r\n");

class ReportWalk : public painttest::PaintTest {};

TEST_F(ReportWalk, BandsFillWhereTheyStand) {
    PaintedReport r(kBands);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    struct Case {
        int x, y;
        COLORREF colour;
    };
    // The samples at x 5 and x 790 lie near the two sides, so a fill that stopped short of the
    // width would show. The footer starts at 600 - 20 = 580, and 579 and 580 test both sides of
    // that edge.
    const Case cases[] = {
        {10, 5, kWhite},     // the header has no colour: the report's background
        {790, 41, kGreen},   // row 1
        {790, 61, kRed},     // row 2
        {5, 121, kGreen},    // row 5
        {790, 300, kWhite},  // below the last row
        {400, 579, kWhite},
        {400, 580, kGray},   // the footer stands at the bottom
        {799, 599, kGray},
    };
    for (const Case& c : cases) EXPECT_EQ(r.pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(ReportWalk, LayerBandsSeeTheirRows) {
    // Headers are evaluated for the first visible row, the footer for the last.
    PaintedReport r(definition(u"", u"header(height=30 color=\"0~tif(getrow()=1,255,0)\")\r\n"
                                    u"detail(height=20)\r\n"
                                    u"footer(height=20 color=\"0~tif(getrow()=5,16711680,0)\")\r\n"
                                    u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
                                    u"data(1, 2, 3, 4, 5)\r\n"));
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    // Both expressions give 0, black, for a row other than the one they name, so a band evaluated
    // for the wrong row fails here instead of passing by chance.
    EXPECT_EQ(r.pixel(5, 5), kRed);
    EXPECT_EQ(r.pixel(5, 590), kBlue);
}

// With no data clause there is no row: y 40, where row 1 would cover 30 to 49, must keep the
// background and not take the detail's green.
TEST_F(ReportWalk, AReportWithoutRowsPaintsItsLayerBands) {
    PaintedReport r(definition(u"", u"header(height=30 color=\"255\")\r\ndetail(height=20 color=\"65280\")\r\n"
                                    u"footer(height=20 color=\"12632256\")\r\n"
                                    u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"));
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    EXPECT_EQ(r.pixel(5, 5), kRed);
    EXPECT_EQ(r.pixel(5, 40), kWhite);
    EXPECT_EQ(r.pixel(5, 590), kGray);
}

TEST_F(ReportWalk, TheAbortFlagPaintsNothingButStartsTheFlaggedTimers) {
    PaintedReport r(kBands);
    ASSERT_TRUE(r.ok()) << r.error();
    TFObjectRecord* object = reinterpret_cast<TFObjectRecord*>(r->detailBand);   // any word identifies it
    // With true as the last argument a missing entry is made and its index returned. The indexes
    // matter further down, where the timer of entry n has the id 100 + n.
    const int32_t first = tfFindAnimationEntry(r.get(), object, 0, 0, true);
    const int32_t second = tfFindAnimationEntry(r.get(), object, 1, 0, true);
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    // A new entry has restart at 1, so entry 0 still asks for its timer and only needs a period.
    // Entry 1 has the request taken back, which makes it the counterexample.
    r->animations[0].period = 50;
    r->animations[1].restart = 0;
    r->paintState |= TF_PAINT_ABORT;
    r.paint();
    EXPECT_EQ(r.pixel(790, 41), kWhite) << "the control's background, no row";
    EXPECT_EQ(r.pixel(400, 590), kWhite) << "no footer";
    // The paint clears restart once it has acted on it, even though the abort flag kept the bands
    // from being drawn.
    EXPECT_EQ(r->animations[0].restart, 0);
    // KillTimer succeeds only for a timer that exists, so the call is both the check and the
    // cleanup.
    EXPECT_TRUE(KillTimer(r.window(), 100)) << "the timer of entry 0 runs";
    EXPECT_FALSE(KillTimer(r.window(), 101)) << "entry 1 did not ask for one";
    r->paintState &= ~TF_PAINT_ABORT;
}

TEST_F(ReportWalk, AnimationEntriesAreFoundByObjectAndRow) {
    PaintedReport r(kBands);
    ASSERT_TRUE(r.ok()) << r.error();
    auto* object = reinterpret_cast<TFObjectRecord*>(r->detailBand);
    // A lookup with false makes nothing, so the empty list answers -1 and the loop below still
    // starts at index 0.
    EXPECT_EQ(tfFindAnimationEntry(r.get(), object, 3, 0, false), -1);
    for (int32_t row = 0; row < 300; ++row) ASSERT_EQ(tfFindAnimationEntry(r.get(), object, row, row, true), row);
    EXPECT_EQ(r->animationCapacity, 512) << "grown 256 entries at a time";
    // Row 257 is found again although the fourth argument is now 0: that argument is no part of
    // the key, and the existing entry keeps the ownerValue it was made with.
    EXPECT_EQ(tfFindAnimationEntry(r.get(), object, 257, 0, true), 257);
    EXPECT_EQ(r->animations[257].ownerValue, 257);
    EXPECT_EQ(r->animations[257].restart, 1);
    EXPECT_EQ(r->animations[257].tick, 0);
}

TEST_F(ReportWalk, OnlyTheUpdateAreaIsPaintedUnlessAMetafileIsWritten) {
    PaintedReport r(kBands);
    ASSERT_TRUE(r.ok()) << r.error();
    // A pass over the header area alone: the footer's band misses the update region.
    TFPaintContext context;
    context.dc = r.dc();
    HRGN header = CreateRectRgn(0, 0, 800, 30);
    context.updateRegion = header;
    const RECT all{0, 0, 800, 600};
    // No band uses this colour, so a pixel that still has it was not touched by the pass.
    HBRUSH under = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(r.dc(), &all, under);
    tfPaintWithContext(r->reportObject, &context);
    EXPECT_EQ(r.pixel(400, 590), RGB(1, 2, 3));

    r->paintState |= TF_PAINT_METAFILE;
    tfForgetPaintSelections(context);
    tfPaintWithContext(r->reportObject, &context);
    r->paintState &= ~TF_PAINT_METAFILE;
    // The update region is still the header's 30 lines; only the flag differs from the first pass,
    // and the footer is now drawn.
    EXPECT_EQ(r.pixel(400, 590), kGray) << "a metafile culls nothing";
    RECT box{};
    EXPECT_EQ(GetClipBox(r.dc(), &box), SIMPLEREGION);
    // Had the pass clipped to the update region, the box would end at 30.
    EXPECT_EQ(box.bottom, 600) << "and sets no clip: " << box.top << ".." << box.bottom;
    DeleteObject(under);
    DeleteObject(header);
}

TEST_F(ReportWalk, ABackgroundVisitAnsweringZeroStopsTheWalk) {
    PaintedReport r(definition(u"", u"header(height=30 color=\"255\")\r\ndetail(height=20 color=\"65280\")\r\n"
                                    u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
                                    u"text(band=background x=\"1\" y=\"2\" height=\"3\" width=\"4\" text=\"b\")\r\n"
                                    u"data(1)\r\n"));
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_NE(r->backgroundBand, nullptr);
    TFPaintService& service = r.service();
    TFPaintContext context;
    context.dc = r.dc();
    service.SetPaintContext(&context);
    // The two visits below differ in this flag alone: 0 tells the walk to stop, 1 to go on.
    r->paintState |= TF_PAINT_ABORT;
    EXPECT_EQ(r->reportObject->backgroundBand()->Accept(*service.GetVisitor()), 0);
    r->paintState &= ~TF_PAINT_ABORT;
    EXPECT_EQ(r->reportObject->backgroundBand()->Accept(*service.GetVisitor()), 1);
    // The service holds the address of a local that is destroyed before r, so the pointer is taken
    // back first.
    service.SetPaintContext(nullptr);
}

TEST_F(ReportWalk, HundredPaintsLeaveNoDrawingObjectBehind) {
    PaintedReport r(kBands);
    ASSERT_TRUE(r.ok()) << r.error();
    // The first paint may create objects that are kept for later ones, so the counts are taken
    // after it. One object lost per paint would then show as 100 too many.
    r.paint();
    const int gdi = pfLiveGdiObjectCount(), dcs = pfLiveDCCount();
    for (int i = 0; i < 100; ++i) r.paint();
    EXPECT_EQ(pfLiveGdiObjectCount(), gdi);
    EXPECT_EQ(pfLiveDCCount(), dcs);
}

}  // namespace

namespace {

// Six values over three columns make two rows, the first at y 20 to 39. The columns end before x
// 52, 134 and 166, and the lines stand in the gaps: 2 + 50 = 52 and 54 + 80 = 134.
TEST_F(ReportWalk, AGridReportHasItsLinesThroughTheRows) {
    PaintedReport r(painttest::definition(
        u"processing=1 grid.lines=0", u"header(height=20)\r\ndetail(height=20)\r\n"
                         u"table(column=(type=long name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\")"
                         u" column=(type=long name=c dbname=\"t.c\"))\r\n"
                         u"column(band=detail id=1 x=\"2\" y=\"0\" height=\"15\" width=\"50\" name=a)\r\n"
                         u"column(band=detail id=2 x=\"54\" y=\"0\" height=\"15\" width=\"80\" name=b)\r\n"
                         u"column(band=detail id=3 x=\"136\" y=\"0\" height=\"15\" width=\"30\" name=c)\r\n"
                         u"data(1, 2, 3, 4, 5, 6)\r\n"),
                    300, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    const COLORREF line = RGB(212, 208, 200);
    for (int x : {0, 52, 134}) EXPECT_EQ(r.pixel(x, 30), line) << "column line at " << x;
    EXPECT_EQ(r.pixel(20, 30), kWhite);
    EXPECT_EQ(r.pixel(160, 39), line) << "a row line";
    // 165 is the last pixel of the third column, 136 + 30 - 1, and y 39 the last line of row 1.
    EXPECT_EQ(r.pixel(165, 39), line);
    EXPECT_EQ(r.pixel(170, 39), kWhite) << "row lines end with the grid";
}

}  // namespace
