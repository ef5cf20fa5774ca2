// The web-generation settings blocks: read from definition text, written back,
// described and modified, htmlgen's run-time switches and its link arguments.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "definition/web_blocks.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tests/describe/report_requests.h"

namespace {

// Prefixed to each report text, so the tests write just their web blocks. The detail band and the
// one-column table give the compiler a report to attach them to.
const std::u16string kTable = u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n";

// Owns one compiled report for the length of a test. Copying is deleted because two objects
// holding the same record would both free it. After a refused text the record is null, so tests
// check get() before they use it.
class Report {
public:
    explicit Report(const std::u16string& text) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record_ = tfCompile((kTable + text).c_str(), error, nullptr, 0);
        // Kept as UTF-8 so that a failed assertion can print the compiler's message.
        error_ = zvshrUtf16ToUtf8(error);
    }
    ~Report() { tfFree(record_); }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    TFReportRecord* get() const { return record_; }
    const std::string& error() const { return error_; }
    std::string describe(const std::u16string& request) {
        return describetest::describe(record_, u"tabulaform." + request);
    }
    // The helper returns a text, and an empty one counts as success; the wrapper reduces that to a
    // bool.
    bool modify(const std::u16string& request) { return describetest::modifyText(record_, u"tabulaform." + request).empty(); }
    std::u16string syntax() { return describetest::syntaxText(record_); }

private:
    TFReportRecord* record_ = nullptr;
    std::string error_;
};

std::string blockText(const std::u16string& syntax, const std::u16string& keyword) {
    size_t at = syntax.find(keyword);
    // Skips hits inside a longer keyword: "htmlgen(" is also found in "xhtmlgen(", where a
    // lowercase letter stands before it. Testing at > 0 first keeps the look at the previous
    // character inside the text.
    while (at != std::u16string::npos && at > 0 && syntax[at - 1] >= u'a' && syntax[at - 1] <= u'z')
        at = syntax.find(keyword, at + 1);
    if (at == std::u16string::npos) return "<none>";
    return zvshrUtf16ToUtf8(syntax.substr(at, syntax.find(u"\r\n", at) - at).c_str());
}

