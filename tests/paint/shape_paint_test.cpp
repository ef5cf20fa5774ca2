// The drawn objects painted into a memory bitmap: rectangles, rounded rectangles,
// ellipses and lines with their pens and brushes, row-dependent attributes, and
// the GDI release setting that gives back every pen, brush and font after drawing.
#include <gtest/gtest.h>

#include "model/band_record.h"
#include "model/object_record.h"
#include "paint/gdi_cache.h"
#include "tests/paint/context_paint_fixture.h"
#include "tests/paint/painted_report.h"

namespace {

using painttest::kBlack;
using painttest::kRed;
using painttest::kWhite;
using painttest::ContextPaintedReport;

// Bands without colours, so whatever is not background in the bitmap comes from the objects a test
// adds. The header covers y 0 to 29 and the first row starts at 30.
const std::u16string kBands = u"header(height=30)\r\ndetail(height=20)\r\nfooter(height=20)\r\n"
                              u"table(column=(type=long name=g dbname=\"t.g\"))\r\n";

// The values of g are 1, 2 and 3, the same as the row numbers, so an expression on g gives a
// result that can be worked out for each row.
std::u16string withRows(const std::u16string& objects) { return kBands + objects + u"data(1, 2, 3)\r\n"; }

TEST(ShapePaint, RectangleFrameFillAndLineEnds) {
    ContextPaintedReport r(u"color=16777215",
                    withRows(u"rectangle(band=header x=\"10\" y=\"5\" width=\"50\" height=\"20\" pen.color=\"0\" "
                             u"brush.hatch=\"6\" brush.color=\"255\")\r\n"
                             u"line(band=header x1=\"70\" y1=\"10\" x2=\"170\" y2=\"10\" pen.color=\"0\")\r\n"
                             u"line(band=header x1=\"190\" y1=\"25\" x2=\"180\" y2=\"5\" pen.color=\"0\")\r\n"),
                    300, 120);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    // The rectangle covers x 10 to 10 + 50 - 1 = 59 and y 5 to 24; the pixels at 60 and 25 belong
    // to the background. A line leaves out its end point whichever way it runs, so the one from
    // (190,25) to (180,5) has its start but not (180,5), and passes (185,15) halfway.
    const struct {
        int x, y;
        COLORREF colour;
        const char* what;
    } points[] = {
        {10, 5, kBlack, "top-left corner"},          {59, 24, kBlack, "bottom-right corner"},
        {35, 15, kRed, "fill"},                      {60, 15, kWhite, "right edge exclusive"},
        {35, 25, kWhite, "bottom edge exclusive"},   {9, 5, kWhite, "left of the frame"},
        {70, 10, kBlack, "line start"},              {169, 10, kBlack, "line's last pixel drawn"},
        {170, 10, kWhite, "LineTo leaves the end"},  {190, 25, kBlack, "reversed line starts at x1"},
        {180, 5, kWhite, "reversed line leaves x2"}, {185, 15, kBlack, "reversed line's middle"},
    };
    for (const auto& p : points) EXPECT_EQ(r.at(p.x, p.y), p.colour) << p.what;
}

// The shapes and positions of the previous test, now through a whole control paint, where band
// fills are drawn as well: the header's shapes must not be covered, and the rows (green for 1, red
// for 2) and the footer must still come out.
TEST(ShapePaint, AControlPaintShowsTheShapesOverTheBandsAndRows) {
    painttest::PaintedReport r(painttest::definition(
        u"",
        u"header(height=30)\r\ndetail(height=20 color=\"16777215~tif(mod(getrow(),2)=0,255,65280)\")\r\n"
        u"footer(height=20 color=\"12632256\")\r\ntable(column=(type=long name=a dbname=\"t.a\"))\r\n"
        u"rectangle(band=header x=\"10\" y=\"5\" width=\"50\" height=\"20\" pen.color=\"0\" brush.hatch=\"6\" "
        u"brush.color=\"255\")\r\n"
        u"line(band=header x1=\"70\" y1=\"10\" x2=\"170\" y2=\"10\" pen.color=\"0\")\r\n"
        u"data(1, 2, 3, 4, 5)\r\n"));
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    const struct {
        int x, y;
        COLORREF colour;
    } points[] = {
        {10, 5, kBlack},  {59, 24, kBlack},  {35, 15, kRed},           {60, 15, kWhite},
        {70, 10, kBlack}, {169, 10, kBlack}, {170, 10, kWhite},        {790, 41, RGB(0, 255, 0)},
        {790, 61, kRed},  {790, 300, kWhite}, {400, 590, RGB(192, 192, 192)},
    };
    for (const auto& p : points) EXPECT_EQ(r.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(ShapePaint, EllipseAndRoundRectangleRoundTheirCorners) {
    ContextPaintedReport r(u"",
                    withRows(u"ellipse(band=header x=\"10\" y=\"2\" width=\"40\" height=\"26\" pen.color=\"0\" "
                             u"brush.hatch=\"6\" brush.color=\"255\")\r\n"
                             u"roundrectangle(band=header x=\"60\" y=\"2\" width=\"40\" height=\"26\" "
                             u"ellipsewidth=\"12\" ellipseheight=\"12\" pen.color=\"0\" brush.hatch=\"6\" "
                             u"brush.color=\"255\")\r\n"),
                    200, 100);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    EXPECT_EQ(r.at(30, 15), kRed);
    // The box is 40 by 26 around (30,15). At (11,3) the offsets are 19 of 20 across and 12 of 13
    // down, well outside the curve though inside the box.
    EXPECT_EQ(r.at(11, 3), kWhite);    // outside the ellipse, inside its box
    EXPECT_EQ(r.at(30, 2), kBlack);    // the ellipse's top
    EXPECT_EQ(r.at(80, 15), kRed);
    // A corner ellipse of 12 by 12 rounds off about 6 pixels each way, so the corner pixel at 60
    // stays background while x 80 lies on the straight part of the top edge.
    EXPECT_EQ(r.at(60, 2), kWhite);    // a rounded corner
    EXPECT_EQ(r.at(80, 2), kBlack);    // the straight top edge
}

TEST(ShapePaint, RowDependentAttributesFollowEachRow) {
    // Header 30, rows of 20: row 1 at y 30, row 2 at 50, row 3 at 70.
    ContextPaintedReport r(u"",
                    withRows(u"rectangle(band=detail x=\"10\" y=\"2\" width=\"30\" height=\"16\" pen.color=\"0\" "
                             u"brush.hatch=\"6\" brush.color=\"255~tif(g=2,65280,255)\")\r\n"
                             u"line(band=detail x1=\"50\" y1=\"10\" x2=\"50~t50+g*10\" y2=\"10\" pen.color=\"0\")\r\n"),
                    200, 140);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    // The rectangle spans y 2 to 17 of its row, so 40, 60 and 80 are inside it in rows 1, 2 and 3.
    // Only g = 2 selects 65280; a value carried over from the row before would turn row 3 green.
    EXPECT_EQ(r.at(25, 40), kRed);
    EXPECT_EQ(r.at(25, 60), RGB(0, 255, 0));
    EXPECT_EQ(r.at(25, 80), kRed);
    for (int row = 0; row < 3; ++row) {
        // The expression 50+g*10 ends the line at 60, 70 and 80, and the end pixel itself is left
        // out. The plain value 50 equals x1, so a line drawn from it would have no length and fail
        // the first check.
        const int y = 40 + 20 * row, end = 50 + (row + 1) * 10;
        EXPECT_EQ(r.at(end - 1, y), kBlack) << row;
        EXPECT_EQ(r.at(end, y), kWhite) << row;
    }
}

TEST(ShapePaint, OutsideTheUpdateRegionNothingIsDrawnButInAMetafile) {
    // Each pass builds its own report, so the shapes of one cannot show in the other and the
    // metafile flag need not be cleared.
    for (const bool metafile : {false, true}) {
        ContextPaintedReport r(u"",
                        withRows(u"rectangle(band=header x=\"10\" y=\"5\" width=\"50\" height=\"20\" pen.color=\"0\" "
                                 u"brush.hatch=\"6\" brush.color=\"255\")\r\n"
                                 u"line(band=header x1=\"70\" y1=\"10\" x2=\"170\" y2=\"10\" pen.color=\"0\")\r\n"),
                        200, 100);
        ASSERT_TRUE(r.ok()) << r.error();
        if (metafile) r->paintState |= TF_PAINT_METAFILE;
        // The area starts at y 60, below the header's 30 lines, so both shapes lie wholly outside
        // it.
        const RECT below{0, 60, 200, 100};
        r.paint(&below);
        EXPECT_EQ(r.at(35, 15), metafile ? kRed : kWhite) << metafile;
        EXPECT_EQ(r.at(100, 10), metafile ? kBlack : kWhite) << metafile;
    }
}

TEST(ShapePaint, ObjectsFarOutsideTheDrawingRangeShowNothing) {
    // 40000 and -40000 are beyond what a signed 16-bit coordinate holds (-32768 to 32767). One
    // object lies too far down, one too far left, and the line is out of range at both ends.
    ContextPaintedReport r(u"",
                    withRows(u"rectangle(band=header x=\"10\" y=\"40000\" width=\"50\" height=\"20\" pen.color=\"0\" "
                             u"brush.hatch=\"6\" brush.color=\"255\")\r\n"
                             u"rectangle(band=detail x=\"-40000\" y=\"2\" width=\"30\" height=\"10\" pen.color=\"0\")\r\n"
                             u"line(band=header x1=\"0\" y1=\"40000\" x2=\"100\" y2=\"40000\" pen.color=\"0\")\r\n"),
                    200, 140);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    // The bitmap is searched pixel by pixel because a badly converted coordinate could land
    // anywhere. ASSERT ends the test at the first wrong pixel, where EXPECT could report up to 200
    // * 140 = 28000.
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(r.at(x, y), kWhite) << x << "," << y;
}

TEST(ShapePaint, TheGdiReleaseSettingKeepsNoPenBrushOrFontOfAnObject) {
    // The three objects need a pen, a brush and a font between them. The pen colour g*100 is 100,
    // 200 and 300 in the three rows, so a single paint has to change the rectangle's pen.
    const std::u16string objects =
        u"rectangle(band=detail x=\"10\" y=\"2\" width=\"30\" height=\"16\" pen.color=\"0~tg*100\" "
        u"brush.hatch=\"6\" brush.color=\"255\")\r\n"
        u"line(band=header x1=\"70\" y1=\"10\" x2=\"170\" y2=\"10\" pen.color=\"255\" pen.width=\"3\")\r\n"
        u"groupbox(band=header x=\"10\" y=\"2\" width=\"50\" height=\"26\" border=\"2\" text=\"Ab\")\r\n";
    for (const bool release : {false, true}) {
        ContextPaintedReport r(u"", withRows(objects), 200, 140);
        ASSERT_TRUE(r.ok()) << r.error();
        // Going by the checks below, setting this flag makes the handles go after drawing; with it
        // clear they stay in the entries.
        if (release) r->flags |= TF_RECORD_GDI_CACHE;
        r.paint();
        // Counted after a first paint, which may fill the entries. From here on the name means
        // this count and hides the definition text above.
        const int objects = pfLiveGdiObjectCount();
        for (int i = 0; i < 20; ++i) r.paint();
        EXPECT_EQ(pfLiveGdiObjectCount(), objects) << release;
        EXPECT_EQ(r.at(25, 40), kRed) << release;
        EXPECT_EQ(r.at(100, 10), kRed) << release;
        // With the release setting the objects' own entries hold no handle after drawing.
        auto* rect = reinterpret_cast<TFRectRecord*>(r->detailBand->firstObject);
        // The rectangle is the detail band's only object, which is what makes the cast of
        // firstObject valid; nothing checks the record's type at run time.
        auto* pen = static_cast<TFPenCacheEntry*>(rect->pen.cachedPen);
        auto* brush = static_cast<TFBrushCacheEntry*>(rect->brush.cachedBrush);
        // The entry itself outlives the drawing in both modes; only the handle inside it is given
        // up.
        ASSERT_NE(pen, nullptr);
        ASSERT_NE(brush, nullptr);
        // Tested both ways: without the setting a missing handle fails too, so the entries must
        // really keep what they made.
        EXPECT_EQ(pen->pen == nullptr, release);
        EXPECT_EQ(brush->brush == nullptr, release);
        // The group box is defined after the line and so is the header's last object. Another
        // header object added after it would make this cast read the wrong kind of record.
        auto* box = reinterpret_cast<TFGroupBoxRecord*>(r->headerBands->lastObject);
        auto* font = static_cast<TFFontCacheEntry*>(box->font->cachedFont);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->screenFont == nullptr, release);
    }
}

} // namespace
