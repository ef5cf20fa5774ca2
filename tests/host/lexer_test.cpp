// The lexer: token classes and texts, escapes in quoted strings, positions, give-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shr/lexer.h"
#include "host/shr/wstr.h"

namespace {

// The defaulted comparison covers class, text and both positions, so a test that compares whole
// tokens also checks where they start.
struct Token {
    int tokenClass;
    std::u16string text;
    int line, column;
    bool operator==(const Token&) const = default;
};

// Lets a failed comparison print the token readably; the text goes out as UTF-8 because the stream
// takes narrow characters.
std::ostream& operator<<(std::ostream& os, const Token& t) {
    return os << "{" << t.tokenClass << ", \"" << zvshrUtf16ToUtf8(t.text) << "\", " << t.line << ":" << t.column << "}";
}

// Each test gets a heap of its own. A test that takes tokens itself has to release them or give
// them back, and destroy its lexer, before it ends, or the block count in TearDown is not zero.
class LexerTest : public ::testing::Test {
protected:
    void SetUp() override { heap = zvshrHeapCreate(0); }
    void TearDown() override {
        // The count has to be read while the heap still exists, so this check stands before the
        // destroy.
        EXPECT_EQ(zvshrHeapBlockCount(heap), 0u) << "every token and the lexer are freed";
        zvshrHeapDestroy(heap);
    }

    // Every token of the text up to its end, each taken with the class the lexer sees.
    std::vector<Token> lexAll(const std::u16string& text) {
        std::vector<Token> out;
        ZVLexer* lx = zvshrLexCreate(heap, 0, text.c_str());
        while (zvshrLexPeekClass(lx) != ZV_TOKEN_END) {
            // Line and column describe the token that comes next, so they are read before it is
            // taken; afterwards they would belong to its successor.
            int line = zvshrLexLine(lx), column = zvshrLexColumn(lx);
            int cls = zvshrLexPeekClass(lx);
            ZVRefString* tok = zvshrLexNextToken(lx, cls);
            // Leaves the loop on a refused token, since its text could not be read and the same
            // class might be peeked without end.
            if (!tok) {
                ADD_FAILURE() << "the peeked class was not served";
                break;
            }
            // The text is copied into the result here, before the release below gives up the
            // token.
            out.push_back({cls, tok->text, line, column});
            zvshrRefStringRelease(heap, tok);
        }
        EXPECT_EQ(zvshrLexAccept(lx, ZV_TOKEN_END), 1);
        zvshrLexDestroy(lx);
        return out;
    }

