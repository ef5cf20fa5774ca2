// The retrieve road on both back ends: rows as an independent query gives them, the
// arguments, the start, row and end events with their answers, retrieve-as-needed,
// cancel, a retrieve from inside the row event, database errors, a handler that
// destroys the report, and the message pump between rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include <sqlite3.h>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/message_loop.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/row_cells.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"
#include "tests/db/db_backends.h"
#include <algorithm>
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_requests.h"
#include "tf_retrieve.h"
#include "tf_update.h"
#include "tests/tools/windowless_control.h"

namespace {

// One definition serves most of the tests: four columns that match emp, a select with one number
// argument and an ascending order by id. Because the ids run from 1 to 300 without gaps, a
// retrieve with minid M brings 300 - M rows, which is how the counts in the tests are worked out:
// 250 gives 50 and 290 gives 10. Some tests insert options before " arguments=", so that piece of
// text must stay in it.
const char16_t* kEmpDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")"
    u" column=(type=decimal(2) name=salary dbname=\"salary\") column=(type=date name=hired dbname=\"hired\")"
    u" retrieve=\"select id, name, salary, hired from emp where id > :minid order by id\""
    u" arguments=((\"minid\", number)))\r\n";

// The owner of the report under test: what it heard and how it answers.
struct Owner {
    // The callbacks find the report here, not through their own parameters, so it must be set
    // before a retrieve runs. It must be set back to null when a test destroys the report in a way
    // TearDown cannot see, or TearDown destroys it a second time.
    TFReportRecord* record = nullptr;
    std::vector<uint16_t> events;
    // Runs parallel to events: entry i is word 0 of event i, copied while the event ran.
    std::vector<uintptr_t> firstArgs;
    int32_t startAnswer = 0;
    // The row triggers below are compared with the row count the row event carries. Those counts
    // start at 1, so the default 0 leaves a trigger off.
    uint32_t stopAtRow = 0;      // row event answer 1 at this row count
    uint32_t cancelAtRow = 0;    // DS_DBCancel at this row count
    uint32_t nestAtRow = 0;      // a retrieve from inside the row event at this row count
    int32_t nestedAnswer = 0;
    bool destroyOnRow = false;
    bool destroyOnEnd = false;
    uint32_t quitAtRow = 0;      // PostQuitMessage(7) at this row count
    uint32_t postAtRow = 0;      // a message posted to the pumped window at this row count
    HWND pumped = nullptr;
    // Holding the row count and not just a tally shows between which two rows the pump ran.
    std::vector<int32_t> dispatchedAt;   // the row count each time the window got it
    bool destroyInPump = false;  // the window destroys the report when it gets it
    std::vector<uintptr_t> previewArgs;   // request, type, buffer, row of the statement event
    std::u16string previewText;
    // A plain function pointer, so only a lambda without captures can be assigned to it.
    std::u16string (*replace)(const std::u16string&) = nullptr;   // DS_SQLSetSyntax with its result
    int32_t previewAnswer = 0;
    int32_t dbErrorCode = 0;
    // Copied from the event's argument words inside the handler, so the tests can read it after
    // the retrieve has ended.
    std::u16string dbErrorStatement;
};
// The notify function and the window procedure are plain functions with no context argument of
// their own, so they reach the running test's Owner through this pointer. SetUp points it at the
// fixture's member for each test.
Owner* owner = nullptr;

// Records each event first and then answers it as the Owner asks. An answer goes back through
// tfSetRC on the report; the function's own result is 0 for every event.
intptr_t notify(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    // The event code is in the high 16 bits of the first argument.
    uint16_t code = uint16_t(first >> 16);
    TFReportRecord* r = owner->record;
    TFEventArgs* args = tfGetNotifyArgs(nullptr, r);
    owner->events.push_back(code);
    owner->firstArgs.push_back(args->words[0]);
    if (code == TFN_RETRIEVESTART) tfSetRC(nullptr, owner->startAnswer, r);
    if (code == TFN_DBERROR) {
        owner->dbErrorCode = int32_t(intptr_t(args->words[0]));
        owner->dbErrorStatement = reinterpret_cast<const char16_t*>(args->words[2]);
    }
    // The order matters once DS_Destroy has run: the lines after it use only the local row count
    // and the Owner, not the report. A new action that needs the report must go above the destroy.
    if (code == TFN_RETRIEVEROW) {
        uint32_t rows = uint32_t(args->words[0]);
        if (rows == owner->stopAtRow) tfSetRC(nullptr, 1, r);
        if (rows == owner->cancelAtRow) DS_DBCancel(r);
        // This runs while the outer retrieve is still in its row event. The answer is only stored
        // here and checked by the test after the outer call returns.
        if (rows == owner->nestAtRow) owner->nestedAnswer = tfDoRetrieve(r, 1, nullptr);
        if (owner->destroyOnRow) DS_Destroy(r);
        if (rows == owner->quitAtRow) PostQuitMessage(7);
        if (rows == owner->postAtRow) PostMessageW(owner->pumped, WM_USER, 0, 0);
    }
    if (code == TFN_RETRIEVEEND && owner->destroyOnEnd) DS_Destroy(r);
    if (code == TFN_SQLPREVIEW) {
        // Word 2 is left out of this list because it is the pointer to the statement text, which
        // the next line copies.
        owner->previewArgs = {args->words[0], args->words[1], args->words[3], args->words[4]};
        owner->previewText = reinterpret_cast<const char16_t*>(args->words[2]);
        if (owner->replace) {
            // The replacement is built from the text the event just showed, and the syntax may
            // only be set while this event runs; outside it the same call answers -5.
            EXPECT_EQ(DS_SQLSetSyntax(r, owner->replace(owner->previewText).c_str()), 1);
        }
        // Set after the replacement and also when the answer is 0, so one test can change the text
        // and another can skip the statement through the same branch.
        tfSetRC(nullptr, owner->previewAnswer, r);
    }
    return 0;
}

// A window of the host that a retrieve's message pump serves.
LRESULT pumpedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WM_USER is counted, so the messages a window gets when it is created or destroyed do
    // not add to dispatchedAt.
    if (message != WM_USER) return DefWindowProcW(hwnd, message, wParam, lParam);
    // The row count has to be read before the destroy below, since afterwards the record is gone.
    owner->dispatchedAt.push_back(DS_RowCount(owner->record));
    if (owner->destroyInPump) DS_Destroy(owner->record);
    return 0;
}

