// The boundary of the exported functions: a destroyed report is refused by every
// export without being touched (AddressSanitizer catches any touch), a text handed
// out is freed once, and an allocation that fails anywhere under an export answers
// the export's failure value and leaves a report that still works.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/db/dbi.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "platform/prompt.h"
#include "rows/value_file.h"
#include "tabulaform.h"
#include "tf_accept.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_requests.h"
#include "tf_retrieve.h"
#include "tf_update.h"
#include "tests/control/scratch_database.h"

namespace {

// Puts the exported functions in three kinds of trouble: a destroyed record, a text pointer that
// is foreign or already freed, and an allocation or value file that fails. newReport compiles this
// definition and creates its control; FailingReport adds a scratch database and retrieves three
// rows from it. failEachAllocation then repeats one step on the same report, moving the failure
// one allocation further each time, so a step must bear being run again after it failed halfway.
const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes)\r\n"
    u" column=(type=char(10) name=name dbname=\"t.name\" update=yes)\r\n"
    u" retrieve=\"select id, name from t where id > :low order by id\" update=\"t\"\r\n"
    u" arguments=((\"low\", number)))\r\n"
    u"column(band=detail id=2 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\r\n";

// The && chain stops at the first step that fails, and object is filled by the second step before
// the third uses it. A failure is recorded but the record is still returned, possibly null, so
// callers test it before going on.
TFReportRecord* newReport(const std::u16string& definition = kDefinition) {
    TFReportRecord* record = tfCompile(definition.c_str(), nullptr, nullptr, 0);
    TFTabulaform* object = nullptr;
    if (record == nullptr || tfReportObjectFromRecord(record, &object) != 1 || tfCreateControl(object) != 1)
        ADD_FAILURE() << "the report was not made";
    return record;
}

// The marker "<failed>" keeps a refused call apart from an item that is merely empty.
std::u16string formatted(TFReportRecord* record, int32_t row, int32_t column) {
    char16_t out[64] = {};
    return DS_GetItemFormatted(record, row, column, out, 64) == 0 ? std::u16string(out) : u"<failed>";
}

// Gives DS_SetNotifyFunc a real function, so that a refusal can only be due to the record.
intptr_t quietOwner(HWND__*, uint32_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }

// A database file with the table t of three rows, removed with the object.
class Database : public controltest::ScratchDatabase {
public:
    Database()
        : ScratchDatabase("tf_export",
                          "create table t(id integer primary key, name text);"
                          "insert into t values (1, 'Ann'), (2, 'Bo'), (3, 'Cy');") {}
    // The name of the row in the file, read past the report.
    std::string nameOf(int id) const {
        // This is a connection of its own, so it sees only what the report's transaction has
        // committed. A row that is not there gives an empty name.
        sqlite3* db = nullptr;
        sqlite3_open(path().c_str(), &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, ("select name from t where id = " + std::to_string(id)).c_str(), -1, &s, nullptr);
        // The text belongs to the statement, so it is copied into name before the finalize below.
        std::string name = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
        sqlite3_finalize(s);
        sqlite3_close(db);
        return name;
    }
};

