// A report's buttons on an XHTML page without client script: each is a placed link
// that reloads the page's self link with the button's action and the page's
// context, only for the actions the page's switches take; its caption aligned as
// the button sets it. xmllint takes each page and python's xml.etree reads it back.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "rows/report_items.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/html/html_renderer.h"
#include "web/render_walker.h"
#include "xhtml/xhtml_abs_renderer.h"
#include "xhtml/xhtml_gen_args.h"

namespace {

// A header button and a detail button of one action; HTMLGEN holds the htmlgen
// settings beside the client script's switch.
const char16_t* const kButtons =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=30)\r\ndetail(height=30)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"a\" key=yes))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"80\" tabsequence=10 name=a)\r\n"
    u"button(band=header name=h x=\"10\" y=\"2\" width=\"60\" height=\"20\" text=\"Top\" action=\"ACTION\")\r\n"
    u"button(band=detail name=b x=\"100\" y=\"4\" width=\"60\" height=\"20\" text=\"Go <&> on\" action=\"ACTION\")\r\n"
    u"htmlgen(generateJavaScript=\"0\" objectName=\"p\" HTMLGEN)\r\n";

// Per link of the page: the class of the division that places it, its address and
// its text; then "rule CLASS left top width text-align" of those divisions as the
// page's style rules give them.
const char* const kReadLinks = R"(import sys, re
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
rules = {}
for style in root.iter('style'):
    for line in (style.text or '').split('\n'):
        m = re.match(r'(.*?)\{(.*)\}$', line.strip())
        if not m: continue
        for selector in m.group(1).split(','):
            for decl in m.group(2).split(';'):
                if ':' in decl:
                    k, v = decl.split(':', 1)
                    rules.setdefault(selector.strip().lstrip('.'), {})[k.strip()] = v.strip()
placed = []
for div in root.iter('div'):
    for a in div.findall('a'):
        print('%s %s %s' % (div.get('class'), a.get('href'), ''.join(a.itertext())))
        placed.append(div.get('class'))
for c in placed:
    r = rules.get(c, {})
    print('rule %s %s' % (c, ' '.join(r.get(k, '-') for k in ('left', 'top', 'width', 'text-align'))))
)";

class XhtmlButtons : public testtools::ScratchDirTest {
protected:
    XhtmlButtons() : ScratchDirTest("xhtml_buttons_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        std::ofstream(dir / "links.py") << kReadLinks;
    }

    struct Page {
        std::string links;
        std::string context;   // the context a link of the page carries, URL-encoded
        std::string xmllint;
    };

    // The report with the button's action and the htmlgen settings over one row
    // "x", written without client script; `adjust` sets switches the settings do not.
    Page Write(const char16_t* action, const std::u16string& htmlgen,
               const std::function<void(TFXHTMLGenArgs&)>& adjust = nullptr,
               const std::function<void(TFReportRecord*)>& change = nullptr) {
        std::u16string text(kButtons);
        for (size_t at; (at = text.find(u"ACTION")) != std::u16string::npos;) text.replace(at, 6, action);
        text.replace(text.find(u"HTMLGEN"), 7, htmlgen);
        CompiledReport report(text);
        EXPECT_NE(report.get(), nullptr) << report.error();
        if (!report.get()) return {};
        report.primary()->InsertRowAt(0, 1, heapText(report.get(), u"x"));
        if (change) change(report.get());
        TFXhtmlGenRequest request;
        request.record = report.get();
        auto args = std::make_unique<TFXHTMLGenArgs>(request);
        if (adjust) adjust(*args);
        const int64_t generation = args->generationId;
        TFXHTMLAbsPositionRenderer renderer(std::move(args));
        TFHTMLOutput output(report.get());
        TFRenderWalker(&renderer, report.get()).Walk(&output, 0);
        std::u16string document;
        EXPECT_GE(renderer.args().writer->pageDocument()->SaveToText(false, u"UTF-8", &document), 0);
        const std::string path = (dir / "page.xml").string();
        std::ofstream(path, std::ios::binary) << zvshrUtf16ToUtf8(document);
        return {testtools::run("python3 '" + (dir / "links.py").string() + "' '" + path + "' 2>&1"),
                "(p%200)(" + std::to_string(generation) + "%20)",
                testtools::run("xmllint --noout --nonet '" + path + "' 2>&1")};
    }
};

