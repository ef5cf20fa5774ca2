/*
 * The conformance suite of the database interface, run on SQLite and on PostgreSQL:
 * described types, values that must come back exactly, binding, row counts,
 * transactions seen from a second connection, errors, quoting and injection.
 */
#include <cstring>

#include "db/retrieve_statement.h"
#include "tests/db/db_backends.h"

namespace {

// Each test gets a new connection and an empty table t, whose CREATE statement comes from the back
// end because the column types are spelled differently.
template <class B>
class DbConformance : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        t = zvtConnect(B::spec());
        ASSERT_EQ(t->errorCode, 0);
        // A table left by an earlier run is removed first; the result is not checked.
        zvtExec(t, "DROP TABLE IF EXISTS t");
        ASSERT_EQ(zvtExec(t, B::table), 0) << zvtError(t);
        // The commit keeps the table out of reach of a rollback inside a test and makes it visible
        // to the second connections that some tests open.
        ASSERT_EQ(zvshrDbiCommit(t), 0) << zvtError(t);
    }
    void TearDown() override {
        zvshrDbiFreeStatement(t);
        B::cleanUp();
    }

    ZVDbiTransaction* t = nullptr;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
// GoogleTest would otherwise number the typed suites; with this class the back end's name appears
// in the test names. The index it passes is not needed.
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) { return T::postgres ? "PostgreSQL" : "SQLite"; }
};
TYPED_TEST_SUITE(DbConformance, Backends, BackendNames);

// Makes a text value for a placeholder. A null pointer gives length -1, which stands for SQL null,
// while an empty text has length 0. The bind holds the caller's pointer and not a copy, so the
// text must live as long as the bind is used.
ZVDbiBind textBind(const char16_t* text) {
    ZVDbiBind b;
    b.value = text;
    b.length = text ? int32_t(wcslen(text)) : -1;
    b.type = ZV_DBI_BIND_TEXT;
    return b;
}

TYPED_TEST(DbConformance, DescribesColumnTypesWithoutRunning) {
    // The description is handed out through this pointer and is given back with
    // zvshrDbiFreeDescription once it has been read.
    ZVDbiDescription* d = nullptr;
    ASSERT_EQ(zvshrDbiDescribeSelect(this->t, u"SELECT i, r, n, v, d, ts, tm, b, big, n4 FROM t", &d, 0), 0)
        << zvtError(this->t);
    struct Expected { const char* name; int type, columnType, length, places; };
    // For a decimal, length is the number of digits and places the digits after the point, so n is
    // 10 and 2 and n4 is 12 and 4. For the text column v, length is its 20 characters. The column
    // big is reported as a decimal of 19 digits without places, not as a ZV_DBI_LONG.
    const Expected expected[] = {
        {"i", ZV_DBI_LONG, 12, 0, 0},      {"r", ZV_DBI_NUMBER, 2, 0, 0},    {"n", ZV_DBI_DECIMAL, 10, 10, 2},
        {"v", ZV_DBI_CHAR, 1, 20, 0},      {"d", ZV_DBI_DATE, 4, 0, 0},      {"ts", ZV_DBI_DATETIME, 3, 0, 0},
        {"tm", ZV_DBI_TIME, 5, 0, 0},      {"b", ZV_DBI_BINARY, 7, 0, 0},    {"big", ZV_DBI_DECIMAL, 10, 19, 0},
        {"n4", ZV_DBI_DECIMAL, 10, 12, 4},
    };
    // This has to be an assertion that stops the test, because the loop indexes the described
    // columns by the length of the expected list.
    ASSERT_EQ(d->columns.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ZVDbiColumnInfo& c = d->columns[i];
        // The column name is added to any failure message in this round, which otherwise would not
        // tell which entry was wrong.
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(zvshrUtf16ToUtf8(c.name), expected[i].name);
        EXPECT_EQ(c.type, expected[i].type);
        EXPECT_EQ(c.columnType, expected[i].columnType);
        EXPECT_EQ(c.length, expected[i].length);
        EXPECT_EQ(c.places, expected[i].places);
        EXPECT_EQ(zvshrUtf16ToUtf8(c.table), "t");
    }
    zvshrDbiFreeDescription(d);
    std::vector<std::u16string> key;
    // The key is asked for by table name and comes back as id, although the SELECT above never
    // mentioned that column.
    ASSERT_EQ(zvshrDbiPrimaryKey(this->t, u"t", key), 0) << zvtError(this->t);
    EXPECT_EQ(key, std::vector<std::u16string>{u"id"});
}

