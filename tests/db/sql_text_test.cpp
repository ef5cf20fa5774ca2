/*
 * The database layer's text services without a database: the tokenizer's view of
 * quotes and comments (placeholder numbering, keyword search, the read-only test, line
 * comments as block comments), connection settings, the ISO date-time texts both back
 * ends exchange, the literal writer, number texts and name quoting, and fetched texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/db/connect_settings.h"
#include "host/db/dbi.h"
#include "host/db/sql_text.h"
#include "host/db/sql_tokenizer.h"
#include "host/db/value_convert.h"
#include "host/shr/datetime.h"
#include "host/shr/wstr.h"

namespace {

// The numbers count up from $1 in order of appearance, at any parenthesis depth: f(?, (?)) becomes
// f($1, ($2)). A doubled quote stays inside its text, and a quote that is never closed runs to the
// end, so the ? in it is not counted.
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
        // Starts at -1, so a call that leaves the count unset cannot pass for one that found no
        // placeholder.
        int count = -1;
        EXPECT_EQ(zvshrSqlNumberPlaceholders(c.in, &count), c.out);
        EXPECT_EQ(count, c.count);
    }
}

// A line comment ends at LF, CR LF or a lone CR; as a block comment it keeps what
// follows it outside, and quoted text is never touched.
TEST(SqlText, LineCommentsBecomeBlockComments) {
    struct Case { const char16_t* in; const char16_t* out; };
    const Case cases[] = {
        {u"select a -- all\r\nwhere b = ?", u"select a /* all */\r\nwhere b = ?"},
        {u"select a -- all\rwhere b = ?", u"select a /* all */\rwhere b = ?"},
        {u"select a --", u"select a /* */"},
        {u"select a -- */ drop /* x", u"select a /* * / drop / * x */"},
        {u"select '-- not\r\n a comment', \"--\" from t", u"select '-- not\r\n a comment', \"--\" from t"},
        {u"select a /* -- kept */ from t", u"select a /* -- kept */ from t"},
    };
    for (const Case& c : cases) {
        const std::u16string out = zvshrSqlBlockComments(c.in);
        EXPECT_EQ(out, c.out);
        // The two start values differ, so the comparison below fails if neither call sets its
        // count. Equal counts show that the rewriting moved no placeholder into or out of a
        // comment.
        int before = -1, after = -2;
        zvshrSqlNumberPlaceholders(c.in, &before);
        zvshrSqlNumberPlaceholders(out, &after);
        EXPECT_EQ(before, after) << zvshrUtf16ToUtf8(c.in);
    }
}

// The keyword is found whatever its case, but not as the start of a longer word such as fromage,
// nor inside quotes or comments.
TEST(SqlText, KeywordsAreFoundAsWordsOutsideQuotedText) {
    const std::u16string text = u"select 'from', \"from\", fromage /* from */ from t -- from";
    const size_t at = zvshrSqlFindKeyword(text, u"FROM", 0);
    // The pattern begins with the blank before the keyword, so 1 is added to reach the f. The t at
    // its end keeps it from matching the from in the block comment.
    EXPECT_EQ(at, text.find(u" from t") + 1);
    // Starting one past the match leaves only the from in the line comment, which does not count.
    EXPECT_EQ(zvshrSqlFindKeyword(text, u"from", at + 1), std::u16string::npos);
    EXPECT_EQ(zvshrSqlFindKeyword(u"select x", u"where", 0), std::u16string::npos);
}

// Depth is the number of parentheses open around a word: a has 0, b has 1, c has 2, and d is back
// at 0 after both are closed.
TEST(SqlText, ParenthesisDepthIsKept) {
    const std::u16string text = u"a (b (c)) d";
    ZVSqlTokenizer tokens(text);
    ZVSqlToken t;
    std::vector<int> depths;
    while (tokens.next(&t))
        if (t.kind == ZVSqlTokenKind::Word) depths.push_back(t.depth);
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 0}));
}

