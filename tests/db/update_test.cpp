/*
 * The update of a report's rows on both back ends: mixed changes reach the database
 * in one transaction, the statement texts per where mode, literal and bound, the
 * rows-touched checks, the statement event's answers, key changes, server-made
 * identities, and that a failed update leaves the database and the report as they
 * were. The database is always read back through a second connection.
 */
#include <regex>

#include "platform/prompt.h"
#include "rows/row_cells.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "rows/report_items.h"
#include "db/update_rows.h"
#include "update_fixture.h"

namespace {

template <typename B>
class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        ZVDbiTransaction* setup = zvtConnect(spec);
        zvtExec(setup, "DROP TABLE IF EXISTS t");
        ASSERT_EQ(zvtExec(setup, B::postgres ? "CREATE TABLE t (id SERIAL PRIMARY KEY, name VARCHAR(20), "
                                               "salary DOUBLE PRECISION, qty INTEGER)"
                                             : "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20), "
                                               "salary REAL, qty INTEGER)"),
                  0)
            << zvtError(setup);
        ASSERT_EQ(zvtExec(setup, "INSERT INTO t (name, salary, qty) VALUES ('Ann', 100.5, 1), ('Bob', 200, 2), "
                                 "('Cid', 300, NULL)"),
                  0)
            << zvtError(setup);
        zvshrDbiCommit(setup);
        zvshrDbiFreeStatement(setup);
    }
    void TearDown() override {
        closeConnections();
        B::cleanUp();
    }
    void closeConnections() {
        if (host) zvshrDbiFreeStatement(host);
        if (other) zvshrDbiFreeStatement(other);
        host = other = nullptr;
    }
    // A new database and site for the next case of a table.
    void fresh() {
        closeConnections();
        B::cleanUp();
        site.reset();
        SetUp();
    }
    // The host's connection, literal (bind=no) or bound.
    ZVDbiTransaction* connectHost(bool bound) {
        if (bound) {
            host = zvtConnect(spec);
        } else if (B::postgres) {
            host = zvtConnect(spec + " bind=no");
        } else {
            const std::u16string path = zvshrUtf8ToUtf16(spec.substr(7));
            const char16_t* settings[8] = {u"SQLite", path.c_str(), u"", u"", u"", u"", u"", u"bind=no"};
            host = zvshrDbiCreateTransaction(nullptr, settings);
            zvshrDbiConnect(host);
            EXPECT_EQ(host->errorCode, 0) << zvtError(host);
        }
        site.host = host;
        return host;
    }
    // The rows of t as another session sees them.
    std::vector<std::string> database() {
        if (!other) other = zvtConnect(B::sameSpec());
        auto rows = tableRows(other);
        zvshrDbiRollback(other);   // PostgreSQL: see the next commit, not a snapshot
        return rows;
    }
    int32_t update(UpdateReport& r) { return tfUpdateRows(&site, r.get(), false, true); }

    std::string spec;
    ZVDbiTransaction* host = nullptr;
    ZVDbiTransaction* other = nullptr;
    UpdateTestSite site;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(UpdateTest, Backends);

const std::vector<std::string> kSeed = {"1|Ann|100.5|1", "2|Bob|200|2", "3|Cid|300|NULL"};

uint16_t statusOf(UpdateReport& r, int kind, uint32_t row) { return r.buffer(kind)->row(row)->trailer.status; }

TYPED_TEST(UpdateTest, MixedChangesReachTheDatabaseAndResetTheReport) {
    for (bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "bound" : "literal");
        this->fresh();
        UpdateReport r;
        r.load(this->connectHost(bound));
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 2, 3, u"250.25"), 0);
        const int32_t added = tfInsertRow(r.get(), 0, TF_BUFFER_PRIMARY, 0);
        ASSERT_GT(added, 0);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 1, u"10"), 0);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 2, u"Dan"), 0);
        ASSERT_EQ(tfDeleteRow(r.get(), 3, 0), 1);

        ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
        EXPECT_EQ(this->site.counted, (std::vector<int>{1, 2, 1}));
        EXPECT_EQ(zvshrDbiCommit(this->host), 0);   // the host's transaction is the host's to commit
        EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Anna|100.5|1", "2|Bob|250.25|2", "10|Dan|NULL|NULL"}));
        EXPECT_EQ(r.buffer(TF_BUFFER_DELETE)->rowCount(), 0u);
        for (uint32_t i = 0; i < r.buffer(TF_BUFFER_PRIMARY)->rowCount(); ++i) EXPECT_EQ(statusOf(r, 0, i), 0) << i;
    }
}