TYPED_TEST(DbConformance, DescribesWhetherEachColumnTakesNulls) {
    // The table nn belongs to this test alone, so it drops a leftover before making it and drops
    // it again at the end.
    zvtExec(this->t, "DROP TABLE IF EXISTS nn");
    ASSERT_EQ(zvtExec(this->t, "CREATE TABLE nn (a INTEGER NOT NULL, b VARCHAR(10), c DATE NOT NULL)"), 0)
        << zvtError(this->t);
    ZVDbiDescription* d = nullptr;
    // The expression a + 1 counts as taking nulls although a itself does not, while the renamed
    // column keeps the NOT NULL of its source column c.
    ASSERT_EQ(zvshrDbiDescribeSelect(this->t, u"SELECT b, a, c, a + 1 AS e, nn.c AS renamed FROM nn", &d, 0), 0)
        << zvtError(this->t);
    ASSERT_EQ(d->columns.size(), 5u);
    std::string seen;
    // Each column adds its name and a plus or minus sign, so one comparison checks names, order
    // and nullability together.
    for (const ZVDbiColumnInfo& c : d->columns) seen += zvshrUtf16ToUtf8(c.name) + (c.nullable ? "+ " : "- ");
    EXPECT_EQ(seen, "b+ a- c- e+ renamed- ");
    zvshrDbiFreeDescription(d);
    zvtExec(this->t, "DROP TABLE nn");
}

TYPED_TEST(DbConformance, ExpressionColumnsAreTypedByTheirValue) {
    // v stays null in this row, so v || 'x' has a null value here and must still be described as
    // text.
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO t (i) VALUES (7)"), 0) << zvtError(this->t);
    ZVDbiDescription* d = nullptr;
    ASSERT_EQ(zvshrDbiDescribeSelect(this->t, u"SELECT i + 1 AS e, v || 'x' AS s FROM t", &d, 0), 0);
    EXPECT_EQ(d->columns[0].type, ZV_DBI_LONG);
    EXPECT_EQ(d->columns[1].type, ZV_DBI_CHAR);
    // An expression comes from no single table column, so its table name is empty.
    EXPECT_TRUE(d->columns[0].table.empty());
    zvshrDbiFreeDescription(d);
    EXPECT_EQ(zvtRows(this->t, "SELECT i + 1 AS e FROM t"), (std::vector<std::vector<std::string>>{{"8"}}));
    // Describing never runs a statement that changes data.
    ASSERT_EQ(zvshrDbiDescribeSelect(this->t, u"INSERT INTO t (i) VALUES (9) RETURNING i + 1", &d, 0), 0)
        << zvtError(this->t);
    zvshrDbiFreeDescription(d);
    EXPECT_EQ(zvtRows(this->t, "SELECT count(*) FROM t"), (std::vector<std::vector<std::string>>{{"1"}}));
    // Nor does the result description of a prepared statement.
    ZVDbiTransaction* s = nullptr;
    // A second statement on the same connection is prepared and asked for its result columns, but
    // never executed, so the DELETE must leave the row in place.
    ASSERT_EQ(zvshrDbiNewStatement(this->t, &s), 0);
    ASSERT_EQ(zvshrDbiPrepare(s, u"DELETE FROM t RETURNING i", 0), 0) << zvtError(s);
    EXPECT_EQ(zvshrDbiBindInput(s, 0, nullptr), 0) << zvtError(s);
    zvshrDbiFreeStatement(s);
    EXPECT_EQ(zvtRows(this->t, "SELECT count(*) FROM t"), (std::vector<std::vector<std::string>>{{"1"}}));
}

