// The criteria dialog on both back ends: a retrieve of a report whose columns ask for
// criteria shows the grid first and runs the select with what was typed (rows
// compared with an independent query, values that try to change the SQL among
// them), keeps the criteria for the next time, and refuses what cannot be applied;
// the host's criteria page applies the same grid when its sheet asks. The host
// program's query mode runs on the same tables: criteria accepted into the staff
// report's criteria rows select the rows retrieved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/criteria_grid.h"
#include "control/window_record.h"
#include "host/shr/heap.h"
#include "host/shr/module_registry.h"
#include "host/shr/wstr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/message_loop.h"
#include "tf_current.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tests/tools/host_binary.h"
#include "tf_accept.h"
#include "tf_database.h"
#include "tf_dialogs.h"
#include "tf_requests.h"
#include "tf_retrieve.h"
#include "tf_window.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"

namespace {

const char* kNames[] = {"Ann", "bo", "Abe", "x' or '1'='1", "a~b", "b' or '1'='1", "T~%x", "Al"};

// The staff table's report: id, name and salary, the two last asking for criteria
// (`extra` goes into the salary column's settings).
std::u16string definition(const char16_t* select = u"select e.id, e.name, e.salary from emp e order by e.id",
                          const char16_t* nameDbName = u"e.name", const char16_t* salaryObject = u"") {
    return std::u16string(u"release 11;\r\ndetail(height=20)\r\n"
                          u"table(column=(type=long name=id dbname=\"e.id\")"
                          u" column=(type=char(40) name=name dbname=\"") +
           nameDbName +
           u"\" criteria.dialog=yes)"
           u" column=(type=decimal(2) name=salary dbname=\"e.salary\" criteria.dialog=yes)"
           u" retrieve=\"" +
           select +
           u"\")\r\n"
           u"column(band=detail id=1 name=id x=\"0\" y=\"0\" height=\"16\" width=\"40\")"
           u" column(band=detail id=2 name=name x=\"44\" y=\"0\" height=\"16\" width=\"120\")"
           u" column(band=detail id=3 name=salary x=\"168\" y=\"0\" height=\"16\" width=\"80\" " +
           salaryObject + u")\r\n";
}

std::u16string describe(HWND window, const std::u16string& request) {
    char16_t* answer = tfDescribe(window, request.c_str());
    std::u16string text = answer ? answer : u"";
    if (answer) tfStgFree(window, answer);
    return text;
}

// What a test does with the dialog when it shows: the grid to fill in, and the button.
using DialogWork = std::function<int(HWND dialog, HWND grid)>;

template <class B>
class CriteriaDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        t = zvtConnect(spec);
        ASSERT_EQ(t->errorCode, 0);
        zvtExec(t, "DROP TABLE IF EXISTS emp");
        zvtExec(t, "DROP TABLE IF EXISTS dept");
        ASSERT_EQ(zvtExec(t, "CREATE TABLE dept (id INTEGER PRIMARY KEY, name VARCHAR(20))"), 0) << zvtError(t);
        ASSERT_EQ(zvtExec(t, "INSERT INTO dept VALUES (1, 'Sales')"), 0) << zvtError(t);
        ASSERT_EQ(zvtExec(t, "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(40), dept_id INTEGER, "
                             "salary NUMERIC(10,2), hired DATE, rating REAL)"),
                  0)
            << zvtError(t);
        for (int i = 1; i <= 30; ++i) {
            const std::string name = i <= 8 ? kNames[i - 1] : "n" + std::to_string(i);
            std::string quoted;
            for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
            ASSERT_EQ(zvtExec(t, "INSERT INTO emp VALUES (" + std::to_string(i) + ", '" + quoted + "', 1, " +
                                     std::to_string(3000 + (i * 457) % 5000) + ".50, NULL, " + std::to_string(i % 5) + ")"),
                      0)
                << zvtError(t);
        }
        ASSERT_EQ(zvshrDbiCommit(t), 0) << zvtError(t);
        previous = pfSetPromptHandler([this](const PFPrompt& p) { return answer(p); });
    }
    void TearDown() override {
        pfSetPromptHandler(previous);
        for (HWND w : windows) DestroyWindow(w);
        if (t != nullptr) zvshrDbiFreeStatement(t);
        B::cleanUp();
    }

    int answer(const PFPrompt& p) {
        if (p.kind == PFPrompt::MessageBox) {
            boxes.push_back(zvshrUtf16ToUtf8(p.text));
            return IDOK;
        }
        ++dialogsShown;
        if (p.dialogId != 16 || !work) return -1;
        return work(p.window, GetDlgItem(p.window, 111));
    }

    // The report in a control window of its own, on the test's connection.
    HWND report(const std::u16string& text, bool withTransaction = true) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
        EXPECT_TRUE(record) << zvshrUtf16ToUtf8(error);
        if (!record) return nullptr;
        HWND window = tfCreateWindow(u"zvtf110", u"", WS_POPUP, 0, 0, 400, 300, nullptr, 0, nullptr, record);
        EXPECT_TRUE(window);
        windows.push_back(window);
        if (withTransaction) tfSetTrans(window, t);
        return window;
    }

    std::vector<std::string> ids(HWND window) {
        TFReportRecord* r = tfRecordOfWindow(window);
        std::vector<std::string> out;
        for (int32_t row = 1; row <= DS_RowCount(r); ++row) {
            char16_t text[64];
            DS_GetItemFormatted(r, row, 1, text, 64);
            out.push_back(zvshrUtf16ToUtf8(text));
        }
        return out;
    }
    std::vector<std::string> expectedIds(const std::string& where) {
        std::vector<std::string> out;
        for (auto& row : zvtRows(t, "select e.id from emp e where " + where + " order by e.id")) out.push_back(row[0]);
        return out;
    }

    // Types criteria into the grid: {row, column, text}.
    struct Cell {
        int32_t row;
        int32_t column;
        const char16_t* text;
    };
    static void fill(HWND grid, std::initializer_list<Cell> cells) {
        for (const Cell& c : cells) EXPECT_EQ(DS_AcceptText(tfRecordOfWindow(grid), c.row, c.column, c.text), 1);
    }
    // The criterion a cell shows.
    static std::u16string cell(HWND grid, int32_t row, int32_t column) {
        const TFDataBuffer* primary = tfTableRows(tfRecordOfWindow(grid)->table)->primary;
        const auto* text = static_cast<const char16_t*>(primary->GetItem(uint32_t(row - 1), uint32_t(column)));
        return text ? text : u"";
    }

    std::string spec;
    ZVDbiTransaction* t = nullptr;
    std::vector<HWND> windows;
    std::vector<std::string> boxes;
    int dialogsShown = 0;
    DialogWork work;
    PFPromptHandler previous;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) { return T::postgres ? "PostgreSQL" : "SQLite"; }
};
TYPED_TEST_SUITE(CriteriaDialog, Backends, BackendNames);