// Each test runs once for each back end type B. SetUp builds the same 300 rows through B's
// connection, so expected counts and values hold for both, and the tests reach members through
// this-> because the base class depends on the template parameter.
template <class B>
class RetrieveRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        t = zvtConnect(B::spec());
        ASSERT_EQ(t->errorCode, 0);
        zvtExec(t, "DROP TABLE IF EXISTS emp");
        ASSERT_EQ(zvtExec(t, "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20), salary NUMERIC(10,2), "
                             "hired DATE)"),
                  0)
            << zvtError(t);
        // Rows are made by rule so that nulls fall at known ids: salary is null at multiples of 7
        // and hired at multiples of 11. Row 8, for example, is 'n8', 1024.85, 2018-09-18. Months
        // stay within 01 to 09 and days within 10 to 18, so every date is valid.
        for (int i = 1; i <= 300; ++i) {
            std::string salary = i % 7 == 0 ? "NULL" : std::to_string(1000 + i * 3) + "." + std::to_string(i % 10) + "5";
            std::string hired = i % 11 == 0 ? "NULL" : "'20" + std::to_string(10 + i % 15) + "-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 9) + "'";
            ASSERT_EQ(zvtExec(t, "INSERT INTO emp VALUES (" + std::to_string(i) + ", 'n" + std::to_string(i) + "', " +
                                     salary + ", " + hired + ")"),
                      0)
                << zvtError(t);
        }
        // Other connections see the rows only after a commit, and some tests open a second
        // connection to the same database.
        ASSERT_EQ(zvshrDbiCommit(t), 0) << zvtError(t);
        // Message boxes are caught here, so a failing retrieve does not wait for a user and its
        // text can be compared. The lambda captures the fixture, so TearDown has to put the former
        // handler back before the fixture goes.
        previous = pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(zvshrUtf16ToUtf8(p.text));
            return 1;
        });
        owner = &own;
    }
    void TearDown() override {
        pfSetPromptHandler(previous);
        // A report that its own handler destroyed must not be destroyed again, so the two flags
        // are checked as well as the pointer. The report goes before the connection it was given.
        if (own.record != nullptr && !own.destroyOnRow && !own.destroyOnEnd) DS_Destroy(own.record);
        // The connection is still null when SetUp ended before it connected.
        if (t != nullptr) zvshrDbiFreeStatement(t);
        B::cleanUp();
    }

    // Makes the report under test, gives it the fixture's connection and handler and registers it
    // as the Owner's record. There is room for one record only: a test that makes a second report
    // destroys the first itself. The default mask adds the database error event to 0x7, with which
    // the pump test still hears start, row and end.
    TFReportRecord* report(const char16_t* text = kEmpDefinition, uint32_t mask = 0x7 | TF_EVMASK1_DBERROR) {
        TFReportRecord* record = testtools::compileWindowless(text);
        DS_SetTrans(record, t);
        DS_SetNotifyFunc(record, notify);
        tfSetEventFlags(nullptr, mask, 0, record);
        own.record = record;
        return record;
    }

    // Turns the report into one line a row, with the values joined by "|". It reads exactly four
    // columns, so it fits only reports shaped like emp. Rows and columns count from 1 in this
    // call, and a null comes out as empty text: row 7 reads "7|n7||2017-08-17".
    std::vector<std::string> rowsOf(TFReportRecord* record) {
        std::vector<std::string> out;
        char16_t text[128];
        for (int32_t r = 1; r <= DS_RowCount(record); ++r) {
            std::string line;
            for (int32_t c = 1; c <= 4; ++c) {
                DS_GetItemFormatted(record, r, c, text, 128);
                line += (c > 1 ? "|" : "") + zvshrUtf16ToUtf8(text);
            }
            out.push_back(line);
        }
        return out;
    }

    ZVDbiTransaction* t = nullptr;
    Owner own;
    std::vector<std::string> prompts;
    PFPromptHandler previous;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
// GoogleTest asks this class for the suffix of each typed suite, so a failure names the back end
// and not a number.
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) { return T::postgres ? "PostgreSQL" : "SQLite"; }
};
TYPED_TEST_SUITE(RetrieveRoad, Backends, BackendNames);

TYPED_TEST(RetrieveRoad, RowsAreThoseOfAnIndependentQuery) {
    TFReportRecord* r = this->report();
    double minid = 250;
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};
    // The 0 as second argument asks for no row events, which is why only start and end are
    // expected below although the mask would let row events through. With 1 each fetched row sends
    // one.
    ASSERT_EQ(tfDoRetrieve(r, 0, &block), 50);
    auto expected = zvtRows(this->t, "select id, name, salary, hired from emp where id > 250 order by id");
    std::vector<std::string> got = this->rowsOf(r);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        std::string line;
        // The independent query writes a null as "NULL" while the report shows it as empty text,
        // so it is translated before the lines are compared. Ids 252, 259 and other multiples of 7
        // exercise this for salary.
        for (size_t c = 0; c < 4; ++c) line += (c > 0 ? "|" : "") + (expected[i][c] == "NULL" ? "" : expected[i][c]);
        EXPECT_EQ(got[i], line);
    }
    EXPECT_EQ(this->own.events, (std::vector<uint16_t>{TFN_RETRIEVESTART, TFN_RETRIEVEEND}));
    EXPECT_EQ(this->own.firstArgs.back(), 50u) << "the end event carries the row count";
}

TYPED_TEST(RetrieveRoad, StartEventAnswersAndRowEventStops) {
    TFReportRecord* r = this->report();
    double minid = 290;
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};
    ASSERT_EQ(tfDoRetrieve(r, 0, &block), 10);
    // Answer 1 to the start event refuses the retrieve before the rows at hand are touched, so the
    // 10 rows of the first call must still be there.
    this->own.startAnswer = 1;
    EXPECT_EQ(tfDoRetrieve(r, 0, &block), -9);
    EXPECT_EQ(DS_RowCount(r), 10) << "a refused retrieve leaves the rows";
    this->own.startAnswer = 2;
    // The same ten rows are fetched again behind the ten at hand, so the call answers the total of
    // 20 and not the 10 it added.
    EXPECT_EQ(tfDoRetrieve(r, 0, &block), 20) << "answer 2 appends";
    this->own.startAnswer = 0;
    this->own.stopAtRow = 5;
    // With start answer 0 the 20 rows are replaced, not added to. Row events are on, and the
    // handler answers 1 at row 5, so the fifth row is kept and the sixth is never added.
    EXPECT_EQ(tfDoRetrieve(r, 1, &block), 5);
    EXPECT_EQ(this->own.firstArgs.back(), 5u);
}

TYPED_TEST(RetrieveRoad, RetrieveAsNeededCancelAndNesting) {
    std::u16string text = kEmpDefinition;
    // Replacing zero characters at the found place inserts the option in front of the arguments.
    text.replace(text.find(u" arguments="), 0, u" retrieve.asneeded=yes");
    TFReportRecord* r = this->report(text.c_str());
    // Checks that the option reached the table's flags, as the counts below mean nothing if the
    // report fetches everything at once.
    ASSERT_NE(r->table->tableFlags & 0x08000000, 0u);
    // The report has no window to give it a size, so the height is set by hand in pixels from the
    // height of one detail band.
    r->viewHeight = 20 * tfDetailHeightPixels(r);   // room for 20 rows
    double minid = 0;
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};
    // Twenty rows fill the view and one more is fetched, so the call returns at 21 with the rest
    // pending. The end event is held back, since the retrieve has not ended.
    EXPECT_EQ(tfDoRetrieve(r, 1, &block), 21);
    EXPECT_EQ(std::count(this->own.events.begin(), this->own.events.end(), TFN_RETRIEVEEND), 0);
    // Finishing fetches the other 279 rows and answers the total, 300. Only now is the end event
    // sent, and just once.
    EXPECT_EQ(tfFinishPendingRetrieve(r, 1), 300);
    EXPECT_EQ(std::count(this->own.events.begin(), this->own.events.end(), TFN_RETRIEVEEND), 1);
    EXPECT_EQ(tfFinishPendingRetrieve(r, 1), 0) << "nothing pending any more";

    // Both the height and the flag are put back so that the next retrieve would run through all
    // 300 rows unless something stops it.
    r->viewHeight = 0;
    r->table->tableFlags &= ~0x08000000u;
    this->own.cancelAtRow = 7;
    // The nested call comes at row 3, before the cancel at row 7. That the outer retrieve still
    // reaches 7 shows that the refused one did not disturb it.
    this->own.nestAtRow = 3;
    EXPECT_EQ(tfDoRetrieve(r, 1, &block), 7) << "a cancel from the row event stops the fetch";
    EXPECT_EQ(this->own.nestedAnswer, -2) << "a retrieve while one runs is refused";
}

