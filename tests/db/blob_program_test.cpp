// The host program's blob actions over a table of pictures on both back ends: a
// retrieve gives each row with a photo its object, --blob-data has a row's server
// change it and --update writes it (the database's own client reads it back),
// --blob-open makes an empty row's object from the template or the class, and the
// objects travel through report files and change blocks, paint their servers'
// pictures, reach the XML export as hex, and leave no file and no container behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/temp_file.h"
#include "host/shr/wstr.h"
#include "host/vm/ole_container.h"
#include "tests/db/db_backends.h"
#include "tests/program/in_process_run.h"
#include "tests/tools/command_output.h"
#include "tests/tools/png_image.h"

namespace fs = std::filesystem;

namespace {

// An object's bytes are its class name, a newline and then its data, so the bytes alone tell which
// server an object belongs to.
const std::string kFirst = "Tabulaform.Picture\nfirst";
const std::string kSecond = "Tabulaform.Picture\nsecond";
// A two-byte UTF-8 character, braces and a backslash are in the data because a text conversion or
// an escaping step on the way would alter them; the tests compare the bytes exactly.
const std::string kNew = "Tabulaform.Picture\nnew \xc3\xa9 {}\\";

// The photo is column 5, which is what id=5 of the tableblob points at. The retrieve statement
// selects the four other columns and leaves the photo out, since each object is fetched through
// the key clause instead. objectAttributes go inside the tableblob's parentheses, and extra
// follows as a definition block of its own.
std::string definition(const std::string& objectAttributes, const std::string& extra = "") {
    return "release 11;\r\ntabulaform(units=1)\r\ndetail(height=40)\r\n"
           "table(column=(type=long name=id dbname=\"pictures.id\" key=yes update=yes)\r\n"
           " column=(type=char(20) name=name dbname=\"pictures.name\" update=yes)\r\n"
           " column=(type=number name=salary dbname=\"pictures.salary\" update=yes)\r\n"
           " column=(type=date name=hired dbname=\"pictures.hired\" update=yes)\r\n"
           " column=(type=blob name=photo dbname=\"pictures.photo\")\r\n"
           " retrieve=\"SELECT id, name, salary, hired FROM pictures ORDER BY id\" update=\"pictures\")\r\n"
           "column(name=id band=detail id=1 x=\"1\" y=\"1\" height=\"18\" width=\"30\")\r\n"
           "tableblob(name=pic band=detail id=5 x=\"40\" y=\"1\" height=\"36\" width=\"120\" table=\"pictures\" "
           "keyclause=\"id = :id\" clientname=\"name\" " + objectAttributes + ")\r\n" + extra;
}

// Gives two upper-case digits per byte, so "T" (0x54) becomes "54", in the same form as
// upper(encode()) and hex() in photos(). The loop variable is unsigned because a byte such as 0xC3
// in a signed char would give a negative index into the digits.
std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}


