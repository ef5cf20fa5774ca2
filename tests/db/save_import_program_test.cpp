// Rows between the database and files through the host program, on both back ends:
// --import csv appends a file's rows and --update stores them; --save-as writes the
// retrieved rows as CSV that python's csv module reads cell for cell, as SQL
// statements that the database runs into a table of the same shape, as the report
// laid out in text and as an HTML table.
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
#include "tests/tools/command_output.h"
#include "tests/tools/host_binary.h"

namespace {

using testtools::HostRun;
using testtools::slurpFile;

const char* const kSelect =
    "SELECT e.id, e.name, d.name, e.salary, e.hired, e.rating FROM emp e JOIN dept d ON d.id = e.dept_id "
    "ORDER BY e.id";

template <class B>
class SaveImportProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        char pattern[] = "/tmp/tabulaform-saverows-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ZVDbiTransaction* t = zvtConnect(spec);
        zvtExec(t, "DROP TABLE IF EXISTS emp");
        zvtExec(t, "DROP TABLE IF EXISTS emp_copy");
        zvtExec(t, "DROP TABLE IF EXISTS dept");
        ASSERT_EQ(zvtExec(t, "CREATE TABLE dept (id INTEGER PRIMARY KEY, name VARCHAR(20))"), 0) << zvtError(t);
        ASSERT_EQ(zvtExec(t, std::string("CREATE TABLE emp (id ") + (B::postgres ? "SERIAL" : "INTEGER") +
                                 " PRIMARY KEY, name VARCHAR(20), dept_id INTEGER DEFAULT 1, salary NUMERIC(10,2), "
                                 "hired DATE, rating REAL)"),
                  0)
            << zvtError(t);
        ASSERT_EQ(zvtExec(t, "INSERT INTO dept VALUES (1, 'Sales')"), 0) << zvtError(t);
        ASSERT_EQ(zvtExec(t, "INSERT INTO emp (id, name, salary, hired, rating) VALUES "
                             "(1, 'Ann, \"A\"', 10.50, '2020-01-31', 1.5), (2, 'B\xC3\xA9o', NULL, NULL, NULL)"),
                  0)
            << zvtError(t);
        if (B::postgres) zvtExec(t, "SELECT setval('emp_id_seq', 10)");
        zvshrDbiCommit(t);
        zvshrDbiFreeStatement(t);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        B::cleanUp();
    }
    std::vector<std::string> rows(const std::string& sql) {
        ZVDbiTransaction* t = zvtConnect(B::sameSpec());
        std::vector<std::string> out;
        for (const auto& row : zvtRows(t, sql)) {
            std::string line;
            for (const std::string& item : row) line += item + "|";
            out.push_back(line);
        }
        zvshrDbiFreeStatement(t);
        return out;
    }
    HostRun run(std::vector<std::string> words) {
        words.insert(words.begin(), {TF_SOURCE_DIR "/examples/staff_edit.tfs", "--db", spec, "--retrieve"});
        return testtools::runHostProgram(words);
    }

    std::string spec;
    std::string dir;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(SaveImportProgram, Backends);

