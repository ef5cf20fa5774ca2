/*
 * Printing: printers from the profile's "devices" section, device modes and
 * capabilities from the paper table, PDF documents page by page, the record
 * driver's journals, aborting and injected failures.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/last_error.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "tests/platform/printer_profile.h"

namespace {

namespace fs = std::filesystem;

// Drives the GDI and spooler calls against printers that the fixture puts in the profile, then
// checks what came out: the PDF on disk, the journals kept by the record driver, or the error
// returned. The fixture gives a test its own directory and a known printer list, and clears the
// process-wide state (profile reader, prompt handler, injected failures, printed documents)
// afterwards. Page jobs run StartDocW, StartPage, drawing, EndPage, then EndDoc or AbortDoc on a
// device context. Raw jobs go through a printer handle instead and bypass drawing.
std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A test must delete the device contexts it creates, memory ones included, because TearDown
// expects the live count to be back at zero. Printed documents are cleared on both sides of a
// test, so one may index the list from 0.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep apart the directories of tests that run at the
        // same time in separate processes.
        dir = fs::temp_directory_path() / ("tfprint-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        pdfPath = (dir / "out.pdf").string();
        // The port part of the entry is the output file. u16 widens byte by byte, so the path has
        // to be plain ASCII to survive the conversion.
        std::u16string pdfEntry = u"pdf," + u16(pdfPath);
        // The four entries serve different needs: a file-writing driver, a recorder at 600 dpi,
        // one at 300 dpi, and an entry that is listed but cannot be used. The reader replaced here
        // is kept so that TearDown can put it back.
        previous = pftest::listPrinters({{u"PDF Printer", pdfEntry},
                                         {u"Recorder", u"record,none"},
                                         {u"Low", u"record300,none"},
                                         {u"Broken", u"nodriver"}});
        pfClearPrintedDocuments();
        pfInjectPrinterFailures({});
    }
    void TearDown() override {
        pfSetProfileReader(previous);
        pfSetPromptHandler(nullptr);
        pfInjectPrinterFailures({});
        pfClearPrintedDocuments();
        fs::remove_all(dir);
        EXPECT_EQ(pfLiveDCCount(), 0);
    }
    // Draws one page whose text carries its number, so that a journal can be matched to its page.
    // The results are ignored; a test that cares about StartPage or EndPage answers calls them
    // itself.
    static void drawPage(HDC hdc, int n) {
        StartPage(hdc);
        Rectangle(hdc, 100, 100, 600, 400);
        std::u16string t = u"Page " + u16(std::to_string(n));
        TextOutW(hdc, 120, 120, t.c_str(), int(t.size()));
        EndPage(hdc);
    }
    fs::path dir;
    std::string pdfPath;
    PFProfileReader previous;
};

// Reads in binary so that nothing is translated. A file that cannot be opened gives an empty
// string, which then fails the caller's content checks.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(PrinterTest, AThreePageJobWritesAPdfOfThreeA4Pages) {
    HDC hdc = CreateDCW(u"pdf", u"PDF Printer", nullptr, nullptr);
    ASSERT_TRUE(hdc);
    DOCINFOW di{sizeof(DOCINFOW), u"three", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(hdc, &di), 0);
    for (int i = 1; i <= 3; ++i) drawPage(hdc, i);
    EXPECT_FALSE(fs::exists(pdfPath));   // written beside it until the end
    EXPECT_GT(EndDoc(hdc), 0);
    DeleteDC(hdc);
    std::string pdf = slurp(pdfPath);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // The [^s] keeps the page tree's own /Pages node out of the count, leaving one match per page
    // object.
    std::regex page(R"(/Type\s*/Page[^s])");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()), 3);
    std::smatch box;
    ASSERT_TRUE(std::regex_search(pdf, box, std::regex(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+))")));
    // PDF units are 1/72 inch: 4960 / 600 * 72 = 595.2, and for the height 7015 / 600 * 72 =
    // 841.8.
    EXPECT_NEAR(std::stod(box[1]), 595.2, 0.5);   // 4960 dots at 600 dpi
    EXPECT_NEAR(std::stod(box[2]), 841.8, 0.5);
    // One entry in the directory means that only the finished PDF is left and the working file
    // used during the job is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PrinterTest, APageWithABitmapCarriesAnImageInThePdf) {
    HDC hdc = CreateDCW(u"pdf", u"PDF Printer", nullptr, nullptr);
    ASSERT_TRUE(hdc);
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
    // The bitmap's pixels are never set, as the test looks only for an image object in the PDF and
    // not at its colours.
    HGDIOBJ old = SelectObject(mem, bm);
    DOCINFOW di{sizeof(DOCINFOW), u"picture", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(hdc, &di), 0);
    StartPage(hdc);
    EXPECT_TRUE(StretchBlt(hdc, 100, 100, 400, 400, mem, 0, 0, 4, 4, SRCCOPY));
    EndPage(hdc);
    EXPECT_GT(EndDoc(hdc), 0);
    // The bitmap has to leave the memory DC before it is deleted, since GDI does not delete a
    // bitmap that is still selected.
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    DeleteDC(hdc);
    EXPECT_TRUE(std::regex_search(slurp(pdfPath), std::regex(R"(/Subtype\s*/Image)")));
}