// Each test gets a fresh pictures table and a folder of its own, runs the host program through
// run(), and then checks the files it wrote and the stored photos. The base class depends on the
// backend type, so the tests have to reach its members through this->.
template <class B>
class BlobProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array,
        // and dir is copied from it afterwards.
        char pattern[] = "/tmp/tabulaform-blobs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ZVDbiTransaction* t = zvtConnect(spec);
        zvtExec(t, "DROP TABLE IF EXISTS pictures");
        ASSERT_EQ(zvtExec(t, std::string("CREATE TABLE pictures (id INTEGER PRIMARY KEY, name VARCHAR(20), salary "
                                         "REAL, hired DATE, photo ") +
                                 (B::postgres ? "BYTEA)" : "BLOB)")),
                  0)
            << zvtError(t);
        // Rows 1 and 2 get a picture each. The binary literal differs by database: PostgreSQL
        // decodes a hex string, SQLite takes an X'..' literal.
        for (const auto& [id, photo] : {std::pair{1, kFirst}, std::pair{2, kSecond}}) {
            const std::string literal = B::postgres ? "decode('" + hexOf(photo) + "', 'hex')" : "X'" + hexOf(photo) + "'";
            ASSERT_EQ(zvtExec(t, "INSERT INTO pictures VALUES (" + std::to_string(id) + ", 'p" + std::to_string(id) +
                                     "', 1.5, NULL, " + literal + ")"),
                      0)
                << zvtError(t);
        }
        // Row 3 has a null photo and serves as the row without an object.
        ASSERT_EQ(zvtExec(t, "INSERT INTO pictures VALUES (3, 'p3', 2, NULL, NULL)"), 0) << zvtError(t);
        // Without the commit the program's own connection would not see these rows.
        zvshrDbiCommit(t);
        zvshrDbiFreeStatement(t);
        // The container count is kept as a baseline, so that expectNothingLeft() compares against
        // what existed before the test and not against zero.
        containersBefore = zvvmOleContainers().size();
    }
    void TearDown() override {
        fs::remove_all(dir);
        B::cleanUp();
    }
    std::string path(const std::string& name) const { return (fs::path(dir) / name).string(); }
    // The stream is a temporary that closes at the end of its statement, so the bytes are in the
    // file before the path is handed to the caller.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    std::string read(const std::string& name) const { return testtools::slurpFile(path(name)); }
    testtools::HostRun run(std::vector<std::string> words,
                           const std::string& attributes = "oleclass=\"Tabulaform.Picture\"",
                           const std::string& extra = "") {
        // The definition is written anew for each run, so one run's attributes do not carry over
        // to the next. The database and the first retrieve go in front of the caller's words,
        // which therefore find the rows already loaded.
        words.insert(words.begin(), {write("pictures.tfs", definition(attributes, extra)), "--db", spec, "--retrieve"});
        return programtest::runInProcess(words);
    }
    // The photos as the database's own client reads them, in id order, hex per line
    // (the connection reaches the client through the environment, clear of the shell).
    std::string photos() const {
        // A null photo comes out as an empty line on both databases, which is why the expected
        // texts end with two newlines.
        const std::string sql = B::postgres ? "SELECT upper(encode(photo, 'hex')) FROM pictures ORDER BY id"
                                            : "SELECT hex(photo) FROM pictures ORDER BY id";
        setenv("TF_BLOB_SQL", sql.c_str(), 1);
        // setenv copies its value, so the temporary strings may end with the statement. For SQLite
        // the client gets the spec without its first seven characters.
        setenv("TF_BLOB_DB", B::postgres ? pgClusterConninfo().c_str() : spec.substr(7).c_str(), 1);
        // For psql, -X skips the user's start-up file, and -A with -t drops alignment, headings
        // and the row count, leaving bare hex lines as sqlite3 prints them.
        return testtools::run(B::postgres ? "psql -X -At -c \"$TF_BLOB_SQL\" \"$TF_BLOB_DB\""
                                          : "sqlite3 \"$TF_BLOB_DB\" \"$TF_BLOB_SQL\"");
    }
    // Nothing of the run stays: no item file, no container.
    void expectNothingLeft() {
        EXPECT_TRUE(fs::is_empty(zvshrUtf16ToUtf8(tfPrivateTempFolder())));
        EXPECT_EQ(zvvmOleContainers().size(), containersBefore);
    }

    std::string spec;
    std::string dir;
    size_t containersBefore = 0;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(BlobProgram, Backends);

