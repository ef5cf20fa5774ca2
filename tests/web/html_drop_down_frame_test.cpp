// The frames a drop-down column's list stands in on an HTML page: a code table as a
// table of one row per entry with its ids, a drop-down report's rows, both inside the
// hidden IFRAME and DIV whose ids, size, colour, events and script the page's client
// object finds; python's html.parser reads them back. And when a page uses frames.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "definition/web_blocks.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/cell_style.h"
#include "web/drop_down_frames.h"
#include "web/html_gen_args.h"
#include "web/html_table_renderer.h"

namespace {

// One column whose code table has three entries, each a display text, a tab and a data value,
// closed by a slash: "Red" stands for R. The third display text holds a literal &amp; and a <b>,
// so a page that wrote it unescaped would read back differently. The text ends with a line break,
// so further blocks can be appended to it.
const char16_t* const kColours =
    u"release 11;\r\ntabulaform(units=1 color=16777215)\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=colour dbname=\"colour\" values=\"Red\tR/Green\tG/AT&amp;T <b>\tA/\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"96\" name=colour)\r\n";

// Walks the detail band's object list. The cast is made only once the kind says the object is a
// column. The result is null when the band has none, and the tests pass it on unchecked, so their
// definition must hold a column.
const TFColumnRecord* firstColumn(TFReportRecord* record) {
    for (TFObjectRecord* object = record->detailBand->firstObject; object; object = object->next)
        if (object->kind == TF_OBJ_COLUMN) return reinterpret_cast<const TFColumnRecord*>(object);
    return nullptr;
}

// Prints each element with an id as "tag id: text", and each style of the DIVs.
const char* const kReadIds = R"(import html.parser, sys
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.open = []
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if 'id' in a:
            self.open.append([tag, a['id'], '']); print(tag, a['id'], a.get('style') or '', 'onclick' in a)
    def handle_endtag(self, tag):
        if self.open and self.open[-1][0] == tag and tag == 'td':
            t = self.open.pop(); print('  ' + t[1] + ': ' + t[2])
    def handle_data(self, data):
        if self.open and self.open[-1][0] == 'td': self.open[-1][2] += data
P().feed(open(sys.argv[1], encoding='utf-8').read())
)";

class HtmlDropDownFrame : public testtools::ScratchDirTest {
protected:
    HtmlDropDownFrame() : ScratchDirTest("html_drop_down_") {}
    // Wraps the markup in a page and returns the id listing followed by whatever xmllint reports.
    // Standard error is merged into both, so a parse complaint ends up in the text and breaks an
    // exact comparison. Each call overwrites the two files, so a test can read several markups in
    // turn.
    std::string read(const std::u16string& markup) {
        // The stream is a temporary: it closes at the end of the statement, so the file is
        // complete before the commands open it.
        std::ofstream(dir / "frame.html", std::ios::binary) << "<html><body>" << zvshrUtf16ToUtf8(markup.c_str())
                                                            << "</body></html>";
        std::ofstream(dir / "read.py") << kReadIds;
        return testtools::run("python3 '" + (dir / "read.py").string() + "' '" + (dir / "frame.html").string() +
                              "' 2>&1; xmllint --html --noout '" + (dir / "frame.html").string() + "' 2>&1");
    }
};

// In the expected lines the two spaces after an id enclose an empty style, and False says the cell
// has no onclick. The ids count the entries from 0.
TEST_F(HtmlDropDownFrame, ACodeTableIsATableOfItsEntries) {
    CompiledReport report(kColours);
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFHTMLGenArgs args(report.get());
    args.styleSheet = false;
    args.MakeWriter();
    TFHTMLTableRenderer renderer(args);
    renderer.BeginReport(report.get());
    TFHTMLOutput output(report.get());
    renderer.WriteCodeTableValues(firstColumn(report.get()), &output, nullptr);
    // The values are data: shown as they are.
    EXPECT_EQ(read(output.text.text),
              "td htmltf_detail_0  False\n  htmltf_detail_0: Red\n"
              "td htmltf_detail_1  False\n  htmltf_detail_1: Green\n"
              "td htmltf_detail_2  False\n  htmltf_detail_2: AT&amp;T <b>\n");
}