TEST(ExportGuard, ADestroyedReportIsRefusedByEveryExport) {
    TFReportRecord* record = newReport();
    ASSERT_NE(record, nullptr);
    TFTabulaform* object = nullptr;
    // The object is fetched while the report lives, so that tfCreateControl can later be given the
    // object of a destroyed report.
    tfReportObjectFromRecord(record, &object);
    // With a row in place, row 1 and its items were valid until the destroy, so the refusals below
    // are not about a bad row number.
    ASSERT_EQ(DS_InsertRow(record, 0), 1);
    char16_t* text = tfDescribeReport(record, u"tabulaform.units");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(DS_Destroy(record), 1);

    char16_t buffer[16] = {};
    const char16_t name[] = u"x";
    const double number = 1;
    TFRetrieveArgument argument{2, &number};
    const TFRetrieveArgBlock arguments{1, &argument};
    // The refusal value differs from export to export (0, -2 or -5), so each case carries its own,
    // and the name tells which call broke.
    struct Case {
        const char* call;
        std::function<intptr_t()> run;
        intptr_t failure;
    };
    // The order matters near the top: the lambdas share object by reference, and
    // tfReportObjectFromRecord sets it to null. tfCreateControl has to run before that to be tried
    // with the stale pointer.
    const Case cases[] = {
        {"DS_Destroy", [&] { return DS_Destroy(record); }, 0},
        {"tfFree", [&] { return tfFree(record); }, 0},
        {"tfCreateControl", [&] { return tfCreateControl(object); }, 0},
        {"tfReportObjectFromRecord", [&] { return tfReportObjectFromRecord(record, &object); }, 0},
        {"DS_RowCount", [&] { return DS_RowCount(record); }, 0},
        {"DS_InsertRow", [&] { return DS_InsertRow(record, 0); }, -5},
        {"DS_DeleteRow", [&] { return DS_DeleteRow(record, 1); }, -5},
        {"DS_ColumnCount", [&] { return DS_ColumnCount(record); }, 0},
        {"DS_FindColumn", [&] { return DS_FindColumn(record, u"id"); }, -2},
        {"DS_GetColumnType", [&] { return DS_GetColumnType(record, 1); }, -5},
        {"DS_SetItem", [&] { return DS_SetItem(record, 1, 2, name, 1); }, -5},
        {"DS_SetItemNull", [&] { return DS_SetItemNull(record, 1, 2); }, -5},
        {"DS_GetItemFormatted", [&] { return DS_GetItemFormatted(record, 1, 1, buffer, 16); }, -5},
        {"DS_AcceptText", [&] { return DS_AcceptText(record, 1, 2, name); }, -5},
        {"DS_SetSort", [&] { return DS_SetSort(record, u"id d"); }, -5},
        {"DS_Sort", [&] { return DS_Sort(record); }, -5},
        {"DS_SetFilter", [&] { return DS_SetFilter(record, u"id > 1"); }, -5},
        {"DS_Filter", [&] { return DS_Filter(record); }, -5},
        {"DS_FilteredCount", [&] { return DS_FilteredCount(record); }, -5},
        {"DS_SetNotifyFunc", [&] { return DS_SetNotifyFunc(record, quietOwner); }, 0},
        {"tfSetEventFlags", [&] { return tfSetEventFlags(nullptr, 1, 1, record); }, -5},
        {"tfSetRC", [&] { return tfSetRC(nullptr, 1, record); }, -5},
        {"tfGetNotifyArgs", [&] { return reinterpret_cast<intptr_t>(tfGetNotifyArgs(nullptr, record)); }, 0},
        {"DS_SetTrans", [&] { return DS_SetTrans(record, nullptr); }, -5},
        {"tfDoRetrieve", [&] { return tfDoRetrieve(record, 0, &arguments); }, -5},
        {"tfFinishPendingRetrieve", [&] { return tfFinishPendingRetrieve(record, 1); }, -5},
        {"DS_DBCancel", [&] { return DS_DBCancel(record); }, -5},
        {"DS_GetDBError", [&] { return DS_GetDBError(record, buffer, 16); }, 0},
        {"tfDoUpdate", [&] { return tfDoUpdate(record, 0, 0); }, -5},
        {"DS_SQLSetSyntax", [&] { return DS_SQLSetSyntax(record, u"select 1"); }, -5},
        {"DS_UpdateSQLGetRow", [&] { return DS_UpdateSQLGetRow(record); }, -5},
        {"DS_UpdateSQLGetQ", [&] { return DS_UpdateSQLGetQ(record); }, -5},
        {"tfModifyReport", [&] { return reinterpret_cast<intptr_t>(tfModifyReport(record, u"name.x=\"9\"")); }, 0},
        {"tfDescribeReport", [&] { return reinterpret_cast<intptr_t>(tfDescribeReport(record, u"tabulaform.units")); },
         0},
        {"tfReportSyntaxText", [&] { return intptr_t(tfReportSyntaxText(record, nullptr, 0)); }, 0},
        {"tfReportTextFree",
         [&] {
             // The function returns nothing, so the 0 is made up here; the case checks only that
             // the call leaves the dead report and its text alone.
             tfReportTextFree(record, text);
             return intptr_t(0);
         },
         0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.failure) << c.call;
    EXPECT_EQ(object, nullptr) << "tfReportObjectFromRecord answers no object for a destroyed report";
}

TEST(ExportGuard, ATextIsFreedOnceAndOnlyByTheReportThatHandedItOut) {
    TFReportRecord* first = newReport();
    TFReportRecord* second = newReport();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Block counts are compared with this starting value, because the report's own data already
    // lives in the same heap. One text handed out adds exactly one block.
    const size_t blocks = zvshrHeapBlockCount(first->heap);
    char16_t* text = tfDescribeReport(first, u"tabulaform.units");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(zvshrHeapBlockCount(first->heap), blocks + 1);

    // Not the other report's, not a block the report never handed out, not its report
    // object: nothing is freed.
    tfReportTextFree(second, text);
    char16_t stackText[] = u"not a block";
    tfReportTextFree(first, stackText);
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(first, &object);
    tfReportTextFree(first, reinterpret_cast<char16_t*>(object));
    EXPECT_EQ(zvshrHeapBlockCount(first->heap), blocks + 1);
    // The text can still be read after the three refused frees.
    EXPECT_EQ(zvshrUtf16ToUtf8(text), "0");

    tfReportTextFree(first, text);
    EXPECT_EQ(zvshrHeapBlockCount(first->heap), blocks);
    tfReportTextFree(first, text);   // the second time touches nothing
    EXPECT_EQ(zvshrHeapBlockCount(first->heap), blocks);

    // A Modify error text goes the same way; a report's texts go with it.
    char16_t* error = tfModifyReport(first, u"tabulaform.nosuch=1");
    ASSERT_NE(error, nullptr);
    char16_t* kept = tfDescribeReport(first, u"tabulaform.units");
    tfReportTextFree(first, error);
    // The error text is gone and the one block left over is kept.
    EXPECT_EQ(zvshrHeapBlockCount(first->heap), blocks + 1);
    EXPECT_EQ(DS_Destroy(first), 1);
    // Destroying the report took kept with it, so both pointers are stale here and the call must
    // do nothing.
    tfReportTextFree(first, kept);
    EXPECT_EQ(DS_Destroy(second), 1);
}

// Runs `step` with its first, second, third ... allocation failing, until a run needs
// no more allocations than were let through. Every run must answer what a run without
// a failure answers or the export's failure value (no exception gets out), and
// `sound` must find the report as a failed run should leave it.
void failEachAllocation(const char* what, const std::function<intptr_t()>& step, intptr_t success,
                        intptr_t failure, const std::function<void()>& sound) {
    // For a step that needs 3 allocations, the runs with allowed 0, 1 and 2 fail at the first,
    // second and third, and the run with allowed 3 gets through and ends the loop.
    for (long allowed = 0;; ++allowed) {
        zvshrHeapFailAfter(allowed);
        const intptr_t answer = step();
        // Switching the failure off also tells whether it struck: a negative result means the step
        // asked for more than was let through. This has to happen before sound, whose own calls
        // into the report may allocate.
        const bool failed = zvshrHeapFailAfter(-1) < 0;
        if (!failed) {
            EXPECT_EQ(answer, success) << what << ": the run without a failure";
            return;
        }
        // Success is accepted too, since a step may manage without the allocation that failed. The
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(answer == success || answer == failure) << what << " with allocation " << allowed
                                                             << " failing answers " << answer;
        // sound returns nothing, so a failed check inside it shows only as a higher count of
        // recorded results. Stopping there names the first allocation that does harm instead of
        // repeating the report for all later ones.
        const int before = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        sound();
        if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != before) {
            ADD_FAILURE() << what << " with allocation " << allowed << " failing";
            return;
        }
    }
}

