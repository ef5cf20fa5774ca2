// The print job on the record driver: pages, ranges, copies, pages across,
// continuation pages, the print events, cancelling and failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "model/band_record.h"
#include "objects/object_lookup.h"
#include "paint/column_sheet.h"
#include "paint/grid_style.h"
#include "paint/hit_test.h"
#include "paint/layout/object_bounds.h"
#include "paint/print/abort_dialog.h"
#include "paint/print/print_job.h"
#include "paint/print/print_job_state.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/gdi.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "tests/layout/layout_fixture.h"
#include "tests/paint/painted_report.h"
#include "tests/platform/printer_profile.h"
#include "tf_events.h"

namespace {

using layouttest::Report;

// What the owner saw of the print events, and how it answers them.
struct Owner {
    std::vector<std::pair<int, int>> pages;   // 0x914: page, copy
    int start = -1, end = -1;
    int skip = 0;                             // the answer to every 0x914
    TFReportRecord* cancelOnPage = nullptr;   // CancelPrint from this page's event
    int cancelPage = 0;
    bool nested = false;                      // start another job from the event
    int nestedAnswer = 0;
    bool destroyOnPage2 = false;              // the owner destroys the report
    std::function<void(TFReportRecord*, int)> onPage;   // runs first on every 0x914
};
Owner* owner = nullptr;

intptr_t notify(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t context) {
    auto* record = reinterpret_cast<TFReportRecord*>(context);
    const uint16_t code = uint16_t(first >> 16);
    if (code == TFN_PRINTSTART) owner->start = int(record->eventArgs[0]);
    if (code == TFN_PRINTEND) owner->end = int(record->eventArgs[0]);
    if (code == TFN_PRINTPAGE) {
        const int page = int(record->eventArgs[0]);
        owner->pages.emplace_back(page, int(record->eventArgs[1]));
        if (owner->onPage) owner->onPage(record, page);
        if (owner->nested) owner->nestedAnswer = tfPrintReport(record, false, nullptr);
        if (page == owner->cancelPage) tfCancelPrint(record);
        if (page == 2 && owner->destroyOnPage2) {
            DS_Destroy(record);
            return 0;
        }
        tfSetRC(nullptr, owner->skip, record);
    }
    return 0;
}

class PrintJob : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = pftest::listPrinters();
        pfClearPrintedDocuments();
        pfInjectPrinterFailures({});
        owner = &owner_;
    }
    void TearDown() override {
        pfSetProfileReader(previous_);
        pfInjectPrinterFailures({});
        pfClearPrintedDocuments();
        owner = nullptr;
    }
    // Listens to the report's print events of the mask (all three by default).
    static void listen(TFReportRecord* record,
                       uint32_t events = TF_EVMASK1_PRINTSTART | TF_EVMASK1_PRINTPAGE | TF_EVMASK1_PRINTEND) {
        record->hostContext = reinterpret_cast<uintptr_t>(record);
        DS_SetNotifyFunc(record, notify);
        tfSetEventFlags(nullptr, events, 0, record);
    }
    static void modify(Report& r, const std::u16string& request) {
        char16_t* error = tfModifyReport(r.get(), request.c_str());
        ASSERT_EQ(error, nullptr) << zvshrUtf16ToUtf8(error ? error : u"");
    }
    // The pages printed: the number in each page's footer ("P<n>").
    static std::vector<int> footers(const PFPrintedDocument& doc) {
        std::vector<int> numbers;
        for (const std::string& page : doc.pages) {
            const size_t at = page.find("DrawText(P");
            numbers.push_back(at == std::string::npos ? 0 : std::atoi(page.c_str() + at + 10));
        }
        return numbers;
    }
    Owner owner_;
    PFProfileReader previous_;
};

// Rows 625 printer pixels high (100 screen pixels at 600 dots per inch) on an A4
// page of 6715 printable pixels less the footer: 10 rows a page.
constexpr const char16_t* kFooter = u"footer(height=20)\r\n";
const std::u16string kPageNumber =
    u"compute(band=footer name=p x=\"0\" y=\"0\" height=\"16\" width=\"100\" expression=\"'P' + string(page())\")\r\n";