// Two calls: the first with an object name that needs escaping, for the ids, the second with a
// plain name, for the rows and the script.
TEST_F(HtmlDropDownFrame, AListStandsInTheHiddenFrameTheClientShows) {
    CompiledReport report(kColours);
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFCellStyle cell;
    tfInitCellRecord(&cell);
    std::u16string markup, script;
    // The ids are attribute values: the page's object name cannot end or change them.
    tfWriteDropDownListFrame(report.get(), firstColumn(report.get()), &markup, &script, u"pg&lt;", u"colour", 120, 60,
                             &cell, 3);
    std::string frame = read(markup);
    // Cuts the listing before the first cell, leaving the IFRAME and the DIV. The parser decodes
    // attributes, so reading back pg&lt; proves the ampersand was escaped; written raw, it would
    // read pg<. Only the DIV has an onclick. #FFFFFF is the report's colour 16777215.
    EXPECT_EQ(frame.substr(0, frame.find("td ")),
              "iframe pg&lt;_colour_frame position:absolute;display:none; False\n"
              "div pg&lt;_colour_ddtf position:absolute;display:none;width:120px;height:60px;z-index:32767;"
              "border:1px solid black;overflow:auto;background-color:#FFFFFF; True\n")
        << frame;
    // Cleared so that the searches below see the second call's output alone.
    markup.clear();
    script.clear();
    // The last argument, 3, is the number of entries and comes back as the second argument of
    // addDropDownFrame.
    tfWriteDropDownListFrame(report.get(), firstColumn(report.get()), &markup, &script, u"pg", u"colour", 120, 60,
                             &cell, 3);
    frame = read(markup);
    EXPECT_EQ(frame.substr(frame.find("td ")),
              "td pg_colour_detail_0  False\n  pg_colour_detail_0: Red\n"
              "td pg_colour_detail_1  False\n  pg_colour_detail_1: Green\n"
              "td pg_colour_detail_2  False\n  pg_colour_detail_2: AT&amp;T <b>\n");
    // The frame's script tells the client of it with its rows, in the page and apart.
    EXPECT_NE(markup.find(u"pg_colour.addDropDownFrame('pg_colour', 3);"), std::u16string::npos)
        << zvshrUtf16ToUtf8(markup.c_str());
    EXPECT_NE(script.find(u"pg_colour.addDropDownFrame('pg_colour', 3);"), std::u16string::npos)
        << zvshrUtf16ToUtf8(script.c_str());
    // The separate script holds bare statements, with no element around them.
    EXPECT_EQ(script.find(u"<"), std::u16string::npos) << zvshrUtf16ToUtf8(script.c_str());
}

// The row's value already holds &amp;, so its ampersand is escaped once more and the markup has
// &amp;amp;. The one inserted row is the 1 in addDropDownFrame.
TEST_F(HtmlDropDownFrame, ADropDownReportsRowsStandInItsFrame) {
    CompiledReport child(kColours);
    ASSERT_NE(child.get(), nullptr) << child.error();
    child.primary()->InsertRowAt(0, 1, heapText(child.get(), u"AT&amp;T"));
    std::u16string markup, script;
    // A null return is the success case; anything else ends the test before the markup is read.
    ASSERT_EQ(tfWriteDropDownReportFrame(child.get(), &markup, &script, u"htmltf", u"colour", 96, 40, nullptr),
              nullptr);
    const std::string read_ = read(markup);
    EXPECT_NE(read_.find("div htmltf_colour_ddtf position:absolute;display:none;width:96px;height:40px;"),
              std::string::npos)
        << read_;
    // The child is written by its layout, its page object named after the column, and
    // the frame counts its rows.
    EXPECT_NE(markup.find(u">AT&amp;amp;T<"), std::u16string::npos) << zvshrUtf16ToUtf8(markup.c_str());
    EXPECT_NE(markup.find(u"htmltf_colour.addDropDownFrame('htmltf_colour', 1);"), std::u16string::npos)
        << zvshrUtf16ToUtf8(markup.c_str());
    // Also catches an error xmllint prints, since its messages are part of the text read back.
    EXPECT_EQ(read_.find("error"), std::string::npos) << read_;
}

}  // namespace

namespace {

// A resolver that resolves nothing: the cases need only a non-null pointer. It is stored as void*,
// so the compiler does not check its signature at the assignment.
int32_t noResolution(const char16_t*, char16_t*, uint32_t, uintptr_t, uintptr_t) { return 0; }

// The first case meets every condition; each later one changes a single thing (the resolver, the
// frames option, the switch, the browser) and must turn the frames off.
TEST(HtmlDropDownFrames, ArePageOnlyForInternetExplorerWithAResolver) {
    // An index into the runtime switches, not a bit mask.
    constexpr int kSuppressDynamicOptions = 0x2e;
    const char16_t* const msie = u"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";
    const struct {
        const char16_t* browser;
        const char16_t* frames;
        bool resolver, suppressed, used;
    } cases[] = {
        {msie, u"1", true, false, true},
        {msie, u"1", false, false, false},
        {msie, u"0", true, false, false},
        {msie, u"1", true, true, false},
        {u"Mozilla/5.0 (X11; Linux x86_64; rv:100.0) Gecko/20100101 Firefox/100.0", u"1", true, false, false},
    };
    for (const auto& c : cases) {
        CompiledReport report(std::u16string(kColours) + u"htmlgen(browser=\"" + c.browser +
                              u"\" generateDDTFFrames=\"" + c.frames + u"\")\r\n");
        ASSERT_NE(report.get(), nullptr) << report.error();
        if (c.resolver) report.get()->fileResolver = reinterpret_cast<void*>(&noResolution);
        // Set, like the resolver, before the arguments and the renderer are built from the report,
        // so both see its final state.
        tfEnsureWebBlockRecord(report.get(), TF_WEB_HTMLGEN)->runtime->switches[kSuppressDynamicOptions] =
            c.suppressed;
        TFHTMLGenArgs args(report.get());
        args.MakeWriter();
        TFHTMLTableRenderer renderer(args);
        renderer.BeginReport(report.get());
        EXPECT_EQ(renderer.UsesDropDownFrames(), c.used) << zvshrUtf16ToUtf8(c.browser) << " " << c.resolver;
    }
}

}  // namespace
