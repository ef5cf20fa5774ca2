// The host program's --html-action on both back ends: what a page posts (its action
// and its context) reaches the database through Update exactly as typed, contexts
// that do not fit the report leave the database as it was, and a page posted again
// after the report changed (the back button) changes nothing. The database is read
// back with its own command-line client.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/db/db_backends.h"
#include "tests/tools/command_output.h"
#include "tests/tools/host_binary.h"
#include "tests/tools/scratch_dir.h"

namespace {

// Contexts number columns in table order, so 1 is id, 2 is name and 3 is salary. Only name and
// salary are marked update=yes.
const char* const kDefinition =
    "release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
    "table(column=(type=long name=id dbname=\"emp.id\" key=yes)\r\n"
    " column=(type=char(20) name=name dbname=\"emp.name\" update=yes)\r\n"
    " column=(type=decimal(2) name=salary dbname=\"emp.salary\" update=yes)\r\n"
    " retrieve=\"select id, name, salary from emp order by id\" update=\"emp\" updatewhere=0)\r\n"
    "htmlgen(pageSize=\"10\")\r\n"
    "column(band=detail id=1 name=id x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=0)\r\n"
    "column(band=detail id=2 name=name x=\"44\" y=\"0\" height=\"16\" width=\"120\" tabsequence=10)\r\n"
    "column(band=detail id=3 name=salary x=\"168\" y=\"0\" height=\"16\" width=\"80\" tabsequence=20)\r\n";

// Empty lines are dropped, so a count of the result is a count of printed rows and a closing line
// end adds nothing.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

template <class B>
class HtmlActionProgram : public testtools::ScratchDirTest {
protected:
    HtmlActionProgram() : ScratchDirTest("tabulaform-htmlaction-") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        ZVDbiTransaction* t = zvtConnect(spec);
        zvtExec(t, "DROP TABLE IF EXISTS emp");
        // The two clients print NUMERIC(10,2) differently: PostgreSQL pads to two decimals, while
        // SQLite ignores the declared scale and prints the stored number.
        ASSERT_EQ(zvtExec(t, "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20), salary NUMERIC(10,2))"), 0)
            << zvtError(t);
        std::string values;
        // Row n becomes (n, 'Pn', n0.5), with the salary built by joining text: n = 1 gives 10.5
        // and n = 25 gives 250.5. At ten rows a page this fills more than one page.
        for (int n = 1; n <= 25; ++n)
            values += std::string(n > 1 ? ", " : "") + "(" + std::to_string(n) + ", 'P" + std::to_string(n) + "', " +
                      std::to_string(n) + "0.5)";
        ASSERT_EQ(zvtExec(t, "INSERT INTO emp VALUES " + values), 0) << zvtError(t);
        // The host program and the command-line client open the database on their own, so they see
        // these rows only once they are committed.
        zvshrDbiCommit(t);
        zvshrDbiFreeStatement(t);
        // Binary mode keeps the definition's "\r\n" as it stands. The stream is a temporary, so
        // the file is closed before a test starts the program.
        std::ofstream(dir / "staff.tfs", std::ios::binary) << kDefinition;
    }
    void TearDown() override {
        B::cleanUp();
        ScratchDirTest::TearDown();
    }

