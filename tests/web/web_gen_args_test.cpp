// What a rendering is generated for: the browser an identification names and the
// page choices that follow, the URLs of the script files, each loaded once, and the
// client object name.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/scratch_dir.h"
#include "web/browser_level.h"
#include "web/html_tag_writer.h"
#include "web/html_template_args.h"
#include "web/script_includes.h"

namespace {

std::string describe(const TFBrowser& b, const TFPageChoices& c) {
    std::string family = b.internetExplorer ? "msie" : b.netscape ? "netscape" : b.opera ? "opera" : "none";
    return family + " " + std::to_string(b.level) + (c.javaScript ? " js" : "") + (c.javaScript40 ? " js40" : "") +
           (c.styleSheet ? " css" : "") + (c.html40 ? " html40" : "");
}

std::string choose(const char16_t* identification, bool layers = false, bool html40Asked = false,
                   TFPageChoices fromReport = {true, false, false, false}) {
    const TFBrowser b = tfDetectBrowser(identification);
    return describe(b, tfPageChoices(b, fromReport, layers, html40Asked));
}

TEST(WebGenArgs, BrowsersAndTheirChoices) {
    EXPECT_EQ(choose(u"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)"), "msie 6 js js40 css html40");
    EXPECT_EQ(choose(u"Mozilla/4.0 (compatible; MSIE 5.5; Windows 98) Opera 7.54"), "opera 7 js");
    EXPECT_EQ(choose(u"Mozilla/5.0 (Windows; U) Netscape/7.0"), "netscape 7 js js40 css html40");
    EXPECT_EQ(choose(u"Mozilla/5.0 (X11; Linux x86_64; rv:1.8)"), "netscape 6 js js40 css html40");
    EXPECT_EQ(choose(u"Mozilla/4.7 [en] (Win98; U)"), "netscape 4 js js40 css");
    EXPECT_EQ(choose(u"Mozilla/4.7 [en] (Win98; U)", true), "netscape 4 js js40 css html40");
    EXPECT_EQ(choose(u"Opera/9.0 (Windows NT 5.1; U; en)"), "none 0 js");
    EXPECT_EQ(choose(u"Opera/9.0 (Windows NT 5.1; U; en)", false, true), "none 0 js js40 css html40");
    EXPECT_EQ(choose(u"Mozilla/2.0 (compatible; MSIE 2.0; Windows 95)"), "msie 2");
    EXPECT_EQ(choose(nullptr, false, false, {false, false, true, false}), "none 0 css");
}

TEST(WebGenArgs, UrlJoinsAndObjectNames) {
    EXPECT_EQ(tfJoinUrl(u"res", u"js/common.js"), u"res/js/common.js");
    EXPECT_EQ(tfJoinUrl(u"res/", u"/js/x.js"), u"res//js/x.js");
    EXPECT_EQ(tfJoinUrl(u"res", u"http://host/x.js"), u"http://host/x.js");
    EXPECT_EQ(tfJoinUrl(u"", u"x.js"), u"x.js");
    EXPECT_EQ(tfJoinUrl(nullptr, u"x.js"), u"x.js");
    const std::u16string longBase(600, u'b');
    EXPECT_EQ(tfJoinUrl(longBase.c_str(), u"x.js"), longBase + u"/x.js") << "no fixed room";
    EXPECT_EQ(tfJoinUrl(u"res", u""), u"");
    EXPECT_EQ(tfScriptObjectName(u"my-report"), u"my_report");
    EXPECT_EQ(tfScriptObjectName(u"a\"b<c>"), u"a_b_c_");
    EXPECT_EQ(tfScriptObjectName(u"1st"), u"_1st");
    EXPECT_EQ(tfScriptObjectName(u"plain_Name2"), u"plain_Name2");
}

TEST(WebGenArgs, AScriptFileIsLoadedOnceAndMode1ReopensTheOpenScript) {
    ZVHeap* heap = zvshrHeapCreate(0);
    std::u16string page;
    {
        TFHTML32 writer(heap, false, false, false);
        writer.SetScriptMode(TF_SCRIPT_INLINE);
        TFScriptIncludes includes;
        writer.WriteScriptStart(u"JavaScript", nullptr);
        writer.WriteText(u"a();");
        EXPECT_EQ(includes.Write(writer, u"res", u"js/common.js", 1), 0);
        EXPECT_EQ(includes.Write(writer, u"res/", u"js/common.js", 1), 0);   // the same URL
        writer.WriteText(u"b();");
        writer.WriteScriptEnd();
        EXPECT_EQ(includes.Write(writer, u"res", nullptr, 0), int32_t(0x80000000));
        TFTextBuffer out{heap, 0, nullptr, 0, 0};
        writer.WriteDocument(&out);
        page.assign(out.text, out.length);
    }
    zvshrHeapDestroy(heap);
    EXPECT_EQ(page,
              u"<SCRIPT LANGUAGE=\"JavaScript\">\r\na();</SCRIPT>\r\n"
              u"<SCRIPT LANGUAGE=\"JavaScript\" SRC=\"res/js/common.js\"></SCRIPT>\r\n"
              u"<SCRIPT LANGUAGE=\"JavaScript\">\r\nb();</SCRIPT>\r\n");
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
    args.Reset(12, 3, nullptr, 7);
    args.numbers[1] = -5;
    args.flags[0] = true;
    std::u16string got;
    for (char16_t code : std::u16string(u"RCGIN01M59Z")) {
        const char16_t* v = args.GetArgument(code);
        got += v ? v : u"-";
        got += u'|';
    }
    EXPECT_EQ(got, u"12|3|no_name|7|obj|-1|-5|master|true|false|-|");
}

class HeadlessBrowser : public testtools::ScratchDirTest {
protected:
    HeadlessBrowser() : ScratchDirTest("headless_browser_") {}
};

TEST_F(HeadlessBrowser, ItsOwnIdentificationIsNetscape6WithEverythingOn) {
    testtools::BrowserPage page{"agent", "", "tfReport({agent: navigator.userAgent});", ""};
    auto findings = testtools::runBrowserPages(dir, {page});
    const std::u16string agent = zvshrUtf8ToUtf16(findings["agent"]["agent"]);
    ASSERT_FALSE(agent.empty());
    EXPECT_EQ(choose(agent.c_str()), "netscape 6 js js40 css html40") << findings["agent"]["agent"];
}

}  // namespace
