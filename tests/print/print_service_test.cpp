// The print service: the printer context and device mode built from the print
// settings, margins in device pixels, the preview page's geometry, rulers and
// zoom-to-fit.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "host/shr/heap.h"
#include "paint/print/print_service.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "tests/layout/layout_fixture.h"
#include "tests/platform/printer_profile.h"

namespace {

using layouttest::Report;

// Two record printers (600 dots per inch, A4 unless told), the first the default.
class PrintService : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = pftest::listPrinters({{u"Recorder", u"record,none"}, {u"Low", u"record300,none"}});
    }
    void TearDown() override {
        pfSetProfileReader(previous_);
        pfSetPromptHandler(nullptr);
    }
    static void modify(Report& r, const char16_t* request) {
        char16_t* error = tfModifyReport(r.get(), request);
        ASSERT_EQ(error, nullptr) << zvshrUtf16ToUtf8(error ? error : u"");
    }
    PFProfileReader previous_;
};

TEST(CustomPaper, MillimetresBecomeWholeInchesAndTheTruncatedFraction) {
    struct Case {
        int32_t mm, dpi, pixels;
    } cases[] = {{210, 600, 4960}, {297, 600, 7015}, {20, 600, 472}, {254, 300, 3000}, {0, 600, 0}};
    for (const Case& c : cases) EXPECT_EQ(tfCustomPaperPixels(c.mm, c.dpi), c.pixels) << c.mm << " mm";
}

TEST_F(PrintService, ANegativeRightMarginGivesThePrintedWidth) {
    // Thousandths of an inch on a letter page: 8 inches printable, a quarter inch
    // strip on each side at 600 dots per inch.
    Report r(u"", u"height=20", {1});
    ASSERT_TRUE(r.ok()) << r.error();
    r->units = 2;
    r->paperSize = 1;
    r->printMargins[0] = 1000;
    r->printMargins[1] = -6000;
    r->printMargins[2] = 500;
    r->printMargins[3] = 0;
    HDC dc = tfGetPrinterDC(r.get(), false);
    ASSERT_TRUE(dc);
    ASSERT_EQ(GetDeviceCaps(dc, HORZRES), 4800);
    r->state1 |= TF_STATE1_PRINTING;
    r->resolutionX[1] = r->resolutionY[1] = 600;
    TFPrintService service(&r.object());
    service.ComputePrintableMargins(dc, GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, HORZRES));
    // Left: 600 less the strip; right: 4800 - 600 - 3600 = one inch less the strip.
    EXPECT_EQ(r->deviceMargins[0], 450);
    EXPECT_EQ(r->deviceMargins[2], 450);
    EXPECT_EQ(r->deviceMargins[1], 150);
    EXPECT_EQ(r->deviceMargins[3], 0);
    // Margins that leave no room across are dropped as a pair.
    r->printMargins[1] = 8000;
    service.ComputePrintableMargins(dc, GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, HORZRES));
    EXPECT_EQ(r->deviceMargins[0], 0);
    EXPECT_EQ(r->deviceMargins[2], 0);
    EXPECT_EQ(r->deviceMargins[1], 150);
    r->state1 &= ~TF_STATE1_PRINTING;
    DeleteDC(dc);
}

TEST_F(PrintService, RulersAddTheirThicknessOnEachSideOfThePreviewPage) {
    Report r(u"", u"height=20", {1});
    ASSERT_TRUE(r.ok()) << r.error();
    modify(r, u"tabulaform.print.preview=yes");
    const int32_t width = r->previewExtentWidth, height = r->previewExtentHeight;
    EXPECT_EQ(width, r->previewPageWidth);
    modify(r, u"tabulaform.print.preview.rulers=yes");
    EXPECT_EQ(tfRulerWidth(r.get()), 18);
    EXPECT_EQ(tfRulerHeight(r.get()), 18);
    EXPECT_EQ(r->previewExtentWidth, width + 36);
    EXPECT_EQ(r->previewExtentHeight, height + 36);
    // A4 at 96 dots per inch: 793 x 1122, the printable area a quarter inch in.
    EXPECT_EQ(r->previewPageWidth, 793);
    EXPECT_EQ(r->previewPageHeight, 1122);
    EXPECT_EQ(r->deviceMargins[0], 24 + 18);
    EXPECT_EQ(r->deviceMargins[1], 24 + 18);
    // Leaving preview clears the preview margins.
    modify(r, u"tabulaform.print.preview=no");
    EXPECT_EQ(r->deviceMargins[0], 0);
}