    // The table as its own client prints it, a row a line.
    std::vector<std::string> table() {
        // The connection text goes through the environment, so the shell expands it inside double
        // quotes and its characters need no escaping. For SQLite the first seven characters of the
        // spec are cut off, which leaves what its client opens.
        setenv("TF_ACTION_DB", B::postgres ? pgClusterConninfo().c_str() : spec.substr(7).c_str(), 1);
        const std::string sql = "SELECT id, name, salary FROM emp ORDER BY id";
        // Both clients are told to print bare rows split by '|', so one parser serves both. The
        // SQL sits in single quotes on the shell line and so must hold none itself.
        return lines(testtools::run(B::postgres ? "psql -X -q -At -F '|' -c '" + sql + "' \"$TF_ACTION_DB\""
                                                : "sqlite3 -separator '|' \"$TF_ACTION_DB\" '" + sql + "'"));
    }
    // A second call with the same name replaces the file's contents, which the loop over contexts
    // relies on.
    std::string contextFile(const std::string& name, const std::string& text) {
        const std::string file = (dir / name).string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // Each insert goes to the front, so the last one made comes first. With keepGoing the words
    // end up as staff.tfs, --keep-going, --db, the spec, --retrieve, and then the caller's own
    // words, which therefore act on retrieved rows.
    testtools::HostRun run(std::vector<std::string> words, bool keepGoing = false) {
        words.insert(words.begin(), {"--db", spec, "--retrieve"});
        if (keepGoing) words.insert(words.begin(), "--keep-going");
        words.insert(words.begin(), (dir / "staff.tfs").string());
        return testtools::runHostProgram(words);
    }

    std::string spec;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(HtmlActionProgram, Backends);

// ModifyRow counts rows from 0 while ids start at 1: "ModifyRow 1" carries the old key '2' and
// changes the line at index 1 of table(). The first list in each entry holds the key column's old
// value, the second the new values by column number.
TYPED_TEST(HtmlActionProgram, UpdateWritesWhatWasTypedExactly) {
    const std::vector<std::string> before = this->table();
    // The changes below index into this vector, so a short table has to stop the test here.
    ASSERT_EQ(before.size(), 25u);
    // The client's escapes: "~" as "~~", quotes and line ends after a "~". The page
    // came from another process's rendering: its state is replayed first.
    const std::string posted =
        "(htmltf 0)(8141 )("
        "(ModifyRow 1 ((1 0 '2')) ((2 0 'Zed')))"
        "(ModifyRow 2 ((1 0 '3')) ((2 0 '~~n ~' ~\" \\')))"
        "(ModifyRow 3 ((1 0 '4')) ((2 0 '</script>')))"
        "(ModifyRow 4 ((1 0 '5')) ((2 0 '\xC3\xA9 a+b') (3 0 '-1')))"
        "(row 1)(currentrow 1)(currentcol 2))";
    const testtools::HostRun result = this->run({"--html-action", "Update", this->contextFile("ctx.txt", posted)});
    ASSERT_EQ(result.status, 0) << result.err;
    // Each changed row as its line was, its name (and salary) replaced.
    std::vector<std::string> expected = before;
    // Rebuilds a line around its first and last '|'. For "5|P5|50.5" it keeps "5|", puts in the
    // new name, and adds either "50.5" or the salary given. An empty salary means the old one
    // stays.
    auto change = [&](size_t row, const std::string& name, const std::string& salary = "") {
        const std::string& was = before[row];
        const size_t first = was.find('|'), second = was.rfind('|');
        expected[row] = was.substr(0, first + 1) + name + "|" + (salary.empty() ? was.substr(second + 1) : salary);
    };
    change(1, "Zed");
    change(2, "~n ' \" \\");
    change(3, "</script>");
    // The same typed -1 reads back as -1.00 from PostgreSQL and as -1 from SQLite.
    change(4, "\xC3\xA9 a+b", TypeParam::postgres ? "-1.00" : "-1");
    // Comparing whole tables also proves that the 21 rows the context does not mention kept their
    // values.
    EXPECT_EQ(this->table(), expected);
}

TYPED_TEST(HtmlActionProgram, HostileContextsLeaveTheDatabaseAsItWas) {
    const std::vector<std::string> before = this->table();
    // The cases cover text in a key that is SQL or an expression, column numbers outside the three
    // defined (70000 does not fit 16 bits either), row numbers below and far above the rows, text
    // for a decimal column, and a delete with a key that is no number.
    const char* const changes[] = {
        "(ModifyRow 0 ((1 0 '1 or 1=1')) ((2 0 'x')))",
        "(ModifyRow 0 ((1 0 'profilestring(~'x~',~'y~',~'z~',~'w~')')) ((2 0 'x')))",
        "(ModifyRow 0 ((1 0 '1')) ((0 0 'x')))",
        "(ModifyRow 0 ((1 0 '1')) ((9999 0 'x')))",
        "(ModifyRow 0 ((1 0 '1')) ((70000 0 'x')))",
        "(ModifyRow -5 () ((2 0 'x')))",
        "(ModifyRow 2147483647 () ((2 0 'x')))",
        "(ModifyRow 0 ((1 0 '1')) ((3 0 'abc')))",
        "(ModifyRowF 0 () ((3 0 'abc')))",
        "(DeleteRow ((1 0 '1 or 1=1')))",
    };
    for (const char* c : changes) {
        // A fitting change to row 1 precedes the bad one, so an unchanged table shows that the
        // good part of a refused context is not written either. The --update word that follows
        // gives any change left in the report its chance to reach the database.
        const std::string posted = std::string("(htmltf 0)(8141 )((ModifyRow 1 ((1 0 '2')) ((2 0 'first')))") + c + ")";
        const testtools::HostRun result =
            this->run({"--html-action", "Update", this->contextFile("ctx.txt", posted), "--update"});
        EXPECT_EQ(result.status, 1) << c;
        EXPECT_NE(result.err.find("--html-action: -5"), std::string::npos) << c << ": " << result.err;
        // Read back inside the loop, so a write is reported against the context that caused it.
        EXPECT_EQ(this->table(), before) << c;
    }
    // A delete without its row deletes nothing.
    const testtools::HostRun result =
        this->run({"--html-action", "DeleteRow", this->contextFile("ctx.txt", "(htmltf 0)(8141 )()"), "--update"});
    // The third group of this context is empty and names no row, yet the action still has to end
    // in failure rather than pass as a delete of nothing.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(this->table(), before);
}

// Both actions read the same file. The first insert changes the report, so the second post no
// longer matches it and is answered with -5. --keep-going lets the run go on to --data after that
// failure.
TYPED_TEST(HtmlActionProgram, TheBackButtonsSecondPostInsertsNoSecondRow) {
    // The page's InsertRow, then the same post again after the report changed.
    const std::string posted = this->contextFile("ctx.txt", "(htmltf 0)(8141 )((row 1))");
    const testtools::HostRun result =
        this->run({"--html-action", "InsertRow", posted, "--html-action", "InsertRow", posted, "--data"}, true);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("--html-action: -5"), std::string::npos) << result.err;
    // 25 retrieved rows and one inserted make 26 lines; a second insert would make 27.
    EXPECT_EQ(lines(result.out).size(), 26u) << result.out;
}

}  // namespace