// The exact text of each where mode, literal and bound; quotes doubled, numbers that
// read back exactly.
TYPED_TEST(UpdateTest, StatementTextPerWhereMode) {
    struct Case {
        const char* attributes;
        bool bound;
        const char* text;
    } cases[] = {
        {"update=\"t\" updatewhere=0", false, "UPDATE t SET name = 'O''Brien', salary = 1e+12 WHERE id = 3 "},
        {"update=\"t\" updatewhere=1", false,
         "UPDATE t SET name = 'O''Brien', salary = 1e+12 WHERE id = 3 AND name = 'Cid' AND salary = 300 AND qty IS NULL "},
        {"update=\"t\" updatewhere=2", false,
         "UPDATE t SET name = 'O''Brien', salary = 1e+12 WHERE id = 3 AND name = 'Cid' AND salary = 300 "},
        {"update=\"t\" updatewhere=0", true, "UPDATE t SET name = ?, salary = ? WHERE id = ? "},
        {"update=\"t\" updatewhere=1", true,
         "UPDATE t SET name = ?, salary = ? WHERE id = ? AND name = ? AND salary = ? AND qty IS NULL "},
        {"update=\"t\" updatewhere=2", true, "UPDATE t SET name = ?, salary = ? WHERE id = ? AND name = ? AND salary = ? "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + (c.bound ? " bound" : " literal"));
        this->fresh();
        UpdateReport r(c.attributes);
        r.load(this->connectHost(c.bound));
        this->site.statements.clear();
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 3, 2, u"O'Brien"), 0);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 3, 3, u"1000000000000"), 0);
        ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
        ASSERT_EQ(this->site.statements.size(), 1u);
        EXPECT_EQ(this->site.statements[0], c.text);
        zvshrDbiCommit(this->host);
        EXPECT_EQ(this->database()[2], "3|O'Brien|1000000000000|NULL");
    }
}

// A row that no column of the WHERE clause tells from the others (the table names no
// key; with a version column the version alone) is refused with the engine's message
// before any statement is sent, and the database keeps every row.
TYPED_TEST(UpdateTest, ARowWithoutAWhereTestIsRefusedBeforeAnyStatement) {
    // The version column is the report's only: the statement is refused before the
    // database could miss it.
    const std::string version = "column=(type=timestamp name=ver dbname=\"t.ver\") ";
    struct Case {
        const char* name;
        const char* attributes;
        std::string moreColumns;
        bool remove;   // delete row 2 instead of changing its name
    } cases[] = {
        {"update, keys only", "update=\"t\" updatewhere=0", "", false},
        {"delete, keys only", "update=\"t\" updatewhere=0", "", true},
        {"update, version alone", "update=\"t\" updatewhere=0", version, false},
        {"delete, version alone", "update=\"t\" updatewhere=1", version, true},
    };
    for (const Case& c : cases) {
        for (bool bound : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bound ? " bound" : " literal"));
            this->fresh();
            UpdateReport r(c.attributes, " key=no", "", c.moreColumns);
            ASSERT_EQ(r.table()->keyCount, 0);
            r.load(this->connectHost(bound));
            if (c.remove) ASSERT_EQ(tfDeleteRow(r.get(), 2, 0), 1);
            else ASSERT_EQ(tfReportSetItemFromText(r.get(), 2, 2, u"Bea"), 0);
            EXPECT_EQ(this->update(r), TF_UPDATE_FAILED);
            EXPECT_EQ(this->site.statements, std::vector<std::string>{});
            EXPECT_NE(this->site.errorMessage.find("no column to tell it from the other rows"), std::string::npos)
                << this->site.errorMessage;
            zvshrDbiCommit(this->host);
            EXPECT_EQ(this->database(), kSeed);
        }
    }
}

// A run of updates with the same text reuses one prepared statement: every row must
// still get its own values and its own key, and a row whose text differs (a null
// compared with IS NULL) must not run the previous statement.
TYPED_TEST(UpdateTest, LikeUpdatesEachWriteTheirOwnRow) {
    for (const char* attributes : {"update=\"t\" updatewhere=0", "update=\"t\" updatewhere=1", "update=\"t\" updatewhere=2"}) {
        SCOPED_TRACE(attributes);
        this->fresh();
        UpdateReport r(attributes);
        r.load(this->connectHost(true));
        for (int32_t row = 1; row <= 3; ++row) {
            const std::u16string name = u"New" + std::u16string(1, char16_t(u'0' + row));
            ASSERT_EQ(tfReportSetItemFromText(r.get(), row, 2, name.c_str()), 0);
        }
        ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
        EXPECT_EQ(this->site.counted, (std::vector<int>{0, 3, 0}));
        zvshrDbiCommit(this->host);
        EXPECT_EQ(this->database(), (std::vector<std::string>{"1|New1|100.5|1", "2|New2|200|2", "3|New3|300|NULL"}));
    }
}