TYPED_TEST(DbConformance, ValuesComeBackExactly) {
    // 9007199254740993 is 2 to the power 53 plus 1, the first whole number a double cannot hold; a
    // detour through floating point would return ...992. The column v is set to null here and
    // filled by the bound update below.
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO t (i, r, n, v, d, ts, tm, big, n4) VALUES (-5, 2.5, 12.34, NULL, "
                               "'2024-02-29', '2024-02-29 13:14:15.250000', '23:59:58', 9007199254740993, "
                               "12345678.1234)"),
              0)
        << zvtError(this->t);
    // Three characters that take 2, 3 and 3 bytes in UTF-8, so a mix-up between character and byte
    // counts would cut or lengthen the text.
    const char16_t text[] = u"\u00e9\u65e5\u672c";
    ZVDbiBind b = textBind(text);
    // An UPDATE gives no result rows, so zero is the expected size; the row read next shows that
    // the change was made.
    ASSERT_EQ(zvtRows(this->t, "UPDATE t SET v = ?", {b}).size(), 0u);
    const auto rows = zvtRows(this->t, "SELECT i, r, n, v, d, ts, tm, big, n4, b FROM t");
    ASSERT_EQ(rows.size(), 1u);
    // The fraction of the timestamp was written after a point and is shown after a colon, with all
    // six digits. The column b was never set, and zvtRows shows a null as the word NULL.
    const std::vector<std::string> expected = {"-5",         "2.5",
                                               "12.34",      zvshrUtf16ToUtf8(text),
                                               "2024-02-29", "2024-02-29 13:14:15:250000",
                                               "23:59:58",   "9007199254740993",
                                               "12345678.1234", "NULL"};
    EXPECT_EQ(rows[0], expected);

    // The date arrives as the host's record: year - 1900, month - 1, no time part.
    ASSERT_EQ(zvshrDbiPrepare(this->t, u"SELECT d FROM t", 1), 0);
    // The call order is prepare, bind, execute, then fetch into the statement's own column list
    // until the end is reported.
    ASSERT_EQ(zvshrDbiBindInput(this->t, 1, nullptr), 0);
    ASSERT_EQ(zvshrDbiExecute(this->t, 1, nullptr), 0);
    ZVList* columns = zvshrDbiOwnColumns(this->t);
    ASSERT_EQ(zvshrDbiFetch(this->t, columns), 0) << zvtError(this->t);
    const auto* c = static_cast<ZVDbiResultColumn*>(zvshrListFirst(columns));
    TFDateTime d;
    // The value starts after the column's prefix inside the block. It is copied out because the
    // bytes at that offset need not be aligned for the record.
    std::memcpy(&d, c->valueBlock + c->prefixSize, sizeof d);
    // For 2024-02-29 this is 2024 - 1900 = 124 and February as 1, while the day counts from 1.
    EXPECT_EQ(d.year, 124);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 29);
    EXPECT_TRUE(tfTimeIsNull(d));
    // The query has one row, so the second fetch must report the end of the data and not an error.
    EXPECT_EQ(zvshrDbiFetch(this->t, columns), ZV_DBI_END_OF_DATA);
}

TYPED_TEST(DbConformance, PlaceholdersInsideLiteralsAndCommentsAreNotValues) {
    const char16_t x[] = u"x";
    // Of the five question marks only the third is a placeholder; the others stand in a literal, a
    // quoted name and two comments. One value is bound, so counting any of the others would make
    // the numbers disagree. The line break ends the last comment.
    EXPECT_EQ(zvtRows(this->t, "SELECT '?' AS \"?\", ? /* ? */ -- ?\n", {textBind(x)}),
              (std::vector<std::vector<std::string>>{{"?", "x"}}));
}

TYPED_TEST(DbConformance, BindsNullsAndCountsTouchedRows) {
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO t (i, v) VALUES (1, 'a'), (2, 'b'), (3, 'c')"), 0) << zvtError(this->t);
    const double limit = 3;
    // The null takes the place of v and the number is compared with i, so binds are matched to
    // placeholders by their order.
    ZVDbiBind null = textBind(nullptr);
    ZVDbiBind number;
    number.value = &limit;
    number.length = 8;
    number.type = ZV_DBI_BIND_DOUBLE;
    zvtRows(this->t, "UPDATE t SET v = ? WHERE i < ?", {null, number});
    // The count starts at -1, a value no update can give, so a call that leaves it alone is
    // noticed.
    int32_t count = -1;
    ASSERT_EQ(zvshrDbiRowCount(this->t, &count), 0);
    // i < 3 holds for rows 1 and 2, and row 3 keeps its 'c'. The query below confirms the same two
    // rows by their null.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(zvtRows(this->t, "SELECT i FROM t WHERE v IS NULL ORDER BY i"),
              (std::vector<std::vector<std::string>>{{"1"}, {"2"}}));
}

