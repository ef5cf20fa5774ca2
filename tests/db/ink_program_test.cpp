// The host program's ink actions over a table of sketches on both back ends: a
// retrieve gives each row its ink and background, --ink-data makes a row's ink new
// and --update writes it alone (the database's own client reads it back), --ink-reset
// stores an empty value, the strokes paint, the ink travels through report files
// (with the background) and change blocks, nothing stays behind, and a host that
// cannot make ink pictures leaves every row without ink.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/temp_file.h"
#include "host/shr/wstr.h"
#include "host/vm/ole_container.h"
#include "tests/db/db_backends.h"
#include "tests/program/in_process_run.h"
#include "tests/tools/command_output.h"
#include "tests/tools/host_binary.h"
#include "tests/tools/png_image.h"

namespace fs = std::filesystem;

namespace {

// Ink is plain text here, a stroke a line, each a list of x,y points.
const std::string kFirst = "1,1 30,1\n";
const std::string kSecond = "2,2 40,20 80,2\n";
// Readable text rather than a real picture, so that a search through a saved report's bytes can
// find it.
const std::string kBackdrop = "backdrop of 2";
const std::string kNew = "0,10 119,10\n5,0 5,35\n";

// The retrieve selects only id; the blobs are reached through the inkpic's table and keyclause.
// Its id=2 ties it to the second column, sketch, the name the ink options take. Neither blob
// column is marked update=yes, yet changed ink is written. Colour 255 has red in the low byte, so
// it shows as 0xFF0000 in a PNG.
const std::string kDefinition =
    "release 11;\r\ntabulaform(units=1 color=16777215)\r\ndetail(height=40)\r\n"
    "table(column=(type=long name=id dbname=\"notes.id\" key=yes update=yes)\r\n"
    " column=(type=blob name=sketch dbname=\"notes.sketch\")\r\n"
    " column=(type=blob name=backdrop dbname=\"notes.backdrop\")\r\n"
    " retrieve=\"SELECT id FROM notes ORDER BY id\" update=\"notes\")\r\n"
    "column(name=id band=detail id=1 x=\"1\" y=\"1\" height=\"18\" width=\"30\")\r\n"
    "inkpic(name=ink band=detail id=2 x=\"40\" y=\"1\" height=\"36\" width=\"120\" table=\"notes\" "
    "keyclause=\"id = :id\" backimage=\"backdrop\" ink.color=255)\r\n";

// The loop variable must be unsigned: a plain char may be negative for bytes from 0x80 up, and the
// shift would then index before the digits. A line end, byte 10, becomes "0A".
std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

template <class B>
class InkProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/tabulaform-inks-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ZVDbiTransaction* t = zvtConnect(spec);
        zvtExec(t, "DROP TABLE IF EXISTS notes");
        const std::string blob = B::postgres ? "BYTEA" : "BLOB";
        ASSERT_EQ(zvtExec(t, "CREATE TABLE notes (id INTEGER PRIMARY KEY, sketch " + blob + ", backdrop " + blob + ")"),
                  0)
            << zvtError(t);
        // Row 1 has ink without a background and row 2 has both. An empty backdrop in this list is
        // stored as NULL, not as an empty value.
        const struct {
            int id;
            std::string sketch, backdrop;
        } rows[] = {{1, kFirst, ""}, {2, kSecond, kBackdrop}};
        for (const auto& row : rows)
            ASSERT_EQ(zvtExec(t, "INSERT INTO notes VALUES (" + std::to_string(row.id) + ", " + literal(row.sketch) +
                                     ", " + (row.backdrop.empty() ? "NULL" : literal(row.backdrop)) + ")"),
                      0)
                << zvtError(t);
        // A row with null ink lets the tests tell a null that was left alone from an empty value
        // that was written.
        ASSERT_EQ(zvtExec(t, "INSERT INTO notes VALUES (3, NULL, NULL)"), 0) << zvtError(t);
        zvshrDbiCommit(t);
        zvshrDbiFreeStatement(t);
        // Taken before a report is opened, since the container list belongs to the process and may
        // already hold entries.
        containersBefore = zvvmOleContainers().size();
        write("notes.tfs", kDefinition);
    }
    void TearDown() override {
        fs::remove_all(dir);
        B::cleanUp();
    }
    // Bytes travel as hex in each database's own notation, so line ends or quotes in the ink
    // cannot disturb the SQL text.
    static std::string literal(const std::string& bytes) {
        return B::postgres ? "decode('" + hexOf(bytes) + "', 'hex')" : "X'" + hexOf(bytes) + "'";
    }
    std::string path(const std::string& name) const { return (fs::path(dir) / name).string(); }
    // Returns the path so that a call can stand directly among the program's words. The stream is
    // closed at the end of its statement, before the path is handed on.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    std::string read(const std::string& name) const { return testtools::slurpFile(path(name)); }
    // Runs inside the test process, which is what lets expectNothingLeft look at the same
    // temporary folder and container list the run used.
    testtools::HostRun run(std::vector<std::string> words) {
        words.insert(words.begin(), {path("notes.tfs"), "--db", spec, "--retrieve"});
        return programtest::runInProcess(words);
    }
    // A column of notes as the database's own client reads it, in id order, hex per
    // line ("-" for a null).
    std::string stored(const std::string& column) const {
        // PostgreSQL's encode gives lower-case hex, while SQLite's hex and hexOf give upper case;
        // upper() makes the results comparable.
        const std::string value = B::postgres ? "upper(encode(" + column + ", 'hex'))" : "hex(" + column + ")";
        // Without the CASE a null and an empty value would both print as a blank line.
        const std::string sql =
            "SELECT CASE WHEN " + column + " IS NULL THEN '-' ELSE " + value + " END FROM notes ORDER BY id";
        // The statement contains single quotes, so it is passed in a variable: the shell does not
        // read quotes again in text it has expanded.
        setenv("TF_INK_SQL", sql.c_str(), 1);
        setenv("TF_INK_DB", B::postgres ? pgClusterConninfo().c_str() : spec.substr(7).c_str(), 1);
        return testtools::run(B::postgres ? "psql -X -At -c \"$TF_INK_SQL\" \"$TF_INK_DB\""
                                          : "sqlite3 \"$TF_INK_DB\" \"$TF_INK_SQL\"");
    }
    // Call this after a run has returned, when its report should have released its files and
    // containers.
    void expectNothingLeft() {
        EXPECT_TRUE(fs::is_empty(zvshrUtf16ToUtf8(tfPrivateTempFolder())));
        EXPECT_EQ(zvvmOleContainers().size(), containersBefore);
    }

    std::string spec;
    std::string dir;
    size_t containersBefore = 0;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(InkProgram, Backends);