    ZVHeap* heap = nullptr;
};

struct ClassCase {
    const char16_t* text;
    int tokenClass;
    const char16_t* tokenText;
};

// Each text has to come out as exactly one token. Quotes and the leading "#" are dropped from the
// token text ("#12" gives "12"), while the decimal suffix stays ("12.50D"). An unclosed string is
// invalid and keeps its opening quote. 4294967297 is one more than 32 bits can count and still
// keeps all its digits, as the token is text and not a number.
TEST_F(LexerTest, EveryClassIsRecognisedWithItsText) {
    const ClassCase cases[] = {
        {u"tabulaform.print.margin.left", ZV_TOKEN_WORD, u"tabulaform.print.margin.left"},
        {u"tree.level.2.x", ZV_TOKEN_WORD, u"tree.level.2.x"},
        {u"header.1", ZV_TOKEN_WORD, u"header.1"},
        {u"_name$2", ZV_TOKEN_WORD, u"_name$2"},
        {u"=", ZV_TOKEN_OPERATOR, u"="},
        {u"|", ZV_TOKEN_OPERATOR, u"|"},
        {u"<=", ZV_TOKEN_OPERATOR, u"<="},
        {u">=", ZV_TOKEN_OPERATOR, u">="},
        {u"<>", ZV_TOKEN_OPERATOR, u"<>"},
        {u"[-", ZV_TOKEN_OPERATOR, u"[-"},
        {u"^", ZV_TOKEN_OPERATOR, u"^"},
        {u"42", ZV_TOKEN_INTEGER, u"42"},
        {u"4294967297", ZV_TOKEN_INTEGER, u"4294967297"},
        {u"1.5", ZV_TOKEN_REAL, u"1.5"},
        {u".25", ZV_TOKEN_REAL, u".25"},
        {u"1.5E+20", ZV_TOKEN_REAL, u"1.5E+20"},
        {u"2e-3", ZV_TOKEN_REAL, u"2e-3"},
        {u"12.50D", ZV_TOKEN_DECIMAL, u"12.50D"},
        {u"7d", ZV_TOKEN_DECIMAL, u"7d"},
        {u"\"a b\"", ZV_TOKEN_STRING, u"a b"},
        {u"''", ZV_TOKEN_STRING, u""},
        {u"(", ZV_TOKEN_OPEN, u"("},
        {u")", ZV_TOKEN_CLOSE, u")"},
        {u"#12", ZV_TOKEN_COLUMN_NUMBER, u"12"},
        {u"2024-01-31", ZV_TOKEN_DATE, u"2024-01-31"},
        {u"10:20:30:000000", ZV_TOKEN_TIME, u"10:20:30:000000"},
        {u"10:20:30", ZV_TOKEN_TIME, u"10:20:30"},
        {u"10:20", ZV_TOKEN_TIME, u"10:20"},
        {u"2024-01-31 10:20:30:000000", ZV_TOKEN_DATETIME, u"2024-01-31 10:20:30:000000"},
        {u"\"open", ZV_TOKEN_INVALID, u"\"open"},
        {u"\x01", ZV_TOKEN_INVALID, u"\x01"},
    };
    for (const ClassCase& c : cases) {
        std::vector<Token> got = lexAll(c.text);
        // Stops the test on a wrong count, because got[0] below would not exist for an empty
        // result.
        ASSERT_EQ(got.size(), 1u) << zvshrUtf16ToUtf8(c.text);
        EXPECT_EQ(got[0].tokenClass, c.tokenClass) << zvshrUtf16ToUtf8(c.text);
        EXPECT_EQ(got[0].text, c.tokenText) << zvshrUtf16ToUtf8(c.text);
    }
    EXPECT_TRUE(lexAll(u"  \r\n\t ").empty()) << "blanks alone give only the end";
}

// The class numbers are those of the named constants: 1 is an operator, 9 and 10 the parentheses,
// 16 a date, 17 a time. A sign is never part of a number, so "-12" is an operator and an integer.
// A date needs two-digit months: "2024-1-31" falls apart into five tokens. In "12dx" the d is no
// decimal suffix because a letter follows it, and in "# 1" the blank keeps the two from being a
// column number.
TEST_F(LexerTest, SequencesSplitWhereTheReadersExpect) {
    struct SplitCase {
        const char16_t* text;
        std::vector<std::pair<int, std::u16string>> tokens;
    };
    const SplitCase cases[] = {
        {u"header[2].height", {{0, u"header"}, {1, u"["}, {3, u"2"}, {1, u"]"}, {0, u".height"}}},
        {u"-12", {{1, u"-"}, {3, u"12"}}},
        {u"x=-1.5", {{0, u"x"}, {1, u"="}, {1, u"-"}, {4, u"1.5"}}},
        {u"a-2024-01-31", {{0, u"a"}, {1, u"-"}, {16, u"2024-01-31"}}},
        {u"2024-1-31", {{3, u"2024"}, {1, u"-"}, {3, u"1"}, {1, u"-"}, {3, u"31"}}},
        {u"data( 2024-01-31, 10:20:30:000000, null )",
         {{0, u"data"}, {9, u"("}, {16, u"2024-01-31"}, {1, u","}, {17, u"10:20:30:000000"}, {1, u","},
          {0, u"null"}, {10, u")"}}},
        {u"a<b", {{0, u"a"}, {1, u"<"}, {0, u"b"}}},
        {u"f(x,'y')", {{0, u"f"}, {9, u"("}, {0, u"x"}, {1, u","}, {6, u"y"}, {10, u")"}}},
        {u"#3 .x", {{15, u"3"}, {0, u".x"}}},
        {u"12dx", {{3, u"12"}, {0, u"dx"}}},
        {u"# 1", {{1, u"#"}, {3, u"1"}}},
        {u"\uFEFFstra\u00DFe\u00A0x", {{0, u"stra\u00DFe"}, {0, u"x"}}},
    };
    for (const SplitCase& c : cases) {
        std::vector<Token> got = lexAll(c.text);
        std::vector<std::pair<int, std::u16string>> classes;
        // Only class and text are compared here; positions have a test of their own.
        for (const Token& t : got) classes.push_back({t.tokenClass, t.text});
        EXPECT_EQ(classes, c.tokens) << zvshrUtf16ToUtf8(c.text);
    }
}

// After a tilde, n, r and t give control characters and other characters stand for themselves, so
// "~q" is q and "~~" is one tilde. A backslash is an ordinary character: the one before the
// closing quote does not keep the string open.
TEST_F(LexerTest, TildeEscapesTheNextCharacterInBothQuoteStyles) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"\"a~\"b~~c~\\d~te\"", u"a\"b~c\\d\te"},
        {u"'x~'y'", u"x'y"},
        {u"'a\"b'", u"a\"b"},
        {u"\"a'b\"", u"a'b"},
        {u"\"~n~r~q\\\"", u"\n\rq\\"},
        {u"\"raw\ttab\nline\"", u"raw\ttab\nline"},
    };
    for (const auto& [text, decoded] : cases) {
        std::vector<Token> got = lexAll(text);
        ASSERT_EQ(got.size(), 1u) << zvshrUtf16ToUtf8(text);
        EXPECT_EQ(got[0].tokenClass, ZV_TOKEN_STRING);
        EXPECT_EQ(got[0].text, decoded) << zvshrUtf16ToUtf8(text);
    }
    std::vector<Token> open = lexAll(u"\"ends in a tilde~");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].tokenClass, ZV_TOKEN_INVALID);
}