TYPED_TEST(CriteriaDialog, AsksBeforeTheRetrieveAndKeepsTheCriteria) {
    HWND w = this->report(definition());
    // The first time: an empty grid of the columns that ask for criteria.
    this->work = [&](HWND, HWND grid) {
        EXPECT_EQ(describe(grid, u"column_1.visible"), u"0");
        EXPECT_EQ(describe(grid, u"column_2.visible"), u"1");
        EXPECT_EQ(describe(grid, u"column_3.visible"), u"1");
        EXPECT_EQ(describe(grid, u"#3.dbname"), u"e.salary");
        EXPECT_EQ(this->cell(grid, 1, 3), u"");
        this->fill(grid, {{1, 3, u"> 6000"}, {2, 2, u"like 'A%'"}});
        return IDOK;
    };
    const std::vector<std::string> expected = this->expectedIds("e.salary > 6000 or e.name like 'A%'");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(tfRetrieve(w, nullptr, 1), int32_t(expected.size()));
    EXPECT_EQ(this->ids(w), expected);
    EXPECT_EQ(this->dialogsShown, 1);

    // The next time the criteria typed show again and apply as they are.
    this->work = [&](HWND, HWND grid) {
        EXPECT_EQ(this->cell(grid, 1, 3), u"> 6000");
        EXPECT_EQ(this->cell(grid, 2, 2), u"like 'A%'");
        return IDOK;
    };
    EXPECT_EQ(tfRetrieve(w, nullptr, 1), int32_t(expected.size()));
    EXPECT_EQ(this->ids(w), expected);

    // Cancel ends the retrieve before anything runs.
    this->work = [](HWND, HWND) { return IDCANCEL; };
    EXPECT_EQ(tfRetrieve(w, nullptr, 1), -1);
    EXPECT_TRUE(this->ids(w).empty());

    // A grid emptied keeps nothing and retrieves every row.
    this->work = [&](HWND, HWND grid) {
        this->fill(grid, {{1, 3, u""}, {2, 2, u""}});
        return IDOK;
    };
    EXPECT_EQ(tfRetrieve(w, nullptr, 1), 30);
    EXPECT_FALSE(tfRecordOfWindow(w)->reportObject->keptCriteria().has_value());
    this->work = [&](HWND, HWND grid) {
        EXPECT_EQ(this->cell(grid, 1, 3), u"");
        return IDOK;
    };
    EXPECT_EQ(tfRetrieve(w, nullptr, 1), 30);
    EXPECT_TRUE(this->boxes.empty()) << this->boxes.front();
}

