// Saved rows read by an independent reader: every data type of the save dialog that
// LibreOffice opens is saved from one report and converted by it to CSV, which must
// give the report's rows. (The reader opens no dBase II file; the importer reads
// those back in save_rows_test.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/file.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/office_convert.h"
#include "tests/tools/scratch_dir.h"
#include "web/save_as.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Numbers compare by value (the reader may show 42 as 42.00), other cells as texts.
bool sameCell(const std::string& got, const std::string& want) {
    if (got == want) return true;
    char* end1 = nullptr;
    char* end2 = nullptr;
    const double a = std::strtod(got.c_str(), &end1), b = std::strtod(want.c_str(), &end2);
    return !got.empty() && !want.empty() && *end1 == '\0' && *end2 == '\0' && a == b;
}

bool isAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

// What the reader gave against what was saved, a mismatch a line.
std::string differences(const Rows& got, const Rows& want, bool compareAccented) {
    std::string out;
    if (got.size() != want.size()) out += "rows: " + std::to_string(got.size()) + "\n";
    for (size_t r = 0; r < std::min(got.size(), want.size()); ++r) {
        if (got[r].size() != want[r].size()) out += "row " + std::to_string(r) + " cells\n";
        for (size_t c = 0; c < std::min(got[r].size(), want[r].size()); ++c) {
            if (!compareAccented && !isAscii(want[r][c])) continue;
            if (!sameCell(got[r][c], want[r][c]))
                out += "row " + std::to_string(r) + " cell " + std::to_string(c) + ": " + got[r][c] + "\n";
        }
    }
    return out;
}

class SaveRowsOffice : public testtools::ScratchDirTest {
protected:
    SaveRowsOffice() : ScratchDirTest("save_rows_office_") {}

    void SetUp() override {
        ScratchDirTest::SetUp();
        ASSERT_NE(report.get(), nullptr) << report.error();
        TFReportRecord* r = report.get();
        TFDataBuffer* p = report.primary();
        TFDecimal price{};
        zvshrDecimalFromText(&price, u"-12.75");
        TFDateTime day{};
        zvshrDateTimeMake(&day, 2024, 3, 5, 0, 0, 0, 0);
        p->InsertRowAt(0, 1, heapText(r, u"caf\u00e9, \"a\""));
        p->InsertRowAt(0, 2, heapValue(r, int32_t(42)));
        p->InsertRowAt(0, 3, heapValue(r, price));
        p->InsertRowAt(0, 4, heapValue(r, day));
        p->InsertRowAt(0, 5, heapValue(r, 0.5));
        p->InsertRowAt(1, 1, heapText(r, u"plain"));
        p->InsertRowAt(1, 2, heapValue(r, int32_t(-7)));
    }

    RowsReport report{u"table(column=(type=char(20) name=label dbname=\"label\")\r\n"
                      u" column=(type=long name=n dbname=\"n\")\r\n"
                      u" column=(type=decimal(2) name=price dbname=\"price\")\r\n"
                      u" column=(type=date name=day dbname=\"day\")\r\n"
                      u" column=(type=number name=x dbname=\"x\"))\r\n"};
};

TEST_F(SaveRowsOffice, EverySavedTypeTheReaderOpensGivesTheReportsRows) {
    if (!testtools::officeAvailable()) GTEST_SKIP() << testtools::kOfficeMissing;
    const std::string text = "Text - txt - csv (StarCalc):";
    const struct Case {
        int32_t type;        // negative: with headings
        const char* file;
        std::string inFilter;
        int32_t encoding;
        std::vector<std::string> heading;   // empty: the type writes none
        const char* day;                    // how the reader shows 5 March 2024
        bool accented;                      // whether the reader knows the text's code page
    } cases[] = {
        {-TF_SAVE_TEXT, "text.txt", text + "9,34,76,1", ZV_ENCODING_UTF8, {"label", "n", "price", "day", "x"}, "2024-03-05", true},
        {-TF_SAVE_TEXT, "text16.txt", text + "9,34,65535,1", ZV_ENCODING_UTF16LE, {"label", "n", "price", "day", "x"}, "2024-03-05", true},
        {-TF_SAVE_CSV, "csv.csv", text + "44,34,76,1", ZV_ENCODING_UTF8, {"label", "n", "price", "day", "x"}, "2024-03-05", true},
        {-TF_SAVE_EXCEL, "excel2.xls", "", 0, {"label", "n", "price", "day", "x"}, "2024-03-05", true},
        {-TF_SAVE_EXCEL5, "excel5.xls", "", 0, {"label", "n", "price", "day", "x"}, "2024-03-05", true},
        {-TF_SAVE_EXCEL8, "excel8.xls", "", 0, {"label", "n", "price", "day", "x"}, "2024-03-05", true},
        {7, "dif.dif", "", ZV_ENCODING_ANSI, {}, "2024-03-05", true},
        // SYLK names no code page; the reader takes its bytes as UTF-8.
        {-4, "sylk.slk", "", 0, {"label", "n", "price", "day", "x"}, "2024-03-05", false},
        {-5, "wks.wks", "Lotus:1", 0, {"label", "n", "price", "day", "x"}, "2024-03-05", true},
        {-6, "wk1.wk1", "Lotus:1", 0, {"label", "n", "price", "day", "x"}, "2024-03-05", true},
        // The reader heads a dBase file with its field definitions and shows a date
        // field in its own short form.
        {9, "dbase3.dbf", "dBase:1", 0, {"LABEL,C,20", "N,N,20,6", "PRICE,N,20,2", "DAY,D", "X,N,20,6"}, "03/05/24", true},
    };
    std::map<std::string, testtools::OfficeRun> runs;
    for (const Case& c : cases) {
        TFSaveRowsRequest request(path(c.file), c.type, c.encoding);
        ASSERT_EQ(tfRendererSaveAs(report.get(), request), 2) << c.file;
        runs[c.inFilter].inFilter = c.inFilter;
        runs[c.inFilter].files.push_back(dir / c.file);
    }
    std::vector<testtools::OfficeRun> batch;
    for (auto& [filter, run] : runs) batch.push_back(run);
    const std::string printed = testtools::officeConvert(dir, testtools::kOfficeCsv, batch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Rows want;
        if (!c.heading.empty()) want.push_back(c.heading);
        want.push_back({"caf\u00e9, \"a\"", "42", "-12.75", c.day, "0.5"});
        want.push_back({"plain", "-7", "", "", ""});
        const Rows got = testtools::csvRows(testtools::officeConverted(dir, dir / c.file, ".csv"));
        EXPECT_EQ(differences(got, want, c.accented), "") << printed;
    }
}

}  // namespace
