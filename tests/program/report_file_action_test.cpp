// The host program's --save-report and --load-report: a retrieved report with a
// changed item kept whole in a report file and loaded in the place of the compiled
// one, its rows unchanged ones that an update does not send; and the failures, each
// told.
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

using Outcome = testtools::HostRun;

Outcome run(std::vector<std::string> words, const std::string& definition = "staff.tfs") {
    // A definition of the examples by its name, any other by its whole path.
    words.insert(words.begin(), definition[0] == '/' ? definition : TF_SOURCE_DIR "/examples/" + definition);
    return programtest::runInProcess(words);
}

class ReportFileActions : public ::testing::Test {
protected:
    fs::path dir;
    std::string db, file;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("tf_report_file_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "sample.db").string();
        file = (dir / "s.tlr").string();
        std::ifstream script(TF_SOURCE_DIR "/examples/sample.sql");
        std::stringstream text;
        text << script.rdbuf();
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, text.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ReportFileActions, AReportWithoutRowsSavesAndLoadsBackEmpty) {
    const Outcome saved = run({"--save-report", file});
    ASSERT_EQ(saved.status, 0) << saved.err;
    ASSERT_TRUE(fs::exists(file));
    const Outcome loaded = run({"--load-report", file, "--data"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.out, "");
    // A file that cannot be made still fails.
    const Outcome refused = run({"--save-report", (dir / "missing" / "s.tlr").string()});
    EXPECT_NE(refused.status, 0);
}

TEST_F(ReportFileActions, ASavedReportLoadsWithItsRowsAndSendsNothing) {
    const Outcome saved = run({"--db", "sqlite:" + db, "--retrieve", "6000", "--set", "1", "salary", "1",
                               "--save-report", file});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "");
    const Outcome retrieved = run({"--db", "sqlite:" + db, "--retrieve", "6000", "--data"});
    const Outcome loaded = run({"--load-report", file, "--data"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    // The rows are those retrieved, the first with its salary changed.
    std::istringstream before(retrieved.out), after(loaded.out);
    std::string a, b;
    ASSERT_TRUE(std::getline(before, a) && std::getline(after, b));
    EXPECT_NE(a, b);
    EXPECT_NE(b.find("\t1.00\t"), std::string::npos) << b;
    size_t lines = 1;
    while (std::getline(before, a) && std::getline(after, b)) {
        EXPECT_EQ(a, b);
        ++lines;
    }
    EXPECT_GT(lines, 1u);

    const Outcome update = run({"--load-report", file, "--db", "sqlite:" + db, "--update", "--retrieve", "6000", "--data"});
    ASSERT_EQ(update.status, 0) << update.err;
    EXPECT_EQ(update.out, retrieved.out) << "the update sent nothing";
}

std::string slurp(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Departments with their staff nested under them and the staff's orders under each
// employee: the report file keeps the children's definitions and rows, so the report
// loaded without a database draws the very picture the retrieved one drew, and a
// copy saved from the loaded report draws it again.
TEST_F(ReportFileActions, AReportWithNestedChildrenLoadsWithTheirRows) {
    const std::string library = (dir / "dept.tfl").string();
    for (const char* name : {"dept_orders", "dept_staff", "departments"}) {
        const Outcome saved = run({"--save-library", library, name}, std::string(name) + ".tfs");
        ASSERT_EQ(saved.status, 0) << name << saved.err;
    }
    const std::string retrievedPng = (dir / "retrieved.png").string(), loadedPng = (dir / "loaded.png").string(),
                      againPng = (dir / "again.png").string(), again = (dir / "again.tlr").string();
    const Outcome retrieved = run({"--load-library", library, "departments", "--db", "sqlite:" + db, "--retrieve",
                                   "--png", retrievedPng, "800", "3000", "--save-report", file},
                                  "blank.tfs");
    ASSERT_EQ(retrieved.status, 0) << retrieved.err;
    const Outcome loaded =
        run({"--load-report", file, "--png", loadedPng, "800", "3000", "--save-report", again}, "blank.tfs");
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    const Outcome reloaded = run({"--load-report", again, "--png", againPng, "800", "3000"}, "blank.tfs");
    ASSERT_EQ(reloaded.status, 0) << reloaded.err;
    const std::string picture = slurp(retrievedPng);
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(slurp(loadedPng) == picture) << "the loaded report draws what the retrieved one drew";
    EXPECT_TRUE(slurp(againPng) == picture) << "and so does the one saved from it";

    // Retrieved again, the loaded report's children come from the database.
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, "delete from orders where id % 2 = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
    const Outcome fresh = run({"--load-library", library, "departments", "--db", "sqlite:" + db, "--retrieve",
                               "--png", retrievedPng, "800", "3000"},
                              "blank.tfs");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    const Outcome reretrieved =
        run({"--load-report", file, "--db", "sqlite:" + db, "--retrieve", "--png", loadedPng, "800", "3000"},
            "blank.tfs");
    ASSERT_EQ(reretrieved.status, 0) << reretrieved.err;
    EXPECT_FALSE(slurp(retrievedPng) == picture);
    EXPECT_TRUE(slurp(loadedPng) == slurp(retrievedPng));
}

// A child definition's name has 41 characters of room in the file: a longer one
// fails the save, names the child, and leaves an existing file as it was.
TEST_F(ReportFileActions, AChildNameTooLongForTheFileFailsTheSave) {
    const std::string library = (dir / "long.tfl").string();
    struct Case {
        size_t length;
        bool saves;
    } cases[] = {{41, true}, {42, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string name = "staff_" + std::string(c.length - 6, 'x');
        std::ifstream in(TF_SOURCE_DIR "/examples/departments.tfs");
        std::stringstream text;
        text << in.rdbuf();
        std::string definition = text.str();
        const size_t at = definition.find("\"dept_staff\"");
        ASSERT_NE(at, std::string::npos);
        definition.replace(at + 1, 10, name);
        const fs::path parent = dir / "parent.tfs";
        std::ofstream(parent) << definition;
        ASSERT_EQ(run({"--save-library", library, "dept_orders"}, "dept_orders.tfs").status, 0);
        ASSERT_EQ(run({"--save-library", library, name}, "dept_staff.tfs").status, 0);
        ASSERT_EQ(run({"--save-library", library, "departments"}, parent.string()).status, 0);
        std::ofstream(file, std::ios::binary) << "old content";
        const Outcome saved = run({"--load-library", library, "departments", "--db", "sqlite:" + db, "--retrieve",
                                   "--png", (dir / "p.png").string(), "--save-report", file},
                                  "blank.tfs");
        EXPECT_EQ(saved.status == 0, c.saves) << saved.err;
        if (c.saves) EXPECT_EQ(saved.err, "");
        else EXPECT_NE(saved.err.find(name), std::string::npos) << saved.err;
        EXPECT_EQ(slurp(file) == "old content", !c.saves);
    }
}

TEST_F(ReportFileActions, EveryFailureSaysWhy) {
    std::ofstream(dir / "junk.tlr") << "no report";
    struct Case {
        std::vector<std::string> words;
        std::string said;
    } cases[] = {
        {{"--load-report", (dir / "missing.tlr").string()}, "cannot be read"},
        {{"--load-report", (dir / "junk.tlr").string()}, "holds no report this engine can load"},
        {{"--save-report", (dir / "no" / "such" / "dir.tlr").string()}, "could not be made"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.words);
        EXPECT_EQ(o.status, 1) << c.words[0];
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    }
}

} // namespace
