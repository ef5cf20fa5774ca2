/*
 * The text functions: positions and counts in UTF-16 code units, the rules for
 * counts below 1 or past the end, and the length bound of built texts.
 */
#include <functional>
#include <gtest/gtest.h>

#include "expr/builtin_text.h"

namespace {

// Calls the text functions on short literals and compares whole results, with one table for
// functions that return text and another for those that return numbers. Both tables store calls as
// lambdas and run them in a single loop that prints the case name on failure. Separate tests cover
// surrogate pairs and the longest text a concatenation may build. Positions start at 1, and 0 from
// a search means not found.
constexpr double N = TF_NUMBER_NULL;
const TFText kNull = std::nullopt;

// The length comes from scanning to the terminating zero, so a text with a zero inside would be
// cut there. The literals passed in have static storage and outlive the calls.
TFText t(const char16_t* s) { return std::u16string_view(s); }

struct TextCase {
    const char* name;
    std::function<TFTextResult()> compute;
    // Null and the empty text are different results: std::nullopt never equals u"", so a row fails
    // if a function returns one for the other.
    TFTextResult expected;
};

TEST(BuiltinText, TextResults) {
    // Rows that are easy to break: mid cuts fractions off, so 2.9 and 1.9 act as 2 and 1 and give
    // "b"; space(0) still yields one blank; char uses the value modulo 65536, so 65536 + 66 gives
    // "B". Trim keeps the tab that follows "a b", while righttrim removes both a tab and a
    // no-break space. Fill already refuses 32000, a length that concatenation accepts.
    const TextCase cases[] = {
        {"left(s, 0)", [] { return tfFnLeft(t(u"abc"), 0); }, u""},
        {"left(s, 2)", [] { return tfFnLeft(t(u"abc"), 2); }, u"ab"},
        {"left(s, 9)", [] { return tfFnLeft(t(u"abc"), 9); }, u"abc"},
        {"left(null, 1)", [] { return tfFnLeft(kNull, 1); }, std::nullopt},
        {"left(s, null)", [] { return tfFnLeft(t(u"abc"), N); }, std::nullopt},
        {"right(s, 0)", [] { return tfFnRight(t(u"abc"), 0); }, u""},
        {"right(s, -1)", [] { return tfFnRight(t(u"abc"), -1); }, u"abc"},
        {"right(s, 2)", [] { return tfFnRight(t(u"abc"), 2); }, u"bc"},
        {"mid(s, 0, 2)", [] { return tfFnMid(t(u"abcd"), 0, 2); }, u"ab"},
        {"mid(s, 2)", [] { return tfFnMid(t(u"abcd"), 2); }, u"bcd"},
        {"mid(s, 2, 0)", [] { return tfFnMid(t(u"abcd"), 2, 0); }, u""},
        {"mid(s, 5, 1)", [] { return tfFnMid(t(u"abcd"), 5, 1); }, u""},
        {"mid(s, 3, 9)", [] { return tfFnMid(t(u"abcd"), 3, 9); }, u"cd"},
        {"mid(s, 2.9, 1.9)", [] { return tfFnMid(t(u"abcd"), 2.9, 1.9); }, u"b"},
        {"space(0)", [] { return tfFnSpace(0); }, u" "},
        {"space(3)", [] { return tfFnSpace(3); }, u"   "},
        {"space(40000)", [] { return tfFnSpace(40000); }, std::nullopt},
        {"fill(ab, 5)", [] { return tfFnFill(t(u"ab"), 5); }, u"ababa"},
        {"fill('', 5)", [] { return tfFnFill(t(u""), 5); }, u""},
        {"fill(ab, -1)", [] { return tfFnFill(t(u"ab"), -1); }, std::nullopt},
        {"fill(ab, 32000)", [] { return tfFnFill(t(u"ab"), 32000); }, std::nullopt},
        {"replace(s, 2, 2, XY)", [] { return tfFnReplace(t(u"abcde"), 2, 2, t(u"XY")); }, u"aXYde"},
        {"replace(s, 0, -1, X)", [] { return tfFnReplace(t(u"abc"), 0, -1, t(u"X")); }, u"Xabc"},
        {"replace(s, 9, 1, X)", [] { return tfFnReplace(t(u"abc"), 9, 1, t(u"X")); }, u"abcX"},
        {"replace(s, 2, 9, X)", [] { return tfFnReplace(t(u"abc"), 2, 9, t(u"X")); }, u"aX"},
        {"char(65)", [] { return tfFnChar(65); }, u"A"},
        {"char(0)", [] { return tfFnChar(0); }, u""},
        {"char(65536 + 66)", [] { return tfFnChar(65536 + 66); }, u"B"},
        {"trim", [] { return tfFnTrim(t(u"  a b \t ")); }, u"a b \t"},
        {"lefttrim", [] { return tfFnLeftTrim(t(u"  a ")); }, u"a "},
        {"righttrim", [] { return tfFnRightTrim(t(u" a \t\u00a0")); }, u" a"},
        {"upper", [] { return tfFnUpper(t(u"straße")); }, u"STRAßE"},
        {"lower", [] { return tfFnLower(t(u"ÀBC")); }, u"àbc"},
        {"wordcap", [] { return tfFnWordCap(t(u"hELLO  wORLD-wide")); }, u"Hello  World-wide"},
        {"concat", [] { return tfTextConcat(t(u"ab"), t(u"cd")); }, u"abcd"},
        {"concat null", [] { return tfTextConcat(t(u"ab"), kNull); }, std::nullopt},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.compute(), c.expected) << c.name;
}

TEST(BuiltinText, NumberResults) {
    struct Case {
        const char* name;
        std::function<double()> compute;
        double expected;
    };
    // In "abcabc" the text "bc" starts at 2 and 5. A pos start of 3 skips the first and finds 5,
    // while lastpos limits of 3 and 4 rule out the second and leave 2. A start of 0 searches from
    // the beginning, but a limit of 0 finds nothing. Null gives null from pos, whereas match
    // answers 0 for null and for a pattern that does not compile.
    const Case cases[] = {
        {"pos(s, t)", [] { return tfFnPos(t(u"abcabc"), t(u"bc")); }, 2},
        {"pos(s, t, 0)", [] { return tfFnPos(t(u"abcabc"), t(u"bc"), 0); }, 2},
        {"pos(s, t, 3)", [] { return tfFnPos(t(u"abcabc"), t(u"bc"), 3); }, 5},
        {"pos(s, t, 7)", [] { return tfFnPos(t(u"abcabc"), t(u"c"), 7); }, 0},
        {"pos(s, '')", [] { return tfFnPos(t(u"abc"), t(u"")); }, 0},
        {"pos('', t)", [] { return tfFnPos(t(u""), t(u"a")); }, 0},
        {"pos(s, missing)", [] { return tfFnPos(t(u"abc"), t(u"x")); }, 0},
        {"pos(null, t)", [] { return tfFnPos(kNull, t(u"a")); }, N},
        {"lastpos(s, t)", [] { return tfFnLastPos(t(u"abcabc"), t(u"bc")); }, 5},
        {"lastpos(s, t, 3)", [] { return tfFnLastPos(t(u"abcabc"), t(u"bc"), 3); }, 2},
        {"lastpos(s, t, 4)", [] { return tfFnLastPos(t(u"abcabc"), t(u"bc"), 4); }, 2},
        {"lastpos(s, t, 0)", [] { return tfFnLastPos(t(u"abcabc"), t(u"bc"), 0); }, 0},
        {"lastpos(s, t, 99999)", [] { return tfFnLastPos(t(u"abcabc"), t(u"a"), 99999); }, 4},
        {"len", [] { return tfFnLen(t(u"ab")); }, 2},
        {"len of a surrogate pair", [] { return tfFnLen(t(u"a\U0001F600")); }, 3},
        {"asc", [] { return tfFnAsc(t(u"Ab")); }, 65},
        {"asc('')", [] { return tfFnAsc(t(u"")); }, 0},
        {"match", [] { return double(tfFnMatch(t(u"order 42"), t(u"[0-9]+$"))); }, 1},
        {"match bad pattern", [] { return double(tfFnMatch(t(u"x"), t(u"("))); }, 0},
        {"match null", [] { return double(tfFnMatch(kNull, t(u"x"))); }, 0},
    };
    // Exact comparison is enough, because the expected values are small whole numbers or the null
    // marker.
    for (const Case& c : cases) EXPECT_EQ(c.compute(), c.expected) << c.name;
}

TEST(BuiltinText, PositionsCountCodeUnits) {
    // U+1F600 is two code units: "b" sits at unit 4.
    const char16_t* s = u"a\U0001F600b";
    EXPECT_EQ(tfFnPos(t(s), t(u"b")), 4);
    // The position found by pos can be handed straight to mid, because both count the same units.
    EXPECT_EQ(tfFnMid(t(s), 4, 1), TFTextResult(u"b"));
    // The cut falls inside the surrogate pair: "a" and the first half of the pair remain, two
    // units. Left does not move the cut to a character boundary.
    EXPECT_EQ(tfFnLeft(t(s), 2)->size(), 2u);
}

TEST(BuiltinText, ConcatenationLongerThanTheBoundIsNull) {
    std::u16string half(16000, u'x');
    // The bound is inclusive: 16000 + 16000 gives exactly 32000 units and succeeds. One more unit
    // makes the whole result null instead of a shortened text.
    EXPECT_EQ(tfTextConcat(half, half)->size(), 32000u);
    EXPECT_EQ(tfTextConcat(half, half + u"x"), std::nullopt);
}

}  // namespace
