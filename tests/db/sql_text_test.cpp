/*
 * The database layer's text services without a database: the tokenizer's view of
 * quotes and comments (placeholder numbering, keyword search, the read-only test),
 * connection settings, and the ISO date-time texts both back ends exchange.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "db/connect_settings.h"
#include "db/sql_text.h"
#include "db/sql_tokenizer.h"
#include "db/value_convert.h"
#include "shr/wstr.h"

namespace {

TEST(SqlText, PlaceholdersAreNumberedOnlyOutsideQuotesAndComments) {
    struct Case { const char16_t* in; const char16_t* out; int count; };
    const Case cases[] = {
        {u"select * from t where a = ? and b = ?", u"select * from t where a = $1 and b = $2", 2},
        {u"select '?', \"?\", 'it''s ?' from t where a = ?", u"select '?', \"?\", 'it''s ?' from t where a = $1", 1},
        {u"select a -- ?\n from t /* ? */ where b = ?", u"select a -- ?\n from t /* ? */ where b = $1", 1},
        {u"select 'unterminated ?", u"select 'unterminated ?", 0},
        {u"f(?, (?))", u"f($1, ($2))", 2},
    };
    for (const Case& c : cases) {
        int count = -1;
        EXPECT_EQ(zvshrSqlNumberPlaceholders(c.in, &count), c.out);
        EXPECT_EQ(count, c.count);
    }
}

TEST(SqlText, KeywordsAreFoundAsWordsOutsideQuotedText) {
    const std::u16string text = u"select 'from', \"from\", fromage /* from */ from t -- from";
    const size_t at = zvshrSqlFindKeyword(text, u"FROM", 0);
    EXPECT_EQ(at, text.find(u" from t") + 1);
    EXPECT_EQ(zvshrSqlFindKeyword(text, u"from", at + 1), std::u16string::npos);
    EXPECT_EQ(zvshrSqlFindKeyword(u"select x", u"where", 0), std::u16string::npos);
}

TEST(SqlText, ParenthesisDepthIsKept) {
    const std::u16string text = u"a (b (c)) d";
    ZVSqlTokenizer tokens(text);
    ZVSqlToken t;
    std::vector<int> depths;
    while (tokens.next(&t))
        if (t.kind == ZVSqlTokenKind::Word) depths.push_back(t.depth);
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 0}));
}

TEST(SqlText, QueriesAreToldFromChanges) {
    EXPECT_TRUE(zvshrSqlIsQuery(u"  -- note\n select 1"));
    EXPECT_TRUE(zvshrSqlIsQuery(u"(SELECT 1) UNION (SELECT 2)"));
    EXPECT_TRUE(zvshrSqlIsQuery(u"with x as (select 1) select * from x"));
    EXPECT_FALSE(zvshrSqlIsQuery(u"update t set a = 1"));
    EXPECT_FALSE(zvshrSqlIsQuery(u"/* select */ delete from t"));
}

TEST(SqlText, WhereInsertionPointIsBeforeTheTrailingClauses) {
    struct Case { const char16_t* in; size_t at; };
    const Case cases[] = {
        {u"select a from t order by a", 16},
        {u"select a from t group by a having count(*) > 1", 16},
        {u"select (select b from u order by b) from t", std::u16string::npos},
        {u"select 'order' from t -- order", std::u16string::npos},
    };
    for (const Case& c : cases) EXPECT_EQ(zvshrSqlFindWhereInsert(c.in), c.at) << zvshrUtf16ToUtf8(c.in);
}

TEST(SqlText, SelectColumnsAreTheirExpressions) {
    const std::u16string text = u"select distinct a.b AS x, f(c, 'd,e'), \"q\" from t";
    EXPECT_EQ(zvshrSqlSelectColumn(text, 1), u"a.b");
    EXPECT_EQ(zvshrSqlSelectColumn(text, 2), u"f(c, 'd,e')");
    EXPECT_EQ(zvshrSqlSelectColumn(text, 3), u"\"q\"");
    EXPECT_EQ(zvshrSqlSelectColumn(text, 4), u"");
    EXPECT_EQ(zvshrSqlSplitName(u"owner.\"my.table\".col"),
              (std::vector<std::u16string>{u"owner", u"\"my.table\"", u"col"}));
}

TEST(ConnectSettings, KeywordValuesKeepBlanksAndQuotes) {
    std::vector<std::pair<std::string, std::string>> kw;
    std::string error;
    ASSERT_TRUE(zvdbiParseKeywords("host=h  password = 'a b\\'c\"d' dbname=x\\ y", kw, error)) << error;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"host", "h"}, {"password", "a b'c\"d"}, {"dbname", "x y"}};
    EXPECT_EQ(kw, expected);
    EXPECT_FALSE(zvdbiParseKeywords("password='open", kw, error));
    EXPECT_EQ(error.find("open"), std::string::npos);   // the value is never quoted back
    EXPECT_FALSE(zvdbiParseKeywords("novalue", kw, error));
}

TEST(ConnectSettings, TheLayersOptionsAreTakenOut) {
    ZVDbiConnectSpec spec;
    std::string error;
    ASSERT_TRUE(zvdbiSpecFromText("postgresql:host=h bind=no busy_timeout=10 password=pw", spec, error)) << error;
    EXPECT_FALSE(spec.bind);
    EXPECT_EQ(spec.busyTimeoutMs, 10);
    EXPECT_EQ(spec.password, "pw");
    EXPECT_EQ(spec.keywords.size(), 2u);
    EXPECT_FALSE(zvdbiSpecFromText("postgresql:bind=maybe", spec, error));
    EXPECT_FALSE(zvdbiSpecFromText("oracle:x", spec, error));
    EXPECT_FALSE(zvdbiSpecFromText("sqlite:", spec, error));
}

