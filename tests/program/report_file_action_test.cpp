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

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(std::vector<std::string> words) {
    std::istringstream in;
    std::ostringstream out, err;
    words.insert(words.begin(), TF_SOURCE_DIR "/examples/staff.tfs");
    const int status = tabulaform::runHostProgram(words, in, out, err);
    return {status, out.str(), err.str()};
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
