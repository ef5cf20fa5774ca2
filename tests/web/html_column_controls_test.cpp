// The columns of an HTML input form as their controls: the writer each edit style
// takes, the password limit, the options of a drop-down list, the names and layout
// of radio buttons, CONTROLDISABLE, and the check box's on and off values inside
// its event attributes, read back with python's HTML parser.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "base/attach_settings.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/cell_style.h"
#include "web/html/html_renderer.h"
#include "web/html_gen_args.h"
#include "web/html_page.h"
#include "web/markup_escapes.h"

namespace {

// Pixels; every column has a tab order, so the page is an input form.
const char16_t* const kControls =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=60)\r\n"
    u"table(column=(type=char(10) name=pw dbname=\"pw\")"
    u" column=(type=char(10) name=price dbname=\"price\" values=\"One\t1/Two\t2/Three\t3/Four\t4/Five\t5/\")"
    u" column=(type=char(10) name=d dbname=\"d\" values=\"Alpha\ta/Beta\tb/\")"
    u" column=(type=char(10) name=e dbname=\"e\")"
    u" column=(type=char(10) name=k dbname=\"k\")"
    u" column=(type=char(10) name=m dbname=\"m\")"
    u" column=(type=char(10) name=ink dbname=\"ink\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"80\" tabsequence=10 name=pw"
    u" edit.limit=8 edit.password=yes)\r\n"
    u"column(band=detail id=2 x=\"90\" y=\"0\" height=\"50\" width=\"200\" tabsequence=20 name=price"
    u" radiobuttons.columns=2)\r\n"
    u"column(band=detail id=3 x=\"300\" y=\"0\" height=\"16\" width=\"80\" tabsequence=30 name=d"
    u" ddlb.allowedit=no)\r\n"
    u"column(band=detail id=4 x=\"390\" y=\"0\" height=\"16\" width=\"80\" tabsequence=40 name=e"
    u" ddlb.allowedit=no)\r\n"
    u"column(band=detail id=5 x=\"480\" y=\"0\" height=\"16\" width=\"80\" tabsequence=50 name=k"
    u" checkbox.text=\"K\" checkbox.on=\"a'b~\"</script>\" checkbox.off=\"n\\~~\")\r\n"
    u"column(band=detail id=6 x=\"570\" y=\"0\" height=\"16\" width=\"80\" tabsequence=60 name=m"
    u" editmask.mask=\"###\")\r\n"
    u"column(band=detail id=7 x=\"660\" y=\"0\" height=\"16\" width=\"80\" tabsequence=70 name=ink"
    u" inkedit.autoselect=yes)\r\n";

// Prints each control of a page, one line each: "input TYPE NAME VALUE flags" (the
// flags: maxlength=N, readonly, disabled, checked), "select NAME flags: [value=text*]"
// with * on the selected options, "br" for a line break between controls; then, for
// the check box, its click handler and its checkvalue attribute as the browser reads
// them.
const char* const kReadControls = R"(import html.parser, sys
class Controls(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.lines = []; self.select = None; self.option = None; self.extra = []
    def flags(self, a):
        f = []
        for k in ('maxlength', 'size'):
            if k == 'maxlength' and a.get(k) is not None: f.append('%s=%s' % (k, a[k]))
        for k in ('readonly', 'disabled', 'checked'):
            if k in a: f.append(k)
        return ' '.join(f)
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'input':
            self.lines.append(('input %s %s %s %s' % (a.get('type'), a.get('name'), a.get('value'), self.flags(a))).rstrip())
            if a.get('type') == 'checkbox':
                self.extra.append('onclick ' + (a.get('onclick') or '-'))
                self.extra.append('checkvalue ' + (a.get('checkvalue') or '-'))
        elif tag == 'select':
            self.select = [a.get('name'), self.flags(a), []]
        elif tag == 'option':
            self.option = [a.get('value'), '', 'selected' in a]
            self.select[2].append(self.option)
        elif tag == 'br':
            self.lines.append('br')
    def handle_data(self, data):
        if self.option is not None: self.option[1] += data.strip()
    def handle_endtag(self, tag):
        if tag == 'option': self.option = None
        if tag == 'select':
            s = self.select
            self.lines.append(('select %s %s' % (s[0], s[1])).rstrip() + ': ' +
                              ' '.join('[%s=%s%s]' % (v, t, '*' if sel else '') for v, t, sel in s[2]))
            self.select = None; self.option = None
p = Controls(); p.feed(open(sys.argv[1], encoding='utf-8').read()); p.close()
print('\n'.join(p.lines + p.extra))
)";