// The attributes come back in a fixed order, not the order given: pageSize was written before
// browser but follows it in the output. pagingMethod appears although the text did not set it, and
// xmlgen's paging does not come back.
TEST(WebBlocks, BlocksAreWrittenBackInTheirOrderWithoutRunTimeSwitches) {
    Report r(u"htmlgen(pageSize=\"20\" browser=\"b\")\r\nxmlgen(paging=2 inline=\"yes\")\r\n"
             u"htmltable(width=\"5\" border=\"2\")\r\nxhtmlgen(browser=\"x\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    std::u16string text = r.syntax();
    EXPECT_EQ(blockText(text, u"htmlgen("), "htmlgen(browser=\"b\" pageSize=\"20\" pagingMethod=0 )");
    EXPECT_EQ(blockText(text, u"xmlgen("), "xmlgen(inline=\"yes\" )");
    EXPECT_EQ(blockText(text, u"htmltable("), "htmltable(border=\"2\" width=\"5\" )");
    EXPECT_NE(text.find(u"xhtmlgen(browser=\"x\" ) "), std::u16string::npos);
    ASSERT_TRUE(r.modify(u"htmlgen.controldisable=yes"));
    EXPECT_EQ(r.describe(u"htmlgen.controldisable"), "yes");
    // Compared with the text taken before the modify: the switch answers "yes" to describe but
    // leaves no trace in the written definition.
    EXPECT_EQ(r.syntax(), text);
}

// The refusals have different causes: run-time switches such as controldisable, which modify
// accepts but the text does not, names the block does not know, a missing equals sign, and link
// arguments that do not parse. inline is fine for xmlgen but not for jsgen.
TEST(WebBlocks, TextTheBlocksRefuse) {
    for (const char16_t* block : {u"htmlgen(fourglweb=\"yes\")", u"htmlgen(controldisable=\"yes\")",
                                  u"xhtmlgen(nothing=\"1\")", u"jsgen(inline=\"yes\")", u"htmltable(border \"2\")",
                                  u"htmlgen(selfLinkArgs=\"novalue\")"}) {
        Report r(std::u16string(block) + u"\r\n");
        EXPECT_EQ(r.get(), nullptr) << zvshrUtf16ToUtf8(block);
    }
}

TEST(WebBlocks, DescribeAndModify) {
    Report r(u"htmlgen(pageSize=\"20\")\r\nhtmltable(border=\"2\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // A null modify means the step just asks. Otherwise ok tells whether the change must be
    // accepted, and the answer is checked in both cases, so a refused change must leave the old
    // value in place.
    struct Step { const char16_t* modify; bool ok; const char16_t* describe; const char* answer; };
    // The steps share one report and build on each other, so their order matters. The refused
    // pagingmethod=3 still expects "Callback!" from the step before, and the refused "broken"
    // expects the pairs set just above it.
    const Step steps[] = {
        {nullptr, true, u"htmlgen.pagesize", "20"},
        {u"htmlgen.pagingmethod=Callback", true, u"htmlgen.pagingmethod", "Callback!"},
        {u"htmlgen.pagingmethod=3", false, u"htmlgen.pagingmethod", "Callback!"},
        {u"htmlgen.pagingmethod=2", true, u"htmlgen.pagingmethod", "XMLClientSide!"},
        {nullptr, true, u"htmlgen.selflink", "?"},
        {u"htmlgen.selflinkargs=\"a='x'|b='y'\"", true, u"htmlgen.selflinkargs", "a='x'|b='y'"},
        {u"htmlgen.selflinkargs=\"broken\"", false, u"htmlgen.selflinkargs", "a='x'|b='y'"},
        {u"htmltable.border=\"4\"", true, u"htmltable.border", "4"},
        // The title line of the table output, as the HTML front end answers it.
        {u"htmltable.stylesheet=\"x\"", false, u"htmltable.stylesheet", "<title></title>\r\n"},
        {nullptr, true, u"jsgen.publishpath", "?"},
        {u"jsgen.publishpath=\"p\"", false, u"jsgen.publishpath", "?"},
        {u"htmlgen.mastereobjectname=\"m\"", false, u"htmlgen.masterobjectname", ""},
        {u"htmlgen.masterobjectname=\"m\"", true, u"htmlgen.masterobjectname", "m"},
    };
    for (const Step& s : steps) {
        if (s.modify) {
            EXPECT_EQ(r.modify(s.modify), s.ok) << zvshrUtf16ToUtf8(s.modify);
        }
        EXPECT_EQ(r.describe(s.describe), s.answer) << zvshrUtf16ToUtf8(s.describe);
    }
    EXPECT_EQ(r.describe(u"htmlgen.rendergobsinzeroheightband"), "!");
    ASSERT_TRUE(r.modify(u"htmlgen.rendergobsinzeroheightband=yes"));
    TFWebBlockRecord* html = tfWebBlockRecord(r.get(), TF_WEB_HTMLGEN);
    EXPECT_EQ(html->runtime->switches[0x24], 0);
    // Two pairs remain from the accepted step, so the refused one neither replaced nor cleared
    // them. The assertion stops the test before entry 1 is read from a shorter list.
    ASSERT_EQ(html->linkArgCount, 2);
    EXPECT_EQ(std::u16string(html->linkArgs[1].name), u"b");
    EXPECT_EQ(std::u16string(html->linkArgs[1].expression), u"'y'");
}

// A bar inside quotes belongs to the value, so a='x|y' is one pair. An empty text is valid and
// gives none. One bar at the end is accepted, but an empty pair between two bars is not.
TEST(LinkArgs, ParsesPairsSeparatedByBars) {
    ZVHeap* heap = zvshrHeapCreate(0);
    struct Case { const char16_t* text; bool ok; int count; };
    const Case cases[] = {
        {u"a='x'|b='y'", true, 2}, {u" a = 1 ", true, 1}, {u"a='x|y'", true, 1}, {u"", true, 0},
        {u"a='x'|", true, 1},      {u"=1", false, 0},     {u"a", false, 0},     {u"a=1||b=2", false, 0},
    };
    for (const Case& c : cases) {
        TFLinkArg* args = nullptr;
        uint16_t count = 0;
        EXPECT_EQ(tfParseLinkArgs(heap, c.text, &args, &count), c.ok) << zvshrUtf16ToUtf8(c.text);
        // A refused text must report zero pairs even if its beginning was good: a=1||b=2 gives 0,
        // not 1.
        EXPECT_EQ(count, c.count) << zvshrUtf16ToUtf8(c.text);
        // Called after refused texts too, so the parser has to leave the pointer and count in a
        // state that can be handed back in either case.
        tfFreeLinkArgs(heap, args, count);
    }
    zvshrHeapDestroy(heap);
}

}  // namespace

namespace {

// The test uses its address as a recognizable callback value; the zero it returns plays no part in
// the expectations.
int32_t noPicture(void*, const char16_t*, int32_t, char16_t*) { return 0; }

// A report rendered inside another's page takes the page's run-time settings as
// copies of its own, and keeps its master object name.
TEST(HtmlGenRuntime, AReportInAPageTakesThePagesSettingsAsItsOwnCopies) {
    Report page(u"htmlgen(objectName=\"pg\")\r\n");
    // This report has no htmlgen block in its text, so inheriting has to work without one and
    // still leave run-time settings that can be read below.
    Report child(u"");
    ASSERT_NE(page.get(), nullptr) << page.error();
    ASSERT_NE(child.get(), nullptr) << child.error();
    ASSERT_TRUE(page.modify(u"htmlgen.RENDERGRAPH=yes"));
    ASSERT_TRUE(page.modify(u"htmlgen.EXEMPTEDSCRIPTCALLBACKDDTF='colour'"));
    ASSERT_TRUE(page.modify(u"htmlgen.MASTEROBJECTNAME='master'"));
    // The pointer leads into the page's record, which owns the settings, so it must not be used
    // after page is gone.
    TFHtmlGenRuntime* pageRuntime = tfWebBlockRecord(page.get(), TF_WEB_HTMLGEN)->runtime;
    pageRuntime->imageCallback = noPicture;
    pageRuntime->transformState[0] = 7;

    // Inheriting runs twice with the child's own name set in between. The second call finds a name
    // already there and must keep "mine" instead of bringing back "master".
    tfInheritHtmlGenRuntime(child.get(), *pageRuntime);
    ASSERT_TRUE(child.modify(u"htmlgen.MASTEROBJECTNAME='mine'"));
    tfInheritHtmlGenRuntime(child.get(), *pageRuntime);
    EXPECT_EQ(child.describe(u"htmlgen.RENDERGRAPH"), "yes");
    EXPECT_EQ(child.describe(u"htmlgen.EXEMPTEDSCRIPTCALLBACKDDTF"), "colour");
    EXPECT_EQ(child.describe(u"htmlgen.MASTEROBJECTNAME"), "mine");
    const TFHtmlGenRuntime* own = tfWebBlockRecord(child.get(), TF_WEB_HTMLGEN)->runtime;
    EXPECT_EQ(own->imageCallback, &noPicture);
    // Not everything is taken over: the page has 7 here, but the child keeps its own zero, while
    // the callback above is copied.
    EXPECT_EQ(own->transformState[0], 0);
    // A text of its own: the page may change or free its text afterwards.
    ASSERT_TRUE(page.modify(u"htmlgen.EXEMPTEDSCRIPTCALLBACKDDTF='other'"));
    EXPECT_EQ(child.describe(u"htmlgen.EXEMPTEDSCRIPTCALLBACKDDTF"), "colour");
}

}  // namespace