// A whole-number column goes to the database as the whole number its literal writes,
// bound or not: over a text column its values are stored as their digits, and a where
// test on it finds the row whose text they are.
TYPED_TEST(UpdateTest, WholeNumbersReachATextColumnAsTheirDigits) {
    // PostgreSQL compares no text column with a number literal: there the values go bound.
    for (bool bound : {false, true}) {
        if (TypeParam::postgres && !bound) continue;
        SCOPED_TRACE(bound ? "bound" : "literal");
        this->fresh();
        ZVDbiTransaction* setup = zvtConnect(this->spec);
        ASSERT_EQ(zvtExec(setup, "DROP TABLE t"), 0) << zvtError(setup);
        ASSERT_EQ(zvtExec(setup, TypeParam::postgres
                                     ? "CREATE TABLE t (id SERIAL PRIMARY KEY, name VARCHAR(20), "
                                       "salary DOUBLE PRECISION, qty VARCHAR(12))"
                                     : "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20), salary REAL, "
                                       "qty VARCHAR(12))"),
                  0)
            << zvtError(setup);
        ASSERT_EQ(zvtExec(setup, "INSERT INTO t (id, name, qty) VALUES (1, 'Ann', '7'), (2, 'Bob', '-2147483648')"), 0)
            << zvtError(setup);
        zvshrDbiCommit(setup);
        zvshrDbiFreeStatement(setup);

        UpdateReport r("update=\"t\" updatewhere=1");
        r.load(this->connectHost(bound));
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 2, 2, u"Bo"), 0);
        const int32_t added = tfInsertRow(r.get(), 0, TF_BUFFER_PRIMARY, 0);
        ASSERT_GT(added, 0);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 1, u"10"), 0);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 4, u"2147483647"), 0);
        ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
        zvshrDbiCommit(this->host);
        EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Anna|NULL|7", "2|Bo|NULL|-2147483648",
                                                              "10|NULL|NULL|2147483647"}));
    }
}

// Bound rows of one shape (the same columns changed, the same nulls compared) take the
// text built for the first of them; a row of another shape between them, or after,
// gets its own text, and every row its own values.
TYPED_TEST(UpdateTest, EachRowSendsTheTextOfItsOwnShape) {
    struct Edit {
        int32_t row;
        uint32_t column;
        const char16_t* text;
    };
    struct Case {
        const char* attributes;
        std::vector<Edit> edits;
        std::vector<std::string> texts;
        std::vector<std::string> rows;
    } cases[] = {
        {"update=\"t\" updatewhere=0",
         {{1, 2, u"Al"}, {2, 3, u"250"}, {3, 2, u"Cy"}},
         {"UPDATE t SET name = ? WHERE id = ? ", "UPDATE t SET salary = ? WHERE id = ? ",
          "UPDATE t SET name = ? WHERE id = ? "},
         {"1|Al|100.5|1", "2|Bob|250|2", "3|Cy|300|NULL"}},
        {"update=\"t\" updatewhere=1",
         {{1, 2, u"Al"}, {2, 2, u"Bo"}, {3, 2, u"Cy"}},
         {"UPDATE t SET name = ? WHERE id = ? AND name = ? AND salary = ? AND qty = ? ",
          "UPDATE t SET name = ? WHERE id = ? AND name = ? AND salary = ? AND qty = ? ",
          "UPDATE t SET name = ? WHERE id = ? AND name = ? AND salary = ? AND qty IS NULL "},
         {"1|Al|100.5|1", "2|Bo|200|2", "3|Cy|300|NULL"}},
        {"update=\"t\" updatewhere=2",
         {{1, 2, u"Al"}, {2, 2, u"Bo"}, {2, 4, u"7"}, {3, 2, u"Cy"}},
         {"UPDATE t SET name = ? WHERE id = ? AND name = ? ",
          "UPDATE t SET name = ?, qty = ? WHERE id = ? AND name = ? AND qty = ? ",
          "UPDATE t SET name = ? WHERE id = ? AND name = ? "},
         {"1|Al|100.5|1", "2|Bo|200|7", "3|Cy|300|NULL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        this->fresh();
        UpdateReport r(c.attributes);
        r.load(this->connectHost(true));
        for (const Edit& e : c.edits) ASSERT_EQ(tfReportSetItemFromText(r.get(), e.row, e.column, e.text), 0);
        ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
        EXPECT_EQ(this->site.statements, c.texts);
        zvshrDbiCommit(this->host);
        EXPECT_EQ(this->database(), c.rows);
    }

    // A text the statement event replaced is that row's alone: the next row of the
    // same shape is sent as it was built.
    this->fresh();
    UpdateReport r;
    r.load(this->connectHost(true));
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Al"), 0);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 2, 2, u"Bo"), 0);
    this->site.replacement = u"UPDATE t SET name = upper(?) WHERE id = ?";
    ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
    EXPECT_EQ(this->site.statements,
              (std::vector<std::string>{"UPDATE t SET name = ? WHERE id = ? ", "UPDATE t SET name = ? WHERE id = ? "}));
    zvshrDbiCommit(this->host);
    EXPECT_EQ(this->database(), (std::vector<std::string>{"1|AL|100.5|1", "2|Bo|200|2", "3|Cid|300|NULL"}));
}

// Names whose units all fit a byte, some above 0x7F, kept so in the rows: bound as the
// new values and as the originals the where clause tests, row after row of one shape;
// the rows bound after the first keep their one-byte form.
TYPED_TEST(UpdateTest, OneByteTextsAboveAsciiBindAsTheyRead) {
    for (bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "bound" : "literal");
        this->fresh();
        {
            ZVDbiTransaction* setup = zvtConnect(this->spec);
            ASSERT_EQ(zvtExec(setup, "UPDATE t SET name = 'Zo\xC3\xAB' WHERE id = 2"), 0) << zvtError(setup);
            ASSERT_EQ(zvtExec(setup, "UPDATE t SET name = 'Ren\xC3\xA9" "e \xC2\xA0\xC3\xBF' WHERE id = 3"), 0)
                << zvtError(setup);
            zvshrDbiCommit(setup);
            zvshrDbiFreeStatement(setup);
        }
        UpdateReport r("update=\"t\" updatewhere=2");
        r.load(this->connectHost(bound));
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Jos\u00e9"), 0);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 2, 2, u"\u00c5sa \u00ff"), 0);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 3, 2, u"Fran\u00e7ois"), 0);
        ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
        EXPECT_EQ(this->site.counted, (std::vector<int>{0, 3, 0}));
        zvshrDbiCommit(this->host);
        EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Jos\xC3\xA9|100.5|1", "2|\xC3\x85sa \xC3\xBF|200|2",
                                                              "3|Fran\xC3\xA7ois|300|NULL"}));
        if (!bound) continue;
        TFDataBuffer* p = r.buffer(TF_BUFFER_PRIMARY);
        const TFCellStore cells = p->cells();
        for (uint32_t row : {1u, 2u})
            EXPECT_TRUE(tfCellText(cells, tfValueImage(cells, p->row(row), 2, false), 2).narrow) << row;
    }
}

