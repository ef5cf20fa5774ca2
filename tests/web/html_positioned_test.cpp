// The HTML 4.0 page in the absolutely positioned layout: each band a SPAN below the
// one before it, growing to hold objects that reach below it, the objects placed
// inside it, the body in a DIV as high as the bands; the lengths of data and of
// other bands untouched by a band's growth; Netscape 4 in a layer. python's HTML
// parser reads the bands back, and Chromium lays them out where their styles say.
// Also the 4.0 writer's elements and the report's units while it lives.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/attach_settings.h"
#include "definition/web_blocks.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/cell_style.h"
#include "web/html40_tag_writer.h"
#include "web/html_gen_args.h"
#include "web/html_page.h"

namespace {

// Pixels. The n column reaches 10 pixels below its 20-pixel detail band.
const char16_t* const kStaff =
    u"release 11;\r\n"
    u"tabulaform(units=1 color=16777215)\r\n"
    u"header(height=20 color=\"255\")\r\n"
    u"detail(height=20 color=\"65280\")\r\n"
    u"summary(height=20 color=\"16711680\")\r\n"
    u"table(column=(type=char(40) name=name dbname=\"name\") column=(type=long name=n dbname=\"n\"))\r\n"
    u"text(band=header x=\"0\" y=\"2\" height=\"16\" width=\"96\" text=\"Name\" name=t_name)\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"96\" name=name)\r\n"
    u"column(band=detail id=2 x=\"120\" y=\"0\" height=\"30\" width=\"50\" name=n)\r\n"
    u"text(band=summary x=\"8\" y=\"2\" height=\"16\" width=\"60\" text=\"End\" name=t_end)\r\n";

class StaffReport : public CompiledReport {
public:
    using CompiledReport::CompiledReport;
    void AddRow(const char16_t* name, int32_t n) {
        TFDataBuffer* p = primary();
        const uint32_t row = p->rowCount();
        p->InsertRowAt(row, 1, heapText(get(), name));
        p->SetItem(row, 2, heapValue(get(), n));
    }
};

std::u16string withSettings(const char16_t* definition, const char16_t* settings, const char16_t* from = nullptr,
                            const char16_t* to = nullptr) {
    std::u16string text = definition;
    if (from) text.replace(text.find(from), std::u16string_view(from).size(), to);
    return text + settings;
}

// Prints the band SPANs of a page (the SPANs whose parent is no SPAN) as
// "top height | text of each object SPAN, joined by |"; then "wrapper STYLE".
const char* const kReadBands = R"(import html.parser, sys, re
def length(style, name):
    m = re.search(r'(?:^|[;\s])' + name + r':\s*(-?[0-9.]+)(px|in)', style)
    return m.group(1) if m else '-'
class Bands(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.stack = []; self.bands = []; self.wrapper = None
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        style = a.get('style') or ''
        if tag == 'div' and 'position:relative' in style and self.wrapper is None: self.wrapper = style
        if tag == 'span':
            if not any(t == 'span' for t, _ in self.stack):
                self.bands.append([length(style, 'top') + ' ' + length(style, 'height'), []])
            else:
                self.bands[-1][1].append('')
        self.stack.append((tag, style))
    def handle_endtag(self, tag):
        while self.stack:
            t, _ = self.stack.pop()
            if t == tag: break
    def handle_data(self, data):
        if len([t for t, _ in self.stack if t == 'span']) >= 2: self.bands[-1][1][-1] += data
b = Bands(); b.feed(open(sys.argv[1], encoding='utf-8').read())
for top, texts in b.bands: print(top + ' | ' + '|'.join(texts))
print('wrapper ' + str(b.wrapper))
)";

class HtmlPositioned : public testtools::ScratchDirTest {
protected:
    HtmlPositioned() : ScratchDirTest("html_positioned_") {}
    // The page body of the report.
    std::string body(TFReportRecord* record) {
        std::u16string title, text;
        const char16_t* missing = tfRendererGetHTML(record, false, true, &title, &text);
        EXPECT_EQ(missing, nullptr) << (missing ? zvshrUtf16ToUtf8(missing) : "");
        return "<html><body>" + zvshrUtf16ToUtf8(text.c_str()) + "</body></html>";
    }
    std::string read(const std::string& page, const char* script = kReadBands) {
        std::ofstream(dir / "page.html", std::ios::binary) << page;
        std::ofstream(dir / "read.py") << script;
        return testtools::run("python3 '" + (dir / "read.py").string() + "' '" + (dir / "page.html").string() +
                              "' 2>&1");
    }
    std::string lint(const std::string& page) {
        std::ofstream(dir / "lint.html", std::ios::binary) << page;
        return testtools::run("xmllint --html --noout '" + (dir / "lint.html").string() + "' 2>&1");
    }
};

TEST_F(HtmlPositioned, BandsStandBelowEachOtherAndGrowToHoldTheirObjects) {
    StaffReport staff(withSettings(kStaff, u"htmlgen(htmlVersion=\"4.0\")\r\n"));
    ASSERT_NE(staff.get(), nullptr) << staff.error();
    staff.AddRow(u"Ann <A&B>", 7);
    staff.AddRow(u"\u00e9 \" onmouseover=\"x", 8);
    const std::string page = body(staff.get());
    // The header keeps its height; each detail band grows to the 30 pixels of its
    // objects and the bands after it move down.
    EXPECT_EQ(read(page),
              "0 20 | Name\n"
              "20 30 | Ann <A&B>|7\n"
              "50 30 | \u00e9 \" onmouseover=\"x|8\n"
              "80 20 | End\n"
              "wrapper position:relative; height:100px; width:170px;background-color:#ffffff\n");
    EXPECT_EQ(lint(page), "");
    // The resolution the report measures at is its own again.
    EXPECT_EQ(staff.get()->resolutionY[0], 96);
}

TEST_F(HtmlPositioned, ABandsGrowthChangesNoOtherLengthOfThePage) {
    // A detail band of no height, and data that reads as the lengths of bands.
    StaffReport staff(withSettings(kStaff, u"htmlgen(htmlVersion=\"4.0\")\r\n", u"detail(height=20",
                                   u"detail(height=0"));
    ASSERT_NE(staff.get(), nullptr) << staff.error();
    staff.AddRow(u"0px", 1);
    staff.AddRow(u"-20px", 2);
    const std::string page = body(staff.get());
    EXPECT_EQ(read(page),
              "0 20 | Name\n"
              "20 30 | 0px|1\n"
              "50 30 | -20px|2\n"
              "80 20 | End\n"
              "wrapper position:relative; height:100px; width:170px;background-color:#ffffff\n");
    // The header text still stands at the band's left edge.
    EXPECT_NE(page.find("left:0px; top:2px"), std::string::npos) << page;
}

TEST_F(HtmlPositioned, AnAutosizedTextGrowsItsRowToTheLinesItWrapsTo) {
    // The name column autosizes in an autosizing detail band, 60 pixels wide.
    std::u16string text = withSettings(kStaff, u"htmlgen(htmlVersion=\"4.0\")\r\n", u"detail(height=20",
                                       u"detail(height.autosize=yes height=20");
    const std::u16string name = u"height=\"16\" width=\"96\" name=name)";
    text.replace(text.find(name), name.size(),
                 u"height=\"16\" width=\"60\" name=name height.autosize=yes font.face=\"Arial\" font.height=\"-10\")");
    const std::u16string n = u"height=\"30\" width=\"50\" name=n";
    text.replace(text.find(n), n.size(), u"height=\"16\" width=\"50\" name=n");
    StaffReport staff(text);
    ASSERT_NE(staff.get(), nullptr) << staff.error();
    staff.AddRow(u"Ann", 1);
    staff.AddRow(u"one two three four five six seven eight", 2);
    std::istringstream bands(read(body(staff.get())));
    std::string header, shortRow, longRow, summary;
    std::getline(bands, header);
    std::getline(bands, shortRow);
    std::getline(bands, longRow);
    std::getline(bands, summary);
    // A short name keeps the design height; a long one wraps to several lines, its
    // band grows to hold them and the band below moves down.
    EXPECT_EQ(shortRow, "20 20 | Ann|1");
    int top = 0, height = 0, summaryTop = 0;
    ASSERT_EQ(std::sscanf(longRow.c_str(), "%d %d", &top, &height), 2) << longRow;
    EXPECT_EQ(top, 40);
    EXPECT_GE(height, 4 * 13) << longRow;
    ASSERT_EQ(std::sscanf(summary.c_str(), "%d", &summaryTop), 1) << summary;
    EXPECT_EQ(summaryTop, top + height) << summary;
}

TEST_F(HtmlPositioned, ABackdropOfNoHeightCoversTheWholePage) {
    constexpr int kRenderBackground = 0x22, kRenderForeground = 0x23;
    for (const char16_t* backdrop : {u"background", u"foreground"}) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(backdrop));
        // Backdrop bands have no height of their own.
        StaffReport staff(withSettings(kStaff,
                                       (u"text(band=" + std::u16string(backdrop) +
                                        u" x=\"200\" y=\"0\" height=\"16\" width=\"60\" text=\"Draft\" name=t_draft)\r\n"
                                        u"htmlgen(htmlVersion=\"4.0\")\r\n")
                                           .c_str()));
        ASSERT_NE(staff.get(), nullptr) << staff.error();
        TFHtmlGenRuntime* runtime = tfEnsureWebBlockRecord(staff.get(), TF_WEB_HTMLGEN)->runtime;
        runtime->switches[kRenderBackground] = runtime->switches[kRenderForeground] = 1;
        staff.AddRow(u"Ann", 1);
        staff.AddRow(u"Bob", 2);
        const std::string bands = read(body(staff.get()));
        // The backdrop stands at the top, as high as the page's bands; the bands keep
        // their heights, and no other length changes.
        EXPECT_NE(bands.find("0 100 | Draft\n"), std::string::npos) << bands;
        EXPECT_NE(bands.find("0 20 | Name\n"), std::string::npos) << bands;
        EXPECT_NE(bands.find(" 30 | Ann|1\n"), std::string::npos) << bands;
        EXPECT_NE(bands.find("wrapper position:relative; height:100px;"), std::string::npos) << bands;
    }
}