// The first word that counts decides, after leading comments and opening parentheses are passed
// over. A select inside a comment therefore does not make the delete a query, and a statement that
// opens with with is one here.
TEST(SqlText, QueriesAreToldFromChanges) {
    EXPECT_TRUE(zvshrSqlIsQuery(u"  -- note\n select 1"));
    EXPECT_TRUE(zvshrSqlIsQuery(u"(SELECT 1) UNION (SELECT 2)"));
    EXPECT_TRUE(zvshrSqlIsQuery(u"with x as (select 1) select * from x"));
    EXPECT_FALSE(zvshrSqlIsQuery(u"update t set a = 1"));
    EXPECT_FALSE(zvshrSqlIsQuery(u"/* select */ delete from t"));
}

// "select a from t " is 16 characters long, so 16 is where order or group starts and a where
// clause can go in front of it. The order by of a subselect does not belong to the outer select,
// so that text gives npos, as does one whose order is only quoted or commented.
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

// Columns count from 1, and a number past the last gives an empty text. The distinct and the alias
// x are left out, and a comma inside parentheses or quotes does not end a column, so f(c, 'd,e')
// stays whole.
TEST(SqlText, SelectColumnsAreTheirExpressions) {
    const std::u16string text = u"select distinct a.b AS x, f(c, 'd,e'), \"q\" from t";
    EXPECT_EQ(zvshrSqlSelectColumn(text, 1), u"a.b");
    EXPECT_EQ(zvshrSqlSelectColumn(text, 2), u"f(c, 'd,e')");
    EXPECT_EQ(zvshrSqlSelectColumn(text, 3), u"\"q\"");
    EXPECT_EQ(zvshrSqlSelectColumn(text, 4), u"");
    // A dot inside quotation marks does not split the name, and the parts keep their marks.
    EXPECT_EQ(zvshrSqlSplitName(u"owner.\"my.table\".col"),
              (std::vector<std::u16string>{u"owner", u"\"my.table\"", u"col"}));
}

TEST(ConnectSettings, KeywordValuesKeepBlanksAndQuotes) {
    std::vector<std::pair<std::string, std::string>> kw;
    std::string error;
    // Blanks around the equals sign are allowed. A backslash takes the next character as it is,
    // both inside quotes, where \' does not end the value, and outside, where it keeps the blank
    // in x y.
    ASSERT_TRUE(zvdbiParseKeywords("host=h  password = 'a b\\'c\"d' dbname=x\\ y", kw, error)) << error;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"host", "h"}, {"password", "a b'c\"d"}, {"dbname", "x y"}};
    EXPECT_EQ(kw, expected);
    EXPECT_FALSE(zvdbiParseKeywords("password='open", kw, error));
    EXPECT_EQ(error.find("open"), std::string::npos);   // the value is never quoted back
    EXPECT_FALSE(zvdbiParseKeywords("novalue", kw, error));
}

// Of the four settings given, bind and busy_timeout are used up by the layer and do not stay among
// the keywords, so two are left. The password can also be read from its own field.
TEST(ConnectSettings, TheLayersOptionsAreTakenOut) {
    ZVDbiConnectSpec spec;
    std::string error;
    ASSERT_TRUE(zvdbiSpecFromText("postgresql:host=h bind=no busy_timeout=10 password=pw", spec, error)) << error;
    EXPECT_FALSE(spec.bind);
    EXPECT_EQ(spec.busyTimeoutMs, 10);
    EXPECT_EQ(spec.password, "pw");
    EXPECT_EQ(spec.keywords.size(), 2u);
    // A value that is neither yes nor no, an unknown back end and an SQLite text without a path
    // all fail.
    EXPECT_FALSE(zvdbiSpecFromText("postgresql:bind=maybe", spec, error));
    EXPECT_FALSE(zvdbiSpecFromText("oracle:x", spec, error));
    EXPECT_FALSE(zvdbiSpecFromText("sqlite:", spec, error));
}

