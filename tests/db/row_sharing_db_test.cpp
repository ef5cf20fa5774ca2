// Reports over a database: a sharer's retrieve fills its owner and an update through
// the sharer writes the owner's rows; a column added to a live report leaves its
// update exact, and so does a table replaced with one whose names hold quotes and SQL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "db/query_mode.h"
#include "model/report_record.h"
#include "rows/row_sharing.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tf_changes.h"
#include "tf_datastore.h"

namespace {

// Column 1 is id, the key, and column 2 is name; the DS_SetItem calls below address them by these
// numbers.
const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"s.id\" key=yes update=yes)"
    u" column=(type=char(20) name=name dbname=\"s.name\" update=yes)"
    u" retrieve=\"select id, name from s order by id\" update=\"s\")\r\n";

// Every call compiles a separate record, which the test must end with DS_Destroy.
TFReportRecord* windowless() {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(kDefinition, error, nullptr, 0);
    EXPECT_NE(record, nullptr);
    EXPECT_EQ(tfSetUpWindowless(record), 1);
    return record;
}

TEST(SharedRowsOnADatabase, TheSharersRetrieveAndUpdateAreTheOwners) {
    const std::string spec = SqliteBackend::spec();
    ZVDbiTransaction* t = zvtConnect(spec);
    ASSERT_EQ(zvtExec(t, "CREATE TABLE s (id INTEGER PRIMARY KEY, name VARCHAR(20))"), 0);
    ASSERT_EQ(zvtExec(t, "INSERT INTO s VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cid')"), 0);
    zvshrDbiCommit(t);
    TFReportRecord* owner = windowless();
    TFReportRecord* sharer = windowless();
    // Only the owner is given the transaction; the sharer's retrieve and update below reach the
    // database through it. Success is 1 here but 0 from tfShareRows.
    ASSERT_EQ(DS_SetTrans(owner, t), 1);
    ASSERT_EQ(tfShareRows(owner, sharer), 0);
    EXPECT_EQ(tfDoRetrieve(sharer, 0, nullptr), 3);
    EXPECT_EQ(DS_RowCount(owner), 3);
    EXPECT_EQ(DS_RowCount(sharer), 3);
    const char16_t* name = u"Zed";
    // Row 2 changes from Bob to Zed and row 3 is deleted, so the table should end with Ann and
    // Zed.
    ASSERT_EQ(DS_SetItem(sharer, 2, 2, name, 1), 0);
    ASSERT_EQ(DS_DeleteRow(sharer, 3), 1);
    EXPECT_EQ(tfDoUpdate(sharer, 0, 0), 0);
    zvshrDbiCommit(t);
    const auto rows = zvtRows(t, "SELECT id, name FROM s ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "Zed"}));
    // The owner's rows count as written: nothing is left for another update.
    void* block = nullptr;
    int32_t changed = 0;
    EXPECT_EQ(tfGetChanges(owner, &block, &changed), -1);
    // The owner goes first on purpose: the sharer must remain usable with no rows, and is then
    // destroyed on its own.
    DS_Destroy(owner);
    EXPECT_EQ(DS_RowCount(sharer), 0);
    DS_Destroy(sharer);
    zvshrDbiFreeStatement(t);
    SqliteBackend::cleanUp();
}

// Row 1 is changed before the column is added and row 3 after it, so the update has to carry
// changes from both sides of the Modify.
TEST(TableColumnOnADatabase, AnUpdateAfterAColumnWasAddedWritesExactly) {
    const std::string spec = SqliteBackend::spec();
    ZVDbiTransaction* t = zvtConnect(spec);
    ASSERT_EQ(zvtExec(t, "CREATE TABLE s (id INTEGER PRIMARY KEY, name VARCHAR(20))"), 0);
    ASSERT_EQ(zvtExec(t, "INSERT INTO s VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cid')"), 0);
    zvshrDbiCommit(t);
    TFReportRecord* record = windowless();
    ASSERT_EQ(DS_SetTrans(record, t), 1);
    ASSERT_EQ(tfDoRetrieve(record, 0, nullptr), 3);
    const char16_t* before = u"Before";
    ASSERT_EQ(DS_SetItem(record, 1, 2, before, 1), 0);
    // The new column becomes number 3. It has no update=yes and table s has no such column, so its
    // values must stay out of the update's SQL.
    EXPECT_EQ(tfModifyReport(record, u"create tablecolumn(type=char(5) name=note dbname=\"s.note\")"), nullptr);
    const char16_t* after = u"After";
    ASSERT_EQ(DS_SetItem(record, 3, 2, after, 1), 0);
    // Row 2 changes only in the added column, so Bob must still be there after the update.
    ASSERT_EQ(DS_SetItem(record, 2, 3, after, 1), 0);
    EXPECT_EQ(tfDoUpdate(record, 0, 0), 0);
    zvshrDbiCommit(t);
    EXPECT_EQ(zvtRows(t, "SELECT id, name FROM s ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"1", "Before"}, {"2", "Bob"}, {"3", "After"}}));
    DS_Destroy(record);
    zvshrDbiFreeStatement(t);
    SqliteBackend::cleanUp();
}

// The new table's names are texts to the database however they look: the table
// and column names hold quotes, a semicolon and a comment mark.
TEST(ReplacedTableOnADatabase, RetrievesAndUpdatesExactlyAndEndsSharing) {
    const std::string spec = SqliteBackend::spec();
    ZVDbiTransaction* t = zvtConnect(spec);
    ASSERT_EQ(zvtExec(t, "CREATE TABLE s (id INTEGER PRIMARY KEY, name VARCHAR(20))"), 0);
    ASSERT_EQ(zvtExec(t, "INSERT INTO s VALUES (1, 'Ann')"), 0);
    // SQL doubles a quote inside a quoted name: the table is really called o'd "t"; x and the
    // column na'me";--.
    ASSERT_EQ(zvtExec(t, "CREATE TABLE \"o'd \"\"t\"\"; x\" (k INTEGER PRIMARY KEY, \"na'me\"\";--\" VARCHAR(20))"), 0);
    ASSERT_EQ(zvtExec(t, "INSERT INTO \"o'd \"\"t\"\"; x\" VALUES (1, 'one'), (2, 'two')"), 0);
    zvshrDbiCommit(t);
    TFReportRecord* record = windowless();
    TFReportRecord* sharer = windowless();
    ASSERT_EQ(DS_SetTrans(record, t), 1);
    ASSERT_EQ(tfShareRows(record, sharer), 0);
    ASSERT_EQ(tfDoRetrieve(record, 0, nullptr), 1);
    const char16_t* pending = u"Pending";
    // This change is never updated; it must disappear with the old rows and not reach either
    // table.
    ASSERT_EQ(DS_SetItem(record, 1, 2, pending, 1), 0);
    ASSERT_TRUE(tfModifyReport(record, u"tabulaform.querymode=yes") == nullptr);
    // Criteria are set for column 1, id, and column 2, name, to see which of them survives the new
    // table.
    ASSERT_EQ(tfQuerySetCriterionText(record, u"> 1", 1, 0), 0);
    ASSERT_EQ(tfQuerySetCriterionText(record, u"'x'", 2, 0), 0);

    // "name" keeps its criteria under its new number; "id" has no namesake.
    char16_t* answer = tfModifyReport(
        record, u"table(column=(type=char(20) name=Name dbname=\"o'd ~\"t~\"; x.na'me~\";--\" update=yes)"
                u" column=(type=long name=k dbname=\"k\" key=yes update=yes)"
                u" retrieve=\"select ~\"na'me~\"~\";--~\", k from ~\"o'd ~\"~\"t~\"~\"; x~\" order by k\""
                u" update=\"o'd ~\"t~\"; x\")");
    EXPECT_EQ(answer, nullptr) << zvshrUtf16ToUtf8(answer);
    // The answer is released only now because the failure message above would still read it.
    tfReportTextFree(record, answer);
    EXPECT_FALSE(tfIsDataShared(sharer));
    EXPECT_EQ(DS_RowCount(sharer), 0);
    EXPECT_NE(record->state1 & TF_STATE1_QUERYMODE, 0u) << "query mode stays on";
    const TFQueryMode* q = tfQueryModeOf(record);
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(q->columnCount(), 3u);
    // Slot 1 now belongs to the name column, whose criterion was set as column 2; slot 2 belongs
    // to k and starts empty.
    ASSERT_EQ(q->slot(1, 0).size(), 2u);
    EXPECT_TRUE(q->slot(2, 0).empty());
    ASSERT_TRUE(tfModifyReport(record, u"tabulaform.querymode=no") == nullptr);

    // Both rows come back, so the criterion kept for the name does not narrow a retrieve once
    // query mode is off.
    ASSERT_EQ(tfDoRetrieve(record, 0, nullptr), 2);
    // The value carries quotes and SQL of its own and must be stored character for character.
    const char16_t* quoted = u"O'Brien \"x\"; drop table s;--";
    ASSERT_EQ(DS_SetItem(record, 1, 1, quoted, 1), 0);
    ASSERT_EQ(DS_DeleteRow(record, 2), 1);
    const int32_t k = 3;
    // Row 0 appends. The deleted row no longer counts, so the new row is number 2 again.
    ASSERT_EQ(DS_InsertRow(record, 0), 2);
    ASSERT_EQ(DS_SetItem(record, 2, 2, &k, 12), 0);
    ASSERT_EQ(DS_SetItem(record, 2, 1, pending, 1), 0);
    // One update has to send a changed row, a deleted one and an inserted one: k 1 gets the quoted
    // text, 2 goes and 3 arrives.
    EXPECT_EQ(tfDoUpdate(record, 0, 0), 0) << zvtError(t);
    zvshrDbiCommit(t);
    EXPECT_EQ(zvtRows(t, "SELECT k, \"na'me\"\";--\" FROM \"o'd \"\"t\"\"; x\" ORDER BY k"),
              (std::vector<std::vector<std::string>>{{"1", "O'Brien \"x\"; drop table s;--"}, {"3", "Pending"}}));
    EXPECT_EQ(zvtRows(t, "SELECT id, name FROM s"), (std::vector<std::vector<std::string>>{{"1", "Ann"}}))
        << "the old table is untouched: its pending change went with its rows";
    // The sharing has already ended, so the sharer can be destroyed before or after the other
    // record.
    DS_Destroy(sharer);
    DS_Destroy(record);
    zvshrDbiFreeStatement(t);
    SqliteBackend::cleanUp();
}

}  // namespace