TEST_F(HtmlPositioned, ChromiumPlacesEachBandWhereItsStyleSays) {
    StaffReport staff(withSettings(kStaff, u"htmlgen(htmlVersion=\"4.0\")\r\n"));
    ASSERT_NE(staff.get(), nullptr) << staff.error();
    staff.AddRow(u"Ann", 7);
    staff.AddRow(u"Bo", 8);
    std::u16string title, text;
    ASSERT_EQ(tfRendererGetHTML(staff.get(), false, true, &title, &text), nullptr);
    testtools::BrowserPage page;
    page.name = "bands";
    page.body = zvshrUtf16ToUtf8(text.c_str());
    page.driver = R"(
var wrapper = document.querySelector('div[style*="position:relative"]');
var origin = wrapper.getBoundingClientRect(), bands = [];
Array.prototype.forEach.call(wrapper.children, function (band) {
  if (band.tagName != 'SPAN') return;
  var box = band.getBoundingClientRect();
  bands.push(Math.round(box.top - origin.top) + ' ' + Math.round(box.height) + ' ' +
             getComputedStyle(band).backgroundColor);
});
tfReport({bands: bands.join('|'), height: String(Math.round(origin.height))});
)";
    auto findings = testtools::runBrowserPages(dir, {page})["bands"];
    EXPECT_EQ(findings["errors"], "");
    EXPECT_EQ(findings["bands"],
              "0 20 rgb(255, 0, 0)|20 30 rgb(0, 255, 0)|50 30 rgb(0, 255, 0)|80 20 rgb(0, 0, 255)");
    EXPECT_EQ(findings["height"], "100");
}

