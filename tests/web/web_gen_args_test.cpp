// What a rendering is generated for: the report's htmlgen settings as the generation
// arguments evaluate them, the browser an identification names and the page choices
// that follow, the flags derived from the report, the page state of the run-time
// record, the generation id, the URLs of the script files, each loaded once, and
// the client object name.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "definition/web_blocks.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "platform/clock.h"
#include "tabulaform.h"
#include "tests/describe/report_requests.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/scratch_dir.h"
#include "tf_datastore.h"
#include "web/html_gen_args.h"
#include "web/html_tag_writer.h"
#include "web/html_template_args.h"
#include "web/script_includes.h"
#include "tests/tools/windowless_control.h"

namespace {

// A window-less report with one detail column (a tab stop unless `tab` is 0) and
// the given settings blocks.
class GenReport {
public:
    // The blocks go into the source between the table and the column, so their settings are in
    // place from compilation, whereas modify changes a report that already exists.
    explicit GenReport(const std::u16string& blocks, int tab = 10) {
        const std::u16string text =
            u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=char(10) name=a dbname=\"a\"))\r\n" + blocks +
            u"\r\ncolumn(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=a tabsequence=" +
            zvshrUtf8ToUtf16(std::to_string(tab)) + u")\r\n";
        record_ = testtools::compileWindowless(text);
    }
    ~GenReport() { DS_Destroy(record_); }
    // The destructor destroys the record, so a copy would destroy it a second time.
    GenReport(const GenReport&) = delete;
    GenReport& operator=(const GenReport&) = delete;
    TFReportRecord* get() const { return record_; }
    // The request is given without its "tabulaform." prefix, as in "readonly=yes". An empty answer
    // from modifyText counts as success.
    bool modify(const std::u16string& request) {
        return describetest::modifyText(record_, u"tabulaform." + request).empty();
    }
    // Points into the report's own state. The tests write through it to set up what a previous
    // rendering or a posted page left behind, and the next TFHTMLGenArgs reads it.
    TFHtmlGenRuntime* runtime() const { return tfWebBlockRecord(record_, TF_WEB_HTMLGEN)->runtime; }

private:
    TFReportRecord* record_ = nullptr;
};

// Puts the browser and page choices into one string, so that a table row can state them all and a
// mismatch shows them together. A choice that is off adds no word: "msie 3 js css" means neither
// js40 nor html40.
std::string choices(const TFHTMLGenArgs& a) {
    const TFBrowser& b = a.browser;
    std::string family = b.internetExplorer ? "msie" : b.netscape ? "netscape" : b.opera ? "opera" : "none";
    return family + " " + std::to_string(b.level) + (a.generateJavaScript ? " js" : "") +
           (a.switches.javaScript40 ? " js40" : "") + (a.styleSheet ? " css" : "") + (a.html40 ? " html40" : "");
}

// The choices for an identification with more htmlgen settings and other blocks.
std::string choose(const std::u16string& identification, const std::u16string& more = u"",
                   const std::u16string& blocks = u"") {
    // The identification is placed between quotes in the source, so it must not contain a double
    // quote itself.
    GenReport report(u"htmlgen(browser=\"" + identification + u"\" " + more + u")\r\n" + blocks);
    TFHTMLGenArgs args(report.get());
    return choices(args);
}

TEST(WebGenArgs, BrowsersAndTheirChoices) {
    const struct {
        const char16_t* identification;
        const char16_t* more;
        // Opera named after MSIE wins over MSIE, while a leading "Opera/9.0" is not recognised and
        // gives "none 0". The switches are independent of each other: generateJavaScript 0 removes
        // js for MSIE 6 but leaves js40. Nor can a setting lift a known browser above its level:
        // MSIE 2 gets no js despite generateJavaScript 1, and Netscape 3 no css despite
        // generateCSS 1.
        const char* expected;
        const char16_t* blocks = u"";
    } cases[] = {
        {u"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)", u"", "msie 6 js js40 css html40"},
        {u"Mozilla/4.0 (compatible; MSIE 5.5; Windows 98) Opera 7.54", u"", "opera 7 js"},
        {u"Mozilla/4.0 (compatible; MSIE 3.02; Windows 95)", u"", "msie 3 js css"},
        {u"Mozilla/5.0 (Windows; U) Netscape/7.0", u"", "netscape 7 js js40 css html40"},
        {u"Mozilla/5.0 (X11; Linux x86_64; rv:1.8)", u"", "netscape 6 js js40 css html40"},
        {u"Mozilla/4.7 [en] (Win98; U)", u"", "netscape 4 js js40 css"},
        {u"Mozilla/4.7 [en] (Win98; U)", u"netscapeLayers=\"1\"", "netscape 4 js js40 css html40"},
        {u"Mozilla/3.0 (Win95; I)", u"", "netscape 3 js", u"htmltable(generateCSS=\"1\")"},
        {u"Opera/9.0 (Windows NT 5.1; U; en)", u"", "none 0 js"},
        {u"Opera/9.0 (Windows NT 5.1; U; en)", u"htmlVersion=\"4.0\"", "none 0 js js40 css html40"},
        {u"Mozilla/2.0 (compatible; MSIE 2.0; Windows 95)", u"generateJavaScript=\"1\"", "msie 2"},
        {u"Mozilla/4.0 (compatible; MSIE 6.0)", u"generateJavaScript=\"0\"", "msie 6 js40 css html40"},
        {u"Mozilla/4.0 (compatible; Konqueror 3)", u"htmlVersion=\"4.0\"", "none 0 js js40 css html40"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(choose(c.identification, c.more, c.blocks), c.expected) << zvshrUtf16ToUtf8(c.identification);
    // htmltable's generateCSS stands for a browser the level table leaves alone.
    GenReport report(u"htmltable(generateCSS=\"1\")");
    // Without an htmlgen block there is no identification, so the browser is unknown with level 0.
    TFHTMLGenArgs args(report.get());
    EXPECT_EQ(choices(args), "none 0 js css");
}

TEST(WebGenArgs, SettingsDefaultsAndDerivedFlags) {
    {
        GenReport plain(u"");
        // With no settings blocks at all, the values below are the defaults.
        TFHTMLGenArgs a(plain.get());
        EXPECT_EQ(a.objectName, u"htmltf");
        EXPECT_TRUE(a.switches.clientEvents && a.switches.clientValidation && a.switches.clientFormatting &&
                    a.switches.clientComputedFields);
        EXPECT_FALSE(a.switches.clientScriptable);
        EXPECT_TRUE(a.firstOnPage && a.encodeSelfLinkArgs && a.generateDropDownFrames);
        EXPECT_EQ(a.pageSize, 0);
        EXPECT_EQ(a.treeMinusIconUrl, u"./fn1498minusxp.bmp");
        EXPECT_EQ(a.treePlusIconUrl, u"./fn1499plusxp.bmp");
        EXPECT_TRUE(a.switches.inputForm) << "a tab stop, not read-only, not display-only";
        EXPECT_FALSE(a.switches.rowFocusIndicator);
        // -1 tells a border that was not set from one set to 0.
        EXPECT_EQ(a.border, -1);
    }
    {
        GenReport set(u"htmlgen(clientEvents=\"0\" clientScriptable=\"1\" objectName=\"my-report\" pageSize=\"-5\" "
                      u"tabIndexBase=\"3\" selfLink=\"page.x\" selfLinkArgs=\"a='1'\" pagingMethod=1)\r\n"
                      u"htmltable(border=\"2\" cellPadding=\"4\")");
        // These settings are made by modify requests after compilation, so both ways of setting
        // htmlgen properties are covered in one report.
        for (const char16_t* m : {u"htmlgen.fourglweb=yes", u"htmlgen.masterobjectname=\"boss\"",
                                  u"htmlgen.rendergobsinzeroheightband=no"})
            ASSERT_TRUE(set.modify(m)) << zvshrUtf16ToUtf8(m);
        // Set directly in the record; the row focus indicator is derived from it and not from an
        // htmlgen setting.
        set.get()->focusMode = 1;
        TFHTMLGenArgs a(set.get());
        EXPECT_FALSE(a.switches.clientEvents);
        EXPECT_TRUE(a.switches.clientScriptable);
        // The name serves as a script identifier, so the hyphen becomes an underscore.
        EXPECT_EQ(a.objectName, u"my_report");
        EXPECT_EQ(a.pageSize, 0) << "a negative page size counts as 0";
        EXPECT_EQ(a.tabIndexBase, 3);
        EXPECT_EQ(a.pagingMethod, 1);
        EXPECT_TRUE(a.hasSelfLink);
        EXPECT_EQ(a.selfLink, u"page.x");
        // Fatal on a mismatch, because the next check reads the first argument.
        ASSERT_EQ(a.selfLinkArgCount, 1);
        EXPECT_EQ(std::u16string(a.selfLinkArgs[0].name), u"a");
        EXPECT_TRUE(a.switches.fourGLWeb);
        EXPECT_EQ(a.masterObjectName, u"boss");
        // The setting is turned round here: rendering in zero height bands set to no makes the
        // skip flag true.
        EXPECT_TRUE(a.skipObjectsInZeroHeightBands);
        EXPECT_TRUE(a.switches.rowFocusIndicator);
        EXPECT_EQ(a.border, 2) << "not interactive";
        EXPECT_EQ(a.cellPadding, 4);

        // The template's questions are answered from these arguments.
        TFHTMLTemplateArgs t(a);
        EXPECT_EQ(t.GetCondition(u"CLIENTEVENTS"), 0);
        EXPECT_EQ(t.GetCondition(u"clientscriptable"), 1);
        // A NOT prefix gives the opposite of the named switch. fourGLWeb is on, so the answer is
        // 0, and the text after the name is ignored.
        EXPECT_EQ(t.GetCondition(u"NOT4GLWEB$N.dataForm"), 0);
        EXPECT_EQ(t.GetCondition(u"ROWFOCUSINDICATOR"), 1);
        EXPECT_EQ(std::u16string(t.GetArgument(u'N')), u"my_report");
        EXPECT_EQ(std::u16string(t.GetArgument(u'M')), u"boss");
    }
    // No input form: read-only, display-only, no tab stop, an interactive page
    // without client script.
    auto inputForm = [](const std::u16string& blocks, int tab, const char16_t* modify) {
        // The report lives only inside the lambda, which hands back a plain bool, so nothing
        // refers to the report afterwards.
        GenReport r(blocks, tab);
        if (modify) {
            EXPECT_TRUE(r.modify(modify));
        }
        TFHTMLGenArgs a(r.get());
        return a.switches.inputForm;
    };
    EXPECT_FALSE(inputForm(u"", 10, u"readonly=yes"));
    EXPECT_FALSE(inputForm(u"htmlgen(tabIndexBase=\"1\")", 10, u"htmlgen.displayonly=yes"));
    EXPECT_FALSE(inputForm(u"", 0, nullptr));
    // Missing client script alone does not remove the form; it takes the interactive page as well.
    // The next check leaves out htmltf=yes and gets the form back.
    EXPECT_FALSE(inputForm(u"htmlgen(generateJavaScript=\"0\")", 10, u"htmltf=yes"));
    EXPECT_TRUE(inputForm(u"htmlgen(generateJavaScript=\"0\")", 10, nullptr));
}

// Ids are drawn from the system's random source, so that a page posted to another
// process meets an equal id only by a 64-bit chance; a rendering never repeats the
// report's last id.
TEST(WebGenArgs, GenerationIdsComeFromTheSystemsRandomSource) {
    // The top bit is set, so the signed id is negative. The comparison with int64_t(drawn)
    // therefore also shows that all 64 bits are kept.
    const uint64_t drawn = 0x8000000000000005u;
    pfSetSystemRandomSource([drawn] { return drawn; });
    GenReport report(u"");
    {
        TFHTMLGenArgs a(report.get());
        EXPECT_EQ(a.generationId, int64_t(drawn));
    }
    {
        // The source still returns the same number, so this rendering has to find a different id
        // by itself, and one that is not 0.
        TFHTMLGenArgs a(report.get());
        EXPECT_NE(a.generationId, int64_t(drawn));
        EXPECT_NE(a.generationId, 0);
    }
    // Passes an empty function so that the constant source does not carry over into later tests.
    // The checks above are EXPECTs, which do not return early, so a failed one still lets this
    // line run.
    pfSetSystemRandomSource({});
}

TEST(WebGenArgs, PageStateAndGenerationId) {
    GenReport report(u"htmlgen(pageSize=\"15\")");
    TFHtmlGenRuntime* runtime = report.runtime();
    // -1 marks both values as not yet known; the first TFHTMLGenArgs fills them in.
    EXPECT_EQ(runtime->firstRow, -1);
    EXPECT_EQ(runtime->pageSize, -1);
    runtime->selectedNode = zvshrPoolStrDup(report.get()->heap, u"node 3", 0);
    int64_t firstId = 0;
    {
        TFHTMLGenArgs a(report.get());
        firstId = a.generationId;
        // Constructing the arguments also writes to the report: the new id, the first row and the
        // evaluated page size are stored for the next rendering.
        EXPECT_EQ(report.get()->generationId, a.generationId);
        EXPECT_EQ(a.pageSize, 15);
        EXPECT_EQ(a.firstRowShown, 0);
        EXPECT_EQ(runtime->firstRow, 0);
        EXPECT_EQ(runtime->selectedNode, nullptr) << "a first row not yet known drops the tree selection";
        EXPECT_EQ(runtime->pageSize, 15);
    }
    // The page state carries over; the page size is evaluated again only after the
    // setting changed.
    runtime->firstRow = 30;
    runtime->postedFirstRow = 20;
    runtime->selectedNode = zvshrPoolStrDup(report.get()->heap, u"node 4", 0);
    // Differs from the setting of 15 on purpose, so that the result shows whether the cached size
    // or the setting was read.
    runtime->pageSize = 7;
    {
        TFHTMLGenArgs a(report.get());
        EXPECT_NE(a.generationId, firstId);
        EXPECT_EQ(report.get()->generationId, a.generationId);
        EXPECT_EQ(a.firstRowShown, 30);
        EXPECT_EQ(a.postedFirstRow, 20);
        EXPECT_EQ(a.pageSize, 7) << "the cached size";
        EXPECT_NE(runtime->selectedNode, nullptr);
    }
    ASSERT_TRUE(report.modify(u"htmlgen.pageSize=\"25\""));
    // The modify request itself resets the cached size to -1, before any new arguments are built;
    // that is what makes the next construction evaluate 25.
    EXPECT_EQ(runtime->pageSize, -1);
    TFHTMLGenArgs a(report.get());
    EXPECT_EQ(a.pageSize, 25);
}

// A joined URL gets a slash only if the base does not end in one, and a slash that starts the file
// is kept, hence "res//js/x.js". In object names each character other than an ASCII letter, a
// digit or an underscore becomes one underscore, so the four between x and y in "x' ) y" give
// "x____y". A leading digit is kept behind an added underscore: "1st" becomes "_1st".
TEST(WebGenArgs, UrlJoinsAndObjectNames) {
    EXPECT_EQ(tfJoinUrl(u"res", u"js/common.js"), u"res/js/common.js");
    EXPECT_EQ(tfJoinUrl(u"res/", u"/js/x.js"), u"res//js/x.js");
    EXPECT_EQ(tfJoinUrl(u"res", u"http://host/x.js"), u"http://host/x.js");
    EXPECT_EQ(tfJoinUrl(u"", u"x.js"), u"x.js");
    // A null base behaves like an empty one, and no slash is put in front.
    EXPECT_EQ(tfJoinUrl(nullptr, u"x.js"), u"x.js");
    const std::u16string longBase(600, u'b');
    EXPECT_EQ(tfJoinUrl(longBase.c_str(), u"x.js"), longBase + u"/x.js") << "no fixed room";
    // Without a file the result is empty rather than the bare base, so no script tag can point at
    // the directory.
    EXPECT_EQ(tfJoinUrl(u"res", u""), u"");
    // Script identifiers, element ids and class prefixes of the HTML and XHTML pages.
    for (auto [given, name] : {std::pair<const char16_t*, const char16_t*>{u"my-report", u"my_report"},
                               {u"a\"b<c>", u"a_b_c_"}, {u"x' ) y", u"x____y"}, {u"1st", u"_1st"},
                               {u"plain_Name2", u"plain_Name2"}, {u"departments.tfo", u"departments_tfo"},
                               {u"\u00e9t\u00e9", u"_t_"}, {u"", u""}})
        EXPECT_EQ(tfScriptObjectName(given), name) << zvshrUtf16ToUtf8(given);
}

TEST(WebGenArgs, AScriptFileIsLoadedOnceAndMode1ReopensTheOpenScript) {
    GenReport report(u"htmlgen(resourceBase=\"res\" commonJSFile=\"js/common.js\" dateJSFile=\"js/common.js\" "
                     u"numberJSFile=\"//cdn/n.js\")");
    TFHTMLGenArgs args(report.get());
    std::u16string url;
    // The URL starts with two slashes and so names its own host; the resource base is not put
    // before it.
    EXPECT_EQ(args.JoinScriptFile(TF_SCRIPT_FILE_NUMBER, &url), 0);
    EXPECT_EQ(url, u"//cdn/n.js");
    // No string file is set in the report. The call then returns the failure code and empties the
    // URL, so the number file's URL from the call before does not linger.
    EXPECT_EQ(args.JoinScriptFile(TF_SCRIPT_FILE_STRING, &url), int32_t(0x80000000));
    EXPECT_EQ(url, u"");

    TFHTML32& writer = *args.writer;
    writer.SetScriptMode(TF_SCRIPT_INLINE);
    writer.WriteScriptStart(u"JavaScript", nullptr);
    writer.WriteText(u"a();");
    // A script element with a SRC cannot stand inside an open one. Mode 1 therefore closes the
    // open script, writes the include and opens a new script, in which "b();" continues.
    EXPECT_EQ(args.WriteScriptInclude(TF_SCRIPT_FILE_COMMON, writer, 1), 0);
    // dateJSFile names the same URL as commonJSFile, so nothing is written and the open script is
    // not split again, yet the call still succeeds.
    EXPECT_EQ(args.WriteScriptInclude(TF_SCRIPT_FILE_DATE, writer, 1), 0);   // the same URL
    writer.WriteText(u"b();");
    writer.WriteScriptEnd();
    EXPECT_EQ(args.WriteScriptInclude(TF_SCRIPT_FILE_USER, writer, 0), int32_t(0x80000000));
    // Mode 0 writes only the include itself, which is right here because the script was ended
    // above.
    EXPECT_EQ(args.WriteScriptInclude(TF_SCRIPT_FILE_NUMBER, writer, 0), 0);
    // Starts without storage; the text that WriteDocument puts in it comes from the report's heap
    // and is given back there once page holds its copy.
    TFTextBuffer out{report.get()->heap, 0, nullptr, 0, 0};
    writer.WriteDocument(&out);
    const std::u16string page(out.text, out.length);
    zvshrPoolFree(report.get()->heap, out.text);
    EXPECT_EQ(page,
              u"<SCRIPT LANGUAGE=\"JavaScript\">\r\na();</SCRIPT>\r\n"
              u"<SCRIPT LANGUAGE=\"JavaScript\" SRC=\"res/js/common.js\"></SCRIPT>\r\n"
              u"<SCRIPT LANGUAGE=\"JavaScript\">\r\nb();</SCRIPT>\r\n"
              u"<SCRIPT LANGUAGE=\"JavaScript\" SRC=\"//cdn/n.js\"></SCRIPT>\r\n");
}

TEST(WebGenArgs, TemplateConditionsAndPlaceholders) {
    TFWebGenSwitches s;
    s.clientEvents = true;
    s.fourGLWeb = false;
    TFHTMLTemplateArgs args(&s, u"obj", u"master");
    // Names are read over each known name's length, in any case, from inside a text.
    struct {
        const char16_t* text;
        int32_t expected;
    } conditions[] = {
        {u"clientEvents$N.x", 1}, {u"NOT4GLWEB$N.dataForm", 1}, {u"4glweb", 0}, {u"NOTXMLEVENTS rest", 1},
        {u"XMLEVENTS", 0}, {u"notxmlweb;", 1}, {u"JAVASCRIPT40", 0}, {u"NOTJAVASCRIPT40", 1}, {u"UNKNOWN", 0},
        {u"CLIENTCALLBACK", 0}, {u"NOTTREEVIEW", 1},
    };
    for (const auto& c : conditions) EXPECT_EQ(args.GetCondition(c.text), c.expected) << zvshrUtf16ToUtf8(c.text);
    // Reset comes before the two assignments, which fill single slots for the placeholders read
    // below.
    args.Reset(12, 3, nullptr, 7);
    args.numbers[1] = -5;
    args.flags[0] = true;
    std::u16string got;
    for (char16_t code : std::u16string(u"RCGIN01M59Z")) {
        const char16_t* v = args.GetArgument(code);
        // An unknown code such as Z gives null, which is shown as "-" to keep it apart from an
        // empty text.
        got += v ? v : u"-";
        got += u'|';
    }
    EXPECT_EQ(got, u"12|3|no_name|7|obj|-1|-5|master|true|false|-|");
}

// Uses the identification a real browser sends rather than a written one; the base class supplies
// the scratch directory the page is run in.
class HeadlessBrowser : public testtools::ScratchDirTest {
protected:
    HeadlessBrowser() : ScratchDirTest("headless_browser_") {}
};

TEST_F(HeadlessBrowser, ItsOwnIdentificationIsNetscape6WithEverythingOn) {
    // The page reports its user agent under the key "agent", and the findings are looked up by
    // page name first and then by that key.
    testtools::BrowserPage page{"agent", "", "tfReport({agent: navigator.userAgent});", ""};
    auto findings = testtools::runBrowserPages(dir, {page});
    const std::u16string agent = zvshrUtf8ToUtf16(findings["agent"]["agent"]);
    // An empty identification would mean that the page reported nothing, so the test stops here
    // rather than judge the choices for an unknown browser.
    ASSERT_FALSE(agent.empty());
    EXPECT_EQ(choose(agent), "netscape 6 js js40 css html40") << findings["agent"]["agent"];
}

}  // namespace
