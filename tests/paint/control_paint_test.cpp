// The control's painting: one copy of an off-screen bitmap per paint, the background
// of a window without size, a transparent report, the preview background, WM_PRINT
// and a split view.
#include <gtest/gtest.h>

#include <string>

#include "model/report_record.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/syscolors.h"
#include "tests/paint/paint_fixture.h"

namespace {

using painttest::definition;
using painttest::PaintedReport;

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kUnder = RGB(1, 2, 3);

const std::u16string kRows = definition(u"", u"detail(height=20 color=\"65280\")\r\n"
                                             u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
                                             u"data(1, 2)\r\n");

int count(const std::string& calls, const std::string& call) {
    int n = 0;
    for (size_t at = calls.find(call); at != std::string::npos; at = calls.find(call, at + 1)) ++n;
    return n;
}

class ControlPaint : public painttest::PaintTest {};

TEST_F(ControlPaint, OnePaintIsOneCopy) {
    PaintedReport r(kRows, 300, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    pfStartJournal(r.dc());
    r.paint();
    const std::string calls = pfJournalCalls(r.dc());
    EXPECT_EQ(count(calls, "BitBlt("), 1) << calls;
    EXPECT_EQ(r.pixel(5, 5), kGreen);
    EXPECT_EQ(r.pixel(5, 45), RGB(255, 255, 255));
}

TEST_F(ControlPaint, AWindowWithoutSizePaintsItsBackgroundOnly) {
    PaintedReport r(kRows, 300, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    MoveWindow(r.window(), 0, 0, 0, 0, FALSE);
    r.paint();
    EXPECT_EQ(r.pixel(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(r.pixel(299, 199), RGB(255, 255, 255));
}

TEST_F(ControlPaint, ATransparentReportLeavesWhatLiesUnder) {
    PaintedReport r(definition(u"", u"detail(height=20 color=\"65280\")\r\n"
                                    u"table(column=(type=long name=a dbname=\"t.a\"))\r\ndata(1)\r\n"),
                    300, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    r->color = int32_t(0x20000000);
    r.paint();
    EXPECT_EQ(r.pixel(5, 5), kGreen);
    EXPECT_EQ(r.pixel(5, 100), kUnder);
}

TEST_F(ControlPaint, ThePreviewBackgroundIsTheButtonFace) {
    PaintedReport r(kRows, 300, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    r->state1 |= TF_STATE1_PRINT_PREVIEW;
    r.paint();
    r->state1 &= ~TF_STATE1_PRINT_PREVIEW;
    EXPECT_EQ(r.pixel(150, 150), RGB(212, 208, 200));
}

TEST_F(ControlPaint, PrintMessagePaintsAtMostItsLimitAndValidates) {
    PaintedReport r(kRows, 1100, 1100, WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(r.ok()) << r.error();
    const RECT all{0, 0, 1100, 1100};
    HBRUSH brush = CreateSolidBrush(kUnder);
    FillRect(r.dc(), &all, brush);
    DeleteObject(brush);
    // A pending repaint inside the limit joins the area and is done with it.
    ValidateRect(r.window(), nullptr);
    const RECT pending{0, 0, 10, 10};
    InvalidateRect(r.window(), &pending, TRUE);
    SendMessageW(r.window(), WM_PRINT, reinterpret_cast<WPARAM>(r.dc()), 0);
    EXPECT_EQ(r.pixel(5, 5), kGreen);
    EXPECT_EQ(r.pixel(1023, 1023), RGB(255, 255, 255));
    EXPECT_EQ(r.pixel(1050, 500), kUnder);
    EXPECT_EQ(r.pixel(500, 1050), kUnder);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(r.window(), &update, FALSE));
}

TEST_F(ControlPaint, ASplitViewPaintsBothPanesAndTheBarLast) {
    PaintedReport r(kRows, 300, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    r->splitPosition = 100;
    pfStartJournal(r.dc());
    r.paint();
    r->splitPosition = 0;
    EXPECT_EQ(count(pfJournalCalls(r.dc()), "BitBlt("), 1);
    EXPECT_EQ(r.pixel(50, 5), kGreen);
    EXPECT_EQ(r.pixel(250, 5), kGreen);
    EXPECT_EQ(r.pixel(101, 5), GetSysColor(COLOR_BTNFACE)) << "the bar over the rows";
}

TEST_F(ControlPaint, WindowPaintShowsTheReport) {
    // A visible control paints itself on WM_PAINT; what the window shows is the report.
    PaintedReport r(kRows, 300, 200, WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(r.ok()) << r.error();
    InvalidateRect(r.window(), nullptr, TRUE);
    UpdateWindow(r.window());
    EXPECT_EQ(pfWindowPixel(r.window(), 5, 5), kGreen);
    EXPECT_EQ(pfWindowPixel(r.window(), 5, 45), RGB(255, 255, 255));
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(r.window(), &update, FALSE));
}

}  // namespace
