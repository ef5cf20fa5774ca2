/*
 * LIKE: wildcards with backtracking, the escape rules, invalid patterns, and a
 * pattern that would take exponential time without the single backtrack point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expr/like_match.h"

namespace {

TFText t(const char16_t* s) { return std::u16string_view(s); }

struct LikeCase {
    const char16_t* text;
    const char16_t* pattern;
    const char16_t* escape;   // null: no ESCAPE clause
    bool matches;
};

TEST(LikeMatch, Table) {
    const LikeCase cases[] = {
        {u"abc", u"%_c", nullptr, true},
        {u"ac", u"%_c", nullptr, true},
        {u"c", u"%_c", nullptr, false},
        {u"abcbc", u"%bc", nullptr, true},
        {u"abcbd", u"%bc", nullptr, false},
        {u"abc", u"a_c", nullptr, true},
        {u"abbc", u"a_c", nullptr, false},
        {u"abcd", u"a%%d", nullptr, false},
        {u"aXbXc", u"a%b%c", nullptr, true},
        {u"abab", u"%ab%ab", nullptr, true},
        {u"mississippi", u"%iss%ppi", nullptr, true},
        {u"mississippi", u"m%ss%s_p%", nullptr, true},
        {u"abc", u"%", nullptr, true},
        {u"", u"%", nullptr, true},
        {u"", u"", nullptr, true},
        {u"a", u"", nullptr, false},
        {u"", u"_", nullptr, false},
        {u"Abc", u"a%", nullptr, false},
        {u"Abc", u"A%", nullptr, true},
        {u"100%", u"100!%", u"!", true},
        {u"1000", u"100!%", u"!", false},
        {u"100", u"100!", u"!", false},
        {u"a_b", u"a!_b", u"!", true},
        {u"axb", u"a!_b", u"!", false},
        {u"a%b", u"%!%%", u"!", true},
        {u"a!b", u"a!!b", u"!", true},
        {u"100%", u"100%", u"", true},
        {u"x\U0001F600y", u"x__y", nullptr, true},
    };
    for (const LikeCase& c : cases) {
        int16_t got = c.escape ? tfLike(t(c.text), t(c.pattern), t(c.escape)) : tfLike(t(c.text), t(c.pattern));
        EXPECT_EQ(got, c.matches ? 1 : 0) << "case " << (&c - cases);
        // The same text read in place where a row keeps it: zero-terminated UTF-16,
        // and one byte a unit when every unit fits.
        std::vector<TFTextUnits> kept{{c.text, false}};
        const std::u16string_view units(c.text);
        std::string bytes;
        if (std::all_of(units.begin(), units.end(), tfFitsNarrow)) {
            for (char16_t u : units) bytes.push_back(char(u));
            kept.push_back({bytes.c_str(), true});
        }
        for (const TFTextUnits& text : kept) {
            got = c.escape ? tfLike(text, t(c.pattern), t(c.escape)) : tfLike(text, t(c.pattern));
            EXPECT_EQ(got, c.matches ? 1 : 0) << "case " << (&c - cases) << (text.narrow ? " narrow" : " wide");
        }
    }
}

TEST(LikeMatch, NullsAndInvalidPatternsAreFalse) {
    EXPECT_EQ(tfLike(std::nullopt, t(u"%")), 0);
    EXPECT_EQ(tfLike(t(u"a"), std::nullopt), 0);
    EXPECT_EQ(tfLike(t(u"a"), t(u"a"), std::nullopt), 0);
    EXPECT_EQ(tfLike(TFTextUnits{}, t(u"%")), 0);
    EXPECT_EQ(tfLike(TFTextUnits{"a", true}, std::nullopt), 0);
    std::u16string_view bang(u"!");
    EXPECT_FALSE(tfLikeCompile(u"ab!", &bang).has_value());
    EXPECT_FALSE(tfLikeCompile(u"a%%", nullptr).has_value());
    EXPECT_TRUE(tfLikeCompile(u"a%_%", nullptr).has_value());
}

TEST(LikeMatch, ManyRunsAgainstALongTextStayLinear) {
    // Backtracking into every earlier "%" would try about n^k splits here.
    std::u16string text(20000, u'a');
    std::optional<TFLikePattern> pattern = tfLikeCompile(u"%a%a%a%a%a%a%a%b", nullptr);
    ASSERT_TRUE(pattern.has_value());
    EXPECT_FALSE(tfLikeMatch(*pattern, text));
    text.back() = u'b';
    EXPECT_TRUE(tfLikeMatch(*pattern, text));
}

TEST(LikeMatch, KeptPatternsAreFoundByTheirTextAndEscape) {
    // One pattern text read with and without an escape, between more patterns than
    // are kept: each answer is that of its own pattern and escape.
    const TFText text = t(u"a!bc");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(tfLike(text, t(u"a!b%")), 1);
        EXPECT_EQ(tfLike(text, t(u"a!b%"), t(u"!")), 0);
        EXPECT_EQ(tfLike(t(u"abc"), t(u"a!b%"), t(u"!")), 1);
        EXPECT_EQ(tfLike(text, t(u"a!b%"), t(u"b")), 0) << "b escapes the %";
        for (const char16_t* other : {u"%c", u"x%", u"_!%", u"a%", u"%b_"}) EXPECT_EQ(tfLike(text, t(other)), other[0] != u'x');
        EXPECT_EQ(tfLike(text, t(u"a!b%%")), 0) << "invalid";
        EXPECT_EQ(tfLike(text, t(u"a!b%")), 1);
    }
}

}  // namespace
