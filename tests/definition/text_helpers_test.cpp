// The small text and table helpers: decimal points, character replacement, the
// closing parenthesis, word tables, hash sizes and date-format codes.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "base/closing_paren.h"
#include "base/date_format_codes.h"
#include "base/decimal_point.h"
#include "base/hash_size.h"
#include "base/replace_char.h"
#include "base/word_search.h"
#include "host/shr/heap.h"
#include "host/shr/settings.h"

namespace {

// One text with two expected results. Both directions start from the same text instead of being
// chained, so an error in one cannot cancel an error in the other. With a comma as separator,
// "1,5,6" normalizes to "1.5,6", while localizing leaves it alone because it holds no period.
struct DecimalCase {
    const char16_t* separator;
    std::u16string text, normalized, localized;
};

TEST(DecimalPoint, OnlyTheFirstOccurrenceChangesAndOnlyWithAnotherSeparator) {
    const DecimalCase cases[] = {
        {u",", u"1,5,6", u"1.5,6", u"1,5,6"},
        {u",", u"1.5.6", u"1.5.6", u"1,5.6"},
        {u",", u"", u"", u""},
        {u".", u"1.5,6", u"1.5,6", u"1.5,6"},
        {u"\u066B", u"3\u066B25", u"3.25", u"3\u066B25"},
    };
    for (const DecimalCase& c : cases) {
        // The helpers receive nothing but the text, so the separator has to be in the profile
        // before either call.
        zvshrSetProfileString(u"intl", u"sDecimal", c.separator);
        // Both helpers write into the buffer they are given, so each gets its own copy. The string
        // objects keep their length, which works because one character replaces one character.
        std::u16string a = c.text, b = c.text;
        tfNormalizeDecimalPoint(a.data());
        tfLocalizeDecimalPoint(b.data());
        EXPECT_EQ(a, c.normalized);
        EXPECT_EQ(b, c.localized);
    }
    // Removes the last row's separator so that it does not carry over into later tests in the same
    // process.
    zvshrClearProfileStrings();
}

// The replacement may be longer than one character, empty or null. Null acts like empty: both turn
// "'x'" into "x".
TEST(ReplaceChar, EveryOccurrenceIsReplacedInANewText) {
    struct { const char16_t* text; char16_t c; const char16_t* with; const char16_t* expected; } cases[] = {
        {u"a~b~", u'~', u"~~", u"a~~b~~"},
        {u"'x'", u'\'', u"", u"x"},
        {u"'x'", u'\'', nullptr, u"x"},
        {u"plain", u'~', u"zz", u"plain"},
        {u"", u'~', u"zz", u""},
    };
    ZVHeap* heap = zvshrHeapCreate(0);
    for (const auto& c : cases) {
        char16_t* out = tfReplaceCharWithString(heap, c.text, c.c, c.with);
        ASSERT_NE(out, nullptr);
        // The result is a separate block even when nothing was replaced, as with "plain", so a
        // caller can free it without asking whether it is the source.
        EXPECT_NE(out, c.text);
        EXPECT_EQ(std::u16string(out), c.expected);
        zvshrPoolFree(heap, out);
    }
    EXPECT_EQ(tfReplaceCharWithString(heap, nullptr, u'a', u"b"), nullptr);
    // A count of zero shows two things: the frees in the loop returned each result, and the call
    // with a null text left no block behind.
    EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
    zvshrHeapDestroy(heap);
}

// The expected number is the offset just behind the matching parenthesis, not of it. In "(a(b)c)d"
// the inner pair closes at 4, the outer one at 6, so the answer is 7.
TEST(ClosingParen, CountsParenthesesOutsideQuotes) {
    struct { std::u16string text; int behind; } cases[] = {
        {u"(a)b", 3},
        {u"(a(b)c)d", 7},
        {u"(a ')' b)x", 9},        // a quoted ")" does not count
        {u"(a '' ) b)", 7},        // two quotes are one escaped quote, not a quoted run
        {u"(a 'it''s)' b)", 14},   // an escaped quote inside a quoted run
        {u"x(y)", 4},
        {u"(a", -1},
        {u"(a ')'", -1},
        {u"", -1},
        {u")(", -1},
    };
    for (const auto& c : cases) {
        const char16_t* at = tfFindClosingParen(c.text.c_str());
        // A null result is mapped to -1 before any subtraction, since an offset can be formed only
        // from a pointer into the same text.
        EXPECT_EQ(at ? int(at - c.text.c_str()) : -1, c.behind) << std::string(c.text.begin(), c.text.end());
    }
    EXPECT_EQ(tfFindClosingParen(nullptr), nullptr);
}

TEST(WordSearch, FindsEveryWordIgnoringCaseAndNothingElse) {
    // The binary search needs this order, which is alphabetical when case is ignored. The values
    // deliberately differ from the positions: "delta" sits at index 2 but must give 4.
    const TFWordEntry table[] = {{u"alpha", 1}, {u"Beta", 2}, {u"delta", 4}, {u"EPSILON", 5}, {u"gamma", 3}};
    const int32_t count = int32_t(std::size(table));
    for (const TFWordEntry& e : table) EXPECT_EQ(tfBinarySearchWords(e.word, table, count), e.value);
    EXPECT_EQ(tfBinarySearchWords(u"BETA", table, count), 2);
    EXPECT_EQ(tfBinarySearchWords(u"epsilon", table, count), 5);
    // The absent words cover a place before the first entry, one behind the last, a gap between
    // two entries, and "beta2", which merely begins like an entry.
    for (const char16_t* absent : {u"", u"aaa", u"beta2", u"zeta", u"c"})
        EXPECT_EQ(tfBinarySearchWords(absent, table, count), -1);
    // The count limits the search, not the array: with 0 even the first word is not found.
    EXPECT_EQ(tfBinarySearchWords(u"alpha", table, 0), -1);
    EXPECT_EQ(tfBinarySearchWords(u"alpha", table, 1), 1);
}

// The size must exceed the count, so 6 gives 7 but 7 already gives 13. At the top of the list this
// ends: 16381 and 100000 both get 16381.
TEST(HashSize, FirstListedPrimeAboveTheCount) {
    struct { int32_t count, size; } cases[] = {
        {-5, 7}, {0, 7}, {6, 7}, {7, 13}, {8, 13}, {509, 761}, {12280, 12281}, {16380, 16381}, {16381, 16381}, {100000, 16381},
    };
    for (const auto& c : cases) EXPECT_EQ(tfNextHashSize(c.count), c.size) << c.count;
}

// In the first row 1 becomes 2, the 1 between 23 and 24 stays, and the 9 behind 26 becomes 6,
// although a 9 elsewhere becomes 10.
TEST(DateFormatCodes, RewritesToCanonicalCodes) {
    struct { std::vector<uint16_t> codes, expected; bool changed; } cases[] = {
        {{1, 23, 1, 24, 26, 9}, {2, 23, 1, 24, 26, 6}, true},
        {{3, 4, 5, 7, 8, 9, 11, 13, 14, 15, 17, 19, 20, 21, 22}, {2, 2, 6, 6, 6, 10, 12, 12, 12, 16, 18, 32, 32, 32, 32}, true},
        {{2, 6, 10, 12, 16, 18, 32, 25, 40}, {2, 6, 10, 12, 16, 18, 32, 25, 40}, false},
        {{26, 2}, {26, 6}, false},                 // the forced 6 alone is no change
        {{26, 26, 1}, {26, 6, 2}, true},           // the forced code is not read as a 26
        {{23, 1, 3, 24, 1}, {23, 1, 3, 24, 2}, true},
        {{23, 1, 3}, {23, 1, 3}, false},           // a run without its end keeps the rest
        {{1, 23}, {2, 23}, true},
        {{1, 26}, {2, 26}, true},                  // a 26 at the end touches nothing behind the list
        {{}, {}, false},
    };
    for (auto& c : cases) {
        std::vector<uint16_t> list = c.codes;
        list.push_back(0);
        list.push_back(0xBEEF);   // beyond the terminator: must stay untouched
        EXPECT_EQ(tfNormalizeDateFormatCodes(list.data()), c.changed);
        // The same two tail values are appended here, so one comparison covers the codes, the
        // terminator and the value behind it.
        std::vector<uint16_t> expected = c.expected;
        expected.push_back(0);
        expected.push_back(0xBEEF);
        EXPECT_EQ(list, expected);
    }
}

}  // namespace