TEST_F(HtmlPositioned, TheWrapperFollowsTheBrowser) {
    const struct {
        const char16_t* settings;
        bool layer;
        const char* width;   // of a page whose objects show nothing
    } cases[] = {
        {u"htmlgen(browser=\"Mozilla/4.7 [en] (WinNT; I)\" netscapeLayers=\"1\")\r\n", true, nullptr},
        {u"htmlgen(browser=\"Mozilla/5.0 (X11; Linux x86_64; rv:100.0) Gecko/20100101 Firefox/100.0\")\r\n", false,
         "width:100%"},
        {u"htmlgen(browser=\"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)\")\r\n", false, "width:"},
    };
    for (const auto& c : cases) {
        // Every object hidden: the content has no width.
        std::u16string definition = withSettings(kStaff, c.settings);
        for (const char16_t* name : {u"name=t_name)", u"name=name)", u"name=n)", u"name=t_end)"}) {
            const size_t at = definition.find(name);
            definition.insert(at + std::u16string_view(name).size() - 1, u" visible=\"0\"");
        }
        StaffReport staff(definition);
        ASSERT_NE(staff.get(), nullptr) << staff.error();
        staff.AddRow(u"Ann", 7);
        const std::string page = body(staff.get());
        EXPECT_EQ(page.find("<ILAYER") != std::string::npos, c.layer) << page;
        EXPECT_EQ(page.find("position:relative") != std::string::npos, !c.layer) << page;
        if (c.layer) {
            // Netscape 4 takes no IDs: its positions are layer rules of the style block.
            EXPECT_NE(page.find("#layer"), std::string::npos) << page;
            EXPECT_EQ(page.find("STYLE=\"position"), std::string::npos) << page;
        } else {
            EXPECT_NE(page.find(c.width), std::string::npos) << page;
        }
    }
}

