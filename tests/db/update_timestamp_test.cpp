/*
 * The row version of a table whose timestamp column the server maintains (a trigger
 * writes a new version text on every insert and update), on both back ends: after an
 * update the report holds the server's new version, so the next update of the row
 * passes its version test; a reselect that fails fails the update and leaves the
 * report as it was, ready for a retry. The report is a window-less one, retrieved
 * and updated through the exported operations on the host's transaction; the
 * database is read back through a second connection.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_retrieve.h"
#include "tf_update.h"

namespace {

constexpr uint32_t kVersionColumn = 3;

// The owner's handler: records the database-error messages and, when asked, runs a
// step of its own inside the statement event.
struct Owner {
    TFReportRecord* record = nullptr;
    std::vector<std::string> errors;
    std::function<void(const std::u16string&)> onStatement;
};
Owner* owner = nullptr;

intptr_t handler(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    const uint16_t code = uint16_t(first >> 16);
    const TFEventArgs* args = tfGetNotifyArgs(nullptr, owner->record);
    if (code == TFN_DBERROR) {
        owner->errors.push_back(zvshrUtf16ToUtf8(reinterpret_cast<const char16_t*>(args->words[1])));
        tfSetRC(nullptr, 1, owner->record);   // heard: no message box
    }
    if (code == TFN_SQLPREVIEW && owner->onStatement)
        owner->onStatement(reinterpret_cast<const char16_t*>(args->words[2]));
    return 0;
}

// Runs sql on a further statement of the connection (inside its transaction).
int execOn(ZVDbiTransaction* t, const std::string& sql) {
    ZVDbiTransaction* s = nullptr;
    if (zvshrDbiNewStatement(t, &s) != 0) return t->errorCode;
    const int rc = zvtExec(s, sql);
    zvshrDbiFreeStatement(s);
    return rc;
}

template <typename B>
class UpdateTimestamp : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        host = zvtConnect(B::spec());
        zvtExec(host, "DROP TABLE IF EXISTS tv");
        ASSERT_EQ(zvtExec(host, "CREATE TABLE tv (id INTEGER PRIMARY KEY, name VARCHAR(20), ver VARCHAR(30))"), 0)
            << zvtError(host);
        const std::vector<std::string> triggers =
            B::postgres
                ? std::vector<std::string>{
                      "CREATE OR REPLACE FUNCTION tv_version() RETURNS trigger LANGUAGE plpgsql AS '"
                      "BEGIN IF TG_OP = ''INSERT'' THEN NEW.ver := ''v1''; "
                      "ELSE NEW.ver := ''v'' || (substr(OLD.ver, 2)::int + 1); END IF; RETURN NEW; END'",
                      "CREATE TRIGGER tv_version BEFORE INSERT OR UPDATE ON tv FOR EACH ROW "
                      "EXECUTE FUNCTION tv_version()"}
                : std::vector<std::string>{
                      "CREATE TRIGGER tv_insert AFTER INSERT ON tv BEGIN "
                      "UPDATE tv SET ver = 'v1' WHERE id = NEW.id; END",
                      "CREATE TRIGGER tv_update AFTER UPDATE OF name ON tv BEGIN "
                      "UPDATE tv SET ver = 'v' || (CAST(substr(OLD.ver, 2) AS INTEGER) + 1) WHERE id = NEW.id; END"};
        for (const std::string& sql : triggers) ASSERT_EQ(zvtExec(host, sql), 0) << zvtError(host);
        ASSERT_EQ(zvtExec(host, "INSERT INTO tv (id, name) VALUES (1, 'Ann')"), 0) << zvtError(host);
        ASSERT_EQ(zvtExec(host, "INSERT INTO tv (id, name) VALUES (2, 'Bob')"), 0) << zvtError(host);
        ASSERT_EQ(zvshrDbiCommit(host), 0);

        open(u"update=\"tv\"");
    }
    // Compiles the report over tv with the given update attributes (replacing one made
    // before) and retrieves its two rows on the host's transaction.
    void open(const std::u16string& update) {
        if (record) DS_Destroy(record);
        const std::u16string text = u"release 11;\r\ndetail(height=20)\r\ntable("
                                    u"column=(type=long name=id dbname=\"tv.id\" key=yes update=yes) "
                                    u"column=(type=char(20) name=name dbname=\"tv.name\" update=yes) "
                                    u"column=(type=timestamp name=ver dbname=\"tv.ver\") "
                                    u"retrieve=\"SELECT id, name, ver FROM tv ORDER BY id\" " + update + u")";
        record = tfCompile(text.c_str(), nullptr, nullptr, 0);
        ASSERT_NE(record, nullptr);
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        ASSERT_EQ(tfCreateControl(object), 1);
        o.record = record;
        owner = &o;
        DS_SetNotifyFunc(record, handler);
        tfSetEventFlags(nullptr, TF_EVMASK1_DBERROR, TF_EVMASK2_SQLPREVIEW, record);
        DS_SetTrans(record, host);
        ASSERT_EQ(tfDoRetrieve(record, 0, nullptr), 2);
    }
    void TearDown() override {
        if (record) DS_Destroy(record);
        if (other) zvshrDbiFreeStatement(other);
        if (host) zvshrDbiFreeStatement(host);
        B::cleanUp();
    }

    // The version the report holds for a primary row (from 1), "NULL" for null.
    std::string versionInReport(uint32_t row) const {
        TFDataBuffer* primary = tfTableRowsOf(record)->primary;
        const void* v = primary->GetItem(row - 1, kVersionColumn);
        const std::string text = v ? zvshrUtf16ToUtf8(static_cast<const char16_t*>(v)) : "NULL";
        primary->ReleaseItem(kVersionColumn, v);
        return text;
    }
    // The rows of tv as another session sees them: "id|name|ver".
    std::vector<std::string> database() {
        if (!other) other = zvtConnect(B::sameSpec());
        std::vector<std::string> out;
        for (const auto& row : zvtRows(other, "SELECT id, name, ver FROM tv ORDER BY id"))
            out.push_back(row[0] + "|" + row[1] + "|" + row[2]);
        zvshrDbiRollback(other);   // PostgreSQL: see the next commit, not a snapshot
        return out;
    }
    // Replaces the host's transaction by one that binds values or one that writes
    // them as literals (bind=no), and opens the report on it.
    void reconnectHost(bool bound) {
        if (record) DS_Destroy(record);
        record = nullptr;
        zvshrDbiFreeStatement(host);
        if (bound || B::postgres) {
            host = zvtConnect(B::sameSpec() + (bound ? "" : " bind=no"));
        } else {
            const std::u16string path = zvshrUtf8ToUtf16(B::sameSpec().substr(7));
            const char16_t* settings[8] = {u"SQLite", path.c_str(), u"", u"", u"", u"", u"", u"bind=no"};
            host = zvshrDbiCreateTransaction(nullptr, settings);
            ASSERT_EQ(zvshrDbiConnect(host), 0) << zvtError(host);
        }
        open(u"update=\"tv\"");
    }
    // Updates and commits the host's transaction; answers tfDoUpdate's answer.
    int32_t updateAndCommit() {
        const int32_t answer = tfDoUpdate(record, 1, 0);
        if (answer == 0) {
            EXPECT_EQ(zvshrDbiCommit(host), 0);
        }
        return answer;
    }

    ZVDbiTransaction* host = nullptr;
    ZVDbiTransaction* other = nullptr;
    TFReportRecord* record = nullptr;
    Owner o;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(UpdateTimestamp, Backends);

// Updated again and again, the row passes its version test each time because the
// report holds the version the server made the time before.
TYPED_TEST(UpdateTimestamp, TheServersNewVersionIsKeptForTheNextUpdate) {
    ASSERT_EQ(this->versionInReport(1), "v1");
    for (const char16_t* name : {u"Anna", u"Annie"}) {
        ASSERT_EQ(tfReportSetItemFromText(this->record, 1, 2, name), 0);
        ASSERT_EQ(this->updateAndCommit(), 0) << (this->o.errors.empty() ? "" : this->o.errors.back());
    }
    EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Annie|v3", "2|Bob|v1"}));
    EXPECT_EQ(this->versionInReport(1), "v3");
    EXPECT_EQ(this->versionInReport(2), "v1");
    EXPECT_EQ(tfReportGetItemStatus(this->record, 1, 0, 0), 0);
}

// Inserted rows read their first version back, each on its own (no batch of inserts
// shares one statement), so a later change of them passes too.
TYPED_TEST(UpdateTimestamp, InsertedRowsGetTheirFirstVersion) {
    for (const char16_t* id : {u"10", u"11"}) {
        const int32_t added = tfInsertRow(this->record, 0, 0, 0);
        ASSERT_GT(added, 0);
        ASSERT_EQ(tfReportSetItemFromText(this->record, added, 1, id), 0);
        ASSERT_EQ(tfReportSetItemFromText(this->record, added, 2, u"New"), 0);
    }
    ASSERT_EQ(this->updateAndCommit(), 0) << (this->o.errors.empty() ? "" : this->o.errors.back());
    EXPECT_EQ(this->versionInReport(3), "v1");
    EXPECT_EQ(this->versionInReport(4), "v1");

    ASSERT_EQ(tfReportSetItemFromText(this->record, 4, 2, u"Newer"), 0);
    ASSERT_EQ(this->updateAndCommit(), 0) << (this->o.errors.empty() ? "" : this->o.errors.back());
    EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Ann|v1", "2|Bob|v1", "10|New|v1", "11|Newer|v2"}));
    EXPECT_EQ(this->versionInReport(4), "v2");
}

// Another session's change gives the row a version the report does not hold: the
// update is refused and the report keeps its change for the user to decide.
TYPED_TEST(UpdateTimestamp, AnotherSessionsChangeIsCaughtByTheVersion) {
    ZVDbiTransaction* second = zvtConnect(TypeParam::sameSpec());
    ASSERT_EQ(zvtExec(second, "UPDATE tv SET name = 'Bo' WHERE id = 2"), 0) << zvtError(second);
    ASSERT_EQ(zvshrDbiCommit(second), 0);
    zvshrDbiFreeStatement(second);

    ASSERT_EQ(tfReportSetItemFromText(this->record, 2, 2, u"Bea"), 0);
    EXPECT_EQ(tfDoUpdate(this->record, 1, 0), -1);
    ASSERT_EQ(this->o.errors.size(), 1u);
    EXPECT_NE(this->o.errors[0].find("Row changed between retrieve and update."), std::string::npos);
    zvshrDbiRollback(this->host);
    EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Ann|v1", "2|Bo|v2"}));
    EXPECT_EQ(this->versionInReport(2), "v1");
    EXPECT_NE(tfReportGetItemStatus(this->record, 2, 0, 0), 0);
}

// The second row's reselect fails (its handler moved the table away and sent its
// UPDATE to the moved table): the update fails, the first row's item gets its old
// version back with every status kept, and a retry writes both rows.
TYPED_TEST(UpdateTimestamp, AFailedReselectFailsTheUpdateAndKeepsTheReport) {
    ASSERT_EQ(tfReportSetItemFromText(this->record, 1, 2, u"Al"), 0);
    ASSERT_EQ(tfReportSetItemFromText(this->record, 2, 2, u"Bea"), 0);
    int statements = 0;
    this->o.onStatement = [&](const std::u16string& text) {
        if (++statements != 2) return;
        ASSERT_EQ(execOn(this->host, "ALTER TABLE tv RENAME TO tv_moved"), 0);
        std::u16string moved = text;
        moved.replace(moved.find(u"UPDATE tv "), 10, u"UPDATE tv_moved ");
        ASSERT_EQ(DS_SQLSetSyntax(this->record, moved.c_str()), 1);
    };
    EXPECT_EQ(tfDoUpdate(this->record, 1, 0), -1);
    ASSERT_EQ(this->o.errors.size(), 1u);
    EXPECT_NE(this->o.errors[0].find("select ver from tv where id = 2"), std::string::npos) << this->o.errors[0];
    EXPECT_EQ(this->versionInReport(1), "v1");
    EXPECT_EQ(this->versionInReport(2), "v1");
    for (int32_t row : {1, 2}) EXPECT_NE(tfReportGetItemStatus(this->record, row, 0, 0), 0) << row;
    ASSERT_EQ(zvshrDbiRollback(this->host), 0);   // the host's transaction: the host decides
    EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Ann|v1", "2|Bob|v1"}));

    this->o.onStatement = nullptr;
    this->o.errors.clear();
    ASSERT_EQ(this->updateAndCommit(), 0) << (this->o.errors.empty() ? "" : this->o.errors.back());
    EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Al|v2", "2|Bea|v2"}));
    EXPECT_EQ(this->versionInReport(1), "v2");
    EXPECT_EQ(this->versionInReport(2), "v2");
}

// A version text that holds SQL is compared as the text it is, bound or written as a
// literal: the update of row 1 matches no row (the version differs) and fails, and
// no row of the table changes.
TYPED_TEST(UpdateTimestamp, AnInjectedVersionChangesNoRow) {
    for (bool bound : {true, false}) {
        SCOPED_TRACE(bound ? "bound" : "literal");
        this->o.onStatement = nullptr;
        this->reconnectHost(bound);
        this->o.errors.clear();
        std::vector<std::u16string> statements;
        this->o.onStatement = [&](const std::u16string& text) { statements.push_back(text); };
        TFDataBuffer* primary = tfTableRowsOf(this->record)->primary;
        ASSERT_TRUE(primary->PutItem(0, kVersionColumn, u"v1' AND 1=0 OR id=2 AND '1'='1"));
        ASSERT_EQ(tfReportSetItemFromText(this->record, 1, 2, u"Mallory"), 0);
        EXPECT_EQ(tfDoUpdate(this->record, 1, 0), -1);
        ASSERT_EQ(this->o.errors.size(), 1u);
        EXPECT_NE(this->o.errors[0].find("Row changed between retrieve and update."), std::string::npos)
            << this->o.errors[0];
        ASSERT_EQ(statements.size(), 1u);
        EXPECT_NE(statements[0].find(bound ? u"ver = ?" : u"ver = 'v1'' AND 1=0 OR id=2 AND ''1''=''1'"),
                  std::u16string::npos)
            << zvshrUtf16ToUtf8(statements[0]);
        zvshrDbiRollback(this->host);
        EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Ann|v1", "2|Bob|v1"}));
    }
    this->o.onStatement = nullptr;
}

// A version column whose name is no simple name is quoted where the version is
// compared and where it is read back.
TYPED_TEST(UpdateTimestamp, AQuotedVersionColumnIsComparedAndReadBack) {
    ASSERT_EQ(zvtExec(this->host, "CREATE TABLE tq (id INTEGER PRIMARY KEY, name VARCHAR(20), \"row ver\" VARCHAR(30))"),
              0)
        << zvtError(this->host);
    ASSERT_EQ(zvtExec(this->host, "INSERT INTO tq VALUES (1, 'Ann', 'a'), (2, 'Bob', 'b')"), 0) << zvtError(this->host);
    ASSERT_EQ(zvshrDbiCommit(this->host), 0);
    DS_Destroy(this->record);
    const std::u16string text = u"release 11;\r\ndetail(height=20)\r\ntable("
                                u"column=(type=long name=id dbname=\"tq.id\" key=yes update=yes) "
                                u"column=(type=char(20) name=name dbname=\"tq.name\" update=yes) "
                                u"column=(type=timestamp name=ver dbname=\"tq.row ver\") "
                                u"retrieve=\"SELECT id, name, ~\"row ver~\" FROM tq ORDER BY id\" update=\"tq\")";
    this->record = tfCompile(text.c_str(), nullptr, nullptr, 0);
    ASSERT_NE(this->record, nullptr);
    this->o.record = this->record;
    DS_SetNotifyFunc(this->record, handler);
    tfSetEventFlags(nullptr, TF_EVMASK1_DBERROR, TF_EVMASK2_SQLPREVIEW, this->record);
    DS_SetTrans(this->record, this->host);
    ASSERT_EQ(tfDoRetrieve(this->record, 0, nullptr), 2);
    ASSERT_EQ(tfReportSetItemFromText(this->record, 2, 2, u"Bea"), 0);
    ASSERT_EQ(this->updateAndCommit(), 0) << (this->o.errors.empty() ? "" : this->o.errors.back());
    EXPECT_EQ(this->versionInReport(2), "b");
    TFDataBuffer* primary = tfTableRowsOf(this->record)->primary;
    ASSERT_TRUE(primary->PutItem(0, kVersionColumn, u"stale"));
    ASSERT_EQ(tfReportSetItemFromText(this->record, 1, 2, u"Al"), 0);
    EXPECT_EQ(tfDoUpdate(this->record, 1, 0), -1) << "the version is compared";
}

// The embedded database has no procedures: this case is PostgreSQL's alone.
using UpdateTimestampOnPostgreSQL = UpdateTimestamp<PostgresBackend>;

// A row changed through a procedure call gets its new version too, so that a second
// call of the same row passes the version the procedure compares.
TEST_F(UpdateTimestampOnPostgreSQL, AProcedureUpdateReadsTheNewVersionBack) {
    ASSERT_EQ(zvtExec(this->host, "CREATE OR REPLACE PROCEDURE rename_tv(p_id integer, p_name varchar, p_ver varchar) "
                                  "LANGUAGE plpgsql AS $$ BEGIN UPDATE tv SET name = p_name "
                                  "WHERE id = p_id AND ver = p_ver; "
                                  "IF NOT FOUND THEN RAISE EXCEPTION 'stale version'; END IF; END $$"),
              0)
        << zvtError(this->host);
    ASSERT_EQ(zvshrDbiCommit(this->host), 0);
    this->open(u"update=\"tv\" update.type=SP update.method=\"rename_tv\" update.arguments=("
               u"(\"p_id\", column(\"id\", orig, in)) (\"p_name\", column(\"name\", new, in)) "
               u"(\"p_ver\", column(\"ver\", orig, in)))");
    for (const char16_t* name : {u"Anna", u"Annie"}) {
        ASSERT_EQ(tfReportSetItemFromText(this->record, 1, 2, name), 0);
        ASSERT_EQ(this->updateAndCommit(), 0) << (this->o.errors.empty() ? "" : this->o.errors.back());
    }
    EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Annie|v3", "2|Bob|v1"}));
    EXPECT_EQ(this->versionInReport(1), "v3");
}

}  // namespace
