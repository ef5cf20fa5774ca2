// The print preview's page as the control paints it: the preview's background
// around a white page, the blue margin rectangle with the outline setting, the grey
// margin markers on the rulers, and the mark lengths of both ruler kinds.
#include <gtest/gtest.h>

#include "control/report_entries.h"
#include "model/report_record.h"
#include "paint/print/preview_page.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "tests/control/control_fixture.h"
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
        previous_ = pfSetProfileReader([](const char16_t* section) {
            std::vector<std::pair<std::u16string, std::u16string>> entries;
            if (std::u16string(section) == u"devices") entries = {{u"Recorder", u"record,none"}};
            return entries;
        });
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
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(400, 400, 1, 32, nullptr);
    HGDIOBJ before = SelectObject(memory, bitmap);
    const RECT all{0, 0, 400, 400};
    tfPaintDC(control, memory, &all);

    // The left margin line of a one-inch margin from the paper's edge: the ruler (18),
    // the quarter-inch unprintable strip (24) and the rest of the inch (72).
    EXPECT_EQ(record->deviceMargins[0], 114);
    EXPECT_EQ(GetPixel(memory, 114, 200), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(memory, 200, 200), RGB(255, 255, 255));   // inside the page
    EXPECT_EQ(GetPixel(memory, 5, 5), RGB(212, 208, 200));       // the ruler's corner, outside the page
    EXPECT_EQ(GetPixel(memory, 114, 9), RGB(128, 128, 128));     // the left margin's marker on the top ruler
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DestroyWindow(control);
    tfFree(record);
}

} // namespace
