// Paging through the print preview with the control's paging messages: the rows
// shown are those of one page-table entry, print columns page a sheet of entries at
// a time, a row taller than a page shows page by page, a report wider than the page
// shows its pages across, and the shown entry's rows are painted on the preview page
// inside its margins. The vertical bar spans every page; the margins' markers on the
// rulers drag the print margins; aggregates over a page follow the page shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/module_instance.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/input.h"
#include "paint/print/print_service.h"
#include "tabulaform.h"
#include "tf_requests.h"

#include "control/preview_paging.h"
#include "control/scroll_scale.h"
#include "control/report_entries.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/layout/page_table.h"
#include "paint/print/preview_view.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "tests/control/control_fixture.h"
#include "tests/paint/painted_window.h"
#include "tests/platform/printer_profile.h"
#include "tf_window.h"

namespace {

// kReport laid out in pixels.
std::u16string pixelReport() { return u"release 11;\r\ntabulaform(units=1)\r\n" + std::u16string(controltest::kReport).substr(13); }

std::u16string number(int64_t n) {
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
}

constexpr UINT kToRow = 0x523, kNextPage = 0x526, kPriorPage = 0x527, kFirstRow = 0x52C, kLastRow = 0x52E;

class PreviewPaging : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        previous_ = pftest::listPrinters();
    }
    void TearDown() override {
        if (control_) DestroyWindow(control_);
        if (record_) tfFree(record_);
        pfSetProfileReader(previous_);
        ControlTest::TearDown();
    }
    // The report in preview, laid out by a first-row message.
    void preview(const std::u16string& definition, const char16_t* settings = u"", uint32_t style = 0) {
        record_ = compile(definition);
        ASSERT_NE(record_, nullptr);
        control_ = makeControl(record_, style, 500, 500);
        const std::u16string request = std::u16string(u"tabulaform.print.preview=yes ") + settings;
        ASSERT_EQ(tfModifyReport(record_, request.c_str()), nullptr);
        SendMessageW(control_, kFirstRow, 0, 0);
        ASSERT_NE(record_->pageTable, nullptr);
    }
    LRESULT send(UINT message, LPARAM argument = 0) { return SendMessageW(control_, message, 0, argument); }
    const TFPageEntry& entry(int32_t i) const { return record_->pageTable[i]; }
    // The shown entry by its rows, with the continuation page shown.
    void expectShown(int32_t i, int32_t continuation = 0) const {
        EXPECT_EQ(record_->table->firstVisibleRow, entry(i).firstRow) << "entry " << i;
        EXPECT_EQ(record_->table->lastVisibleRow, entry(i).lastRow) << "entry " << i;
        EXPECT_EQ(record_->previewEntry, i);
        EXPECT_EQ(record_->previewContinuation, continuation) << "entry " << i;
    }

    TFReportRecord* record_ = nullptr;
    HWND control_ = nullptr;
    PFProfileReader previous_;
};

TEST_F(PreviewPaging, NextAndPriorPageStepThroughThePageTable) {
    preview(pixelReport() + controltest::dataRows(200));
    const int32_t last = record_->pageTableLast;
    ASSERT_GE(last, 2);
    expectShown(0);
    // Each step answers the first row shown (from 1).
    for (int32_t i = 1; i <= last; ++i) {
        EXPECT_EQ(send(kNextPage), entry(i).firstRow + 1);
        expectShown(i);
    }
    EXPECT_EQ(send(kNextPage), entry(last).firstRow + 1);   // past the last page nothing moves
    expectShown(last);
    EXPECT_EQ(send(kPriorPage), entry(last - 1).firstRow + 1);
    expectShown(last - 1);
    send(kFirstRow);
    EXPECT_EQ(send(kPriorPage), 1);                          // before the first page nothing moves
    expectShown(0);
    send(kLastRow);
    expectShown(last);

    // To a row: the entry holding it; past the rows, the last entry.
    const int32_t middle = (entry(1).firstRow + entry(1).lastRow) / 2;
    EXPECT_EQ(send(kToRow, middle + 1), entry(1).firstRow + 1);
    expectShown(1);
    send(kToRow, 100000);
    expectShown(last);
    EXPECT_EQ(tfFindPageOfRow(record_, middle), &entry(1));
}