// A report with the three rows of the database retrieved, prompts printed into a list.
class FailingReport : public ::testing::Test {
protected:
    void SetUp() override {
        // Each prompt is answered with OK at once, so no call waits for a user. The handler
        // captures this fixture and must be taken out again in TearDown.
        previous_ = pfSetPromptHandler([this](const PFPrompt& p) {
            boxes.push_back(p.text);
            return IDOK;
        });
        record = newReport();
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(DS_SetTrans(record, database.transaction()), 1);
        ASSERT_EQ(retrieve(), 3);
    }
    void TearDown() override {
        // A step left by an exception would leave the failure armed, so it is switched off before
        // the destroy.
        zvshrHeapFailAfter(-1);
        // The record goes while database, whose transaction it was given, still exists.
        DS_Destroy(record);
        pfSetPromptHandler(previous_);
    }
    // With low at 0 the condition id > :low takes all three rows, so a full retrieve answers 3.
    // The block points at locals, which last as long as the call.
    int32_t retrieve() {
        const double low = 0;
        TFRetrieveArgument argument{2, &low};
        const TFRetrieveArgBlock arguments{1, &argument};
        return tfDoRetrieve(record, 0, &arguments);
    }
    // The names of the primary rows in their order.
    std::string names() {
        std::string all;
        // DS_RowCount leaves out filtered rows, so they are missing here too. Each name is
        // followed by a blank, as in "Ann Bo Cy ".
        for (int32_t row = 1; row <= DS_RowCount(record); ++row) all += zvshrUtf16ToUtf8(formatted(record, row, 2)) + " ";
        return all;
    }

    Database database;
    TFReportRecord* record = nullptr;
    std::vector<std::u16string> boxes;

private:
    PFPromptHandler previous_;
};

