// The control's print dialog "Print": what it shows when it opens, and the choices
// it writes into the report's settings on OK (as typed, quotes included), the print
// file asked for afterwards, and the definition's modified state kept throughout.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/print_dialog.h"
#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "tests/control/control_fixture.h"
#include "tests/platform/printer_profile.h"

namespace {

namespace fs = std::filesystem;

// Drives the modal print dialog without a user: a prompt handler plays the user, and the checks
// read the report's settings back as text. Each test gets its own record and control window. A
// test passes run() a function that reads or fills the dialog's controls and returns the button to
// press, then checks run()'s answer and the stored settings through describe(). Settings persist
// in the record from one run to the next within a test, and some checks rely on what an earlier
// run stored.
class PrintDialog : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        previous_ = pftest::listPrinters();
        // The process id in the name keeps test processes running at the same time out of each
        // other's directory.
        dir_ = fs::temp_directory_path() / ("tfprintdlg-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        record_ = compile(controltest::pixelReport() + controltest::dataRows(30));
        control_ = makeControl(record_);
    }
    void TearDown() override {
        // The handler outlives run(), and its function may hold references to a finished test's
        // locals, so it goes before anything else is torn down.
        pfSetPromptHandler(nullptr);
        // The window goes before the record it was made from.
        DestroyWindow(control_);
        tfFree(record_);
        fs::remove_all(dir_);
        pfSetProfileReader(previous_);
        ControlTest::TearDown();
    }
    // Runs the dialog, worked by `work` (its answer is the button pressed); the
    // print-file question takes `file` (empty: cancelled).
    int16_t run(std::function<int(HWND)> work, const std::u16string& file = u"") {
        // Captured by value because the handler stays installed after run() returns, until the
        // next run() or TearDown replaces it.
        pfSetPromptHandler([work, file](const PFPrompt& p) -> int {
            if (p.kind != PFPrompt::Dialog) return -1;
            // One OK can raise two dialogs in turn. The file question is told apart by its name
            // field and answered here, since `work` addresses the print dialog's controls.
            if (GetDlgItem(p.window, pfFileNameEdit)) {
                if (file.empty()) return IDCANCEL;
                SetDlgItemTextW(p.window, pfFileNameEdit, file.c_str());
                return IDOK;
            }
            return work(p.window);
        });
        return tfRunPrintDialog(0, control_);
    }
    std::u16string describe(const char16_t* request) {
        char16_t* answer = tfDescribeReport(record_, request);
        // Copied before the answer is freed. A null answer reads as an empty string, so a check
        // against u"" does not tell the two apart.
        std::u16string value = answer ? answer : u"";
        tfReportTextFree(record_, answer);
        return value;
    }
    void modify(const char16_t* request) { tfReportTextFree(record_, tfModifyReport(record_, request)); }
    PFProfileReader previous_;
    fs::path dir_;
    TFReportRecord* record_ = nullptr;
    HWND control_ = nullptr;
};

TEST_F(PrintDialog, OpeningClearsThePrintFileAndOffersTheCurrentPageOnlyInPreview) {
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview);
        modify(preview ? u"tabulaform.print.preview=yes tabulaform.print.filename='before.prn'"
                       : u"tabulaform.print.preview=no tabulaform.print.filename='before.prn'");
        modify(u"tabulaform.syntax.modified=no");
        // Starts at the opposite of the expected value, so the check fails if the dialog never
        // opens.
        bool currentEnabled = !preview;
        std::u16string copies, printer;
        bool allChecked = false, collateChecked = false;
        EXPECT_EQ(run([&](HWND d) {
                      currentEnabled = IsWindowEnabled(GetDlgItem(d, TF_PRINT_CURRENT));
                      copies = pfWindowText(GetDlgItem(d, TF_PRINT_COPIES));
                      printer = pfWindowText(GetDlgItem(d, TF_PRINT_PRINTER));
                      allChecked = IsDlgButtonChecked(d, TF_PRINT_ALL) == BST_CHECKED;
                      collateChecked = IsDlgButtonChecked(d, TF_PRINT_COLLATE) == BST_CHECKED;
                      EXPECT_EQ(SendDlgItemMessageW(d, TF_PRINT_WHICH, CB_GETCOUNT, 0, 0), 3);
                      return IDCANCEL;
                  }),
                  0);
        EXPECT_EQ(currentEnabled, preview);
        EXPECT_EQ(copies, u"1");
        EXPECT_EQ(printer, u"Recorder");
        EXPECT_TRUE(allChecked);
        EXPECT_TRUE(collateChecked);
        // The name was set to before.prn above, so an empty one shows that opening cleared it,
        // even though the dialog was cancelled.
        EXPECT_EQ(describe(u"tabulaform.print.filename"), u"");
        EXPECT_EQ(describe(u"tabulaform.syntax.modified"), u"no");
    }
}

