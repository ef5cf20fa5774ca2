/*
 * The byte variants: counts in UTF-8 bytes, and the empty text or -1 when a cut
 * splits a character or the text cannot be converted.
 */
#include <gtest/gtest.h>

#include "expr/builtin_text_bytes.h"

namespace {

TFText t(const char16_t* s) { return std::u16string_view(s); }

TEST(BuiltinTextBytes, CountsBytes) {
    const TFText s = t(u"aé€b");   // 1 + 2 + 3 + 1 bytes
    EXPECT_EQ(tfFnLenA(s), 7);
    EXPECT_EQ(tfFnPosA(s, t(u"b")), 7);
    EXPECT_EQ(tfFnPosA(s, t(u"€"), 5), 0);
    EXPECT_EQ(tfFnLeftA(s, 3), TFTextResult(u"aé"));
    EXPECT_EQ(tfFnRightA(s, 4), TFTextResult(u"€b"));
    EXPECT_EQ(tfFnRightA(s, -1), TFTextResult(u"aé€b"));
    EXPECT_EQ(tfFnMidA(s, 4, 3), TFTextResult(u"€"));
    EXPECT_EQ(tfFnReplaceA(s, 2, 2, t(u"e")), TFTextResult(u"ae€b"));
    EXPECT_EQ(tfFnFillA(t(u"ab"), 3), TFTextResult(u"aba"));
    EXPECT_EQ(tfFnAscA(s), 97);
    EXPECT_EQ(tfFnAscA(t(u"é")), 0xC3);
    EXPECT_EQ(tfFnCharA(65), TFTextResult(u"A"));
    EXPECT_EQ(tfFnLeftA(s, 0), TFTextResult(u""));
    EXPECT_EQ(tfFnMidA(s, 8), TFTextResult(u""));
}

TEST(BuiltinTextBytes, FailedConversions) {
    EXPECT_EQ(tfFnLeftA(t(u"aé"), 2), TFTextResult(u""));   // cuts "é" in two
    EXPECT_EQ(tfFnFillA(t(u"é"), 3), TFTextResult(u""));
    EXPECT_EQ(tfFnCharA(0xE9), TFTextResult(u""));           // a lone lead byte
    const char16_t lone[] = {u'a', char16_t(0xD800), 0};
    EXPECT_EQ(tfFnLenA(t(lone)), -1);
    EXPECT_EQ(tfFnPosA(t(lone), t(u"a")), -1);
    EXPECT_EQ(tfFnLeftA(t(lone), 1), TFTextResult(u""));
    EXPECT_EQ(tfFnLenA(std::nullopt), TF_NUMBER_NULL);
    EXPECT_EQ(tfFnFillA(t(u"ab"), 64000), std::nullopt);
}

}  // namespace
