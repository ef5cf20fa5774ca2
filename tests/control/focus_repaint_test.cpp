// The focus coming back to a control from outside repaints only the marks of the
// current item (the row's focus frame, the item's frame, a drop-down's look while it
// is the focused current item): what the window shows afterwards must be what a
// whole repaint shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "tests/control/control_fixture.h"
#include "tf_current.h"

namespace {

using controltest::ControlTest;

constexpr int kWidth = 300, kHeight = 120;

constexpr const char16_t* kItems =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=24)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"t.a\")\r\n"
    u" column=(type=char(10) name=b dbname=\"t.b\" values=\"Alpha\ta/Beta\tb/\")\r\n"
    u" column=(type=char(10) name=c dbname=\"t.c\" values=\"Yes\tY/No\tN/\"))\r\n"
    u"column(band=detail id=1 x=\"4\" y=\"2\" height=\"18\" width=\"60\" tabsequence=10)\r\n"
    u"column(band=detail id=2 x=\"80\" y=\"2\" height=\"18\" width=\"80\" tabsequence=20 ddlb.allowedit=no)\r\n"
    u"column(band=detail id=3 x=\"180\" y=\"2\" height=\"18\" width=\"80\" tabsequence=30"
    u" checkbox.on=\"Y\" checkbox.off=\"N\" checkbox.text=\"Chosen\")\r\n"
    u"data(\"x\", \"a\", \"Y\", \"y\", \"b\", \"N\", \"z\", \"a\", \"Y\")\r\n";

std::vector<COLORREF> pixels(HWND window) {
    std::vector<COLORREF> out;
    out.reserve(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) out.push_back(pfWindowPixel(window, x, y));
    return out;
}

class FocusRepaint : public ControlTest {
protected:
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        pfResetInput();
        ControlTest::TearDown();
    }
    HWND control = nullptr;
};

TEST_F(FocusRepaint, FocusFromOutsideShowsAsAWholeRepaintWould) {
    TFReportRecord* record = compile(kItems);
    ASSERT_NE(record, nullptr);
    ShowWindow(ownerWindow, SW_SHOW);
    control = makeControl(record, WS_VISIBLE, kWidth, kHeight);
    ASSERT_NE(control, nullptr);
    SetFocus(control);
    pfRunUntilIdle();
    for (int column : {1, 2, 3}) {
        SCOPED_TRACE("current column " + std::to_string(column));
        ASSERT_EQ(tfSetCurrentRowCol(control, 2, column), 0);
        pfRunUntilIdle();
        SetFocus(ownerWindow);
        pfRunUntilIdle();
        const std::vector<COLORREF> unfocused = pixels(control);
        SetFocus(control);
        pfRunUntilIdle();
        const std::vector<COLORREF> afterFocus = pixels(control);
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
        const std::vector<COLORREF> whole = pixels(control);
        EXPECT_EQ(afterFocus, whole);
        // The focus shows on the window: the marks differ from the unfocused view.
        EXPECT_NE(unfocused, whole);
    }
}

}  // namespace