TEST_F(FailingReport, AValueTheFileCannotGiveBackFailsWithItsMessageAndTheItemStays) {
    std::u16string disk = kDefinition;
    // The 10 characters replaced are update="t" with its quotes, so the column's update=yes is not
    // hit.
    disk.replace(disk.find(u"update=\"t\""), 10, u"update=\"t\" data.storage=disk");
    TFReportRecord* report = newReport(disk);
    ASSERT_NE(report, nullptr);
    // The fixture's record becomes the disk report, which TearDown will destroy, and the old one
    // is destroyed here. The new report starts without a transaction or rows, hence the set-up
    // again.
    std::swap(record, report);
    DS_Destroy(report);
    ASSERT_EQ(DS_SetTrans(record, database.transaction()), 1);
    ASSERT_EQ(retrieve(), 3);
    // This leaves a change not yet sent to the database, which the update case needs.
    ASSERT_EQ(DS_SetItem(record, 2, 2, u"Bea", 1), 0);
    const TFValueFile* file = tfValueFileOf(record);
    ASSERT_NE(file, nullptr);

    // The file loses its records, as on a failing disk.
    std::vector<char> bytes(file->end);
    // The whole content is saved first, so that the same bytes can be put back at the same offsets
    // later.
    ASSERT_EQ(::pread(file->fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    ASSERT_EQ(::ftruncate(file->fd, 4), 0);
    char16_t out[16];
    struct Case {
        const char* what;
        std::function<intptr_t()> run;
        intptr_t failure;
    };
    // Sort and filter answer 0 if their setting is refused, so the expected -1 can come only from
    // DS_Sort or DS_Filter itself.
    const Case cases[] = {
        {"DS_GetItemFormatted", [&] { return DS_GetItemFormatted(record, 2, 2, out, 16); }, -5},
        {"DS_AcceptText", [&] { return DS_AcceptText(record, 2, 2, u"Bob"); }, 0},
        {"DS_Sort", [&] { return DS_SetSort(record, u"name a") == 1 ? DS_Sort(record) : 0; }, -1},
        {"DS_Filter", [&] { return DS_SetFilter(record, u"name = 'Ann'") == 0 ? DS_Filter(record) : 0; }, -1},
        {"tfDoUpdate", [&] { return tfDoUpdate(record, 0, 0); }, -1},
    };
    for (const Case& c : cases) {
        boxes.clear();
        EXPECT_EQ(c.run(), c.failure) << c.what;
        // The list was emptied before the call, so each failing call must show its message exactly
        // once.
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(zvshrUtf16ToUtf8(boxes[0]), "An item value could not be read back from the large-value file.");
    }
    // Ends whatever the failed update began before the file is read through another connection.
    ASSERT_EQ(zvshrDbiRollback(database.transaction()), 0);
    EXPECT_EQ(database.nameOf(2), "Bo") << "nothing was written for the value that could not be read";

    // With its records back every item is as it was, and the change still goes out.
    ASSERT_EQ(::pwrite(file->fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    // Rows may sit in either the primary or the filtered part after the failed filter, but none
    // may be lost.
    EXPECT_EQ(DS_RowCount(record) + DS_FilteredCount(record), 3);
    // The filter and sort set by the cases are still in force; an empty filter and a sort by id
    // bring back all rows in the order expected below.
    ASSERT_EQ(DS_SetFilter(record, u""), 0);
    EXPECT_EQ(DS_Filter(record), 0);
    ASSERT_EQ(DS_SetSort(record, u"id a"), 1);
    EXPECT_EQ(DS_Sort(record), 1);
    EXPECT_EQ(names(), "Ann Bea Cy ");
    EXPECT_EQ(tfDoUpdate(record, 0, 0), 0);
    ASSERT_EQ(zvshrDbiCommit(database.transaction()), 0);
    EXPECT_EQ(database.nameOf(2), "Bea");
}

TEST_F(FailingReport, ACompileLeavesNothingBehind) {
    // The counts include the fixture's own report, so they are compared with their values before
    // the first compile.
    const size_t heaps = zvshrHeapLiveCount();
    const size_t records = zvshrLiveCount();
    failEachAllocation(
        "tfCompile",
        [] {
            TFReportRecord* made = tfCompile(kDefinition, nullptr, nullptr, 0);
            // A failed compile gives null, for which tfFree answers 0, and a finished one is freed
            // with answer 1. One value thus covers both calls, and nothing made here outlives the
            // run.
            return intptr_t(tfFree(made));
        },
        1, 0,
        [&] {
            EXPECT_EQ(zvshrHeapLiveCount(), heaps);
            EXPECT_EQ(zvshrLiveCount(), records);
        });
}

TEST_F(FailingReport, RequestsAnswerNullAndTheReportStillAnswers) {
    failEachAllocation(
        "tfDescribeReport",
        [&] {
            char16_t* text = tfDescribeReport(record, u"tabulaform.units name.coltype");
            const bool whole = text != nullptr && zvshrUtf16ToUtf8(text) == "0\nchar(10)";
            tfReportTextFree(record, text);
            // A text that is there but not complete gives 2, which is neither success nor failure,
            // so a cut-off answer stops the loop as an error.
            return intptr_t(text == nullptr ? 0 : whole ? 1 : 2);
        },
        1, 0, [] {});
    failEachAllocation(
        "tfModifyReport",
        [&] {
            // Not finished is an error text, never the null of success.
            char16_t* error = tfModifyReport(record, u"tabulaform.table.sort='id D'");
            const std::string text = error != nullptr ? zvshrUtf16ToUtf8(error) : "";
            tfReportTextFree(record, error);
            // Null means the change was made; any error text other than the expected one gives 2
            // and is reported.
            return intptr_t(error == nullptr ? 1 : text == "The request could not be finished." ? 0 : 2);
        },
        1, 0, [] {});
    // The last run went through without a failure, so its sort must be the one in force.
    char16_t* sort = tfDescribeReport(record, u"tabulaform.table.sort");
    EXPECT_EQ(zvshrUtf16ToUtf8(sort), "id D");
    tfReportTextFree(record, sort);
}

TEST_F(FailingReport, SortAndFilterKeepEveryRow) {
    failEachAllocation(
        "DS_SetSort and DS_Sort",
        [&] {
            // DS_SetSort answers 1 when it succeeds while DS_SetFilter below answers 0, so the two
            // steps test for different values before going on. A refused setting is passed on as
            // the step's answer.
            const int32_t set = DS_SetSort(record, u"name d");
            return intptr_t(set == 1 ? DS_Sort(record) : set);
        },
        1, -1, [&] { EXPECT_EQ(DS_RowCount(record), 3); });
    EXPECT_EQ(names(), "Cy Bo Ann ");
    failEachAllocation(
        "DS_SetFilter and DS_Filter",
        [&] {
            const int32_t set = DS_SetFilter(record, u"id <> 2");
            return intptr_t(set == 0 ? DS_Filter(record) : set);
        },
        1, -1, [&] { EXPECT_EQ(DS_RowCount(record) + DS_FilteredCount(record), 3); });
    // The descending sort from before still holds: Bo is gone and Cy stays ahead of Ann.
    EXPECT_EQ(names(), "Cy Ann ");
}

TEST_F(FailingReport, ARetrieveThatFailsLetsTheNextOneRun) {
    // Nothing is checked between runs, because the next retrieve on the same report is itself the
    // check.
    failEachAllocation("tfDoRetrieve", [&] { return intptr_t(retrieve()); }, 3, -1, [] {});
    EXPECT_EQ(retrieve(), 3);
    EXPECT_EQ(names(), "Ann Bo Cy ");
}

TEST_F(FailingReport, AnEditOrUpdateThatFailsKeepsTheItemAndItsChange) {
    failEachAllocation(
        "DS_AcceptText", [&] { return intptr_t(DS_AcceptText(record, 2, 2, u"Bea")); }, 1, 0,
        [&] {
            // A failed accept must not leave the edit marked as changed.
            EXPECT_EQ(record->editFlags & TF_EDIT_TEXT_CHANGED, 0u);
            const std::u16string name = formatted(record, 2, 2);
            // The item is either the old or the new name, never a half-written or empty one.
            EXPECT_TRUE(name == u"Bo" || name == u"Bea") << zvshrUtf16ToUtf8(name);
        });
    ASSERT_EQ(names(), "Ann Bea Cy ");
    failEachAllocation(
        "tfDoUpdate",
        [&] {
            const int32_t answer = tfDoUpdate(record, 0, 0);
            // A failed update may have sent part of its statements; rolling back lets the next run
            // start from the unchanged table.
            if (answer != 0) zvshrDbiRollback(database.transaction());
            return intptr_t(answer);
        },
        0, -1, [&] { EXPECT_EQ(names(), "Ann Bea Cy "); });
    ASSERT_EQ(zvshrDbiCommit(database.transaction()), 0);
    // Retrieving again replaces the rows, so the names below come from the database and not from
    // the items the report had kept.
    ASSERT_EQ(retrieve(), 3);
    EXPECT_EQ(names(), "Ann Bea Cy ");
}

}  // namespace
