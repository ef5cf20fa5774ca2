// Drop-down child reports over a database: a ddtf column's child is loaded from the
// report's library when its editors are made, retrieves on the report's transaction,
// shows the display value of each stored data value in paint and Describe, turns a
// chosen display value back into its data value, and hands its rows and filter to
// the child of another definition a Modify names; shown and window-less alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/database_operations.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "db/retrieval.h"
#include "expr/attr_value.h"
#include "host/shr/live_registry.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/column_display.h"
#include "paint/view_geometry.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_filter.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tf_current.h"
#include "tf_datastore.h"
#include "tf_items.h"
#include "tf_library.h"
#include "tf_window.h"

namespace {

const std::u16string kHead = u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n";

// A picker over `table` (code and name), as saved into the library.
std::u16string picker(const std::u16string& table) {
    return kHead +
           u"table(column=(type=long name=code dbname=\"" + table + u".code\") column=(type=char(20) name=name dbname=\"" +
           table + u".name\") retrieve=\"select code, name from " + table + u" order by code\")\r\n"
           u"column(band=detail id=2 x=\"0\" y=\"0\" height=\"16\" width=\"80\" tabsequence=10 name=name_obj)\r\n";
}

// Staff whose department drops down the library entry "depts".
const std::u16string kStaff =
    kHead +
    u"table(column=(type=long name=id dbname=\"emp.id\" key=yes) column=(type=char(20) name=name dbname=\"emp.name\")"
    u" column=(type=long name=dept dbname=\"emp.dept\") retrieve=\"select id, name, dept from emp order by id\")\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10 name=id_obj)\r\n"
    u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"80\" tabsequence=20 name=name_obj)\r\n"
    u"column(band=detail id=3 x=\"140\" y=\"0\" height=\"16\" width=\"80\" tabsequence=30 name=dept_obj"
    u" ddtf.name=\"depts\" ddtf.displaycolumn=\"name\" ddtf.datacolumn=\"code\" ddtf.autoretrieve=yes"
    u" ddtf.allowedit=yes)\r\n";

TFReportRecord* compile(const std::u16string& text) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    EXPECT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    return record;
}

template <typename Backend>
class DropDownChildOnADatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(Backend);
        t = zvtConnect(Backend::spec());
        for (const char* sql : {"DROP TABLE IF EXISTS emp", "DROP TABLE IF EXISTS dept", "DROP TABLE IF EXISTS team",
                                "CREATE TABLE dept (code INTEGER, name VARCHAR(20))",
                                "CREATE TABLE team (code INTEGER, name VARCHAR(20))",
                                "CREATE TABLE emp (id INTEGER, name VARCHAR(20), dept INTEGER)",
                                "INSERT INTO dept VALUES (10, 'Sales'), (20, 'Support'), (30, 'Service'), (40, 'Support')",
                                "INSERT INTO team VALUES (10, 'Red'), (20, 'Blue')",
                                "INSERT INTO emp VALUES (1, 'Ann', 10), (2, 'Bob', 20), (3, 'Cid', 99)"})
            ASSERT_EQ(zvtExec(t, sql), 0) << sql << ": " << zvtError(t);
        zvshrDbiCommit(t);
        library = (std::filesystem::path(::testing::TempDir()) /
                   ("ddtf_db_" + std::to_string(getpid()) + ".tfl"))
                      .u16string();
        std::filesystem::remove(std::filesystem::path(library));
        for (const auto& [entry, table] : {std::pair{u"depts.tfo", u"dept"}, std::pair{u"teams.tfo", u"team"}}) {
            TFReportRecord* saved = compile(picker(table));
            ASSERT_NE(saved, nullptr);
            ASSERT_EQ(tfSaveLibrary(saved, library.c_str(), entry), 1);
            tfFree(saved);
        }
    }
    void TearDown() override {
        if (window && IsWindow(window)) DestroyWindow(window);
        else if (record && zvshrLiveContains(record)) DS_Destroy(record);
        pfRunUntilIdle();
        if (t) zvshrDbiFreeStatement(t);
        std::filesystem::remove(std::filesystem::path(library));
        Backend::cleanUp();
    }

    // The staff report with the library, shown in a window or window-less.
    void open(bool shown) {
        record = compile(kStaff);
        ASSERT_NE(record, nullptr);
        const char16_t* libraries[] = {library.c_str()};
        ASSERT_EQ(tfSetLibrary(record, libraries, 1), 0);
        if (shown) {
            window = tfCreateWindow(u"zvtf110", nullptr, WS_VISIBLE, 0, 0, 400, 200, nullptr, 0, nullptr, record);
            ASSERT_NE(window, nullptr);
        } else {
            ASSERT_EQ(tfSetUpWindowless(record), 1);
        }
    }
    TFColumnRecord* deptObject() const {
        for (uint16_t i = 0; i < record->table->editCount; ++i)
            if (record->table->editObjects[i]->columnId == 3) return record->table->editObjects[i];
        return nullptr;
    }
    const TFEditorSlot* deptSlot() const { return tfColumnSlot(record, deptObject()); }
    TFReportRecord* child() const { return deptSlot() ? deptSlot()->dropDownReport : nullptr; }
    std::u16string shows(int32_t row) const { return tfColumnDisplay(record, deptObject(), row).text; }
    std::u16string describe(const char16_t* request) const {
        char16_t* answer = tfDescribeReport(record, request);
        std::u16string text = answer ? answer : u"<none>";
        if (answer) tfReportTextFree(record, answer);
        return text;
    }

    ZVDbiTransaction* t = nullptr;
    std::u16string library;
    TFReportRecord* record = nullptr;
    HWND window = nullptr;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) { return T::postgres ? "PostgreSQL" : "SQLite"; }
};
TYPED_TEST_SUITE(DropDownChildOnADatabase, Backends, BackendNames);

