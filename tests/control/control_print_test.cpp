// A control window's report printed through its private message: the window is
// disabled while the job runs and enabled again after it, whatever the job's end,
// the view (scroll position, client size, print preview) is as before, and the
// screen and the printer each draw with their own fonts and column places.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/row_operations.h"
#include "tests/control/control_fixture.h"
#include "tests/paint/painted_window.h"
#include "tests/platform/printer_profile.h"
#include "tf_items.h"

namespace {

class ControlPrint : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        previous_ = pftest::listPrinters();
        pfClearPrintedDocuments();
    }
    void TearDown() override {
        pfSetProfileReader(previous_);
        pfInjectPrinterFailures({});
        pfClearPrintedDocuments();
        ControlTest::TearDown();
    }
    PFProfileReader previous_;
};

TEST_F(ControlPrint, TheWindowComesBackAsItWasAfterEveryJob) {
    const std::u16string rows = controltest::pixelReport() + controltest::dataRows(40);
    TFReportRecord* record = compile(rows);
    HWND control = makeControl(record);
    for (bool fails : {false, true}) {
        pfInjectPrinterFailures({fails, 0});
        pfClearPrintedDocuments();
        record->scrollTop = 2;
        bool disabledDuringJob = false;
        controltest::owner().hook = [&](uint16_t code, HWND) {
            if (code == 0x914) disabledDuringJob = !IsWindowEnabled(control);
            return false;
        };
        tfSetEventFlags(control, 0x200, 0, nullptr);
        EXPECT_EQ(SendMessageW(control, 0x517, 0, 0), fails ? -1 : 0);
        EXPECT_EQ(pfPrintedDocuments().size(), fails ? 0u : 1u);
        EXPECT_EQ(disabledDuringJob, !fails);
        EXPECT_TRUE(IsWindowEnabled(control));
        EXPECT_EQ(record->scrollTop, 2);
        EXPECT_EQ(record->clientWidth, 300);
        EXPECT_EQ(record->clientHeight, 200);
        EXPECT_FALSE(record->state1 & TF_STATE1_PRINTING);
    }
    controltest::owner().hook = nullptr;
    // Cancelling answers -1 outside a job.
    EXPECT_EQ(SendMessageW(control, 0x547, 0, 0), -1);
    DestroyWindow(control);
    tfFree(record);
}

// Forty rows of 20 pixels in a 200-pixel view (the client's 201 pixels less the
// header band's one): the last page begins at row 31 (y 600), whichever road scrolls
// there, and a job that prints or fails leaves it there.
TEST_F(ControlPrint, TheLastPageStaysInViewThroughAJob) {
    struct Road {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Road roads[] = {{"last row", 0x52E, 0}, {"bar to bottom", WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0)}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        TFReportRecord* record = compile(controltest::pixelReport() + controltest::dataRows(40));
        HWND control = makeControl(record, WS_VSCROLL, 300, 201);
        EXPECT_EQ(record->scrollTopMax, 600);
        SendMessageW(control, road.message, road.wParam, 0);
        EXPECT_EQ(record->scrollTop, 600);
        for (bool fails : {false, true}) {
            SCOPED_TRACE(fails ? "failing job" : "printed job");
            pfInjectPrinterFailures({fails, 0});
            EXPECT_EQ(SendMessageW(control, 0x517, 0, 0), fails ? -1 : 0);
            EXPECT_EQ(record->scrollTopMax, 600);
            EXPECT_EQ(record->scrollTop, 600);
            SCROLLINFO bar{sizeof(SCROLLINFO), SIF_POS | SIF_PAGE, 0, 0, 0, 0, 0};
            GetScrollInfo(control, SB_VERT, &bar);
            EXPECT_EQ(bar.nPos + int(bar.nPage), 10000) << "the thumb rests at the bottom";
        }
        DestroyWindow(control);
        tfFree(record);
    }
}

// Print with the printer's set-up first: confirmed, the report prints; cancelled,
// nothing does; a report other than rich text answers 0 either way, a nested child -1.
TEST_F(ControlPrint, PrintWithSetUpPrintsOnlyWhenConfirmed) {
    TFReportRecord* record = compile(controltest::pixelReport() + controltest::dataRows(5));
    HWND control = makeControl(record);
    for (int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        pfClearPrintedDocuments();
        pfSetPromptHandler([answer](const PFPrompt& p) { return p.kind == PFPrompt::Dialog ? answer : -1; });
        EXPECT_EQ(SendMessageW(control, 0x556, 0, 0), 0);
        EXPECT_EQ(pfPrintedDocuments().size(), answer == IDOK ? 1u : 0u);
    }
    pfSetPromptHandler(nullptr);
    record->state2 |= TF_STATE2_NESTED_CHILD;
    EXPECT_EQ(SendMessageW(control, 0x556, 0, 0), -1);
    record->state2 &= ~TF_STATE2_NESTED_CHILD;
    DestroyWindow(control);
    tfFree(record);
}