TEST_F(PreviewPaging, PrintColumnsPageASheetOfEntries) {
    preview(pixelReport() + controltest::dataRows(200),
            u"tabulaform.print.columns=2 tabulaform.print.columns.width=200");
    ASSERT_GE(record_->pageTableLast, 3);
    send(kNextPage);
    expectShown(2);
    send(kPriorPage);
    expectShown(0);
    // A row of the sheet's second entry belongs to the sheet's first.
    EXPECT_EQ(tfFindPageOfRow(record_, entry(1).firstRow), &entry(0));
    EXPECT_EQ(tfFindPageOfRow(record_, entry(3).lastRow), &entry(2));
}

TEST_F(PreviewPaging, ARowTallerThanAPageShowsPageByPage) {
    std::u16string text = pixelReport();
    text.replace(text.find(u"detail(height=20)"), 17, u"detail(height=1500)");
    preview(text + controltest::dataRows(3));
    ASSERT_EQ(record_->pageTableLast, 2);
    ASSERT_GT(entry(0).pages, 1);
    for (int32_t k = 1; k < entry(0).pages; ++k) {
        send(kNextPage);
        expectShown(0, k);
        EXPECT_GT(record_->previewContinuationOffset, 0);
    }
    send(kNextPage);
    expectShown(1, 0);
    EXPECT_EQ(record_->previewContinuationOffset, 0);
    // Back from the next entry: the last page of the tall one first.
    send(kPriorPage);
    expectShown(0, entry(0).pages - 1);
}

// The preview page painted as the window shows it, its top left 500 pixels square,
// and how many of them are red.
constexpr int kShown = 500;
int redPixels(const painttest::Painted& page) {
    return page.count([](COLORREF c) { return c == RGB(255, 0, 0); });
}

TEST_F(PreviewPaging, TheShownEntrysRowsLieInsideThePageMargins) {
    // A red mark on one row only: the third row of the second page.
    const std::u16string probe = u"rectangle(band=detail x=\"0\" y=\"0\" width=\"30\" height=\"16\" "
                                 u"pen.color=\"16777215\" brush.hatch=\"6\" brush.color=\"16777215~tif(id=MARK,255,16777215)\")\r\n";
    std::u16string text = pixelReport();
    preview(text + controltest::dataRows(200));
    const int32_t marked = entry(1).firstRow + 2;
    const std::string id = std::to_string(marked + 1);
    std::u16string mark = probe;
    mark.replace(mark.find(u"MARK"), 4, std::u16string(id.begin(), id.end()));
    DestroyWindow(control_);
    control_ = nullptr;
    tfFree(record_);
    record_ = nullptr;

    struct Case {
        const char16_t* zoom;
        int32_t rowsAbove;   // preview pixels from the margin to the marked row's top
    } cases[] = {{u"", 40}, {u"tabulaform.print.preview.zoom=50", 20}};
    for (const Case& c : cases) {
        preview(text + mark + controltest::dataRows(200), c.zoom);
        const int32_t left = record_->deviceMargins[0], top = record_->deviceMargins[1];
        {
            const painttest::Painted first(control_, kShown, kShown);
            EXPECT_EQ(redPixels(first), 0) << "page 1 " << std::u16string(c.zoom).size();
        }
        send(kNextPage);
        const painttest::Painted second(control_, kShown, kShown);
        EXPECT_EQ(second.at(left + 5, top + c.rowsAbove + 4), RGB(255, 0, 0)) << std::u16string(c.zoom).size();
        EXPECT_NE(second.at(left + 5, top + c.rowsAbove - 4), RGB(255, 0, 0));
        EXPECT_NE(second.at(left - 5, top + c.rowsAbove + 4), RGB(255, 0, 0));   // left of the margin
        DestroyWindow(control_);
        control_ = nullptr;
        tfFree(record_);
        record_ = nullptr;
    }
}

