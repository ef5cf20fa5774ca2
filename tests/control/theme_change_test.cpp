// The control's themed drawer through theme changes: made when visual styles come,
// dropped when they go, and a group box drawn with the theme's frame and text
// colour while there is one.
#include <gtest/gtest.h>

#include "host/shr/theme_help.h"
#include "model/band_record.h"
#include "paint/ctrl_draw_service.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/rendering_engine.h"
#include "paint/view_geometry.h"
#include "platform/paint.h"
#include "platform/region.h"
#include "tests/control/control_fixture.h"

namespace {

using controltest::ControlTest;

constexpr COLORREF kThemeFrame = 0x00A05000, kThemeGroupText = 0x00C04000;

class ThemeChange : public ControlTest {
protected:
    void TearDown() override {
        zvshrUseTestTheme(false);
        ControlTest::TearDown();
    }
    bool invalidated(HWND control) {
        RECT update{};
        return GetUpdateRect(control, &update, FALSE) != 0;
    }
};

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
    zvshrUseTestTheme(true);
    TFReportRecord* record = compile(u"release 11;\r\ntabulaform(units=1 color=16777215)\r\nheader(height=90)\r\n"
                                     u"detail(height=20)\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n"
                                     u"groupbox(band=header x=\"10\" y=\"10\" width=\"100\" height=\"60\" border=\"2\" "
                                     u"text=\"Ab\" color=\"33554432\")\r\n");
    HWND control = makeControl(record);
    ASSERT_NE(tfScreenRenderer(record)->drawService(), nullptr);

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 100);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 200, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TFTabulaform* report = record->reportObject;
    tfPaintService(report)->SetViewSize(200, 100);
    tfComputeVisibleRows(record);
    PAINTSTRUCT ps{};
    ps.rcPaint = all;
    HRGN region = CreateRectRgnIndirect(&all);
    TFPaintContext context;
    context.dc = dc;
    context.paint = &ps;
    context.updateRegion = region;
    const int saved = SaveDC(dc);
    tfPaintWithContext(report, &context);
    RestoreDC(dc, saved);

    // The theme's frame lies on the frame rectangle: one pixel wide, just outside the
    // object at the sides and bottom.
    EXPECT_EQ(GetPixel(dc, 9, 50), kThemeFrame);
    EXPECT_EQ(GetPixel(dc, 110, 50), kThemeFrame);
    EXPECT_EQ(GetPixel(dc, 60, 70), kThemeFrame);
    bool themedText = false;
    for (int y = 10; y < 30; ++y)
        for (int x = 18; x < 40; ++x) themedText |= GetPixel(dc, x, y) == kThemeGroupText;
    EXPECT_TRUE(themedText);

    DeleteObject(region);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DestroyWindow(control);
}

} // namespace
