// Changes carried between two runs of the host program: the first edits its rows and
// writes them as a change block, the second applies the block (after a retrieve of
// its own, or to no rows at all) and updates; the table ends as the first run's own
// update would have left it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/db/db_backends.h"
#include "tests/tools/host_binary.h"

namespace {

// The columns stand in the order of the SELECT list, and the dbname values tie them to the table x
// that seed() makes. The key column id is updatable too, because the test gives an inserted row
// its own id.
const char* kDefinition =
    "release 11;\ndetail(height=20)\n"
    "table(column=(type=long name=id dbname=\"x.id\" key=yes update=yes)\n"
    " column=(type=char(20) name=name dbname=\"x.name\" update=yes)\n"
    " column=(type=decimal(2) name=amount dbname=\"x.amount\" update=yes)\n"
    " column=(type=date name=d dbname=\"x.d\" update=yes)\n"
    " column=(type=datetime name=dt dbname=\"x.dt\" update=yes)\n"
    " column=(type=real name=r dbname=\"x.r\" update=yes)\n"
    " retrieve=\"SELECT id, name, amount, d, dt, r FROM x ORDER BY id\" update=\"x\")\n";

using testtools::HostRun;
using testtools::slurpFile;

// Each test has its own directory, which holds the definition file and the change blocks. The host
// program runs as a separate process, so tests and runs share state only through that directory
// and through committed data.
template <class B>
class ChangeTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tabulaform-changes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before a host run reads it.
        std::ofstream(dir + "/x.tfs") << kDefinition;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        B::cleanUp();
    }

    // The table as it was before either run.
    void seed() {
        // The table is dropped and made anew, so this can be called several times in one test and
        // puts back the same four rows each time. It uses a connection of its own and closes it
        // before a host run starts.
        ZVDbiTransaction* t = zvtConnect(spec);
        zvtExec(t, "DROP TABLE IF EXISTS x");
        ASSERT_EQ(zvtExec(t, std::string("CREATE TABLE x (id INTEGER PRIMARY KEY, name VARCHAR(20), ") +
                                 "amount NUMERIC(10,2), d DATE, dt TIMESTAMP, r " +
                                 (B::postgres ? "REAL)" : "REAL)")),
                  0)
            << zvtError(t);
        // Nulls are spread over name, amount, d, dt and r, so rows with missing values take part
        // in the edits and the comparison.
        ASSERT_EQ(zvtExec(t, "INSERT INTO x VALUES (1, 'Ann', 10.50, '2020-01-31', '2020-01-31 08:30:00', 1.5), "
                             "(2, 'Bob', NULL, '2021-02-28', NULL, 2.25), (3, NULL, 3.75, NULL, "
                             "'2022-03-01 23:59:59', NULL), (4, 'Dee', 4.00, '2023-12-31', '2023-12-31 00:00:01', 4)"),
                  0)
            << zvtError(t);
        // Without the commit the host process, which has its own connection, would not see the
        // rows.
        zvshrDbiCommit(t);
        zvshrDbiFreeStatement(t);
    }
    // The table in key order, one text a row.
    std::vector<std::string> table() {
        // A new connection sees committed data only, so this shows what a finished host run really
        // stored.
        ZVDbiTransaction* t = zvtConnect(B::sameSpec());
        std::vector<std::string> out;
        for (const auto& row : zvtRows(t, "SELECT id, name, amount, d, dt, r FROM x ORDER BY id")) {
            std::string line;
            // The bar follows every item, the last one too, so neighbouring values cannot run
            // together.
            for (const std::string& item : row) line += item + "|";
            out.push_back(line);
        }
        zvshrDbiFreeStatement(t);
        return out;
    }
    // The definition file and the database come first on the command line; the words given then
    // act in their order.
    HostRun run(std::vector<std::string> words) {
        words.insert(words.begin(), {dir + "/x.tfs", "--db", spec});
        return testtools::runHostProgram(words);
    }

    std::string spec;
    std::string dir;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(ChangeTransfer, Backends);

