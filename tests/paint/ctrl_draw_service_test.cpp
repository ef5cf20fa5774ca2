// The themed drawing service over the host's test theme: made only while visual
// styles are on, each part drawn through its own class, the theme's group-box text
// colour, and a theme change that reopens the classes and repaints the window.
#include <gtest/gtest.h>

#include "host/shr/theme_help.h"
#include "paint/ctrl_draw.h"
#include "paint/ctrl_draw_service.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "tests/platform/canvas_fixture.h"

namespace {

constexpr COLORREF kThemeFrame = 0x00A05000, kThemeGroupText = 0x00C04000, kWhite = RGB(255, 255, 255);

// The drawer tfOpenCtrlDrawService makes, closed at the end.
class Drawer {
public:
    explicit Drawer(HWND window) : service_(tfOpenCtrlDrawService(window)) {}
    ~Drawer() { tfCloseCtrlDrawService(service_); }
    TFCtrlDrawService* get() const { return service_; }
    TFCtrlDrawService* operator->() const { return service_; }

private:
    TFCtrlDrawService* service_;
};

class ThemeOn {
public:
    ThemeOn() { zvshrUseTestTheme(true); }
    ~ThemeOn() { zvshrUseTestTheme(false); }
};

using pftest::Canvas;

TEST(CtrlDrawService, ExistsOnlyWhileVisualStylesAreOn) {
    EXPECT_EQ(Drawer(nullptr).get(), nullptr);
    ThemeOn theme;
    const Drawer service(nullptr);
    ASSERT_NE(service.get(), nullptr);
    // The helper holds no theme between calls.
    EXPECT_EQ(service->Handle(), nullptr);
}

TEST(CtrlDrawService, EachPartIsDrawnThroughItsClass) {
    ThemeOn theme;
    const Drawer service(nullptr);
    ASSERT_NE(service.get(), nullptr);
    using Draw = void (TFCtrlDrawService::*)(HDC, int, const RECT*);
    const struct {
        const char* name;
        Draw draw;
    } parts[] = {
        {"push button", &TFCtrlDrawService::DrawPushButton}, {"radio button", &TFCtrlDrawService::DrawRadioButton},
        {"check box", &TFCtrlDrawService::DrawCheckBox},     {"drop-down", &TFCtrlDrawService::DrawDropDownButton},
        {"group box", &TFCtrlDrawService::DrawGroupBox},     {"edit", &TFCtrlDrawService::DrawEdit},
    };
    for (const auto& part : parts) {
        Canvas canvas(40, 40);
        const RECT rc{10, 10, 30, 30};
        (service.get()->*part.draw)(canvas.dc(), 1, &rc);
        // The frame lies on the rectangle's edge and nothing outside it.
        EXPECT_EQ(canvas.at(20, 10), kThemeFrame) << part.name;
        EXPECT_EQ(canvas.at(20, 9), kWhite) << part.name;
        EXPECT_EQ(canvas.at(30, 20), kWhite) << part.name;
        EXPECT_EQ(service->Handle(), nullptr) << part.name;
    }
}

TEST(CtrlDrawService, SizesContentRectanglesAndTextColour) {
    ThemeOn theme;
    const Drawer service(nullptr);
    ASSERT_NE(service.get(), nullptr);
    SIZE check{}, radio{};
    service->GetCheckBoxSize(nullptr, 1, &check);
    service->GetRadioButtonSize(nullptr, 1, &radio);
    EXPECT_EQ(check.cx, 13);
    EXPECT_EQ(radio.cy, 13);

    const RECT rc{0, 0, 100, 50};
    RECT push{}, group{}, edit{};
    service->GetPushButtonContentRect(nullptr, 1, &rc, &push);
    service->GetGroupBoxContentRect(nullptr, 1, &rc, &group);
    service->GetEditContentRect(nullptr, 1, &rc, &edit);
    // The theme's content rectangles (3 in for the push button, 2 for the others):
    // the push button's taken in by one more, the group box's let out by one.
    EXPECT_EQ(push.left, 4);
    EXPECT_EQ(push.bottom, 46);
    EXPECT_EQ(group.left, 1);
    EXPECT_EQ(group.bottom, 49);
    EXPECT_EQ(edit.left, 2);

    COLORREF text = 7;
    service->GetGroupBoxTextColor(1, &text);
    EXPECT_EQ(text, kThemeGroupText);
}

LRESULT plainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(CtrlDrawService, ThemeChangeReopensTheClassesAndRepaintsTheWindow) {
    ThemeOn theme;
    WNDCLASSW cls{};
    cls.lpfnWndProc = plainWindowProc;
    cls.lpszClassName = u"tfthemetest";
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(0, u"tfthemetest", u"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 120, 80, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const Drawer service(window);
    ASSERT_NE(service.get(), nullptr);
    ValidateRect(window, nullptr);
    RECT update{};

    // Other messages change nothing.
    service->OnThemeChanged(WM_SIZE, 0, 0);
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));

    service->OnThemeChanged(WM_THEMECHANGED, 0, 0);
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
    Canvas canvas(40, 40);
    const RECT rc{10, 10, 30, 30};
    service->DrawCheckBox(canvas.dc(), 5, &rc);
    EXPECT_EQ(canvas.at(10, 20), kThemeFrame);
    DestroyWindow(window);
}

} // namespace