TYPED_TEST(UpdateTest, DeleteAndInsertTexts) {
    UpdateReport r;
    r.load(this->connectHost(false));
    ASSERT_EQ(tfDeleteRow(r.get(), 2, 0), 1);
    const int32_t added = tfInsertRow(r.get(), 0, TF_BUFFER_PRIMARY, 0);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 1, u"7"), 0);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 3, u"0.1"), 0);
    ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
    EXPECT_EQ(this->site.statements,
              (std::vector<std::string>{"DELETE FROM t WHERE id = 2 ", "INSERT INTO t ( id, salary ) VALUES ( 7, 0.1 )"}));
    EXPECT_EQ(this->site.types, (std::vector<int>{3, 2}));
}

// A new row whose every value is null is sent with the database's defaults, and the
// identity the server gives it comes back into the row.
TYPED_TEST(UpdateTest, AllNullInsertUsesDefaultsAndFetchesTheIdentity) {
    UpdateReport r("update=\"t\"", " identity=yes");
    r.load(this->connectHost(false));
    const int32_t added = tfInsertRow(r.get(), 0, TF_BUFFER_PRIMARY, 0);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 2, nullptr), 0);
    ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
    EXPECT_EQ(this->site.statements, (std::vector<std::string>{"INSERT INTO t DEFAULT VALUES"}));
    zvshrDbiCommit(this->host);
    EXPECT_EQ(this->database().back(), "4|NULL|NULL|NULL");
    EXPECT_EQ(r.rows().back(), "4|NULL|NULL|NULL");
}

TYPED_TEST(UpdateTest, IdentityOfABoundInsert) {
    UpdateReport r("update=\"t\"", " identity=yes");
    r.load(this->connectHost(true));
    const int32_t added = tfInsertRow(r.get(), 0, TF_BUFFER_PRIMARY, 0);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 2, u"Eve"), 0);
    ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
    EXPECT_EQ(this->site.statements, (std::vector<std::string>{"INSERT INTO t ( name, salary, qty ) VALUES ( ?, ?, ? )"}));
    EXPECT_EQ(r.rows().back(), "4|Eve|NULL|NULL");
}

// A key changed without in-place key updates is a DELETE by the old key and an INSERT,
// counted once.
TYPED_TEST(UpdateTest, ChangedKeyIsDeletedAndInserted) {
    UpdateReport r("update=\"t\" updatekeyinplace=no");
    r.load(this->connectHost(false));
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 2, 1, u"20"), 0);
    ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
    EXPECT_EQ(this->site.statements, (std::vector<std::string>{"DELETE FROM t WHERE id = 2 ",
                                                               "INSERT INTO t ( id, name, salary, qty ) VALUES ( 20, 'Bob', 200, 2 )"}));
    EXPECT_EQ(this->site.counted, (std::vector<int>{0, 1, 0}));
    zvshrDbiCommit(this->host);
    EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Ann|100.5|1", "3|Cid|300|NULL", "20|Bob|200|2"}));
}