TYPED_TEST(InkProgram, NewInkReachesTheDatabaseAloneAndComesBackTheSame) {
    const std::string backdrops = this->stored("backdrop");
    // The words take effect in order: row 1's ink is saved, row 2's is replaced and written, and
    // the second --retrieve fetches the rows afresh. The file "again" thus shows what the database
    // gave back, not what the report still held.
    const testtools::HostRun r =
        this->run({"--ink-file", "1", "sketch", this->path("first"), "--ink-data", "2", "sketch",
                   this->write("new.ink", kNew), "--update", "--retrieve", "--ink-file", "2", "sketch",
                   this->path("again")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(this->read("first"), kFirst);
    EXPECT_EQ(this->read("again"), kNew);
    EXPECT_EQ(this->stored("sketch"), hexOf(kFirst) + "\n" + hexOf(kNew) + "\n-\n");
    EXPECT_EQ(this->stored("backdrop"), backdrops) << "the background is never written";
    this->expectNothingLeft();
}

TYPED_TEST(InkProgram, AResetStoresAnEmptyValue) {
    const testtools::HostRun r = this->run({"--ink-reset", "2", "sketch", "--update"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Row 2 reads as a blank line, an empty value, while row 3 is still null and prints "-".
    EXPECT_EQ(this->stored("sketch"), hexOf(kFirst) + "\n\n-\n");
    const testtools::HostRun again = this->run({"--ink-reset", "0", "sketch", "--update"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(this->stored("sketch"), "\n\n\n") << "row 0 clears every row's ink, the null one's too";
    this->expectNothingLeft();
}

TYPED_TEST(InkProgram, TheStrokesOfEachRowPaint) {
    const testtools::HostRun shownRun = this->run({"--png", this->path("shown.png")});
    ASSERT_EQ(shownRun.status, 0) << shownRun.err;
    const testtools::PngImage shown(this->path("shown.png"));
    // Drawn one pixel wide, row 1's stroke covers about 30 pixels and row 2's about 79, so passing
    // 80 takes the strokes of both rows.
    EXPECT_GT(shown.count(0xFF0000), 80) << "the strokes of rows 1 and 2 in the ink's colour";
    // The same report painted without ink must hold no pixel of that colour, which shows that the
    // red counted above came from the strokes.
    ASSERT_EQ(this->run({"--ink-reset", "0", "sketch", "--png", this->path("empty.png")}).status, 0);
    EXPECT_EQ(testtools::PngImage(this->path("empty.png")).count(0xFF0000), 0);
}

TYPED_TEST(InkProgram, InkTravelsThroughReportFilesAndChangeBlocks) {
    const std::string changed = this->write("new.ink", kNew);
    // There is no --update here, so the new ink exists only in the report file and the change
    // block.
    ASSERT_EQ(this->run({"--ink-data", "2", "sketch", changed, "--save-report", this->path("r.tfr"), "--get-changes",
                         this->path("changes")})
                  .status,
              0);
    // The report file keeps the background beside the ink, and gives both back.
    const testtools::HostRun loaded = programtest::runInProcess(
        {this->path("notes.tfs"), "--load-report", this->path("r.tfr"), "--ink-file", "2", "sketch",
         this->path("from_file"), "--save-report", this->path("again.tfr")});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(this->read("from_file"), kNew);
    EXPECT_NE(this->read("r.tfr").find(kBackdrop), std::string::npos);
    // Saving the loaded report again shows that the background was really read in, not merely
    // present in the first file.
    EXPECT_NE(this->read("again.tfr").find(kBackdrop), std::string::npos);
    EXPECT_EQ(this->stored("sketch"), hexOf(kFirst) + "\n" + hexOf(kSecond) + "\n-\n") << "nothing written yet";
    // The rows are retrieved with their old ink first, and the change block laid over them is what
    // gives --update something to write.
    const testtools::HostRun applied = this->run({"--set-changes", this->path("changes"), "--update"});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(this->stored("sketch"), hexOf(kFirst) + "\n" + hexOf(kNew) + "\n-\n");
    this->expectNothingLeft();
}

// The switch holds for the whole process, so the run has one of its own.
TYPED_TEST(InkProgram, WithoutInkPicturesRowsHoldNoInk) {
    // --ink-data comes last because it is the word that fails; by then --ink-file and --png have
    // already produced their files.
    const testtools::HostRun r = testtools::runHostProgram(
        {this->path("notes.tfs"), "--ink-unavailable", "--window", "--db", this->spec, "--retrieve", "--ink-file", "2",
         "sketch", this->path("none"), "--png", this->path("none.png"), "--ink-data", "2", "sketch",
         this->write("new.ink", kNew)});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--ink-data: the report has no ink picture"), std::string::npos) << r.err;
    EXPECT_EQ(this->read("none"), "") << "the item is made and nothing more";
    EXPECT_EQ(testtools::PngImage(this->path("none.png")).count(0xFF0000), 0);
    EXPECT_EQ(this->stored("sketch"), hexOf(kFirst) + "\n" + hexOf(kSecond) + "\n-\n");
}

}  // namespace