TEST_F(PrinterTest, CapabilitiesFollowPaperOrientationAndResolution) {
    struct Case {
        const char16_t* device;
        SHORT paper, orientation;
        // Sizes are in dots with the fraction cut off: A4 is 210 mm wide, and 210 / 25.4 * 600 =
        // 4960.6 gives 4960. Landscape swaps the two sides. Letter is 8.5 inches, so 8.5 * 600 =
        // 5100, and the A5 row shows the same rule at 300 dpi.
        int physicalWidth, physicalHeight, dpi;
    } cases[] = {
        {u"PDF Printer", DMPAPER_A4, DMORIENT_PORTRAIT, 4960, 7015, 600},
        {u"PDF Printer", DMPAPER_A4, DMORIENT_LANDSCAPE, 7015, 4960, 600},
        {u"Recorder", DMPAPER_LETTER, DMORIENT_PORTRAIT, 5100, 6600, 600},
        {u"Low", DMPAPER_A5, DMORIENT_PORTRAIT, 1748, 2480, 300},
    };
    for (const Case& c : cases) {
        DEVMODEW dm{};
        // dmFields names the members that count; a size or orientation set without its flag is not
        // a request.
        dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
        dm.dmPaperSize = c.paper;
        dm.dmOrientation = c.orientation;
        HDC hdc = CreateICW(nullptr, c.device, nullptr, &dm);
        ASSERT_TRUE(hdc);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), c.physicalWidth) << c.paper;
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALHEIGHT), c.physicalHeight) << c.paper;
        EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), c.dpi);
        // The printable width is the paper less the unprintable margin, which is the same on the
        // left and the right.
        EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), c.physicalWidth - 2 * GetDeviceCaps(hdc, PHYSICALOFFSETX));
        EXPECT_EQ(GetDeviceCaps(hdc, TECHNOLOGY), DT_RASPRINTER);
        DOCINFOW di{sizeof(DOCINFOW), u"x", nullptr, nullptr, 0};
        EXPECT_EQ(StartDocW(hdc, &di), SP_ERROR);   // an information context prints nothing
        DeleteDC(hdc);
    }
    // A custom paper, in tenths of a millimetre.
    DEVMODEW dm{};
    dm.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH;
    dm.dmPaperWidth = 1000;
    // 2540 tenths of a millimetre are 10 inches, hence 6000 dots at the recorder's 600 dpi.
    dm.dmPaperLength = 2540;
    HDC hdc = CreateICW(nullptr, u"Recorder", nullptr, &dm);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALHEIGHT), 6000);
    DeleteDC(hdc);
}

