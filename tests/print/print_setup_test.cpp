// The print job's set-up through the host's print dialog: the page count offered,
// the choice written into the report's settings (its modified state kept), the
// printer chosen, and a print file asked for when the user prints to a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "paint/print/print_job.h"
#include "paint/print/print_job_state.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "platform/prompt.h"
#include "tests/layout/layout_fixture.h"
#include "tests/platform/printer_profile.h"

namespace {

namespace fs = std::filesystem;
using layouttest::Report;

enum : int { kPrinterList = 1101, kAll = 1102, kSome = 1103, kFrom = 1104, kTo = 1105, kCopies = 1106, kToFile = 1107 };

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Rows 625 printer pixels high on an A4 page: 10 rows a page, "P<n>" in the footer.
const std::u16string kFooter =
    u"footer(height=20)\r\ncompute(band=footer name=p x=\"0\" y=\"0\" height=\"16\" width=\"100\" "
    u"expression=\"'P' + string(page())\")\r\n";

class PrintSetup : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = pftest::listPrinters({{u"Recorder", u"record,none"}, {u"Tabulaform PDF", u"pdf,none"}});
        pfClearPrintedDocuments();
        dir_ = fs::temp_directory_path() / ("tfsetup-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        pfSetPromptHandler(nullptr);
        pfSetProfileReader(previous_);
        pfClearPrintedDocuments();
        fs::remove_all(dir_);
    }
    // Answers the host's print dialog with `work` and the print-file dialog with
    // `file` (empty: cancelled).
    void answer(std::function<int(HWND)> work, std::u16string file = u"") {
        pfSetPromptHandler([work, file](const PFPrompt& p) -> int {
            if (p.kind != PFPrompt::Dialog) return -1;
            if (GetDlgItem(p.window, pfFileNameEdit)) {
                if (file.empty()) return IDCANCEL;
                SetDlgItemTextW(p.window, pfFileNameEdit, file.c_str());
                return IDOK;
            }
            return work(p.window);
        });
    }
    static std::u16string text(HWND dialog, int id) { return pfWindowText(GetDlgItem(dialog, id)); }
    static std::vector<int> footers(const PFPrintedDocument& doc) {
        std::vector<int> numbers;
        for (const std::string& page : doc.pages) {
            const size_t at = page.find("DrawText(P");
            numbers.push_back(at == std::string::npos ? 0 : std::atoi(page.c_str() + at + 10));
        }
        return numbers;
    }
    static std::u16string describe(Report& r, const char16_t* request) {
        char16_t* answer = tfDescribeReport(r.get(), request);
        std::u16string value = answer ? answer : u"";
        tfReportTextFree(r.get(), answer);
        return value;
    }
    PFProfileReader previous_;
    fs::path dir_;
};

TEST_F(PrintSetup, TheChosenPagesAndCopiesArePrintedAndKept) {
    Report r(u"", u"height=100", layouttest::keys(25), kFooter);
    ASSERT_TRUE(r.ok()) << r.error();
    const std::u16string modifiedBefore = describe(r, u"tabulaform.syntax.modified");
    std::u16string offeredFrom, offeredTo;
    answer([&](HWND d) {
        offeredFrom = text(d, kFrom);
        offeredTo = text(d, kTo);
        CheckRadioButton(d, kAll, kSome, kSome);
        SetDlgItemTextW(d, kFrom, u"2");
        SetDlgItemTextW(d, kTo, u"3");
        SetDlgItemTextW(d, kCopies, u"2");
        return IDOK;
    });
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr, true), 0);
    EXPECT_EQ(offeredFrom, u"1");
    EXPECT_EQ(offeredTo, u"3");
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    // Collated copies: the job prints the range twice.
    EXPECT_EQ(footers(pfPrintedDocuments()[0]), (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(describe(r, u"tabulaform.print.page.range"), u"2-3");
    EXPECT_EQ(describe(r, u"tabulaform.print.copies"), u"2");
    EXPECT_EQ(describe(r, u"tabulaform.print.collate"), u"yes");
    EXPECT_EQ(std::u16string(r->printerName ? r->printerName : u""), u"Recorder");
    EXPECT_EQ(describe(r, u"tabulaform.syntax.modified"), modifiedBefore);
    EXPECT_EQ(describe(r, u"tabulaform.print.preview"), u"no");

    // Cancelled: nothing printed, the settings as they were.
    pfClearPrintedDocuments();
    answer([](HWND) { return IDCANCEL; });
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr, true), -1);
    EXPECT_TRUE(pfPrintedDocuments().empty());
    EXPECT_EQ(describe(r, u"tabulaform.print.page.range"), u"2-3");
    EXPECT_FALSE(tfProcessPrintJob().active);
}

// "Print to file" asks for the file after the dialog; under the print files' filter
// the name gets ".prn". The file is this job's only: the setting is cleared after.
TEST_F(PrintSetup, PrintingToAFileWritesTheChosenFile) {
    Report r(u"", u"height=100", layouttest::keys(25), kFooter);
    ASSERT_TRUE(r.ok()) << r.error();
    const std::u16string base = zvshrUtf8ToUtf16((dir_ / "job").string());
    answer(
        [](HWND d) {
            SendDlgItemMessageW(d, kPrinterList, CB_SETCURSEL,
                                WPARAM(SendDlgItemMessageW(d, kPrinterList, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                           reinterpret_cast<LPARAM>(u"Tabulaform PDF"))),
                                0);
            CheckDlgButton(d, kToFile, BST_CHECKED);
            return IDOK;
        },
        base);
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr, true), 0);
    const fs::path pdf = dir_ / "job.prn";
    ASSERT_TRUE(fs::exists(pdf));
    const std::string info = run("pdfinfo '" + pdf.string() + "' 2>&1");
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 3) << info;
    const std::string text = run("pdftotext '" + pdf.string() + "' -");
    for (const char* page : {"P1", "P2", "P3"}) EXPECT_NE(text.find(page), std::string::npos) << page;
    EXPECT_EQ(describe(r, u"tabulaform.print.filename"), u"");
    EXPECT_EQ(std::u16string(r->printerName ? r->printerName : u""), u"Tabulaform PDF");

    // The file question cancelled: the job prints on the printer itself.
    answer([](HWND d) {
        CheckDlgButton(d, kToFile, BST_CHECKED);
        SendDlgItemMessageW(d, kPrinterList, CB_SETCURSEL, 0, 0);
        return IDOK;
    });
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr, true), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_EQ(pfPrintedDocuments()[0].printer, u"Recorder");
}

} // namespace
