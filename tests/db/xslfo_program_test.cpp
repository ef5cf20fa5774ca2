// The sample report examples/staff_fo.tfs through the host program and the real
// XSL-FO processor, on both back ends: the saved XSL-FO document is well-formed and
// the processor takes it in strict validation without an error; the PDF made by the
// XSL-FO method has the pages its footer counts, every name in the order of the
// select, "Page n of m" on page n and the Cyrillic name, and passes a structure check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// The letters are spelled out as UTF-8 bytes, two to a letter, so the literal does not depend on
// the encoding the compiler assumes for this source.
const char kCyrillic[] = "\xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0";   // "Жанна"

// Runs once for each back end B. SetUp fills two tables and commits them, run() starts the host
// program on the same database, and names() reads the expected order back through a connection of
// its own.
template <class B>
class XslFoProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        // mkdtemp writes the name it chose over the six X's, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tabulaform-xslfo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ZVDbiTransaction* t = zvtConnect(spec);
        // Tables left in the database by an earlier run would make the CREATE statements fail, so
        // both are dropped first.
        zvtExec(t, "DROP TABLE IF EXISTS emp");
        zvtExec(t, "DROP TABLE IF EXISTS dept");
        ASSERT_EQ(zvtExec(t, "CREATE TABLE dept (id INTEGER PRIMARY KEY, name VARCHAR(20))"), 0) << zvtError(t);
        // The rows below leave out salary and rating, so the report also meets null values in
        // every row.
        ASSERT_EQ(zvtExec(t, "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20), dept_id INTEGER, "
                             "salary NUMERIC(10,2), hired DATE, rating REAL)"),
                  0)
            << zvtError(t);
        ASSERT_EQ(zvtExec(t, "INSERT INTO dept VALUES (1, 'Sales'), (2, 'Research'), (3, 'Support')"), 0);
        // The department is 1 + i % 3, which gives each one 20 rows: employee 1 goes to Research
        // (2), 2 to Support (3) and 3 to Sales (1). Employee 17 has the Cyrillic name and falls
        // into Support. Odd numbers get the 2005 date, even ones the 2015 date.
        for (int i = 1; i <= 60; ++i) {
            const std::string name = i == 17 ? kCyrillic : "Name" + std::to_string(i);
            const std::string hired = i % 2 ? "'2005-03-04'" : "'2015-06-07'";
            ASSERT_EQ(zvtExec(t, "INSERT INTO emp (id, name, dept_id, hired) VALUES (" + std::to_string(i) + ", '" +
                                     name + "', " + std::to_string(1 + i % 3) + ", " + hired + ")"),
                      0)
                << zvtError(t);
        }
        // The host program reads the tables through another connection, so the rows must be
        // committed before it starts.
        zvshrDbiCommit(t);
        zvshrDbiFreeStatement(t);
    }
    // Google Test calls this even when an ASSERT ended SetUp early. The directory name may then
    // still be empty, and remove_all finds nothing to delete.
    void TearDown() override {
        std::filesystem::remove_all(dir);
        B::cleanUp();
    }
    // The caller gives only the words of the output step. The sample, the database, the picture
    // and the retrieve go in front of them, so the data is there before anything is saved.
    HostRun run(std::vector<std::string> words) {
        // The picture by its full name: the program runs in the test's directory.
        words.insert(words.begin(), {TF_SOURCE_DIR "/examples/staff_fo.tfs", "--db", spec, "--modify",
                                     "logo.filename=\"" TF_SOURCE_DIR "/examples/staff_logo.png\"", "--retrieve"});
        return testtools::runHostProgram(words);
    }
    // The names in the order of the sample's select.
    std::vector<std::string> names() {
        ZVDbiTransaction* t = zvtConnect(B::sameSpec());
        std::vector<std::string> out;
        // Departments sort by name, not by id: Research (1, 4, 7 and so on), then Sales (3, 6, 9),
        // then Support (2, 5, 8). The limit of 60 takes in every row that SetUp inserts.
        for (const auto& row : zvtRows(t, "SELECT e.name FROM emp e JOIN dept d ON d.id = e.dept_id "
                                          "WHERE e.id <= 60 ORDER BY d.name, e.id"))
            out.push_back(row[0]);
        zvshrDbiFreeStatement(t);
        return out;
    }
    std::string spec;
    std::string dir;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(XslFoProgram, Backends);