TYPED_TEST(DbConformance, RollbackLeavesTheDataAsSeenFromAnotherConnection) {
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO t (i) VALUES (1)"), 0);
    // The row must be committed before the second connection can see it and before the rollback,
    // which would otherwise remove it as well.
    ASSERT_EQ(zvshrDbiCommit(this->t), 0) << zvtError(this->t);
    // The second connection opens the same database, so what it reads is the committed state and
    // not the open change of the first.
    ZVDbiTransaction* other = zvtConnect(TypeParam::sameSpec());
    ASSERT_EQ(zvshrDbiBegin(this->t), 0);
    ASSERT_EQ(zvtExec(this->t, "UPDATE t SET i = 2"), 0) << zvtError(this->t);
    // The update to 2 is still open here, so the other connection must go on reading 1 and must
    // not be blocked.
    EXPECT_EQ(zvtRows(other, "SELECT i FROM t"), (std::vector<std::vector<std::string>>{{"1"}}));
    ASSERT_EQ(zvshrDbiRollback(this->t), 0) << zvtError(this->t);
    EXPECT_EQ(zvtRows(other, "SELECT i FROM t"), (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_EQ(zvtRows(this->t, "SELECT i FROM t"), (std::vector<std::vector<std::string>>{{"1"}}));

    // A committed change is seen, and the other connection may then write itself.
    ASSERT_EQ(zvtExec(this->t, "UPDATE t SET i = 3"), 0);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    EXPECT_EQ(zvtRows(other, "SELECT i FROM t"), (std::vector<std::vector<std::string>>{{"3"}}));
    // The write succeeds only if the commit released what the first connection held; a lock left
    // behind would make it fail.
    EXPECT_EQ(zvtExec(other, "UPDATE t SET i = 4"), 0) << zvtError(other);
    EXPECT_EQ(zvshrDbiCommit(other), 0) << zvtError(other);
    zvshrDbiFreeStatement(other);
}

TYPED_TEST(DbConformance, ErrorsCarryTheDatabaseTextAndQueriesGoOn) {
    // A statement that cannot be parsed already fails when it is prepared, and the message kept in
    // the transaction is the database's own.
    EXPECT_NE(zvshrDbiPrepare(this->t, u"SELEC i FROM t", 1), 0);
    EXPECT_NE(zvtError(this->t).find("syntax error"), std::string::npos) << zvtError(this->t);
    EXPECT_NE(zvtExec(this->t, "SELECT nosuch FROM t"), 0);
    EXPECT_NE(zvtError(this->t).find("nosuch"), std::string::npos) << zvtError(this->t);
    // Two statements in one text are refused, not half run.
    EXPECT_NE(zvtExec(this->t, "INSERT INTO t (i) VALUES (1); DELETE FROM t"), 0);
    // A failed query does not spoil the next one (PostgreSQL aborts its transaction).
    EXPECT_EQ(zvtRows(this->t, "SELECT count(*) FROM t"), (std::vector<std::vector<std::string>>{{"0"}}));
}

TYPED_TEST(DbConformance, QuotesNamesAndTextsAsTheDatabaseNeeds) {
    std::u16string name, text;
    ASSERT_EQ(zvshrDbiQuoteIdentifier(this->t, u"a\"b", name), 0);
    // The quote inside the name is doubled and the whole name is put in quotes.
    EXPECT_EQ(name, u"\"a\"\"b\"");
    ASSERT_EQ(zvshrDbiQuoteIdentifier(this->t, u"Plain_1", name), 0);
    // An empty result means that the name can be written as it is, so a caller has to test for it
    // before using the result in a statement.
    EXPECT_TRUE(name.empty());   // simple names stay unquoted
    ASSERT_EQ(zvshrDbiStringText(this->t, u"O'Brien", text), 0);
    EXPECT_EQ(text, u"'O''Brien'");
    // The call for the simple name emptied the variable, so the quoted form is fetched again
    // before it is used.
    ASSERT_EQ(zvshrDbiQuoteIdentifier(this->t, u"a\"b", name), 0);
    const std::string create = "CREATE TABLE q (" + zvshrUtf16ToUtf8(name) + " VARCHAR(20))";
    ASSERT_EQ(zvtExec(this->t, create), 0) << zvtError(this->t);
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO q VALUES (" + zvshrUtf16ToUtf8(text) + ")"), 0) << zvtError(this->t);
    // The table is made, filled and read with the quoted texts, so they are checked against the
    // database itself and not just against the expected spelling.
    EXPECT_EQ(zvtRows(this->t, "SELECT " + zvshrUtf16ToUtf8(name) + " FROM q"),
              (std::vector<std::vector<std::string>>{{"O'Brien"}}));
}

// A decimal that has no text (more places than a decimal carries) is refused bound
// as it is as a literal: nothing reaches the database, no empty text is stored.
TYPED_TEST(DbConformance, ADecimalWithoutATextIsRefusedBoundAndAsALiteral) {
    // The lowest byte of the number is 5, and byte 15 holds its 30 decimal places.
    TFDecimal places30{};
    places30.bytes[0] = 5;
    places30.bytes[15] = 30;
    ZVDbiBind b;
    b.value = &places30, b.length = 16, b.type = ZV_DBI_BIND_DECIMAL;
    // The text starts filled so that the check below shows a refused literal leaves nothing behind
    // that could end up in a statement.
    std::u16string literal = u"stale";
    EXPECT_NE(zvshrDbiLiteral(this->t, b, literal), 0);
    EXPECT_TRUE(literal.empty());
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVList* binds = zvshrListCreate(heap, 0);
    zvshrListAppend(binds, &b);
    // The steps stop at the first one that fails. It does not matter here which of them refuses
    // the value, as long as they do not all succeed.
    const bool sent = zvshrDbiPrepareBound(this->t, u"INSERT INTO t (i, n) VALUES (1, ?)", binds, 0) == 0 &&
                      zvshrDbiBindInput(this->t, 1, nullptr) == 0 && zvshrDbiExecute(this->t, 1, nullptr) == 0;
    EXPECT_FALSE(sent);
    EXPECT_NE(zvtError(this->t).find("decimal"), std::string::npos) << zvtError(this->t);
    // The list was created on the heap, so it is destroyed first.
    zvshrListDestroy(binds);
    zvshrHeapDestroy(heap);
    EXPECT_EQ(zvtRows(this->t, "SELECT count(*) FROM t"), (std::vector<std::vector<std::string>>{{"0"}}));
}

TYPED_TEST(DbConformance, DateLiteralsMatchTheStoredDates) {
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO t (i, d, ts) VALUES (1, '2024-03-01', '2024-03-01 08:00:00')"), 0);
    TFDateTime date{};
    // The fields spell 2024-03-01: 124 years after 1900, and 2 for March. The special hour marks
    // the record as having no time part.
    date.year = 124, date.month = 2, date.day = 1, date.hour = TF_TIME_NULL_HOUR;
    // The copy keeps the date and replaces the marked hour, which turns it into the full timestamp
    // 2024-03-01 08:00:00.
    TFDateTime stamp = date;
    stamp.hour = 8, stamp.minute = 0, stamp.second = 0;
    std::u16string a, b;
    ASSERT_EQ(zvshrDbiDateLiteral(this->t, &date, a), 0);
    ASSERT_EQ(zvshrDbiDateLiteral(this->t, &stamp, b), 0);
    // PostgreSQL gets the literal with the word DATE in front, while SQLite gets the plain text
    // and compares it with the stored text.
    EXPECT_EQ(a, TypeParam::postgres ? u"DATE '2024-03-01'" : u"'2024-03-01'");
    const std::string sql = "SELECT i FROM t WHERE d = " + zvshrUtf16ToUtf8(a) + " AND ts = " + zvshrUtf16ToUtf8(b);
    EXPECT_EQ(zvtRows(this->t, sql), (std::vector<std::vector<std::string>>{{"1"}}));
    // And bound as values.
    ZVDbiBind bd;
    // The bound value is the 12-byte date record itself, with the missing time part still marked
    // in it.
    bd.value = &date, bd.length = 12, bd.type = ZV_DBI_BIND_DATE;
    EXPECT_EQ(zvtRows(this->t, "SELECT i FROM t WHERE d = ?", {bd}), (std::vector<std::vector<std::string>>{{"1"}}));
}

TYPED_TEST(DbConformance, AnInjectedArgumentMatchesNoRow) {
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO t (i, v) VALUES (1, 'x'), (2, 'y')"), 0);
    // Spliced in without quoting, this text would close the literal and add a condition that is
    // true for both rows; as a value it equals neither 'x' nor 'y'.
    const char16_t evil[] = u"x' or '1'='1";
    EXPECT_TRUE(zvtRows(this->t, "SELECT i FROM t WHERE v = ?", {textBind(evil)}).empty());
    std::u16string literal;
    ASSERT_EQ(zvshrDbiStringText(this->t, evil, literal), 0);
    EXPECT_TRUE(zvtRows(this->t, "SELECT i FROM t WHERE v = " + zvshrUtf16ToUtf8(literal)).empty());

    // Through the retrieve statement, written as a literal and bound.
    TFRetrieveArgValue arg;
    arg.type = 1;
    arg.value = evil;
    // The statement text marks the argument's place with the character \1, and refs says which
    // argument belongs there: 0 is the first. The build record holds only pointers, so ref and arg
    // must outlive it.
    const uint16_t ref = 0;
    TFRetrieveBuild b;
    b.text = u"SELECT i FROM t WHERE v = \1";
    b.refs = &ref;
    b.refCount = 1;
    b.args = &arg;
    b.argCount = 1;
    for (int style : {0, 2}) {
        TFBuiltStatement built;
        ASSERT_EQ(tfBuildRetrieveStatement(b, this->t, style, built), TF_BUILD_DONE);
        // built.binds is passed on in both rounds, so a value that the build left as a placeholder
        // travels with its text.
        EXPECT_TRUE(zvtRows(this->t, zvshrUtf16ToUtf8(built.text), built.binds).empty()) << style;
    }
}

TYPED_TEST(DbConformance, AnswersRequestsPerBackEnd) {
    struct Case { int code, sqlite, postgres; };
    // Of these codes only 249 is answered differently by the two back ends, 0 on SQLite and 1 on
    // PostgreSQL.
    const Case cases[] = {
        {194, 0, 0}, {221, 0, 0}, {223, 2, 2}, {242, 2, 2}, {249, 0, 1}, {275, 0, 0},
        {277, 0, 0}, {289, 1, 1}, {290, 0, 0}, {382, 1, 1}, {391, 0, 0}, {392, 0, 0},
    };
    for (const Case& c : cases) {
        // A request takes its code from the transaction record and leaves the answer in resultWord
        // of the same record; the return value only says that the request was answered.
        this->t->requestCode = c.code;
        ASSERT_EQ(zvshrDbiRequest(this->t), 0) << c.code;
        EXPECT_EQ(this->t->resultWord, TypeParam::postgres ? c.postgres : c.sqlite) << c.code;
    }
    // With bind=no in the connection text the PostgreSQL answer to 223 changes from 2 to 0. The
    // option is added for that back end alone, so on SQLite the connection is just opened and
    // freed.
    ZVDbiTransaction* unbound = zvtConnect(TypeParam::sameSpec() + (TypeParam::postgres ? " bind=no" : ""));
    if (TypeParam::postgres) {
        unbound->requestCode = 223;
        zvshrDbiRequest(unbound);
        EXPECT_EQ(unbound->resultWord, 0);
    }
    zvshrDbiFreeStatement(unbound);
}

TYPED_TEST(DbConformance, ProceduresRunWhereTheyExist) {
    if (TypeParam::postgres) {
        // The function returns a table, so a call gives a result set that can be fetched like that
        // of a SELECT.
        ASSERT_EQ(zvtExec(this->t, "CREATE FUNCTION twice(a integer) RETURNS TABLE(x integer) "
                                   "LANGUAGE sql AS 'SELECT a * 2'"),
                  0)
            << zvtError(this->t);
    }
    const int rc = zvshrDbiPrepareProcedure(this->t, u"execute twice 21", 1);
    // SQLite has no stored procedures, so both ways of calling one must answer
    // ZV_DBI_NOT_SUPPORTED, and the rest of the test does not apply.
    if (!TypeParam::postgres) {
        EXPECT_EQ(rc, ZV_DBI_NOT_SUPPORTED);
        EXPECT_EQ(zvshrDbiCallProcedure(this->t, u"p", nullptr, 0, nullptr, 0), ZV_DBI_NOT_SUPPORTED);
        return;
    }
    ASSERT_EQ(rc, 0) << zvtError(this->t);
    ASSERT_EQ(zvshrDbiBindInput(this->t, 1, nullptr), 0);
    ASSERT_EQ(zvshrDbiExecute(this->t, 1, nullptr), 0) << zvtError(this->t);
    ZVList* columns = zvshrDbiOwnColumns(this->t);
    ASSERT_EQ(zvshrDbiFetch(this->t, columns), 0);
    const auto* c = static_cast<ZVDbiResultColumn*>(zvshrListFirst(columns));
    int32_t v;
    std::memcpy(&v, c->valueBlock + c->prefixSize, 4);
    // The argument 21 comes out of the function doubled, as a 4-byte integer behind the column's
    // prefix.
    EXPECT_EQ(v, 42);
}

TYPED_TEST(DbConformance, AFailedConnectSaysWhyWithoutThePassword) {
    // The password holds a space and an escaped quote, so a message that cut it at either one
    // could still show its first part; the search below looks for text before the quote. For
    // SQLite the path lies in a directory that does not exist.
    const std::string spec = TypeParam::postgres
                                 ? "postgresql:host=127.0.0.1 port=" + pgClusterPort() +
                                       " dbname=postgres user=zvtest password='wrong pass\\'word'"
                                 : "sqlite:/nonexistent/dir/none.db";
    const std::string sessions = "SELECT count(*) FROM pg_stat_activity WHERE usename = 'zvtest'";
    // The sessions are counted before the attempt because there may already be some for this user,
    // so the later count is compared with this one and not with zero.
    const auto before = TypeParam::postgres ? zvtRows(this->t, sessions) : std::vector<std::vector<std::string>>{};
    const std::u16string wide = zvshrUtf8ToUtf16(spec);
    ZVDbiTransaction* bad = zvshrDbiCreateTransactionFromSpec(nullptr, wide.c_str());
    // Reading the connection text succeeds; the failure must come from the connect call that
    // follows.
    ASSERT_EQ(bad->errorCode, 0) << zvtError(bad);
    EXPECT_NE(zvshrDbiConnect(bad), 0);
    EXPECT_EQ(bad->connected, 0);
    const std::string why = zvtError(bad);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(why.find("wrong pass"), std::string::npos) << why;
    // The record is unconnected and can be freed as such; nothing stays behind.
    zvshrDbiDestroyTransaction(bad);
    if (TypeParam::postgres) {
        const auto after = zvtRows(this->t, sessions);
        ASSERT_EQ(after.size(), 1u);
        // The count may have fallen in the meantime, as other sessions can end, but a connection
        // left open by the failed attempt would raise it.
        EXPECT_LE(std::stoi(after[0][0]), std::stoi(before[0][0]));
    }
}

TYPED_TEST(DbConformance, BlobsAreWrittenAndReadByTheirRow) {
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO t (i) VALUES (1), (2)"), 0);
    // The first four bytes are the length, 5, with the lowest byte first. The five data bytes
    // include a zero, 0xFF, a quote and a backslash, which would be cut or changed if the value
    // were handled as text.
    const uint8_t data[] = {5, 0, 0, 0, 0x00, 0xFF, 'a', 0x27, 0x5C};
    ASSERT_EQ(zvshrDbiUpdateBlob(this->t, nullptr, 0, u"b", u"t", u"i = 1", data), 0) << zvtError(this->t);
    ZVHeap* heap = zvshrHeapCreate(0);
    uint8_t* block = nullptr;
    ASSERT_EQ(zvshrDbiSelectBlob(this->t, heap, 0, u"b", u"t", u"i = 1", &block), 0) << zvtError(this->t);
    ASSERT_NE(block, nullptr);
    // The block read back has the same form as the one written, so the length and the data are
    // compared in one go.
    EXPECT_EQ(std::memcmp(block, data, sizeof data), 0);
    ASSERT_EQ(zvshrDbiSelectBlob(this->t, heap, 0, u"b", u"t", u"i = 2", &block), 0);
    // The call still returns 0, so a caller must test the pointer to tell a null blob from one
    // with data. The pointer held the first row's block before and has to be reset.
    EXPECT_EQ(block, nullptr);   // a null blob
    zvshrHeapDestroy(heap);
}

// The blob statements quote their names (a name holding SQL is one name) and store a
// value only into the one row their condition matches.
TYPED_TEST(DbConformance, BlobStatementsQuoteTheirNamesAndNeedTheirRow) {
    // Two rows share i = 2, so one condition below matches a single row, one matches none and one
    // matches two.
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO t (i) VALUES (1), (2), (2)"), 0);
    ASSERT_EQ(zvtExec(this->t, "CREATE TABLE \"Odd Table\" (id INTEGER, \"Big Blob\" " +
                                   std::string(TypeParam::postgres ? "BYTEA" : "BLOB") + ")"),
              0)
        << zvtError(this->t);
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO \"Odd Table\" (id) VALUES (1)"), 0);
    // The test ends with a rollback, so the three rows are committed now in order to be there for
    // the final count.
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    const uint8_t data[] = {2, 0, 0, 0, 'o', 'k'};
    // The names are given bare here and already quoted in the read below; both forms must reach
    // the same column of the same table.
    ASSERT_EQ(zvshrDbiUpdateBlob(this->t, nullptr, 0, u"Big Blob", u"Odd Table", u"id = 1", data), 0)
        << zvtError(this->t);
    ZVHeap* heap = zvshrHeapCreate(0);
    uint8_t* block = nullptr;
    ASSERT_EQ(zvshrDbiSelectBlob(this->t, heap, 0, u"\"Big Blob\"", u"\"Odd Table\"", u"id = 1", &block), 0)
        << zvtError(this->t);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, data, sizeof data), 0);

    EXPECT_NE(zvshrDbiUpdateBlob(this->t, nullptr, 0, u"b", u"t", u"i = 9", data), 0) << "no row matches";
    EXPECT_NE(zvtError(this->t).find("matches no row"), std::string::npos) << zvtError(this->t);
    // The refusal may come after the statement has touched both rows; the rollback below takes
    // back whatever is still open.
    EXPECT_NE(zvshrDbiUpdateBlob(this->t, nullptr, 0, u"b", u"t", u"i = 2", data), 0) << "two rows match";
    // The whole text counts as one table name, and no table is called that, so the call fails and
    // the DELETE is never run.
    EXPECT_NE(zvshrDbiUpdateBlob(this->t, nullptr, 0, u"b", u"t; DELETE FROM t", u"i = 1", data), 0);
    EXPECT_NE(zvshrDbiSelectBlob(this->t, heap, 0, u"b FROM t; DELETE FROM t; --", u"t", u"i = 1", &block), 0);
    EXPECT_NE(zvshrDbiSelectBlob(this->t, heap, 0, u"b", u"", u"i = 1", &block), 0) << "an empty name";
    zvshrHeapDestroy(heap);
    // After the refused calls the transaction is ended before the count; three rows show that
    // neither DELETE took effect.
    ASSERT_EQ(zvshrDbiRollback(this->t), 0);
    EXPECT_EQ(zvtRows(this->t, "SELECT count(*) FROM t"), (std::vector<std::vector<std::string>>{{"3"}}));
}