// Lines as rules of at most 100 pixels, a rectangle as a framed DIV, a group box as
// a frame and its caption; an ellipse writes nothing.
const char16_t* const kShapes =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=300)\r\n"
    u"table(column=(type=long name=n dbname=\"n\"))\r\n"
    u"line(name=tall band=detail x1=\"10\" y1=\"0\" x2=\"10\" y2=\"250\" pen.style=\"0\" pen.width=\"3\")\r\n"
    u"line(name=even band=detail x1=\"20\" y1=\"0\" x2=\"20\" y2=\"200\" pen.style=\"0\" pen.width=\"1\")\r\n"
    u"line(name=short band=detail x1=\"30\" y1=\"0\" x2=\"30\" y2=\"100\" pen.style=\"0\" pen.width=\"1\")\r\n"
    u"line(name=slant band=detail x1=\"40\" y1=\"0\" x2=\"90\" y2=\"50\" pen.style=\"0\" pen.width=\"1\")\r\n"
    u"rectangle(name=box band=detail x=\"100\" y=\"10\" height=\"20\" width=\"30\" brush.color=\"0\""
    u" brush.hatch=\"6\" pen.style=\"0\" pen.width=\"2\" pen.color=\"255\")\r\n"
    u"ellipse(name=oval band=detail x=\"140\" y=\"10\" height=\"20\" width=\"30\")\r\n"
    u"groupbox(name=frame band=detail x=\"200\" y=\"10\" height=\"80\" width=\"90\" text=\"Totals &amp; more\""
    u" border=\"5\" font.face=\"Arial\" font.height=\"-10\")\r\n";

const char* const kReadShapes = R"(import html.parser, sys, re
def length(style, name):
    m = re.search(r'(?:^|[;\s])' + name + r':\s*(-?[0-9.]+)px', style)
    return m.group(1) if m else '-'
class Shapes(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.out = []; self.text = None
    def handle_starttag(self, tag, attrs):
        style = dict(attrs).get('style') or ''
        if tag in ('hr', 'div', 'fieldset', 'legend') and not (tag == 'div' and 'position:relative' in style):
            self.out.append(tag + ' ' + length(style, 'left') + ',' + length(style, 'top') + ' ' +
                            length(style, 'width') + 'x' + length(style, 'height'))
    def handle_data(self, data):
        if data.strip() and self.out: self.out[-1] += ' "' + data.strip() + '"'
p = Shapes(); p.feed(open(sys.argv[1], encoding='utf-8').read())
print('\n'.join(p.out))
)";