// Which actions a page writes, and the link each is.
TEST_F(XhtmlButtons, AButtonIsALinkForTheActionsThePageTakes) {
    const auto netButtons = [](TFXHTMLGenArgs& args) { args.zvNetButtonRendering = true; };
    const auto queryMode = [](TFXHTMLGenArgs& args) { args.switches.queryModeRendering = true; };
    const auto inputForm = [](TFXHTMLGenArgs& args) { args.switches.inputForm = true; };
    struct Case {
        const char16_t* action;
        std::function<void(TFXHTMLGenArgs&)> adjust;
        const char* name;   // the action the links post, null for no link
    };
    const Case cases[] = {
        {u"1", nullptr, "Retrieve"},
        {u"4", nullptr, "PageNext"},
        {u"7", nullptr, "PageLast"},
        // Actions the client performs only for pages that ask for them.
        {u"3", nullptr, nullptr},   {u"8", nullptr, nullptr},   {u"9", nullptr, nullptr},
        {u"14", nullptr, nullptr},  {u"15", nullptr, nullptr},  {u"16", nullptr, nullptr},
        {u"17", nullptr, nullptr},
        {u"3", netButtons, "Cancel"}, {u"8", netButtons, "Sort"}, {u"17", netButtons, "Ruler"},
        {u"18", nullptr, nullptr},  {u"19", netButtons, nullptr}, {u"20", nullptr, nullptr},
        {u"18", queryMode, "QueryModeOn"}, {u"20", queryMode, "QueryClear"},
        // The row actions change rows: only on an input form.
        {u"13", nullptr, nullptr},  {u"10", netButtons, nullptr},
        {u"13", inputForm, "Update"}, {u"11", inputForm, "AppendRow"},
        // No action, or one no button has: nothing.
        {u"0", netButtons, nullptr}, {u"21", netButtons, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.action));
        const Page page = Write(c.action, u"selfLink=\"page.asp\"", c.adjust);
        EXPECT_EQ(page.xmllint, "");
        if (!c.name) {
            EXPECT_EQ(page.links, "");
            continue;
        }
        const std::string address = "page.asp?p_action=" + std::string(c.name) + "&p_context=" + page.context;
        EXPECT_EQ(page.links, "p_h " + address + " Top\n" +
                                  "p_b_0 " + address + " Go <&> on\n"
                                  "rule p_h 10px 2px 60px -\n"
                                  "rule p_b_0 100px 4px 60px -\n");
    }
}

// The self link's address, its arguments and the page's context in the link's query.
TEST_F(XhtmlButtons, TheLinkReloadsTheSelfLinkWithItsArgumentsAndThePagesContext) {
    struct Case {
        std::u16string htmlgen;
        std::string address;   // before "p_action="
    };
    const Case cases[] = {
        {u"selfLink=\"page.asp\"", "page.asp?"},
        {u"selfLink=\"page.asp?x=1\"", "page.asp?x=1&"},
        {u"selfLink=\"page.asp\" selfLinkArgs=\"who='a b&c'\"", "page.asp?who=a%20b%26c&"},
        {u"selfLink=\"page.asp?x=1\" selfLinkArgs=\"who=a\"", "page.asp?x=1&who=x&"},
        {u"", "****** ERROR NO SELF LINK SPECIFIED! ******?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.htmlgen));
        const Page page = Write(u"5", c.htmlgen);
        EXPECT_EQ(page.xmllint, "");
        const std::string query = "p_action=PagePrior&p_context=" + page.context;
        EXPECT_EQ(page.links.substr(0, page.links.find('\n')), "p_h " + c.address + query + " Top");
    }

    // A changed row travels in the context, so following a link loses nothing.
    const Page changed = Write(u"4", u"selfLink=\"page.asp\"", nullptr, [](TFReportRecord* record) {
        ASSERT_EQ(tfReportSetItemFromText(record, 1, 1, u"y"), 0);
    });
    const std::string context = changed.context.substr(0, changed.context.size() - 1) +
                                "(ModifyRow%200%20((1%200%20%27x%27))%20((1%200%20%27y%27))))";
    EXPECT_EQ(changed.links.substr(0, changed.links.find('\n')),
              "p_h page.asp?p_action=PageNext&p_context=" + context + " Top");
}

// The caption is centred unless the button sets it left (1) or right (2).
TEST_F(XhtmlButtons, TheCaptionIsAlignedAsTheButtonSetsIt) {
    struct Case {
        const char16_t* align;
        const char* expected;
    };
    const Case cases[] = {{u"0", "center"}, {u"1", "left"}, {u"2", "right"}, {u"3", "center"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.align));
        std::u16string action = u"4\" font.face=\"Arial\" font.height=\"-10\" htextalign=\"" + std::u16string(c.align);
        const Page page = Write(action.c_str(), u"selfLink=\"page.asp\"");
        EXPECT_NE(page.links.find("rule p_h 10px 2px 60px " + std::string(c.expected) + "\n"), std::string::npos)
            << page.links;
    }
}

}  // namespace
