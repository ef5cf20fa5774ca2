// The warning a print or print preview leaves when the bands every page carries do
// not fit the printable height, read through the exported call: answered after a
// print whose bands are too tall, none after one that fits or for a window that shows
// no report.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "platform/printer.h"
#include "tests/control/control_fixture.h"
#include "tests/platform/printer_profile.h"
#include "tf_print.h"
#include "tf_requests.h"

namespace {

using controltest::ControlTest;

constexpr const char16_t* kWarning = u"Height of bands exceeds page. Increase paper size.";

class ExceedPageMessage : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        previous_ = pftest::listPrinters();
        pfClearPrintedDocuments();
        heap_ = zvshrHeapCreate(0);
    }
    void TearDown() override {
        zvshrHeapDestroy(heap_);
        pfClearPrintedDocuments();
        pfSetProfileReader(previous_);
        ControlTest::TearDown();
    }
    // The warning of the window, or "none".
    std::u16string warning(HWND window) {
        char16_t* text = tfGetExceedPageMessage(window, heap_, 0);
        if (!text) return u"none";
        std::u16string answer = text;
        zvshrPoolFree(heap_, text);
        return answer;
    }
    // A report in pixels of the screen with a header band, a footer, a detail band
    // and a group whose trailer has the given height, over three rows, in a window.
    HWND report(int header, int detail, int trailer) {
        const std::u16string text =
            u"release 11;\r\ntabulaform(units=1)\r\nheader(height=" + number(header) + u")\r\nfooter(height=20)\r\n" +
            u"detail(height=" + number(detail) + u")\r\n" +
            u"table(column=(type=long name=id dbname=\"t.id\")\r\n column=(type=char(20) name=name dbname=\"t.name\"))\r\n" +
            u"group(level=1 header.height=10 trailer.height=" + number(trailer) + u" by=(\"id\"))\r\n" +
            controltest::dataRows(3);
        record_ = compile(text);
        return record_ ? makeControl(record_, WS_VISIBLE, 300, 200) : nullptr;
    }
    static std::u16string number(int n) {
        const std::string text = std::to_string(n);
        return std::u16string(text.begin(), text.end());
    }

    TFReportRecord* record_ = nullptr;
    ZVHeap* heap_ = nullptr;
    PFProfileReader previous_;
};

// The printer's A4 page holds 1074 screen pixels inside its margins (6715 pixels at
// 600 dots per inch).
TEST_F(ExceedPageMessage, APrintWhoseBandsDoNotFitThePageLeavesTheWarning) {
    const struct {
        int header, detail, trailer;
        bool exceeds;
    } cases[] = {
        {100, 20, 20, false},
        {1100, 20, 20, true},    // the header and the footer alone are taller than the page
        {100, 1000, 20, true},   // no room for one detail band under them
        {100, 20, 1000, true},   // nor for the group's trailer
    };
    for (const auto& c : cases) {
        HWND control = report(c.header, c.detail, c.trailer);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(warning(control), u"none") << "before any print";
        ASSERT_EQ(tfPrintObject(record_, 0, nullptr), 0);
        EXPECT_EQ(warning(control), c.exceeds ? kWarning : u"none")
            << c.header << " " << c.detail << " " << c.trailer;
        DestroyWindow(control);
    }
}

TEST_F(ExceedPageMessage, TheNextPrintThatFitsTakesTheWarningAwayAndPreviewSetsIt) {
    HWND control = report(1100, 20, 20);
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(tfPrintObject(record_, 0, nullptr), 0);
    EXPECT_EQ(warning(control), kWarning);
    ASSERT_EQ(tfModify(control, u"tabulaform.header.height=100"), nullptr);
    ASSERT_EQ(tfPrintObject(record_, 0, nullptr), 0);
    EXPECT_EQ(warning(control), u"none");
    // The preview lays the page out for the printer as the print does.
    ASSERT_EQ(tfModify(control, u"tabulaform.header.height=1100 tabulaform.print.preview=yes"), nullptr);
    EXPECT_EQ(warning(control), kWarning);
    // A window that shows no report has no warning.
    EXPECT_EQ(warning(ownerWindow), u"none");
    EXPECT_EQ(warning(nullptr), u"none");
    DestroyWindow(control);
}

}  // namespace