TEST(ConnectSettings, StoredSettingsMapPerBackEnd) {
    ZVDbiConnectSpec spec;
    std::string error;
    // The slots hold the back end, database, user and password, with the host seventh and further
    // options last. The two empty slots add no keyword.
    const char16_t* pg[8] = {u"PostgreSQL", u"sales", u"ann", u"pw", u"", u"", u"db.local", u"port=5433"};
    ASSERT_TRUE(zvdbiSpecFromSettings(pg, spec, error)) << error;
    EXPECT_EQ(spec.kind, ZVDbiBackendKind::PostgreSQL);
    // The comparison includes the order: the free options come first, then the settings from the
    // fixed slots.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"port", "5433"}, {"dbname", "sales"}, {"user", "ann"}, {"password", "pw"}, {"host", "db.local"}};
    EXPECT_EQ(spec.keywords, expected);

    // For SQLite the database slot is the file's path, and create is taken from the options into
    // its own field.
    const char16_t* lite[8] = {u"SQLite", u"/tmp/a.db", u"", u"", u"", u"", u"", u"create=yes"};
    ASSERT_TRUE(zvdbiSpecFromSettings(lite, spec, error)) << error;
    EXPECT_EQ(spec.path, "/tmp/a.db");
    EXPECT_TRUE(spec.create);

    // An empty slot is fine, but a null one makes the whole set fail, here the password's.
    const char16_t* missing[8] = {u"SQLite", u"/tmp/a.db", u"", nullptr, u"", u"", u"", u""};
    EXPECT_FALSE(zvdbiSpecFromSettings(missing, spec, error));
    // host is no option of the SQLite back end, and an unknown option is refused rather than
    // skipped.
    const char16_t* unknown[8] = {u"SQLite", u"/tmp/a.db", u"", u"", u"", u"", u"", u"host=x"};
    EXPECT_FALSE(zvdbiSpecFromSettings(unknown, spec, error));
}

// The texts the back ends give read by the column's kind and write back in ISO form.
TEST(IsoDateTime, TextsReadAndWriteBack) {
    struct Case { const char* in; ZVDbiTimeKind kind; const char* out; };
    // A column's kind picks its part of a longer text: a date column drops the time, a time column
    // drops the date, and a date-time without a time is midnight. Fractions are written with six
    // digits or not at all, so .5 becomes .500000, and a seventh digit is cut, not rounded:
    // .1234567 gives .123456. A zero offset or Z is accepted and dropped.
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
        // The kind can be told from the value alone, so each read has to mark the parts that its
        // kind does not use.
        EXPECT_EQ(zvdbiKindOf(v), c.kind) << c.in;
        std::string text;
        ASSERT_TRUE(zvdbiIsoText(v, c.kind, text));
        EXPECT_EQ(text, c.out);
    }
    // An offset other than zero is refused, not converted. A text that lacks the part its column
    // needs also fails, such as a bare date for a time column, and so does anything left over
    // after the value.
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

// Dates and date-times in the forms the back ends write, valid or not, read exactly
// as the host's date-time reader reads them (the fetch takes a short way for them).
TEST(IsoDateTime, BackEndFormsReadAsTheHostReaderReadsThem) {
    std::vector<std::string> texts;
    char text[32];
    // Months 0 and 13 and days 0 and 32 lie just outside the calendar. The years include 1900,
    // which is no leap year, and 2000, which is one, so February 29 is tried both ways.
    for (int year : {0, 1, 1899, 1900, 2000, 2023, 2024, 9999})
        for (int month = 0; month <= 13; ++month)
            for (int day = 0; day <= 32; ++day) {
                std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
                texts.push_back(text);
            }
    for (const char* time : {"00:00:00", "23:59:59", "24:00:00", "10:60:00", "10:00:60", "1a:00:00"})
        for (const char* date : {"2024-02-29", "2023-02-29", "9999-12-31"}) texts.push_back(std::string(date) + " " + time);
    // In ASCII, / comes just before 0 and : just after 9. Subtracting '0' without a range check
    // would read "2024-01-0:" as day 10, and "2/24-01-01" as the year 2000 - 100 + 24 = 1924, both
    // of them valid dates.
    for (const char* odd : {"2024-1-01", "2024/01/01", "2024-01-0x", "+024-01-01", "2024-01-01 10:00", "2024-01-01T10:00:00",
                            "2024-01-01 10:00:00.5", "2024-01-01 10-00-00", " 2024-01-01", "2024-01-01  10:00:00",
                            // Bytes next to the digits: a shortcut that takes them for digits reads a value.
                            "2024-01-0:", "2024-0?-01", "2/24-01-01", "2024-01-01 10:0;:00", "2024-01-01 10:00:0/"})
        texts.push_back(odd);
    for (const std::string& t : texts)
        for (auto [kind, hostKind] : {std::pair{ZVDbiTimeKind::Date, ZV_DATETIME_KIND_DATE},
                                      std::pair{ZVDbiTimeKind::DateTime, ZV_DATETIME_KIND_DATETIME}}) {
            TFDateTime ours, host;
            // Both values start with the same bytes, so memcmp can compare them whole, padding
            // included. After a refused text it also shows that both readers leave the same bytes
            // behind.
            std::memset(&ours, 0x5A, sizeof ours);
            std::memset(&host, 0x5A, sizeof host);
            const bool read = zvdbiParseDateTime(t, kind, &ours);
            // Widening byte by byte is enough here, as all the texts are ASCII.
            const std::u16string wide(t.begin(), t.end());
            ASSERT_EQ(read, zvshrParseDateTime(&host, wide.c_str(), hostKind) == ZV_DATETIME_OK) << t;
            ASSERT_EQ(std::memcmp(&ours, &host, sizeof ours), 0) << t;
        }
}