TYPED_TEST(XslFoProgram, TheDocumentAndThePdfAreTakenByIndependentReaders) {
    // The first PDF is made by the external processor from the saved document, the second by the
    // host program's own PDF save. The page and text checks below read only the second.
    const std::string fo = this->dir + "/r.fo", pdf = this->dir + "/r.pdf", pdf2 = this->dir + "/r2.pdf";
    const HostRun saved = this->run({"--save-as", "xslfo", fo});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The shell prints the exit code after the tool's own output, so comparing with a bare zero
    // line also demands that xmllint reports nothing.
    EXPECT_EQ(testtools::run("xmllint --noout '" + fo + "' 2>&1; echo $?"), "0\n");
    const std::string conf = this->dir + "/fop.xconf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the processor reads it. The font triplets map the name Cyberbit, normal and bold, to
    // DejaVu files that must exist at these paths.
    std::ofstream(conf) << "<?xml version=\"1.0\"?><fop version=\"1.0\"><strict-validation>true</strict-validation>"
                           "<renderers><renderer mime=\"application/pdf\"><fonts>"
                           "<font embed-url=\"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\">"
                           "<font-triplet name=\"Cyberbit\" style=\"normal\" weight=\"normal\"/></font>"
                           "<font embed-url=\"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf\">"
                           "<font-triplet name=\"Cyberbit\" style=\"normal\" weight=\"bold\"/></font>"
                           "</fonts></renderer></renderers></fop>";
    const std::string processor =
        testtools::run("fop -c '" + conf + "' -fo '" + fo + "' -pdf '" + pdf + "' 2>&1; echo status=$?");
    EXPECT_NE(processor.find("status=0"), std::string::npos) << processor;
    // A zero exit status alone is not enough: an error that was logged without stopping the run
    // must fail the test too, in either form of log line.
    EXPECT_EQ(processor.find("[ERROR]"), std::string::npos) << processor;
    EXPECT_EQ(processor.find("SEVERE"), std::string::npos) << processor;

    const HostRun made = this->run({"--save-as", "pdf", pdf2});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string info = testtools::run("pdfinfo '" + pdf2 + "'");
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // Six is the length of "Pages:", and atoi skips the blanks that follow it.
    const int pages = std::atoi(info.c_str() + at + 6);
    // Three departments of 20 employees each give three pages.
    EXPECT_EQ(pages, 3) << "a new page per department";
    const std::string text = testtools::run("pdftotext -layout '" + pdf2 + "' -");
    std::vector<std::string> pageTexts;
    std::stringstream split(text);
    // pdftotext ends each page with a form feed, so splitting there gives one string a page, with
    // page n at index n - 1. The count is asserted next because the loop after it indexes by page
    // number.
    for (std::string page; std::getline(split, page, '\f');) pageTexts.push_back(page);
    ASSERT_GE(pageTexts.size(), size_t(pages));
    for (int n = 1; n <= pages; ++n)
        EXPECT_NE(pageTexts[size_t(n - 1)].find("Page " + std::to_string(n) + " of " + std::to_string(pages)),
                  std::string::npos)
            << pageTexts[size_t(n - 1)];
    // The search position only moves forward, so a name printed before its predecessor in the
    // select is not found and fails the test.
    size_t from = 0;
    for (const std::string& name : this->names()) {
        // The blank after the name keeps "Name1" from matching inside "Name10".
        const size_t found = text.find(name + " ", from);
        ASSERT_NE(found, std::string::npos) << name << " after " << from;
        from = found + name.size();
    }
    EXPECT_NE(text.find(kCyrillic), std::string::npos);
    // The output is thrown away and only the exit code counts. qpdf answers 0 only when it has
    // neither errors nor warnings, so a warning fails here as well.
    EXPECT_EQ(testtools::run("qpdf --check '" + pdf2 + "' >/dev/null 2>&1; echo $?"), "0\n");
}

}  // namespace
