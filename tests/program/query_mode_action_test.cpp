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

    // The ids the condition selects, in id order.
    std::vector<std::string> ids(const std::string& where) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, ("select e.id from emp e join dept d on d.id = e.dept_id where " + where +
                                              " order by e.id").c_str(),
                                     -1, &s, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(s) == SQLITE_ROW) out.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return out;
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
    std::istringstream in;
    std::ostringstream out, err;
    const int status = tabulaform::runHostProgram(
        {TF_SOURCE_DIR "/examples/staff_edit.tfs", "--db", "sqlite:" + db, "--modify", "tabulaform.querymode=yes",
         "--accept", "1", "salary", "> 6000", "--accept", "2", "name", "like 'A%'", "--retrieve", "--modify",
         "tabulaform.querymode=no", "--data"},
        in, out, err);
    ASSERT_EQ(status, 0) << err.str();
    const std::vector<std::string> expected = ids("e.salary > 6000 or e.name like 'A%'");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(printedIds(out.str()), expected);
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
