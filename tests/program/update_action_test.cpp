// The host program's --update: the changes of the actions before it reach the
// database and are committed; a failed update exits 1 with the database's words and
// commits nothing, and with --keep-going the report keeps its changes for a retry.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/db/dbi.h"
#include "host/program/host_program.h"
#include "host/shr/wstr.h"
#include "tests/program/in_process_run.h"

namespace {

// The retrieve sorts by id, so with the two rows SetUp inserts, row 2 of a --set is the row with
// id 2, Bob.
const std::string kDefinition =
    "release 11;\ndetail(height=20)\n"
    "table(column=(type=long name=id dbname=\"e.id\" key=yes update=yes)\n"
    " column=(type=char(10) name=name dbname=\"e.name\" update=yes)\n"
    " column=(type=number name=salary dbname=\"e.salary\" update=yes)\n"
    " retrieve=\"SELECT id, name, salary FROM e ORDER BY id\" update=\"e\")\n";

class UpdateAction : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time off each other's file. A
        // file left under the same name has to go first, or CREATE TABLE would fail on the
        // existing table.
        path = std::filesystem::temp_directory_path() / ("zvupd_" + std::to_string(getpid()) + ".db");
        std::filesystem::remove(path);
        exec({"CREATE TABLE e (id INTEGER PRIMARY KEY, name VARCHAR(10), salary REAL)",
              "INSERT INTO e VALUES (1, 'Ann', 10), (2, 'Bob', 20)"});
    }
    void TearDown() override { std::filesystem::remove(path); }

    ZVDbiTransaction* connect() {
        const char16_t* settings[8] = {u"SQLite", nullptr, u"", u"", u"", u"", u"", u"create=yes"};
        // The converted path needs a named local: settings holds only a pointer into it, which has
        // to stay valid through the connect below.
        const std::u16string wide = zvshrUtf8ToUtf16(path);
        settings[1] = wide.c_str();
        ZVDbiTransaction* t = zvshrDbiCreateTransaction(nullptr, settings);
        zvshrDbiConnect(t);
        EXPECT_EQ(t->errorCode, 0) << zvshrUtf16ToUtf8(t->errorText);
        return t;
    }
    // Runs the statements in order over one connection and commits once after the last, so that
    // the separate connections of run() and rows() see the result. A statement that fails to
    // prepare is not executed; the errorCode check reports either failure, and the loop goes on.
    void exec(const std::vector<std::string>& statements) {
        ZVDbiTransaction* t = connect();
        for (const std::string& s : statements) {
            const std::u16string w = zvshrUtf8ToUtf16(s);
            if (zvshrDbiPrepare(t, w.c_str(), 1) == 0) zvshrDbiExecute(t, 0, w.c_str());
            EXPECT_EQ(t->errorCode, 0) << s << ": " << zvshrUtf16ToUtf8(t->errorText);
        }
        zvshrDbiCommit(t);
        zvshrDbiFreeStatement(t);
    }
    // The rows of e as "id name salary" through a connection of its own.
    std::string rows() {
        ZVDbiTransaction* t = connect();
        std::string all;
        ZVDbiDescription* d = nullptr;
        // Joining the fields in SQL leaves one text column per row, so the loop reads just the
        // first result column. SQLite writes a REAL with its decimal point, so a salary of 10
        // comes out as "1 Ann 10.0;".
        zvshrDbiDescribeSelect(t, u"SELECT id || ' ' || name || ' ' || salary FROM e ORDER BY id", &d, 0);
        zvshrDbiFreeDescription(d);
        zvshrDbiBindInput(t, 1, nullptr);
        zvshrDbiExecute(t, 1, nullptr);
        while (zvshrDbiFetch(t, zvshrDbiOwnColumns(t)) == 0) {
            auto* c = static_cast<ZVDbiResultColumn*>(zvshrListFirst(zvshrDbiOwnColumns(t)));
            // The text starts prefixSize bytes into the value block, as UTF-16.
            all += zvshrUtf16ToUtf8(reinterpret_cast<const char16_t*>(c->valueBlock + c->prefixSize)) + ";";
        }
        zvshrDbiFreeStatement(t);
        return all;
    }
    int run(std::vector<std::string> actions, std::string* out = nullptr, std::string* err = nullptr) {
        // The "-" makes the host read its definition from standard input, where kDefinition is
        // passed.
        actions.insert(actions.begin(), "-");
        testtools::HostRun result = programtest::runInProcess(actions, kDefinition);
        if (out) *out = result.out;
        if (err) *err = result.err;
        return result.status;
    }

    std::string path;
};

TEST_F(UpdateAction, ChangesExactlyTheEditedRow) {
    std::string err;
    EXPECT_EQ(run({"--db", "sqlite:" + path, "--retrieve", "--set", "2", "salary", "1234.50", "--update"}, nullptr,
                  &err),
              0)
        << err;
    EXPECT_EQ(rows(), "1 Ann 10.0;2 Bob 1234.5;");
}

TEST_F(UpdateAction, AFailedUpdateCommitsNothingAndKeepsTheChangesForARetry) {
    // The trigger stops just row 2, whose salary becomes 500; renaming row 1 leaves its salary at
    // 10 and passes. Finding "Ann" unchanged afterwards therefore shows that the failure of one
    // row keeps the other row's change out too.
    exec({"CREATE TRIGGER stop BEFORE UPDATE ON e WHEN NEW.salary > 100 BEGIN SELECT RAISE(ABORT, 'too much'); END"});
    std::string out, err;
    EXPECT_EQ(run({"--keep-going", "--db", "sqlite:" + path, "--retrieve", "--set", "1", "name", "Anna", "--set", "2",
                   "salary", "500", "--update", "--data"},
                  &out, &err),
              1);
    EXPECT_NE(err.find("too much"), std::string::npos) << err;
    EXPECT_NE(err.find("No changes made to database."), std::string::npos) << err;
    EXPECT_EQ(rows(), "1 Ann 10.0;2 Bob 20.0;");
    EXPECT_NE(out.find("Anna"), std::string::npos) << out;   // the report still holds the edits

    // This run starts afresh and names no --db, so the update has no connection to use.
    EXPECT_EQ(run({"--update"}, nullptr, &err), 1);
    EXPECT_NE(err.find("no database is connected"), std::string::npos) << err;
}

}  // namespace