TEST_F(HtmlPositioned, ShapesAreRulesAndFrames) {
    const struct {
        const char16_t* browser;
        const char* frame;   // how the group box is written
    } cases[] = {
        {u"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)",
         // The caption measures wider than the frame less 12 pixels: it is cut there.
         "fieldset 200,10 90x80\nlegend -,- 78x- \"Totals & more\""},
        {u"Mozilla/5.0 (X11; Linux x86_64; rv:100.0) Gecko/20100101 Firefox/100.0",
         // The frame half the caption's measured 15-pixel line and a pixel down, the
         // caption on its edge as high as it measures.
         "div 200,18 90x73\ndiv 209,10 81x15 \"Totals & more\""},
    };
    for (const auto& c : cases) {
        CompiledReport report(std::u16string(kShapes) + u"htmlgen(browser=\"" + c.browser + u"\")\r\n");
        ASSERT_NE(report.get(), nullptr) << report.error();
        report.primary()->InsertRowAt(0, 1, nullptr);
        const std::string page = body(report.get());
        EXPECT_EQ(read(page, kReadShapes),
                  // 250 pixels: 100, 100 and 50; 200: 100, 100 and 0; 100: one rule. A
                  // solid pen makes a vertical rule as wide as the pen; a slanted
                  // line has no height, so it is not written.
                  "hr 10,0 3x100\nhr 10,100 3x100\nhr 10,200 3x50\n"
                  "hr 20,0 1x100\nhr 20,100 1x100\nhr 20,200 1x0\n"
                  "hr 30,0 1x100\n"
                  "div 100,10 30x20\n" +
                      std::string(c.frame) + "\n")
            << page;
        // A black brush is the colour 1, which no style takes for "no colour".
        EXPECT_NE(page.find("background-color:#010000"), std::string::npos) << page;
        EXPECT_NE(page.find("BORDER-STYLE:solid;BORDER-WIDTH:2px}"), std::string::npos) << page;
        EXPECT_EQ(lint(page), "");
    }
}

TEST_F(HtmlPositioned, ALabelSheetHasAFrameAtEachLabelsPlace) {
    // Three labels across and two down, 100 by 50 pixels, 10 apart across and 5 down.
    CompiledReport labels(u"release 11;\r\ntabulaform(units=1 processing=2 label.width=100 label.height=50 "
                          u"label.columns=3 label.columns.spacing=10 label.rows=2 label.rows.spacing=5)\r\n"
                          u"detail(height=50)\r\ntable(column=(type=char(10) name=a dbname=\"a\"))\r\n"
                          u"column(band=detail id=1 x=\"4\" y=\"4\" height=\"16\" width=\"90\" name=a)\r\n"
                          u"htmlgen(htmlVersion=\"4.0\")\r\n");
    ASSERT_NE(labels.get(), nullptr) << labels.error();
    labels.primary()->InsertRowAt(0, 1, heapText(labels.get(), u"x"));
    // Before the sheet's cells are counted each row is a label of its own.
    EXPECT_EQ(read(body(labels.get()), kReadShapes), "div 0,0 101x50 \"x\"\n");
    // A sheet of six cells: the page steps six rows at a time.
    labels.get()->labelCopies = 6;
    const std::string page = body(labels.get());
    EXPECT_EQ(read(page, kReadShapes),
              "div 0,0 101x50\ndiv 110,0 101x50\ndiv 220,0 101x50\n"
              // The label's text (in a SPAN, not listed) follows the frames.
              "div 0,55 101x50\ndiv 110,55 101x50\ndiv 220,55 101x50 \"x\"\n")
        << page;
    // The frames are drawn solid, one pixel wide, and the page is as wide as they are.
    EXPECT_NE(page.find("BORDER-STYLE:solid;BORDER-WIDTH:1px"), std::string::npos) << page;
    EXPECT_NE(page.find("width:321px"), std::string::npos) << page;
    EXPECT_EQ(lint(page), "");
}