TEST_F(PrinterTest, AbortDocLeavesNoFile) {
    HDC hdc = CreateDCW(u"pdf", u"PDF Printer", nullptr, nullptr);
    DOCINFOW di{sizeof(DOCINFOW), u"gone", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(hdc, &di), 0);
    drawPage(hdc, 1);
    EXPECT_GT(AbortDoc(hdc), 0);
    DeleteDC(hdc);
    // An empty directory rules out a leftover working file as well as the PDF itself.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PrinterTest, TheRecordDriverKeepsOneJournalPerPage) {
    HDC hdc = CreateDCW(u"record", u"Recorder", nullptr, nullptr);
    DOCINFOW di{sizeof(DOCINFOW), u"rec", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(hdc, &di), 0);
    drawPage(hdc, 1);
    drawPage(hdc, 2);
    EndDoc(hdc);
    DeleteDC(hdc);
    // The documents are read after DeleteDC, so the record must outlive the context that printed
    // it.
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    const PFPrintedDocument& doc = pfPrintedDocuments()[0];
    EXPECT_EQ(doc.name, u"rec");
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_NE(doc.pages[1].find("TextOut(120,120 Page 2)"), std::string::npos);
    // Page 2 must not contain the text of page 1: the journal starts afresh with each page instead
    // of growing over the job.
    EXPECT_EQ(doc.pages[1].find("Page 1"), std::string::npos);
}

// An abort procedure that answers FALSE asks for the job to be cancelled; TRUE would let it go on.
BOOL stopAfterFirstPage(HDC, int) { return FALSE; }

TEST_F(PrinterTest, FailuresAndTheAbortProcedure) {
    HDC hdc = CreateDCW(u"record", u"Recorder", nullptr, nullptr);
    DOCINFOW di{sizeof(DOCINFOW), u"f", nullptr, nullptr, 0};
    // The first member makes StartDocW fail. The second is the number of the page whose EndPage
    // fails, with 0 for none: with 2, page 1 still succeeds below.
    pfInjectPrinterFailures({true, 0});
    EXPECT_EQ(StartDocW(hdc, &di), SP_ERROR);
    pfInjectPrinterFailures({false, 2});
    ASSERT_GT(StartDocW(hdc, &di), 0);
    StartPage(hdc);
    EXPECT_GT(EndPage(hdc), 0);
    StartPage(hdc);
    EXPECT_LT(EndPage(hdc), 0);
    // Ends the job whose page failed, so that the same context can start another one.
    AbortDoc(hdc);
    SetAbortProc(hdc, stopAfterFirstPage);
    ASSERT_GT(StartDocW(hdc, &di), 0);
    StartPage(hdc);
    // The page failure set for page 2 is still in force, but the abort procedure stops this job on
    // page 1, so the answer is SP_APPABORT.
    EXPECT_EQ(EndPage(hdc), SP_APPABORT);
    EXPECT_EQ(EndDoc(hdc), SP_ERROR);   // the job is gone
    DeleteDC(hdc);
    int escape = DRAWPATTERNRECT;
    HDC pdf = CreateICW(nullptr, u"PDF Printer", nullptr, nullptr);
    HDC rec = CreateICW(nullptr, u"Recorder", nullptr, nullptr);
    // QUERYESCSUPPORT reads the number of the escape in question from the input buffer, hence the
    // address and size of an int. An information context is enough to ask.
    EXPECT_EQ(Escape(pdf, QUERYESCSUPPORT, sizeof escape, &escape, nullptr), 1);
    EXPECT_EQ(Escape(rec, QUERYESCSUPPORT, sizeof escape, &escape, nullptr), 1);
    DeleteDC(pdf);
    DeleteDC(rec);
}

