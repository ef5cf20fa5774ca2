// The embedded objects painted into a memory bitmap: an ink picture's row ink is
// drawn by its container inside the object's border, clipped to it; a nested
// report shows each parent row's child rows in its rectangle; a blob or a nested
// report without its child shows its border alone.
#include <gtest/gtest.h>

#include "host/vm/ole_container.h"
#include "model/band_record.h"
#include "model/ink_item.h"
#include "model/ink_site_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/nested_report_painter.h"
#include "rows/data_buffer.h"
#include "rows/row_insert.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/nested/child_library.h"
#include "tests/paint/context_paint_fixture.h"

namespace {

using painttest::kBlack;
using painttest::kRed;
using painttest::kWhite;
using painttest::ContextPaintedReport;
using nestedtest::ChildLibrary;

const std::u16string kBands = u"header(height=60)\r\ndetail(height=20)\r\n"
                              u"table(column=(type=long name=id dbname=\"t.id\") "
                              u"column=(type=blob name=doc dbname=\"t.doc\"))\r\n";
const std::u16string kBox = u"x=\"10\" y=\"5\" width=\"60\" height=\"30\" border=\"2\" ";

TEST(EmbeddedPaint, AnInkPictureShowsItsStrokesInsideItsBorder) {
    ContextPaintedReport r(u"color=16777215",
                    kBands + u"inkpic(band=header id=2 " + kBox + u"table=\"t\" keyclause=\"k\" backimage=\"b.bmp\" ink.color=255)\r\n",
                    200, 100);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_GE(tfTableAppendNewRow(r->table, TF_BUFFER_PRIMARY), 0);
    // The row's ink in the ink container's stroke form; the container draws it.
    const std::string strokes = "5,5 25,5\n0,20 200,20\n";
    TFInkItem* item = tfInkItemFromBytes(r.operator->(), 2, 0, TF_BUFFER_PRIMARY,
                                         reinterpret_cast<const uint8_t*>(strokes.data()), uint32_t(strokes.size()),
                                         nullptr, 0);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->container, 0u);
    ASSERT_TRUE(tfBufferByKind(r->table, TF_BUFFER_PRIMARY)->SetItem(0, 2, item));
    r.paint();
    // The strokes start at the object's top left (10, 5).
    EXPECT_EQ(r.at(15, 10), kRed);
    EXPECT_EQ(r.at(34, 10), kRed);
    EXPECT_EQ(r.at(35, 10), kWhite);
    EXPECT_EQ(r.at(69, 25), kRed);
    // The long stroke stops at the object's edge; the border lies just outside.
    EXPECT_EQ(r.at(70, 25), kBlack);
    EXPECT_EQ(r.at(71, 25), kWhite);
    const ZVVMInkState drawn = zvvmInkSiteState(item->container);
    ASSERT_EQ(drawn.draws.size(), 1u);
    EXPECT_EQ(drawn.draws[0].rect.left, 10);
    EXPECT_EQ(drawn.draws[0].rect.bottom, 35);
    EXPECT_EQ(item->cache[0], drawn.draws[0].cache[0]);   // the container's cache kept

    // A row without ink shows the border alone.
    ASSERT_EQ(tfInkSetItemData(item, nullptr), 1);
    r.paint();
    EXPECT_EQ(r.at(15, 10), kWhite);
    EXPECT_EQ(r.at(70, 25), kBlack);
}

TEST(EmbeddedPaint, ObjectsWithoutTheirOwnerShowTheirBorderAlone) {
    const std::u16string objects[] = {
        u"tableblob(band=header id=2 " + kBox + u"table=\"t\" keyclause=\"k\" template=\"a.doc\" clientname=\"'c'\")",
        u"report(band=header " + kBox + u"dataobject=\"child\")",
    };
    for (const std::u16string& object : objects) {
        ContextPaintedReport r(u"color=16777215", kBands + object + u"\r\n", 200, 100);
        ASSERT_TRUE(r.ok()) << r.error();
        r.paint();
        EXPECT_EQ(r.at(9, 20), kBlack);
        EXPECT_EQ(r.at(70, 20), kBlack);
        EXPECT_EQ(r.at(40, 35), kBlack);
        EXPECT_EQ(r.at(40, 20), kWhite);
    }
}

