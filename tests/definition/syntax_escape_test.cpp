// Writing values into definition text: the escapes, the attribute writer, and that
// whatever the writer escapes the lexer reads back unchanged.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/syntax_escape.h"

namespace {

// A fresh heap for each test. Strings that a test does not free, such as the escaped texts below,
// go with it in TearDown.
class SyntaxEscapeTest : public ::testing::Test {
protected:
    void SetUp() override { heap = zvshrHeapCreate(0); }
    void TearDown() override { zvshrHeapDestroy(heap); }
    ZVHeap* heap = nullptr;
};

// Quote, backslash and tilde get a tilde, line breaks their letters; the rest stands.
TEST_F(SyntaxEscapeTest, TildeGoesBeforeQuoteBackslashTildeAndLineBreaks) {
    char16_t* escaped = tfEscapeSyntaxString(heap, 0, u"a\"b\\c~d'e\tf\r\ng");
    EXPECT_EQ(std::u16string(escaped), u"a~\"b~\\c~~d'e\tf~r~ng");
    // A null input gives an empty string and not a null pointer, so callers can append the result
    // directly.
    EXPECT_EQ(std::u16string(tfEscapeSyntaxString(heap, 0, nullptr)), u"");
}

TEST_F(SyntaxEscapeTest, WriteAttrWritesNameQuotedEscapedValueAndBlank) {
    TFAttrValue value{};
    value.opcode = TF_ATTR_NUMBER;
    // The attribute points at this array instead of owning a text, so the array must live until
    // the writing is done.
    char16_t text[] = u"536870912\tif(a = \"x\", 1, 2)";
    value.text = text;
    TFTextBuffer out{heap, 0, nullptr, 0, 0};
    tfWriteAttr(&out, &value, u"color");
    // A null attribute writes nothing, not even its name; the text expected below ends after color
    // and its blank.
    tfWriteAttr(&out, nullptr, u"missing");
    ASSERT_NE(out.text, nullptr);
    EXPECT_EQ(std::u16string(out.text), u"color=\"536870912\tif(a = ~\"x~\", 1, 2)\" ");
}

TEST_F(SyntaxEscapeTest, EscapedTextReadsBackThroughTheLexer) {
    // Holds the characters that need a tilde and also the letters t and n. A literal tilde
    // followed by n must come back as two characters and not as a line break.
    const char16_t alphabet[] = u"ab \"'~\\\t\r\nt~n\x00e9";
    // The fixed seed makes a failing round come up again on the next run.
    std::mt19937 rng(20240131);
    for (int round = 0; round < 1000; ++round) {
        std::u16string original;
        size_t length = rng() % 40;
        // The -1 keeps the literal's terminator out of the draw; a zero character would end the
        // text early.
        for (size_t i = 0; i < length; ++i) original += alphabet[rng() % (sizeof alphabet / sizeof alphabet[0] - 1)];
        TFTextBuffer out{heap, 0, nullptr, 0, 0};
        tfTextAppend(&out, u"x=\"");
        char16_t* escaped = tfEscapeSyntaxString(heap, 0, original.c_str());
        tfTextAppend(&out, escaped);
        zvshrPoolFree(heap, escaped);
        tfTextAppend(&out, u"\" ");

        ZVLexer* lx = zvshrLexCreate(heap, 0, out.text);
        EXPECT_EQ(zvshrLexAccept(lx, ZV_TOKEN_WORD), 1);
        EXPECT_EQ(zvshrLexAccept(lx, ZV_TOKEN_OPERATOR), 1);
        // The caller owns a reference to the token and gives it back below, before the lexer and
        // the text it reads are gone.
        ZVRefString* token = zvshrLexNextToken(lx, ZV_TOKEN_STRING);
        ASSERT_NE(token, nullptr) << zvshrUtf16ToUtf8(out.text);
        EXPECT_EQ(std::u16string(token->text), original) << zvshrUtf16ToUtf8(out.text);
        // Reaching the end here proves that no quote inside the value closed the string early and
        // left a rest behind.
        EXPECT_EQ(zvshrLexAccept(lx, ZV_TOKEN_END), 1);
        zvshrRefStringRelease(heap, token);
        zvshrLexDestroy(lx);
        zvshrPoolFree(heap, out.text);
    }
}

} // namespace