TEST_F(PrintJob, PageRangesAndOddOrEvenPagesChooseThePagesPrinted) {
    struct Case {
        const char16_t* range;
        int include;
        std::vector<int> pages;
    } cases[] = {
        {u"2,5,8-10", 0, {2, 5, 8, 9, 10}},
        {u"2,8-", 0, {2}},
        {u"3 5", 0, {3, 5}},
        {u"8-", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {u"1-6", 1, {2, 4, 6}},
    };
    for (const Case& c : cases) {
        Report r(u"", u"height=100", layouttest::keys(118), kFooter + kPageNumber);
        ASSERT_TRUE(r.ok()) << r.error();
        r->printPageRange = zvshrPoolStrDup(r->heap, c.range, 0);
        r->pageRangeInclude = uint16_t(c.include);
        pfClearPrintedDocuments();
        EXPECT_EQ(tfPrintReport(r.get(), false, nullptr), 0);
        ASSERT_EQ(pfPrintedDocuments().size(), 1u);
        EXPECT_EQ(footers(pfPrintedDocuments()[0]), c.pages) << zvshrUtf16ToUtf8(c.range);
    }
}

TEST_F(PrintJob, CopiesAreTheDriversOrTheJobsOwnPasses) {
    Report r(u"", u"height=100", layouttest::keys(25), kFooter + kPageNumber);
    ASSERT_TRUE(r.ok()) << r.error();
    listen(r.get());
    modify(r, u"tabulaform.print.copies=3 tabulaform.print.collate=no");
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_EQ(pfPrintedDocuments()[0].mode.dmCopies, 3);
    EXPECT_EQ(footers(pfPrintedDocuments()[0]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(owner_.pages, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(owner_.start, 3);
    EXPECT_EQ(owner_.end, 3);

    // Collated: the job prints the document three times, its copies numbered.
    owner_ = Owner{};
    pfClearPrintedDocuments();
    modify(r, u"tabulaform.print.collate=yes");
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_EQ(pfPrintedDocuments()[0].mode.dmCopies, 1);
    EXPECT_EQ(footers(pfPrintedDocuments()[0]), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
    ASSERT_EQ(owner_.pages.size(), 9u);
    EXPECT_EQ(owner_.pages[0], (std::pair<int, int>{1, 1}));
    EXPECT_EQ(owner_.pages[8], (std::pair<int, int>{3, 3}));
    EXPECT_EQ(owner_.end, 9);
}

TEST_F(PrintJob, PagesThatDoNotFitGoOnMorePhysicalPages) {
    struct Case {
        const char16_t* report;
        const char16_t* detail;
        int rows;
        size_t physical;
        size_t events;
    } cases[] = {
        {u"", u"height=100", 0, 1, 1},      // no rows: the bands alone on one page
        {u"", u"height=1600", 2, 4, 2},     // 1.5 pages high: two physical pages each
    };
    for (const Case& c : cases) {
        Report r(c.report, c.detail, layouttest::keys(c.rows), kFooter + kPageNumber);
        ASSERT_TRUE(r.ok()) << r.error();
        listen(r.get());
        owner_ = Owner{};
        pfClearPrintedDocuments();
        EXPECT_EQ(tfPrintReport(r.get(), false, nullptr), 0);
        ASSERT_EQ(pfPrintedDocuments().size(), 1u);
        EXPECT_EQ(pfPrintedDocuments()[0].pages.size(), c.physical) << c.rows << " rows " << zvshrUtf16ToUtf8(c.detail);
        EXPECT_EQ(owner_.pages.size(), c.events);
        EXPECT_EQ(owner_.end, int(c.physical));
    }
    // A report twice as wide as the printable width prints two pages across, one
    // page event for both.
    Report wide(u"", u"height=100", layouttest::keys(5),
                u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"1400\")\r\n");
    ASSERT_TRUE(wide.ok()) << wide.error();
    listen(wide.get());
    owner_ = Owner{};
    pfClearPrintedDocuments();
    EXPECT_EQ(tfPrintReport(wide.get(), false, nullptr), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_EQ(pfPrintedDocuments()[0].pages.size(), 2u);
    EXPECT_EQ(owner_.pages.size(), 1u);
}

// Three grid columns 300 pixels wide (1875 printer pixels each at 600 dots per
// inch): the third does not fit the printable width after the first two.
const std::u16string kWideGrid =
    u"compute(band=detail name=c1 x=\"0\" y=\"0\" height=\"16\" width=\"300\" expression=\"'C1'\")\r\n"
    u"compute(band=detail name=c2 x=\"300\" y=\"0\" height=\"16\" width=\"300\" expression=\"'C2'\")\r\n"
    u"compute(band=detail name=c3 x=\"600\" y=\"0\" height=\"16\" width=\"300\" expression=\"'C3'\")\r\n"
    u"line(band=detail name=mark x1=\"620\" y1=\"17\" x2=\"631\" y2=\"17\")\r\n";

// The left edge of the first text drawn on the page, -1 when it is not there.
int drawnAt(const std::string& page, const std::string& text) {
    const size_t at = page.find("DrawText(" + text + " ");
    return at == std::string::npos ? -1 : std::atoi(page.c_str() + at + 10 + text.size());
}

TEST_F(PrintJob, AGridColumnThatDoesNotFitStartsTheNextPageAcross) {
    Report r(u"processing=1", u"height=20", layouttest::keys(2), kWideGrid);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_TRUE(r->spreadSheet);
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    const std::vector<std::string>& pages = pfPrintedDocuments()[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    // The first column starts at the printing gap (2 screen pixels), the second
    // after it, at the first pixel a whole report unit reaches; the third is not on
    // the first page at all but 2 pixels into the second, where that page's
    // printable area begins.
    EXPECT_EQ(drawnAt(pages[0], "C1"), 12);
    EXPECT_EQ(drawnAt(pages[0], "C2"), 1900) << "304 units, the first at or after 12 + 1875 + 12";
    EXPECT_EQ(drawnAt(pages[0], "C3"), -1);
    EXPECT_EQ(drawnAt(pages[1], "C3"), 2);
    EXPECT_EQ(drawnAt(pages[1], "C1"), -1);
    EXPECT_NE(pages[0].find("DrawPatternRect(7,"), std::string::npos) << "the first column's line, 5 pixels left";
    // The line in the third column went along with it.
    EXPECT_NE(pages[1].find("LineTo(90,"), std::string::npos) << "14 units (87.5 pixels) into the column";
    // On the screen again the columns stand side by side as before, their widths
    // whole, and the line in the third column where it was.
    TFObjectBoundSlots mark;
    ASSERT_TRUE(tfObjectBoundSlots(tfFindLayoutObject(r.get(), u"mark"), &mark));
    EXPECT_EQ((*mark.x)->constant.whole, 620);
    EXPECT_EQ((*mark.width)->constant.whole, 631);
    for (const auto& [name, x] : {std::pair{u"c1", 2}, {u"c2", 304}, {u"c3", 606}}) {
        TFObjectRecord* column = tfFindLayoutObject(r.get(), name);
        ASSERT_TRUE(column);
        EXPECT_EQ(tfSheetColumnX(r.get(), column), x) << zvshrUtf16ToUtf8(name);
        EXPECT_EQ(tfSheetColumnWidth(r.get(), column), 300) << zvshrUtf16ToUtf8(name);
    }
}

// The grid lines a page drew through the printer escape: {left, top, right, bottom}.
std::vector<RECT> patternRects(const std::string& page) {
    std::vector<RECT> rects;
    const std::string call = "DrawPatternRect(";
    for (size_t at = page.find(call); at != std::string::npos; at = page.find(call, at + 1)) {
        RECT r{};
        if (std::sscanf(page.c_str() + at + call.size(), "%d,%d,%d,%d", &r.left, &r.top, &r.right, &r.bottom) == 4)
            rects.push_back(r);
    }
    return rects;
}

// On each page across the grid ends with the last column that starts on it: the
// first page's row lines stop at the second column's right edge (1900 + 1875) rather
// than running on through the room the third column left, which gets no line there;
// the second page's stop at the third column's (2 + 1875).
TEST_F(PrintJob, AGridsLinesEndWithTheLastColumnStartingOnThePageAcross) {
    Report r(u"processing=1", u"height=20", layouttest::keys(2), kWideGrid);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    const std::vector<std::string>& pages = pfPrintedDocuments()[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    const int ends[] = {3775, 1877};
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        int rowLines = 0;
        for (const RECT& line : patternRects(pages[p])) {
            if (line.bottom - line.top == 1) {
                ++rowLines;
                EXPECT_EQ(line.right, ends[p]) << "a row line";
            } else {
                EXPECT_LE(line.left, ends[p]) << "a column line";
            }
        }
        EXPECT_EQ(rowLines, 2) << "one under each row";
    }
}

// A left margin narrows the printable width the columns are laid out in, and
// nothing more: the grid may use the whole width the job left (printer pixels, the
// margin already out), so that the second column still ends on the first page.
TEST_F(PrintJob, AGridUsesThePrintableWidthTheMarginsLeave) {
    Report r(u"processing=1 print.margin.left=150", u"height=20", layouttest::keys(2), kWideGrid);
    ASSERT_TRUE(r.ok()) << r.error();
    listen(r.get());
    int32_t client = 0, available = 0;
    owner_.onPage = [&](TFReportRecord* record, int) {
        client = record->clientWidth;
        available = tfGetGridAvailableWidth(record);
    };
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_EQ(available, client);
    // The second column ends at 1900 + 1875, inside the width left, though not inside
    // that width less the margin's 150 report units.
    ASSERT_GE(client, 3775);
    ASSERT_LT(client - 150, 3775);
    const std::vector<std::string>& pages = pfPrintedDocuments()[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(drawnAt(pages[0], "C2"), 1900);
    EXPECT_EQ(drawnAt(pages[1], "C3"), 2);
}

// Where each of the wide grid's columns stands (pixels of the record's scale).
std::vector<int32_t> columnPlaces(TFReportRecord* record) {
    std::vector<int32_t> places;
    for (const char16_t* name : {u"c1", u"c2", u"c3"}) {
        TFObjectRecord* column = tfFindLayoutObject(record, name);
        places.push_back(column ? tfSheetColumnX(record, column) : -1);
    }
    return places;
}

TEST_F(PrintJob, PreviewPutsAGridColumnThatDoesNotFitOnTheNextPageAcross) {
    Report r(u"processing=1", u"height=20", layouttest::keys(2), kWideGrid);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_TRUE(r->spreadSheet);
    const std::vector<int32_t> screen{2, 304, 606};
    ASSERT_EQ(columnPlaces(r.get()), screen);
    // An A4 page's printable width on the preview is 745 pixels at 100 %: the third
    // column would end at 906, so it starts 2 pixels into the second page across.
    // At 50 % the page is half as wide (372 pixels), the columns and gaps too, and
    // the third again starts 2 pixels into the next page. The line in the third
    // column moves with it (its x in report units).
    struct Step {
        const char16_t* request;
        std::vector<int32_t> places;
        int32_t mark;
    } steps[] = {
        {u"tabulaform.print.preview=yes", {2, 304, 747}, 761},
        {u"tabulaform.print.preview.zoom=50", {2, 154, 374}, 762},
    };
    for (const Step& step : steps) {
        modify(r, step.request);
        EXPECT_EQ(columnPlaces(r.get()), step.places) << zvshrUtf16ToUtf8(step.request);
        TFObjectBoundSlots mark;
        ASSERT_TRUE(tfObjectBoundSlots(tfFindLayoutObject(r.get(), u"mark"), &mark));
        EXPECT_EQ((*mark.x)->constant.whole, step.mark) << zvshrUtf16ToUtf8(step.request);
    }
    // A job printed from the preview leaves the preview's places as they were.
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr), 0);
    EXPECT_EQ(columnPlaces(r.get()), steps[1].places);
    // Leaving preview gives the screen its places back, the line where it was.
    modify(r, u"tabulaform.print.preview=no");
    EXPECT_EQ(columnPlaces(r.get()), screen);
    TFObjectBoundSlots mark;
    ASSERT_TRUE(tfObjectBoundSlots(tfFindLayoutObject(r.get(), u"mark"), &mark));
    EXPECT_EQ((*mark.x)->constant.whole, 620);
    EXPECT_EQ((*mark.width)->constant.whole, 631);
    for (const char16_t* name : {u"c1", u"c2", u"c3"})
        EXPECT_EQ(tfSheetColumnWidth(r.get(), tfFindLayoutObject(r.get(), name)), 300) << zvshrUtf16ToUtf8(name);
}

// A column destroyed in preview and one made after it, where the preview's pages
// left room: leaving preview gives the kept columns their places back, and the new
// one (a record of its own, never the destroyed one's) stands next to them in the
// sheet at its own width, not where it was made nor at the destroyed one's width.
TEST_F(PrintJob, AColumnMadeInPreviewTakesNoPlaceOfOneDestroyed) {
    Report r(u"processing=1", u"height=20", layouttest::keys(2), kWideGrid);
    ASSERT_TRUE(r.ok()) << r.error();
    TFObjectRecord* gone = tfFindLayoutObject(r.get(), u"c3");
    for (const char16_t* request :
         {u"tabulaform.print.preview=yes", u"tabulaform.print.preview.zoom=50", u"destroy c3",
          u"create compute(band=detail name=c4 x=\"900\" y=\"0\" height=\"16\" width=\"200\" expression=\"'C4'\")",
          u"tabulaform.print.preview=no"})
        modify(r, request);
    TFObjectRecord* made = tfFindLayoutObject(r.get(), u"c4");
    ASSERT_TRUE(made);
    EXPECT_NE(made, gone);
    EXPECT_EQ(tfSheetColumnX(r.get(), tfFindLayoutObject(r.get(), u"c1")), 2);
    EXPECT_EQ(tfSheetColumnX(r.get(), tfFindLayoutObject(r.get(), u"c2")), 304);
    EXPECT_EQ(tfSheetColumnX(r.get(), made), 606);
    EXPECT_EQ(tfSheetColumnWidth(r.get(), made), 200);
}

// An owner's handler that throws ends the job as the job's own end does: the view's
// size, the print flags and, started from print preview, the preview's column places
// come back, and leaving the preview gives the screen its own.
TEST_F(PrintJob, AnOwnersExceptionGivesTheReportBackAsTheJobsEndDoes) {
    Report r(u"processing=1", u"height=20", layouttest::keys(2), kWideGrid);
    ASSERT_TRUE(r.ok()) << r.error();
    const std::vector<int32_t> screen = columnPlaces(r.get());
    modify(r, u"tabulaform.print.preview=yes");
    r->clientWidth = 300;
    r->clientHeight = 200;
    const std::vector<int32_t> preview = columnPlaces(r.get());
    const uint16_t resolution = r->resolutionX[1];   // the preview's printer's
    listen(r.get());
    owner_.onPage = [](TFReportRecord*, int) { throw std::runtime_error("owner"); };
    EXPECT_THROW(tfPrintReport(r.get(), false, nullptr), std::runtime_error);
    EXPECT_FALSE(tfProcessPrintJob().active);
    EXPECT_FALSE(r->state1 & TF_STATE1_PRINTING);
    EXPECT_TRUE(r->state1 & TF_STATE1_PRINT_PREVIEW);
    EXPECT_EQ(r->clientWidth, 300);
    EXPECT_EQ(r->clientHeight, 200);
    EXPECT_EQ(r->resolutionX[1], resolution);
    EXPECT_EQ(r->printDateTime, nullptr);
    EXPECT_EQ(columnPlaces(r.get()), preview);
    owner_.onPage = nullptr;
    modify(r, u"tabulaform.print.preview=no");
    EXPECT_EQ(columnPlaces(r.get()), screen);
}

TEST_F(PrintJob, AnOwnerThatSkipsEveryPageStillStartsAndEndsTheDocument) {
    Report r(u"", u"height=100", layouttest::keys(25), kFooter + kPageNumber);
    ASSERT_TRUE(r.ok()) << r.error();
    listen(r.get());
    owner_.skip = 1;
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_FALSE(pfPrintedDocuments()[0].aborted);
    EXPECT_TRUE(pfPrintedDocuments()[0].pages.empty());
    EXPECT_EQ(owner_.pages.size(), 3u);
    EXPECT_EQ(owner_.end, 0);
}

TEST_F(PrintJob, AFailedOrCancelledJobKeepsNothingAndPutsTheReportBack) {
    enum How { StartDocFails, SecondPageFails, CancelOnSecondPage, NestedJob };
    for (How how : {StartDocFails, SecondPageFails, CancelOnSecondPage, NestedJob}) {
        Report r(u"", u"height=100", layouttest::keys(25), kFooter + kPageNumber);
        ASSERT_TRUE(r.ok()) << r.error();
        listen(r.get());
        owner_ = Owner{};
        pfClearPrintedDocuments();
        r->scrollTop = 40;
        r->clientWidth = 300;
        r->clientHeight = 200;
        if (how == StartDocFails) pfInjectPrinterFailures({true, 0});
        if (how == SecondPageFails) pfInjectPrinterFailures({false, 2});
        if (how == CancelOnSecondPage) owner_.cancelPage = 2;
        if (how == NestedJob) owner_.nested = true;
        const int32_t answer = tfPrintReport(r.get(), false, nullptr);
        if (how == NestedJob) {
            // The job from inside the running one is refused; the running one goes on.
            EXPECT_EQ(answer, 0);
            EXPECT_EQ(owner_.nestedAnswer, -1);
        } else {
            EXPECT_EQ(answer, -1) << how;
            for (const PFPrintedDocument& doc : pfPrintedDocuments()) EXPECT_TRUE(doc.aborted) << how;
        }
        EXPECT_FALSE(tfProcessPrintJob().active);
        EXPECT_FALSE(r->state1 & TF_STATE1_PRINTING);
        EXPECT_EQ(r->scrollTop, 40);
        EXPECT_EQ(r->clientWidth, 300);
        EXPECT_EQ(r->clientHeight, 200);
        EXPECT_EQ(r->resolutionX[1], r->resolutionX[0]);
        EXPECT_EQ(tfCancelPrint(r.get()), -1);
    }
}

TEST_F(PrintJob, AReportDestroyedByItsOwnerDuringTheJobAbortsTheDocument) {
    const std::u16string text = u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=100)\r\n"
                                u"table(column=(type=long name=g dbname=\"t.g\"))\r\n" +
                                layouttest::dataBlock(layouttest::keys(25));
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    ASSERT_TRUE(record);
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record, &object);
    ASSERT_EQ(tfCreateControl(object), 1);
    listen(record, TF_EVMASK1_PRINTPAGE);
    owner_.destroyOnPage2 = true;
    EXPECT_EQ(tfPrintReport(record, false, nullptr), -1);
    EXPECT_FALSE(tfProcessPrintJob().active);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_TRUE(pfPrintedDocuments()[0].aborted);
    EXPECT_EQ(pfLiveDCCount(), 0);
    // The process prints again.
    Report again(u"", u"height=100", layouttest::keys(3));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(tfPrintReport(again.get(), false, nullptr), 0);
}

TEST_F(PrintJob, EveryPageShowsTheTimeTheJobStarted) {
    // A clock a minute later at every reading.
    int minute = 0;
    pfSetClockSource([&minute] { return PFLocalTime{2026, 12, 29, 7, minute++ % 60, 0, 0, 2}; });
    Report r(u"", u"height=100", layouttest::keys(35),
             std::u16string(kFooter) + u"compute(band=footer name=t x=\"0\" y=\"0\" height=\"16\" width=\"100\" "
                                       u"expression=\"'T' + string(now(), 'hh:mm')\")\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr), 0);
    pfSetClockSource({});
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    const auto& pages = pfPrintedDocuments()[0].pages;
    ASSERT_EQ(pages.size(), 4u);
    auto timeOn = [](const std::string& page) {
        const size_t at = page.find("DrawText(T");
        return at == std::string::npos ? std::string() : page.substr(at + 10, 5);
    };
    EXPECT_FALSE(timeOn(pages[0]).empty());
    for (const std::string& page : pages) EXPECT_EQ(timeOn(page), timeOn(pages[0]));
}

} // namespace

// The abort dialog shows the page being prepared and stops the job on any command:
// its Cancel button, the Enter key through the job's message loop, or a command
// sent to it. The document is aborted, the dialog gone, the process free to print.
TEST_F(PrintJob, TheAbortDialogShowsProgressAndCancelsTheJob) {
    enum How { ClickCancel, PressEnter, AnyCommand };
    for (How how : {ClickCancel, PressEnter, AnyCommand}) {
        SCOPED_TRACE(how);
        Report r(u"", u"height=100", layouttest::keys(25), kFooter + kPageNumber);
        ASSERT_TRUE(r.ok()) << r.error();
        listen(r.get());
        owner_ = Owner{};
        pfClearPrintedDocuments();
        std::vector<std::u16string> progress;
        std::u16string caption;
        owner_.onPage = [&](TFReportRecord*, int page) {
            HWND dialog = tfProcessPrintJob().abortDialog;
            ASSERT_TRUE(dialog);
            caption = pfWindowText(dialog);
            progress.push_back(pfWindowText(GetDlgItem(dialog, TF_ABORT_PROGRESS)));
            if (page != 2) return;
            if (how == ClickCancel) SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
            if (how == PressEnter) PostMessageW(dialog, WM_KEYDOWN, VK_RETURN, 0);
            if (how == AnyCommand) SendMessageW(dialog, WM_COMMAND, 1234, 0);
        };
        EXPECT_EQ(tfPrintReport(r.get(), true, nullptr), -1);
        EXPECT_EQ(caption, u"Print: Recorder on none");
        // The progress line is written after the page's event: page 1's shows at page 2.
        EXPECT_EQ(progress, (std::vector<std::u16string>{u"", u"Preparing page 1 of 3."}));
        EXPECT_EQ(owner_.pages.size(), 2u);
        ASSERT_EQ(pfPrintedDocuments().size(), 1u);
        EXPECT_TRUE(pfPrintedDocuments()[0].aborted);
        EXPECT_EQ(tfProcessPrintJob().abortDialog, nullptr);
        EXPECT_FALSE(tfProcessPrintJob().active);
        owner_.onPage = nullptr;
        EXPECT_EQ(tfPrintReport(r.get(), true, nullptr), 0);
        EXPECT_EQ(tfProcessPrintJob().abortDialog, nullptr);
    }
}

// With the job's own copies the progress line names the copy; no dialog shows when
// none is asked for, when the report may not prompt, or into a caller's context.
TEST_F(PrintJob, TheAbortDialogNamesTheCopyAndShowsOnlyWhenAsked) {
    Report r(u"", u"height=100", layouttest::keys(5), kFooter + kPageNumber);
    ASSERT_TRUE(r.ok()) << r.error();
    listen(r.get());
    modify(r, u"tabulaform.print.copies=2 tabulaform.print.collate=yes");
    std::vector<std::u16string> progress;
    owner_.onPage = [&](TFReportRecord*, int) {
        if (HWND dialog = tfProcessPrintJob().abortDialog) progress.push_back(pfWindowText(GetDlgItem(dialog, TF_ABORT_PROGRESS)));
    };
    EXPECT_EQ(tfPrintReport(r.get(), true, nullptr), 0);
    EXPECT_EQ(progress, (std::vector<std::u16string>{u"", u"Preparing page 1 of 1. Copy 1."}));

    struct Case {
        const char* name;
        bool ask;
        bool noPrompts;
        bool callerDc;
    } cases[] = {
        {"not asked", false, false, false},
        {"no prompts", true, true, false},
        {"caller's context", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        owner_.onPage = [&](TFReportRecord*, int) { shown = shown || tfProcessPrintJob().abortDialog; };
        if (c.noPrompts) r->state2 |= TF_STATE2_NO_USER_PROMPTS;
        HDC dc = c.callerDc ? CreateDCW(u"record", u"Recorder", nullptr, nullptr) : nullptr;
        DOCINFOW info{20, u"caller", nullptr, nullptr, 0};
        if (dc) {
            ASSERT_GT(StartDocW(dc, &info), 0);
        }
        EXPECT_EQ(tfPrintReport(r.get(), c.ask, dc), 0);
        if (dc) {
            EndDoc(dc);
            DeleteDC(dc);
        }
        r->state2 &= ~TF_STATE2_NO_USER_PROMPTS;
        EXPECT_FALSE(shown);
    }
}

// A caller's context is printed into and given back as it was: its saved state, and
// with print.overrideprintjob its device settings, which the job's own replace while
// it prints.
TEST_F(PrintJob, ACallersContextComesBackAsItWas) {
    struct Case {
        const char16_t* settings;
        bool landscapeDuringJob;
    } cases[] = {
        {u"tabulaform.print.orientation=1 tabulaform.print.overrideprintjob=yes", true},
        {u"tabulaform.print.orientation=1 tabulaform.print.overrideprintjob=no", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.settings));
        Report r(u"", u"height=100", layouttest::keys(25), kFooter + kPageNumber);
        ASSERT_TRUE(r.ok()) << r.error();
        listen(r.get());
        modify(r, c.settings);
        owner_ = Owner{};
        pfClearPrintedDocuments();
        HDC dc = CreateDCW(u"record", u"Recorder", nullptr, nullptr);
        ASSERT_TRUE(dc);
        const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
        ASSERT_LT(width, height);
        SetTextColor(dc, RGB(1, 2, 3));
        SetViewportOrgEx(dc, 7, 9, nullptr);
        bool landscape = false;
        owner_.onPage = [&](TFReportRecord*, int) {
            landscape = GetDeviceCaps(dc, HORZRES) > GetDeviceCaps(dc, VERTRES);
        };
        DOCINFOW info{20, u"caller", nullptr, nullptr, 0};
        ASSERT_GT(StartDocW(dc, &info), 0);
        EXPECT_EQ(tfPrintReport(r.get(), false, dc), 0);
        EXPECT_EQ(landscape, c.landscapeDuringJob);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), width);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), height);
        EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
        POINT origin{};
        GetViewportOrgEx(dc, &origin);
        EXPECT_EQ(origin.x, 7);
        EXPECT_EQ(origin.y, 9);
        EXPECT_EQ(EndDoc(dc), 1);
        DeleteDC(dc);
        ASSERT_EQ(pfPrintedDocuments().size(), 1u);
        EXPECT_EQ(pfPrintedDocuments()[0].pages.size(), size_t(owner_.pages.size()));
        EXPECT_FALSE(owner_.pages.empty());
    }
}