TEST_F(HtmlPositioned, TextsKeepTheirBlanksForNetscapeAndAreClippedOnceAPageIsPositioned) {
    const int32_t clipping = tfHtmlClipText;
    tfHtmlClipText = 0;
    StaffReport staff(withSettings(kStaff, u"compute(band=summary x=\"100\" y=\"2\" height=\"16\" width=\"90\""
                                           u" format=\"[general]\" expression=\"'x  y'\" name=c_blank)\r\n"
                                           u"htmlgen(browser=\"Mozilla/5.0 (X11; Linux x86_64; rv:100.0) Gecko/20100101 "
                                           u"Firefox/100.0\")\r\n",
                                   u"text=\"End\"", u"text=\"E   nd\" font.face=\"Arial\" font.height=\"-10\""));
    ASSERT_NE(staff.get(), nullptr) << staff.error();
    staff.AddRow(u"A  B", 1);
    // A 3.2 page leaves the switch alone.
    StaffReport plain(kStaff);
    ASSERT_NE(plain.get(), nullptr) << plain.error();
    body(plain.get());
    EXPECT_EQ(tfHtmlClipText, 0);

    const std::string page = body(staff.get());
    EXPECT_EQ(tfHtmlClipText, 1);
    // Every blank of a definition's text and of a computed result; an item keeps its own.
    EXPECT_NE(page.find(">E&nbsp;&nbsp;&nbsp;nd</SPAN>"), std::string::npos) << page;
    EXPECT_NE(page.find(">x&nbsp;&nbsp;y</SPAN>"), std::string::npos) << page;
    EXPECT_NE(page.find(">A  B</SPAN>"), std::string::npos) << page;
    // One-line texts are cut at their cells and break anywhere.
    EXPECT_NE(page.find("OVERFLOW:hidden;COLOR:#000000}"), std::string::npos) << page;
    EXPECT_NE(page.find("OVERFLOW:hidden;COLOR:#000000;font-size:10pt;font-family:Arial;FONT-STYLE:normal;"
                        "FONT-WEIGHT:normal;TEXT-DECORATION:none;TEXT-ALIGN:left;WORD-BREAK:break-all}"),
              std::string::npos)
        << page;
    EXPECT_EQ(read(page), "0 20 | Name\n20 30 | A  B|1\n50 20 | E\u00a0\u00a0\u00a0nd|x\u00a0\u00a0y\n"
                          "wrapper position:relative; height:70px; width:190px;background-color:#ffffff\n");
    tfHtmlClipText = clipping;
}

// Two rows across, in the positioned and in the table layout.
TEST_F(HtmlPositioned, AComputedResultKeepsEveryBlankOfItsWholeText) {
    // The result is far longer than any column's value, and made of data.
    StaffReport staff(withSettings(kStaff, u"compute(band=detail x=\"200\" y=\"0\" height=\"16\" width=\"90\""
                                           u" format=\"[general]\" expression=\"fill(name + '  ', 3998)\" name=c_long)\r\n"
                                           u"htmlgen(browser=\"Mozilla/5.0 (X11; Linux x86_64; rv:100.0) Gecko/20100101 "
                                           u"Firefox/100.0\")\r\n"));
    ASSERT_NE(staff.get(), nullptr) << staff.error();
    staff.AddRow(u"AT&amp;T <b>", 1);
    std::string expected;
    const std::string unit = "AT&amp;amp;T&nbsp;&lt;b&gt;&nbsp;&nbsp;";
    const size_t unitLength = std::string("AT&amp;T <b>  ").size();
    for (size_t n = 0; n < 3998 / unitLength; ++n) expected += unit;
    const std::string rest = std::string("AT&amp;T <b>  ").substr(0, 3998 % unitLength);
    expected += rest == "AT&amp;T" ? "AT&amp;amp;T" : "?";
    const std::string page = body(staff.get());
    EXPECT_NE(page.find(">" + expected + "</SPAN>"), std::string::npos) << page.substr(0, 2000);
}