TYPED_TEST(RetrieveRoad, ArgumentsAndErrors) {
    TFReportRecord* r = this->report(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"id\") retrieve=\"select id from emp where id > :a and id < :b\""
        u" arguments=((\"a\", number) (\"b\", number)))\r\n");
    double a = 1;
    TFRetrieveArgument arg{2, &a};
    TFRetrieveArgBlock one{1, &arg};
    // The block holds one value for two declared arguments. The count is checked before the
    // statement runs, and the prompt names both numbers.
    EXPECT_EQ(tfDoRetrieve(r, 0, &one), -1);
    ASSERT_EQ(this->prompts.size(), 1u);
    EXPECT_EQ(this->prompts[0], "Expecting 2 retrieval arguments but got 1.");
    DS_Destroy(r);

    // The select gives one column and the table has one, so the count agrees. It is the text
    // column name arriving for a long column that makes the lists differ.
    r = this->report(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"id\") retrieve=\"select name from emp\")\r\n");
    EXPECT_EQ(tfDoRetrieve(r, 0, nullptr), -1);
    EXPECT_EQ(DS_RowCount(r), 0);
    EXPECT_EQ(this->prompts.back(), "Select Error: Column lists do not match.");
    DS_Destroy(r);

    r = this->report(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"id\") retrieve=\"select id from no_such_table\")\r\n");
    EXPECT_EQ(tfDoRetrieve(r, 0, nullptr), -1);
    // The buffer has room for 512 units because the text holds the back end's own message, whose
    // length differs between the two.
    char16_t text[512];
    int32_t code = DS_GetDBError(r, text, 512);
    EXPECT_NE(code, 0);
    // The wording of the error belongs to the database, so only the table name, which must appear
    // in it, is looked for.
    EXPECT_NE(zvshrUtf16ToUtf8(text).find("no_such_table"), std::string::npos) << zvshrUtf16ToUtf8(text);
    // The report keeps the message it showed.
    EXPECT_EQ(this->prompts.back(), zvshrUtf16ToUtf8(text));
    // rfind with start position 0 can only match at the very beginning, so this is a test for a
    // prefix.
    EXPECT_EQ(this->prompts.back().rfind("Select Error: ", 0), 0u);
    // The code and the statement heard in the error event must agree with what DS_GetDBError gives
    // afterwards, so an owner can rely on either way.
    EXPECT_EQ(this->own.dbErrorCode, code);
    EXPECT_EQ(this->own.dbErrorStatement, u"select id from no_such_table");
}

// A structured retrieve brings the rows of the SQL it stands for, describes its select
// as that SQL, and one that cannot be converted runs nothing and shows message 68.
TYPED_TEST(RetrieveRoad, StructuredSelectRetrievesTheRowsOfItsSql) {
    // Builds the report with the comparison operator left open, so that the same definition gives
    // one select that converts and one that does not. Inside the quoted retrieve text a quote is
    // written as ~".
    auto definition = [](const std::u16string& op) {
        return u"release 11;\r\ndetail(height=20)\r\n"
               u"table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")"
               u" column=(type=decimal(2) name=salary dbname=\"salary\") column=(type=date name=hired dbname=\"hired\")"
               u" retrieve=\"ZVSELECT( TABLE(NAME=~\"emp~\") COLUMN(NAME=~\"emp.id~\") COLUMN(NAME=~\"emp.name~\")"
               u" COLUMN(NAME=~\"emp.salary~\") COLUMN(NAME=~\"emp.hired~\") WHERE(EXP1=~\"emp.id~\" OP=~\"" +
               op + u"~\" EXP2=~\":minid~\") ) ORDER(NAME=~\"emp.id~\" ASC=no) ARG(NAME=~\"minid~\" TYPE=number)\""
               u" arguments=((\"minid\", number)))\r\n";
    };
    double minid = 250;
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};
    TFReportRecord* plain = this->report();
    ASSERT_EQ(tfDoRetrieve(plain, 0, &block), 50);
    std::vector<std::string> expected = this->rowsOf(plain);
    // The structured form says ASC=no, so its rows come in descending order of id. The ids are
    // unique, so the plain ascending rows turned round are exactly what is expected.
    std::reverse(expected.begin(), expected.end());
    DS_Destroy(plain);

    TFReportRecord* r = this->report(definition(u">").c_str());
    ASSERT_EQ(tfDoRetrieve(r, 0, &block), 50) << (this->prompts.empty() ? "" : this->prompts.back());
    EXPECT_EQ(this->rowsOf(r), expected);
    // The description keeps the argument as :minid and does not show the value 250 of the retrieve
    // that just ran.
    char16_t* described = tfDescribeReport(r, u"tabulaform.table.select");
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(std::u16string(described), u"SELECT emp.id, emp.name, emp.salary, emp.hired FROM emp WHERE emp.id > :minid "
                                         u"ORDER BY emp.id DESC");
    // The text is handed back through the report that made it, so this comes before the report is
    // destroyed.
    tfReportTextFree(r, described);
    DS_Destroy(r);

    // The operator text is not a comparison and would end the select and start another statement
    // if it were copied into the SQL.
    r = this->report(definition(u"; delete from emp; select").c_str());
    EXPECT_EQ(tfDoRetrieve(r, 0, &block), -1);
    EXPECT_EQ(DS_RowCount(r), 0);
    ASSERT_FALSE(this->prompts.empty());
    EXPECT_EQ(this->prompts.back(), "Arguments for select are invalid or incomplete.");
    // All 300 rows are still there, so no part of the text reached the database.
    EXPECT_EQ(zvtRows(this->t, "select count(*) from emp"), (std::vector<std::vector<std::string>>{{"300"}}));
}