// The statement event: 2 skips one row, 1 fails the update; a replaced text is the one
// that runs.
TYPED_TEST(UpdateTest, StatementEventAnswers) {
    struct Case {
        int answer;
        int32_t result;
        std::vector<std::string> rows;
    } cases[] = {
        {2, TF_UPDATE_DONE, {"1|Ann|100.5|1", "2|Bob|200|2", "3|Cid|300|5"}},
        {1, TF_UPDATE_FAILED, kSeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        this->fresh();
        UpdateReport r;
        r.load(this->connectHost(true));
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 2, 2, u"Bo"), 0);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 3, 4, u"5"), 0);
        this->site.answerAt = 1;
        this->site.answer = c.answer;
        EXPECT_EQ(this->update(r), c.result);
        if (c.result == TF_UPDATE_DONE) zvshrDbiCommit(this->host);
        else zvshrDbiRollback(this->host);
        EXPECT_EQ(this->database(), c.rows);
    }
    this->fresh();
    UpdateReport r;
    r.load(this->connectHost(false));
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Al"), 0);
    this->site.replacement = u"UPDATE t SET name = 'Replaced' WHERE id = 1";
    ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
    zvshrDbiCommit(this->host);
    EXPECT_EQ(this->database()[0], "1|Replaced|100.5|1");
}

// Another session changed a row between retrieve and update: the update fails with
// message 55 around message 88, rows already sent are rolled back, and the report keeps
// every change and status for a retry.
TYPED_TEST(UpdateTest, RowChangedSinceRetrieve) {
    UpdateReport r("update=\"t\" updatewhere=1");
    r.load(this->connectHost(true));
    ZVDbiTransaction* meddler = zvtConnect(TypeParam::sameSpec());
    ASSERT_EQ(zvtExec(meddler, "UPDATE t SET salary = 999 WHERE id = 2"), 0);
    ASSERT_EQ(zvshrDbiCommit(meddler), 0);
    zvshrDbiFreeStatement(meddler);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 2, 2, u"Bobby"), 0);
    ASSERT_EQ(tfDeleteRow(r.get(), 3, 0), 1);
    const auto before = r.rows();

    EXPECT_EQ(this->update(r), TF_UPDATE_FAILED);
    EXPECT_EQ(this->site.errorCode, -3);
    EXPECT_NE(this->site.errorMessage.find("Row changed between retrieve and update."), std::string::npos)
        << this->site.errorMessage;
    EXPECT_NE(this->site.errorMessage.find("No changes made to database."), std::string::npos);
    EXPECT_EQ(this->site.counted, (std::vector<int>{0, 0, 0}));
    zvshrDbiRollback(this->host);   // the host's answer to a failed update
    EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Ann|100.5|1", "2|Bob|999|2", "3|Cid|300|NULL"}));
    EXPECT_EQ(r.rows(), before);
    EXPECT_EQ(r.buffer(TF_BUFFER_DELETE)->rowCount(), 1u);
    EXPECT_EQ(statusOf(r, 0, 0), TF_ROW_MODIFIED);
    EXPECT_EQ(statusOf(r, 0, 1), TF_ROW_MODIFIED);
    EXPECT_EQ(statusOf(r, 1, 0) & TF_ROW_SENT, 0);
}

// A generated statement must touch exactly one row: none is message 88, two are
// message 89, and nothing changes.
TYPED_TEST(UpdateTest, RowsTouchedMustBeExactlyOne) {
    ZVDbiTransaction* setup = zvtConnect(TypeParam::sameSpec());
    ASSERT_EQ(zvtExec(setup, "DROP TABLE t"), 0);
    ASSERT_EQ(zvtExec(setup, "CREATE TABLE t (id INTEGER, name VARCHAR(20), salary REAL, qty INTEGER)"), 0);
    ASSERT_EQ(zvtExec(setup, "INSERT INTO t VALUES (1, 'Ann', 1, 1), (1, 'Ann', 2, 2), (2, 'Bob', 3, 3)"), 0);
    zvshrDbiCommit(setup);
    zvshrDbiFreeStatement(setup);
    struct Case {
        uint32_t row;
        const char* message;
    } cases[] = {{1, "Key is not unique."}, {3, "Row changed between retrieve and update."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        this->closeConnections();
        this->site.reset();
        UpdateReport r;
        r.load(this->connectHost(false));
        if (c.row == 3) {
            ZVDbiTransaction* meddler = zvtConnect(TypeParam::sameSpec());
            ASSERT_EQ(zvtExec(meddler, "DELETE FROM t WHERE id = 2"), 0);
            zvshrDbiCommit(meddler);
            zvshrDbiFreeStatement(meddler);
        }
        ASSERT_EQ(tfReportSetItemFromText(r.get(), int32_t(c.row), 2, u"Zed"), 0);
        EXPECT_EQ(this->update(r), TF_UPDATE_FAILED);
        EXPECT_EQ(this->site.errorCode, -3);
        EXPECT_NE(this->site.errorMessage.find(c.message), std::string::npos) << this->site.errorMessage;
        zvshrDbiRollback(this->host);
        for (const std::string& row : this->database()) EXPECT_EQ(row.find("Zed"), std::string::npos) << row;
    }
}

}  // namespace