TEST_F(HtmlPositioned, EachColumnOfABandOfTwoRowsAcrossShowsTheRowOfItsPlace) {
    const std::u16string definition =
        u"release 11;\r\ntabulaform(units=1 rows_per_detail=2)\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(10) name=name dbname=\"name\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"60\" name=left)\r\n"
        u"column(band=detail id=1 x=\"100\" y=\"0\" height=\"16\" width=\"60\" name=right row_in_detail=2)\r\n";
    CompiledReport positioned(definition + u"htmlgen(htmlVersion=\"4.0\")\r\n"), table(definition);
    for (CompiledReport* report : {&positioned, &table}) {
        ASSERT_NE(report->get(), nullptr) << report->error();
        for (const char16_t* name : {u"a", u"b", u"c", u"d", u"e"}) {
            TFDataBuffer* p = report->primary();
            p->InsertRowAt(p->rowCount(), 1, heapText(report->get(), name));
        }
    }
    // The last line holds one row: its second place stays empty.
    EXPECT_EQ(read(body(positioned.get())), "0 20 | a|b\n20 20 | c|d\n40 20 | e\n"
                                             "wrapper position:relative; height:60px; width:160px\n");
    const std::string page = body(table.get());
    for (const char* line : {"<TD>a</TD>\r\n    <TD></TD>\r\n    <TD>b</TD>", "<TD>c</TD>\r\n    <TD></TD>\r\n    <TD>d</TD>",
                             "<TD>e</TD>\r\n    <TD></TD>\r\n    <TD></TD>"})
        EXPECT_NE(page.find(line), std::string::npos) << line << "\n" << page;
}

TEST(Html40Writer, PlacesElementsByTheirStyle) {
    CompiledReport pixels(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
                          u"table(column=(type=long name=n dbname=\"n\"))\r\n");
    CompiledReport inches(u"release 11;\r\ntabulaform(units=2)\r\ndetail(height=200)\r\n"
                          u"table(column=(type=long name=n dbname=\"n\"))\r\n");
    ASSERT_TRUE(pixels.get() && inches.get());
    TFCellStyle placed;
    tfInitCellRecord(&placed);
    placed.left = 10;
    placed.top = 1250;
    placed.width = 30;
    placed.height = 5;
    placed.noRule = 0;
    TFCellStyle readOnly;
    tfInitCellRecord(&readOnly);
    readOnly.tabIndex = 32766;
    const auto written = [](TFReportRecord* record, bool netscape, int version, auto write) {
        ZVHeap* heap = record->heap;
        TFAbsoluteUnits units(record);
        TFHTML40 writer(record, u"htmltf", !netscape, netscape, false, units);
        writer.SetBrowserVersion(version);
        write(writer);
        TFTextBuffer out{heap, 0, nullptr, 0, 0};
        writer.WriteDocument(&out);
        std::string text = zvshrUtf16ToUtf8(out.text);
        zvshrPoolFree(heap, out.text);
        return text;
    };
    const auto span = [&](TFHTML32& w) {
        w.WriteSpanStart(nullptr, &placed, nullptr, u"a\"b");
        w.WriteSpanEnd();
    };
    std::string page = written(pixels.get(), false, 6, span);
    EXPECT_NE(page.find("<SPAN ID=\"a&quot;b\" CLASS=htmltf"), std::string::npos) << page;
    EXPECT_NE(page.find(" STYLE=\"position:absolute; left:10px; top:1250px; width:30px; height:5px\"></SPAN>"),
              std::string::npos)
        << page;
    // Thousandths of an inch in a report of inches.
    page = written(inches.get(), false, 6, span);
    EXPECT_NE(page.find("left:0.010in; top:1.250in; width:0.030in; height:0.005in"), std::string::npos) << page;
    // Netscape 4: no ID, the position in a layer rule named by the element.
    page = written(pixels.get(), true, 4, span);
    EXPECT_EQ(page.find("ID=\"a"), std::string::npos) << page;
    const size_t rule = page.find("#layer");
    ASSERT_NE(rule, std::string::npos) << page;
    const std::string layer = page.substr(rule + 1, page.find(' ', rule) - rule - 1);
    EXPECT_NE(page.find("{position:absolute; left:10px; top:1250px; width:30px; height:5px}"), std::string::npos)
        << page;
    EXPECT_NE(page.find(" ID=" + layer + ">"), std::string::npos) << page;

    // A cell without focus is read-only where its tab index is asked for.
    page = written(pixels.get(), false, 6, [&](TFHTML32& w) { w.WriteImage(u"p.gif", nullptr, -1, -1, nullptr, &readOnly, false); });
    EXPECT_NE(page.find("TABINDEX=-32766"), std::string::npos) << page;
    EXPECT_NE(page.find(" READONLY>"), std::string::npos) << page;
    page = written(pixels.get(), false, 6, [&](TFHTML32& w) {
        w.WriteFieldsetStart(nullptr, nullptr, u"box");
        w.WriteLegendStart(nullptr, nullptr, nullptr);
        w.WriteText(u"Caption");
        w.WriteLegendEnd();
        w.WriteFieldsetEnd();
    });
    EXPECT_NE(page.find("<FIELDSET ID=\"box\">\r\n<LEGEND>\r\nCaption</LEGEND>\r\n</FIELDSET>\r\n"), std::string::npos)
        << page;
}

