// Describe answers: separators between answers, the quoting of attribute values and
// the "attributes" listing.
#include <gtest/gtest.h>

#include <string>

#include "expr/attr_value.h"
#include "model/definition_keywords.h"
#include "model/describe_append.h"

namespace {

class DescribeAppendTest : public ::testing::Test {
protected:
    void SetUp() override { answer = TFTextBuffer{zvshrHeapCreate(0), 0, nullptr, 0, 0}; }
    void TearDown() override { zvshrHeapDestroy(answer.heap); }
    std::u16string text() const { return answer.text ? answer.text : u""; }
    void reset() {
        zvshrPoolFree(answer.heap, answer.text);
        answer = TFTextBuffer{answer.heap, 0, nullptr, 0, 0};
    }
    TFTextBuffer answer{};
};

TEST_F(DescribeAppendTest, AnswersAreJoinedByLineFeeds) {
    tfDescribeAppendLong(&answer, -42);
    tfDescribeAppendYesNo(&answer, 1);
    tfDescribeAppendYesNo(&answer, 0);
    tfDescribeAppendString(&answer, nullptr);
    tfDescribeAppendText(&answer, u"end");
    EXPECT_EQ(text(), u"-42\nyes\nno\n\nend");
    // An empty first answer keeps its place.
    reset();
    tfDescribeAppendText(&answer, u"");
    tfDescribeAppendLong(&answer, 1);
    EXPECT_EQ(text(), u"\n1");
}

// A text that holds a character a quoted value escapes is answered quoted and
// escaped, so that it reads back whole (a quote inside, a backslash, a tilde and a
// line break were answered bare or half escaped before).
TEST_F(DescribeAppendTest, AttributeValuesAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        int16_t kind;
        const char16_t* text;
        const char16_t* answer;
    };
    const Case cases[] = {
        {TF_ATTR_NUMBER, u"12", u"12"},
        {TF_ATTR_TEXT, u"say hi", u"say hi"},
        {TF_ATTR_TEXT, u"say \"hi\"", u"\"say ~\"hi~\"\""},
        {TF_ATTR_TEXT, u"c:\\dir", u"\"c:~\\dir\""},
        {TF_ATTR_TEXT, u"a~b", u"\"a~~b\""},
        {TF_ATTR_TEXT, u"\"quoted\" start", u"\"~\"quoted~\" start\""},
        {TF_ATTR_TEXT, u"what?", u"\"what?\""},
        {TF_ATTR_TEXT, u"a!", u"\"a!\""},
        {TF_ATTR_NUMBER, u"0\tif(x, \"a\", 1)", u"\"0\tif(x, ~\"a~\", 1)\""},
        {TF_ATTR_TEXT, u"two\nlines", u"\"two~nlines\""},
        {TF_ATTR_TEXT, u"two\r\nlines", u"\"two~r~nlines\""},
        {TF_ATTR_TEXT, u"", u"\"\""},
        {TF_ATTR_DECIMAL, u"1.5", u"1.5"},
        {TF_ATTR_LIST, u"a, b", u"a, b"},
        {TF_ATTR_ANY, u"a + 1", u"?"},
    };
    for (const Case& c : cases) {
        reset();
        TFAttrValue value{};
        value.opcode = c.kind;
        std::u16string owned = c.text;
        value.text = owned.data();
        tfDescribeAppendAttr(&answer, &value);
        EXPECT_EQ(text(), c.answer) << int(&c - cases);
    }
    reset();
    tfDescribeAppendAttr(&answer, nullptr);
    EXPECT_EQ(text(), u"?");
}

TEST_F(DescribeAppendTest, AttributesListingNamesListedEntriesInLowerCase) {
    const TFKeyword entries[] = {
        {u"BITMAPNAME", tfListedKeyword(0)},
        {u"HIDDEN", 1},
        {u"TREENODEICONNAME", tfListedKeyword(2)},
    };
    tfDescribeAppendString(&answer, u"first");
    tfDescribeAppendTreeIcon(&answer, tfBandKeywords, tfBandKeywordCount, 1, nullptr);
    tfDescribeAppendTreeIcon(&answer, entries, 3, 0, u"tree.");
    EXPECT_EQ(text(), u"first\ncolor\theight\theight.autosize\tpointer\ttext\ttree.bitmapname\ttree.leaf.treenodeiconname");
}

} // namespace