TYPED_TEST(ChangeTransfer, TheSecondRunUpdatesAsTheFirstWould) {
    // Row numbers refer to the rows as they stand at that point: after row 4 is deleted three rows
    // are left, so the inserted row becomes the new row 4 and the later edits address it. The
    // values include an apostrophe and a UTF-8 letter, which must survive both the block and the
    // SQL.
    const std::vector<std::string> edits = {
        "--retrieve",
        "--set", "1", "name", "O'Brien \xc3\xa9",
        "--set", "2", "amount", "12.25",
        "--set", "3", "d", "2024-02-29",
        "--set", "3", "r", "null!",
        "--set", "1", "dt", "null!",
        "--delete", "4",
        "--insert", "0",
        "--set", "4", "id", "9",
        "--set", "4", "name", "it's new",
        "--set", "4", "dt", "1999-12-31 12:00:00",
        "--data",
    };
    this->seed();
    const std::vector<std::string> seeded = this->table();
    std::vector<std::string> own = edits;
    // The first run is the yardstick: the same edits, updated directly without any change block.
    own.push_back("--update");
    const HostRun first = this->run(own);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::string> expected = this->table();
    // Four rows were seeded, one deleted and one inserted, so four must remain; this also guards
    // the index 3 below.
    ASSERT_EQ(expected.size(), 4u);
    // The new row has the highest id and so sorts last. Its first eleven characters are the id,
    // the name and their two bars.
    ASSERT_EQ(expected[3].substr(0, 11), "9|it's new|") << "the edits reached the database";
    // If the update had changed nothing, the comparisons further down would hold without proving
    // anything.
    ASSERT_NE(expected[0], seeded[0]);

    // The yardstick run has changed the table, so it is put back before the edits are made again.
    this->seed();
    std::vector<std::string> writing = edits;
    // This run gets no --update; it hands its changes over in the file alone.
    writing.insert(writing.end(), {"--get-changes", this->dir + "/c.bin"});
    const HostRun a = this->run(writing);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, first.out) << "the rows before the block is written";

    // The block is applied once over freshly retrieved rows and once with no rows loaded, each
    // time to a newly seeded table, and must lead to the same table both times.
    for (bool retrieve : {true, false}) {
        this->seed();
        std::vector<std::string> applying;
        if (retrieve) applying.push_back("--retrieve");
        applying.insert(applying.end(), {"--set-changes", this->dir + "/c.bin"});
        // The rows are printed only when they were retrieved, since only then can the output be
        // compared with that of the writing run.
        if (retrieve) applying.push_back("--data");
        applying.push_back("--update");
        const HostRun b = this->run(applying);
        ASSERT_EQ(b.status, 0) << b.err << " retrieve " << retrieve;
        EXPECT_EQ(this->table(), expected) << "retrieve " << retrieve;
        if (retrieve) {
            EXPECT_EQ(b.out, a.out);
        }
    }
}

TYPED_TEST(ChangeTransfer, NoChangesWriteNoFileAndABadBlockFails) {
    this->seed();
    const std::string file = this->dir + "/c.bin";
    // The rows are retrieved but not edited, so there is nothing to write: the step reports -1,
    // the program ends with status 1 and no file appears.
    const HostRun none = this->run({"--retrieve", "--get-changes", file});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("--get-changes: -1"), std::string::npos) << none.err;
    EXPECT_FALSE(std::filesystem::exists(file));

    // Here there is a change to write, but the directory "no" does not exist, so the failure comes
    // from writing the file.
    const HostRun noDirectory = this->run({"--retrieve", "--set", "1", "name", "Z", "--get-changes", this->dir + "/no/c.bin"});
    EXPECT_EQ(noDirectory.status, 1);
    EXPECT_NE(noDirectory.err.find("could not be written"), std::string::npos) << noDirectory.err;

    // The file exists and can be read, so the run gets as far as examining its content; the run
    // after it names a file that was never made and must fail with a different message.
    std::ofstream(file, std::ios::binary) << "not a change block";
    const HostRun bad = this->run({"--retrieve", "--set-changes", file, "--update"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("holds no change block, or a damaged or cut one"), std::string::npos) << bad.err;
    const HostRun missing = this->run({"--set-changes", this->dir + "/none.bin"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("could not be read"), std::string::npos) << missing.err;
}

}  // namespace