TEST_F(PreviewPaging, PagesAcrossShowTheRightPageBeforeTheNextEntry) {
    // A red mark far to the right on every row makes the report two pages wide.
    std::u16string text = pixelReport() +
                          u"rectangle(band=detail x=\"900\" y=\"0\" width=\"30\" height=\"16\" pen.color=\"255\" "
                          u"brush.color=\"255\")\r\n";
    preview(text + controltest::dataRows(200));
    const int32_t pw = tfPreviewAcrossWidth(record_);
    ASSERT_LT(pw, 900);
    ASSERT_EQ(tfPreviewPagesAcross(record_), 2);
    auto redShown = [&] { return redPixels(painttest::Painted(control_, kShown, kShown)) > 0; };
    EXPECT_FALSE(redShown());
    send(kNextPage);
    expectShown(0);
    EXPECT_EQ(record_->previewAcrossOffset, pw);
    EXPECT_TRUE(redShown()) << "the right page across shows the mark";
    send(kNextPage);
    expectShown(1);
    EXPECT_EQ(record_->previewAcrossOffset, 0);
    send(kPriorPage);
    expectShown(0);
    EXPECT_EQ(record_->previewAcrossOffset, pw) << "back to the prior entry's right page";
    send(kPriorPage);
    send(kPriorPage);
    expectShown(0);
    EXPECT_EQ(record_->previewAcrossOffset, 0) << "before the first page nothing moves";
    send(kLastRow);
    send(kNextPage);
    send(kNextPage);
    expectShown(record_->pageTableLast);
    EXPECT_EQ(record_->previewAcrossOffset, pw) << "after the last page's right page nothing moves";
}

TEST_F(PreviewPaging, TheBarSpansEveryPageAndAStepPastAPagesEdgePagesOn) {
    preview(pixelReport() + controltest::dataRows(200), u"", WS_VSCROLL);
    auto vscroll = [&](int code, int position = 0) {
        SendMessageW(control_, WM_VSCROLL, MAKEWPARAM(code, position), 0);
    };
    const int32_t H = record_->previewExtentHeight, Ch = record_->clientHeight;
    const int32_t pages = record_->pageTableLast + 1;
    ASSERT_GT(H, Ch);
    ASSERT_GE(pages, 3);
    EXPECT_EQ(record_->scrollTopMax, H * pages - Ch);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(control_, SB_VERT, &info);
    EXPECT_EQ(info.nMax, 10000);
    EXPECT_EQ(int32_t(info.nPage), tfScrollPageSize(Ch, record_->scrollTopMax));
    const int32_t range = 10000 - int32_t(info.nPage);
    auto thumbOf = [&](int64_t stack) { return int(stack * range / record_->scrollTopMax); };

    // Down the first page a window at a time, stopping at its bottom; one more goes on.
    vscroll(SB_PAGEDOWN);
    EXPECT_EQ(record_->previewOffsetY, Ch);
    vscroll(SB_PAGEDOWN);
    EXPECT_EQ(record_->previewOffsetY, H - Ch) << "the page's bottom";
    expectShown(0);
    vscroll(SB_PAGEDOWN);
    expectShown(1);
    EXPECT_EQ(record_->previewOffsetY, 0);
    EXPECT_EQ(GetScrollPos(control_, SB_VERT), thumbOf(H));
    // A line up at a page's top shows the prior page's bottom.
    vscroll(SB_LINEUP);
    expectShown(0);
    EXPECT_EQ(record_->previewOffsetY, H - Ch);
    // Paging messages move the thumb with the page.
    send(kFirstRow);
    send(kNextPage);
    send(kNextPage);
    EXPECT_EQ(GetScrollPos(control_, SB_VERT), thumbOf(2 * int64_t(H)));

    // The thumb dragged over the third page names it in a tip; let go, the page stays.
    send(kFirstRow);
    vscroll(SB_THUMBTRACK, thumbOf(2 * int64_t(H) + 10));
    ASSERT_NE(record_->previewTip, nullptr);
    char16_t tip[40] = {};
    GetWindowTextW(record_->previewTip, tip, 40);
    EXPECT_EQ(std::u16string(tip), u"Page: 3");
    vscroll(SB_THUMBPOSITION, thumbOf(2 * int64_t(H) + 10));
    EXPECT_EQ(record_->previewTip, nullptr);
    expectShown(2);
    vscroll(SB_TOP);
    expectShown(0);
    EXPECT_EQ(record_->previewOffsetY, 0);

    // A thumb message to a bar whose page fills it moves nothing.
    send(kNextPage);
    SCROLLINFO full{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 10000, 0, 0};
    SetScrollInfo(control_, SB_VERT, &full, TRUE);
    vscroll(SB_THUMBTRACK, 0);
    expectShown(1);
    EXPECT_EQ(record_->previewOffsetY, 0);
}