// Records of both back ends, unconnected: the literal writer and the quoting need no
// connection.
struct LiteralRecords {
    ZVDbiTransaction* sqlite = zvshrDbiCreateTransactionFromSpec(nullptr, u"sqlite:/nonexistent/x.db");
    ZVDbiTransaction* postgres = zvshrDbiCreateTransactionFromSpec(nullptr, u"postgresql:host=nowhere");
    // Runs also when a failed ASSERT leaves the test early, so the records are released on every
    // way out.
    ~LiteralRecords() {
        zvshrDbiDestroyTransaction(sqlite);
        zvshrDbiDestroyTransaction(postgres);
    }
};

TEST(SqlLiterals, EachValueIsWrittenInTheBackEndsSyntax) {
    LiteralRecords records;
    const double tenth = 0.1, huge = 1e300, nan = std::nan(""), whole = 4000000000.0;
    const int32_t lowest = INT32_MIN;
    const uint32_t highest = UINT32_MAX;
    TFDecimal price;
    ASSERT_EQ(zvshrDecimalFromText(&price, u"-12.50"), ZV_DECIMAL_OK);
    // Set up as null: it carries a full length of 16 below and still has to be written as NULL.
    TFDecimal nullDecimal;
    zvshrDecimalInit(&nullDecimal, 1);
    TFDateTime date{};
    // The year counts from 1900 and the month from 0, so 124 and 2 stand for March 2024, which is
    // written as 2024-03.
    date.year = 124, date.month = 2, date.day = 1, date.hour = 13, date.minute = 5, date.second = 9;
    date.microseconds = 250000;
    // Only the single quote needs care, by doubling it. The backslash and the comment marks are
    // plain characters inside a literal and come out unchanged.
    const char16_t quote[] = u"O'Brien \\ -- /* */";
    const char16_t withNul[] = {u'a', 0, u'b'};
    // Text lengths are in characters without the terminator. A length of -1 means NULL whatever
    // the value points to, as the null text and the null long show.
    auto bind = [](const void* value, int32_t type, int32_t length) {
        ZVDbiBind b;
        b.value = value, b.type = type, b.length = length;
        return b;
    };
    // Numbers come out alike for both back ends, and 0.1 is written in its short form, without the
    // digits of its binary rounding. Dates and times differ: PostgreSQL gets the type's name
    // before the quoted text, SQLite the quoted text alone. A text with a NUL in it and a double
    // that is not a number have no literal, so both are refused.
    struct Case {
        const char* what;
        ZVDbiBind value;
        const char16_t* sqlite;     // null: refused
        const char16_t* postgres;
    } cases[] = {
        {"text", bind(quote, ZV_DBI_BIND_TEXT, int32_t(std::size(quote) - 1)), u"'O''Brien \\ -- /* */'",
         u"'O''Brien \\ -- /* */'"},
        {"text with a NUL", bind(withNul, ZV_DBI_BIND_TEXT, 3), nullptr, nullptr},
        {"null text", bind(quote, ZV_DBI_BIND_TEXT, -1), u"NULL", u"NULL"},
        {"double", bind(&tenth, ZV_DBI_BIND_DOUBLE, 8), u"0.1", u"0.1"},
        {"large double", bind(&huge, ZV_DBI_BIND_DOUBLE, 8), u"1e+300", u"1e+300"},
        {"whole double", bind(&whole, ZV_DBI_BIND_DOUBLE, 8), u"4000000000", u"4000000000"},
        {"not a number", bind(&nan, ZV_DBI_BIND_DOUBLE, 8), nullptr, nullptr},
        {"lowest long", bind(&lowest, ZV_DBI_BIND_LONG, 4), u"-2147483648", u"-2147483648"},
        {"highest ulong", bind(&highest, ZV_DBI_BIND_ULONG, 4), u"4294967295", u"4294967295"},
        {"null long", bind(&lowest, ZV_DBI_BIND_LONG, -1), u"NULL", u"NULL"},
        {"decimal", bind(&price, ZV_DBI_BIND_DECIMAL, 16), u"-12.50", u"-12.50"},
        {"null decimal", bind(&nullDecimal, ZV_DBI_BIND_DECIMAL, 16), u"NULL", u"NULL"},
        {"date", bind(&date, ZV_DBI_BIND_DATE, 12), u"'2024-03-01'", u"DATE '2024-03-01'"},
        {"time", bind(&date, ZV_DBI_BIND_TIME, 12), u"'13:05:09.250000'", u"TIME '13:05:09.250000'"},
        {"datetime", bind(&date, ZV_DBI_BIND_DATETIME, 12), u"'2024-03-01 13:05:09.250000'",
         u"TIMESTAMP '2024-03-01 13:05:09.250000'"},
    };
    for (const Case& c : cases) {
        for (bool pg : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (pg ? " (PostgreSQL)" : " (SQLite)"));
            ZVDbiTransaction* t = pg ? records.postgres : records.sqlite;
            const char16_t* expected = pg ? c.postgres : c.sqlite;
            // Filled beforehand, so a refusal has to clear the output and a caller cannot go on
            // with text left from an earlier value.
            std::u16string out = u"stale";
            const int rc = zvshrDbiLiteral(t, c.value, out);
            if (expected == nullptr) {
                EXPECT_NE(rc, 0);
                EXPECT_TRUE(out.empty());
                EXPECT_NE(t->errorText[0], 0) << "a refusal says why";
            } else {
                EXPECT_EQ(rc, 0) << zvshrUtf16ToUtf8(t->errorText);
                EXPECT_EQ(out, expected);
            }
        }
    }
}