// While the job runs the window shows its image as it was when the job began: a
// repaint then paints what the window showed, not the bare background.
TEST_F(ControlPrint, TheWindowShowsItsImageWhileTheJobRuns) {
    TFReportRecord* record = compile(controltest::pixelReport() + controltest::dataRows(40));
    HWND control = makeControl(record, WS_VISIBLE);
    ShowWindow(ownerWindow, SW_SHOW);
    UpdateWindow(control);
    auto paint = [&] { return painttest::Painted(control, 300, 200).pixels(3); };
    const std::vector<COLORREF> shown = paint();
    std::vector<COLORREF> duringJob;
    ASSERT_NE(std::count(shown.begin(), shown.end(), shown.front()), std::ptrdiff_t(shown.size()));
    controltest::owner().hook = [&](uint16_t code, HWND) {
        if (code == 0x914 && duringJob.empty()) duringJob = paint();
        return false;
    };
    tfSetEventFlags(control, 0x200, 0, nullptr);
    EXPECT_EQ(SendMessageW(control, 0x517, 0, 0), 0);
    controltest::owner().hook = nullptr;
    ASSERT_EQ(duringJob.size(), shown.size());
    size_t differ = 0;
    for (size_t i = 0; i < shown.size(); ++i) differ += duringJob[i] != shown[i];
    EXPECT_EQ(differ, 0u) << std::count(duringJob.begin(), duringJob.end(), duringJob.front()) << " of "
                          << duringJob.size() << " pixels alike";
    EXPECT_EQ(record->printSnapshot, nullptr);
    DestroyWindow(control);
    tfFree(record);
}

// Rows added while the window's drawing is suspended are not laid out for the screen;
// a job then prints them all, page for page as a report that had them from the start,
// and the window stays suspended with its screen pass still owed.
TEST_F(ControlPrint, RowsAddedWhileDrawingIsSuspendedAllPrint) {
    TFReportRecord* reference = compile(controltest::pixelReport() + controltest::dataRows(60));
    HWND referenceControl = makeControl(reference);
    ASSERT_EQ(SendMessageW(referenceControl, 0x517, 0, 0), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    const std::vector<std::string> expected = pfPrintedDocuments()[0].pages;
    ASSERT_GT(expected.size(), 1u);
    DestroyWindow(referenceControl);
    tfFree(reference);

    TFReportRecord* record = compile(controltest::pixelReport() + controltest::dataRows(5));
    HWND control = makeControl(record);
    SendMessageW(control, WM_SETREDRAW, FALSE, 0);
    for (int i = 6; i <= 60; ++i) {
        const int32_t row = tfInsertRow(record, 0, TF_BUFFER_PRIMARY, 0);
        ASSERT_GT(row, 0);
        const std::string digits = "r" + std::to_string(i);
        const std::u16string name(digits.begin(), digits.end());
        ASSERT_EQ(tfSetItemLong(control, row, 1, i), 0);
        ASSERT_EQ(tfSetItemString(control, row, 2, name.c_str()), 0);
    }
    ASSERT_TRUE(record->layoutState & TF_LAYOUT_PENDING);
    pfClearPrintedDocuments();
    EXPECT_EQ(SendMessageW(control, 0x517, 0, 0), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_EQ(pfPrintedDocuments()[0].pages, expected);
    EXPECT_TRUE(record->state1 & TF_STATE1_DRAWING_SUSPENDED);
    EXPECT_TRUE(record->layoutState & TF_LAYOUT_PENDING);
    DestroyWindow(control);
    tfFree(record);
}

// A grid whose texts are sized in points, with a title stacked over both columns.
const std::u16string kPointSizedGrid =
    u"release 11;\r\ntabulaform(units=1 processing=1)\r\nheader(height=24)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(20) name=name dbname=\"t.name\"))\r\n"
    u"text(band=header x=\"0\" y=\"2\" height=\"20\" width=\"130\" text=\"Both columns\" font.face=\"Tahoma\""
    u" font.height=\"-11\")\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" font.face=\"Tahoma\" font.height=\"-9\""
    u" name=id_obj)\r\n"
    u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"80\" font.face=\"Tahoma\" font.height=\"-9\")\r\n";

// The control painted into a bitmap of its size, every pixel.
std::vector<COLORREF> paintedPixels(HWND control) { return painttest::Painted(control, 300, 200).pixels(); }

size_t differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
}

// The printer's fonts and the grid's places for its pages across serve the job
// alone: after a job the window paints as it did before (or as one never printed),
// and the pages print alike whether the window painted before the job or not.
TEST_F(ControlPrint, AfterAJobTheScreenDrawsWithItsOwnFontsAndPlaces) {
    const std::u16string definition = kPointSizedGrid + controltest::dataRows(6);
    TFReportRecord* painted = compile(definition);
    HWND paintedControl = makeControl(painted);
    const std::vector<COLORREF> screen = paintedPixels(paintedControl);
    ASSERT_GT(std::count_if(screen.begin(), screen.end(), [&](COLORREF c) { return c != screen.front(); }), 100);
    ASSERT_EQ(SendMessageW(paintedControl, 0x517, 0, 0), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    const std::vector<std::string> pagesAfterAPaint = pfPrintedDocuments()[0].pages;
    EXPECT_EQ(differing(paintedPixels(paintedControl), screen), 0u) << "painted, printed, painted";
    DestroyWindow(paintedControl);
    tfFree(painted);

    pfClearPrintedDocuments();
    TFReportRecord* printed = compile(definition);
    HWND printedControl = makeControl(printed);
    ASSERT_EQ(SendMessageW(printedControl, 0x517, 0, 0), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_EQ(pfPrintedDocuments()[0].pages, pagesAfterAPaint);
    EXPECT_EQ(differing(paintedPixels(printedControl), screen), 0u) << "printed, painted";
    DestroyWindow(printedControl);
    tfFree(printed);
}

} // namespace