TYPED_TEST(CriteriaDialog, EveryValueMatchesOnlyWhatItSays) {
    struct Case {
        int32_t column;
        const char16_t* text;
        const char* where;
    };
    const Case cases[] = {
        {2, u"x' or '1'='1", "e.name = 'x'' or ''1''=''1'"},
        {2, u"in ('a', 'b'' or ''1''=''1')", "e.name in ('a', 'b'' or ''1''=''1')"},
        {2, u"= 'a~b'", "e.name = 'a~b'"},
        {2, u"like 'T~%'", "e.name like 'T~%'"},
        {2, u"in ('a~b', \"T~%x\")", "e.name in ('a~b', 'T~%x')"},
        {3, u"< 3500", "e.salary < 3500"},
    };
    HWND w = this->report(definition());
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.text));
        this->work = [&](HWND, HWND grid) {
            this->fill(grid, {{1, 2, u""}, {1, 3, u""}, {1, c.column, c.text}});
            return IDOK;
        };
        const std::vector<std::string> expected = this->expectedIds(c.where);
        EXPECT_EQ(tfRetrieve(w, nullptr, 1), int32_t(expected.size()));
        EXPECT_EQ(this->ids(w), expected);
        EXPECT_LT(expected.size(), 10u);
    }
    EXPECT_EQ(this->ids(w), this->expectedIds("e.salary < 3500"));
}

// Columns the select does not read (computed ones) ahead of those it reads: each
// criterion still names the select-list column of its own report column.
TYPED_TEST(CriteriaDialog, CriteriaNameTheSelectColumnTheirColumnReads) {
    HWND w = this->report(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(10) name=tag compute=\"'x'\") column=(type=long name=id dbname=\"e.id\")"
        u" column=(type=char(40) name=name dbname=\"e.name\" criteria.dialog=yes)"
        u" column=(type=decimal(2) name=salary dbname=\"e.salary\" criteria.dialog=yes)"
        u" column=(type=long name=twice compute=\"id * 2\")"
        u" retrieve=\"select e.id, e.name, e.salary from emp e order by e.id\")\r\n"
        u"column(band=detail id=2 name=id x=\"0\" y=\"0\" height=\"16\" width=\"40\")"
        u" column(band=detail id=3 name=name x=\"44\" y=\"0\" height=\"16\" width=\"120\")"
        u" column(band=detail id=4 name=salary x=\"168\" y=\"0\" height=\"16\" width=\"80\")\r\n");
    this->work = [&](HWND, HWND grid) {
        this->fill(grid, {{1, 3, u"like 'A%'"}, {2, 4, u"> 7000"}});
        return IDOK;
    };
    const std::vector<std::string> expected = this->expectedIds("e.name like 'A%' or e.salary > 7000");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(tfRetrieve(w, nullptr, 1), int32_t(expected.size()));
    TFReportRecord* r = tfRecordOfWindow(w);
    std::vector<std::string> ids;
    for (int32_t row = 1; row <= DS_RowCount(r); ++row) {
        char16_t text[64];
        DS_GetItemFormatted(r, row, 2, text, 64);
        ids.push_back(zvshrUtf16ToUtf8(text));
    }
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(this->boxes.empty()) << this->boxes.front();
    // The statement the grid answers names the read column.
    this->work = [&](HWND, HWND grid) {
        this->fill(grid, {{2, 4, u""}, {1, 3, u"like 'A%'"}});
        return IDOK;
    };
    char16_t* select = tfQryDialog(w, u"select e.id, e.name, e.salary from emp e", 0, nullptr, 0);
    ASSERT_TRUE(select);
    EXPECT_EQ(std::u16string(select), u"select e.id, e.name, e.salary from emp e where (((e.name like 'A%')))")
        << zvshrUtf16ToUtf8(select);
    tfStgFree(w, select);
}