TEST(SqlLiterals, NumberTextsMustBeWellFormed) {
    LiteralRecords records;
    struct Case { const char16_t* in; char16_t separator; const char16_t* out; };
    // With separator 0 the point marks the decimals and commas may group the digits; with ',' the
    // two change places, so 1.234,5 gives 1234.5. Groups must have three digits, which is why
    // 12,34 is refused. Outer blanks and a leading plus sign are dropped.
    const Case cases[] = {
        {u"1234.5", 0, u"1234.5"},
        {u"-1,234.5", 0, u"-1234.5"},
        {u"1.234,5", u',', u"1234.5"},
        {u" +2.5e-3 ", 0, u"2.5e-3"},
        {u"1-2", 0, nullptr},
        {u"1e", 0, nullptr},
        {u"--1", 0, nullptr},
        {u"12,34", 0, nullptr},
        {u"1; DROP TABLE t", 0, nullptr},
        {u"", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.in));
        // The text is rewritten in place, so each case is copied into a writable buffer, together
        // with its terminator.
        char16_t text[64];
        std::memcpy(text, c.in, (std::char_traits<char16_t>::length(c.in) + 1) * sizeof(char16_t));
        const int rc = zvshrDbiNumberText(records.sqlite, text, 64, c.separator, 0, 0);
        if (c.out == nullptr) {
            EXPECT_NE(rc, 0);
            EXPECT_EQ(std::u16string(text), c.in) << "a refused text is left as it is";
        } else {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(std::u16string(text), c.out);
        }
    }
}