TYPED_TEST(DropDownChildOnADatabase, TheChildRetrievesOnTheReportsTransactionAndShowsDisplayValues) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "window-less");
        this->open(shown);
        ASSERT_NE(this->child(), nullptr);
        EXPECT_EQ(std::u16string(this->child()->dropDownName), u"depts");
        if (shown) {
            EXPECT_NE(this->deptSlot()->dropDown, nullptr);
        }
        ASSERT_EQ(tfSetTransaction(this->record, this->t), 0);
        ASSERT_EQ(tfDoRetrieve(this->record, 0, nullptr), 3);
        EXPECT_EQ(tfTableBufferRowCount(this->child()->table, TF_BUFFER_PRIMARY), 4u);
        EXPECT_EQ(tfRetrievalOf(this->child())->transaction, nullptr);   // released from it again
        // Stored codes show the child's names; a code no child row holds shows itself.
        EXPECT_EQ(this->shows(0), u"Sales");
        EXPECT_EQ(this->shows(1), u"Support");
        EXPECT_EQ(this->shows(2), u"99");
        EXPECT_EQ(this->describe(u"evaluate('lookupdisplay(dept)', 2)"), u"Support");
        tfResetTransaction(this->record);
        // The child goes with the report.
        TFReportRecord* child = this->child();
        if (shown) DestroyWindow(this->window);
        else DS_Destroy(this->record);
        EXPECT_FALSE(zvshrLiveContains(child));
        this->window = nullptr;
        this->record = nullptr;
    }
}

