// Reports over a database: a sharer's retrieve fills its owner and an update through
// the sharer writes the owner's rows; a column added to a live report leaves its
// update exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "rows/row_sharing.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tf_changes.h"
#include "tf_datastore.h"

namespace {

const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"s.id\" key=yes update=yes)"
    u" column=(type=char(20) name=name dbname=\"s.name\" update=yes)"
    u" retrieve=\"select id, name from s order by id\" update=\"s\")\r\n";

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
    ASSERT_EQ(DS_SetTrans(owner, t), 1);
    ASSERT_EQ(tfShareRows(owner, sharer), 0);
    EXPECT_EQ(tfDoRetrieve(sharer, 0, nullptr), 3);
    EXPECT_EQ(DS_RowCount(owner), 3);
    EXPECT_EQ(DS_RowCount(sharer), 3);
    const char16_t* name = u"Zed";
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
    DS_Destroy(owner);
    EXPECT_EQ(DS_RowCount(sharer), 0);
    DS_Destroy(sharer);
    zvshrDbiFreeStatement(t);
    SqliteBackend::cleanUp();
}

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
    EXPECT_EQ(tfModifyReport(record, u"create tablecolumn(type=char(5) name=note dbname=\"s.note\")"), nullptr);
    const char16_t* after = u"After";
    ASSERT_EQ(DS_SetItem(record, 3, 2, after, 1), 0);
    ASSERT_EQ(DS_SetItem(record, 2, 3, after, 1), 0);
    EXPECT_EQ(tfDoUpdate(record, 0, 0), 0);
    zvshrDbiCommit(t);
    EXPECT_EQ(zvtRows(t, "SELECT id, name FROM s ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"1", "Before"}, {"2", "Bob"}, {"3", "After"}}));
    DS_Destroy(record);
    zvshrDbiFreeStatement(t);
    SqliteBackend::cleanUp();
}

}  // namespace
