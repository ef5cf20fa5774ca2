// The built host program's --accept on a copy of the sample database: the typed
// salary reaches exactly its row through --update, and a refused text fails the
// action with the rule's message and changes nothing. The database is read with the
// sqlite3 program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class AcceptProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tf_accept_" + std::to_string(getpid()));
        fs::create_directories(dir);
        db = dir / "copy.db";
        ASSERT_EQ(shell("sqlite3 '" + db.string() + "' < '" TF_SOURCE_DIR "/examples/sample.sql'"), 0);
    }
    void TearDown() override { fs::remove_all(dir); }

    int shell(const std::string& command) { return WEXITSTATUS(std::system(command.c_str())); }

    // The emp table, one row a line.
    std::string table() {
        const fs::path out = dir / "table";
        shell("sqlite3 '" + db.string() + "' 'SELECT * FROM emp ORDER BY id' > '" + out.string() + "'");
        return slurp(out);
    }

    // Runs the program on the staff editing sample with the words after --db;
    // standard error goes to err.
    int run(const std::string& words, std::string* err, bool keepGoing = false) {
        const fs::path errors = dir / "err";
        int status = shell(std::string("'" TF_BINARY_DIR "/tabulaform' '" TF_SOURCE_DIR "/examples/staff_edit.tfs' ") +
                           (keepGoing ? "--keep-going " : "") + "--db 'sqlite:" +
                           db.string() + "' " + words + " > /dev/null 2> '" + errors.string() + "'");
        *err = slurp(errors);
        return status;
    }

    fs::path dir;
    fs::path db;
};

TEST_F(AcceptProgram, TheTypedSalaryChangesExactlyItsRow) {
    const std::string before = table();
    std::string err;
    ASSERT_EQ(run("--retrieve --accept 1 salary 1234.50 --update", &err), 0) << err;
    std::string expected = before;
    const std::string first = "1|bo-1|2|2537.25|";
    ASSERT_EQ(expected.rfind(first, 0), 0u) << expected.substr(0, 80);
    expected.replace(0, first.size(), "1|bo-1|2|1234.5|");
    EXPECT_EQ(table(), expected);
}

TEST_F(AcceptProgram, ARefusedTextFailsTheActionAndChangesNothing) {
    const std::string before = table();
    std::string err;
    EXPECT_EQ(run("--retrieve --accept 2 salary -5 --accept 3 name null! --accept 1 dept x --update", &err, true), 1);
    EXPECT_NE(err.find("A salary cannot be negative: -5"), std::string::npos) << err;
    EXPECT_NE(err.find("Value required for this item."), std::string::npos) << err;
    EXPECT_NE(err.find("--accept: the text was refused"), std::string::npos) << err;
    EXPECT_EQ(table(), before);

    EXPECT_EQ(run("--retrieve --accept 1 salary", &err), 2);   // TEXT is missing
}

}  // namespace
