// The control's themed drawer through theme changes: made when visual styles come,
// dropped when they go, and a group box drawn with the theme's frame and text
// colour while there is one.
#include <gtest/gtest.h>

#include "host/shr/theme_help.h"
#include "paint/ctrl_draw_service.h"
#include "paint/rendering_engine.h"
#include "tests/control/control_fixture.h"
#include "tests/paint/context_paint_fixture.h"
#include "tests/platform/canvas_fixture.h"

namespace {

using controltest::ControlTest;

// Pixels are compared with these exactly, so they must match what the test theme paints. They
// differ from each other so that frame and text can be told apart.
constexpr COLORREF kThemeFrame = 0x00A05000, kThemeGroupText = 0x00C04000;

class ThemeChange : public ControlTest {
protected:
    // The test theme is switched by a free function and would outlast the test. Turning it off
    // here also covers a test that an ASSERT ended early.
    void TearDown() override {
        zvshrUseTestTheme(false);
        ControlTest::TearDown();
    }
    // Only asks whether an update region is pending. The query neither erases nor validates, so
    // asking does not alter the answer.
    bool invalidated(HWND control) {
        RECT update{};
        return GetUpdateRect(control, &update, FALSE) != 0;
    }
};

// Both windows are shown because a hidden window collects no update region. The repeated "on" step
// covers a theme change while a drawer already exists.
TEST_F(ThemeChange, TheDrawerComesAndGoesWithVisualStylesAndTheWindowRepaints) {
    TFReportRecord* record = compile();
    ShowWindow(ownerWindow, SW_SHOW);
    HWND control = makeControl(record, WS_VISIBLE);
    TFRenderingEngine* renderer = tfScreenRenderer(record);
    EXPECT_EQ(renderer->drawService(), nullptr);

    const struct {
        bool stylesOn;
        bool drawer;
    } steps[] = {{true, true}, {true, true}, {false, false}};
    for (const auto& step : steps) {
        zvshrUseTestTheme(step.stylesOn);
        // Clears what is still pending from showing the window or from the previous step, so an
        // update region found afterwards comes from the message.
        ValidateRect(control, nullptr);
        SendMessageW(control, WM_THEMECHANGED, 0, 0);
        EXPECT_EQ(renderer->drawService() != nullptr, step.drawer) << step.stylesOn;
        EXPECT_TRUE(invalidated(control)) << step.stylesOn;
        if (TFCtrlDrawService* drawer = renderer->drawService()) {
            EXPECT_TRUE(drawer->complete());
        }
    }
    DestroyWindow(control);
}

TEST_F(ThemeChange, AGroupBoxTakesTheThemesFrameAndTextColour) {
    // Switched on before the control is made, so the drawer is there without a WM_THEMECHANGED.
    zvshrUseTestTheme(true);
    TFReportRecord* record = compile(u"release 11;\r\ntabulaform(units=1 color=16777215)\r\nheader(height=90)\r\n"
                                     u"detail(height=20)\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n"
                                     u"groupbox(band=header x=\"10\" y=\"10\" width=\"100\" height=\"60\" border=\"2\" "
                                     u"text=\"Ab\" color=\"33554432\")\r\n");
    HWND control = makeControl(record);
    ASSERT_NE(tfScreenRenderer(record)->drawService(), nullptr);

    {
        const pftest::Canvas canvas(200, 100);
        painttest::paintThroughContext(*record->reportObject, canvas.dc(), 200, 100);
        // The theme's frame lies on the frame rectangle: one pixel wide, just outside
        // the object at the sides and bottom.
        EXPECT_EQ(canvas.at(9, 50), kThemeFrame);
        // The box starts at 10 and is 100 wide and 60 high, so 10 + 100 = 110 is the first column
        // past its right side and 10 + 60 = 70 the first row below it.
        EXPECT_EQ(canvas.at(110, 50), kThemeFrame);
        EXPECT_EQ(canvas.at(60, 70), kThemeFrame);
        bool themedText = false;
        // Searches an area for one pixel of the pure text colour, as the exact place of the
        // strokes depends on the font.
        for (int y = 10; y < 30; ++y)
            for (int x = 18; x < 40; ++x) themedText |= canvas.at(x, y) == kThemeGroupText;
        EXPECT_TRUE(themedText);
    }
    DestroyWindow(control);
}

} // namespace
