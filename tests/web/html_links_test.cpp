// Links on an HTML page: an object's html.link with its html.linkargs evaluated for
// each row and URL-encoded ("NULL" for a null value), after "?" or "&"; an address
// from data is attribute-escaped, and one that names a script or data scheme is no
// link; a linked picture stands inside its anchor. python's HTML parser reads each
// anchor's address and text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/shr/wstr.h"
#include "tests/describe/report_requests.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/html/link_address.h"

namespace {

const char16_t* const kLinks =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(20) name=name dbname=\"name\") column=(type=char(40) name=url dbname=\"url\")"
    u" column=(type=long name=n dbname=\"n\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"96\" name=name html.link=\"emp.asp?x=1\""
    u" html.linkargs=\"who=name|n=n\")\r\n"
    u"column(band=detail id=2 x=\"100\" y=\"0\" height=\"16\" width=\"96\" name=url html.link=\"x~turl\")\r\n"
    u"text(band=detail x=\"200\" y=\"0\" height=\"16\" width=\"40\" text=\"Go\" name=t html.link=\"page.html\""
    u" html.linkargs=\"n=n * 2\" html.linktarget=\"_top\")\r\n"
    u"bitmap(band=detail x=\"300\" y=\"0\" height=\"16\" width=\"16\" filename=\"pics\\logo.gif\" name=b"
    u" html.link=\"home.html\")\r\n";

// Prints each anchor of an HTML file as "address | target | text" and each image
// with the anchor it stands in.
const char* const kReadAnchors = R"(import html.parser, sys
class Anchors(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.open = None
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'a': self.open = [a.get('href'), a.get('target') or '', '']
        elif tag == 'img': print('img ' + a.get('src') + (' in ' + self.open[0] if self.open else ''))
    def handle_endtag(self, tag):
        if tag == 'a' and self.open: print(' | '.join(self.open)); self.open = None
    def handle_data(self, data):
        if self.open: self.open[2] += data
p = Anchors(); p.feed(open(sys.argv[1], encoding='utf-8').read())
)";

class HtmlLinks : public testtools::ScratchDirTest {
protected:
    HtmlLinks() : ScratchDirTest("html_links_") {}
    std::string anchors(const std::string& page) {
        std::ofstream(dir / "page.html", std::ios::binary) << page;
        std::ofstream(dir / "anchors.py") << kReadAnchors;
        return testtools::run("python3 '" + (dir / "anchors.py").string() + "' '" + (dir / "page.html").string() +
                              "' 2>&1");
    }
};

TEST_F(HtmlLinks, LinksCarryTheirArgumentsAndNoScriptFromData) {
    CompiledReport report(kLinks);
    ASSERT_NE(report.get(), nullptr) << report.error();
    TFDataBuffer* rows = report.primary();
    ZVHeap* heap = report.get()->heap;
    auto text = [heap](const char16_t* t) { return zvshrPoolStrDup(heap, t, 0); };
    rows->InsertRowAt(0, 1, text(u"a b&c"));
    rows->SetItem(0, 2, text(u"javascript:x()"));
    rows->SetItem(0, 3, heapValue(report.get(), int32_t(7)));
    rows->InsertRowAt(1, 2, text(u"  JavaScript:alert(1)"));
    rows->InsertRowAt(2, 1, text(u"Ann"));
    rows->SetItem(2, 2, text(u"http://e/?q=\"1\"><b>"));
    const std::string page = describetest::describeString(report.get(), u"tabulaform.data.htmltable");
    EXPECT_EQ(anchors(page),
              "emp.asp?x=1&who=a%20b%26c&n=7 |  | a b&c\n"
              "page.html?n=14 | _top | Go\n"
              "img pics/logo.gif in home.html\n"
              "home.html |  | \n"
              "emp.asp?x=1&who=NULL&n=NULL |  | \n"
              "page.html?n=NULL | _top | Go\n"
              "img pics/logo.gif in home.html\n"
              "home.html |  | \n"
              "emp.asp?x=1&who=Ann&n=NULL |  | Ann\n"
              "http://e/?q=\"1\"><b> |  | http://e/?q=\"1\"><b>\n"
              "page.html?n=NULL | _top | Go\n"
              "img pics/logo.gif in home.html\n"
              "home.html |  | \n")
        << page;
    // The script addresses show as the texts they are.
    EXPECT_NE(page.find("<TD>javascript:x()</TD>"), std::string::npos) << page;
    EXPECT_NE(page.find("<TD>  JavaScript:alert(1)</TD>"), std::string::npos) << page;
}

TEST(HtmlLinkSchemes, ScriptAndDataSchemesAreKnownInAnyCaseAfterBlanks) {
    const struct {
        const char16_t* address;
        bool script;
    } cases[] = {
        {u"javascript:x()", true}, {u" \tJAVASCRIPT:x", true}, {u"vbscript:x", true}, {u"Data:text/html,x", true},
        {u"http://javascript:x", false}, {u"page.html?javascript:", false}, {u"", false}, {u"java script:x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFLinkAddresses::NamesScriptScheme(c.address), c.script) << zvshrUtf16ToUtf8(c.address);
}

}  // namespace