TEST(Html40Writer, AButtonHoldsItsPictureAndValueInsideItsBorder) {
    CompiledReport pixels(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
                          u"table(column=(type=long name=n dbname=\"n\"))\r\n");
    ASSERT_TRUE(pixels.get());
    for (const bool internetExplorer : {true, false}) {
        TFAbsoluteUnits units(pixels.get());
        TFHTML40 writer(pixels.get(), u"htmltf", internetExplorer, !internetExplorer, false, units);
        writer.SetBrowserVersion(6);
        TFCellStyle cell;
        tfInitCellRecord(&cell);
        cell.left = 40;
        cell.top = 10;
        cell.width = 80;
        cell.height = 25;
        char16_t events[] = u" onClick=\"go()\"";
        writer.WriteButtonElement(u"b\"1", u"Save & <Close>", u"pics/save.gif", events, &cell, u"TABINDEX=3");
        TFTextBuffer out{pixels.get()->heap, 0, nullptr, 0, 0};
        writer.WriteDocument(&out);
        const std::string page = zvshrUtf16ToUtf8(out.text);
        zvshrPoolFree(pixels.get()->heap, out.text);
        EXPECT_NE(page.find("<BUTTON TYPE=\"button\" NAME=\"b&quot;1\" TABINDEX=3 VALUE=\"Save &amp; &lt;Close&gt;\""),
                  std::string::npos)
            << page;
        EXPECT_NE(page.find(" onClick=\"go()\">"), std::string::npos) << page;
        // The picture and the value stand inside, 5 pixels smaller than the button.
        const std::string face = internetExplorer ? "left:0px; top:0px; width:75px; height:20px"
                                                  : "left:42px; top:12px; width:75px; height:20px";
        const size_t image = page.find("<IMG SRC=\"pics/save.gif\"");
        ASSERT_NE(image, std::string::npos) << page;
        EXPECT_NE(page.find(face, image), std::string::npos) << page;
        const size_t value = page.find("Save &amp; &lt;Close&gt;</DIV>");
        ASSERT_NE(value, std::string::npos) << page;
        EXPECT_GT(value, image);
        EXPECT_GT(page.find("</BUTTON>"), value) << page;
    }
}

TEST(Html40Writer, TheReportMeasuresInAbsoluteUnitsOnlyWhileItsPageIsWritten) {
    CompiledReport report(withSettings(kStaff, u"htmlgen(htmlVersion=\"4.0\")\r\n"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFReportRecord* record = report.get();
    ASSERT_EQ(record->resolutionX[0], 96);
    try {
        TFHTMLGenArgs args(record);
        ASSERT_TRUE(args.html40);
        EXPECT_EQ(record->resolutionX[0], 1000);
        EXPECT_EQ(record->resolutionY[1], 1000);
        // A writer made again for the page keeps the switch on.
        args.MakeWriter();
        EXPECT_EQ(record->resolutionY[0], 1000);
        throw std::runtime_error("an object writer failed");
    } catch (const std::runtime_error&) {
    }
    for (uint16_t dpi : {record->resolutionX[0], record->resolutionX[1], record->resolutionY[0], record->resolutionY[1]})
        EXPECT_EQ(dpi, 96);
}

}  // namespace