TYPED_TEST(DropDownChildOnADatabase, AChosenDisplayValueIsStoredAsItsDataValue) {
    this->open(true);
    ASSERT_EQ(tfSetTransaction(this->record, this->t), 0);
    ASSERT_EQ(tfDoRetrieve(this->record, 0, nullptr), 3);
    tfResetTransaction(this->record);
    SetFocus(this->window);
    ASSERT_EQ(tfSetCurrentRowCol(this->window, 1, 3), 0);
    pfRunUntilIdle();
    // The editor shows the item's display value and reads as its data value.
    char16_t text[64] = {};
    ASSERT_NE(this->deptSlot()->editor, nullptr);
    GetWindowTextW(this->deptSlot()->editor, text, 64);
    EXPECT_EQ(std::u16string(text), u"Sales");
    tfGetCurrentText(this->window, text, 64);
    EXPECT_EQ(std::u16string(text), u"10");
    ASSERT_EQ(tfSetCurrentText(this->window, u"Service"), 0);
    SendMessageW(this->window, 0x53A, 0, 0);
    char16_t buffer[64] = {};
    char16_t* stored = buffer;
    ASSERT_EQ(tfGetItemString(this->window, 1, 3, &stored, 64, nullptr, 0), 0);
    EXPECT_EQ(std::u16string(buffer), u"30");
    EXPECT_EQ(this->shows(0), u"Service");

    // A click on a row of the open list chooses that row's data value, also where
    // another row shows the same text; a typed text is the first row showing it.
    const struct {
        int32_t childRow;   // 0-based; -1: the text is typed
        const char16_t* stored;
    } choices[] = {{3, u"40"}, {1, u"20"}, {-1, u"20"}};
    for (const auto& choice : choices) {
        tfSetCurrentRowCol(this->window, 1, 2);
        tfSetCurrentRowCol(this->window, 1, 3);
        pfRunUntilIdle();
        if (choice.childRow < 0) {
            ASSERT_EQ(tfSetCurrentText(this->window, u"Support"), 0);
            SendMessageW(this->window, 0x53A, 0, 0);
        } else {
            pfPressKey(0x73);   // F4
            HWND list = this->deptSlot()->dropDown;
            ASSERT_TRUE(IsWindowVisible(list));
            RECT row{};
            ASSERT_NE(tfGetItemRect(this->child(), &row, choice.childRow, 0, true), 0);
            pfClick(list, (row.left + row.right) / 2, (row.top + row.bottom) / 2);
            pfRunUntilIdle();
            GetWindowTextW(this->deptSlot()->editor, text, 64);
            EXPECT_EQ(std::u16string(text), u"Support");
        }
        ASSERT_EQ(tfGetItemString(this->window, 1, 3, &stored, 64, nullptr, 0), 0);
        EXPECT_EQ(std::u16string(buffer), choice.stored) << choice.childRow;
    }
}

