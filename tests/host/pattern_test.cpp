// The pattern matcher of match(): the compile protocol of growing buffers, and matching.
#include <gtest/gtest.h>

#include <vector>

#include "host/shr/pattern.h"
#include "host/shr/wstr.h"

namespace {

// Compiles as the callers do: start at the pattern's length (2 for an empty one) and
// grow by 30 units while the compiler answers 1. Empty when it does not compile.
std::vector<char16_t> compile(const char16_t* pattern) {
    size_t length = wcslen(pattern);
    std::vector<char16_t> block(length ? length : 2);
    int answer;
    while ((answer = zvshrPatternCompile(block.data(), pattern, uint32_t(block.size()))) == 1) {
        block.resize(block.size() + 30);
    }
    if (answer != 0) block.clear();
    return block;
}

TEST(Pattern, MatchesAnywhereUnlessAnchored) {
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        int expected;
    };
    const Case cases[] = {
        {u"0x1F", u"^0[xX][0-9a-fA-F]+[0-9a-fA-F]+$", 1},
        {u"0x1", u"^0[xX][0-9a-fA-F]+[0-9a-fA-F]+$", 0},
        {u"order 42 shipped", u"[0-9]+", 1},
        {u"order", u"^rder", 0},
        {u"Zürich", u"^Z\\w+h$", 1},
        {u"", u"", 1},
    };
    for (const Case& c : cases) {
        std::vector<char16_t> block = compile(c.pattern);
        ASSERT_FALSE(block.empty()) << zvshrUtf16ToUtf8(c.pattern);
        EXPECT_EQ(zvshrPatternMatch(block.data(), c.text), c.expected)
            << zvshrUtf16ToUtf8(c.text) << " ~ " << zvshrUtf16ToUtf8(c.pattern);
    }
}

TEST(Pattern, InvalidPatternsAndBlocksAreRefused) {
    char16_t block[64];
    EXPECT_EQ(zvshrPatternCompile(block, u"([a-z]", 64), 2);
    EXPECT_EQ(zvshrCompilePattern(block, u"*", 64), 2);
    EXPECT_EQ(zvshrPatternCompile(block, nullptr, 64), 2);
    EXPECT_EQ(zvshrPatternMatch(u"not a compiled block", u"x"), -1);
    ASSERT_EQ(zvshrPatternCompile(block, u"a", 64), 0);
    EXPECT_EQ(zvshrPatternMatch(block, nullptr), -1);
}

}  // namespace
