// The export.xhtml( block: its written form (the blanks between its pairs), its
// templates and the template in use through Describe and Modify, a bad clause that
// costs neither the block nor the templates before it, and a text that compiles
// back to the same block with "~", "\" and '"' in its XHTML texts.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tests/describe/report_requests.h"

namespace {

// Holds no export.xhtml block, so it also serves alone as the report without one. It ends with a
// line break, so a test can append a block straight after it.
const char16_t* const kTable = u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n";

// Owns one compiled record from constructor to destructor. A text that does not compile leaves
// get() null and the reason in error(), so tests check get() before asking anything else. Copying
// is deleted because two owners would free the same record twice.
class Report {
public:
    explicit Report(const std::u16string& text) {
        // Zeroed so that the conversion below reads an empty string when the compile writes no
        // message.
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record_ = tfCompile(text.c_str(), error, nullptr, 0);
        error_ = zvshrUtf16ToUtf8(error);
    }
    ~Report() { tfFree(record_); }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    TFReportRecord* get() const { return record_; }
    const std::string& error() const { return error_; }
    std::string describe(const std::u16string& request) { return describetest::describe(record_, request); }
    std::string modify(const std::u16string& request) { return describetest::modify(record_, request); }
    std::u16string syntax() { return describetest::syntaxText(record_); }

private:
    TFReportRecord* record_ = nullptr;
    std::string error_;
};

// Cuts the block out of the whole written definition, line break included, so that the expected
// texts also pin how the line ends. For "export.xhtml()" the break is found 14 characters after
// the start, and the 2 added takes it in, giving 16.
std::u16string blockLine(const std::u16string& syntax) {
    const size_t at = syntax.find(u"export.xhtml(");
    if (at == std::u16string::npos) return u"<none>";
    return syntax.substr(at, syntax.find(u"\r\n", at) + 2 - at);
}

// The expected texts pin the writer's rules: pairs come out as comment, name, xhtml whatever order
// they were read in, a repeated name keeps its last value ("b" then "c" gives "c"), and a blank
// stays after the name when no xhtml follows.
TEST(XhtmlBlock, WrittenFormCompilesBackToTheSameBlock) {
    struct Case {
        const char16_t* block;
        const char16_t* written;
    } cases[] = {
        {u"", u"<none>"},
        {u"export.xhtml()", u"export.xhtml()\r\n"},
        {u"export.xhtml(usetemplate=\"a\" template=(xhtml=\"<p class=~\"x~\">~~ c:~\\d</p>\" comment=\"c\" name=\"a\"))",
         u"export.xhtml(useTemplate=\"a\"  template=(comment=\"c\" name=\"a\" xhtml=\"<p class=~\"x~\">~~ c:~\\d</p>\"))\r\n"},
        {u"export.xhtml(template=(name=\"a\" xhtml=\"1\") template=(name=\"b\" name=\"c\"))",
         u"export.xhtml( template=(name=\"a\" xhtml=\"1\") template=(name=\"c\" ))\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.block));
        Report first(std::u16string(kTable) + c.block + u"\r\n");
        ASSERT_TRUE(first.get()) << first.error();
        const std::u16string written = first.syntax();
        EXPECT_EQ(blockLine(written), c.written);
        Report second(written);
        ASSERT_TRUE(second.get()) << second.error();
        // Compares the whole definition, not just the block, so writing has to reach a fixed point
        // after one pass.
        EXPECT_EQ(second.syntax(), written);
    }
    Report quoted(std::u16string(kTable) + u"export.xhtml(template=(name=\"a\" xhtml=\"~~~\\~\"\"))\r\n");
    ASSERT_TRUE(quoted.get()) << quoted.error();
    EXPECT_EQ(quoted.describe(u"tabulaform.export.xhtml.template[1].xhtml"), "~\\\"");
}

// A block without templates counts "0", while a report without the block answers "?". Index 0
// answers as the first template does, an index past the last one gives "!", and a known attribute
// that was not set gives an empty text.
TEST(XhtmlBlock, DescribeAnswersTemplatesAndTheirCount) {
    Report empty(std::u16string(kTable) + u"export.xhtml()\r\n");
    Report two(std::u16string(kTable) +
               u"export.xhtml(usetemplate=\"b\" template=(name=\"a\" xhtml=\"<p/>\") template=(name=\"b\" comment=\"n\"))\r\n");
    Report none(kTable);
    ASSERT_TRUE(empty.get() && two.get() && none.get());
    struct Case {
        Report* report;
        const char16_t* request;
        const char* answer;
    } cases[] = {
        {&empty, u"tabulaform.export.xhtml.templatecount", "0"},
        {&empty, u"tabulaform.export.xhtml.template[1].name", "?\n!"},   // "?" and result 0
        {&none, u"tabulaform.export.xhtml.templatecount", "?"},
        {&two, u"tabulaform.export.xhtml.templatecount", "2"},
        {&two, u"tabulaform.export.xhtml.template[0].name", "a"},
        {&two, u"tabulaform.export.xhtml.template[1].xhtml", "<p/>"},
        {&two, u"tabulaform.export.xhtml.template[2].comment", "n"},
        {&two, u"tabulaform.export.xhtml.template[2].xhtml", ""},
        {&two, u"tabulaform.export.xhtml.template[3].name", "!"},
        {&two, u"tabulaform.export.xhtml.template[1].colour", "!"},
        {&two, u"tabulaform.export.xhtml.nosuch", "!"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.report->describe(c.request), c.answer) << zvshrUtf16ToUtf8(c.request);
    EXPECT_NE(two.describe(u"tabulaform.export.xhtml.usetemplate").find("b"), std::string::npos);
}

// The steps share one report, so each check depends on the Modify calls before it.
TEST(XhtmlBlock, ModifyTakesOnlyAKnownTemplateOrAnExpression) {
    Report r(std::u16string(kTable) + u"export.xhtml(usetemplate=\"a\" template=(name=\"a\") template=(name=\"b\"))\r\n");
    ASSERT_TRUE(r.get()) << r.error();
    EXPECT_EQ(r.modify(u"tabulaform.export.xhtml.usetemplate='nosuch'"), "") << "success, and nothing changes";
    EXPECT_NE(r.describe(u"tabulaform.export.xhtml.usetemplate").find("a"), std::string::npos);
    EXPECT_EQ(r.modify(u"tabulaform.export.xhtml.usetemplate='b'"), "");
    EXPECT_NE(r.describe(u"tabulaform.export.xhtml.usetemplate").find("b"), std::string::npos);
    // The ~t becomes a tab that parts the name x from the expression. No template is called x, yet
    // the value is taken because an expression follows.
    EXPECT_EQ(r.modify(u"tabulaform.export.xhtml.usetemplate='x~tif(1=1,~\"a~\",~\"b~\")'"), "");
    EXPECT_NE(r.describe(u"tabulaform.export.xhtml.usetemplate").find("if("), std::string::npos);
    EXPECT_NE(r.modify(u"tabulaform.export.xhtml.templatecount=1"), "");
    EXPECT_NE(r.modify(u"tabulaform.export.xhtml.template='x'"), "");
}

// Of four clauses the second lacks a value and the third has an unknown key, so both are dropped,
// "c" included. The rest close up, which makes "d" number 2. An unknown or unsettable key directly
// in the block still fails the whole compile.
TEST(XhtmlBlock, ABadClauseCostsNeitherTheBlockNorTheTemplatesBeforeIt) {
    Report r(std::u16string(kTable) +
             u"export.xhtml(template=(name=\"a\") template=(name= ) template=(colour=\"red\" name=\"c\") "
             u"template=(name=\"d\"))\r\n");
    ASSERT_TRUE(r.get()) << r.error();
    EXPECT_EQ(r.describe(u"tabulaform.export.xhtml.templatecount"), "2");
    EXPECT_EQ(r.describe(u"tabulaform.export.xhtml.template[2].name"), "d");
    for (const char16_t* bad : {u"export.xhtml(templatecount=2)", u"export.xhtml(nosuch=1)"}) {
        Report b(std::u16string(kTable) + bad + u"\r\n");
        EXPECT_EQ(b.get(), nullptr) << zvshrUtf16ToUtf8(bad);
    }
}

}  // namespace