TEST_F(PrintService, AMissingPrinterWithoutTheFallbackPreviewsALetterPageOnTheScreen) {
    Report r(u"", u"height=20", {1});
    ASSERT_TRUE(r.ok()) << r.error();
    r->printerName = zvshrPoolStrDup(r->heap, u"Nowhere", 0);
    EXPECT_EQ(tfGetPrinterDC(r.get(), false), nullptr);
    modify(r, u"tabulaform.print.preview=yes");
    EXPECT_EQ(r->previewPageWidth, 816);
    EXPECT_EQ(r->previewPageHeight, 1056);
    EXPECT_EQ(r->resolutionX[1], 96);
    // With the fallback the default printer's A4 page is shown.
    r->printFlags |= TF_PRINT_DEFAULT_PRINTER;
    r->reportObject->ComputePrintMetrics();
    EXPECT_EQ(r->previewPageWidth, 793);
    EXPECT_EQ(r->resolutionX[1], 600);
    EXPECT_EQ(std::u16string(r->printDevice), u"Recorder");
}

TEST_F(PrintService, ThePrintFileReplacesThePortAndTheNamedPrinterIsUsed) {
    Report r(u"", u"height=20", {1});
    ASSERT_TRUE(r.ok()) << r.error();
    r->printerName = zvshrPoolStrDup(r->heap, u"Low", 0);
    r->printFileName = zvshrPoolStrDup(r->heap, u"out.prn", 0);
    HDC dc = tfGetPrinterDC(r.get(), false);
    ASSERT_TRUE(dc);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(std::u16string(r->printDriver), u"record300");
    EXPECT_EQ(std::u16string(r->printPort), u"out.prn");
    DeleteDC(dc);
}

// The Describe of the printer's name answers the printer the report would print on:
// its own when installed, the default when it names none or may fall back, else "?".
TEST_F(PrintService, TheDescribedPrinterIsTheOneThatWouldPrint) {
    struct Case {
        const char16_t* settings;
        const char16_t* answer;
    } cases[] = {
        {u"tabulaform.print.printername='Low'", u"Low"},
        {u"tabulaform.print.printername=''", u"Recorder"},
        {u"tabulaform.print.printername='Gone' tabulaform.print.canusedefaultprinter=no", u"?"},
        {u"tabulaform.print.printername='Gone' tabulaform.print.canusedefaultprinter=yes", u"Recorder"},
    };
    for (const Case& c : cases) {
        Report r(u"", u"height=20", {1});
        ASSERT_TRUE(r.ok()) << r.error();
        tfReportTextFree(r.get(), tfModifyReport(r.get(), c.settings));
        for (const char16_t* request : {u"tabulaform.printer", u"tabulaform.print.printername"}) {
            char16_t* answer = tfDescribeReport(r.get(), request);
            EXPECT_EQ(std::u16string(answer ? answer : u""), c.answer) << zvshrUtf16ToUtf8(c.settings);
            tfReportTextFree(r.get(), answer);
        }
    }
}

