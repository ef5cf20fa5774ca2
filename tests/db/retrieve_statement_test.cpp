/*
 * The executable text of a retrieve: literals, null comparisons, lists, placeholders
 * with their bind entries and procedure calls, built over an in-memory SQLite
 * connection (its literals are the plain ISO and quoted forms).
 */
#include "db/retrieve_statement.h"
#include "tests/db/db_backends.h"

namespace {

// Each test hands build() a text with marks and its arguments, then compares the text it answers
// and, where needed, the bind entries or procedure flag left in built. All calls in a test share
// that one result, so its entries must be checked before the next build replaces them. A fresh
// in-memory connection is opened per test and released in TearDown.
class RetrieveStatement : public ::testing::Test {
protected:
    void SetUp() override { t = zvtConnect("sqlite::memory:"); }
    void TearDown() override { zvshrDbiFreeStatement(t); }

    // Builds text (with '\1' marks, one argument per mark in order) and answers the text.
    std::u16string build(std::u16string text, std::vector<TFRetrieveArgValue> args, int style = 0) {
        // Mark i takes argument i, so a value that appears twice in the text has to be passed
        // twice.
        std::vector<uint16_t> refs;
        for (size_t i = 0; i < args.size(); ++i) refs.push_back(uint16_t(i));
        TFRetrieveBuild b;
        b.text = text;
        b.refs = refs.data();
        b.refCount = refs.size();
        b.argNames = names;
        b.args = args.data();
        b.argCount = args.size();
        EXPECT_EQ(tfBuildRetrieveStatement(b, t, style, built), TF_BUILD_DONE);
        return built.text;
    }

    // Only the pointer is kept, so the value must outlive the build. Text is passed as its
    // character pointer, numbers and dates by address, and a null pointer makes a null argument.
    static TFRetrieveArgValue single(uint8_t type, const void* value) {
        TFRetrieveArgValue a;
        a.type = type;
        a.value = value;
        return a;
    }

    ZVDbiTransaction* t = nullptr;
    TFBuiltStatement built;
    const char16_t* names[3] = {u"x", u"y", u"z"};
};

TEST_F(RetrieveStatement, NullArgumentsRewriteTheirComparison) {
    const TFRetrieveArgValue null = single(2, nullptr);
    struct Case { const char16_t* in; const char16_t* out; };
    // Only = and <> turn into IS NULL and IS NOT NULL. After another operator, in a select list or
    // as a procedure argument, the plain word NULL is written.
    const Case cases[] = {
        {u"select * from t where a = \1", u"select * from t where a IS NULL"},
        {u"select * from t where a <> \1", u"select * from t where a IS NOT NULL"},
        {u"select \1 from t", u"select NULL from t"},
        {u"select * from t where a > \1", u"select * from t where a > NULL"},
        {u"execute sp_x \1", u"execute sp_x NULL"},
    };
    for (const Case& c : cases) EXPECT_EQ(build(c.in, {null}), c.out);
}

TEST_F(RetrieveStatement, ValuesAreWrittenAsLiterals) {
    const char16_t* hara = u"O'Hara";
    const double number = 2.5;
    TFDateTime date{};
    // Years count from 1900 and months from 0, so 124, 0, 31 is 2024-01-31.
    date.year = 124, date.month = 0, date.day = 31;
    TFDecimal dec;
    zvshrDecimalFromText(&dec, u"-12.50");
    EXPECT_EQ(build(u"where a = \1 and b = \1 and c = \1 and d = \1",
                    {single(1, hara), single(2, &number), single(4, &date), single(10, &dec)}),
              u"where a = 'O''Hara' and b = 2.5 and c = '2024-01-31' and d = -12.50");
}

TEST_F(RetrieveStatement, ListsAreCommaSeparatedWithTheirNulls) {
    const double one = 1, two = 2;
    // A null pointer inside the list is a null entry; it still counts towards count.
    const void* values[] = {&one, &two, nullptr};
    TFRetrieveArgValue list;
    list.type = 2;
    list.isList = true;
    list.values = values;
    list.count = 3;
    EXPECT_EQ(build(u"select * from t where a in (\1)", {list}, 2), u"select * from t where a in (1,2,NULL)");
    EXPECT_TRUE(built.binds.empty());   // lists are written, not bound
}

TEST_F(RetrieveStatement, BindStylesWritePlaceholdersAndBindEntries) {
    const char16_t* a = u"abc";
    const double n = 7;
    const auto args = std::vector<TFRetrieveArgValue>{single(1, a), single(2, &n)};
    // The first mark stands in the select list, so it is written as a literal even in a binding
    // style. Three arguments therefore give two entries, and the second belongs to the third
    // argument, hence its name :z.
    EXPECT_EQ(build(u"select \1 from t where a = \1 and b = \1", {single(1, a), single(1, a), single(2, &n)}, 2),
              u"select 'abc' from t where a = ? and b = ?");
    ASSERT_EQ(built.binds.size(), 2u);
    EXPECT_EQ(built.binds[0].type, ZV_DBI_BIND_TEXT);
    EXPECT_EQ(built.binds[0].length, 3);
    EXPECT_EQ(built.binds[1].type, ZV_DBI_BIND_DOUBLE);
    EXPECT_EQ(std::u16string(built.binds[1].name), u":z");
    EXPECT_EQ(build(u"where a = \1 and b = \1", args, 1), u"where a = :x and b = :y");
    EXPECT_EQ(build(u"where a = \1 and b = \1", args, 3), u"where a = @Parm1 and b = @Parm2");
    // A null is not bound: the comparison is rewritten instead.
    EXPECT_EQ(build(u"where a = \1", {single(1, nullptr)}, 2), u"where a IS NULL");
    // The earlier builds left entries in built, so this also shows that each build starts with
    // none.
    EXPECT_TRUE(built.binds.empty());
}

TEST_F(RetrieveStatement, ProcedureCallsAreRecognisedAfterTheirResultSetNumber) {
    const double n = 1;
    build(u"1 execute sp_x \1", {single(2, &n)});
    EXPECT_TRUE(built.procedure);
    // The word execute inside a table name does not make a call.
    build(u"select * from execute_log where a = \1", {single(2, &n)});
    EXPECT_FALSE(built.procedure);
}

TEST_F(RetrieveStatement, MissingArgumentsAndStructuredSelectsAreNotBuilt) {
    const uint16_t ref = 0;
    TFRetrieveBuild b;
    b.text = u"select * from t where a = \1";
    b.refs = &ref;
    b.refCount = 1;
    EXPECT_EQ(tfBuildRetrieveStatement(b, t, 0, built), TF_BUILD_NO_ARGUMENTS);
    b.text = u"ZVSELECT(TABLE(NAME=\"t\"))";
    // The mark still lacks its argument here, yet the answer differs: the structured form is
    // turned down before arguments are looked at.
    EXPECT_EQ(tfBuildRetrieveStatement(b, t, 0, built), TF_BUILD_FAILED);
}

// A span runs from the select to just past its own from. The quoted 'from' does not end the first
// one, and the nested select gets its own.
TEST(SelectRanges, SpanEachSelectListUpToItsFrom) {
    const std::u16string text = u"select a, 'from' from t where b in (select c from u)";
    const auto spans = tfFindSelectRanges(text);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(text.substr(spans[0].first, spans[0].second - spans[0].first), u"select a, 'from' from");
    EXPECT_EQ(text.substr(spans[1].first, spans[1].second - spans[1].first), u"select c from");
}

}  // namespace
