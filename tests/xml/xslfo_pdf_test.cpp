// PDF by the XSL-FO method of the export.pdf settings, over a stand-in processor:
// the quiet switch, the configuration for wide texts, the temporary document kept
// after a failure (owner-only) and removed after a success, the error text and the
// answers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/report_printer.h"
#include "paint/print/pdf_output.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "tests/host/fake_xslfo_processor.h"
#include "tests/platform/printer_profile.h"
#include "tests/rows/rows_fixture.h"
#include "tests/web/compiled_report.h"

namespace {

namespace fs = std::filesystem;

// The flag is set between quotes as a property value, so a test can pass a plain digit or a value
// with an expression behind a ~t.
std::u16string definition(const std::u16string& print = u"0") {
    return u"release 11;\r\ntabulaform(units=2)\r\ndetail(height=300)\r\n"
           u"table(column=(type=char(40) name=name dbname=\"t.name\"))\r\n"
           u"column(band=detail id=1 x=\"0\" y=\"0\" width=\"2000\" height=\"200\")\r\n"
           u"export.pdf(method=1 xslfop.print=\"" +
           print + u"\")\r\n";
}

class XslFoPdf : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tabulaform-fopdf-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Built after the directory, which it is given, and released in TearDown before the
        // directory is removed.
        processor = std::make_unique<fakefop::Processor>(dir);
        unsetenv("ZV_FOP_SUPPRESSLOG");
    }
    void TearDown() override {
        processor.reset();
        unsetenv("ZV_FOP_SUPPRESSLOG");
        fs::remove_all(dir);
    }
    // Answers the number of rows saved, or -1 with the reason in the record's pdfError.
    int32_t save(CompiledReport& report) {
        return tfSaveAsPdfFile(report.get(), zvshrUtf8ToUtf16((dir / "r.pdf").string()));
    }
    // Inserts at the current row count, so the rows keep the order of the calls.
    static void addRow(CompiledReport& report, const char16_t* name) {
        TFDataBuffer* p = report.primary();
        p->InsertRowAt(p->rowCount(), 1, heapText(report.get(), name));
    }
    // The document the processor was given.
    std::string document() const {
        // The path is the argument after -fo. The loop stops one short of the end, so a trailing
        // -fo cannot read past the list, and an empty list gives an empty path.
        const std::vector<std::string> args = processor->arguments();
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "-fo") return args[i + 1];
        return "";
    }
    fs::path dir;
    std::unique_ptr<fakefop::Processor> processor;
};

TEST_F(XslFoPdf, QuietOnlyForOneAndTheConfigurationOnlyForWideTexts) {
    struct Case {
        const char* suppress;
        const char16_t* name;
        bool quiet, configured;
    };
    // Only the exact text "1" makes the run quiet; "2" and "yes" do not. The configuration follows
    // the characters: the Cyrillic name needs it, while the accented letter and the euro sign do
    // not, although the euro sign lies above U+00FF.
    const Case cases[] = {
        {nullptr, u"Ann", false, false},
        {"1", u"Ann", true, false},
        {"2", u"Ann", false, false},
        {"yes", u"\x0416\x0430\x043D\x043D\x0430", false, true},
        {"1", u"Cr\x00E8me \x20AC", true, false},
    };
    for (const Case& c : cases) {
        CompiledReport report(definition());
        ASSERT_NE(report.get(), nullptr) << report.error();
        addRow(report, c.name);
        addRow(report, u"Bo");
        // The variable is set or cleared in each round, since the value of the round before would
        // still be there.
        if (c.suppress) setenv("ZV_FOP_SUPPRESSLOG", c.suppress, 1);
        else unsetenv("ZV_FOP_SUPPRESSLOG");
        EXPECT_EQ(save(report), 2) << c.suppress;
        const std::vector<std::string> args = processor->arguments();
        ASSERT_FALSE(args.empty());
        // The switch is looked for in the first place only, so its position is part of the check.
        EXPECT_EQ(args[0] == "-q", c.quiet) << c.suppress;
        EXPECT_EQ(std::find(args.begin(), args.end(), "-c") != args.end(), c.configured) << c.suppress;
        EXPECT_FALSE(fs::exists(document())) << "the document goes after a success";
        EXPECT_EQ(fakefop::Processor::text(dir / "r.pdf"), "%PDF-new");
    }
}