namespace {

// The stored settings of the test database, for an update that connects by itself.
struct StoredSettings {
    explicit StoredSettings(bool postgres, const std::string& spec) {
        if (!postgres) {
            values = {u"SQLite", zvshrUtf8ToUtf16(spec.substr(7)), u"", u"", u"", u"", u"", u""};
        } else {
            std::smatch port;
            const std::string conninfo = pgClusterConninfo();
            std::regex_search(conninfo, port, std::regex("port=([0-9]+)"));
            values = {u"PostgreSQL", u"postgres", u"zvtest", zvshrUtf8ToUtf16(pgClusterPassword()), u"", u"",
                      u"127.0.0.1", zvshrUtf8ToUtf16("port=" + port[1].str())};
        }
        for (size_t i = 0; i < 8; ++i) pointers[i] = values[i].c_str();
    }
    std::vector<std::u16string> values;
    const char16_t* pointers[8] = {};
};

// With no host transaction the update connects, commits its own work on success and
// rolls it back on failure.
TYPED_TEST(UpdateTest, OwnTransactionCommitsOrRollsBack) {
    StoredSettings settings(TypeParam::postgres, this->spec);
    {
        UpdateReport r;
        ZVDbiTransaction* reader = zvtConnect(TypeParam::sameSpec());
        r.load(reader);
        zvshrDbiFreeStatement(reader);
        this->site.settings = settings.pointers;
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 4, u"11"), 0);
        ASSERT_EQ(tfDeleteRow(r.get(), 2, 0), 1);
        ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
        EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Ann|100.5|11", "3|Cid|300|NULL"}));
    }
    {
        this->site.reset();
        UpdateReport r("update=\"t\" updatewhere=1");
        ZVDbiTransaction* reader = zvtConnect(TypeParam::sameSpec());
        r.load(reader);
        ASSERT_EQ(zvtExec(reader, "UPDATE t SET name = 'Changed' WHERE id = 3"), 0);
        zvshrDbiCommit(reader);
        zvshrDbiFreeStatement(reader);
        ASSERT_EQ(tfDeleteRow(r.get(), 1, 0), 1);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Cy"), 0);
        EXPECT_EQ(this->update(r), TF_UPDATE_FAILED);
        EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Ann|100.5|11", "3|Changed|300|NULL"}));
        EXPECT_EQ(r.buffer(TF_BUFFER_DELETE)->rowCount(), 1u);
        EXPECT_EQ(statusOf(r, 0, 0), TF_ROW_MODIFIED);
    }
}

// An embedded database has no connection to cut, nor procedures: these cases are
// PostgreSQL's alone.
using UpdateTestOnPostgreSQL = UpdateTest<PostgresBackend>;

// The connection is cut in the middle of an update: it fails, the database holds none
// of its changes, and the report keeps them all for a retry.
TEST_F(UpdateTestOnPostgreSQL, ConnectionCutInTheMiddle) {
    UpdateReport r;
    r.load(this->connectHost(true));
    const std::string pid = zvtRows(this->host, "SELECT pg_backend_pid()").at(0).at(0);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 2, 2, u"Bobby"), 0);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 3, 2, u"Cyd"), 0);
    const auto before = r.rows();
    this->site.onStatement = [&] {
        if (this->site.statements.size() != 2) return;
        ZVDbiTransaction* killer = zvtConnect(PostgresBackend::sameSpec());
        zvtRows(killer, "SELECT pg_terminate_backend(" + pid + ")");
        zvshrDbiFreeStatement(killer);
    };
    EXPECT_EQ(this->update(r), TF_UPDATE_FAILED);
    EXPECT_NE(this->site.errorCode, 0);
    EXPECT_EQ(this->database(), kSeed);
    EXPECT_EQ(r.rows(), before);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(statusOf(r, 0, i), TF_ROW_MODIFIED) << i;
}