class HtmlColumnControls : public testtools::ScratchDirTest {
protected:
    HtmlColumnControls() : ScratchDirTest("html_controls_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        std::ofstream(dir / "controls.py") << kReadControls;
    }

    // Adds rows of the seven columns.
    static void AddRow(CompiledReport& report, const std::vector<const char16_t*>& values) {
        TFDataBuffer* rows = report.primary();
        const uint32_t at = rows->rowCount();
        rows->InsertRowAt(at, 1, heapText(report.get(), values[0]));
        for (size_t c = 1; c < values.size(); ++c) rows->SetItem(at, uint32_t(c + 1), heapText(report.get(), values[c]));
    }

    // The page of the report through the layout, the arguments set by `adjust`.
    std::string Page(TFReportRecord* record, TFHTMLLayout layout,
                     const std::function<void(TFHTMLGenArgs&)>& adjust = nullptr) {
        TFHTMLGenArgs args(record);
        // The tab stops are counted when a control shows the report: the page is
        // an input form as it would be there.
        args.switches.inputForm = true;
        if (adjust) adjust(args);
        args.MakeWriter();
        TFHTMLOutput output(record);
        tfRenderHTMLLayout(record, args, layout, &output);
        return output.text.text ? zvshrUtf16ToUtf8(std::u16string(output.text.text, output.text.length)) : "";
    }

    // The controls of a page as kReadControls prints them.
    std::string Controls(const std::string& page) {
        std::ofstream(dir / "page.html", std::ios::binary) << page;
        return testtools::run("python3 '" + (dir / "controls.py").string() + "' '" + (dir / "page.html").string() +
                              "' 2>&1");
    }
};

TEST_F(HtmlColumnControls, EachEditStyleWritesItsControl) {
    CompiledReport report(kControls);
    ASSERT_NE(report.get(), nullptr) << report.error();
    // Beta is an entry; "zz" is none, so it comes as one more option of its own.
    AddRow(report, {u"secret", u"2", u"Beta", u"free", u"n\\~", u"12", u"i"});
    AddRow(report, {u"", u"5", u"zz", u"", u"a'b\"</script>", u"", u""});
    const std::string controls = Controls(Page(report.get(), TF_HTML_TABLE));
    // The password with limit 8 has MAXLENGTH=8 and no READONLY; a drop-down list
    // without code-table entries is an edit control; radio buttons of an editable
    // column share the row's name, flowing two to a line.
    EXPECT_EQ(controls,
              "input password pw_0 secret maxlength=8\n"
              "input radio htmltf_price_0 1\n"
              "input radio htmltf_price_0 2 checked\n"
              "br\n"
              "input radio htmltf_price_0 3\n"
              "input radio htmltf_price_0 4\n"
              "br\n"
              "input radio htmltf_price_0 5\n"
              "select d_0: [a=Alpha] [b=Beta*]\n"
              "input text e_0 free\n"
              "input checkbox k_0 n\\~\n"
              "input text m_0 12\n"
              "input text ink_0 i\n"
              "input password pw_1  maxlength=8\n"
              "input radio htmltf_price_1 1\n"
              "input radio htmltf_price_1 2\n"
              "br\n"
              "input radio htmltf_price_1 3\n"
              "input radio htmltf_price_1 4\n"
              "br\n"
              "input radio htmltf_price_1 5 checked\n"
              "select d_1: [a=Alpha] [b=Beta] [zz=zz*]\n"
              "input text e_1\n"
              "input checkbox k_1 a'b\"</script> checked\n"
              "input text m_1\n"
              "input text ink_1\n"
              "onclick -\ncheckvalue -\nonclick -\ncheckvalue -\n")
        << controls;
}

