// A report's buttons on an HTML page, read back with python's HTML parser: the
// control that hands its action to the client object (its click handler, or the
// dynamic hook's attribute), the self link a page without script reloads with the
// action and the page's context, the plain form's submit and reset buttons, the
// disabled rule of old browsers, and the default picture under the resource base.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "rows/report_items.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/html/html_renderer.h"
#include "web/html_gen_args.h"
#include "web/html_page.h"

namespace {

const char16_t* const kButtons =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=30)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"a\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"80\" tabsequence=10 name=a)\r\n"
    u"button(band=detail name=b x=\"100\" y=\"0\" width=\"60\" height=\"20\" text=\"&Save\" action=\"ACTION\" OPTIONS)\r\n";

// One line per button-like element (not the page's own hidden action and context
// fields): "TAG TYPE NAME VALUE" and, when present,
// "href=", "onclick=", "tfaction=", "disabled", "img=" (the picture inside a BUTTON);
// "text LABEL" for the button's label written as text.
const char* const kReadButtons = R"(import html.parser, sys
class Buttons(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.lines = []; self.inButton = False; self.inControl = False
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'img' and self.inButton:
            self.lines[-1] += ' img=' + a.get('src', '')
            return
        if tag == 'input' and a.get('type') in ('text', 'hidden'): return
        if tag not in ('input', 'button', 'a'): return
        self.inButton = tag == 'button'
        self.inControl = tag in ('button', 'a')
        line = ' '.join(str(x) for x in [tag, a.get('type'), a.get('name'), a.get('value')])
        for k in ('href', 'onclick', 'tfaction'):
            if k in a: line += ' %s=%s' % (k, a[k])
        if 'disabled' in a: line += ' disabled'
        self.lines.append(line)
    def handle_endtag(self, tag):
        if tag == 'button': self.inButton = False
        if tag in ('button', 'a'): self.inControl = False
    def handle_data(self, data):
        if not self.inControl and data.strip() in ('Save', '&Save'): self.lines.append('text ' + data.strip())
p = Buttons(); p.feed(open(sys.argv[1], encoding='utf-8').read()); p.close()
print('\n'.join(p.lines))
)";

const char16_t* const kIE6 = u"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";

class HtmlButtons : public testtools::ScratchDirTest {
protected:
    HtmlButtons() : ScratchDirTest("html_buttons_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        std::ofstream(dir / "buttons.py") << kReadButtons;
    }

    struct Page {
        std::string buttons;
        const char16_t* missing;
        int64_t generationId;
    };

    // The report with the button's action and options and the htmlgen settings,
    // one row, written as an interactive page (`page`) or a plain input form.
    Page Write(const char16_t* action, const char16_t* options, const std::u16string& htmlgen, bool page,
               const std::function<void(TFHTMLGenArgs&)>& adjust = nullptr) {
        std::u16string text(kButtons);
        text.replace(text.find(u"ACTION"), 6, action);
        text.replace(text.find(u"OPTIONS"), 7, options);
        if (!htmlgen.empty()) text += u"htmlgen(" + htmlgen + u")\r\n";
        CompiledReport report(text);
        EXPECT_NE(report.get(), nullptr) << report.error();
        if (!report.get()) return {};
        report.primary()->InsertRowAt(0, 1, heapText(report.get(), u"x"));
        TFHTMLGenArgs args(report.get());
        args.switches.inputForm = true;
        args.pageMode = page;
        if (adjust) adjust(args);
        // A page without script edits nothing.
        if (page && !args.generateJavaScript) args.switches.inputForm = false;
        args.MakeWriter();
        TFHTMLOutput output(report.get());
        const char16_t* missing = tfRenderHTMLLayout(report.get(), args, TF_HTML_TABLE, &output);
        const std::string markup =
            output.text.text ? zvshrUtf16ToUtf8(std::u16string(output.text.text, output.text.length)) : "";
        std::ofstream(dir / "page.html", std::ios::binary) << markup;
        return {testtools::run("python3 '" + (dir / "buttons.py").string() + "' '" + (dir / "page.html").string() +
                               "' 2>&1"),
                missing, args.generationId};
    }
};