TEST(EmbeddedPaint, ANestedReportShowsEachParentRowsChildRowsWithinItsLaidOutHeight) {
    // The child: two rows of 20 pixels, each a red box on a green band, kept in a
    // library the parent reads. A report that holds nested reports shows them as
    // in print preview, where band backgrounds are not filled: no green shows.
    ChildLibrary library;
    ASSERT_NO_FATAL_FAILURE(
        library.add(u"kid", u"release 11;\r\ntabulaform(units=1 color=65280)\r\ndetail(height=20 color=\"65280\")\r\n"
                            u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2)\r\n"
                            u"rectangle(band=detail x=\"0\" y=\"0\" width=\"100\" height=\"20\" pen.color=\"255\" "
                            u"brush.hatch=\"6\" brush.color=\"255\")\r\n"));
    // The object declared taller than the child, or 0 high and as tall as its child;
    // and one standing further right than it is wide.
    const struct {
        const char16_t* height;
        int x;
    } cases[] = {{u"height=\"60\"", 10}, {u"height=\"0\" height.autosize=yes", 10}, {u"height=\"60\"", 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.height) + " at " + std::to_string(c.x));
        ContextPaintedReport r(u"color=16777215",
                               u"detail(height=100)\r\ntable(column=(type=long name=id dbname=\"id\"))\r\n"
                               u"data(1, 2, 3)\r\nreport(band=detail x=\"" +
                                   zvshrUtf8ToUtf16(std::to_string(c.x).c_str()) + u"\" y=\"10\" width=\"200\" " +
                                   std::u16string(c.height) + u" border=\"0\" dataobject=\"kid\")\r\n",
                               500, 400);
        ASSERT_TRUE(r.ok()) << r.error();
        ASSERT_NO_FATAL_FAILURE(library.use(r.record()));
        r.paint();
        struct Probe {
            int x, y;
            COLORREF colour;
        };
        const Probe probes[] = {
            {50, 15, kRed},     // row 0's child, its first row
            {50, 45, kRed},     // its second row
            {150, 15, kWhite},  // the child's band beside the box, not filled
            {50, 55, kWhite},   // below the child's 40 laid-out pixels, inside the object
            {5, 15, kWhite},    // left of the object
            {50, 95, kWhite},   // the parent row below the object
            {50, 115, kRed},    // row 1's child
            {50, 215, kRed},    // row 2's child
        };
        const int dx = c.x - 10;
        for (const Probe& p : probes) EXPECT_EQ(r.at(p.x + dx, p.y), p.colour) << p.x + dx << "," << p.y;
    }
    // A child reaching below its parent's row is cut where the row ends: it paints
    // within its parent's band.
    ContextPaintedReport r(u"color=16777215",
                           u"detail(height=100)\r\ntable(column=(type=long name=id dbname=\"id\"))\r\n"
                           u"data(1, 2, 3)\r\nreport(band=detail x=\"10\" y=\"70\" width=\"200\" height=\"60\" "
                           u"border=\"0\" dataobject=\"kid\")\r\n",
                           500, 400);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_NO_FATAL_FAILURE(library.use(r.record()));
    r.paint();
    EXPECT_EQ(r.at(50, 85), kRed);      // its first row
    EXPECT_EQ(r.at(50, 105), kWhite);   // its second row, below the parent row
}

// A child in two print columns of 100 pixels, laid out for a printed page of 100
// pixels: the child of the parent row 80 down the page has its third row in its
// second column, at the top of its first row, and paints it there.
TEST(EmbeddedPaint, AChildInPrintColumnsPaintsEachColumnsRowsBesideTheFirst) {
    ChildLibrary library;
    ASSERT_NO_FATAL_FAILURE(
        library.add(u"kid", u"release 11;\r\ntabulaform(units=1 print.columns=2 print.columns.width=100)\r\n"
                            u"detail(height=7)\r\ntable(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2, 3)\r\n"
                            u"rectangle(band=detail x=\"0\" y=\"0\" width=\"90\" height=\"7\" pen.color=\"255\" "
                            u"brush.hatch=\"6\" brush.color=\"255\")\r\n"));
    ContextPaintedReport r(u"color=16777215",
                           u"detail(height=20)\r\ntable(column=(type=long name=id dbname=\"id\"))\r\n"
                           u"data(1, 2, 3, 4, 5)\r\nreport(band=detail x=\"10\" y=\"0\" width=\"200\" height=\"20\" "
                           u"border=\"0\" dataobject=\"kid\")\r\n",
                           300, 120);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_NO_FATAL_FAILURE(library.use(r.record()));
    r->state1 = (r->state1 & ~TF_STATE1_PRINT_PREVIEW) | TF_STATE1_PRINTING;
    r->pageHeight = 100;
    r.paint();
    struct Probe {
        int x, y;
        COLORREF colour;
    } const probes[] = {
        {50, 83, kRed},     // row 4's child: its first row in the first column
        {50, 90, kRed},     // its second row
        {150, 83, kRed},    // its third row, in the second column
        {150, 90, kWhite},  // below it
        {150, 3, kWhite},   // row 0's child keeps one column
        {50, 17, kRed},     // and its third row below its second
    };
    for (const Probe& p : probes) EXPECT_EQ(r.at(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(EmbeddedPaint, ANestedChildIsPaintedOnlyWhereItMeetsTheViewAndWithin16Bits) {
    struct Case {
        const char* name;
        RECT rc;
        int32_t childHeight;   // -1 unknown
        bool shown;
        LONG bottom;
    };
    const Case cases[] = {
        {"whole object", {0, 10, 100, 110}, -1, true, 110},
        {"cut to the laid-out child", {0, 10, 100, 110}, 30, true, 40},
        {"a taller child keeps the object's height", {0, 10, 100, 110}, 300, true, 110},
        {"starts at the view's bottom", {0, 100, 100, 150}, -1, false, 0},
        {"ends above the view's top", {0, -50, 100, -10}, -1, false, 0},
        {"ends exactly at the view's top", {0, -50, 100, 0}, -1, false, 0},
        {"reaches into the view from above", {0, -50, 100, 10}, -1, true, 10},
        {"past the 16-bit range", {0, 32700, 100, 33000}, -1, true, 32767},
        {"a band of height 0", {0, 0, 100, 0}, -1, false, 0},
    };
    for (const Case& c : cases) {
        RECT area{};
        const int32_t view = c.rc.top >= 32000 ? 40000 : 100;
        ASSERT_EQ(tfNestedPaintArea(c.rc, c.childHeight, 0, view, &area), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(area.bottom, c.bottom) << c.name;
        }
    }
}

} // namespace
