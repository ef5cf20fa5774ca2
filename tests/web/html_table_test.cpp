// The HTML table output: the 3.2 markup writer's elements and escaping, the cell
// record's reset, the table layout of a report (a golden page, and the rows read
// back by python's HTML parser in the cells they belong to), the plain data table
// of a report without named objects, and the outputs a save refuses with a message.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <fstream>
#include <sstream>

#include "host/shr/file.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "platform/prompt.h"
#include "tests/rows/rows_fixture.h"
#include "tests/web/compiled_report.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "web/cell_style.h"
#include "web/html_page.h"
#include "web/html_tag_writer.h"
#include "web/render_scope.h"
#include "web/save_as.h"

namespace {

// The markup an operation writes into a fresh writer.
template <typename Write>
std::string markup(Write write) {
    ZVHeap* heap = zvshrHeapCreate(0);
    std::string text;
    {
        TFHTML32 writer(heap, false, false, false);
        write(writer);
        TFTextBuffer out{heap, 0, nullptr, 0, 0};
        writer.WriteDocument(&out);
        text = out.text ? zvshrUtf16ToUtf8(out.text) : "";
        zvshrPoolFree(heap, out.text);
    }
    zvshrHeapDestroy(heap);
    return text;
}

TEST(HtmlTagWriter, EscapesTextForAPage) {
    const struct {
        const char16_t* text;
        bool keepLineEnds;
        bool blanks;
        const char* written;
    } cases[] = {
        {u"a<b>\"c\"", false, false, "a&lt;b&gt;&quot;c&quot;"},
        // Entities already written stay; any other ampersand is escaped.
        {u"&amp; &nbsp; &lt; R&D", false, false, "&amp; &nbsp; &amp;lt; R&amp;D"},
        {u"a\r\nb\nc\rd\n\re", false, false, "a<BR>b<BR>c<BR>d<BR>e"},
        {u"a\r\nb\rc", true, false, "a\nb\rc"},
        // A run of blanks keeps its first and last blank.
        {u"a    b c", false, true, "a &nbsp;&nbsp; b c"},
        {u"a    b", false, false, "a    b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markup([&](TFHTML32& w) { w.WriteEscapedText(c.text, c.keepLineEnds, c.blanks); }), c.written)
            << zvshrUtf16ToUtf8(c.text);
    EXPECT_EQ(markup([](TFHTML32& w) { w.WriteEscapedText(nullptr, false, false); }), "");
}

TEST(HtmlTagWriter, WritesTheTableElementsWithTheirAttributes) {
    TFCellStyle cell;
    tfInitCellRecord(&cell);
    TFCellStyle right = cell, centred = cell, hidden = cell;
    right.alignment = 1;
    right.verticalAlignment = 3;
    centred.alignment = 2;
    hidden.hidden = 1;
    const struct {
        std::function<void(TFHTML32&)> write;
        const char* written;
    } cases[] = {
        {[&](TFHTML32& w) { w.WriteTableStart(true, &cell, -1, -1, -1, -1, TF_RULES_UNSET, u"x"); }, "<TABLE BORDER>\r\n"},
        {[&](TFHTML32& w) { w.WriteTableStart(false, nullptr, -1, -1, -1, -1, TF_RULES_UNSET, nullptr); }, "<TABLE>\r\n"},
        {[&](TFHTML32& w) { w.WriteTableStart(true, nullptr, 0, 1, 2, 500, TF_RULES_ALL, nullptr); },
         "<TABLE CELLSPACING=1 CELLPADDING=2 BORDER=0 RULES=ALL WIDTH=500>\r\n"},
        {[&](TFHTML32& w) { w.WriteTableStart(false, nullptr, -1, -1, -1, -1, TF_RULES_ROWS, nullptr); },
         "<TABLE RULES=ROWS>\r\n"},
        // Spans of 1 and a width of 0 write nothing.
        {[&](TFHTML32& w) { w.WriteCellStart(nullptr, &cell, 1, 1, 0, false); }, "<TD>"},
        {[&](TFHTML32& w) { w.WriteCellStart(u" x=1", &right, 2, 3, 40, true); },
         "<TD NOWRAP ALIGN=right VALIGN=TOP COLSPAN=2 ROWSPAN=3 WIDTH=40% x=1>"},
        {[&](TFHTML32& w) { w.WriteCellStart(nullptr, &hidden, 0, 0, 0, false); }, "<TD Style='visibility:hidden;'>"},
        // A header cell is left-aligned unless right or centred.
        {[&](TFHTML32& w) { w.WriteHeaderCellStart(nullptr, &cell, 2, 1, 0); }, "<TH ALIGN=left COLSPAN=2>"},
        {[&](TFHTML32& w) { w.WriteHeaderCellStart(nullptr, &centred, 0, 0, 0); }, "<TH>"},
        {[&](TFHTML32& w) { w.WriteHeaderCellStart(nullptr, nullptr, 0, 0, 0); }, "<TH>"},
        {[&](TFHTML32& w) { w.WriteRowStart(nullptr, &cell, u"row_1"); }, "<TR>"},
        {[&](TFHTML32& w) { w.WriteImage(u"a b.gif", u"<pic>", -1, 30, nullptr, &cell, false); },
         "<IMG SRC=\"a b.gif\" ALT=\"&lt;pic&gt;\" WIDTH=30>"},
    };
    for (const auto& c : cases) EXPECT_EQ(markup(c.write), c.written);
    // A given width marks the cell's width as given.
    TFCellStyle sized = cell;
    markup([&](TFHTML32& w) { w.WriteTableStart(false, &sized, -1, -1, -1, 100, TF_RULES_UNSET, nullptr); });
    EXPECT_EQ(sized.widthGiven, 1);
}

TEST(HtmlCellRecord, ResetsEveryFieldAndTakesAFreshClassNumber) {
    TFCellStyle cell;
    std::memset(static_cast<TFCellFields*>(&cell), 0x5A, sizeof(TFCellFields));
    cell.fontText = u"9pt x";
    ASSERT_EQ(tfInitCellRecord(&cell), &cell);
    const int32_t first = cell.classNumber;
    EXPECT_EQ(cell.rightToLeft | cell.textColor | cell.backgroundColor | cell.zOrder | cell.fontWeight, 0);
    EXPECT_EQ(std::vector<int32_t>({cell.left, cell.top, cell.width, cell.height, cell.fontHeight,
                                    cell.averageCharWidth, cell.borderPixels, cell.borderColor}),
              std::vector<int32_t>(8, -1));
    EXPECT_EQ(cell.borderKeyword, 3);
    EXPECT_EQ(cell.codePage, 1252);
    EXPECT_EQ(cell.tabIndex, 0xFFFF);
    EXPECT_EQ(cell.borderStyle, 0xFFFF);
    EXPECT_EQ(cell.lineCount, 0xFFFF);
    EXPECT_EQ(cell.absolute + cell.enabled, 2);
    EXPECT_EQ(cell.readOnly | cell.hidden | cell.italic | cell.transparent | cell.widthGiven | cell.heading, 0);
    EXPECT_EQ(std::vector<int32_t>({cell.overflow, cell.wordBreak, cell.verticalAlignment}),
              std::vector<int32_t>({4, 3, 4}));
    EXPECT_EQ(cell.fontText, u"");
    EXPECT_EQ(cell.className[0], 0);
    tfInitCellRecord(&cell);
    EXPECT_GT(cell.classNumber, first);
}

TEST(HtmlCellRecord, AppendsNumbersInDecimal) {
    ZVHeap* heap = zvshrHeapCreate(0);
    TFTextBuffer out{heap, 0, nullptr, 0, 0};
    for (int32_t n : {-5, 0, 2147483647}) {
        tfAppendNumber(&out, n);
        tfTextAppendChar(&out, u'|');
    }
    EXPECT_EQ(zvshrUtf16ToUtf8(out.text), "-5|0|2147483647|");
    zvshrPoolFree(heap, out.text);
    zvshrHeapDestroy(heap);
}

// Pixels: x 96 is grid position 8, so the texts and columns share grid columns 0 and
// 2, with the 2-unit gap between them as column 1.
const char16_t* const kStaff =
    u"release 11;\r\n"
    u"tabulaform(units=1 message.title=\"Staff\")\r\n"
    u"header(height=20)\r\n"
    u"detail(height=20)\r\n"
    u"table(column=(type=char(40) name=name dbname=\"emp.name\")\r\n"
    u" column=(type=long name=n dbname=\"n\"))\r\n"
    u"text(band=header x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"&Name\" name=t_name)\r\n"
    u"text(band=header x=\"120\" y=\"0\" height=\"16\" width=\"96\" text=\"R&&D\" name=t_n)\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"96\" name=name)\r\n"
    u"column(band=detail id=2 x=\"120\" y=\"0\" height=\"16\" width=\"96\" alignment=\"1\" name=n)\r\n";

// A report with rows of (name, n); a null for each value not given.
class StaffReport : public CompiledReport {
public:
    using CompiledReport::CompiledReport;
    void AddRow(const char16_t* name, const int32_t* n) {
        TFDataBuffer* p = primary();
        const uint32_t row = p->rowCount();
        p->InsertRowAt(row, 1, name ? heapText(get(), name) : nullptr);
        if (n) p->SetItem(row, 2, heapValue(get(), *n));
    }
};

// Prints the table rows of an HTML file as JSON lists of their cells' texts.
const char* const kReadCells = R"(import html.parser, json, sys
class Cells(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self.cell, self.tags = [], False, []
    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        self.cell = tag in ('td', 'th')
        if tag == 'tr':
            self.rows.append([])
        elif self.cell:
            self.rows[-1].append('')
    def handle_endtag(self, tag):
        if tag in ('td', 'th', 'tr'):
            self.cell = False
    def handle_data(self, data):
        if self.rows and self.rows[-1] and self.cell:
            self.rows[-1][-1] += data
data = open(sys.argv[1], 'rb').read().decode(sys.argv[2])
cells = Cells()
cells.feed(data)
cells.close()
print(json.dumps({'tags': sorted(set(cells.tags)), 'rows': cells.rows}))
)";

class HtmlSave : public testtools::ScratchDirTest {
protected:
    HtmlSave() : ScratchDirTest("html_save_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        ASSERT_NE(staff.get(), nullptr) << staff.error();
        const int32_t seven = 7;
        staff.AddRow(u"Ann <A&B>", &seven);
        staff.AddRow(u"\u00e9 \"q\"", nullptr);
        std::ofstream(dir / "cells.py") << kReadCells;
        prompts = pfSetPromptHandler([this](const PFPrompt& p) {
            shown.push_back(zvshrUtf16ToUtf8(p.text));
            return IDOK;
        });
    }
    void TearDown() override {
        pfSetPromptHandler(std::move(prompts));
        ScratchDirTest::TearDown();
    }
    int32_t save(TFReportRecord* record, int32_t type, const std::string& name, int32_t encoding = ZV_ENCODING_UTF8) {
        TFSaveRowsRequest request(path(name), type, encoding);
        return tfRendererSaveAs(record, request);
    }
    std::string bytes(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string cells(const std::string& name, const char* encoding = "utf-8") {
        return testtools::run("/usr/bin/python3 '" + (dir / "cells.py").string() + "' '" + (dir / name).string() +
                              "' " + encoding + " 2>&1");
    }
    bool exists(const std::string& name) { return std::filesystem::exists(dir / name); }

    StaffReport staff{kStaff};
    PFPromptHandler prompts;
    std::vector<std::string> shown;
};

TEST_F(HtmlSave, ATableSaveWritesTheLayoutAsTableRows) {
    EXPECT_EQ(save(staff.get(), 14, "staff.html"), 2);
    EXPECT_EQ(bytes("staff.html"),
              "<title>Staff</title>\r\n"
              "<TABLE>\r\n\r\n"
              // The sizing row: 11 times each grid column's extent, its cells never closed.
              "<TR><TD WIDTH=88%><TD WIDTH=22%><TD WIDTH=88%></TR>\r\n"
              "<TR>\r\n"
              "    <TH ALIGN=left>Name</TH>\r\n"
              "    <TD></TD>\r\n"
              "    <TH ALIGN=left>R&amp;D</TH>\r\n"
              "</TR>\r\n"
              "<TR>\r\n"
              "    <TD>Ann &lt;A&amp;B&gt;</TD>\r\n"
              "    <TD></TD>\r\n"
              "    <TD ALIGN=right>7</TD>\r\n"
              "</TR>\r\n"
              "<TR>\r\n"
              "    <TD>\xC3\xA9 &quot;q&quot;</TD>\r\n"
              "    <TD></TD>\r\n"
              "    <TD ALIGN=right></TD>\r\n"
              "</TR>\r\n"
              "</TABLE>\r\n");
    EXPECT_TRUE(shown.empty());
}

TEST_F(HtmlSave, AnHtmlParserReadsEveryValueInItsCell) {
    const std::string rows =
        "\"rows\": [[\"\", \"\", \"\"], [\"Name\", \"\", \"R&D\"], [\"Ann <A&B>\", \"\", \"7\"], "
        "[\"\\u00e9 \\\"q\\\"\", \"\", \"\"]]}\n";
    EXPECT_EQ(save(staff.get(), 14, "table.html"), 2);
    EXPECT_EQ(cells("table.html"), "{\"tags\": [\"table\", \"td\", \"th\", \"title\", \"tr\"], " + rows);
    // libxml2's HTML parser finds nothing to complain of.
    EXPECT_EQ(testtools::run("xmllint --html --noout '" + (dir / "table.html").string() + "' 2>&1"), "");
    // The whole page wraps the same table in HTML and BODY, here in UTF-16.
    EXPECT_EQ(save(staff.get(), 16, "page.html", ZV_ENCODING_UTF16LE), 2);
    EXPECT_EQ(cells("page.html", "utf-16-le"),
              "{\"tags\": [\"body\", \"html\", \"table\", \"td\", \"th\", \"title\", \"tr\"], " + rows);
    EXPECT_EQ(bytes("page.html").substr(0, 10), std::string("\xFF\xFE<\0H\0T\0M\0", 10));
}

// A whole page starts with the byte-order mark of its Unicode encoding, so that a
// browser reads it in that encoding; an ANSI page and a table, a fragment of
// another page, start with their markup.
TEST_F(HtmlSave, AWholePageCarriesTheByteOrderMarkOfItsEncoding) {
    const struct {
        int32_t type, encoding;
        std::string start;
    } cases[] = {
        {16, ZV_ENCODING_UTF8, "\xEF\xBB\xBF<HTML>"},
        {16, ZV_ENCODING_UTF16LE, std::string("\xFF\xFE<\0", 4)},
        {16, ZV_ENCODING_UTF16BE, std::string("\xFE\xFF\0<", 4)},
        {16, ZV_ENCODING_ANSI, "<HTML>"},
        {14, ZV_ENCODING_UTF8, "<title>"},
        {14, ZV_ENCODING_UTF16LE, std::string("<\0t\0", 4)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(save(staff.get(), c.type, "bom.html", c.encoding), 2);
        EXPECT_EQ(bytes("bom.html").substr(0, c.start.size()), c.start) << c.type << " " << c.encoding;
    }
    // python reads the UTF-8 page by its mark alone, "\u00e9" included.
    EXPECT_EQ(save(staff.get(), 16, "utf8.html", ZV_ENCODING_UTF8), 2);
    EXPECT_NE(cells("utf8.html", "utf-8-sig").find("\"\\u00e9 \\\"q\\\"\""), std::string::npos);
}

// Item texts and computed results are data: an ampersand of an entity they hold is
// escaped too, so the page shows "AT&amp;T" as it is; a text of the definition keeps
// the entities it writes.
TEST_F(HtmlSave, DataValuesShowExactlyWhatTheyHold) {
    StaffReport data(std::u16string(kStaff) +
                     u"compute(band=detail x=\"240\" y=\"0\" height=\"16\" width=\"96\" expression=\"name + '&nbsp;'\""
                     u" name=c)\r\n"
                     u"text(band=detail x=\"360\" y=\"0\" height=\"16\" width=\"96\" text=\"a&nbsp;b\" name=t)\r\n");
    ASSERT_NE(data.get(), nullptr) << data.error();
    data.AddRow(u"AT&amp;T", nullptr);
    EXPECT_EQ(save(data.get(), 14, "data.html"), 1);
    const std::string page = bytes("data.html");
    EXPECT_NE(page.find("<TD>AT&amp;amp;T</TD>"), std::string::npos) << page;
    EXPECT_NE(page.find("<TD>AT&amp;amp;T&amp;nbsp;</TD>"), std::string::npos) << page;
    EXPECT_NE(page.find("<TD>a&nbsp;b</TD>"), std::string::npos) << page;
    // An independent parser reads the values back as they are held.
    const std::string read = cells("data.html");
    for (const char* value : {"\"AT&amp;T\"", "\"AT&amp;T&nbsp;\"", "\"a\\u00a0b\""})
        EXPECT_NE(read.find(value), std::string::npos) << value << "\n" << read;
}

// A title that holds markup is text of the page: an independent parser finds it whole
// in the title and no element of its own.
TEST_F(HtmlSave, TheTitleIsEscapedAsText) {
    const char16_t* const title = u"A </title><script>alert(1)</script> & <b>";
    std::u16string text(kStaff);
    text.replace(text.find(u"Staff"), 5, title);
    StaffReport titled(text);
    ASSERT_NE(titled.get(), nullptr) << titled.error();
    std::ofstream(dir / "title.py") << "import html.parser, json, sys\n"
                                       "class Title(html.parser.HTMLParser):\n"
                                       "    def __init__(self):\n"
                                       "        super().__init__()\n"
                                       "        self.tags, self.title, self.inside = [], '', False\n"
                                       "    def handle_starttag(self, tag, attrs):\n"
                                       "        self.tags.append(tag)\n"
                                       "        self.inside = tag == 'title'\n"
                                       "    def handle_endtag(self, tag):\n"
                                       "        self.inside = False\n"
                                       "    def handle_data(self, data):\n"
                                       "        if self.inside: self.title += data\n"
                                       "p = Title()\n"
                                       "p.feed(open(sys.argv[1], encoding='utf-8').read())\n"
                                       "p.close()\n"
                                       "print(json.dumps({'title': p.title, 'tags': sorted(set(p.tags))}))\n";
    for (const int32_t type : {14, 16}) {
        EXPECT_EQ(save(titled.get(), type, "title.html"), 0) << type;
        EXPECT_EQ(testtools::run("/usr/bin/python3 '" + (dir / "title.py").string() + "' '" +
                                 (dir / "title.html").string() + "' 2>&1"),
                  std::string("{\"title\": \"A </title><script>alert(1)</script> & <b>\", \"tags\": [") +
                      (type == 16 ? "\"body\", \"html\", " : "") + "\"table\", \"td\", \"th\", \"title\", \"tr\"]}\n")
            << type << ": " << bytes("title.html");
    }
}

// A report whose htmltable settings ask for style sheets: every cell's style is a
// class of one STYLE block, one rule per distinct style; libxml2 finds nothing to
// complain of, python's parser reads each value once in its cell, and Chromium
// loads the page without error, its DOM holding the values as text and nothing of
// them as elements, and its CSSOM one rule per class the cells use.
TEST_F(HtmlSave, AStyleSheetPageSharesOneClassPerStyle) {
    std::u16string text(kStaff);
    text.replace(text.find(u"name=n)"), 7, u"name=n font.face=\"Arial\" font.height=\"-10\" color=\"255\")");
    StaffReport css(text + u"htmltable(generatecss=\"yes\")\r\n");
    ASSERT_NE(css.get(), nullptr) << css.error();
    const std::vector<std::u16string> hostile = {u"<script>x()</script>", u"\" onmouseover=\"x", u"AT&amp;T",
                                                 u"</STYLE>", u"\u00e9"};
    for (size_t i = 0; i < hostile.size(); ++i) {
        const int32_t n = int32_t(i);
        css.AddRow(hostile[i].c_str(), &n);
    }
    EXPECT_EQ(save(css.get(), 14, "css.html"), int32_t(hostile.size()));
    const std::string page = bytes("css.html");
    EXPECT_EQ(testtools::run("xmllint --html --noout '" + (dir / "css.html").string() + "' 2>&1"), "");
    std::set<std::string> classes;
    for (size_t at = page.find(" CLASS="); at != std::string::npos; at = page.find(" CLASS=", at + 1))
        classes.insert(page.substr(at + 7, page.find_first_of(" >", at + 7) - at - 7));
    size_t rules = 0;
    for (size_t at = page.find("\r\n.htmltf"); at != std::string::npos; at = page.find("\r\n.htmltf", at + 1)) ++rules;
    EXPECT_EQ(rules, classes.size()) << page;
    EXPECT_NE(page.find("{;COLOR:#ff0000;FONT:10pt \"Arial\";FONT-STYLE:normal;FONT-WEIGHT:normal"
                        ";TEXT-DECORATION:none;TEXT-ALIGN:right}"),
              std::string::npos)
        << page;
    const std::string read = cells("css.html");
    for (const char* value : {"\"<script>x()</script>\"", "\"\\\" onmouseover=\\\"x\"", "\"AT&amp;T\"", "\"</STYLE>\"",
                              "\"\\u00e9\""})
        EXPECT_NE(read.find(value), std::string::npos) << value << "\n" << read;

    const std::string body = page.substr(page.find("<STYLE"));
    const auto findings = testtools::runBrowserPages(
        dir, {{"css", "",
               "var sheet = document.getElementById('htmltf_stylesheet').sheet, used = {}, texts = [];\n"
               "document.querySelectorAll('[class]').forEach(function (e) { used[e.className] = 1; });\n"
               "document.querySelectorAll('td').forEach(function (e) { if (e.textContent) texts.push(e.textContent); });\n"
               "tfReport({rules: String(sheet.cssRules.length), used: String(Object.keys(used).length),\n"
               "  texts: texts.join('|'), scripts: String(document.scripts.length),\n"
               "  hooked: String(document.querySelectorAll('[onmouseover]').length)});",
               body}});
    std::map<std::string, std::string> found = findings.count("css") ? findings.at("css") : decltype(found){};
    EXPECT_EQ(found["rules"], std::to_string(classes.size()));
    EXPECT_EQ(found["used"], std::to_string(classes.size()));
    EXPECT_EQ(found["texts"], "<script>x()</script>|0|\" onmouseover=\"x|1|AT&amp;T|2|</STYLE>|3|\xC3\xA9|4");
    EXPECT_EQ(found["scripts"], "3");
    EXPECT_EQ(found["hooked"], "0");
    EXPECT_EQ(found["errors"], "");
}

TEST_F(HtmlSave, AnInvisibleObjectKeepsItsCellHidden) {
    StaffReport hidden(std::u16string(kStaff) +
                          u"compute(band=detail x=\"240\" y=\"0\" height=\"16\" width=\"96\" expression=\"n * 2\""
                          u" visible=\"0\" name=twice)\r\n");
    ASSERT_NE(hidden.get(), nullptr) << hidden.error();
    const int32_t four = 4;
    hidden.AddRow(u"x", &four);
    EXPECT_EQ(save(hidden.get(), 14, "hidden.html"), 1);
    EXPECT_NE(bytes("hidden.html").find("<TD Style='visibility:hidden;'>8</TD>"), std::string::npos)
        << bytes("hidden.html");
}

TEST_F(HtmlSave, AReportWithoutNamedObjectsSavesItsRowsAsAPlainTable) {
    StaffReport plain(u"release 11;\r\ndetail(height=20)\r\n"
                         u"table(column=(type=char(10) name=name dbname=\"emp.name\")\r\n"
                         u" column=(type=long dbname=\"emp.n\") column=(type=long dbname=\"\"))\r\n");
    ASSERT_NE(plain.get(), nullptr) << plain.error();
    const int32_t one = 1;
    plain.AddRow(u"a&b", &one);
    EXPECT_EQ(save(plain.get(), 14, "plain.html"), 1);
    EXPECT_EQ(bytes("plain.html"),
              "<title></title>\r\n"
              "<TABLE BORDER>\r\n<TR><TH>name</TH><TH>n</TH><TH></TH></TR><TR><TD>a&amp;b</TD><TD>1</TD><TD></TD></TR>"
              "</TABLE>\r\n");
    EXPECT_EQ(cells("plain.html"),
              "{\"tags\": [\"table\", \"td\", \"th\", \"title\", \"tr\"], \"rows\": [[\"name\", \"n\", \"\"], "
              "[\"a&b\", \"1\", \"\"]]}\n");
}

TEST_F(HtmlSave, APlainTableShowsItsItemsExactlyAsTheyHoldThem) {
    StaffReport plain(u"release 11;\r\ndetail(height=20)\r\n"
                         u"table(column=(type=char(20) name=name dbname=\"emp.name\")\r\n"
                         u" column=(type=long dbname=\"emp.n\"))\r\n");
    ASSERT_NE(plain.get(), nullptr) << plain.error();
    const int32_t one = 1;
    plain.AddRow(u"AT&amp;T&nbsp;<b>", &one);
    EXPECT_EQ(save(plain.get(), 14, "items.html"), 1);
    EXPECT_EQ(cells("items.html"),
              "{\"tags\": [\"table\", \"td\", \"th\", \"title\", \"tr\"], \"rows\": [[\"name\", \"n\"], "
              "[\"AT&amp;T&nbsp;<b>\", \"1\"]]}\n")
        << bytes("items.html");
}

TEST_F(HtmlSave, AnInteractivePageReplacesTheOldFileWithItsFormsAndScript) {
    StaffReport interactive(std::u16string(kStaff).replace(std::u16string(kStaff).find(u"units=1"), 7,
                                                              u"units=1 htmltf=yes"));
    ASSERT_NE(interactive.get(), nullptr) << interactive.error();
    shown.clear();
    std::ofstream(dir / "old") << "old";
    EXPECT_EQ(save(interactive.get(), 16, "old"), 0);
    const std::string page = bytes("old");
    EXPECT_NE(page.find("NAME=\"htmltf_submitForm\""), std::string::npos) << page;
    EXPECT_NE(page.find("NAME=\"htmltf_dataForm\""), std::string::npos);
    EXPECT_NE(page.find("var htmltf = "), std::string::npos);
    EXPECT_TRUE(shown.empty());
}

// A save asked for while the report is being rendered (an expression's Describe of
// its own page) writes nothing, keeps the old file and tells nobody: no output is
// missing, the rendering is only not begun again.
TEST_F(HtmlSave, ASaveFromInsideTheReportsOwnRenderingWritesNothing) {
    std::ofstream(dir / "old") << "old";
    shown.clear();
    {
        TFRenderScope rendering(staff.get());
        ASSERT_TRUE(rendering.entered());
        EXPECT_EQ(save(staff.get(), 16, "old"), -1);
    }
    EXPECT_EQ(bytes("old"), "old");
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_EQ(save(staff.get(), 16, "old"), 2);
}

}  // namespace