TEST(SqlLiterals, NamesAreQuotedPartByPart) {
    LiteralRecords records;
    ZVDbiTransaction* t = records.sqlite;
    struct Case { const char16_t* in; const char16_t* out; };   // out null: refused
    // A plain part stays as written, and any other is put in quotation marks with the marks inside
    // it doubled: a"b becomes "a""b". The text with DROP TABLE thus ends up as one odd name and
    // not as a second statement. Empty parts, an unclosed quotation mark, text after a closing
    // mark and control characters are refused.
    const Case cases[] = {
        {u"emp", u"emp"},
        {u"dbo.emp", u"dbo.emp"},
        {u"Emp_1", u"Emp_1"},
        {u"my table", u"\"my table\""},
        {u"dbo.Order Lines", u"dbo.\"Order Lines\""},
        {u"t; DROP TABLE t", u"\"t; DROP TABLE t\""},
        {u"a\"b", u"\"a\"\"b\""},
        {u"\"Mixed\".\"a.b\"", u"\"Mixed\".\"a.b\""},
        {u"\"x\"\"y\"", u"\"x\"\"y\""},
        {u"emp(1)", u"\"emp(1)\""},
        {u"", nullptr},
        {u"dbo..emp", nullptr},
        {u".emp", nullptr},
        {u"emp.", nullptr},
        {u"\"open", nullptr},
        {u"\"a\"b\"", nullptr},
        {u"line\nbreak", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.in));
        std::u16string out = u"stale";
        const int rc = zvshrDbiQuoteName(t, c.in, out);
        if (c.out == nullptr) {
            EXPECT_NE(rc, 0);
            EXPECT_TRUE(out.empty());
            EXPECT_NE(zvshrUtf16ToUtf8(t->errorText).find("is not a valid SQL name"), std::string::npos);
            continue;
        }
        ASSERT_EQ(rc, 0) << zvshrUtf16ToUtf8(t->errorText);
        EXPECT_EQ(out, c.out);
        // A name that has been quoted once may come through again. If its marks were doubled a
        // second time, it would name something else.
        std::u16string again;
        ASSERT_EQ(zvshrDbiQuoteName(t, out.c_str(), again), 0);
        EXPECT_EQ(again, out) << "quoting what it wrote changes nothing";
    }
    std::u16string one;
    EXPECT_NE(zvshrDbiQuoteIdentifier(t, u"", one), 0);
    EXPECT_NE(zvshrDbiQuoteIdentifier(t, u"tab\there", one), 0);
    // Unlike the function above, this one does not split at dots, so it suits a single column or
    // table name but not a qualified one.
    ASSERT_EQ(zvshrDbiQuoteIdentifier(t, u"dbo.emp", one), 0);
    EXPECT_EQ(one, u"\"dbo.emp\"") << "one identifier is one name, dots and all";
}

// A text is fetched whole or not at all: a result buffer of the caller's that is too
// small fails the fetch; the interface's own columns grow (see the retrieve tests).
TEST(FetchedValues, TextsAreNeverCut) {
    // The first 4 bytes are left for the indicator and the value starts after them, so the text is
    // read from block + 4.
    uint8_t block[4 + 12] = {};
    ZVDbiResultColumn c;
    c.type = ZV_DBI_CHAR;
    c.bufferSize = 12;   // five characters and the terminator
    c.valueBlock = block;
    ZVDbiCell cell;
    cell.kind = ZVDbiCellKind::Text;
    std::string error;
    const std::string fits = "\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80x";   // two, a pair and one: five units
    // Five units take 10 bytes and the terminator 2, which fills the 12 bytes exactly.
    cell.data = fits.data(), cell.size = fits.size();
    ASSERT_TRUE(zvdbiStoreCell(cell, c, error)) << error;
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(block + 4)), u"\u00E9\u00E9\U0001F600x");
    const std::string longer = "abcdefghij";
    cell.data = longer.data(), cell.size = longer.size();
    EXPECT_FALSE(zvdbiStoreCell(cell, c, error));
    EXPECT_NE(error.find("longer than its result buffer"), std::string::npos) << error;
    // The size asked for includes the terminator: ten characters and one more, at two bytes each,
    // make 22.
    EXPECT_EQ(zvdbiTextBufferBytes(cell, c), 22);
}

