// Paging through the print preview with the control's paging messages: the rows
// shown are those of one page-table entry, print columns page a sheet of entries at
// a time, a row taller than a page shows page by page, and the shown entry's rows
// are painted on the preview page inside its margins.
#include <gtest/gtest.h>

#include <string>

#include "control/preview_paging.h"
#include "control/report_entries.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/layout/page_table.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "tests/control/control_fixture.h"
#include "tf_window.h"

namespace {

// kReport laid out in pixels.
std::u16string pixelReport() { return u"release 11;\r\ntabulaform(units=1)\r\n" + std::u16string(controltest::kReport).substr(13); }

constexpr UINT kToRow = 0x523, kNextPage = 0x526, kPriorPage = 0x527, kFirstRow = 0x52C, kLastRow = 0x52E;

class PreviewPaging : public controltest::ControlTest {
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
        if (control_) DestroyWindow(control_);
        if (record_) tfFree(record_);
        pfSetProfileReader(previous_);
        ControlTest::TearDown();
    }
    // The report in preview, laid out by a first-row message.
    void preview(const std::u16string& definition, const char16_t* settings = u"") {
        record_ = compile(definition);
        ASSERT_NE(record_, nullptr);
        control_ = makeControl(record_, 0, 500, 500);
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
    struct Case {
        int32_t printed, sheet;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
    for (const Case& c : cases) EXPECT_EQ(tfPreviewPageNumber(record_, c.printed), c.sheet) << c.printed;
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

// The preview page painted into a bitmap as the window shows it.
class Painted {
public:
    explicit Painted(HWND control) : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(500, 500, 1, 32, nullptr)) {
        before_ = SelectObject(dc_, bitmap_);
        const RECT all{0, 0, 500, 500};
        tfPaintDC(control, dc_, &all);
    }
    ~Painted() {
        SelectObject(dc_, before_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    int redPixels() const {
        int n = 0;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 500; ++x) n += at(x, y) == RGB(255, 0, 0);
        return n;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ before_;
};

TEST_F(PreviewPaging, TheShownEntrysRowsLieInsideThePageMargins) {
    // A red mark on one row only: the third row of the second page.
    const std::u16string probe = u"rectangle(band=detail x=\"0\" y=\"0\" width=\"30\" height=\"16\" "
                                 u"pen.color=\"16777215\" brush.color=\"16777215~tif(id=MARK,255,16777215)\")\r\n";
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
            Painted first(control_);
            EXPECT_EQ(first.redPixels(), 0) << "page 1 " << std::u16string(c.zoom).size();
        }
        send(kNextPage);
        Painted second(control_);
        EXPECT_EQ(second.at(left + 15, top + c.rowsAbove + 8), RGB(255, 0, 0)) << std::u16string(c.zoom).size();
        EXPECT_NE(second.at(left + 15, top + c.rowsAbove - 4), RGB(255, 0, 0));
        EXPECT_NE(second.at(left - 5, top + c.rowsAbove + 8), RGB(255, 0, 0));   // left of the margin
        DestroyWindow(control_);
        control_ = nullptr;
        tfFree(record_);
        record_ = nullptr;
    }
}

} // namespace
