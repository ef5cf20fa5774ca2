/*
 * Names in generated updates on both back ends: a qualified update table is quoted
 * part by part, a name holding SQL stays one name, a name that is no SQL name fails
 * the update with a clear error; identity columns whose names are upper-case or quoted
 * get their server-made values back, and so does a column a trigger fills.
 */
#include <string>
#include <vector>

#include "control/windowless_report.h"
#include "db/update_rows.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "tf_datastore.h"
#include "update_fixture.h"

namespace {

// Gives each test a table t with two committed rows and one open host connection, which the site
// hands to the update. Tests change data through host and check it through database(), which sees
// only what was committed.
template <typename B>
class UpdateNames : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        host = zvtConnect(B::spec());
        zvtExec(host, "DROP TABLE IF EXISTS t");
        ASSERT_EQ(zvtExec(host, "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20), salary REAL, qty INTEGER)"), 0)
            << zvtError(host);
        ASSERT_EQ(zvtExec(host, "INSERT INTO t VALUES (1, 'Ann', 100.5, 1), (2, 'Bob', 200, 2)"), 0) << zvtError(host);
        // The commit makes the two rows visible to the second connection and keeps them when a
        // test rolls back its failed update.
        ASSERT_EQ(zvshrDbiCommit(host), 0);
        // Set once per test: site.reset() clears the records and answers but leaves host in place.
        site.host = host;
    }
    void TearDown() override {
        // host is still null when SetUp stopped before connecting. The connection is closed before
        // cleanUp runs.
        if (host) zvshrDbiFreeStatement(host);
        B::cleanUp();
    }
    // Rows of a query as "a|b|..." texts as another session sees them.
    std::vector<std::string> database(const std::string& sql) {
        // Each call opens its own connection and closes it again, so it reads the state committed
        // by then and holds no transaction open between checks.
        ZVDbiTransaction* other = zvtConnect(B::sameSpec());
        std::vector<std::string> out;
        for (const auto& row : zvtRows(other, sql)) {
            std::string line;
            for (size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + row[i];
            out.push_back(line);
        }
        zvshrDbiFreeStatement(other);
        return out;
    }
    // Runs sql on the host's connection and commits; a failure fails the test.
    void run(const std::vector<std::string>& statements) {
        // A failed ASSERT leaves only this helper: the test is marked as failed, but its caller
        // goes on with the next line.
        for (const std::string& sql : statements) ASSERT_EQ(zvtExec(host, sql), 0) << sql << ": " << zvtError(host);
        ASSERT_EQ(zvshrDbiCommit(host), 0);
    }

    ZVDbiTransaction* host = nullptr;
    UpdateTestSite site;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(UpdateNames, Backends);

TYPED_TEST(UpdateNames, TheUpdateTableIsQuotedPartByPart) {
    // The three ways a name can go. A qualified name is quoted by its parts and works. The text
    // with a semicolon becomes one quoted name, so a statement is sent but names a table that does
    // not exist. In t..x the middle part is empty, and the update fails before anything is sent.
    struct Case {
        std::string table;
        bool passes;
        const char* statementStart;   // null: nothing is sent
        const char* message;          // in the failure's message
    } cases[] = {
        {TypeParam::postgres ? "public.t" : "main.t", true, nullptr, nullptr},
        {"t; DELETE FROM t", false, "UPDATE \"t; DELETE FROM t\" SET", nullptr},
        {"t..x", false, nullptr, "is not a valid SQL name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        this->site.reset();
        // Only the update table varies; load() still reads the rows from t, so every case starts
        // from the same two rows.
        UpdateReport r("update=\"" + c.table + "\"");
        r.load(this->host);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
        const int32_t answer = tfUpdateRows(&this->site, r.get(), false, true);
        if (c.passes) {
            EXPECT_EQ(answer, TF_UPDATE_DONE) << this->site.errorMessage;
            // The update leaves the host's transaction open, so the new name reaches the other
            // session only after this commit.
            ASSERT_EQ(zvshrDbiCommit(this->host), 0);
            EXPECT_EQ(this->database("SELECT name FROM t WHERE id = 1"), std::vector<std::string>{"Anna"});
            // Puts the first name back, because the later cases expect 1|Ann at their end.
            this->run({"UPDATE t SET name = 'Ann' WHERE id = 1"});
            continue;
        }
        EXPECT_EQ(answer, TF_UPDATE_FAILED);
        EXPECT_NE(this->site.errorCode, 0);
        if (c.statementStart) {
            ASSERT_EQ(this->site.statements.size(), 1u);
            // rfind with position 0 can match only at the start, so this tests that the statement
            // begins with the expected text.
            EXPECT_EQ(this->site.statements[0].rfind(c.statementStart, 0), 0u) << this->site.statements[0];
        } else {
            EXPECT_TRUE(this->site.statements.empty());
        }
        if (c.message) {
            EXPECT_NE(this->site.errorMessage.find(c.message), std::string::npos) << this->site.errorMessage;
        }
        // Needed before the next case uses the connection: after a failed statement PostgreSQL
        // refuses further ones until the transaction is rolled back.
        zvshrDbiRollback(this->host);
        // Both rows still being there shows that the DELETE inside the name did not run as SQL.
        EXPECT_EQ(this->database("SELECT id, name FROM t ORDER BY id"), (std::vector<std::string>{"1|Ann", "2|Bob"}));
    }
}

// A new row gets the value the server made for its identity column, whatever the
// column's name is like and whichever way the server made it.
TYPED_TEST(UpdateNames, IdentityValuesComeBackByTheColumnsExactName) {
    // dbname and table are pasted into the report definition between double quotes, so a quote
    // that belongs to the name is written as ~" there.
    struct Case {
        const char* what;
        std::vector<std::string> schema;
        const char16_t* dbname;
        const char16_t* table;
        const char* identity;   // the value the row gets
    };
    // In the trigger case the row gets rid 1 and the trigger sets code to 1 * 10 + 5 = 15. The
    // expected 15 therefore differs from the new rowid, and returning the rowid alone would fail
    // the case.
    const std::vector<Case> sqlite = {
        {"upper-case rowid alias", {"CREATE TABLE ti (ID INTEGER PRIMARY KEY, name VARCHAR(20))"}, u"ti.ID", u"ti", "1"},
        {"quoted rowid alias in a qualified table",
         {"CREATE TABLE ti (\"Row Id\" INTEGER PRIMARY KEY, name VARCHAR(20))"}, u"ti.~\"Row Id~\"", u"main.ti", "1"},
        {"a column a trigger fills",
         {"CREATE TABLE ti (rid INTEGER PRIMARY KEY, code INTEGER, name VARCHAR(20))",
          "CREATE TRIGGER ti_code AFTER INSERT ON ti BEGIN UPDATE ti SET code = NEW.rid * 10 + 5 "
          "WHERE rid = NEW.rid; END"},
         u"ti.code", u"ti", "15"},
    };
    // PostgreSQL folds the unquoted ID to id, while the quoted "Id" keeps its case, so the two
    // need different treatment when the value is looked up by name.
    const std::vector<Case> postgres = {
        {"upper-case serial", {"CREATE TABLE ti (ID SERIAL PRIMARY KEY, name VARCHAR(20))"}, u"ti.ID", u"ti", "1"},
        {"quoted mixed-case serial", {"CREATE TABLE ti (\"Id\" SERIAL PRIMARY KEY, name VARCHAR(20))"},
         u"ti.~\"Id~\"", u"ti", "1"},
        {"identity in another schema",
         {"CREATE SCHEMA dbo", "CREATE TABLE dbo.ti (id INTEGER GENERATED ALWAYS AS IDENTITY PRIMARY KEY, "
                               "name VARCHAR(20))"},
         u"ti.id", u"dbo.ti", "1"},
    };
    for (const Case& c : TypeParam::postgres ? postgres : sqlite) {
        SCOPED_TRACE(c.what);
        this->site.reset();
        // Dropping the table also restarts its numbering, which is why the first identity can be
        // expected to be 1 in each case.
        this->run({"DROP TABLE IF EXISTS ti"});
        // The drop of ti above need not reach a table in dbo, and a schema left from an earlier
        // run would make CREATE SCHEMA fail. SQLite does not know the statement, hence the
        // condition.
        if (TypeParam::postgres) this->run({"DROP SCHEMA IF EXISTS dbo CASCADE"});
        this->run(c.schema);
        const std::u16string text = u"release 11;\r\ndetail(height=20)\r\ntable("
                                    u"column=(type=long name=id dbname=\"" + std::u16string(c.dbname) +
                                    u"\" key=yes update=yes identity=yes) "
                                    u"column=(type=char(20) name=name dbname=\"ti.name\" update=yes) "
                                    u"retrieve=\"SELECT 1, name FROM ti\" update=\"" + c.table + u"\")\r\n";
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        const int32_t row = tfInsertRow(record, 0, TF_BUFFER_PRIMARY, 0);
        // Only the name is set; column 1 stays null, which leaves its value to the server.
        ASSERT_EQ(tfReportSetItemFromText(record, row, 2, u"Eve"), 0);
        EXPECT_EQ(tfUpdateRows(&this->site, record, false, true), TF_UPDATE_DONE) << this->site.errorMessage;
        char16_t value[32] = {};
        // Reads the value from the report's own row and not from the database, so it shows that
        // the update wrote the server's value back.
        DS_GetItemFormatted(record, row, 1, value, 32);
        EXPECT_EQ(zvshrUtf16ToUtf8(value), c.identity);
        tfFree(record);
        ASSERT_EQ(zvshrDbiCommit(this->host), 0);
    }
    // The last PostgreSQL case leaves dbo behind, and no later pass of the loop would drop it.
    if (TypeParam::postgres) this->run({"DROP SCHEMA IF EXISTS dbo CASCADE"});
}

}  // namespace