TEST(ConnectSettings, StoredSettingsMapPerBackEnd) {
    ZVDbiConnectSpec spec;
    std::string error;
    const char16_t* pg[8] = {u"PostgreSQL", u"sales", u"ann", u"pw", u"", u"", u"db.local", u"port=5433"};
    ASSERT_TRUE(zvdbiSpecFromSettings(pg, spec, error)) << error;
    EXPECT_EQ(spec.kind, ZVDbiBackendKind::PostgreSQL);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"port", "5433"}, {"dbname", "sales"}, {"user", "ann"}, {"password", "pw"}, {"host", "db.local"}};
    EXPECT_EQ(spec.keywords, expected);

    const char16_t* lite[8] = {u"SQLite", u"/tmp/a.db", u"", u"", u"", u"", u"", u"create=yes"};
    ASSERT_TRUE(zvdbiSpecFromSettings(lite, spec, error)) << error;
    EXPECT_EQ(spec.path, "/tmp/a.db");
    EXPECT_TRUE(spec.create);

    const char16_t* missing[8] = {u"SQLite", u"/tmp/a.db", u"", nullptr, u"", u"", u"", u""};
    EXPECT_FALSE(zvdbiSpecFromSettings(missing, spec, error));
    const char16_t* unknown[8] = {u"SQLite", u"/tmp/a.db", u"", u"", u"", u"", u"", u"host=x"};
    EXPECT_FALSE(zvdbiSpecFromSettings(unknown, spec, error));
}

// The texts the back ends give read by the column's kind and write back in ISO form.
TEST(IsoDateTime, TextsReadAndWriteBack) {
    struct Case { const char* in; ZVDbiTimeKind kind; const char* out; };
    const Case cases[] = {
        {"2024-02-29", ZVDbiTimeKind::Date, "2024-02-29"},
        {"2024-02-29 10:20:30", ZVDbiTimeKind::Date, "2024-02-29"},
        {"23:59:58.5", ZVDbiTimeKind::Time, "23:59:58.500000"},
        {"2024-01-02 03:04:05", ZVDbiTimeKind::Time, "03:04:05"},
        {"2024-01-02 03:04:05", ZVDbiTimeKind::DateTime, "2024-01-02 03:04:05"},
        {"2024-01-02", ZVDbiTimeKind::DateTime, "2024-01-02 00:00:00"},
        {"2024-01-02T03:04:05.000001+00", ZVDbiTimeKind::DateTime, "2024-01-02 03:04:05.000001"},
        {"2024-01-02 03:04:05.123456+00:00", ZVDbiTimeKind::DateTime, "2024-01-02 03:04:05.123456"},
        {"2024-01-02 03:04:05Z", ZVDbiTimeKind::DateTime, "2024-01-02 03:04:05"},
        {"2024-01-02 03:04:05.1234567", ZVDbiTimeKind::DateTime, "2024-01-02 03:04:05.123456"},
    };
    for (const Case& c : cases) {
        TFDateTime v;
        ASSERT_TRUE(zvdbiParseDateTime(c.in, c.kind, &v)) << c.in;
        EXPECT_EQ(zvdbiKindOf(v), c.kind) << c.in;
        std::string text;
        ASSERT_TRUE(zvdbiIsoText(v, c.kind, text));
        EXPECT_EQ(text, c.out);
    }
    const std::pair<const char*, ZVDbiTimeKind> bad[] = {
        {"2023-02-29", ZVDbiTimeKind::Date},          {"2024-13-01", ZVDbiTimeKind::Date},
        {"24:00:00", ZVDbiTimeKind::Time},            {"2024-01-02 03:04:05+02", ZVDbiTimeKind::DateTime},
        {"x", ZVDbiTimeKind::DateTime},               {"10:20:30", ZVDbiTimeKind::DateTime},
        {"2024-01-02", ZVDbiTimeKind::Time},          {"03:04:05.1234567 5", ZVDbiTimeKind::Time},
        {"2024-01-02 03:04:05 \xc3\xa9", ZVDbiTimeKind::DateTime},
    };
    for (const auto& [text, kind] : bad) {
        TFDateTime v;
        EXPECT_FALSE(zvdbiParseDateTime(text, kind, &v)) << text;
    }
}

TEST(FetchedValues, LongColumnsRefuseWhatDoesNotFit) {
    uint8_t block[4 + 80] = {};
    ZVDbiResultColumn c;
    c.type = ZV_DBI_LONG;
    c.bufferSize = 80;
    c.valueBlock = block;
    ZVDbiCell cell;
    cell.kind = ZVDbiCellKind::Integer;
    cell.integer = int64_t(1) << 32;
    std::string error;
    EXPECT_FALSE(zvdbiStoreCell(cell, c, error));
    cell.integer = -7;
    ASSERT_TRUE(zvdbiStoreCell(cell, c, error));
    int32_t v;
    std::memcpy(&v, block + 4, 4);
    EXPECT_EQ(v, -7);
}

}  // namespace