// A footer autosizing to five lines of text in a font of its own size measures, in
// report units, as high on paper as on the screen (the font resolved for each
// device, up to a unit a line), and its text is drawn in a box that high.
TEST_F(PrintJob, AnAutosizedFooterMeasuresAsHighOnPaperAsOnTheScreen) {
    for (const char16_t* height : {u"-12", u"20"}) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(height));
        const std::u16string bands =
            u"detail(height=20)\r\nfooter(height=10 height.autosize=yes)\r\n"
            u"table(column=(type=long name=g dbname=\"t.g\"))\r\n"
            u"text(band=footer x=\"0\" y=\"0\" height=\"10\" width=\"300\" height.autosize=yes font.height=\"" +
            std::u16string(height) + u"\" text=\"F1~r~nF2~r~nF3~r~nF4~r~nF5\")\r\ndata(1, 2, 3)\r\n";
        painttest::PaintedReport p(painttest::definition(u"", bands), 400, 400);
        ASSERT_TRUE(p.ok()) << p.error();
        TFReportRecord* r = p.get();
        r->reportObject->RunLayout(nullptr, false);
        const int32_t screen = r->footerBand->autosizedHeight;
        ASSERT_GT(screen, 50);
        listen(r, TF_EVMASK1_PRINTPAGE);
        int32_t printer = 0;
        owner_ = Owner{};
        owner_.onPage = [&](TFReportRecord* record, int) { printer = record->footerBand->autosizedHeight; };
        pfClearPrintedDocuments();
        EXPECT_EQ(tfPrintReport(r, false, nullptr), 0);
        ASSERT_EQ(pfPrintedDocuments().size(), 1u);
        EXPECT_NEAR(printer, screen, 5);
        // The text's box starts at the footer's top on the page (its bottom at the
        // printable bottom, 6715) and is as high as the band, up to a unit.
        const int32_t pixels = printer * 625 / 100;
        const std::string& page = pfPrintedDocuments()[0].pages.at(0);
        const size_t at = page.find("F5 ");
        ASSERT_NE(at, std::string::npos) << page;
        int left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_EQ(std::sscanf(page.c_str() + at + 3, "%d,%d,%d,%d", &left, &top, &right, &bottom), 4) << page;
        EXPECT_EQ(top, 6715 - pixels);
        EXPECT_NEAR(bottom - top, pixels, 7);
    }
}

