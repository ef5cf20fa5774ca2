// Where objects are painted: boxes in client pixels of the band instance, slid up
// under the objects above and left behind the objects to their left, both edges held
// to the drawing range and objects wholly outside it culled.
#include <gtest/gtest.h>

#include "model/band_record.h"
#include "model/object_record.h"
#include "paint/object_place.h"
#include "paint/paint_context.h"
#include "platform/metrics.h"
#include "tests/paint/painted_report.h"

namespace {

using painttest::definition;
using painttest::PaintedReport;

// The base fixture counts live GDI objects, device contexts and windows before and after each
// test. PaintedReport is a local in the test body, so its destructor has run by the time the
// counts are compared.
class ObjectPlace : public painttest::PaintTest {};

TEST_F(ObjectPlace, BoxesFollowTheBandInstanceAndHoldToTheDrawingRange) {
    PaintedReport r(definition(u"", u"header(height=30)\r\ndetail(height=20)\r\n"
                                    u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
                                    u"rectangle(band=header x=\"10\" y=\"5\" width=\"50\" height=\"20\")\r\n"
                                    u"rectangle(band=detail x=\"10\" y=\"40000\" width=\"50\" height=\"20\")\r\n"
                                    u"rectangle(band=detail x=\"-5\" y=\"32700\" width=\"50\" height=\"20\")\r\n"
                                    u"rectangle(band=detail x=\"3\" y=\"4\" width=\"5\" height=\"6\")\r\n"
                                    u"rectangle(band=detail x=\"2147483600\" y=\"4\" width=\"-2147483000\" height=\"6\")\r\n"
                                    u"data(1, 2)\r\n"));
    ASSERT_TRUE(r.ok()) << r.error();
    TFPaintService& service = r.service();
    TFPaintContext context;
    context.dc = r.dc();
    // The service keeps the pointer and reads the context at each call, so the later changes to
    // its band, row top and pane take effect without setting it again. It must be cleared before
    // this local goes out of scope.
    service.SetPaintContext(&context);
    RECT box{};
    context.band = r->headerBands;
    ASSERT_TRUE(tfObjectClientRect(service, r->headerBands->firstObject, &box));
    // The header starts at the top of the client area, so the box is the definition's own: 10 + 50
    // = 60 and 5 + 20 = 25.
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 60);
    EXPECT_EQ(box.bottom, 25);

    context.band = r->detailBand;
    context.rowTop = 20;   // the second row's instance
    // The band's objects are linked in the order of the definition: y 40000 first, then y 32700,
    // the small one, and last the one with the huge x.
    TFObjectRecord* far = r->detailBand->firstObject;
    // Its top would be 30 + 20 + 40000 = 40050, past the last drawable coordinate 32767, so there
    // is no box at all.
    EXPECT_FALSE(tfObjectClientRect(service, far, &box)) << "wholly below the drawing range";
    ASSERT_TRUE(tfObjectClientRect(service, far->next, &box));
    EXPECT_EQ(box.left, -5);
    // 30 + 20 + 32700 = 32750 is still in range, while the bottom, 32770, is not and is held to
    // 32767.
    EXPECT_EQ(box.top, 32750);
    EXPECT_EQ(box.bottom, 32767) << "each edge held, not wrapped";
    ASSERT_TRUE(tfObjectClientRect(service, far->next->next, &box));
    EXPECT_EQ(box.top, 30 + 20 + 4) << "below the headers, at the row's top";
    EXPECT_EQ(box.bottom, 60);

    // Scrolled and in a split view's right pane.
    r->scrollTop = 10;
    r->splitPosition = 100;
    r->rightPaneScrollLeft = 2;
    context.rightPane = 1;
    // The right pane takes off its own scroll and adds the split position and 5/4 of the frame
    // width. With a frame of 4 that makes 3 - 2 + 100 + 5 = 106. The vertical scroll applies as
    // well: 54 - 10 = 44.
    const POINT p = tfObjectClientPoint(service, 3, 4);
    EXPECT_EQ(p.y, 30 + 20 + 4 - 10);
    EXPECT_EQ(p.x, 3 - 2 + 100 + GetSystemMetrics(SM_CXFRAME) * 5 / 4);
    // Past the 32-bit range in the right pane, the edges are worked out without wrapping.
    ASSERT_TRUE(tfObjectClientRect(service, far->next->next->next, &box));
    // 2147483600 + 98 no longer fits in 32 bits; a wrapped sum would turn negative and be held to
    // the wrong end of the range.
    EXPECT_EQ(box.left, 32767);
    // The negative width puts the right edge left of the left one, at 698 plus the frame's share.
    // It is worked out from the full sum and not from the left edge already held to 32767.
    EXPECT_EQ(box.right, int32_t(2147483600LL - 2 + 100 + GetSystemMetrics(SM_CXFRAME) * 5 / 4 - 2147483000LL));
    r->scrollTop = 0;
    r->splitPosition = 0;
    // The context is destroyed before the report, so the service must let go of it first.
    service.SetPaintContext(nullptr);
}

TEST_F(ObjectPlace, AnObjectSlidesLeftAsFarAsItsNeighbourIsNarrowerOnTheRow) {
    PaintedReport r(definition(u"", u"detail(height=20)\r\n"
                                    u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
                                    u"rectangle(band=detail x=\"0\" y=\"0\" width=\"100~tif(a=1,60,100)\" height=\"10\")\r\n"
                                    u"rectangle(band=detail x=\"120\" y=\"0\" width=\"50\" height=\"10\" slideleft=yes)\r\n"
                                    u"rectangle(band=detail x=\"200\" y=\"0\" width=\"50\" height=\"10\")\r\n"
                                    u"data(1, 2)\r\n"));
    ASSERT_TRUE(r.ok()) << r.error();
    TFPaintService& service = r.service();
    TFPaintContext context;
    context.dc = r.dc();
    context.band = r->detailBand;
    service.SetPaintContext(&context);
    TFObjectRecord* sliding = r->detailBand->firstObject->next;
    // In row 0 a is 1 and the neighbour is 60 wide instead of 100, so the object moves left by 40,
    // from 120 to 80. In row 1 the neighbour has its full width and nothing moves. The third
    // object lacks slideleft and stays at 200 in both.
    const struct {
        int32_t row;
        LONG left, still;   // the sliding object's left, the fixed one's
    } cases[] = {{0, 80, 200}, {1, 120, 200}};
    for (const auto& c : cases) {
        // The width expression is evaluated for the current row, so changing this alone is enough
        // to change the box.
        r->currentRow = c.row;
        RECT box{};
        ASSERT_TRUE(tfObjectClientRect(service, sliding, &box));
        EXPECT_EQ(box.left, c.left) << "row " << c.row;
        // Sliding moves both edges and keeps the width: 80 + 50 = 130 in row 0.
        EXPECT_EQ(box.right, c.left + 50) << "row " << c.row;
        ASSERT_TRUE(tfObjectClientRect(service, sliding->next, &box));
        EXPECT_EQ(box.left, c.still) << "row " << c.row;
    }
    r->currentRow = 0;
    service.SetPaintContext(nullptr);
}

}  // namespace