// Rows that no statement can write fail the update instead of passing unsent.
TYPED_TEST(UpdateTest, RowsThatCannotBeWrittenFail) {
    struct Case {
        const char* attributes;
        const char* message;
        int32_t answer;
    } cases[] = {
        {"update=\"Stored Procedure\"", "No UPDATE criterion has been specified for Tabulaform", TF_UPDATE_FAILED},
        {"update=\"t\" update.type=WS update.webservice=(namespace=\"ns\" method=\"Upd\")",
         "The report has no web-service method that updates rows.", -17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        this->closeConnections();
        this->site.reset();
        UpdateReport r(c.attributes);
        r.load(this->connectHost(false));
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
        EXPECT_EQ(this->update(r), c.answer);
        // A web-service row's failure is the report's last error (the owner hears of
        // it as the web-service error event), not a database error.
        const std::string said = c.answer == TF_UPDATE_FAILED ? this->site.errorMessage
                                                              : zvshrUtf16ToUtf8(this->site.lastError);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_TRUE(this->site.statements.empty());
        EXPECT_EQ(statusOf(r, 0, 0), TF_ROW_MODIFIED);
    }
}

// Changes and deletes sent as procedure calls: PostgreSQL runs them on the update's
// transaction with the arguments bound (original key, new name, an unused
// placeholder); SQLite has no procedures and the update fails with nothing changed.
TYPED_TEST(UpdateTest, ProcedureMethodsCallTheProcedure) {
    if (TypeParam::postgres) {
        ZVDbiTransaction* setup = zvtConnect(this->spec);
        ASSERT_EQ(zvtExec(setup, "CREATE OR REPLACE PROCEDURE set_name(p_id integer, p_name varchar, p_x integer) "
                                 "LANGUAGE SQL AS $$ UPDATE t SET name = p_name WHERE id = p_id $$"),
                  0)
            << zvtError(setup);
        ASSERT_EQ(zvtExec(setup, "CREATE OR REPLACE PROCEDURE drop_row(p_id integer) "
                                 "LANGUAGE SQL AS $$ DELETE FROM t WHERE id = p_id $$"),
                  0)
            << zvtError(setup);
        zvshrDbiCommit(setup);
        zvshrDbiFreeStatement(setup);
    }
    UpdateReport r(
        "update=\"t\" update.type=SP update.method=\"set_name\" update.arguments=((\"p_id\", column(\"id\", orig, in)) "
        "(\"p_name\", column(\"name\", new, in)) (\"p_x\", unused)) "
        "delete.type=SP delete.method=\"drop_row\" delete.arguments=((\"p_id\", column(\"id\", orig, in)))");
    r.load(this->connectHost(true));
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
    ASSERT_EQ(tfDeleteRow(r.get(), 3, 0), 1);
    const auto before = r.rows();
    if (!TypeParam::postgres) {
        EXPECT_EQ(this->update(r), TF_UPDATE_FAILED);
        EXPECT_NE(this->site.errorMessage.find("no stored procedures"), std::string::npos) << this->site.errorMessage;
        EXPECT_EQ(this->database(), kSeed);
        EXPECT_EQ(r.rows(), before);
        EXPECT_EQ(statusOf(r, 0, 0), TF_ROW_MODIFIED);
        return;
    }
    EXPECT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
    EXPECT_EQ(this->site.statements, (std::vector<std::string>{"execute drop_row ", "execute set_name "}));
    EXPECT_EQ(this->site.counted, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(zvshrDbiCommit(this->host), 0);
    EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Anna|100.5|1", "2|Bob|200|2"}));
    EXPECT_EQ(statusOf(r, 0, 0), 0);
}

// A call the server refuses fails the update with the report unchanged; a call the
// statement event skips counts the row as done without reaching the server.
TEST_F(UpdateTestOnPostgreSQL, ProcedureCallsFailOrAreSkipped) {
    struct Case {
        int answer;
        int32_t result;
    } cases[] = {{0, TF_UPDATE_FAILED}, {2, TF_UPDATE_DONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        this->closeConnections();
        this->site.reset();
        UpdateReport r("update=\"t\" update.type=SP update.method=\"no_such_proc\" "
                       "update.arguments=((\"p_id\", column(\"id\", orig, in)))");
        r.load(this->connectHost(true));
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
        this->site.answerAt = 1;
        this->site.answer = c.answer;
        EXPECT_EQ(this->update(r), c.result) << this->site.errorMessage;
        EXPECT_EQ(statusOf(r, 0, 0), c.result == TF_UPDATE_DONE ? 0 : TF_ROW_MODIFIED);
        zvshrDbiRollback(this->host);
        EXPECT_EQ(this->database(), kSeed);
    }
}

TYPED_TEST(UpdateTest, ATableWithoutUpdateSettingsCannotUpdate) {
    UpdateReport r("");
    r.load(this->connectHost(false));
    std::vector<std::u16string> shown;
    pfSetPromptHandler([&](const PFPrompt& p) {
        shown.push_back(p.text);
        return 1;
    });
    EXPECT_EQ(this->update(r), TF_UPDATE_FAILED);
    EXPECT_TRUE(shown.empty());   // nothing is shown where prompts are not allowed
    this->site.prompts = true;
    EXPECT_EQ(this->update(r), TF_UPDATE_FAILED);
    pfSetPromptHandler({});
    EXPECT_TRUE(this->site.statements.empty());
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"Tabulaform does not have UPDATE capability."}));
}

}  // namespace