TEST(ZoomToFit, TheSmallerOverflowingPercentageWins) {
    struct Case {
        int16_t pageW, pageH, clientW, clientH;
        uint16_t zoom;
    } cases[] = {
        {830, 1159, 415, 700, 50},   // 50 across, 60 down
        {800, 600, 1000, 1000, 0},   // fits: unscaled
        {830, 500, 415, 700, 50},    // overflows across only
        {400, 1400, 415, 700, 50},   // overflows down only
    };
    Report r(u"", u"height=20", {1});
    ASSERT_TRUE(r.ok()) << r.error();
    TFPrintService service(&r.object());
    r->previewZoomToFit = true;
    for (const Case& c : cases) {
        r->previewPageWidth = c.pageW;
        r->previewPageHeight = c.pageH;
        r->clientWidth = c.clientW;
        r->clientHeight = c.clientH;
        r->previewZoom = 77;
        service.FitPreviewZoom();
        EXPECT_EQ(r->previewZoom, c.zoom) << c.pageW << "x" << c.pageH << " in " << c.clientW << "x" << c.clientH;
    }
    // Without zoom-to-fit the zoom is left alone.
    r->previewZoomToFit = false;
    r->previewZoom = 77;
    service.FitPreviewZoom();
    EXPECT_EQ(r->previewZoom, 77);
}

TEST_F(PrintService, TheDeviceModeCarriesTheReportsSettings) {
    Report r(u"", u"height=20", {1});
    ASSERT_TRUE(r.ok()) << r.error();
    // The device mode is built for the printer of the last context made.
    DeleteDC(tfGetPrinterDC(r.get(), false));
    TFPrintService service(&r.object());
    struct Duplex {
        uint16_t setting;
        SHORT mode;
    } duplexes[] = {{1, DMDUP_SIMPLEX}, {2, DMDUP_HORIZONTAL}, {3, DMDUP_VERTICAL}, {9, DMDUP_SIMPLEX}};
    for (const Duplex& d : duplexes) {
        r->duplex = d.setting;
        DEVMODEW* mode = service.BuildDevMode(false);
        ASSERT_TRUE(mode);
        EXPECT_EQ(mode->dmDuplex, d.mode) << d.setting;
        EXPECT_TRUE(mode->dmFields & DM_DUPLEX);
        zvshrPoolFree(r->heap, mode);
    }
    r->duplex = 0;
    // Custom millimetres are held to the 16-bit range, not wrapped.
    r->paperSize = 256;
    r->customPageWidth = 210;
    r->customPageLength = 4000;
    DEVMODEW* copy = nullptr;
    DEVMODEW* mode = service.BuildDevMode(false, &copy);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->dmPaperWidth, 2100);
    EXPECT_EQ(mode->dmPaperLength, 32767);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->dmPaperLength, 2970);   // the driver's, before the report's
    zvshrPoolFree(r->heap, mode);
    zvshrPoolFree(r->heap, copy);
    // Copies the driver makes itself, collate off.
    r->paperSize = 0;
    r->copies = 3;
    r->state2 &= ~TF_STATE2_PRINT_COLLATE;
    mode = service.BuildDevMode(false);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->dmCopies, 3);
    EXPECT_TRUE(r->printJobFlags & TF_PRINTJOB_DRIVER_COPIES);
    zvshrPoolFree(r->heap, mode);
    // Nothing set and no dialog: no device mode.
    r->copies = 1;
    EXPECT_EQ(service.BuildDevMode(false), nullptr);
    EXPECT_FALSE(r->printJobFlags & TF_PRINTJOB_DRIVER_COPIES);
}

TEST_F(PrintService, OrientationChosenInTheDriversDialogAsPortraitIsStored) {
    Report r(u"", u"height=20", {1});
    ASSERT_TRUE(r.ok()) << r.error();
    r->printOrientation = 3;
    pfSetPromptHandler([](const PFPrompt& p) {
        CheckRadioButton(p.window, 1001, 1002, 1001);
        SendMessageW(p.window, WM_COMMAND, IDOK, 0);
        return -1;
    });
    HDC dc = tfGetPrinterDC(r.get(), true);
    ASSERT_TRUE(dc);
    EXPECT_EQ(r->printOrientation, 2);
    DeleteDC(dc);
    // Without prompting the dialog is not shown and the setting stays.
    r->printOrientation = 3;
    pfSetPromptHandler([](const PFPrompt&) {
        ADD_FAILURE() << "no dialog expected";
        return IDCANCEL;
    });
    dc = tfGetPrinterDC(r.get(), false);
    ASSERT_TRUE(dc);
    EXPECT_EQ(r->printOrientation, 3);
    DeleteDC(dc);
}

} // namespace
