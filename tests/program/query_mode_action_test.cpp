// The host program in query mode: criteria accepted into the criteria rows of the
// sample staff report, a retrieve that applies them, and the data rows printed after
// query mode is switched off, compared with the rows an independent query gives.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "tests/program/in_process_run.h"

namespace fs = std::filesystem;

namespace {

class QueryModeActions : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tf_query_mode_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "sample.db").string();
        std::ifstream script(TF_SOURCE_DIR "/examples/sample.sql");
        std::stringstream text;
        text << script.rdbuf();
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, text.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_close(handle);
        fs::remove_all(dir);
    }

    // The ids the condition selects, in the order given (id order by default).
    std::vector<std::string> ids(const std::string& where, const std::string& order = "e.id") {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, ("select e.id from emp e join dept d on d.id = e.dept_id where " + where +
                                              " order by " + order).c_str(),
                                     -1, &s, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(s) == SQLITE_ROW) out.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return out;
    }

    // A click into the staff report's cell at x (the definition's place) in a row from
    // 1, the header hidden: rows are 20 high from the top.
    static std::vector<std::string> clickOn(int x, int row) {
        return {"--click", std::to_string(x + 5), std::to_string((row - 1) * 20 + 5)};
    }
    static std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // The ids the shown staff report prints when, after the Modify `settings` and the
    // switch into query mode, the actions typed its criteria, a retrieve ran and query
    // mode went off.
    std::vector<std::string> idsAfterTyping(const std::string& settings, const std::vector<std::string>& typing) {
        std::vector<std::string> actions{TF_SOURCE_DIR "/examples/staff_edit.tfs", "--window", "--db", "sqlite:" + db,
                                         "--modify", "tabulaform.header.height=0" + settings,
                                         "--modify", "tabulaform.querymode=yes"};
        actions.insert(actions.end(), typing.begin(), typing.end());
        actions.insert(actions.end(), {"--retrieve", "--modify", "tabulaform.querymode=no", "--data"});
        const testtools::HostRun result = programtest::runInProcess(actions);
        EXPECT_EQ(result.status, 0) << result.err;
        return printedIds(result.out);
    }

    // The first field of each printed line.
    static std::vector<std::string> printedIds(const std::string& out) {
        std::vector<std::string> ids;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) ids.push_back(line.substr(0, line.find('\t')));
        return ids;
    }

    fs::path dir;
    std::string db;
    sqlite3* handle = nullptr;
};

TEST_F(QueryModeActions, CriteriaTypedIntoTheRowsSelectTheRetrievedRows) {
    const std::vector<std::string> expected = ids("e.salary > 6000 or e.name like 'A%'");
    ASSERT_FALSE(expected.empty());
    // Window-less and shown: each criterion goes through its cell's editor.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "window-less");
        std::vector<std::string> actions{TF_SOURCE_DIR "/examples/staff_edit.tfs"};
        if (shown) actions.push_back("--window");
        actions.insert(actions.end(), {"--db", "sqlite:" + db, "--modify", "tabulaform.querymode=yes", "--accept",
                                       "1", "salary", "> 6000", "--accept", "2", "name", "like 'A%'", "--retrieve",
                                       "--modify", "tabulaform.querymode=no", "--data"});
        const testtools::HostRun result = programtest::runInProcess(actions);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(printedIds(result.out), expected);
    }
}

