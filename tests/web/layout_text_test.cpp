// Saving a report laid out as plain text: the bands in walk order (headers, each
// group's header, the detail rows, the trailers, summary, footer), fields placed in
// text columns by their x, the empty fields that header lines keep and detail lines
// drop, quoting and line breaks in fields, the old file kept when a save fails, and
// the label style, which keeps the grid's own placement.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/shr/file.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "tests/rows/rows_fixture.h"
#include "tests/web/compiled_report.h"
#include "tests/tools/scratch_dir.h"
#include "web/ascii_renderer.h"

namespace {

// Pixels: x 120 is grid column position 10, y 16 one grid row.
const char16_t* const kGrouped =
    u"release 11;\r\n"
    u"tabulaform(units=1)\r\n"
    u"header(height=32)\r\n"
    u"summary(height=20)\r\n"
    u"footer(height=20)\r\n"
    u"detail(height=20)\r\n"
    u"table(column=(type=char(10) name=dept dbname=\"dept\")\r\n"
    u" column=(type=char(40) name=name dbname=\"name\")\r\n"
    u" column=(type=long name=n dbname=\"n\"))\r\n"
    u"group(level=1 header.height=20 trailer.height=20 by=(1))\r\n"
    u"text(band=header x=\"240\" y=\"0\" height=\"16\" width=\"96\" text=\"N\")\r\n"
    u"text(band=header x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"Dept\")\r\n"
    u"text(band=header x=\"120\" y=\"0\" height=\"16\" width=\"96\" text=\"Name\")\r\n"
    u"text(band=header x=\"0\" y=\"16\" height=\"16\" width=\"96\" text=\"staff\")\r\n"
    u"compute(band=header.1 x=\"0\" y=\"0\" height=\"16\" width=\"96\" expression=\"dept\")\r\n"
    u"column(band=detail id=2 x=\"120\" y=\"0\" height=\"16\" width=\"96\")\r\n"
    u"column(band=detail id=3 x=\"240\" y=\"0\" height=\"16\" width=\"96\")\r\n"
    u"compute(band=trailer.1 x=\"240\" y=\"0\" height=\"16\" width=\"96\" expression=\"'end ' + name\")\r\n"
    u"text(band=summary x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"Total\")\r\n"
    u"compute(band=summary x=\"240\" y=\"0\" height=\"16\" width=\"96\" expression=\"sum(n for all)\")\r\n"
    u"text(band=footer x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"end\")\r\n";

// The grouped report with its rows of (dept, name, n).
class GroupedReport : public CompiledReport {
public:
    using CompiledReport::CompiledReport;
    void AddRow(const char16_t* dept, const char16_t* name, int32_t n) {
        TFDataBuffer* p = primary();
        const uint32_t row = p->rowCount();
        p->InsertRowAt(row, 1, heapText(get(), dept));
        p->SetItem(row, 2, heapText(get(), name));
        p->SetItem(row, 3, heapValue(get(), n));
    }
};

class LayoutText : public testtools::ScratchDirTest {
protected:
    LayoutText() : ScratchDirTest("layout_text_") {}

