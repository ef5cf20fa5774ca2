// The row focus indicator: a focus rectangle round the current row while the control
// has the focus, none while printing, in preview or without the focus.
#include <gtest/gtest.h>

#include <string>

#include "model/table_block.h"
#include "platform/input.h"
#include "tests/paint/painted_report.h"

namespace {

using painttest::definition;
using painttest::PaintedReport;

const std::u16string kRows = definition(u"", u"detail(height=20)\r\ntable(column=(type=long name=a dbname=\"t.a\"))\r\n"
                                             u"data(1, 2, 3)\r\n");

// The dotted pixels on the lines of a focus rectangle round row 1 (0, 19 to 300, 40),
// and on the line between them that it does not touch.
struct Dots {
    int top = 0, bottom = 0, left = 0, middle = 0;
};
Dots dotsAfterPaint(PaintedReport& r) {
    r.paint();
    Dots d;
    for (int x = 0; x < 300; ++x) {
        d.top += r.pixel(x, 19) != RGB(255, 255, 255);
        d.bottom += r.pixel(x, 39) != RGB(255, 255, 255);
        if (x > 0 && x < 299) d.middle += r.pixel(x, 30) != RGB(255, 255, 255);
    }
    for (int y = 19; y < 40; ++y) d.left += r.pixel(0, y) != RGB(255, 255, 255);
    return d;
}

class FocusIndicator : public painttest::PaintTest {};

TEST_F(FocusIndicator, AFocusRectangleGoesRoundTheCurrentRow) {
    PaintedReport r(kRows, 300, 200, WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(r.ok()) << r.error();
    r->focusMode = 1;
    r->table->currentRow = 1;
    SetFocus(r.window());
    ASSERT_EQ(GetFocus(), r.window());
    const Dots on = dotsAfterPaint(r);
    EXPECT_GT(on.top, 100) << "the row's rectangle, its top one pixel up";
    EXPECT_GT(on.bottom, 100);
    EXPECT_GT(on.left, 5);
    EXPECT_EQ(on.middle, 0);

    r->state1 |= TF_STATE1_READONLY;
    EXPECT_EQ(dotsAfterPaint(r).top, 0) << "a read-only report shows none";
    r->state1 &= ~TF_STATE1_READONLY;
    r->state1 |= TF_STATE1_PRINTING;
    EXPECT_EQ(dotsAfterPaint(r).top, 0) << "nor does a printed page";
    r->state1 &= ~TF_STATE1_PRINTING;
    SetFocus(nullptr);
    EXPECT_EQ(dotsAfterPaint(r).top, 0) << "only with the focus";
    r->focusMode = 0;
}

}  // namespace
