/*
 * Failures that the host program's actions report in words: an import of a file that
 * is no dBase file or a cut one, a change block that is damaged or of other columns,
 * rows that the save's format cannot hold, and a picture that cannot be shown. Each
 * fails the run (exit 1) with the engine's message or the program's words, never with
 * a bare number.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/program/in_process_run.h"

namespace {

namespace fs = std::filesystem;

const std::string kRows =
    "release 11;\ntabulaform(message.title=\"Rows\")\ndetail(height=40)\n"
    "table(column=(type=long name=id dbname=\"t.id\") column=(type=char(10) name=name dbname=\"t.name\"))\n";

class FailureMessages : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tf_failures_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    testtools::HostRun run(std::vector<std::string> actions, const std::string& definition = kRows) {
        actions.insert(actions.begin(), "-");
        return programtest::runInProcess(actions, definition);
    }

    fs::path dir;
};

TEST_F(FailureMessages, AFileThatCannotBeReadSaysWhy) {
    const std::string notDbase = file("note.dbf", "hello, not a table");
    const std::string cut = file("cut.dbf", std::string("\x03\x01", 2));
    const std::string block = file("block.bin", "not a change block");
    // A block of changes to rows of other columns than the report's.
    const std::string otherColumns = (dir / "other.bin").string();
    ASSERT_EQ(run({"--insert", "0", "--set", "1", "a", "x", "--get-changes", otherColumns},
                  "release 11;\ntable(column=(type=char(10) name=a dbname=\"t.a\"))\n")
                  .status,
              0);
    struct Case {
        std::vector<std::string> actions;
        std::string err;
    } cases[] = {
        {{"--import", "dbase", notDbase},
         "--import: " + notDbase + " is no dBase file: its version byte is not that of dBase II or III\n"},
        {{"--import", "dbase", cut}, "--import: " + cut + " is damaged: its header or a record is cut short\n"},
        {{"--import", "dbase", (dir / "none.dbf").string()}, "--import: " + (dir / "none.dbf").string() +
                                                                 " cannot be opened\n"},
        {{"--set-changes", block}, "--set-changes: " + block + " holds no change block, or a damaged or cut one\n"},
        {{"--set-changes", otherColumns},
         "--set-changes: the changes of " + otherColumns + " are of other columns than the report's\n"},
    };
    for (const Case& c : cases) {
        const testtools::HostRun r = run(c.actions);
        EXPECT_EQ(r.status, 1) << c.actions[1];
        EXPECT_EQ(r.err, c.err);
    }
}

// The rows of a save pass the format's limit: the engine says what the format holds,
// and no file is made.
TEST_F(FailureMessages, RowsTheFormatCannotHoldAreNotSaved) {
    std::string lines;
    for (int i = 1; i <= 70000; ++i) lines += std::to_string(i) + "\tn\n";
    const std::string rows = file("rows.txt", lines);
    const std::string sheet = (dir / "rows.xls").string();
    const testtools::HostRun r = run({"--import", "text", rows, "--save-as", "excel5", sheet});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Rows: The rows cannot be saved: the format holds at most 16384 rows with the heading row; "
                     "the save has 70001.\n");
    EXPECT_FALSE(fs::exists(sheet));
}

// A picture that cannot be shown is told once for its object, with the reason; the
// painting that lacks it fails the action.
TEST_F(FailureMessages, APictureThatCannotBeShownIsToldOnce) {
    const std::string notPicture = file("note.png", "not a picture");
    const std::string missing = (dir / "missing.png").string();
    const std::string definition = kRows + "bitmap(band=detail name=p x=\"0\" y=\"0\" height=\"30\" width=\"30\" "
                                           "filename=\"" + notPicture + "\")\n"
                                           "bitmap(band=detail name=q x=\"40\" y=\"0\" height=\"30\" width=\"30\" "
                                           "filename=\"" + missing + "\")\n";
    const std::string png = (dir / "shown.png").string();
    const testtools::HostRun r =
        run({"--keep-going", "--insert", "0", "--insert", "0", "--png", png, "--png", png}, definition);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Rows: The picture " + notPicture +
                         " cannot be shown: the file holds no picture of a kind that can be read, or a damaged one.\n"
                         "Rows: The picture " + missing + " cannot be shown: the file cannot be opened.\n");
    EXPECT_TRUE(fs::exists(png));
}

}  // namespace