namespace {

// Runs of bound deletes and inserts run one prepared statement row after row; each row
// still gets its own values and its own rows-touched check.
TYPED_TEST(UpdateTest, RunsOfBoundDeletesAndInserts) {
    UpdateReport r;
    r.load(this->connectHost(true));
    for (int i = 0; i < 3; ++i) ASSERT_EQ(tfDeleteRow(r.get(), 1, 0), 1);
    for (int id : {5, 6}) {
        const int32_t added = tfInsertRow(r.get(), 0, TF_BUFFER_PRIMARY, 0);
        const std::u16string text = zvshrUtf8ToUtf16(std::to_string(id));
        ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 1, text.c_str()), 0);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 2, id == 5 ? u"Eve" : u"Fay"), 0);
    }
    ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
    EXPECT_EQ(this->site.counted, (std::vector<int>{2, 0, 3}));
    zvshrDbiCommit(this->host);
    EXPECT_EQ(this->database(), (std::vector<std::string>{"5|Eve|NULL|NULL", "6|Fay|NULL|NULL"}));

    // A run whose second delete touches nothing fails there, and nothing stays done.
    this->site.reset();
    UpdateReport again;
    again.load(this->host);
    ZVDbiTransaction* meddler = zvtConnect(TypeParam::sameSpec());
    ASSERT_EQ(zvtExec(meddler, "DELETE FROM t WHERE id = 6"), 0);
    zvshrDbiCommit(meddler);
    zvshrDbiFreeStatement(meddler);
    ASSERT_EQ(tfDeleteRow(again.get(), 1, 0), 1);
    ASSERT_EQ(tfDeleteRow(again.get(), 1, 0), 1);
    EXPECT_EQ(this->update(again), TF_UPDATE_FAILED);
    EXPECT_NE(this->site.errorMessage.find("Row changed between retrieve and update."), std::string::npos);
    zvshrDbiRollback(this->host);
    EXPECT_EQ(this->database(), (std::vector<std::string>{"5|Eve|NULL|NULL"}));
    EXPECT_EQ(again.buffer(TF_BUFFER_DELETE)->rowCount(), 2u);
}

// The rows an update deleted go with it; every row the report still holds, shown or
// hidden by the filter, keeps its values while rows made afterwards take new room.
TYPED_TEST(UpdateTest, DeletedRowsGoAndTheRowsLeftKeepTheirValues) {
    struct Case {
        const char* what;
        const char16_t* filter;
        int deletes;   // of the first shown row
        std::vector<std::string> hidden;
    } cases[] = {
        {"every row deleted", u"", 3, {}},
        {"every shown row deleted, one hidden", u"name <> 'Bob'", 2, {"2|Bob|200|2"}},
        {"some rows deleted", u"", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        this->fresh();
        UpdateReport r;
        r.load(this->connectHost(true));
        ASSERT_EQ(tfCompileFilter(r.get(), c.filter), 0);
        tfApplyFilter(r.get());
        for (int i = 0; i < c.deletes; ++i) ASSERT_EQ(tfDeleteRow(r.get(), 1, 0), 1);
        const std::vector<std::string> shown = r.rows();
        ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
        EXPECT_EQ(r.buffer(TF_BUFFER_DELETE)->rowCount(), 0u);
        for (int id : {20, 21}) {
            const int32_t added = tfInsertRow(r.get(), 0, TF_BUFFER_PRIMARY, 0);
            ASSERT_GT(added, 0);
            const std::u16string text = zvshrUtf8ToUtf16(std::to_string(id));
            ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 1, text.c_str()), 0);
            ASSERT_EQ(tfReportSetItemFromText(r.get(), added, 2, u"longer than the rest"), 0);
        }
        ASSERT_EQ(this->update(r), TF_UPDATE_DONE) << this->site.errorMessage;
        std::vector<std::string> held = shown;
        held.push_back("20|longer than the rest|NULL|NULL");
        held.push_back("21|longer than the rest|NULL|NULL");
        EXPECT_EQ(r.rows(), held);
        EXPECT_EQ(r.rows(TF_BUFFER_FILTER), c.hidden);
        zvshrDbiCommit(this->host);
        held.insert(held.begin(), c.hidden.begin(), c.hidden.end());   // the hidden row has the lowest id left
        EXPECT_EQ(this->database(), held);
    }
}

}  // namespace
