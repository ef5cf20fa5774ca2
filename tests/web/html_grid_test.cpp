// The grid layout of grid-like reports on HTML pages: the table layout's page, unless
// "HTMLEnhancedGrid" is on for an HTML 4.0 page; then an outer table with a cell per
// column of the column sheet, each holding the table of the objects stacked in that
// column, the footer in a table of its own. python's html.parser reads the cells.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "base/attach_settings.h"
#include "host/shr/wstr.h"
#include "paint/column_sheet.h"
#include "tests/describe/report_requests.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/html_page.h"

namespace {

// A grid of two columns with their headings and a footer under the first.
std::u16string gridReport(const char16_t* settings, const char16_t* extra = u"", const char16_t* lines = u"1") {
    return std::u16string(u"release 11;\r\ntabulaform(units=1 processing=1 grid.lines=") + lines + u")\r\n" +
           std::u16string(
                          u"header(height=20)\r\ndetail(height=20)\r\nfooter(height=20)\r\n"
                          u"table(column=(type=char(20) name=name dbname=\"name\") "
                          u"column=(type=long name=n dbname=\"n\"))\r\n"
                          u"text(band=header x=\"2\" y=\"2\" height=\"16\" width=\"96\" text=\"Name\" name=t_name)\r\n"
                          u"text(band=header x=\"100\" y=\"2\" height=\"16\" width=\"50\" text=\"N\" name=t_n)\r\n"
                          u"column(band=detail id=1 x=\"2\" y=\"2\" height=\"16\" width=\"96\" name=name)\r\n"
                          u"column(band=detail id=2 x=\"100\" y=\"2\" height=\"16\" width=\"50\" name=n)\r\n"
                          u"text(band=footer x=\"2\" y=\"2\" height=\"16\" width=\"96\" text=\"Total\" name=t_total)\r\n") +
           extra + settings;
}

// The cells of the outer tables, one line per outer row: each sheet column's texts,
// "|" between them; nested tables are read into their sheet column.
const char* const kReadGrid = R"(import html.parser, sys
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.depth = 0; self.rows = []; self.tables = 0; self.cell = None
    def handle_starttag(self, tag, attrs):
        if tag == 'table':
            self.depth += 1
            if self.depth == 1: self.tables += 1
        elif tag == 'tr' and self.depth == 1: self.rows.append([])
        elif tag in ('td', 'th') and self.depth == 1: self.rows[-1].append('')
    def handle_endtag(self, tag):
        if tag == 'table': self.depth -= 1
    def handle_data(self, data):
        if self.depth >= 1 and self.rows and self.rows[-1] and data.strip(): self.rows[-1][-1] += data.strip()
p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read())
print('tables', p.tables)
for r in p.rows:
    if any(r): print('|'.join(r))
)";

class HtmlGrid : public testtools::ScratchDirTest {
protected:
    HtmlGrid() : ScratchDirTest("html_grid_"), kept_(tfHtmlEnhancedGrid) {}
    ~HtmlGrid() override { tfHtmlEnhancedGrid = kept_; }
    std::string page(const std::u16string& definition, bool enhanced) {
        tfHtmlEnhancedGrid = enhanced;
        CompiledReport report(definition);
        EXPECT_NE(report.get(), nullptr) << report.error();
        if (!report.get()) return "";
        TFDataBuffer* rows = report.primary();
        rows->InsertRowAt(0, 1, heapText(report.get(), u"Ann"));
        rows->SetItem(0, 2, heapValue(report.get(), int32_t(7)));
        rows->InsertRowAt(1, 1, heapText(report.get(), u"AT&amp;T"));
        rows->SetItem(1, 2, heapValue(report.get(), int32_t(8)));
        std::u16string title, body;
        EXPECT_EQ(tfRendererGetHTML(report.get(), false, true, &title, &body), nullptr);
        return "<html><body>" + zvshrUtf16ToUtf8(body.c_str()) + "</body></html>";
    }
    std::string read(const std::string& html) {
        std::ofstream(dir / "grid.html", std::ios::binary) << html;
        std::ofstream(dir / "read.py") << kReadGrid;
        return testtools::run("python3 '" + (dir / "read.py").string() + "' '" + (dir / "grid.html").string() +
                              "' 2>&1; xmllint --html --noout '" + (dir / "grid.html").string() + "' 2>&1");
    }

private:
    int32_t kept_;
};

TEST_F(HtmlGrid, AnHtml32PageIsTheTableLayoutsPageWhateverTheSetting) {
    const std::u16string grid = gridReport(u"");
    EXPECT_EQ(page(grid, true), page(grid, false));
}

TEST_F(HtmlGrid, TheEnhancedGridStacksEachColumnsObjectsInACellOfItsOwn) {
    const std::string html = page(gridReport(u"htmlgen(htmlVersion=\"4.0\")\r\n"), true);
    // A cell per sheet column, the heading over the items, and the footer in a second
    // table after the grid; item texts shown as they are.
    EXPECT_EQ(read(html), "tables 2\nName|N\nAnn|7\nAT&amp;T|8\nTotal|\n") << html;
    EXPECT_NE(html.find("\r\n    <TD HEIGHT=100%><TABLE HEIGHT=100% CELLSPACING=1><TR><TD"), std::string::npos)
        << html;
    // Without the setting the same page is the table layout's: no stacked tables.
    const std::string plain = page(gridReport(u"htmlgen(htmlVersion=\"4.0\")\r\n"), false);
    EXPECT_EQ(plain.find("HEIGHT=100%"), std::string::npos) << plain;
}

TEST_F(HtmlGrid, GridLinesAreTheTablesRulesAndTheRowsBorders) {
    // grid.lines=0 shows the lines on every output, 1 on none.
    const std::string lined = page(gridReport(u"htmlgen(htmlVersion=\"4.0\")\r\n", u"", u"0"), true);
    EXPECT_NE(lined.find(" CELLSPACING=0 CELLPADDING=0 BORDER=1 RULES=ALL>"), std::string::npos) << lined;
    EXPECT_NE(lined.find("BORDER-STYLE:outset"), std::string::npos) << lined;
    EXPECT_NE(lined.find("border-collapse:collapse"), std::string::npos) << lined;
    const std::string plain = page(gridReport(u"htmlgen(htmlVersion=\"4.0\")\r\n"), true);
    EXPECT_EQ(plain.find("RULES=ALL"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("outset"), std::string::npos) << plain;
}

TEST_F(HtmlGrid, AnObjectRightOfTheFirstColumnGivesTheEnhancedGridUp) {
    const std::u16string grid = gridReport(u"htmlgen(htmlVersion=\"4.0\")\r\n");
    // The sheet lays the heading over its column; moved afterwards it starts beyond
    // the column's own object and ends beyond it.
    const auto moved = [&](bool enhanced) {
        tfHtmlEnhancedGrid = enhanced;
        CompiledReport report(grid);
        EXPECT_NE(report.get(), nullptr) << report.error();
        tfBuildSpreadSheet(report.get());
        EXPECT_EQ(describetest::modifyText(report.get(), u"t_name.x='40' t_name.width='70'"), u"");
        std::u16string title, body;
        EXPECT_EQ(tfRendererGetHTML(report.get(), false, true, &title, &body), nullptr);
        // Class names are numbered afresh for each page.
        return std::regex_replace(zvshrUtf16ToUtf8(body.c_str()), std::regex("htmltf[0-9A-F]+"), "htmltfN");
    };
    const std::string given = moved(true);
    EXPECT_EQ(given.find("HEIGHT=100%"), std::string::npos) << given;
    EXPECT_EQ(given, moved(false));
}

}  // namespace
