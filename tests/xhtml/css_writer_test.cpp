// The style-sheet text of a rule document: one line a rule with a selector, LF in
// the text and CR LF in files, the characters that would end a declaration or the
// style element written as CSS escapes, a large file split after the line in which
// its first third ends, and a formatting failure that no split turns into success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "host/shr/xml_dom.h"
#include "xhtml/css_writer.h"
#include "xhtml/xhtml_writer.h"
#include "tests/tools/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct Rule {
    std::vector<std::u16string> selectors;
    std::vector<std::pair<std::u16string, std::u16string>> declarations;
};

std::unique_ptr<ZVXmlDom> ruleDocument(const std::vector<Rule>& rules) {
    auto dom = std::make_unique<ZVXmlDom>();
    ZVXmlNode *root, *node, *text;
    dom->CreateContent(u"Stylesheet", u"", u"", u"", &root);
    for (const Rule& r : rules) {
        ZVXmlNode* rule;
        dom->CreateElement(u"rule", &rule);
        dom->AppendChild(root, rule);
        for (const auto& s : r.selectors) {
            dom->CreateElement(u"selector", &node);
            dom->CreateText(s, &text);
            dom->AppendChild(node, text);
            dom->AppendChild(rule, node);
        }
        ZVXmlNode* declarations;
        dom->CreateElement(u"declarations", &declarations);
        dom->AppendChild(rule, declarations);
        for (const auto& [name, value] : r.declarations) {
            dom->CreateElement(name, &node);
            dom->CreateText(value, &text);
            dom->AppendChild(node, text);
            dom->AppendChild(declarations, node);
        }
    }
    return dom;
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CssWriter, OneLineARuleWithItsSelectorsAndDeclarations) {
    struct Case {
        const char* what;
        std::vector<Rule> rules;
        const char16_t* text;
    } cases[] = {
        {"two selectors", {{{u".a", u".b"}, {{u"color", u"red"}, {u"width", u"1px"}}}}, u".a,.b{color:red;width:1px;}\n"},
        {"no selector writes nothing", {{{}, {{u"width", u"1px"}}}, {{u".c"}, {}}}, u".c{}\n"},
        {"no rules", {}, u""},
        {"values that would end their declaration",
         {{{u".x}y"}, {{u"font", u"8pt a;b{c}</style>\r\nd"}, {u"font-family", u"\"Arial\", sans-serif"}}}},
         u".x\\7d y{font:8pt a\\3b b\\7b c\\7d \\3c /style>\\d \\a d;font-family:\"Arial\", sans-serif;}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFCSSWriter writer;
        std::u16string text = u"old";
        EXPECT_EQ(writer.WriteToString(ruleDocument(c.rules).get(), &text), 0);
        EXPECT_EQ(text, c.text);
    }
    ZVXmlDom empty;
    TFCSSWriter writer;
    std::u16string text = u"old";
    EXPECT_EQ(writer.WriteToString(&empty, &text), 0) << "no document element: an empty text";
    EXPECT_EQ(text, u"");
}

// Each case in a folder of its own, so that cases running side by side keep their files.
class CssFiles : public testtools::ScratchDirTest {
protected:
    CssFiles() : ScratchDirTest("css_writer_") {}
    std::u16string name(const char* file) { return path(file); }
};

TEST_F(CssFiles, LargeSheetsSplitAfterTheLineOfTheirFirstThird) {
    // One rule line of n bytes: ".a{x:" value ";}" CR LF.
    auto oneLine = [](size_t bytes) { return std::vector<Rule>{{{u".a"}, {{u"x", std::u16string(bytes - 9, u'v')}}}}; };
    for (size_t size : {size_t(180224), size_t(180225)}) {
        SCOPED_TRACE(size);
        TFCSSWriter writer;
        bool split = false;
        ASSERT_EQ(writer.WriteToFile(ruleDocument(oneLine(size)).get(), name("one.css"), name("two.css"), &split), 0);
        EXPECT_EQ(fs::file_size(dir / "one.css"), size);
        // A line longer than the last two thirds: everything stays in the first file.
        EXPECT_EQ(split, size > TFCSSWriter::kSplitAbove);
        if (split) { EXPECT_EQ(fs::file_size(dir / "two.css"), 0u); }
        fs::remove(dir / "two.css");
    }

    // 3,000 lines of 100 bytes: the first line feed from byte 100,000 on ends line 1,001.
    std::vector<Rule> rules;
    for (int i = 0; i < 3000; ++i) {
        char selector[8];
        std::snprintf(selector, sizeof selector, ".r%04d", i);
        rules.push_back({{zvshrUtf8ToUtf16(selector)}, {{u"x", std::u16string(87, u'v')}}});
    }
    TFCSSWriter writer;
    bool split = false;
    ASSERT_EQ(writer.WriteToFile(ruleDocument(rules).get(), name("big.css"), name("big2.css"), &split), 0);
    EXPECT_TRUE(split);
    const std::string first = fileBytes(dir / "big.css"), second = fileBytes(dir / "big2.css");
    EXPECT_EQ(first.size(), 100100u);
    EXPECT_EQ(first.substr(first.size() - 2), "\r\n");
    EXPECT_EQ(second.size(), 199900u);
    EXPECT_EQ(second.substr(0, 7), ".r1001{");
}

TEST_F(CssFiles, AFormattingFailureIsReportedWhateverTheSplitDoes) {
    std::vector<Rule> rules;
    for (int i = 0; i < 2000; ++i) rules.push_back({{u".r"}, {{u"x", std::u16string(100, u'\u00e9')}}});
    auto dom = ruleDocument(rules);
    // A last selector without its text: the rule cannot be written.
    ZVXmlNode *rule, *selector;
    dom->CreateElement(u"rule", &rule);
    dom->CreateElement(u"selector", &selector);
    dom->AppendChild(rule, selector);
    dom->AppendChild(dom->root(), rule);
    TFCSSWriter writer;
    bool split = false;
    EXPECT_EQ(writer.WriteToFile(dom.get(), name("f.css"), name("f2.css"), &split), kTfXhtmlFail);
    EXPECT_EQ(writer.failure(), TF_XHTML_MSG_CSS_FORMAT);
    EXPECT_TRUE(split) << "what was formatted is still written, and split";
    EXPECT_EQ(fs::file_size(dir / "f.css") + fs::file_size(dir / "f2.css"), 2000u * 209u)
        << "UTF-8: each line is 9 bytes and 100 two-byte letters";
    std::u16string text = u"kept";
    EXPECT_EQ(writer.WriteToString(dom.get(), &text), kTfXhtmlFail);
    EXPECT_EQ(text, u"kept");

    // A file that cannot be made fails with its own id and leaves nothing.
    TFCSSWriter other;
    EXPECT_EQ(other.WriteToFile(ruleDocument({}).get(), name("missing/dir/x.css"), name("y.css"), &split), kTfXhtmlFail);
    EXPECT_EQ(other.failure(), TF_XHTML_MSG_CSS_OPEN);
}

}  // namespace