TYPED_TEST(DbConformance, TheInsertedRowsIdentityComesBack) {
    // Two rows are inserted so that the identity asked for can be told apart from an earlier one;
    // it must belong to the row with 11.
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO t (i) VALUES (10)"), 0);
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO t (i) VALUES (11)"), 0);
    char16_t value[32];
    int found = 0;
    // The value arrives as text in the caller's buffer of 32 characters, and found tells whether
    // there was one, apart from the return code.
    ASSERT_EQ(zvshrDbiIdentityValue(this->t, value, 32, ZV_DBI_LONG, u"t", u"id", 0, &found), 0) << zvtError(this->t);
    ASSERT_EQ(found, 1);
    EXPECT_EQ(zvtRows(this->t, "SELECT i FROM t WHERE id = " + zvshrUtf16ToUtf8(value)),
              (std::vector<std::vector<std::string>>{{"11"}}));
    std::u16string stamp = u"x";
    ASSERT_EQ(zvshrDbiNewTimestamp(this->t, stamp), 0);
    EXPECT_EQ(this->t->resultWord, 0);
}

TYPED_TEST(DbConformance, ConnectsFromTheStoredSettings) {
    std::string port, path;
    if (TypeParam::postgres) {
        port = "port=" + pgClusterPort();
    } else {
        // The first seven characters are "sqlite:", which the stored settings do not carry; they
        // name the file alone.
        path = TypeParam::sameSpec().substr(7);
    }
    // The converted texts are kept in variables because the arrays below only point into them and
    // are read when the transaction is created.
    const std::u16string wport = zvshrUtf8ToUtf16(port), wpath = zvshrUtf8ToUtf16(path);
    const std::u16string password = zvshrUtf8ToUtf16(pgClusterPassword());
    // The settings are recognised by their position, so unused entries stay in place as empty
    // texts, or as null for the last one of SQLite.
    const char16_t* pg[8] = {u"PostgreSQL", u"postgres", u"zvtest", password.c_str(), u"", u"", u"127.0.0.1", wport.c_str()};
    const char16_t* lite[8] = {u"SQLite", wpath.c_str(), u"", u"", u"", u"", u"", nullptr};
    ZVDbiTransaction* s = zvshrDbiCreateTransaction(nullptr, TypeParam::postgres ? pg : lite);
    ASSERT_EQ(s->errorCode, 0) << zvtError(s);
    EXPECT_EQ(zvshrDbiConnect(s), 0) << zvtError(s);
    // The table t is found because SetUp committed it, which shows that the settings lead to the
    // same database as the connection text.
    EXPECT_EQ(zvtRows(s, "SELECT count(*) FROM t"), (std::vector<std::vector<std::string>>{{"0"}}));
    zvshrDbiFreeStatement(s);
}

}  // namespace