TEST_F(PrintDialog, OkStoresTheChoicesAsTyped) {
    // The stored rangeInclude is the selected entry's index as text, and 0 copies is stored as 1.
    // The last case types a quote followed by what looks like another setting: the range must hold
    // all of it and the file name stay empty.
    struct Case {
        const char* name;
        const char16_t* copies;
        const char16_t* pages;   // typed into the page list; null keeps "All"
        int which;               // the entry of "Print:" selected
        bool collate;
        const char16_t* range, *rangeInclude, *storedCopies;
    } cases[] = {
        {"odd pages", u"2", u"2,5,8-10", 2, true, u"2,5,8-10", u"2", u"2"},
        {"even pages", u"3", nullptr, 1, false, u"", u"1", u"3"},
        {"copies 0", u"0", u"1'x", 0, true, u"1'x", u"0", u"1"},
        {"a quote ends nothing", u"1", u"1' tabulaform.print.filename='x", 0, true, u"1' tabulaform.print.filename='x",
         u"0", u"1"},
    };
    // All cases share one record, so the second case's empty range also shows that "All" replaces
    // the "2,5,8-10" stored by the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modify(u"tabulaform.syntax.modified=no");
        bool pagesSelected = false;
        EXPECT_EQ(run([&](HWND d) {
                      SetDlgItemTextW(d, TF_PRINT_COPIES, c.copies);
                      if (c.pages) {
                          // Typing alone must move the choice from "All" to the page list; no
                          // button is clicked here.
                          SetDlgItemTextW(d, TF_PRINT_PAGE_LIST, c.pages);
                          pagesSelected = IsDlgButtonChecked(d, TF_PRINT_PAGES) == BST_CHECKED &&
                                          IsDlgButtonChecked(d, TF_PRINT_ALL) == BST_UNCHECKED;
                      }
                      CheckDlgButton(d, TF_PRINT_COLLATE, c.collate ? BST_CHECKED : BST_UNCHECKED);
                      SendDlgItemMessageW(d, TF_PRINT_WHICH, CB_SETCURSEL, WPARAM(c.which), 0);
                      return IDOK;
                  }),
                  1);
        EXPECT_EQ(pagesSelected, c.pages != nullptr);
        EXPECT_EQ(describe(u"tabulaform.print.page.range"), c.range);
        EXPECT_EQ(describe(u"tabulaform.print.page.rangeinclude"), c.rangeInclude);
        EXPECT_EQ(describe(u"tabulaform.print.copies"), c.storedCopies);
        EXPECT_EQ(describe(u"tabulaform.print.collate"), c.collate ? u"yes" : u"no");
        EXPECT_EQ(describe(u"tabulaform.print.filename"), u"");
        EXPECT_EQ(describe(u"tabulaform.syntax.modified"), u"no");
    }
}

TEST_F(PrintDialog, PrintToFileAsksForTheFileAfterOk) {
    // The apostrophe checks that a quote in the path survives being stored and read back.
    const std::u16string file = zvshrUtf8ToUtf16((dir_ / "O'Brien.prn").string());
    auto toFile = [](HWND d) {
        CheckDlgButton(d, TF_PRINT_TO_FILE, BST_CHECKED);
        return IDOK;
    };
    EXPECT_EQ(run(toFile, file), 1);
    EXPECT_EQ(describe(u"tabulaform.print.filename"), file);
    // No file chosen: the dialog answers 0, the settings applied stay.
    EXPECT_EQ(run([&](HWND d) {
                  SetDlgItemTextW(d, TF_PRINT_COPIES, u"4");
                  return toFile(d);
              }),
              0);
    EXPECT_EQ(describe(u"tabulaform.print.copies"), u"4");
    EXPECT_EQ(describe(u"tabulaform.print.filename"), u"");
}

} // namespace