    void SetUp() override {
        ScratchDirTest::SetUp();
        ASSERT_NE(report.get(), nullptr) << report.error();
    }
    int32_t save(const std::string& name, TFTextSaveOptions options = tabbed()) {
        return tfSaveReportAsText(report.get(), path(name), options);
    }
    static TFTextSaveOptions tabbed() {
        TFTextSaveOptions options;
        options.separator = u"\t";
        options.lineEnd = u"\r\n";
        options.encoding = ZV_ENCODING_UTF8;
        return options;
    }
    std::string bytes(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    GroupedReport report{kGrouped};
};

TEST_F(LayoutText, GroupedReportWritesItsBandsInOrderWithFieldsInColumnsByTheirX) {
    report.AddRow(u"A", u"ann", 1);
    report.AddRow(u"A", u"bob", 2);
    report.AddRow(u"B", u"cy", 4);
    const int32_t keptRow = report.get()->currentRow;
    ASSERT_EQ(save("grouped.txt"), 1);
    // Header and closing lines write every slot up to the last one used, empty ones
    // too; group and detail lines only the slots that hold an object.
    EXPECT_EQ(bytes("grouped.txt"),
              "Dept\tName\tN\t\r\n"
              "staff\t\t\t\r\n"
              "A\t\r\n"
              "ann\t1\t\r\n"
              "bob\t2\t\r\n"
              "end bob\t\r\n"
              "B\t\r\n"
              "cy\t4\t\r\n"
              "end cy\t\r\n"
              "Total\t\t7\t\r\n"
              "end\t\r\n");
    EXPECT_EQ(report.get()->currentRow, keptRow);
}

TEST_F(LayoutText, ReportWithoutRowsWritesItsHeadersAndFooterButNoSummary) {
    ASSERT_EQ(save("empty.txt"), 1);
    EXPECT_EQ(bytes("empty.txt"), "Dept\tName\tN\t\r\nstaff\t\t\t\r\nend\t\r\n");
}

TEST_F(LayoutText, FieldsAreQuotedWithInnerQuotesDoubledAndLineBreaksBlankedUnlessKept) {
    report.AddRow(u"A", u"say \"hi\"\r\nnow\nand\n\rthen\rend", 5);
    struct Case {
        bool keep;
        const char* detail;
    } cases[] = {
        {false, "'say \"hi\" now and then end';'5';|"},
        {true, "'say \"hi\"\r\nnow\nand\n\rthen\rend';'5';|"},
    };
    for (const Case& c : cases) {
        TFTextSaveOptions options;
        options.separator = u";";
        options.quote = u"'";
        options.lineEnd = u"|";
        options.keepLineBreaks = c.keep;
        options.encoding = ZV_ENCODING_UTF8;
        ASSERT_EQ(save("quoted.txt", options), 1);
        EXPECT_EQ(bytes("quoted.txt"), "'Dept';'Name';'N';|'staff';'';'';|'A';|" + std::string(c.detail) +
                                           "'end " + std::string(c.keep ? "say \"hi\"\r\nnow\nand\n\rthen\rend" : "say \"hi\" now and then end") + "';|'Total';'';'5';|'end';|")
            << c.keep;
    }
    // A quote text inside a field is doubled, so the field reads back whole.
    report.primary()->SetItem(0, 2, heapText(report.get(), u"a\"b"));
    TFTextSaveOptions csvLike;
    csvLike.separator = u",";
    csvLike.quote = u"\"";
    csvLike.lineEnd = u"\n";
    csvLike.encoding = ZV_ENCODING_UTF8;
    ASSERT_EQ(save("doubled.txt", csvLike), 1);
    EXPECT_NE(bytes("doubled.txt").find("\"a\"\"b\",\"5\",\n"), std::string::npos) << bytes("doubled.txt");
}

TEST_F(LayoutText, WithoutLineEndALineWithoutFieldsWritesNothing) {
    report.AddRow(u"A", u"ann", 1);
    TFTextSaveOptions options;
    options.encoding = ZV_ENCODING_UTF8;
    ASSERT_EQ(save("bare.txt", options), 1);
    EXPECT_EQ(bytes("bare.txt"), "DeptNameNstaffAann1end annTotal1end");
}

TEST_F(LayoutText, FailedSaveAnswersMinusOneAndKeepsTheOldFile) {
    report.AddRow(u"A", u"ann", 1);
    std::ofstream(dir / "old.txt", std::ios::binary) << "old bytes";
    EXPECT_EQ(tfSaveReportAsText(report.get(), path("missing/old.txt"), tabbed()), -1);
    EXPECT_EQ(tfSaveReportAsText(report.get(), u"", tabbed()), -1);
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(tfSaveReportAsText(report.get(), u"/dev/full", tabbed()), -1);
    }
    // An encoding the writer does not know fails the first line: nothing replaces the old file.
    TFTextSaveOptions unknown = tabbed();
    unknown.encoding = 77;
    EXPECT_EQ(save("old.txt", unknown), -1);
    EXPECT_EQ(bytes("old.txt"), "old bytes");
}

// Objects in one grid slot of a band get adjacent fields by their left edges: "wide"
// comes after "right" in the band but starts left of it (a new first column), "left"
// shares wide's left edge and follows it.
TEST(LayoutTextSlots, ObjectsSharingASlotAreOrderedByTheirLeftEdges) {
    CompiledReport report(
        u"release 11;\r\ntabulaform(units=1)\r\nheader(height=20)\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(10) name=a dbname=\"a\"))\r\n"
        u"text(band=header x=\"13\" y=\"0\" height=\"16\" width=\"10\" text=\"right\")\r\n"
        u"text(band=header x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"wide\")\r\n"
        u"text(band=header x=\"1\" y=\"0\" height=\"16\" width=\"10\" text=\"left\")\r\n"
        u"column(band=detail id=1 x=\"24\" y=\"0\" height=\"16\" width=\"96\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    const std::string file = (std::filesystem::temp_directory_path() / "layout_text_slots.txt").string();
    TFTextSaveOptions options;
    options.separator = u"|";
    options.lineEnd = u"\n";
    options.encoding = ZV_ENCODING_UTF8;
    ASSERT_EQ(tfSaveReportAsText(report.get(), zvshrUtf8ToUtf16(file), options), 1);
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::filesystem::remove(file);
    EXPECT_EQ(s.str(), "wide|left|right|\n");
}

TEST(LayoutTextLabels, TheLabelStyleKeepsTheGridPlacementAndWritesEveryTextColumn) {
    // The text in the detail band lies on column a's slot and comes later in the band.
    const struct {
        const char16_t* style;
        const char* expected;
    } cases[] = {
        {u"processing=0", "H|\nx|over|y|\n"},
        {u"processing=2", "H||\nover|y|\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.style));
        CompiledReport report(std::u16string(u"release 11;\r\ntabulaform(units=1 ") + c.style +
                              u")\r\nheader(height=20)\r\ndetail(height=20)\r\n"
                              u"table(column=(type=char(10) name=a dbname=\"a\") column=(type=char(10) name=b dbname=\"b\"))\r\n"
                              u"text(band=header x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"H\")\r\n"
                              u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"96\")\r\n"
                              u"column(band=detail id=2 x=\"120\" y=\"0\" height=\"16\" width=\"96\")\r\n"
                              u"text(band=detail x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"over\")\r\n");
        ASSERT_NE(report.get(), nullptr) << report.error();
        report.primary()->InsertRowAt(0, 1, heapText(report.get(), u"x"));
        report.primary()->SetItem(0, 2, heapText(report.get(), u"y"));
        const std::string file = (std::filesystem::temp_directory_path() / "layout_text_labels.txt").string();
        TFTextSaveOptions options;
        options.separator = u"|";
        options.lineEnd = u"\n";
        options.encoding = ZV_ENCODING_UTF8;
        ASSERT_EQ(tfSaveReportAsText(report.get(), zvshrUtf8ToUtf16(file), options), 1);
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::filesystem::remove(file);
        EXPECT_EQ(text.str(), c.expected);
    }
}

}  // namespace