TEST_F(PrinterTest, DocumentPropertiesMergesAndPrompts) {
    EXPECT_LT(DocumentPropertiesW(nullptr, nullptr, u"No Such Printer", nullptr, nullptr, 0), 0);
    // Being listed is not enough: this entry exists in the profile but names no usable driver.
    EXPECT_LT(DocumentPropertiesW(nullptr, nullptr, u"Broken", nullptr, nullptr, 0), 0);
    HANDLE printer = nullptr;
    EXPECT_FALSE(OpenPrinterW(u"No Such Printer", &printer, nullptr));
    ASSERT_TRUE(OpenPrinterW(u"pdf printer", &printer, nullptr));   // names ignore case
    // With mode 0 nothing is filled in; the answer is the buffer size a caller has to provide.
    EXPECT_EQ(DocumentPropertiesW(nullptr, printer, u"PDF Printer", nullptr, nullptr, 0), LONG(sizeof(DEVMODEW)));
    DEVMODEW in{}, out{};
    // Only copies and paper are flagged, so the merge takes those two from the input and the rest
    // from the printer's defaults, such as portrait below. The paper also brings its length: legal
    // is 14 inches, 355.6 mm, or 3556 tenths.
    in.dmFields = DM_COPIES | DM_PAPERSIZE;
    in.dmCopies = 3;
    in.dmPaperSize = DMPAPER_LEGAL;
    EXPECT_EQ(DocumentPropertiesW(nullptr, printer, u"PDF Printer", &out, &in, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
    EXPECT_EQ(out.dmCopies, 3);
    EXPECT_EQ(out.dmPaperLength, 3556);
    EXPECT_EQ(out.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(std::u16string(out.dmDeviceName), u"PDF Printer");
    // The driver's dialog, filled in by a dialog driver.
    pfSetPromptHandler([](const PFPrompt& p) {
        // Selects the second of two radio buttons, which comes back as landscape, and types the
        // copies into the edit field. SendMessageW returns only once the dialog has handled IDOK,
        // so both controls must be set before it.
        CheckRadioButton(p.window, 1001, 1002, 1002);
        SetDlgItemTextW(p.window, 1003, u"5");
        SendMessageW(p.window, WM_COMMAND, IDOK, 0);
        return -1;
    });
    // The same structure is input and output, so the driver has to take its input before it writes
    // the result. The device name is null here, and the handle alone identifies the printer.
    EXPECT_EQ(DocumentPropertiesW(nullptr, printer, nullptr, &out, &out, DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER),
              IDOK);
    EXPECT_EQ(out.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(out.dmCopies, 5);
    pfSetPromptHandler(nullptr);
    // With no handler the prompt cannot be answered and the call must fail. Standard error is
    // captured to keep its output out of the test log, and the text is dropped.
    testing::internal::CaptureStderr();
    EXPECT_LT(DocumentPropertiesW(nullptr, printer, nullptr, &out, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(DeviceCapabilitiesW(u"PDF Printer", nullptr, DC_COPIES, nullptr, nullptr), 999);
    EXPECT_EQ(DeviceCapabilitiesW(u"No Such Printer", nullptr, DC_COPIES, nullptr, nullptr), -1);
    EXPECT_TRUE(ClosePrinter(printer));
}

} // namespace

namespace {

TEST_F(PrinterTest, AnAddedPrinterJoinsTheDevicesSectionForTheProcess) {
    const PRINTER_INFO_2W info{u"Added PS", u"FILE:", u"ps", u"winprint"};
    HANDLE added = AddPrinterW(nullptr, 2, &info);
    ASSERT_NE(added, nullptr);
    ClosePrinter(added);
    char16_t entry[64] = {};
    // The lookup uses lower case on purpose: the key matches regardless of case, and the value has
    // the profile's "driver,port" form.
    GetProfileStringW(u"devices", u"added ps", u"", entry, 64);
    EXPECT_EQ(std::u16string(entry), u"ps,FILE:");
    // Refused: a name there already (the profile's or an added one), a driver of no
    // one's, a level or a name missing.
    const PRINTER_INFO_2W refused[] = {
        {u"Added PS", u"FILE:", u"ps", nullptr},
        {u"Recorder", u"none", u"record", nullptr},
        {u"Other", u"FILE:", u"nodriver", nullptr},
        {u"", u"FILE:", u"ps", nullptr},
    };
    // Paired by index with the rows above. Each row has one thing wrong: "Other" is a free name,
    // so only its driver can be refused, and the last row has a known driver, so only its empty
    // name can.
    const DWORD errors[] = {ERROR_PRINTER_ALREADY_EXISTS, ERROR_PRINTER_ALREADY_EXISTS, ERROR_UNKNOWN_PRINTER_DRIVER,
                            ERROR_INVALID_PARAMETER};
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(AddPrinterW(nullptr, 2, &refused[i]), nullptr) << i;
        // Read straight after the failing call, before another call can replace the thread's last
        // error.
        EXPECT_EQ(GetLastError(), errors[i]) << i;
    }
    EXPECT_EQ(AddPrinterW(nullptr, 1, &info), nullptr);
    // A written key replaces the host's value and, written null, gives it back.
    EXPECT_TRUE(WriteProfileStringW(u"devices", u"Recorder", u"record300,none"));
    GetProfileStringW(u"devices", u"Recorder", u"", entry, 64);
    EXPECT_EQ(std::u16string(entry), u"record300,none");
    EXPECT_TRUE(WriteProfileStringW(u"devices", u"Recorder", nullptr));
    GetProfileStringW(u"devices", u"Recorder", u"", entry, 64);
    EXPECT_EQ(std::u16string(entry), u"record,none");
}

TEST_F(PrinterTest, RawJobsAreWrittenAsTheyStandOrRecordedByTheirSize) {
    const std::string psPath = (dir / "raw.ps").string();
    // Replaces the fixture's list. The reader returned here is dropped on purpose: `previous`
    // still holds the one from before SetUp, and TearDown restores that.
    pftest::listPrinters({{u"PS", u"ps," + u16(psPath)}, {u"Recorder", u"record,none"}, {u"File", u"ps,FILE:"}});
    const std::string bytes = "%!PS\n\0binary\xFF";
    // Runs a whole raw job and names the stage it ended at, so one comparison covers opening,
    // starting and writing. Once the printer is open, every path reaches ClosePrinter.
    auto job = [&](const char16_t* name, const char16_t* type) {
        HANDLE printer = nullptr;
        if (!OpenPrinterW(name, &printer, nullptr)) return std::string("no printer");
        const DOC_INFO_1W info{u"doc", nullptr, type};
        std::string answer;
        if (StartDocPrinterW(printer, 1, &info) == 0) {
            answer = "refused";
        } else {
            DWORD written = 0;
            WritePrinter(printer, bytes.data(), DWORD(bytes.size()), &written);
            // EndDocPrinter stands first so that the document is ended even when the byte count
            // turns out short.
            answer = EndDocPrinter(printer) && written == bytes.size() ? "printed" : "failed";
        }
        ClosePrinter(printer);
        return answer;
    };
    EXPECT_EQ(job(u"PS", u"RAW"), "printed");
    std::ifstream in(psPath, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_EQ(job(u"Recorder", u"RAW"), "printed");
    // Only the recorder's job is listed; the one sent to the PS printer went to its file and left
    // no record.
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    // A raw job is kept as a single page entry holding the word RAW and the byte count, not the
    // data.
    EXPECT_EQ(pfPrintedDocuments()[0].pages, std::vector<std::string>{"RAW " + std::to_string(bytes.size())});
    // The recorder accepted RAW just above, so here it is the data type that makes
    // StartDocPrinterW answer 0.
    EXPECT_EQ(job(u"Recorder", u"TEXT"), "refused");
    EXPECT_EQ(job(u"File", u"RAW"), "refused") << "a port names no file";
    HANDLE none = nullptr;
    EXPECT_FALSE(WritePrinter(none, bytes.data(), 1, nullptr));
}

} // namespace