TEST_F(XslFoPdf, AFailureKeepsTheDocumentAndTheOldPdf) {
    CompiledReport report(definition());
    ASSERT_NE(report.get(), nullptr) << report.error();
    addRow(report, u"Ann");
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the save starts.
    std::ofstream(dir / "r.pdf") << "old";
    setenv("FOP_EXIT", "1", 1);
    EXPECT_EQ(save(report), -1);
    ASSERT_NE(report.get()->pdfError, nullptr);
    EXPECT_NE(zvshrUtf16ToUtf8(report.get()->pdfError).find("[ERROR] FOP - the document is broken"),
              std::string::npos);
    EXPECT_EQ(fakefop::Processor::text(dir / "r.pdf"), "old");
    const std::string kept = document();
    ASSERT_TRUE(fs::exists(kept)) << kept;
    struct stat info {};
    ASSERT_EQ(stat(kept.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string bytes = fakefop::Processor::text(kept);
    // The length is given because the text holds a zero byte. The bytes are the little-endian
    // UTF-16 mark and then "<" in two bytes.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    // A failed save leaves the document behind, so the test removes it itself.
    fs::remove(kept);
}

TEST_F(XslFoPdf, NoProcessorKeepsItsMessage) {
    CompiledReport report(definition());
    ASSERT_NE(report.get(), nullptr) << report.error();
    // Names a program that does not exist, which gives a message of its own instead of a
    // processor's error text.
    setenv("ZV_FOP", (dir / "none").c_str(), 1);
    EXPECT_EQ(save(report), -1);
    ASSERT_NE(report.get()->pdfError, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(report.get()->pdfError), "no XSL-FO processor");
}

TEST_F(XslFoPdf, ThePrintFlagHandsThePostScriptToTheReportsPrinter) {
    const std::string printFile = (dir / "printed.pdf").string();
    const PFProfileReader previous = pftest::listPrinters(
        {{u"Recorder", u"record,none"}, {u"PDF Printer", u"pdf," + zvshrUtf8ToUtf16(printFile)}});
    pfClearPrintedDocuments();
    struct Case {
        const char16_t* printer;
        const char16_t* flag;
        size_t jobs;
    };
    // In the last case the value is 0 but the expression after ~t gives 1, and a job is expected:
    // the expression decides over the plain value.
    for (const Case& c : {Case{u"Recorder", u"1", 1}, Case{u"Recorder", u"0", 0}, Case{u"Recorder", u"0~tif(1 = 1, 1, 0)", 1}}) {
        // The recorded jobs outlive a round, so without this the second case would still see the
        // job of the first.
        pfClearPrintedDocuments();
        CompiledReport report(definition(c.flag));
        ASSERT_NE(report.get(), nullptr) << report.error();
        addRow(report, u"Ann");
        tfReplaceRecordText(report.get(), report.get()->printerName, c.printer);
        // The answer is the row count whether or not a job is printed.
        EXPECT_EQ(save(report), 1) << (report.get()->pdfError ? zvshrUtf16ToUtf8(report.get()->pdfError) : "");
        // Stops the test on a wrong count, so the index 0 below is used only when a job exists.
        ASSERT_EQ(pfPrintedDocuments().size(), c.jobs) << zvshrUtf16ToUtf8(c.flag);
        if (c.jobs) {
            // The stand-in writes "%PDF-new" into its -ps output: eight bytes, raw.
            EXPECT_EQ(pfPrintedDocuments()[0].pages, std::vector<std::string>{"RAW 8"});
            const std::vector<std::string> args = processor->arguments();
            EXPECT_NE(std::find(args.begin(), args.end(), "-ps"), args.end());
        }
    }
    pfClearPrintedDocuments();
    pfSetProfileReader(previous);
}

// The named printer is not in the list. The report has no rows, yet the answer is -1 and not 0:
// the failed print decides over the save.
TEST_F(XslFoPdf, APrinterThatCannotBeOpenedFailsThePrint) {
    const PFProfileReader previous = pftest::listPrinters({{u"Recorder", u"record,none"}});
    CompiledReport report(definition(u"1"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    tfReplaceRecordText(report.get(), report.get()->printerName, u"Nobody");
    EXPECT_EQ(save(report), -1);
    ASSERT_NE(report.get()->pdfError, nullptr);
    EXPECT_EQ(zvshrUtf16ToUtf8(report.get()->pdfError), "the printer cannot be opened: Nobody");
    pfSetProfileReader(previous);
}

}  // namespace
