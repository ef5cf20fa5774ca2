// The update button on both back ends: a done update is committed (another connection
// sees it), a failed one is rolled back on the report's connection, and one its start
// event refuses leaves the transaction as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/report_record.h"
#include "platform/prompt.h"
#include "tabulaform.h"
#include "tests/control/recording_control.h"
#include "tests/db/db_backends.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_update.h"

namespace {

const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"emp.id\" key=yes update=yes)"
    u" column=(type=char(20) name=name dbname=\"emp.name\" update=yes)"
    u" retrieve=\"select id, name from emp order by id\" update=\"emp\")\r\n"
    u"button(name=save band=detail x=\"1\" y=\"1\" height=\"10\" width=\"10\" action=\"13\")\r\n";

// What a test and the notify function share: the test sets refuseStart before a click and reads
// results after it.
struct Heard {
    TFReportRecord* record = nullptr;
    int32_t refuseStart = 0;
    std::vector<int32_t> results;   // word 1 of each 0x934
};
// The notify function is a plain function without a context argument, so it finds the running
// test's state through this pointer.
Heard* heard = nullptr;

// The event code is in the upper 16 bits of the first argument. A refusal is set on the record
// with tfSetRC, while the function itself returns 0 for each event.
intptr_t notify(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    const uint16_t code = uint16_t(first >> 16);
    if (code == TFN_UPDATESTART) tfSetRC(nullptr, heard->refuseStart, heard->record);
    // The arguments are read during the event and copied into results, so a test can look at them
    // after the click.
    if (code == TFN_BUTTONCLICKED)
        heard->results.push_back(int32_t(intptr_t(tfGetNotifyArgs(nullptr, heard->record)->words[1])));
    return 0;
}

// The fixture builds a report on a live connection and drives its button through click(). What
// happened to the transaction is read in two ways: names(t) shows the report's own connection,
// seenElsewhere() what has been committed.
template <class B>
class ButtonUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        t = zvtConnect(B::spec());
        zvtExec(t, "DROP TABLE IF EXISTS emp");
        ASSERT_EQ(zvtExec(t, "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL)"), 0) << zvtError(t);
        ASSERT_EQ(zvtExec(t, "INSERT INTO emp VALUES (1, 'a'), (2, 'b')"), 0) << zvtError(t);
        ASSERT_EQ(zvshrDbiCommit(t), 0) << zvtError(t);
        // Each prompt is answered with 1 at once, so a message shown by a failed update cannot
        // hold up the run.
        previous = pfSetPromptHandler([](const PFPrompt&) { return 1; });
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(kDefinition, error, nullptr, 0);
        ASSERT_TRUE(record) << zvshrUtf16ToUtf8(error);
        own.record = record;
        // This has to be set before the notify function is installed, because that function uses
        // the pointer.
        heard = &own;
        DS_SetNotifyFunc(record, notify);
        // Turns on the update start event, which the refusal test depends on.
        tfSetEventFlags(nullptr, 0, TF_EVMASK2_UPDATESTART, record);
        ASSERT_EQ(DS_SetTrans(record, t), 1);
        // Both rows of emp have to be loaded before a test changes them.
        ASSERT_EQ(tfDoRetrieve(record, 0, nullptr), 2);
        control = new controltest::RecordingControl(record);
    }
    void TearDown() override {
        // The control was built on the record, so it goes first; the connection follows once the
        // record that uses it is gone.
        delete control;
        pfSetPromptHandler(previous);
        if (record) DS_Destroy(record);
        if (t) zvshrDbiFreeStatement(t);
        B::cleanUp();
    }
    // Stands in for a mouse press on the first row. The button is the one object of the detail
    // band, so it is that band's first object.
    void click() {
        record->pressedRow = 0;
        control->ButtonAction(record->detailBand->firstObject);
    }
    // The row counts from 1, and a null name makes the item null.
    void setName(int32_t row, const char16_t* name) {
        ASSERT_EQ(name ? DS_SetItem(record, row, 2, name, 1) : DS_SetItemNull(record, row, 2), 0);
    }
    // The names as a connection sees them.
    static std::vector<std::string> names(ZVDbiTransaction* connection) {
        std::vector<std::string> out;
        for (const auto& row : zvtRows(connection, "SELECT name FROM emp ORDER BY id")) out.push_back(row[0]);
        return out;
    }
    // A second connection shows committed data, so a change still open on t does not appear here.
    std::vector<std::string> seenElsewhere() {
        ZVDbiTransaction* other = zvtConnect(B::sameSpec());
        std::vector<std::string> out = names(other);
        zvshrDbiFreeStatement(other);
        return out;
    }

    ZVDbiTransaction* t = nullptr;
    TFReportRecord* record = nullptr;
    controltest::RecordingControl* control = nullptr;
    Heard own;
    PFPromptHandler previous;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
// Puts the database's name into the test names in place of a bare index.
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) { return T::postgres ? "PostgreSQL" : "SQLite"; }
};
TYPED_TEST_SUITE(ButtonUpdate, Backends, BackendNames);

TYPED_TEST(ButtonUpdate, ADoneUpdateIsCommitted) {
    this->setName(1, u"z");
    this->click();
    // One event with result 0: the click ran a single update and it succeeded.
    EXPECT_EQ(this->own.results, (std::vector<int32_t>{0}));
    EXPECT_EQ(this->seenElsewhere(), (std::vector<std::string>{"z", "b"}));
}

TYPED_TEST(ButtonUpdate, AFailedUpdateIsRolledBack) {
    // The first row's change is sent before the second fails on its NOT NULL column.
    this->setName(1, u"y");
    // The null is accepted by the report and refused by the table's NOT NULL column, so the
    // failure comes from the database halfway through the update.
    this->setName(2, nullptr);
    this->click();
    EXPECT_EQ(this->own.results, (std::vector<int32_t>{-1}));
    // The report's own connection shows "a" again, so the first row's change was really undone and
    // not just left uncommitted.
    EXPECT_EQ(this->names(this->t), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(this->seenElsewhere(), (std::vector<std::string>{"a", "b"}));
}

TYPED_TEST(ButtonUpdate, AnUpdateItsStartEventRefusesLeavesTheTransactionOpen) {
    // An uncommitted change made outside the report serves as a marker: a commit or a rollback by
    // the button would show in what the connections see.
    ASSERT_EQ(zvtExec(this->t, "UPDATE emp SET name = 'q' WHERE id = 2"), 0) << zvtError(this->t);
    this->own.refuseStart = 1;
    this->setName(1, u"z");
    this->click();
    // A refused start is reported as -9, distinct from the -1 of a failed update.
    EXPECT_EQ(this->own.results, (std::vector<int32_t>{-9}));
    // Neither committed nor rolled back: the connection still has its own change.
    EXPECT_EQ(this->names(this->t), (std::vector<std::string>{"a", "q"}));
    // The test ends the transaction itself, since the button left it open.
    zvshrDbiRollback(this->t);
}

}  // namespace
