// The control's painting: one copy of an off-screen bitmap per paint, the background
// of a window without size, a transparent report, the preview background, a nested
// grid's lines on the preview page, WM_PRINT and a split view.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "model/report_record.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/syscolors.h"
#include "tests/nested/child_library.h"
#include "tests/paint/painted_report.h"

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

TEST_F(ControlPaint, AReportHoldingANestedGridShowsTheChildsLinesOnItsPage) {
    // A report that holds nested reports shows in print preview from the start; once
    // its page is measured (here by turning preview on) the window shows the page (a
    // letter page without a printer, no margins) and on it the child's grid lines in
    // the button face, ending with the child's last column. The child stands at
    // (10, 10): its columns at 12 and 94, 80 wide, its rows 20 high.
    nestedtest::ChildLibrary library;
    ASSERT_NO_FATAL_FAILURE(library.add(
        u"kid", u"release 11;\r\ntabulaform(units=1 processing=1 grid.lines=0)\r\ndetail(height=20)\r\n"
                u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2)\r\n"
                u"compute(band=detail name=k1 x=\"0\" y=\"0\" height=\"16\" width=\"80\" expression=\"'A'\")\r\n"
                u"compute(band=detail name=k2 x=\"80\" y=\"0\" height=\"16\" width=\"80\" expression=\"'B'\")\r\n"));
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(
        definition(u"", u"detail(height=100)\r\ntable(column=(type=long name=g dbname=\"t.g\"))\r\ndata(1, 2)\r\n"
                        u"report(band=detail x=\"10\" y=\"10\" width=\"200\" height=\"60\" border=\"0\" "
                        u"dataobject=\"kid\")\r\n")
            .c_str(),
        error, nullptr, 0);
    ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    ASSERT_NO_FATAL_FAILURE(library.use(record));
    PaintedReport r(record, 400, 300);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(tfModifyReport(record, u"tabulaform.print.preview=yes"), nullptr);
    r.paint();
    const COLORREF face = GetSysColor(COLOR_BTNFACE), white = RGB(255, 255, 255);
    const struct {
        int x, y;
        COLORREF colour;
        const char* what;
    } probes[] = {
        {300, 200, white, "the page"},
        {50, 29, face, "the line under the child's first row"},
        {93, 20, face, "the line left of its second column"},
        {50, 28, white, "the page under the first row"},
        {180, 29, white, "past the child's last column"},
        {50, 129, face, "the next parent row's child"},
    };
    for (const auto& p : probes) EXPECT_EQ(r.pixel(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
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