// The editor loaded with an item makes the child row that holds the item's value the
// child's only selected and current row (a value no row holds: none selected, the
// first row current), so that Up and Down on the closed list step from that row. The
// row stepped to is the item's value once the item is left: row 1 holds 20 when it is
// loaded again.
TYPED_TEST(DropDownChildOnADatabase, UpAndDownStepFromTheRowOfTheLoadedValue) {
    this->open(true);
    ASSERT_EQ(tfSetTransaction(this->record, this->t), 0);
    ASSERT_EQ(tfDoRetrieve(this->record, 0, nullptr), 3);
    tfResetTransaction(this->record);
    SetFocus(this->window);
    auto selectedRows = [&] {
        std::vector<uint32_t> rows;
        const TFDataBuffer* primary = tfTableRows(this->child()->table)->primary;
        for (uint32_t i = 0; i < primary->rowCount(); ++i)
            if (primary->row(i)->trailer.status & TF_ROW_SELECTED) rows.push_back(i + 1);
        return rows;
    };
    const struct {
        int32_t row;                 // the staff row made current
        std::vector<uint32_t> selected;
        int32_t childCurrent;        // from 1
        int key;
        const char16_t* shown;       // the editor after the key
        const char16_t* data;
    } cases[] = {
        {1, {1}, 1, VK_DOWN, u"Support", u"20"},
        {2, {2}, 2, VK_UP, u"Sales", u"10"},
        {3, {}, 1, VK_DOWN, u"Sales", u"10"},   // dept 99: no child row holds it
        {1, {2}, 2, VK_DOWN, u"Service", u"30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.key == VK_DOWN ? " Down" : " Up"));
        tfSetCurrentRowCol(this->window, c.row, 2);
        ASSERT_EQ(tfSetCurrentRowCol(this->window, c.row, 3), 0);
        pfRunUntilIdle();
        EXPECT_EQ(selectedRows(), c.selected);
        EXPECT_EQ(this->child()->table->currentRow + 1, c.childCurrent);
        pfPressKey(c.key);
        pfRunUntilIdle();
        char16_t text[64] = {};
        GetWindowTextW(this->deptSlot()->editor, text, 64);
        EXPECT_EQ(std::u16string(text), c.shown);
        tfGetCurrentText(this->window, text, 64);
        EXPECT_EQ(std::u16string(text), c.data);
    }
}

TYPED_TEST(DropDownChildOnADatabase, TheListShowsAsManyChildRowsAsTheColumnAsks) {
    this->open(true);
    ASSERT_EQ(tfSetTransaction(this->record, this->t), 0);
    ASSERT_EQ(tfDoRetrieve(this->record, 0, nullptr), 3);
    tfResetTransaction(this->record);
    SetFocus(this->window);
    auto listHeight = [&](const char16_t* lines) {
        std::u16string request = u"dept_obj.ddtf.lines=";
        char16_t* answer = tfModifyReport(this->record, (request + lines).c_str());
        EXPECT_EQ(answer, nullptr);
        // The list is placed when the item becomes current.
        tfSetCurrentRowCol(this->window, 1, 2);
        tfSetCurrentRowCol(this->window, 1, 3);
        pfRunUntilIdle();
        RECT list{};
        GetWindowRect(this->deptSlot()->dropDown, &list);
        return list.bottom - list.top;
    };
    const int two = listHeight(u"2");
    const int three = listHeight(u"3");
    EXPECT_EQ(three - two, 20);                  // one more detail row of the child
    EXPECT_EQ(listHeight(u"9"), listHeight(u"4"));   // the child has four rows
    EXPECT_GT(listHeight(u"0"), three);          // no number of lines: eight lines of text
}

TYPED_TEST(DropDownChildOnADatabase, AModifyToAnotherDefinitionKeepsTheChildsRowsAndFilter) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "window-less");
        this->open(shown);
        ASSERT_EQ(tfSetTransaction(this->record, this->t), 0);
        ASSERT_EQ(tfDoRetrieve(this->record, 0, nullptr), 3);
        TFReportRecord* old = this->child();
        ASSERT_NE(old, nullptr);
        ASSERT_GE(tfCompileFilter(old, u"code <> 30"), 0);
        tfApplyFilter(old);
        char16_t* answer = tfModifyReport(this->record, u"dept_obj.ddtf.name='teams'");
        EXPECT_EQ(answer, nullptr);
        TFReportRecord* fresh = this->child();
        ASSERT_NE(fresh, nullptr);
        EXPECT_FALSE(zvshrLiveContains(old));
        EXPECT_EQ(std::u16string(fresh->dropDownName), u"teams");
        // The departments stay: the new child is not retrieved from its own table.
        EXPECT_EQ(tfTableBufferRowCount(fresh->table, TF_BUFFER_PRIMARY), 3u);
        EXPECT_EQ(tfTableBufferRowCount(fresh->table, TF_BUFFER_FILTER), 1u);
        const TFFilterBuffer* filter = tfTableRows(fresh->table)->filter;
        ASSERT_NE(filter->filterExpression, nullptr);
        EXPECT_EQ(std::u16string(filter->filterExpression->text), u"code <> 30");
        EXPECT_EQ(this->shows(1), u"Support");
        // And back: the rows go along again.
        answer = tfModifyReport(this->record, u"dept_obj.ddtf.name='depts'");
        EXPECT_EQ(answer, nullptr);
        ASSERT_NE(this->child(), nullptr);
        EXPECT_EQ(tfTableBufferRowCount(this->child()->table, TF_BUFFER_PRIMARY), 3u);
        EXPECT_EQ(this->shows(0), u"Sales");
        tfResetTransaction(this->record);
        if (shown) DestroyWindow(this->window);
        else DS_Destroy(this->record);
        this->window = nullptr;
        this->record = nullptr;
    }
}

}  // namespace