TYPED_TEST(SaveImportProgram, ImportedRowsAreStoredByTheUpdate) {
    const std::string file = this->dir + "/new.csv";
    std::ofstream(file) << "0,\"Cy, \"\"C\"\"\",x,12.25,2024-02-29,2.5\r\n0,D\xC3\xA9\xC3\xA9,x,,,\r\n";
    const HostRun o = this->run({"--import", "csv", file, "--update"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> names = this->rows("SELECT name, salary, hired, rating FROM emp ORDER BY name");
    EXPECT_EQ(names, (std::vector<std::string>{"Ann, \"A\"|10.50|2020-01-31|1.5|", "B\xC3\xA9o|NULL|NULL|NULL|",
                                                "Cy, \"C\"|12.25|2024-02-29|2.5|", "D\xC3\xA9\xC3\xA9|NULL|NULL|NULL|"}));
    // A file that is not there fails the action, which says so.
    const HostRun missing = this->run({"--import", "dbase", this->dir + "/none.dbf"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("--import: " + this->dir + "/none.dbf cannot be opened"), std::string::npos)
        << missing.err;
}

// Answered No after a value that does not convert, the import stops in that row:
// the rows before it and the row itself, with what it took, are stored by the update.
TYPED_TEST(SaveImportProgram, AnImportStoppedInARowKeepsThatRow) {
    const std::string file = this->dir + "/stopped.csv";
    std::ofstream(file) << "0,Cy,x,12.25,2024-02-29,2.5\r\n0,Dee,x,lots,,\r\n0,Eve,x,1,,\r\n";
    const HostRun o = testtools::runHostProgram({TF_SOURCE_DIR "/examples/staff_edit.tfs", "--keep-going", "--db",
                                                 this->spec, "--retrieve", "--answer", "no", "--import", "csv", file,
                                                 "--update"});
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("Continue IMPORT?"), std::string::npos) << o.err;
    EXPECT_EQ(this->rows("SELECT name, salary FROM emp ORDER BY name"),
              (std::vector<std::string>{"Ann, \"A\"|10.50|", "B\xC3\xA9o|NULL|", "Cy|12.25|", "Dee|NULL|"}));
}

TYPED_TEST(SaveImportProgram, SavedRowsReadBackCellForCell) {
    const std::string csvFile = this->dir + "/emp.csv", sqlFile = this->dir + "/emp_copy.sql";
    const HostRun o = this->run({"--save-as", "csv", csvFile, "--save-as", "sql", sqlFile, "no"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(testtools::run("/usr/bin/python3 -c \"import csv, sys; "
                             "[print('|'.join(r) + '|') for r in csv.reader(open(sys.argv[1], newline=''))]\" '" +
                             csvFile + "'"),
              "id|name|name|salary|hired|rating|\n"
              "1|Ann, \"A\"|Sales|10.50|2020-01-31|1.5|\n"
              "2|B\xC3\xA9o|Sales||||\n");
    ZVDbiTransaction* t = zvtConnect(this->spec);
    ASSERT_EQ(zvtExec(t, "CREATE TABLE emp_copy (id INTEGER, name VARCHAR(20), dept VARCHAR(20), salary NUMERIC(10,2), "
                         "hired DATE, rating REAL)"),
              0)
        << zvtError(t);
    std::istringstream statements(slurpFile(sqlFile));
    for (std::string line; std::getline(statements, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ASSERT_EQ(zvtExec(t, line), 0) << line << ": " << zvtError(t);
    }
    zvshrDbiCommit(t);
    zvshrDbiFreeStatement(t);
    EXPECT_EQ(this->rows("SELECT id, name, dept, salary, hired, rating FROM emp_copy ORDER BY id"),
              this->rows(kSelect));
}

TYPED_TEST(SaveImportProgram, AFailedSaveSaysWhyAndKeepsTheOldFile) {
    const std::string file = this->dir + "/old.wks";
    std::ofstream(file) << "old";
    const HostRun unknown = this->run({"--save-as", "lotus", file});
    EXPECT_EQ(unknown.status, 2) << unknown.err;
    // A document that cannot be written leaves no file.
    const HostRun later = this->run({"--save-as", "xslfo", this->dir + "/missing/r.fo"});
    EXPECT_EQ(later.status, 1);
    EXPECT_NE(later.err.find("--save-as: -1"), std::string::npos) << later.err;
    EXPECT_FALSE(std::filesystem::exists(this->dir + "/missing"));
    // Without a name the save dialog asks; unanswered, nothing is saved.
    const HostRun asks = this->run({"--save-as", "csv", ""});
    EXPECT_EQ(asks.status, 1);
    EXPECT_EQ(asks.err.rfind("Save As: ", 0), 0u) << asks.err;
    EXPECT_EQ(slurpFile(file), "old");
}

TYPED_TEST(SaveImportProgram, TheHtmlTableHoldsEachRetrievedValueInItsCell) {
    const std::string file = this->dir + "/emp.html";
    const HostRun o = this->run({"--save-as", "htmltable", file});
    ASSERT_EQ(o.status, 0) << o.err;
    // Each detail row: its six values in the order of the columns, with the empty
    // grid columns of the gaps between them.
    EXPECT_EQ(testtools::run("/usr/bin/python3 -c \"import html.parser, sys\n"
                             "class P(html.parser.HTMLParser):\n"
                             "  def handle_data(self, d):\n"
                             "    d = d.strip()\n"
                             "    if d and self.lasttag == 'td': print(d)\n"
                             "P().feed(open(sys.argv[1], encoding='utf-8').read())\" '" +
                             file + "'"),
              "1\nAnn, \"A\"\nSales\n10.5\n1/31/2020\n1.5\n2\nB\xC3\xA9o\nSales\n");
}

TYPED_TEST(SaveImportProgram, TheLayoutSavesTheRowsAsShownWithTabsAndKeepsAnOldFileOnFailure) {
    const std::string file = this->dir + "/layout.txt";
    // Each value as the report shows it (no display format: the decimal's digits, the
    // short date), a tab after every field, nulls as empty fields.
    const std::string expected =
        "1\tAnn, \"A\"\tSales\t10.5\t1/31/2020\t1.5\t\r\n"
        "2\tB\xC3\xA9o\tSales\t\t\t\t\r\n";
    const HostRun o = this->run({"--save-as", "layout", file});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(slurpFile(file), expected);
    // The layout takes no HEADINGS word; a file that cannot be made fails, the old one stays.
    const HostRun headings = this->run({"--save-as", "layout", file, "yes"});
    EXPECT_EQ(headings.status, 2);
    EXPECT_NE(headings.err.find("layout takes no HEADINGS"), std::string::npos) << headings.err;
    const HostRun unwritable = this->run({"--save-as", "layout", this->dir + "/no/such/layout.txt"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("--save-as: -1"), std::string::npos) << unwritable.err;
    EXPECT_EQ(slurpFile(file), expected);
}

// The texts the text outputs write are the texts the report shows: a group's sum
// through its format (its expression compiles only once the groups are known, and
// again when a Modify gives the field a new one), and a long text whole.
TYPED_TEST(SaveImportProgram, TheTextOutputsWriteGroupSumsAndLongTextsAsShown) {
    ZVDbiTransaction* t = zvtConnect(this->spec);
    zvtExec(t, "DROP TABLE IF EXISTS note");
    ASSERT_EQ(zvtExec(t, "CREATE TABLE note (id INTEGER PRIMARY KEY, dept INTEGER, salary NUMERIC(10,2), body TEXT)"), 0)
        << zvtError(t);
    const std::string longText = std::string(29990, 'x') + "END-MARKER";
    ASSERT_EQ(zvtExec(t, "INSERT INTO note VALUES (1, 1, 10.50, '" + longText + "'), (2, 1, 1200.25, 'short'), "
                         "(3, 2, 7, 'b')"),
              0)
        << zvtError(t);
    zvshrDbiCommit(t);
    zvshrDbiFreeStatement(t);
    const std::string definition = this->dir + "/note.tfs";
    std::ofstream(definition)
        << "release 11;\ntabulaform(units=1)\ndetail(height=20)\n"
           "table(column=(type=long name=id dbname=\"note.id\" key=yes)\n"
           " column=(type=long name=dept dbname=\"note.dept\")\n"
           " column=(type=decimal(2) name=salary dbname=\"note.salary\")\n"
           " column=(type=char(32000) name=body dbname=\"note.body\")\n"
           " retrieve=\"select id, dept, salary, body from note order by dept, id\")\n"
           "group(level=1 header.height=0 trailer.height=20 by=(\"dept\"))\n"
           "column(band=detail id=1 name=id x=\"0\" y=\"2\" height=\"16\" width=\"40\")\n"
           "column(band=detail id=4 name=body x=\"50\" y=\"2\" height=\"16\" width=\"200\" format=\"[general]\")\n"
           "compute(band=trailer.1 name=total x=\"260\" y=\"2\" height=\"16\" width=\"80\""
           " expression=\"sum(salary for group 1)\" format=\"#,##0.00\")\n"
           "compute(band=trailer.1 name=later x=\"350\" y=\"2\" height=\"16\" width=\"80\""
           " expression=\"'none'\" format=\"#,##0.00\")\n";
    // The cells of a page as "tag: text" lines, a long text as its length and its end.
    const char* const cells = "import html.parser, sys\n"
                              "class P(html.parser.HTMLParser):\n"
                              "  def handle_data(self, d):\n"
                              "    d = d.strip()\n"
                              "    if d and self.lasttag == 'td': print(d if len(d) < 40 else '%d %s' % (len(d), d[-10:]))\n"
                              "P().feed(open(sys.argv[1], encoding='utf-8').read())\n";
    const std::string layout = this->dir + "/note.txt", page = this->dir + "/note.html";
    const HostRun o = testtools::runHostProgram({definition, "--db", this->spec, "--retrieve", "--modify",
                                                 "later.expression='sum(salary for group 1) * 2'", "--save-as",
                                                 "layout", layout, "--save-as", "html", page});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(slurpFile(layout), "1\t" + longText + "\t\r\n2\tshort\t\r\n1,210.75\t2,421.50\t\r\n"
                                 "3\tb\t\r\n7.00\t14.00\t\r\n");
    EXPECT_EQ(testtools::run(std::string("/usr/bin/python3 -c \"") + cells + "\" '" + page + "'"),
              "1\n30000 END-MARKER\n2\nshort\n1,210.75\n2,421.50\n3\nb\n7.00\n14.00\n");
}

}  // namespace