// A report on a connection of its own (its stored settings) has the criteria written
// for that connection.
TYPED_TEST(CriteriaDialog, AReportOnItsOwnConnectionAppliesTheCriteria) {
    HWND w = this->report(definition(), false);
    TFReportRecord* r = tfRecordOfWindow(w);
    const std::vector<std::u16string> settings = zvtStoredSettings(TypeParam::postgres);
    for (int i = 0; i < 8; ++i) r->table->connectSettings[i] = zvshrPoolStrDup(r->heap, settings[i].c_str(), 0);
    this->work = [&](HWND, HWND grid) {
        this->fill(grid, {{1, 3, u"> 7000"}});
        return IDOK;
    };
    const std::vector<std::string> expected = this->expectedIds("e.salary > 7000");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(tfRetrieve(w, nullptr, 1), int32_t(expected.size()));
    EXPECT_EQ(this->ids(w), expected);
}

TYPED_TEST(CriteriaDialog, RefusesWhatCannotBeApplied) {
    // A union takes no criteria: message 37, and the retrieve ends before the dialog.
    HWND u = this->report(definition(u"select e.id, e.name, e.salary from emp e union select 0, 'z', 0"));
    this->work = [](HWND, HWND) { return IDOK; };
    EXPECT_EQ(tfRetrieve(u, nullptr, 1), -1);
    EXPECT_EQ(this->dialogsShown, 0);
    ASSERT_EQ(this->boxes.size(), 1u);
    EXPECT_NE(this->boxes[0].find("union"), std::string::npos) << this->boxes[0];

    // A required column needs an equality: message 33 names it and the dialog stays
    // until one is typed.
    HWND w = this->report(definition(u"select e.id, e.name, e.salary from emp e order by e.id", u"e.name",
                                     u"criteria.required=yes"));
    int asked = 0;
    this->work = [&](HWND, HWND grid) {
        ++asked;
        if (asked == 1) this->fill(grid, {{1, 2, u"Ann"}});
        else this->fill(grid, {{1, 3, u"= 4871.50"}});
        return IDOK;
    };
    this->boxes.clear();
    const std::vector<std::string> expected = this->expectedIds("e.name = 'Ann' and e.salary = 4871.50");
    EXPECT_EQ(tfRetrieve(w, nullptr, 1), int32_t(expected.size()));
    EXPECT_EQ(this->ids(w), expected);
    ASSERT_EQ(this->boxes.size(), 1u);
    EXPECT_EQ(this->boxes[0], "One or more values for 'salary' must be provided. Only equality (=) is allowed.");
    EXPECT_EQ(asked, 2);
}

TYPED_TEST(CriteriaDialog, TheHostsDialogShowsEveryColumnAndAnswersTheCriteria) {
    // A database name holding a quote and blanks still makes the grid.
    HWND w = this->report(definition(u"select e.id, e.name, e.salary from emp e order by e.id", u"e.~\"na me"));
    this->work = [&](HWND, HWND grid) {
        for (const char16_t* column : {u"column_1.visible", u"column_2.visible", u"column_3.visible"})
            EXPECT_EQ(describe(grid, column), u"1") << zvshrUtf16ToUtf8(column);
        EXPECT_EQ(describe(grid, u"#2.dbname"), u"e.\"na me");
        EXPECT_EQ(this->cell(grid, 1, 1), u"> 3");
        this->fill(grid, {{2, 1, u"< 2"}});
        return IDOK;
    };
    char16_t* kept = tfQryDialog(w, u"select e.id, e.name, e.salary from emp e", 1, u"> 3\t\t\r\n", 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::u16string(kept), u"> 3\t\t\r\n< 2\t\t");
    tfStgFree(w, kept);
    // Without the flag OK answers the select with the criteria of the columns shown.
    this->work = [&](HWND, HWND grid) {
        EXPECT_EQ(describe(grid, u"column_1.visible"), u"0");
        this->fill(grid, {{1, 3, u"> 6000"}});
        return IDOK;
    };
    char16_t* select = tfQryDialog(w, u"select e.id, e.name, e.salary from emp e", 0, nullptr, 0);
    ASSERT_TRUE(select);
    EXPECT_EQ(std::u16string(select), u"select e.id, e.name, e.salary from emp e where (((e.salary >  6000)))")
        << zvshrUtf16ToUtf8(select);
    tfStgFree(w, select);
}