// Criteria typed into the cells through the in-place editor, as a user types them on
// the shown report: a click puts the editor on a criteria cell, the text typed there
// becomes the cell's criterion when the editor leaves it.
TEST_F(QueryModeActions, CriteriaTypedIntoTheEditorsSelectTheRetrievedRows) {
    // Name at x 44, salary at x 292.
    const auto salary = [&](int row) { return clickOn(292, row); };
    const auto name = [&](int row) { return clickOn(44, row); };
    struct Case {
        const char* what;
        std::vector<std::string> typing;
        std::string where;
        bool matches = true;   // whether the condition selects any row
    } cases[] = {
        {"two rows, left by a click and by Tab",
         join({salary(1), {"--type", "> 6000"}, name(2), {"--type", "like 'A%'", "--key", "Tab"}}),
         "e.salary > 6000 or e.name like 'A%'"},
        {"two cells of one row", join({salary(1), {"--type", "> 6000", "--key", "Tab"}, name(1), {"--type", "like 'A%'"},
                                       salary(2)}),
         "e.salary > 6000 and e.name like 'A%'"},
        {"a list and a comparison", join({salary(1), {"--type", "in (3240, 2574.5)"}, name(2), {"--type", "< 'b'"},
                                          salary(3)}),
         "e.salary in (3240, 2574.5) or e.name < 'b'"},
        {"an edit taken back by Escape", join({salary(1), {"--type", "> 6000", "--key", "Esc Tab"}}), "1 = 1"},
        {"a text that reads as quoted", join({name(1), {"--type", "x' or '1'='1", "--key", "Tab"}}),
         "e.name = 'x'' or ''1''=''1'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> expected = ids(c.where);
        ASSERT_EQ(expected.empty(), !c.matches);
        EXPECT_EQ(idsAfterTyping("", c.typing), expected);
    }
}

// Columns whose edit style takes no typed criterion (an edit mask, a check box) and
// that override it for criteria are edited in the plain query edit window; the sort
// row edits through the sort-order static, whose list takes the order typed.
TEST_F(QueryModeActions, TheQueryWindowsEditWhatTheColumnsOwnEditorsCannot) {
    const std::string overrides =
        " salary.editmask.mask='###,##0.00' salary.criteria.override_edit=yes rating.checkbox.text=''"
        " rating.checkbox.on='1' rating.checkbox.off='0' rating.criteria.override_edit=yes";
    // Name at x 44, salary at x 292, rating at x 460.
    struct Case {
        const char* what;
        std::vector<std::string> typing;
        std::string where;
        std::string order = "e.id";
    } cases[] = {
        {"an edit mask", join({clickOn(292, 1), {"--type", "> 6000", "--key", "Tab"}}), "e.salary > 6000"},
        {"a check box and a plain column",
         join({clickOn(460, 1), {"--type", "in (2, 3)"}, clickOn(44, 2), {"--type", "like 'b%'", "--key", "Tab"}}),
         "e.rating in (2, 3) or e.name like 'b%'"},
        {"the sort row", join({{"--modify", "tabulaform.querysort=yes"}, clickOn(292, 1), {"--type", "A"},
                               clickOn(44, 2), {"--type", "like 'A%'", "--key", "Tab"}}),
         "e.name like 'A%'", "e.salary asc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> expected = ids(c.where, c.order);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(idsAfterTyping(overrides, c.typing), expected);
    }
}

TEST_F(QueryModeActions, AReportFileSavedInQueryModeKeepsTheDataRows) {
    const std::string file = (dir / "query.tlr").string();
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(tabulaform::runHostProgram({TF_SOURCE_DIR "/examples/staff_edit.tfs", "--db", "sqlite:" + db, "--retrieve",
                                          "--modify", "tabulaform.querymode=yes", "--accept", "1", "salary", "> 6000",
                                          "--save-report", file},
                                         in, out, err),
              0)
        << err.str();
    std::ostringstream loaded, loadErr;
    ASSERT_EQ(tabulaform::runHostProgram({TF_SOURCE_DIR "/examples/staff_edit.tfs", "--load-report", file, "--data"},
                                         in, loaded, loadErr),
              0)
        << loadErr.str();
    EXPECT_EQ(printedIds(loaded.str()), ids("1 = 1"));
}

TEST_F(QueryModeActions, AnInvalidCriterionIsRefusedWithItsMessage) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = tabulaform::runHostProgram(
        {TF_SOURCE_DIR "/examples/staff_edit.tfs", "--db", "sqlite:" + db, "--modify", "tabulaform.querymode=yes",
         "--accept", "1", "salary", "lots"},
        in, out, err);
    EXPECT_NE(status, 0);
    const std::string said = out.str() + err.str();
    EXPECT_NE(said.find("Specified criterion is invalid."), std::string::npos) << said;
}

} // namespace