TEST_F(PreviewPaging, AFittingPageShowsNoBar) {
    preview(pixelReport() + controltest::dataRows(3), u"tabulaform.print.preview.zoom=30", WS_VSCROLL);
    ASSERT_LE(record_->previewExtentHeight, record_->clientHeight);
    EXPECT_EQ(record_->scrollTopMax, 0);
    EXPECT_EQ(record_->previewOffsetY, 0);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    GetScrollInfo(control_, SB_VERT, &info);
    EXPECT_EQ(info.nMax, 0) << "the bar has no range";
}

TEST_F(PreviewPaging, TheMarginsMarkersDragThePrintMargins) {
    ShowWindow(ownerWindow, SW_SHOW);   // the mouse finds shown windows only
    preview(pixelReport() + controltest::dataRows(20),
            u"tabulaform.print.preview.rulers=yes tabulaform.print.margin.left=96 tabulaform.print.margin.right=96",
            WS_VISIBLE);
    ASSERT_EQ(tfRulerWidth(record_), 18);
    auto describe = [&](const char16_t* request) {
        char16_t* answer = tfDescribe(control_, request);
        const std::u16string text = answer ? answer : u"";
        if (answer) tfStgFree(control_, answer);
        return text;
    };
    HCURSOR across = LoadCursorW(tfModuleInstance(), MAKEINTRESOURCEW(3));
    HCURSOR down = LoadCursorW(tfModuleInstance(), MAKEINTRESOURCEW(5));
    HCURSOR arrow = reinterpret_cast<HCURSOR>(GetClassLongPtrW(control_, GCLP_HCURSOR));
    const int32_t L = record_->deviceMargins[0], T = record_->deviceMargins[1];
    struct Case {
        int x, y;
        uint16_t action;
        HCURSOR cursor;
    } cases[] = {
        {L, 9, 11, across}, {L + 1, 9, 11, across}, {L - 2, 9, 11, across}, {L + 2, 9, 0, arrow},
        {9, T, 13, down},   {9, T - 2, 13, down},   {9, T + 2, 0, arrow},   {L + 20, 9, 0, arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        pfMouseMove(control_, c.x, c.y);
        EXPECT_EQ(record_->mouseAction, c.action);
        EXPECT_EQ(GetCursor(), c.cursor);
    }

    // Released 30 pixels right, the left margin is measured from the page's edge; the
    // owner that asks is told.
    auto marginEvents = [&] {
        const std::vector<uint16_t> codes = heardCodes();
        return std::count(codes.begin(), codes.end(), uint16_t(TFN_PRINTMARGINCHANGED));
    };
    record_->eventMask[0] |= TF_EVMASK1_PRINTMARGINCHANGED;
    controltest::owner().heard.clear();
    pfDrag(control_, L, 9, L + 30, 9);
    EXPECT_EQ(marginEvents(), 1);
    EXPECT_EQ(describe(u"tabulaform.print.margin.left"), number(L + 30 - 18 + 1));
    EXPECT_NEAR(record_->deviceMargins[0], L + 31, 1) << "the page is laid out with the new margin";
    // Released left of the page: no margin; an owner that does not ask is not told.
    record_->eventMask[0] &= ~TF_EVMASK1_PRINTMARGINCHANGED;
    controltest::owner().heard.clear();
    pfDrag(control_, record_->deviceMargins[0], 9, 2, 9);
    EXPECT_EQ(describe(u"tabulaform.print.margin.left"), u"0");
    EXPECT_EQ(marginEvents(), 0);
    // Dragged past the right margin: one pixel short of the printable width less it.
    HDC printer = tfGetPrinterDC(record_, false);
    ASSERT_NE(printer, nullptr);
    const int32_t printable = GetDeviceCaps(printer, HORZRES) * 96 / GetDeviceCaps(printer, LOGPIXELSX);
    DeleteDC(printer);
    pfDrag(control_, record_->deviceMargins[0], 9, 900, 9);
    EXPECT_EQ(describe(u"tabulaform.print.margin.left"), number(printable - 96 - 1));
    EXPECT_FALSE(record_->marginDragging);

    // Without rulers no marker is hit.
    tfModify(control_, u"tabulaform.print.preview.rulers=no tabulaform.print.margin.left=96");
    ASSERT_LT(record_->deviceMargins[0], record_->clientWidth);
    pfMouseMove(control_, record_->deviceMargins[0], 2);
    EXPECT_EQ(record_->mouseAction, 0);
    EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(PreviewPaging, WithoutAPrinterADraggedMarginStaysOnTheScreensLetterPage) {
    ShowWindow(ownerWindow, SW_SHOW);
    preview(pixelReport() + controltest::dataRows(20),
            u"tabulaform.print.printername='No Such Printer' tabulaform.print.preview.rulers=yes "
            u"tabulaform.print.margin.left=96 tabulaform.print.margin.right=96",
            WS_VISIBLE);
    ASSERT_EQ(record_->previewPageWidth, 816);
    pfDrag(control_, record_->deviceMargins[0], 9, 900, 9);
    char16_t* answer = tfDescribe(control_, u"tabulaform.print.margin.left");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(std::u16string(answer), number(816 - 96 - 1)) << "bounded by the page, not by nothing";
    tfStgFree(control_, answer);
}

TEST_F(PreviewPaging, APagesAggregateFollowsThePageShown) {
    preview(pixelReport() + controltest::dataRows(200));
    auto pageSum = [&] {
        char16_t* answer = tfDescribe(control_, u"evaluate('sum(id for page)', 1)");
        const std::u16string text = answer ? answer : u"";
        if (answer) tfStgFree(control_, answer);
        return text;
    };
    auto sumOf = [&](int32_t i) {
        // ids are the rows from 1
        const int64_t first = entry(i).firstRow + 1, last = entry(i).lastRow + 1;
        return number((first + last) * (last - first + 1) / 2);
    };
    EXPECT_EQ(pageSum(), sumOf(0));
    send(kNextPage);
    EXPECT_EQ(pageSum(), sumOf(1));
    send(kLastRow);
    EXPECT_EQ(pageSum(), sumOf(record_->pageTableLast));
}

TEST_F(PreviewPaging, CtrlAndTheWheelStepThePreviewZoomAndKeepThePage) {
    ShowWindow(ownerWindow, SW_SHOW);   // the mouse finds shown windows only
    preview(pixelReport() + controltest::dataRows(200), u"tabulaform.print.preview.zoom=30", WS_VISIBLE);
    send(kNextPage);
    const int32_t first = record_->table->firstVisibleRow;
    auto zoom = [&] {
        char16_t* answer = tfDescribe(control_, u"tabulaform.print.preview.zoom");
        const std::u16string text = answer ? answer : u"";
        if (answer) tfStgFree(control_, answer);
        return text;
    };
    pfKeyDown(VK_CONTROL);
    pfWheel(control_, 10, 10, -120);
    EXPECT_EQ(zoom(), u"20");
    EXPECT_EQ(record_->table->firstVisibleRow, first) << "the page shown stays";
    pfWheel(control_, 10, 10, -120);
    pfWheel(control_, 10, 10, -120);
    EXPECT_EQ(zoom(), u"10") << "no step below 10, nor a jump to full size";
    EXPECT_EQ(record_->table->firstVisibleRow, first);
    pfKeyUp(VK_CONTROL);
}

// With zoom-to-fit the preview's zoom follows the window's size.
TEST_F(PreviewPaging, ZoomToFitFollowsTheWindowsSize) {
    preview(pixelReport() + controltest::dataRows(3), u"tabulaform.print.preview.zoom=-1");
    const uint16_t large = record_->previewZoom;
    SetWindowPos(control_, nullptr, 0, 0, 250, 250, SWP_NOMOVE | SWP_NOZORDER);
    const uint16_t small = record_->previewZoom;
    EXPECT_GT(small, 0);
    EXPECT_LT(small, large);
    SetWindowPos(control_, nullptr, 0, 0, 500, 500, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(record_->previewZoom, large);
}

} // namespace