// The radio buttons of a read-only column are named by their place and disabled
// with the fixed click handler; on a positioned interactive page the five entries
// fill the first of two columns with three, top to bottom (the flow layout's line
// breaks are in EachEditStyleWritesItsControl).
TEST_F(HtmlColumnControls, ReadOnlyRadioButtonsAreNamedByPlace) {
    std::u16string text(kControls);
    text.replace(text.find(u"tabsequence=20"), 14, u"tabsequence=32766");
    CompiledReport report(text + u"htmlgen(browser=\"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    for (int i = 0; i < 5; ++i) AddRow(report, {u"", u"1", u"", u"", u"", u"", u""});
    const std::string page = Page(report.get(), TF_HTML_ABSOLUTE, [](TFHTMLGenArgs& args) { args.pageMode = true; });
    for (const char* name : {"htmltf_price_0_4", "htmltf_price_1_4", "htmltf_price_4_4"}) {
        const std::string button = std::string("NAME=\"") + name + "\"";
        const size_t at = page.find(button);
        ASSERT_NE(at, std::string::npos) << name << "\n" << page;
        const std::string tag = page.substr(at, page.find('>', at) - at);
        EXPECT_NE(tag.find(" DISABLED onClick=\"{if (HTTF_TabulaformClass.isNav4 == false) return false;}\""),
                  std::string::npos)
            << tag;
    }
    EXPECT_EQ(page.find("NAME=\"htmltf_price_4\""), std::string::npos);
    // Three rows of two columns 100 pixels wide: the first column holds entries 1 to 3.
    const char* const lefts[] = {"left:0px; top:1px", "left:0px; top:17px", "left:0px; top:33px",
                                 "left:100px; top:1px", "left:100px; top:17px"};
    for (int i = 0; i < 5; ++i) {
        const size_t at = page.find("NAME=\"htmltf_price_" + std::to_string(i) + "_4\"");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(page.substr(at, page.find('>', at) - at).find(lefts[i]) != std::string::npos, true) << i;
    }
}

// CONTROLDISABLE disables the edit, edit-mask, drop-down list, drop-down report and
// sort-order controls, and no ink edit, radio button or check box; the sort-order
// selector stands in row 0 of a report in query sort.
TEST_F(HtmlColumnControls, ControlDisableTakesTheTypedControlsOnly) {
    std::u16string text(kControls);
    text.replace(text.find(u"edit.limit=8 edit.password=yes"), 30, u"edit.limit=8");
    text.replace(text.find(u"name=e ddlb.allowedit=no"), 24,
                 u"name=e ddtf.name=\"codes\" ddtf.displaycolumn=\"label\" ddtf.datacolumn=\"code\"");
    CompiledReport report(text);
    ASSERT_NE(report.get(), nullptr) << report.error();
    AddRow(report, {u"Descending", u"1", u"Alpha", u"", u"", u"", u""});
    AddRow(report, {u"x", u"1", u"Alpha", u"", u"", u"", u""});
    const auto disabled = [](TFHTMLGenArgs& args) { args.controlDisable = true; };
    std::string controls = Controls(Page(report.get(), TF_HTML_TABLE, disabled));
    EXPECT_NE(controls.find("input text pw_0 Descending maxlength=8 disabled\n"), std::string::npos) << controls;
    EXPECT_NE(controls.find("input radio htmltf_price_0 1 checked\n"), std::string::npos) << controls;
    EXPECT_NE(controls.find("select d_0 disabled: [a=Alpha*] [b=Beta]\n"), std::string::npos) << controls;
    EXPECT_NE(controls.find("select e_0 disabled: [=*]\n"), std::string::npos) << controls;
    EXPECT_NE(controls.find("input checkbox k_0\n"), std::string::npos) << controls;
    EXPECT_NE(controls.find("input text m_0  disabled\n"), std::string::npos) << controls;
    EXPECT_NE(controls.find("input text ink_0\n"), std::string::npos) << controls;

    report.get()->state2 |= TF_STATE2_QUERYSORT;
    controls = Controls(Page(report.get(), TF_HTML_TABLE, disabled));
    EXPECT_NE(controls.find("select pw_0 disabled: [Ascending=Ascending] [Descending=Descending*] "
                            "[(not sorted)=(not sorted)]\n"),
              std::string::npos)
        << controls;
    EXPECT_NE(controls.find("input text pw_1 x maxlength=8 disabled\n"), std::string::npos) << controls;
    controls = Controls(Page(report.get(), TF_HTML_TABLE));
    EXPECT_NE(controls.find("select d_0: [Ascending=Ascending] [Descending=Descending] "
                            "[(not sorted)=(not sorted)*]\n"),
              std::string::npos)
        << controls;
    report.get()->state2 &= ~TF_STATE2_QUERYSORT;
}

int32_t noResolution(const char16_t*, char16_t*, uint32_t, uintptr_t, uintptr_t) { return 0; }

// Where drop-down lists stand in frames, a drop-down list column is a read-only
// text input over the page's option list, which the page holds once however many
// rows show the column, and the list's frame follows the rows.
TEST_F(HtmlColumnControls, DropDownListsInFramesShareOneOptionList) {
    CompiledReport report(std::u16string(kControls) +
                          u"htmlgen(browser=\"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)\""
                          u" generateDDTFFrames=\"1\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.get()->fileResolver = reinterpret_cast<void*>(&noResolution);
    AddRow(report, {u"", u"1", u"Beta", u"", u"", u"", u""});
    AddRow(report, {u"", u"1", u"zz", u"", u"", u"", u""});
    const std::string page = Page(report.get(), TF_HTML_TABLE);
    const std::string list = "htmltf.d_options = [ [\"Alpha\",\"a\"], [\"Beta\",\"b\"] ];";
    const size_t at = page.find(list);
    ASSERT_NE(at, std::string::npos) << page;
    EXPECT_EQ(page.find(list, at + 1), std::string::npos);
    const std::string controls = Controls(page);
    EXPECT_NE(controls.find("input text d_0 Beta readonly\n"), std::string::npos) << controls;
    EXPECT_NE(controls.find("input text d_1 zz readonly\n"), std::string::npos) << controls;
    const size_t frame = page.find("htmltf_d_ddtf");
    ASSERT_NE(frame, std::string::npos);
    EXPECT_GT(frame, page.find("NAME=\"d_1\""));
    const size_t iframe = page.find("<iframe");
    ASSERT_NE(iframe, std::string::npos);
    EXPECT_EQ(page.find("<iframe", iframe + 1), std::string::npos);
}

// A check box's on and off values reach the client as script texts inside its
// attributes: in the click handler's value pair and, with the dynamic hook, in
// checkvalue and uncheckvalue, which the browser reads as the escaped script texts.
TEST_F(HtmlColumnControls, CheckBoxValuesStayInsideTheirScriptTexts) {
    CompiledReport report(kControls);
    ASSERT_NE(report.get(), nullptr) << report.error();
    AddRow(report, {u"", u"1", u"", u"", u"", u"", u""});
    std::u16string on, off;
    tfAppendScriptEscaped(on, u"a'b\"</script>");
    tfAppendScriptEscaped(off, u"n\\~");
    for (const bool hook : {false, true}) {
        const std::string page = Page(report.get(), TF_HTML_TABLE, [hook](TFHTMLGenArgs& args) {
            args.pageMode = args.generateJavaScript = true;
            args.switches.dynamicEventHook = hook;
            args.browser.internetExplorer = true;
        });
        const std::string controls = Controls(page);
        if (hook) {
            EXPECT_NE(controls.find("checkvalue " + zvshrUtf16ToUtf8(on.c_str()) + "\n"), std::string::npos) << controls;
            EXPECT_NE(page.find("uncheckvalue=\"" + zvshrUtf16ToUtf8(tfEscapeHtmlAttribute(off).c_str()) + "\""),
                      std::string::npos);
        } else {
            const std::string pair = "setCheckboxValue(this, '" + zvshrUtf16ToUtf8(on.c_str()) + "', '" +
                                     zvshrUtf16ToUtf8(off.c_str()) + "')";
            EXPECT_NE(controls.find(pair), std::string::npos) << controls;
        }
        EXPECT_EQ(page.find("</script>"), std::string::npos) << page;
    }
}

// The controls' event handlers run in a browser: with no client object on the page
// they raise no error, and with one each reports to it, the check box's on and off
// values arriving exactly as the definition gives them.
TEST_F(HtmlColumnControls, EventHandlersCallTheClientObject) {
    CompiledReport report(std::u16string(kControls) +
                          u"button(band=detail name=b x=\"760\" y=\"0\" width=\"60\" height=\"20\" text=\"Go\""
                          u" action=\"13\")\r\n");
    ASSERT_NE(report.get(), nullptr) << report.error();
    AddRow(report, {u"", u"2", u"Beta", u"", u"n\\~", u"", u""});
    const std::string page = Page(report.get(), TF_HTML_TABLE, [](TFHTMLGenArgs& args) {
        args.pageMode = args.generateJavaScript = true;
    });
    testtools::BrowserPage browser;
    browser.name = "controls";
    browser.body = page;
    browser.driver = R"(
var controls = Array.prototype.slice.call(document.querySelectorAll('input, select'));
function fireAll() {
  controls.forEach(function (c) {
    ['focus', 'click', 'change', 'blur'].forEach(function (kind) {
      c.dispatchEvent(kind == 'click' ? new MouseEvent(kind, {bubbles: true}) : new Event(kind));
    });
    c.dispatchEvent(new KeyboardEvent('keypress', {key: 'a'}));
  });
}
fireAll();
var before = tfErrors.length, calls = {};
function note(name) {
  return function () {
    var args = Array.prototype.slice.call(arguments).map(function (a) {
      return a && a.tagName ? a.name : String(a);
    });
    (calls[name] = calls[name] || []).push(args.join(','));
    return true;
  };
}
window.htmltf = {gobs: {}};
['itemGainFocus', 'itemLoseFocus', 'itemClicked', 'selectControlContent', 'TF_EditKeyPressed', 'AcceptText',
 'setCheckboxValue', 'TF_HideCalendar', 'buttonPress', 'restoreFocus'].forEach(function (m) { htmltf[m] = note(m); });
fireAll();
var found = {before: String(before)};
for (var m in calls) found[m] = calls[m].join('|');
tfReport(found);
)";
    auto findings = testtools::runBrowserPages(dir, {browser})["controls"];
    EXPECT_EQ(findings["errors"], "");
    EXPECT_EQ(findings["before"], "0");
    EXPECT_EQ(findings["setCheckboxValue"], "k_0,a'b\"</script>,n\\~");
    EXPECT_EQ(findings["buttonPress"], "Update,0,b,0,0");
    EXPECT_NE(findings["itemGainFocus"].find("0,1,pw_0"), std::string::npos) << findings["itemGainFocus"];
    EXPECT_NE(findings["TF_EditKeyPressed"].find(",pw_0,-1"), std::string::npos) << findings["TF_EditKeyPressed"];
    // Radio buttons and check boxes accept their text at the click; the drop-down
    // list, at its change.
    EXPECT_NE(findings["AcceptText"].find("htmltf_price_0"), std::string::npos) << findings["AcceptText"];
    EXPECT_NE(findings["AcceptText"].find("d_0"), std::string::npos) << findings["AcceptText"];
}

}  // namespace