TEST_F(HtmlButtons, EachPageWritesTheButtonItsScriptAndFormTake) {
    const auto script = [](TFHTMLGenArgs& args) { args.generateJavaScript = true; };
    const auto hooked = [](TFHTMLGenArgs& args) {
        args.generateJavaScript = args.switches.dynamicEventHook = true;
    };
    // Update is written on a page that edits nothing only for ZVNETBUTTONRENDERING.
    const auto noScript = [](TFHTMLGenArgs& args) {
        args.generateJavaScript = false;
        args.zvNetButtonRendering = true;
    };
    const auto cancel = [](TFHTMLGenArgs& args) { args.zvNetButtonRendering = true; };
    struct Case {
        const char16_t* action;
        const char16_t* options;
        std::u16string htmlgen;
        bool page;
        std::function<void(TFHTMLGenArgs&)> adjust;
        std::string expected;
    };
    const std::u16string ie6 = u"browser=\"" + std::u16string(kIE6) + u"\"";
    const Case cases[] = {
        {u"13", u"", ie6, true, script,
         "input button b_0 Save onclick=if (typeof htmltf != 'undefined') { htmltf.buttonPress('Update', 0, 'b', 0, "
         "0); htmltf.restoreFocus(); }\n"},
        {u"13", u"", ie6, true, hooked, "input button b_0 Save tfaction=Update\n"},
        // A code the page does not take has no action; the click still reports it.
        {u"0", u"", ie6, true, script,
         "input button b_0 Save onclick=if (typeof htmltf != 'undefined') { htmltf.buttonPress('', 0, 'b', 0, 0); "
         "htmltf.restoreFocus(); }\n"},
        // In a plain form Cancel resets and every other action submits, by the
        // button's own name and its label as given.
        {u"3", u"", u"", false, cancel, "input reset b &Save\n"},
        {u"13", u"", u"", false, nullptr, "input submit b &Save\n"},
        // On a page that edits nothing the label is text, without its mnemonic marker.
        {u"1", u"", u"", false, [](TFHTMLGenArgs& args) { args.switches.inputForm = false; }, "text Save\n"},
        // Internet Explorer 4 disables a disabled button; Netscape 4 drops its events.
        {u"13", u"enabled=no", u"browser=\"Mozilla/4.0 (compatible; MSIE 4.0; Windows 98)\"", true, script,
         "input button b_0 Save onclick=if (typeof htmltf != 'undefined') { htmltf.buttonPress('Update', 0, 'b', 0, "
         "0); htmltf.restoreFocus(); } disabled\n"},
        {u"13", u"enabled=no", u"browser=\"Mozilla/4.7 [en] (Win98; U)\"", true, script, "input button b_0 Save\n"},
        {u"13", u"defaultpicture=yes", ie6 + u" resourcebase=\"images\"", true, script,
         "button button b_0 Save onclick=if (typeof htmltf != 'undefined') { htmltf.buttonPress('Update', 0, 'b', 0, "
         "0); htmltf.restoreFocus(); } img=images/Update.gif\n"},
        // However long the resource base, the picture's address is whole.
        {u"13", u"defaultpicture=yes", ie6 + u" resourcebase=\"" + std::u16string(600, u'r') + u"\"", true, script,
         "button button b_0 Save onclick=if (typeof htmltf != 'undefined') { htmltf.buttonPress('Update', 0, 'b', 0, "
         "0); htmltf.restoreFocus(); } img=" + std::string(600, 'r') + "/Update.gif\n"},
    };
    for (const Case& c : cases) {
        const Page page = Write(c.action, c.options, c.htmlgen, c.page, c.adjust);
        EXPECT_EQ(page.buttons, c.expected) << zvshrUtf16ToUtf8(c.options) << " " << zvshrUtf16ToUtf8(c.action);
        EXPECT_TRUE(page.missing == nullptr);
    }

    // Without script the button is a link reloading the self link with the action
    // and the page's context.
    struct Link {
        const char16_t* selfLink;
        std::string address;
    };
    const Link links[] = {
        {u"page.asp", "page.asp?htmltf_action=Update&htmltf_context="},
        {u"page.asp?x=1", "page.asp?x=1&htmltf_action=Update&htmltf_context="},
        {nullptr, "****** ERROR NO SELF LINK SPECIFIED! ******?htmltf_action=Update&htmltf_context="},
    };
    for (const Link& link : links) {
        const std::u16string htmlgen = link.selfLink ? u"selflink=\"" + std::u16string(link.selfLink) + u"\"" : u"";
        const Page page = Write(u"13", u"", htmlgen, true, noScript);
        EXPECT_EQ(page.buttons, "a None b_0 None href=" + link.address + "(htmltf%200)(" +
                                    std::to_string(page.generationId) + "%20)\n");
    }
}

// A page without script whose report holds a changed row: its buttons' links carry
// the change in the context, so following one loses nothing.
TEST_F(HtmlButtons, ALinkCarriesTheChangedRowsInItsContext) {
    std::u16string text(kButtons);
    text.replace(text.find(u"ACTION"), 6, u"13");
    text.replace(text.find(u"OPTIONS"), 7, u"");
    CompiledReport report(text + u"htmlgen(selflink=\"page.asp\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.primary()->InsertRowAt(0, 1, heapText(report.get(), u"x"));
    ASSERT_EQ(tfReportSetItemFromText(report.get(), 1, 1, u"y"), 0);
    ASSERT_GT(report.primary()->CountChangedRows(), 0u);
    TFHTMLGenArgs args(report.get());
    args.pageMode = args.zvNetButtonRendering = true;
    args.generateJavaScript = false;
    args.MakeWriter();
    TFHTMLOutput output(report.get());
    ASSERT_EQ(tfRenderHTMLLayout(report.get(), args, TF_HTML_TABLE, &output), nullptr);
    const std::string page = zvshrUtf16ToUtf8(std::u16string(output.text.text, output.text.length));
    const size_t context = page.find("htmltf_context=");
    ASSERT_NE(context, std::string::npos) << page;
    EXPECT_NE(page.find("ModifyRow", context), std::string::npos) << page;
}

}  // namespace