// An autosizing footer and summary holding five lines of text over three rows of 20
// pixels, in a window of 400 by 300.
const std::u16string kTallBands =
    u"detail(height=20)\r\nsummary(height=10 height.autosize=yes)\r\nfooter(height=10 height.autosize=yes)\r\n"
    u"table(column=(type=long name=g dbname=\"t.g\"))\r\n"
    u"text(band=footer x=\"0\" y=\"0\" height=\"10\" width=\"100\" height.autosize=yes text=\"F1~r~nF2~r~nF3~r~nF4~r~nF5\")\r\n"
    u"text(band=summary x=\"0\" y=\"0\" height=\"10\" width=\"100\" height.autosize=yes text=\"S1~r~nS2~r~nS3~r~nS4~r~nS5\")\r\n"
    u"data(1, 2, 3)\r\n";

TEST_F(PrintJob, AutosizedFooterAndSummaryStandAtTheHeightsMeasuredForEachDevice) {
    painttest::PaintedReport p(painttest::definition(u"", kTallBands), 400, 300);
    ASSERT_TRUE(p.ok()) << p.error();
    TFReportRecord* r = p.get();
    // On the screen: the footer at the bottom of the view as high as its text, the
    // rows' room less it, the summary painted below the last row as high, and the
    // hit tests finding both bands over their whole height.
    auto checkScreen = [&](const char* when) {
        const int32_t measured = r->footerBand->autosizedHeight;
        EXPECT_GE(measured, 50) << when << ": five lines";
        EXPECT_EQ(r->summaryBand->autosizedHeight, measured) << when;
        EXPECT_EQ(r->footerBand->rect[1], 300 - measured) << when;
        EXPECT_EQ(r->footerBand->rect[3], 300) << when;
        EXPECT_EQ(r->detailViewHeight, 300 - measured) << when;
        p.paint();
        EXPECT_EQ(r->summaryBand->rect[1], 60) << when;
        EXPECT_EQ(r->summaryBand->rect[3], 60 + measured) << when;
        const struct {
            int32_t y;
            TFBandRecord* band;
        } points[] = {{300 - measured + 2, r->footerBand}, {60 + measured - 2, r->summaryBand}};
        for (const auto& point : points) {
            TFObjectRecord* object = nullptr;
            TFBandRecord* band = nullptr;
            int32_t row = -1, top = 0;
            tfFindBandAtPoint(r, 150, point.y, &object, &row, &band, &top);
            EXPECT_EQ(band, point.band) << when << " at y " << point.y;
        }
        return measured;
    };
    r->reportObject->RunLayout(nullptr, false);
    const int32_t screen = checkScreen("before printing");

    // On paper the printer measures them: the footer's clip ends at the printable
    // bottom (6715) and the summary's starts under the third row (375), each as high
    // as the printer's measurement (625 printer pixels for 100 units).
    listen(r, TF_EVMASK1_PRINTPAGE);
    int32_t printer = 0;
    owner_.onPage = [&](TFReportRecord* record, int) { printer = record->footerBand->autosizedHeight; };
    EXPECT_EQ(tfPrintReport(r, false, nullptr), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    ASSERT_GT(printer, 10);
    EXPECT_NE(printer, screen) << "the printer's text measures differently";
    const int32_t pixels = printer * 625 / 100;
    const std::string& page = pfPrintedDocuments()[0].pages.at(0);
    EXPECT_NE(page.find("SelectClipRgn(0," + std::to_string(6715 - pixels) + ",4660,6715)"), std::string::npos) << page;
    EXPECT_NE(page.find("SelectClipRgn(0,374,4660," + std::to_string(375 + pixels) + ")"), std::string::npos) << page;

    // Back on the screen its own heights again, not the printer's.
    EXPECT_EQ(checkScreen("after printing"), screen);
}