TYPED_TEST(CriteriaDialog, ACheckBoxOffersItsValuesAsAList) {
    HWND w = this->report(definition(u"select e.id, e.name, e.salary from emp e order by e.id", u"e.name",
                                     u"checkbox.text=\"paid\" checkbox.on=\"1\" checkbox.off=\"0\" checkbox.other=\"2\""));
    this->work = [&](HWND, HWND grid) {
        EXPECT_EQ(describe(grid, u"column_3.values"), u"1/0/2/");
        EXPECT_EQ(describe(grid, u"column_3.ddlb.allowedit"), u"yes");
        return IDCANCEL;
    };
    EXPECT_EQ(tfRetrieve(w, nullptr, 1), -1);
    EXPECT_EQ(this->dialogsShown, 1);
}

// The host's criteria page over a sheet of the test's own: shown, applied on
// PSN_APPLY, its criteria copied out; the help goes to the host's library.
std::vector<uintptr_t> helpTopics;
int32_t recordHelp(uintptr_t, uintptr_t topic) {
    helpTopics.push_back(topic);
    return 1;
}
int32_t applied = 0;
int32_t countApply(TFCriteriaPage* page) {
    tfInvokeCriteriaUpdate(page);
    return ++applied;
}

TYPED_TEST(CriteriaDialog, TheCriteriaPageAppliesWhenTheSheetAsks) {
    applied = 0;
    helpTopics.clear();
    HWND w = this->report(definition());
    PFDialogTemplate page;
    page.style = WS_CHILD;
    page.cx = 200;
    page.cy = 120;
    page.items.push_back({u"STATIC", u"", TF_CRITERIA_FRAME, SS_LEFT, 0, 4, 4, 190, 90});
    page.items.push_back({u"edit", u"", 5, WS_TABSTOP, 0, 4, 100, 190, 14});
    HWND sheet = CreateWindowExW(0, u"STATIC", u"sheet", WS_POPUP | WS_VISIBLE, 0, 0, 420, 300, nullptr, nullptr,
                                 nullptr, nullptr);
    ZVHeap* heap = zvshrHeapCreate(0);
    TFCriteriaPage record{};
    record.report = w;
    record.helpContext = 9;
    record.apply = &countApply;
    record.select = u"select e.id, e.name, e.salary from emp e order by e.id";
    char16_t* criteria = nullptr;
    record.criteria = &criteria;
    record.heap = heap;
    HWND p = CreateDialogIndirectParamW(page, sheet, &TF_PSXcritDlgProc, reinterpret_cast<LPARAM>(&record));
    ASSERT_TRUE(p);
    HWND grid = GetDlgItem(p, TF_CRITERIA_GRID);
    ASSERT_TRUE(grid);
    EXPECT_TRUE(record.flags & TF_CRITERIA_PAGE_PREPARED);
    const auto notify = [&](int code) {
        NMHDR notice{sheet, 0, UINT(code)};
        SendMessageW(p, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
        return GetWindowLongPtrW(p, DWLP_MSGRESULT);
    };
    notify(-200);
    this->fill(grid, {{1, 3, u"> 6000"}});
    // A change the host saw: the page applies and calls the host back.
    SendMessageW(p, WM_COMMAND, MAKEWPARAM(5, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(p, 5)));
    EXPECT_EQ(notify(-201), FALSE);
    EXPECT_EQ(notify(-202), FALSE);
    EXPECT_EQ(applied, 1);
    ASSERT_TRUE(criteria);
    EXPECT_EQ(std::u16string(criteria), u"\t\t> 6000");
    EXPECT_TRUE(record.flags & TF_CRITERIA_PAGE_COPIED);

    // Help: nothing without the host's library, its topic with it.
    notify(-205);
    EXPECT_TRUE(helpTopics.empty());
    const ZVShrModuleEntry entries[] = {{"ZV_HelpForDialogEx", reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&recordHelp))}};
    zvshrRegisterModule(u"zvsys110.dll", nullptr, 0, entries, 1);
    notify(-205);
    zvshrUnregisterModule(u"zvsys110.dll");
    EXPECT_EQ(helpTopics, std::vector<uintptr_t>{200});

    DestroyWindow(p);
    DestroyWindow(sheet);
    zvshrHeapDestroy(heap);
}