TEST_F(LexerTest, PositionsAreThoseOfTheTokensFirstCharacter) {
    // Line breaks inside a string count; CR LF is one break; a tab is one column.
    std::vector<Token> got = lexAll(u"a\r\n\"x\ny\" b\n\t  bad=1");
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0], (Token{0, u"a", 1, 1}));
    EXPECT_EQ(got[1], (Token{6, u"x\ny", 2, 1}));
    EXPECT_EQ(got[2], (Token{0, u"b", 3, 4}));
    EXPECT_EQ(got[3], (Token{0, u"bad", 4, 4}));
    EXPECT_EQ(got[4], (Token{1, u"=", 4, 7}));
    EXPECT_EQ(got[5], (Token{3, u"1", 4, 8}));
}

// Directly after a column number the dot is a token of its own (class 7), whereas after a blank,
// as in "#3 .x", it begins a word. "[-" is one operator, so the offset behind it reads as a plain
// integer, and the token after it starts two columns on, at 14.
TEST_F(LexerTest, ColumnReferenceWithOriginalValueAndRowOffset) {
    std::vector<Token> got = lexAll(u"#3.original[-1]");
    std::vector<Token> want = {
        {15, u"3", 1, 1}, {7, u".", 1, 3}, {0, u"original", 1, 4}, {1, u"[-", 1, 12}, {3, u"1", 1, 14}, {1, u"]", 1, 15},
    };
    EXPECT_EQ(got, want);
}

TEST_F(LexerTest, GivenBackTokensComeBackInOrderWithTheirPositions) {
    const std::u16string text = u"name (\n  12";
    ZVLexer* lx = zvshrLexCreate(heap, 0, text.c_str());
    ZVRefString* word = zvshrLexNextToken(lx, ZV_TOKEN_WORD);
    ASSERT_NE(word, nullptr);
    ZVRefString* open = zvshrLexNextToken(lx, ZV_TOKEN_OPEN);
    ASSERT_NE(open, nullptr);
    // With both tokens taken, the position is already that of "12", past the line break and two
    // blanks.
    EXPECT_EQ(zvshrLexLine(lx), 2);
    EXPECT_EQ(zvshrLexColumn(lx), 3);

    // Tokens go back in the reverse of the order they were taken: the last one given back is the
    // first one served, so "name" comes before "(" again.
    zvshrLexPushBack(lx, open, ZV_TOKEN_OPEN);
    zvshrLexPushBack(lx, word, ZV_TOKEN_WORD);
    EXPECT_EQ(zvshrLexPeekClass(lx), ZV_TOKEN_WORD);
    EXPECT_EQ(zvshrLexLine(lx), 1);
    EXPECT_EQ(zvshrLexColumn(lx), 1);
    EXPECT_EQ(zvshrLexNextToken(lx, ZV_TOKEN_OPEN), nullptr) << "a different class leaves the token there";

    ZVRefString* again = zvshrLexNextToken(lx, ZV_TOKEN_WORD);
    // The very same string object returns. Giving it back passed the reference to the lexer and
    // taking it again returns it, so one release is enough.
    EXPECT_EQ(again, word);
    EXPECT_EQ(std::u16string(again->text), u"name");
    zvshrRefStringRelease(heap, again);
    EXPECT_EQ(zvshrLexColumn(lx), 6);
    EXPECT_EQ(zvshrLexAccept(lx, ZV_TOKEN_OPEN), 1);

    ZVRefString* number = zvshrLexNextToken(lx, ZV_TOKEN_INTEGER);
    ASSERT_NE(number, nullptr);
    zvshrLexPushBack(lx, number, ZV_TOKEN_INTEGER);
    // The text is used up, but the number given back still stands before the end, so the end is
    // not accepted.
    EXPECT_EQ(zvshrLexAccept(lx, ZV_TOKEN_END), 0);
    zvshrLexDestroy(lx);   // releases the token still given back
}

// The current character and the remaining text go by what was taken, not by what was peeked: after
// "*" they stay at the dot even though the word ".visible" has already been recognised.
TEST_F(LexerTest, CurrentCharacterIsTheOneRightAfterTheLastTakenToken) {
    const std::u16string text = u"*.visible=0";
    ZVLexer* lx = zvshrLexCreate(heap, 0, text.c_str());
    ZVRefString* star = zvshrLexNextToken(lx, ZV_TOKEN_OPERATOR);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(std::u16string(star->text), u"*");
    zvshrRefStringRelease(heap, star);
    EXPECT_EQ(zvshrLexPeekClass(lx), ZV_TOKEN_WORD) << "looking ahead does not move";
    EXPECT_EQ(zvshrLexCurrentChar(lx), u'.');
    EXPECT_EQ(std::u16string(zvshrLexRemaining(lx)), u".visible=0");
    zvshrLexDestroy(lx);
}

} // namespace
