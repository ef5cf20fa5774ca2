// Criteria and a query sort put into plain SQL and structured selects, and which
// selects can take criteria: texts compared exactly, keywords inside quotes and
// parentheses never taken for clauses, a select that cannot be read refused.
#include <gtest/gtest.h>

#include <string>

#include "db/query_splice.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"

namespace {

// The splice functions take this heap as their first argument, but their results come back in a
// std::u16string, so the texts compared do not depend on the heap that TearDown destroys.
class QuerySplice : public ::testing::Test {
protected:
    void SetUp() override { heap = zvshrHeapCreate(0); }
    void TearDown() override { zvshrHeapDestroy(heap); }
    ZVHeap* heap = nullptr;
};

// New criteria go in front of the first group by, order by or limit outside quotes and
// parentheses, or at the end of the text. The old condition gets its own parentheses because "and"
// binds tighter than "or": a=1 or b=2 and (c = 3) would let through rows with a=1 whatever their
// c. Empty criteria leave the text as it was.
TEST_F(QuerySplice, CriteriaJoinPlainSqlGroupingTheOldCondition) {
    struct Case { const char16_t* text; const char16_t* criteria; const char16_t* out; };
    // Blanks count, since the texts are compared exactly. In the first case the blank before group
    // by stays and the new clause brings its own, hence two before where.
    const Case cases[] = {
        {u"select a, b from t group by a, b", u"(a = 1)", u"select a, b from t  where (a = 1) group by a, b"},
        {u"select a from t where b > 0 order by a", u"(c = 1)", u"select a from t where (b > 0) and (c = 1) order by a"},
        {u"select a from t where a=1 or b=2", u"(c = 3)", u"select a from t where (a=1 or b=2) and (c = 3)"},
        {u"select a from t where b > 0 limit 5", u"(c = 1)", u"select a from t where (b > 0) and (c = 1) limit 5"},
        {u"select a from t", u"(c = 1)", u"select a from t where (c = 1)"},
        {u"select a from t where b = 'x order by y' or (c having d)", u"(e = 1)",
         u"select a from t where (b = 'x order by y' or (c having d)) and (e = 1)"},
        {u"select \"where\" from t", u"(c = 1)", u"select \"where\" from t where (c = 1)"},
        {u"select a from t where b > 0", u"", u"select a from t where b > 0"},
    };
    for (const Case& c : cases) {
        std::u16string out;
        EXPECT_EQ(tfSpliceQueryCriteria(heap, c.text, c.criteria, out), 0);
        EXPECT_EQ(out, c.out) << zvshrUtf16ToUtf8(c.text);
    }
}

// The sort names a column by its position, here the second. It replaces the text from the outer
// order by up to a limit, which must stay last; without an order by it is appended. The order by
// of the nested select and the one in quotes stay untouched.
TEST_F(QuerySplice, SortReplacesTheOrderOfPlainSql) {
    struct Case { const char16_t* text; const char16_t* out; };
    const Case cases[] = {
        {u"select a, b from t order by a", u"select a, b from t order by 2 desc"},
        {u"select a, b from t", u"select a, b from t order by 2 desc"},
        {u"select a, b from t order by a, b limit 3", u"select a, b from t order by 2 desc limit 3"},
        {u"select a, 'order by' from t where b in (select c from u order by c) order by a",
         u"select a, 'order by' from t where b in (select c from u order by c) order by 2 desc"},
    };
    for (const Case& c : cases) {
        std::u16string out;
        EXPECT_EQ(tfSpliceQuerySort(heap, c.text, u"2 desc", out), 0);
        EXPECT_EQ(out, c.out) << zvshrUtf16ToUtf8(c.text);
    }
}

// Both ORDER entries go, the one inside ZVSELECT and the one behind it, while the blanks around
// them stay. The new entry is added once at the very end, after ARG.
TEST_F(QuerySplice, StructuredSortTakesThePlaceOfEveryOrderEntry) {
    std::u16string out;
    ASSERT_EQ(tfSpliceQuerySort(heap,
                                u"ZVSELECT(TABLE(NAME=\"t\") COLUMN(NAME=\"a\") ORDER(NAME=\"a\")) ORDER(NAME=\"b\" ASC=no) "
                                u"ARG(NAME=\"x\" TYPE=number)",
                                u"ORDER(NAME = \"2\" ASC = no) ", out),
              0);
    EXPECT_EQ(out, u"ZVSELECT(TABLE(NAME=\"t\") COLUMN(NAME=\"a\") )  ARG(NAME=\"x\" TYPE=number) ORDER(NAME = \"2\" ASC = no) ");
}

TEST_F(QuerySplice, AnEntryEndsAtItsParenthesisBehindAnyBlank) {
    // The lexer skips Unicode spaces as blanks: an entry closed after one still ends
    // at its own parenthesis, so the sort takes its place whole.
    for (const char16_t* blank : {u" ", u"\t", u"\u2000", u"\u3000", u"\uFEFF"}) {
        // The blank under test stands between yes and the closing parenthesis, where a scan that
        // knows only ASCII blanks would stop short.
        const std::u16string text = u"ZVSELECT(TABLE(NAME=\"t\") COLUMN(NAME=\"a\")) ORDER(NAME=\"a\" ASC=yes" +
                                    std::u16string(blank) + u")";
        std::u16string out;
        ASSERT_EQ(tfSpliceQuerySort(heap, text, u"ORDER(NAME=\"1\" ASC=no)", out), 0);
        EXPECT_EQ(out, u"ZVSELECT(TABLE(NAME=\"t\") COLUMN(NAME=\"a\"))  ORDER(NAME=\"1\" ASC=no)")
            << zvshrUtf16ToUtf8(out);
    }
}

TEST_F(QuerySplice, StructuredSelectsThatCannotBeReadAreRefused) {
    // Fewer parentheses than the select needs, an open quote.
    for (const char16_t* text : {u"ZVSELECT(TABLE(NAME=\"t\" COLUMN(NAME=\"a\")", u"ZVSELECT(TABLE(NAME=\"t))",
                                 u"ZVSELECT(COMPUTE(NAME=\"1\") WHERE(EXP1=\"a\" OP=\"=\" EXP2=\"1\")"}) {
        // Filled beforehand, so that the check for an empty text proves a refusal clears it.
        std::u16string out = u"x";
        EXPECT_EQ(tfSpliceQueryCriteria(heap, text, u"WHERE(EXP1=\"(a\" OP=\"=\" EXP2=\"1)\")", out), 68)
            << zvshrUtf16ToUtf8(text);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(tfSpliceQuerySort(heap, text, u"ORDER(NAME=\"1\" ASC=yes)", out), 68);
    }
    // A value that looks like an entry is not one: the criteria go after the real entries.
    std::u16string out;
    // The quoted WHERE( neither counts as an entry nor upsets the count of parentheses, so W lands
    // just before the one that closes ZVSELECT.
    ASSERT_EQ(tfSpliceQueryCriteria(heap, u"ZVSELECT(TABLE(NAME=\"t\") COMPUTE(NAME=\"'WHERE(' || a\"))", u"W", out), 0);
    EXPECT_EQ(out, u"ZVSELECT(TABLE(NAME=\"t\") COMPUTE(NAME=\"'WHERE(' || a\") W )");
}

// One added condition would filter only one branch of a union. A nested select is refused here
// too, although tfSpliceQuerySort accepts one. The words union select inside quotes do not count.
TEST(QueryCriteria, UnionsAndNestedSelectsTakeNone) {
    struct Case { const char16_t* text; bool takes; };
    const Case cases[] = {
        {u"select a from t where b > 0", true},
        {u"select a from t union select a from u", false},
        {u"select a from t where a in (select b from u)", false},
        {u"select 'union select' from t", true},
        {u"ZVSELECT(TABLE(NAME=\"t\") COLUMN(NAME=\"a\"))", true},
        {u"ZVSELECT(TABLE(NAME=\"t\") COLUMN(NAME=\"a\")) union ZVSELECT(TABLE(NAME=\"u\") COLUMN(NAME=\"a\"))", false},
    };
    for (const Case& c : cases) EXPECT_EQ(tfSelectTakesCriteria(c.text), c.takes) << zvshrUtf16ToUtf8(c.text);
}

}  // namespace
