// The print preview's page as the control paints it: the preview's background
// around a white page, the blue margin rectangle with the outline setting, the grey
// margin markers on the rulers, and the mark lengths of both ruler kinds.
#include <gtest/gtest.h>

#include "control/report_entries.h"
#include "model/report_record.h"
#include "paint/print/preview_page.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/syscolors.h"
#include "tests/control/control_fixture.h"
#include "tests/paint/painted_window.h"
#include "tests/platform/printer_profile.h"
#include "tf_window.h"

namespace {

TEST(RulerMarks, EachDivisionHasTheLengthOfItsKind) {
    // At 96 dots per inch the rulers are 18 pixels thick.
    struct Case {
        bool metric;
        int32_t index, length;
    } cases[] = {
        {false, 16, 15}, {false, 8, 12}, {false, 4, 9}, {false, 2, 7}, {false, 1, 4}, {false, 0, 15},
        {true, 10, 15},  {true, 5, 9},   {true, 3, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tfRulerMarkLength(18, c.index, c.metric), c.length) << c.metric << " " << c.index;
}

class PreviewPage : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        previous_ = pftest::listPrinters();
    }
    void TearDown() override {
        pfSetProfileReader(previous_);
        ControlTest::TearDown();
    }
    PFProfileReader previous_;
};

TEST_F(PreviewPage, ThePageLiesOnTheBackgroundWithItsMarginsAndMarkers) {
    const std::u16string text = u"release 11;\r\ntabulaform(units=1)\r\n" + std::u16string(controltest::kReport).substr(13);
    TFReportRecord* record = compile(text);
    HWND control = makeControl(record, 0, 400, 400);
    char16_t* error = tfModifyReport(record, u"tabulaform.print.margin.left=96 tabulaform.print.preview.outline=yes "
                                             u"tabulaform.print.preview.rulers=yes tabulaform.print.preview=yes");
    ASSERT_EQ(error, nullptr);
    {
        const painttest::Painted painted(control, 400, 400);
        // The left margin line of a one-inch margin from the paper's edge: the ruler
        // (18), the quarter-inch unprintable strip (24) and the rest of the inch (72).
        EXPECT_EQ(record->deviceMargins[0], 114);
        EXPECT_EQ(painted.at(114, 200), RGB(0, 0, 255));
        EXPECT_EQ(painted.at(200, 200), RGB(255, 255, 255));   // inside the page
        EXPECT_EQ(painted.at(5, 5), RGB(212, 208, 200));       // the ruler's corner, outside the page
        EXPECT_EQ(painted.at(114, 9), RGB(128, 128, 128));     // the left margin's marker on the top ruler
    }
    DestroyWindow(control);
    tfFree(record);
}

TEST_F(PreviewPage, GridLinesOfAColumnOnTheNextPageAcrossStayOffThisPage) {
    // Three columns 300 pixels wide at 50 %: an A4 page's printable width is 372
    // pixels, so the third column stands 2 pixels into the second page across, its
    // line on this page's unprintable strip (from 384 to the paper's edge at 396)
    // unless the grid keeps to the page's bands, and this page's grid ends with the
    // second column.
    const std::u16string text =
        u"release 11;\r\ntabulaform(units=1 processing=1 grid.lines=0)\r\nheader(height=20)\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\") column=(type=char(20) name=name dbname=\"t.name\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"300\" name=id_obj)\r\n"
        u"column(band=detail id=2 x=\"300\" y=\"0\" height=\"16\" width=\"300\" name=name_obj)\r\n"
        u"compute(band=detail name=c3 x=\"600\" y=\"0\" height=\"16\" width=\"300\" expression=\"'C3'\")\r\n" +
        controltest::dataRows(3);
    TFReportRecord* record = compile(text);
    HWND control = makeControl(record, 0, 800, 400);
    ASSERT_EQ(tfModifyReport(record, u"tabulaform.print.preview.zoom=50 tabulaform.print.preview=yes"), nullptr);
    ASSERT_EQ(record->deviceMargins[0] + 372, 384);
    {
        const painttest::Painted painted(control, 800, 400);
        const COLORREF line = GetSysColor(COLOR_BTNFACE);
        int inside = 0, beside = 0, outside = 0;
        for (int y = 10; y < 60; ++y) {
            for (int x = 12; x < 384; ++x) inside += painted.at(x, y) == line;
            for (int x = 320; x < 384; ++x) beside += painted.at(x, y) == line;
            for (int x = 384; x < 396; ++x) outside += painted.at(x, y) == line;
        }
        EXPECT_GT(inside, 0) << "the grid of this page's columns";
        // The second column ends at 12 + 154 + 150: the row lines end with it.
        EXPECT_EQ(beside, 0) << "nothing in the room the third column left";
        EXPECT_EQ(outside, 0) << "nothing of the next page's column";
    }
    DestroyWindow(control);
    tfFree(record);
}

} // namespace