// The words take effect in order: row 1 is saved as retrieved, row 2 gets new data and is written,
// and the second retrieve loads the rows again, so "again" holds what came back from the database
// and not the item that was changed in memory.
TYPED_TEST(BlobProgram, AChangedObjectReachesTheDatabaseAndComesBackTheSame) {
    const std::string changed = this->write("new.ole", kNew);
    const testtools::HostRun r = this->run({"--blob-file", "1", "photo", this->path("first"), "--blob-data", "2",
                                            "photo", changed, "--update", "--retrieve", "--blob-file", "2", "photo",
                                            this->path("again")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(this->read("first"), kFirst);
    EXPECT_EQ(this->read("again"), kNew);
    // Row 1 keeps its bytes, row 2 has the new ones, and the empty third line is the null of row
    // 3.
    EXPECT_EQ(this->photos(), hexOf(kFirst) + "\n" + hexOf(kNew) + "\n\n");
    this->expectNothingLeft();
}

TYPED_TEST(BlobProgram, ARowWithoutDataHasNoObjectUntilItIsOpened) {
    const testtools::HostRun none = this->run({"--blob-file", "3", "photo", this->path("none")});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("row 3 holds no data"), std::string::npos) << none.err;
    // The template holds a Text object while the attributes name the Picture class, so the saved
    // bytes show that the template wins when both are given.
    const std::string templateFile = this->write("template.ole", "Tabulaform.Text\nfrom the template");
    const struct {
        std::string attributes;
        std::string made;
    } cases[] = {
        {"template=\"" + templateFile + "\" oleclass=\"Tabulaform.Picture\"", "Tabulaform.Text\nfrom the template"},
        {"oleclass=\"Tabulaform.Picture\"", "Tabulaform.Picture\n"},
    };
    // Neither run passes --update, so the photo of row 3 stays null in the database and the second
    // case starts from an empty row again.
    for (const auto& c : cases) {
        const testtools::HostRun r =
            this->run({"--blob-open", "3", "photo", "--blob-file", "3", "photo", this->path("made")}, c.attributes);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(this->read("made"), c.made);
    }
    // The table has three rows, so row 7 cannot be opened, and the program reports the
    // activation's -1.
    const testtools::HostRun refused = this->run({"--blob-open", "7", "photo"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--blob-open: -1"), std::string::npos) << refused.err;
    this->expectNothingLeft();
}

TYPED_TEST(BlobProgram, ObjectsPaintTheirServersPictures) {
    ASSERT_EQ(this->run({"--png", this->path("shown.png")}).status, 0);
    // The photos are set to null between two otherwise equal runs. The second image then shows
    // that nothing else on the page uses the counted colour, so the pixels of the first belong to
    // the objects.
    ZVDbiTransaction* t = zvtConnect(TypeParam::sameSpec());
    ASSERT_EQ(zvtExec(t, "UPDATE pictures SET photo = NULL"), 0);
    zvshrDbiCommit(t);
    zvshrDbiFreeStatement(t);
    ASSERT_EQ(this->run({"--png", this->path("empty.png")}).status, 0);
    EXPECT_GT(testtools::PngImage(this->path("shown.png")).count(0x0000A0), 400) << "two framed objects";
    EXPECT_EQ(testtools::PngImage(this->path("empty.png")).count(0x0000A0), 0);
}

TYPED_TEST(BlobProgram, ObjectsTravelThroughReportFilesAndChangeBlocks) {
    const std::string changed = this->write("new.ole", kNew);
    // There is no --update here: the new bytes go into the report file and the change block while
    // the database keeps the old ones.
    ASSERT_EQ(this->run({"--blob-data", "2", "photo", changed, "--save-report", this->path("r.tfr"), "--get-changes",
                         this->path("changes")})
                  .status,
              0);
    // This run names no database and does not retrieve, so the bytes of row 2 can come from the
    // report file alone. It uses the definition file that the run before wrote.
    const testtools::HostRun loaded = programtest::runInProcess(
        {this->path("pictures.tfs"), "--load-report", this->path("r.tfr"), "--blob-file", "2", "photo",
         this->path("from_file")});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(this->read("from_file"), kNew);
    EXPECT_EQ(this->photos(), hexOf(kFirst) + "\n" + hexOf(kSecond) + "\n\n") << "nothing written yet";
    // A new run retrieves the old photos first, then takes the change block over them and writes
    // the result; row 1 must come out unchanged.
    const testtools::HostRun applied = this->run({"--set-changes", this->path("changes"), "--update"});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(this->photos(), hexOf(kFirst) + "\n" + hexOf(kNew) + "\n\n");
    this->expectNothingLeft();
}

TYPED_TEST(BlobProgram, TheXmlExportWritesEachObjectsDataAsHex) {
    const std::string exportBlock = "export.xml(usetemplate=\"t\" template=(name=\"t\" "
                                    "xml=\"<r><x __zvband=~\"detail~\"><i>id</i><p>pic</p></x></r>\"))\r\n";
    // The class attribute repeats run()'s default because the export block is the argument after
    // it.
    ASSERT_EQ(this->run({"--save-as", "17", this->path("rows.xml")}, "oleclass=\"Tabulaform.Picture\"", exportBlock)
                  .status,
              0);
    // A separate XML parser reads the export, so the check covers well-formed output too. An
    // element without text has no first child, which is why row 3 prints its id, a space and
    // nothing more.
    const std::string read = testtools::run(
        "python3 -c \"import sys, xml.dom.minidom as m\n"
        "for x in m.parse(sys.argv[1]).getElementsByTagName('x'):\n"
        "    p = x.getElementsByTagName('p')[0].firstChild\n"
        "    print(x.getElementsByTagName('i')[0].firstChild.data, p.data if p else '')\" '" +
        this->path("rows.xml") + "'");
    EXPECT_EQ(read, "1 " + hexOf(kFirst) + "\n2 " + hexOf(kSecond) + "\n3 \n");
}

}  // namespace