// The retrieve text runs with its line breaks: a line comment ends at its line (LF,
// CR LF or a lone CR) and leaves the WHERE after it, an argument after a comment is
// still an argument, and a line break inside a quoted text is part of the data.
TYPED_TEST(RetrieveRoad, TheRetrieveTextKeepsItsLines) {
    // The C++ escapes put a real CR and LF into the stored name, which the fifth case must match
    // inside its quoted text.
    ASSERT_EQ(zvtExec(this->t, "UPDATE emp SET name = 'two\r\nlines' WHERE id = 5"), 0) << zvtError(this->t);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    // In the first three cases a lost line break would pull the WHERE into the comment and bring
    // 300 rows instead of one. SQLite by itself ends such a comment only at LF, so the lone CR is
    // the hard case there. The fourth case has block comment marks inside a line comment, which
    // must not open a block, and its :minid + 1 with minid 7 gives row 8.
    struct Case {
        const char16_t* select;
        std::vector<std::string> ids;
    } cases[] = {
        {u"select id, name from emp -- all\r\nwhere id = 2", {"2"}},
        {u"select id, name from emp -- all\nwhere id = 3", {"3"}},
        {u"select id, name from emp -- all\rwhere id = 4", {"4"}},
        {u"select id, name from emp -- a */ or /* b\r\nwhere id = :minid + 1 -- one more", {"8"}},
        {u"select id, name from emp where name = 'two\r\nlines'", {"5"}},
        {u"select id, name from emp /* block\r\n comment */ where id = 6", {"6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.select));
        const std::u16string text = u"release 11;\r\ndetail(height=20)\r\n"
                                    u"table(column=(type=long name=id dbname=\"id\")"
                                    u" column=(type=char(20) name=name dbname=\"name\") retrieve=\"" +
                                    std::u16string(c.select) + u"\" arguments=((\"minid\", number)))\r\n";
        TFReportRecord* r = this->report(text.c_str());
        // Only one of the selects uses the argument, but the definition declares it for all, so
        // each retrieve has to be given one value.
        double minid = 7;
        TFRetrieveArgument arg{2, &minid};
        TFRetrieveArgBlock block{1, &arg};
        EXPECT_EQ(tfDoRetrieve(r, 0, &block), int32_t(c.ids.size())) << (this->prompts.empty() ? "" : this->prompts.back());
        std::vector<std::string> ids;
        char16_t value[32];
        for (int32_t row = 1; row <= DS_RowCount(r); ++row) {
            DS_GetItemFormatted(r, row, 1, value, 32);
            ids.push_back(zvshrUtf16ToUtf8(value));
        }
        EXPECT_EQ(ids, c.ids);
        // Only this case has line breaks in its data. The item must come back with both CR and LF,
        // not with one of them or a blank.
        if (c.ids == std::vector<std::string>{"5"}) {
            DS_GetItemFormatted(r, 1, 2, value, 32);
            EXPECT_EQ(std::u16string(value), u"two\r\nlines");
        }
        DS_Destroy(r);
        // The loop destroyed the report itself, so the record is cleared for TearDown.
        this->own.record = nullptr;
    }
}

// A text longer than its column's width arrives whole (the width limits typing, not
// fetching), and an update of another column of the row finds the row by it and
// leaves it as it was.
TYPED_TEST(RetrieveRoad, ATextLongerThanItsColumnIsKeptWhole) {
    // SQLite does not enforce a declared length, so its table can hold ten characters in a column
    // of five. PostgreSQL does, so its columns are declared with ten and only the report's columns
    // are narrower.
    ASSERT_EQ(zvtExec(this->t, TypeParam::postgres
                                   ? "CREATE TABLE wide (id INTEGER PRIMARY KEY, c CHAR(10), v VARCHAR(10), qty INTEGER)"
                                   : "CREATE TABLE wide (id INTEGER PRIMARY KEY, c CHAR(5), v VARCHAR(5), qty INTEGER)"),
              0)
        << zvtError(this->t);
    // Both texts are exactly ten characters, so CHAR(10) in PostgreSQL adds no blanks and the
    // values compare equal without trimming.
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO wide VALUES (1, 'abcdefghij', 'klmnopqrst', 1)"), 0) << zvtError(this->t);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    TFReportRecord* r = this->report(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"wide.id\" key=yes update=yes)"
        u" column=(type=char(5) name=c dbname=\"wide.c\" update=yes)"
        u" column=(type=char(5) name=v dbname=\"wide.v\" update=yes)"
        u" column=(type=long name=qty dbname=\"wide.qty\" update=yes)"
        u" retrieve=\"select id, c, v, qty from wide\" update=\"wide\" updatewhere=1)\r\n");
    ASSERT_EQ(tfDoRetrieve(r, 0, nullptr), 1) << (this->prompts.empty() ? "" : this->prompts.back());
    TFDataBuffer* primary = tfTableRowsOf(r)->primary;
    // The data buffer counts rows from 0 and columns from 1, unlike the DS_ calls, where both
    // start at 1. Each item got here is given back with ReleaseItem for the same column.
    for (uint32_t column : {2u, 3u}) {
        const void* v = primary->GetItem(0, column);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(std::u16string(static_cast<const char16_t*>(v)), column == 2 ? u"abcdefghij" : u"klmnopqrst");
        primary->ReleaseItem(column, v);
    }
    const int32_t two = 2;
    // Only qty changes, from 1 to 2. The old values of the other columns help to find the row, so
    // a text cut to "abcde" at the fetch would match no row and the update would fail.
    ASSERT_EQ(DS_SetItem(r, 1, 4, &two, 12), 0);
    ASSERT_EQ(tfDoUpdate(r, 1, 0), 0) << (this->prompts.empty() ? "" : this->prompts.back());
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    // Read from the database and not from the report, to show that the long texts were not written
    // back shortened.
    EXPECT_EQ(zvtRows(this->t, "select id, c, v, qty from wide"),
              (std::vector<std::vector<std::string>>{{"1", "abcdefghij", "klmnopqrst", "2"}}));
}

// Each fetched text is kept one byte a unit when all its units fit a byte, else in
// UTF-16, and reads back as the database holds it.
TYPED_TEST(RetrieveRoad, EachFetchedTextIsKeptInTheFormItsUnitsAllow) {
    // The border lies between U+00FF, which still fits one byte, and U+0100, which does not. One
    // unit above it is enough to make the whole text wide, as in "ab" followed by U+0100, and a
    // character outside the basic plane counts as two units that are both above it.
    const struct {
        std::u16string text;
        bool narrow;
    } cases[] = {
        {u"", true},
        {u"Anna", true},
        {u"a text of more than eight units", true},
        {u"Caf\u00e9 \u0080\u00a0\u00ff", true},
        {std::u16string(30, u'\u00e4'), true},
        {u"ab\u0100", false},
        {u"\u20ac 5", false},
        {u"x\U0001F600y", false},
    };
    ASSERT_EQ(zvtExec(this->t, "CREATE TABLE forms (id INTEGER PRIMARY KEY, s VARCHAR(40))"), 0) << zvtError(this->t);
    // The ids follow the order of the cases and the select sorts by id, so buffer row i holds case
    // i.
    for (size_t i = 0; i < std::size(cases); ++i)
        ASSERT_EQ(zvtExec(this->t, "INSERT INTO forms VALUES (" + std::to_string(i + 1) + ", '" +
                                       zvshrUtf16ToUtf8(cases[i].text) + "')"),
                  0)
            << zvtError(this->t);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    TFReportRecord* r = this->report(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"forms.id\")"
        u" column=(type=char(40) name=s dbname=\"forms.s\")"
        u" retrieve=\"select id, s from forms order by id\")\r\n");
    ASSERT_EQ(tfDoRetrieve(r, 0, nullptr), int32_t(std::size(cases)))
        << (this->prompts.empty() ? "" : this->prompts.back());
    TFDataBuffer* primary = tfTableRowsOf(r)->primary;
    const TFCellStore cells = primary->cells();
    for (uint32_t row = 0; row < std::size(cases); ++row) {
        const std::string what = zvshrUtf16ToUtf8(cases[row].text);
        // Looks at the stored cell itself, since GetItem gives UTF-16 for both forms and would not
        // show which one was chosen.
        EXPECT_EQ(tfCellText(cells, primary->row(row)->image(), 2).narrow, cases[row].narrow) << what;
        const void* v = primary->GetItem(row, 2);
        // This also covers the empty text of the first case, which must arrive as an empty text
        // and not as a null.
        ASSERT_NE(v, nullptr) << what;
        EXPECT_EQ(std::u16string(static_cast<const char16_t*>(v)), cases[row].text) << what;
        primary->ReleaseItem(2, v);
    }
}

// Expression columns in the select list with retrieval arguments, the arguments in
// the WHERE bound or, with bind=no, all written as literals: the first row's adjusted
// salary is null, and the rows are those an independent query gives.
TYPED_TEST(RetrieveRoad, ExpressionColumnsWithArgumentsGiveTheRowsOfAnIndependentQuery) {
    // The same select with the values written in by hand. Ids 294 to 300 are seven rows, and
    // leaving out n297 makes six. Id 294 is a multiple of 7, so its salary and the product are
    // null, while id 295 gives 1885.55 * 1.5 = 2828.325.
    const std::string literalSql =
        "select id, name, salary * 1.5, 'x''y' from emp where id > 293 and name <> 'n297' order by id";
    // Both sides are written by this one function, so they cannot differ in number format. Fifteen
    // significant digits hide differences in the last bits of a double, and for a null the number
    // passed in is ignored.
    auto line = [](const std::string& id, const std::string& name, bool null, double adjusted,
                   const std::string& label) {
        char number[40];
        std::snprintf(number, sizeof number, "%.15g", adjusted);
        return id + "|" + name + "|" + (null ? std::string("NULL") : std::string(number)) + "|" + label;
    };
    std::vector<std::string> expected;
    if (TypeParam::postgres) {
        for (const auto& row : zvtRows(this->t, literalSql))
            expected.push_back(line(row[0], row[1], row[2] == "NULL", row[2] == "NULL" ? 0 : std::stod(row[2]), row[3]));
    } else {
        // Here SQLite is asked directly, so the product is read as a double and a null is told by
        // its column type. sqlite3_column_double gives 0 for a null, so the value alone would not
        // show it.
        sqlite3* db = nullptr;
        // Without its first seven characters the specification is the path of the database file.
        // The rows are visible to this second connection because SetUp committed them.
        ASSERT_EQ(sqlite3_open_v2(TypeParam::sameSpec().substr(7).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, literalSql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (sqlite3_step(s) == SQLITE_ROW)
            expected.push_back(line(std::to_string(sqlite3_column_int(s, 0)),
                                    reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                                    sqlite3_column_type(s, 2) == SQLITE_NULL, sqlite3_column_double(s, 2),
                                    reinterpret_cast<const char*>(sqlite3_column_text(s, 3))));
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    // These three checks guard the test's own data: if the first row's product were not null, the
    // test would no longer cover a column whose first value tells nothing about its type.
    ASSERT_EQ(expected.size(), 6u);
    ASSERT_EQ(expected[0].substr(0, 4), "294|");
    ASSERT_NE(expected[0].find("|NULL|"), std::string::npos) << "the first row's expression is null";

    // A second connection to the same database with bind=no, on which the arguments are written
    // into the statement as literals. Its report must give the same rows as the one on the bound
    // connection.
    ZVDbiTransaction* literal = nullptr;
    if (TypeParam::postgres) {
        literal = zvtConnect(TypeParam::sameSpec() + " bind=no");
    } else {
        // The settings array holds only a pointer to this text, so the string is kept in a
        // variable of its own until the connection is made.
        const std::u16string path = zvshrUtf8ToUtf16(TypeParam::sameSpec().substr(7));
        const char16_t* settings[8] = {u"SQLite", path.c_str(), u"", u"", u"", u"", u"", u"bind=no"};
        literal = zvshrDbiCreateTransaction(nullptr, settings);
        ASSERT_EQ(zvshrDbiConnect(literal), 0) << zvtError(literal);
    }
    // The aliases in the select match the dbnames of the two expression columns. Arguments stand
    // both in the select list and in the WHERE, and their declared order is factor, label, minid,
    // skip.
    const char16_t* definition =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")"
        u" column=(type=number name=adjusted dbname=\"adjusted\") column=(type=char(10) name=label dbname=\"label\")"
        u" retrieve=\"select id, name, salary * :factor as adjusted, :label as label from emp"
        u" where id > :minid and name <> :skip order by id\""
        u" arguments=((\"factor\", number) (\"label\", string) (\"minid\", number) (\"skip\", string)))\r\n";
    for (ZVDbiTransaction* connection : {this->t, literal}) {
        SCOPED_TRACE(connection == literal ? "literal" : "bound");
        TFReportRecord* r = this->report(definition);
        // report() has already set the fixture's connection; this puts the one under test in its
        // place.
        DS_SetTrans(r, connection);
        double factor = 1.5, minid = 293;
        // Values are matched to the declared arguments by position. The label contains a quote: a
        // bound value can carry it as it is, but as a literal it has to be doubled, or the
        // statement would break at it.
        TFRetrieveArgument args[] = {{2, &factor}, {1, u"x'y"}, {2, &minid}, {1, u"n297"}};
        TFRetrieveArgBlock block{4, args};
        EXPECT_EQ(tfDoRetrieve(r, 0, &block), 6) << (this->prompts.empty() ? "" : this->prompts.back());
        TFDataBuffer* primary = tfTableRowsOf(r)->primary;
        std::vector<std::string> got;
        for (uint32_t row = 0; row < primary->rowCount(); ++row) {
            // Copies the text into a string before the item is released, because the pointer
            // belongs to the buffer.
            auto text = [&](uint32_t column) {
                const void* v = primary->GetItem(row, column);
                const std::string out = v ? zvshrUtf16ToUtf8(static_cast<const char16_t*>(v)) : "NULL";
                primary->ReleaseItem(column, v);
                return out;
            };
            const void* id = primary->GetItem(row, 1);
            const std::string idText = std::to_string(*static_cast<const int32_t*>(id));
            primary->ReleaseItem(1, id);
            const void* adjusted = primary->GetItem(row, 3);
            // A null item comes as a null pointer, so it is tested before the double behind it is
            // read.
            got.push_back(line(idText, text(2), adjusted == nullptr,
                               adjusted ? *static_cast<const double*>(adjusted) : 0, text(4)));
            primary->ReleaseItem(3, adjusted);
        }
        EXPECT_EQ(got, expected);
        DS_Destroy(r);
        this->own.record = nullptr;
    }
    // Freed only after the loop, when the report that used it is gone.
    zvshrDbiFreeStatement(literal);
}

// An expression column takes every value in the type its table column declares,
// whatever the first value is: a whole amount before one with a fraction, a null, and
// no row at all. A whole-number column rounds a fraction as it does for any number.
TYPED_TEST(RetrieveRoad, AnExpressionColumnTakesEachValueInItsDeclaredType) {
    zvtExec(this->t, "DROP TABLE IF EXISTS pay");
    ASSERT_EQ(zvtExec(this->t, "CREATE TABLE pay (id INTEGER PRIMARY KEY, amount NUMERIC(10,2))"), 0)
        << zvtError(this->t);
    // The first amount is whole and the second has a fraction. SQLite stores them in a NUMERIC
    // column as an integer and a real, so a type taken from the first value would cut 2611.75.
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO pay VALUES (1, 2648), (2, 2611.75), (3, NULL), (4, 10)"), 0)
        << zvtError(this->t);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    // With factor 1.5 the amounts become 3972, 3917.625, null and 15, and the long column turns
    // 3917.625 into 3918. In the literal case ":factor = 0" is false for factor 1, so it uses the
    // second argument without changing the rows. The last case starts at id 99, where there are
    // none.
    struct Case {
        const char* what;
        const char16_t* select;
        const char16_t* type;
        double factor, minid;
        std::vector<std::string> rows;
    } cases[] = {
        {"an argument", u"select id, amount * :factor as adjusted from pay where id >= :minid order by id",
         u"number", 1.5, 1, {"1|3972", "2|3917.625", "3|", "4|15"}},
        {"a literal", u"select id, amount * 1 as adjusted from pay where id >= :minid or :factor = 0 order by id",
         u"number", 1, 1, {"1|2648", "2|2611.75", "3|", "4|10"}},
        {"into a decimal", u"select id, amount * :factor as adjusted from pay where id >= :minid order by id",
         u"decimal(3)", 1.5, 1, {"1|3972", "2|3917.625", "3|", "4|15"}},
        {"into a long", u"select id, amount * :factor as adjusted from pay where id >= :minid order by id",
         u"long", 1.5, 1, {"1|3972", "2|3918", "3|", "4|15"}},
        {"no row", u"select id, amount * :factor as adjusted from pay where id >= :minid order by id",
         u"number", 1.5, 99, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string definition =
            std::u16string(u"release 11;\r\ndetail(height=20)\r\n"
                           u"table(column=(type=long name=id dbname=\"id\") column=(type=") +
            c.type + u" name=adjusted dbname=\"adjusted\") retrieve=\"" + c.select +
            u"\" arguments=((\"factor\", number) (\"minid\", number)))\r\n";
        TFReportRecord* r = this->report(definition.c_str());
        this->prompts.clear();
        double factor = c.factor, minid = c.minid;
        TFRetrieveArgument args[] = {{2, &factor}, {2, &minid}};
        TFRetrieveArgBlock block{2, args};
        EXPECT_EQ(tfDoRetrieve(r, 0, &block), int32_t(c.rows.size()));
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(this->prompts.empty()) << this->prompts.front();
        std::vector<std::string> got;
        char16_t text[64];
        for (int32_t row = 1; row <= DS_RowCount(r); ++row) {
            // The third row ends with nothing after the bar, since a null is formatted as empty
            // text.
            DS_GetItemFormatted(r, row, 1, text, 64);
            std::string line = zvshrUtf16ToUtf8(text) + "|";
            DS_GetItemFormatted(r, row, 2, text, 64);
            got.push_back(line + zvshrUtf16ToUtf8(text));
        }
        EXPECT_EQ(got, c.rows);
        DS_Destroy(r);
        this->own.record = nullptr;
    }
}

// An argument that has no literal (a number that is not finite, with bind=no) stops
// the retrieve with the build's own message, not with the connection's last error.
TYPED_TEST(RetrieveRoad, AStatementThatCannotBeBuiltSaysSo) {
    ZVDbiTransaction* literal = nullptr;
    if (TypeParam::postgres) {
        literal = zvtConnect(TypeParam::sameSpec() + " bind=no");
    } else {
        const std::u16string path = zvshrUtf8ToUtf16(TypeParam::sameSpec().substr(7));
        const char16_t* settings[8] = {u"SQLite", path.c_str(), u"", u"", u"", u"", u"", u"bind=no"};
        literal = zvshrDbiCreateTransaction(nullptr, settings);
        ASSERT_EQ(zvshrDbiConnect(literal), 0) << zvtError(literal);
    }
    // Leaves an error on the connection on purpose. If the retrieve reported the connection's last
    // error, the prompt would speak of this one.
    EXPECT_NE(zvtExec(literal, "select nosuch from emp"), 0) << "an earlier error of the connection";
    TFReportRecord* r = this->report();
    DS_SetTrans(r, literal);
    // NaN has no form as an SQL number, so the text of the statement cannot be completed and
    // nothing is run.
    double minid = std::nan("");
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};
    EXPECT_EQ(tfDoRetrieve(r, 0, &block), -1);
    ASSERT_FALSE(this->prompts.empty());
    EXPECT_EQ(this->prompts.back(), "Arguments for select are invalid or incomplete.");
    char16_t text[256];
    // The code is -1 and the text is the one shown in the prompt, so the report's stored error
    // also comes from the failed build.
    EXPECT_EQ(DS_GetDBError(r, text, 256), -1);
    EXPECT_EQ(zvshrUtf16ToUtf8(text), this->prompts.back());
    DS_Destroy(r);
    this->own.record = nullptr;
    zvshrDbiFreeStatement(literal);
}

// The owner destroys the report while its database error is shown: the retrieve
// checks that the report lives after the box and leaves it alone.
TYPED_TEST(RetrieveRoad, AReportDestroyedWhileItsErrorIsShownIsLeftAlone) {
    TFReportRecord* r = this->report(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"id\") retrieve=\"select id from no_such_table\")\r\n",
        0x7);
    int shown = 0;
    // Takes the place of the fixture's handler, so prompts stays empty in this test. The report is
    // destroyed while tfDoRetrieve is still waiting for the answer to its box.
    pfSetPromptHandler([&](const PFPrompt&) {
        ++shown;
        DS_Destroy(r);
        return 1;
    });
    // The call still has to return normally, though the report it was working on no longer exists.
    EXPECT_EQ(tfDoRetrieve(r, 0, nullptr), -1);
    EXPECT_EQ(shown, 1);
    // Only the address is looked up here; the record behind it must not be read any more.
    EXPECT_FALSE(zvshrLiveContains(r));
    this->own.record = nullptr;
}

// SQLite has no stored procedures: a procedure source is a case for PostgreSQL alone.
using RetrieveRoadOnPostgreSQL = RetrieveRoad<PostgresBackend>;

TEST_F(RetrieveRoadOnPostgreSQL, FromAStoredProcedure) {
    // The drop in SetUp covers only the table, so OR REPLACE lets the test run again where the
    // function already stands.
    ASSERT_EQ(zvtExec(this->t, "CREATE OR REPLACE FUNCTION emp_above(minid integer) RETURNS TABLE (id integer, "
                               "name varchar) AS 'select id, name from emp where id > minid order by id' "
                               "LANGUAGE sql"),
              0)
        << zvtError(this->t);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    TFReportRecord* r = this->report(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")"
        u" procedure=\"1 execute emp_above :minid\" arguments=((\"minid\", number)))\r\n");
    // The number argument is a double although the function takes an integer, so 297 has to arrive
    // in a form that PostgreSQL accepts for it. Rows 298, 299 and 300 follow.
    double minid = 297;
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};
    EXPECT_EQ(tfDoRetrieve(r, 0, &block), 3);
    char16_t text[32];
    DS_GetItemFormatted(r, 1, 2, text, 32);
    EXPECT_EQ(std::u16string(text), u"n298");
}

TYPED_TEST(RetrieveRoad, AHandlerThatDestroysTheReportIsSurvived) {
    TFReportRecord* r = this->report();
    this->own.destroyOnRow = true;
    double minid = 0;
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};
    // The handler destroys the report at the first row event. The events heard are therefore one
    // start and one row, with no end event.
    EXPECT_EQ(tfDoRetrieve(r, 1, &block), -1);
    EXPECT_EQ(this->own.events.size(), 2u) << "nothing is sent after the report went";

    // The same at the end of a pending retrieve-as-needed.
    std::u16string text = kEmpDefinition;
    text.replace(text.find(u" arguments="), 0, u" retrieve.asneeded=yes");
    // Cleared before the second report is made, or that one would be destroyed by its first row
    // event and TearDown would go by the wrong flag.
    this->own.destroyOnRow = false;
    r = this->report(text.c_str());
    r->viewHeight = 20 * tfDetailHeightPixels(r);
    EXPECT_EQ(tfDoRetrieve(r, 0, &block), 21);
    // Set only now, while the retrieve is pending. The end event comes from the finishing call,
    // which then answers -1 in place of the 300 it gives when the report survives.
    this->own.destroyOnEnd = true;
    EXPECT_EQ(tfFinishPendingRetrieve(r, 1), -1);
}

TYPED_TEST(RetrieveRoad, TheMessagePumpServesTheHostBetweenRows) {
    // Messages left in the queue by something earlier would be dispatched by the pump too and
    // spoil the counts.
    pfResetQueue();
    WNDCLASSW cls{};
    cls.lpfnWndProc = pumpedProc;
    cls.lpszClassName = u"pumped";
    RegisterClassW(&cls);
    this->own.pumped = CreateWindowExW(0, u"pumped", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(this->own.pumped, nullptr);
    TFReportRecord* r = this->report(kEmpDefinition, 0x7);
    double minid = 0;
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};

    // A message posted during the fetch is dispatched right after that row.
    this->own.postAtRow = 4;
    // The message is posted inside the row event for row 4 and handled before row 5 is added, so
    // the window sees exactly 4 rows. The fetch then goes on to all 300.
    EXPECT_EQ(tfDoRetrieve(r, 1, &block), 300);
    EXPECT_EQ(this->own.dispatchedAt, std::vector<int32_t>{4});

    // A quit stops the fetch as a cancel does and still reaches the host's loop.
    this->own.postAtRow = 0;
    this->own.quitAtRow = 6;
    EXPECT_EQ(tfDoRetrieve(r, 1, &block), 6);
    EXPECT_EQ(this->own.events.back(), TFN_RETRIEVEEND);
    MSG msg;
    // GetMessageW returns FALSE only for WM_QUIT. The quit that the pump met must therefore be in
    // the queue again with its code 7, or the host's own loop would never end.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, WPARAM(7));

    // A window that destroys the report while the pump runs: the retrieve answers -1
    // and sends nothing more.
    this->own.quitAtRow = 0;
    this->own.postAtRow = 2;
    // The window, not the notify function, destroys the report here, between two rows and outside
    // any event.
    this->own.destroyInPump = true;
    this->own.events.clear();
    EXPECT_EQ(tfDoRetrieve(r, 1, &block), -1);
    // The second row event posts the message and the pump destroys the report right after it. No
    // third row event and no end event may follow.
    EXPECT_EQ(this->own.events, (std::vector<uint16_t>{TFN_RETRIEVESTART, TFN_RETRIEVEROW, TFN_RETRIEVEROW}));
    // TearDown checks the two destroy flags of the events but not destroyInPump, so the record has
    // to be cleared by hand.
    this->own.record = nullptr;
    // A window class cannot be unregistered while a window of it exists, so the window goes first.
    DestroyWindow(this->own.pumped);
    UnregisterClassW(u"pumped", nullptr);
    pfResetQueue();
}

TYPED_TEST(RetrieveRoad, TheStatementEventShowsReplacesOrSkipsTheStatement) {
    TFReportRecord* r = this->report();
    // Replaces the flags set by report(): the second word turns on the statement event, and the
    // first no longer includes the database error event.
    tfSetEventFlags(nullptr, 0x7, 0x20000000, r);
    double minid = 290;
    TFRetrieveArgument arg{2, &minid};
    TFRetrieveArgBlock block{1, &arg};
    EXPECT_EQ(DS_SQLSetSyntax(r, u"select 1"), -5) << "no statement event runs";

    ASSERT_EQ(tfDoRetrieve(r, 0, &block), 10);
    EXPECT_EQ(this->own.previewArgs, (std::vector<uintptr_t>{1, 1, 0, 0}));
    // The compared text stops before the argument, because what follows is a placeholder or a
    // literal depending on the back end.
    EXPECT_EQ(this->own.previewText.rfind(u"select id, name, salary, hired from emp where id > ", 0), 0u)
        << zvshrUtf16ToUtf8(this->own.previewText);

    // The handler's text is the one that runs (placeholder or literal as the back end
    // made it).
    this->own.replace = [](const std::u16string& text) {
        std::u16string out = text;
        // Inserts a second condition in front of the ORDER BY, so minid 290 gives ids 291 to 295,
        // five rows instead of ten.
        return out.replace(out.find(u" order by"), 0, u" and id <= 295");
    };
    EXPECT_EQ(tfDoRetrieve(r, 0, &block), 5);
    EXPECT_EQ(this->rowsOf(r).back().substr(0, 4), "295|");

    // A nonzero answer runs nothing: the retrieve ends with the rows at hand.
    this->own.replace = nullptr;
    this->own.previewAnswer = 1;
    // With start answer 2 the five rows at hand are kept, so they can still be counted after a
    // statement that was not run. The end event is sent all the same and carries that count.
    this->own.startAnswer = 2;
    this->own.events.clear();
    EXPECT_EQ(tfDoRetrieve(r, 0, &block), 5);
    EXPECT_EQ(this->own.events, (std::vector<uint16_t>{TFN_RETRIEVESTART, TFN_SQLPREVIEW, TFN_RETRIEVEEND}));
    EXPECT_EQ(this->own.firstArgs.back(), 5u);
}

// Every fixed-size memory form a fetched value is converted to, and a text, arrive as
// the database holds them, in memory and in the large-value file alike; a null stays
// null in each.
TYPED_TEST(RetrieveRoad, EachColumnTypeArrivesInItsMemoryForm) {
    ASSERT_EQ(zvtExec(this->t, "CREATE TABLE kinds (k INTEGER, n DOUBLE PRECISION, r REAL, l INTEGER, u BIGINT, "
                               "d DOUBLE PRECISION, dt TIMESTAMP, tm TIME, c VARCHAR(10))"),
              0)
        << zvtError(this->t);
    // The second row is null in all columns but k. In the first, 4000000000 is above the largest
    // signed 32-bit value but fits an unsigned one, so it shows that the ulong column does not go
    // through a signed type.
    ASSERT_EQ(zvtExec(this->t, "INSERT INTO kinds VALUES (1, 2.5, 0.25, -7, 4000000000, 12.345, "
                               "'2021-03-04 05:06:07', '08:09:10', 'abc'), "
                               "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"),
              0)
        << zvtError(this->t);
    ASSERT_EQ(zvshrDbiCommit(this->t), 0);
    // The same table is fetched twice, with the values held in memory and then with
    // data.storage=disk; what is read back must not differ.
    for (const char16_t* storage : {u"", u" data.storage=disk"}) {
        std::u16string text =
            u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=k dbname=\"k\")"
            u" column=(type=number name=n dbname=\"n\") column=(type=real name=r dbname=\"r\")"
            u" column=(type=long name=l dbname=\"l\") column=(type=ulong name=u dbname=\"u\")"
            u" column=(type=decimal(2) name=d dbname=\"d\") column=(type=datetime name=dt dbname=\"dt\")"
            u" column=(type=time name=tm dbname=\"tm\") column=(type=char(10) name=c dbname=\"c\")"
            u" retrieve=\"select k, n, r, l, u, d, dt, tm, c from kinds order by k\"" +
            std::u16string(storage) + u")\r\n";
        TFReportRecord* r = this->report(text.c_str());
        ASSERT_EQ(tfDoRetrieve(r, 0, nullptr), 2) << zvshrUtf16ToUtf8(storage);
        TFDataBuffer* primary = tfTableRowsOf(r)->primary;
        // The type of the expected value decides how many bytes are read, so it must be the
        // column's memory form exactly: 0.25f for real and 0.25 would not do. A null item counts
        // as a mismatch.
        auto item = [&](uint32_t row, uint32_t column, auto expected) {
            decltype(expected) got{};
            const void* v = primary->GetItem(row, column);
            if (v == nullptr) return false;
            std::memcpy(&got, v, sizeof got);
            primary->ReleaseItem(column, v);
            return got == expected;
        };
        EXPECT_TRUE(item(0, 2, 2.5));
        EXPECT_TRUE(item(0, 3, 0.25f));
        EXPECT_TRUE(item(0, 4, int32_t(-7)));
        EXPECT_TRUE(item(0, 5, uint32_t(4000000000u)));
        const void* dv = primary->GetItem(0, 6);
        ASSERT_NE(dv, nullptr);
        // The column is declared with two decimals but keeps the third, so 12.345 is expected and
        // not a rounded 12.35. The tolerance allows for the conversion to double.
        EXPECT_NEAR(zvshrDecimalToDouble(static_cast<const TFDecimal*>(dv)), 12.345, 1e-9);
        primary->ReleaseItem(6, dv);
        const void* dtv = primary->GetItem(0, 7);
        ASSERT_NE(dtv, nullptr);
        TFDateTime dt;
        std::memcpy(&dt, dtv, sizeof dt);
        primary->ReleaseItem(7, dtv);
        // Years count from 1900 and months from 0, so 2021-03-04 is held as 121, 2, 4.
        EXPECT_EQ(std::vector<int>({dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second}),
                  std::vector<int>({121, 2, 4, 5, 6, 7}));
        const void* tv = primary->GetItem(0, 8);
        ASSERT_NE(tv, nullptr);
        TFDateTime tm;
        std::memcpy(&tm, tv, sizeof tm);
        primary->ReleaseItem(8, tv);
        EXPECT_EQ(std::vector<int>({tm.hour, tm.minute, tm.second}), std::vector<int>({8, 9, 10}));
        const void* cv = primary->GetItem(0, 9);
        ASSERT_NE(cv, nullptr);
        EXPECT_EQ(std::u16string(static_cast<const char16_t*>(cv)), u"abc");
        primary->ReleaseItem(9, cv);
        // Row 1 is the second row here, as the buffer counts from 0. Column 1 is k, which has a
        // value.
        for (uint32_t c = 2; c <= 9; ++c) EXPECT_TRUE(primary->IsItemNull(1, c, false)) << "column " << c;
        DS_Destroy(r);
        this->own.record = nullptr;
    }
}

// A value its column cannot take ends the fetch with the database error: the rows
// before it are kept as they came and no row is made for it, whichever column of the
// row refuses. Only SQLite keeps a value its declared type does not hold, so the case
// runs on it alone (the server refuses such values at the insert).
class RetrieveRoadOnSqlite : public RetrieveRoad<SqliteBackend> {};

TEST_F(RetrieveRoadOnSqlite, AValueItsColumnCannotTakeEndsTheFetchWithoutItsRow) {
    // Only the third row changes from case to case. A null message marks the case in which all
    // four rows must arrive.
    struct Case {
        const char* third;      // the third row's values
        const char* message;    // in the error shown
    };
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold, and it is refused in the
    // first column. The bad date is refused in the last, when the id and name of the row have
    // already been converted, once with a plain name and once with one that holds a non-ASCII
    // letter.
    const Case cases[] = {
        {"(3, 'n3', '2020-01-04')", nullptr},
        {"(3, 'n3', 'no date')", "The value is not a date or time."},
        {"(4294967296, 'n3', '2020-01-04')", "The integer value does not fit a 32-bit column."},
        {"(3, 'n\xc3\xa9', 'no date')", "The value is not a date or time."},
    };
    for (const Case& c : cases) {
        zvtExec(this->t, "DROP TABLE IF EXISTS mixed");
        ASSERT_EQ(zvtExec(this->t, "CREATE TABLE mixed (id INTEGER, name VARCHAR(10), hired DATE)"), 0) << zvtError(this->t);
        ASSERT_EQ(zvtExec(this->t, std::string("INSERT INTO mixed VALUES (1, 'n1', '2020-01-02'), (2, NULL, NULL), ") +
                                       c.third + ", (5, 'n5', '2020-01-06')"),
                  0)
            << zvtError(this->t);
        ASSERT_EQ(zvshrDbiCommit(this->t), 0);
        this->prompts.clear();
        // Ordering by rowid gives the order of insertion. Ordering by id would put 4294967296
        // behind row 5, and the rows kept before the refused one would change.
        TFReportRecord* r = this->report(
            u"release 11;\r\ndetail(height=20)\r\n"
            u"table(column=(type=long name=id dbname=\"id\") column=(type=char(10) name=name dbname=\"name\")"
            u" column=(type=date name=hired dbname=\"hired\") retrieve=\"select id, name, hired from mixed order by rowid\")\r\n");
        std::vector<std::string> rows;
        char16_t text[64];
        if (c.message == nullptr) {
            EXPECT_EQ(tfDoRetrieve(r, 0, nullptr), 4) << c.third;
        } else {
            EXPECT_EQ(tfDoRetrieve(r, 0, nullptr), -1) << c.third;
            ASSERT_FALSE(this->prompts.empty()) << c.third;
            // The message is looked for inside the prompt, which may hold more text around it.
            EXPECT_NE(this->prompts.back().find(c.message), std::string::npos) << this->prompts.back();
        }
        for (int32_t row = 1; row <= DS_RowCount(r); ++row) {
            std::string line;
            for (int32_t column = 1; column <= 3; ++column) {
                DS_GetItemFormatted(r, row, column, text, 64);
                line += (column > 1 ? "|" : "") + zvshrUtf16ToUtf8(text);
            }
            rows.push_back(line);
        }
        // In the refused cases just these two rows remain: nothing of row 3 is left, and row 5,
        // though it is good, is never reached. Row 2 also shows that nulls in the same columns are
        // not taken for bad values.
        std::vector<std::string> expected = {"1|n1|2020-01-02", "2||"};
        if (c.message == nullptr) expected.insert(expected.end(), {"3|n3|2020-01-04", "5|n5|2020-01-06"});
        EXPECT_EQ(rows, expected) << c.third;
        DS_Destroy(r);
        this->own.record = nullptr;
    }
}

}  // namespace