// Texts of every length up to 40 bytes with a character of two, three or four bytes
// at every place come out as the host's converter gives them; a buffer fits exactly
// its size less the terminator. A column that takes one-byte texts gets those whose
// characters all lie below U+0100 one byte a character, the others in UTF-16, and the
// same texts fit.
TEST(FetchedValues, TextsConvertWholeWhereverTheirWideCharactersStand) {
    // Room for the indicator, 40 characters of two bytes and the terminator.
    std::vector<uint8_t> block(4 + 2 * 41);
    ZVDbiResultColumn c;
    c.type = ZV_DBI_CHAR;
    c.bufferSize = 2 * 41;
    c.valueBlock = block.data();
    std::string error;
    for (const bool oneByte : {false, true}) {
        SCOPED_TRACE(oneByte ? "one byte a character" : "UTF-16");
        c.oneByteText = oneByte;
        // Up to 36 plain letters plus a character of at most four bytes reach 40 bytes. The wide
        // character is put before, between and after the letters, so a converter that handles
        // several bytes at a time meets it at every offset.
        for (const std::string wide : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"})
            for (size_t length = 0; length <= 36; ++length)
                for (size_t at = 0; at <= length; ++at) {
                    std::string text(length, 'a');
                    // The letters run through the alphabet, so a block copied twice or to the
                    // wrong place shows up, which a row of equal letters would hide.
                    for (size_t i = 0; i < length; ++i) text[i] = char('a' + i % 26);
                    text.insert(at, wide);
                    const ZVDbiCell cell{ZVDbiCellKind::Text, 0, 0, text.data(), text.size()};
                    ASSERT_TRUE(zvdbiStoreCell(cell, c, error)) << text << ": " << error;
                    const std::u16string expected = zvshrUtf8ToUtf16(text);
                    int32_t indicator;
                    std::memcpy(&indicator, block.data(), 4);
                    // Only the two-byte character, U+00E9, lies below U+0100. The other two force
                    // the whole text into UTF-16 even when the column takes one-byte texts, so
                    // whoever reads the block has to look at textUnitBytes for every value.
                    if (oneByte && wide.size() == 2) {
                        ASSERT_EQ(c.textUnitBytes, 1) << text;
                        // The indicator counts bytes, so here it equals the number of characters,
                        // and in UTF-16 it is twice the number of units.
                        ASSERT_EQ(indicator, int32_t(expected.size())) << text;
                        std::u16string widened;
                        // Each byte is the character's own code, not UTF-8, so widening it gives
                        // the UTF-16 unit. The loop also relies on a one-byte terminator.
                        for (const uint8_t* at = block.data() + 4; *at; ++at) widened.push_back(*at);
                        ASSERT_EQ(widened, expected) << text;
                        continue;
                    }
                    ASSERT_EQ(c.textUnitBytes, 2) << text;
                    ASSERT_EQ(indicator, int32_t(expected.size() * 2)) << text;
                    ASSERT_EQ(std::u16string(reinterpret_cast<const char16_t*>(block.data() + 4)), expected) << text;
                }
        // The limit counts characters and not the bytes they take: 41 one-byte characters would
        // fit easily into 82 bytes, yet they are refused in both passes.
        const std::string forty(40, 'x'), fortyOne(41, 'x');
        EXPECT_TRUE(zvdbiStoreCell({ZVDbiCellKind::Text, 0, 0, forty.data(), forty.size()}, c, error));
        EXPECT_FALSE(zvdbiStoreCell({ZVDbiCellKind::Text, 0, 0, fortyOne.data(), fortyOne.size()}, c, error));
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
    // The low 32 bits of this number are all zero, so a plain cast to a long would store 0 without
    // any sign of the loss. The 80-byte buffer makes no difference, as the value itself takes only
    // four bytes.
    cell.integer = int64_t(1) << 32;
    std::string error;
    EXPECT_FALSE(zvdbiStoreCell(cell, c, error));
    cell.integer = -7;
    // The same column takes a fitting value right after the refusal, so a failed store does not
    // leave it unusable.
    ASSERT_TRUE(zvdbiStoreCell(cell, c, error));
    int32_t v;
    std::memcpy(&v, block + 4, 4);
    EXPECT_EQ(v, -7);
}

}  // namespace