// The host program answers the dialog from --answer: a field per cell, typed into
// the cell's editor. Every column that asks for criteria takes them, whatever its
// type and wherever the report places it (rating is the staff report's last column).
TYPED_TEST(CriteriaDialog, TheHostProgramTypesTheAnsweredCriteria) {
    struct Case {
        const char* asking;
        const char* answer;
        const char* where;
    };
    const Case cases[] = {
        {"salary name", "salary=> 7000;name.2=like 'A%'", "e.salary > 7000 or e.name like 'A%'"},
        {"salary name", "NAME=x' or '1'='1;;", "e.name = 'x'' or ''1''=''1;'"},
        {"salary name", "name=in ('a~b', 'bo');ok", "e.name in ('a~b', 'bo')"},
        {"rating", "rating=> 3", "e.rating > 3"},
        {"name rating", "rating=< 1;name.2=like 'A%'", "e.rating < 1 or e.name like 'A%'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::string asking;
        std::istringstream names(c.asking);
        for (std::string name; names >> name;) asking += name + ".criteria.dialog=yes ";
        const testtools::HostRun o = testtools::runHostProgram(
            {TF_SOURCE_DIR "/examples/staff_edit.tfs", "--window", "--db", this->spec, "--modify", asking,
             "--answer", c.answer, "--retrieve", "--data", "--answer", "ok", "--retrieve", "--data"});
        ASSERT_EQ(o.status, 0) << o.err;
        std::vector<std::string> printed;
        std::istringstream lines(o.out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) printed.push_back(line.substr(0, line.find('\t')));
        const std::vector<std::string> once = this->expectedIds(c.where);
        EXPECT_LT(once.size(), 10u);
        // The second retrieve shows the kept criteria and applies them again.
        std::vector<std::string> expected = once;
        expected.insert(expected.end(), once.begin(), once.end());
        EXPECT_EQ(printed, expected);
    }
    // A cell the dialog does not have leaves it unanswered: the retrieve ends.
    const testtools::HostRun o = testtools::runHostProgram(
        {TF_SOURCE_DIR "/examples/staff_edit.tfs", "--window", "--db", this->spec, "--modify",
         "salary.criteria.dialog=yes", "--answer", "rating=> 1", "--retrieve"});
    EXPECT_NE(o.status, 0);
    EXPECT_NE(o.err.find("--answer: the dialog has no column rating"), std::string::npos) << o.err;
}

// The sample staff report in query mode through the host program, with its SQL select
// and with the same select written structured: the criteria of two rows select the
// rows of the condition, in id order.
TYPED_TEST(CriteriaDialog, TheStaffReportRetrievesWhatItsCriteriaSay) {
    std::ifstream source(TF_SOURCE_DIR "/examples/staff_edit.tfs");
    std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    const size_t from = text.find(" retrieve=\"");
    ASSERT_NE(from, std::string::npos);
    const size_t to = text.find('"', from + 11);
    const std::string structured =
        " retrieve=\"ZVSELECT(TABLE(NAME=~\"emp~\" ALIAS=~\"e~\") TABLE(NAME=~\"dept~\" ALIAS=~\"d~\")"
        " JOIN(LEFT=~\"d.id~\" OP=~\"=~\" RIGHT=~\"e.dept_id~\") COLUMN(NAME=~\"e.id~\") COLUMN(NAME=~\"e.name~\")"
        " COLUMN(NAME=~\"d.name~\") COLUMN(NAME=~\"e.salary~\") COLUMN(NAME=~\"e.hired~\")"
        " COLUMN(NAME=~\"e.rating~\")) ORDER(NAME=~\"e.id~\" ASC=yes)\"";
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("staff_structured_" + std::to_string(TypeParam::postgres) + ".tfs");
    std::ofstream(file) << text.substr(0, from) + structured + text.substr(to + 1);
    const std::vector<std::string> expected = this->expectedIds("e.salary > 6000 or e.name like 'A%'");
    ASSERT_FALSE(expected.empty());
    for (const std::string& report : {std::string(TF_SOURCE_DIR "/examples/staff_edit.tfs"), file.string()}) {
        SCOPED_TRACE(report);
        const testtools::HostRun o = testtools::runHostProgram(
            {report, "--db", this->spec, "--modify", "tabulaform.querymode=yes", "--accept", "1", "salary", "> 6000",
             "--accept", "2", "name", "like 'A%'", "--retrieve", "--modify", "tabulaform.querymode=no", "--data"});
        ASSERT_EQ(o.status, 0) << o.err;
        std::vector<std::string> printed;
        std::istringstream lines(o.out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) printed.push_back(line.substr(0, line.find('\t')));
        EXPECT_EQ(printed, expected);
    }
    std::filesystem::remove(file);
}

}  // namespace
