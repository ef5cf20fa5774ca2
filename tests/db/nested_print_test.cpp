// The three-level sample printed through the host program on both back ends: the
// departments, each followed by exactly its staff and each employee by exactly its
// orders, in the order the database's own selects give them, none lost or doubled
// where a page breaks, and no word below the page's bottom margin; the PDF read by an
// independent reader (pdfinfo, pdftotext).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/db/db_backends.h"
#include "tests/tools/command_output.h"
#include "tests/tools/host_binary.h"

namespace {

namespace fs = std::filesystem;

// One printed line of the sample: its kind and id ("Employee 5").
using Line = std::pair<std::string, std::string>;

template <class B>
class NestedPrint : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        // A folder of the process's own: the tests of the suite run side by side.
        dir = fs::path(::testing::TempDir()) / ("tf_nested_print_" + std::string(B::postgres ? "pg_" : "sqlite_") +
                                                std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        t = zvtConnect(spec);
        for (const char* table : {"orders", "emp", "dept"}) zvtExec(t, std::string("DROP TABLE IF EXISTS ") + table);
        exec("CREATE TABLE dept (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL)");
        exec("CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL, dept_id INTEGER)");
        exec("CREATE TABLE orders (id INTEGER PRIMARY KEY, emp_id INTEGER, placed DATE NOT NULL, "
             "amount NUMERIC(12,2) NOT NULL)");
        // The sample database's rows: five departments, 300 staff, 400 orders.
        exec("INSERT INTO dept VALUES (1, 'Sales'), (2, 'Research'), (3, 'Support'), (4, 'Finance'), "
             "(5, 'Logistics')");
        const char* names[] = {"Ann", "bo", "Cy", "dan", "Eva", "fin", "Gus", "hal", "Ida", "jo"};
        std::string emp = "INSERT INTO emp VALUES ";
        for (int i = 1; i <= 300; ++i)
            emp += (i > 1 ? ", (" : "(") + std::to_string(i) + ", '" + names[i % 10] + "-" + std::to_string(i) +
                   "', " + std::to_string(1 + i % 5) + ")";
        exec(emp);
        std::string orders = "INSERT INTO orders VALUES ";
        for (int i = 1; i <= 400; ++i) {
            char row[96];
            std::snprintf(row, sizeof row, "%s(%d, %d, '2024-%02d-%02d', %d.5)", i > 1 ? ", " : "", i,
                          1 + (i * 7) % 300, 1 + i % 12, 1 + i % 28, 10 + (i * 53) % 990);
            orders += row;
        }
        exec(orders);
        zvshrDbiCommit(t);
    }
    void TearDown() override {
        if (t) zvshrDbiFreeStatement(t);
        fs::remove_all(dir);
        B::cleanUp();
    }
    void exec(const std::string& sql) { ASSERT_EQ(zvtExec(t, sql), 0) << zvtError(t); }

    // The lines the selects give: each department, its staff, each one's orders.
    std::vector<Line> expectedLines() {
        std::vector<Line> lines;
        for (const auto& d : zvtRows(t, "SELECT id FROM dept ORDER BY id")) {
            lines.emplace_back("Department", d[0]);
            for (const auto& e : zvtRows(t, "SELECT id FROM emp WHERE dept_id = " + d[0] + " ORDER BY id")) {
                lines.emplace_back("Employee", e[0]);
                for (const auto& o : zvtRows(t, "SELECT id FROM orders WHERE emp_id = " + e[0] + " ORDER BY id"))
                    lines.emplace_back("Order", o[0]);
            }
        }
        return lines;
    }

    // The three sample reports kept in one library; empty when one fails.
    std::string saveLibrary() {
        const std::string examples = std::string(TF_SOURCE_DIR) + "/examples/";
        const std::string library = (dir / "sample.tfl").string();
        for (const char* name : {"dept_orders", "dept_staff", "departments"}) {
            const testtools::HostRun saved =
                testtools::runHostProgram({examples + name + ".tfs", "--save-library", library, name});
            EXPECT_EQ(saved.status, 0) << name << saved.err;
            if (saved.status != 0) return {};
        }
        return library;
    }

    std::string spec;
    fs::path dir;
    ZVDbiTransaction* t = nullptr;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) { return T::postgres ? "PostgreSQL" : "SQLite"; }
};
TYPED_TEST_SUITE(NestedPrint, Backends, BackendNames);

TYPED_TEST(NestedPrint, TheThreeLevelSamplePrintsEachDepartmentWithExactlyItsStaffAndOrders) {
    const std::string examples = std::string(TF_SOURCE_DIR) + "/examples/";
    const std::string library = this->saveLibrary(), pdf = (this->dir / "sample.pdf").string();
    ASSERT_FALSE(library.empty());
    const testtools::HostRun printed = testtools::runHostProgram(
        {examples + "blank.tfs", "--load-library", library, "departments", "--db", this->spec, "--retrieve", "--print",
         pdf});
    ASSERT_EQ(printed.status, 0) << printed.err;
    const std::string info = testtools::run("pdfinfo '" + pdf + "'");
    const int pages = std::atoi(info.substr(info.find("Pages:") + 6).c_str());
    ASSERT_GT(pages, 1) << printed.err;   // the rows cross page breaks

    std::vector<Line> lines;
    std::istringstream text(testtools::run("pdftotext -layout '" + pdf + "' -"));
    const std::regex line(R"(^\s*(Department|Employee|Order)\s*(\d+)\b.*)");
    for (std::string l; std::getline(text, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line)) lines.emplace_back(m[1], m[2]);
    }
    const std::vector<Line> expected = this->expectedLines();
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], expected[i]) << "line " << i;
    }

    // A4, 841.8 points down, with the default quarter-inch margin at the bottom.
    const std::string boxes = testtools::run("pdftotext -bbox '" + pdf + "' -");
    const std::regex bottom(R"re(yMax="([0-9.]+)")re");
    int words = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), bottom); it != std::sregex_iterator(); ++it) {
        ++words;
        EXPECT_LE(std::atof((*it)[1].str().c_str()), 841.8 - 18 + 0.5);
    }
    EXPECT_GT(words, int(expected.size()));
}

// Each department is taller than a page: the preview counts the pages the printed
// PDF has and shows each of them, not the first page of a department again.
TYPED_TEST(NestedPrint, ThePreviewPagesThroughDepartmentsTallerThanAPage) {
    const std::string examples = std::string(TF_SOURCE_DIR) + "/examples/";
    const std::string library = this->saveLibrary(), pdf = (this->dir / "preview.pdf").string();
    ASSERT_FALSE(library.empty());
    const std::vector<std::string> report = {examples + "blank.tfs", "--load-library", library, "departments",
                                             "--db", this->spec, "--retrieve"};
    auto withActions = [&](std::vector<std::string> actions) {
        actions.insert(actions.begin(), report.begin(), report.end());
        return actions;
    };
    const testtools::HostRun printed = testtools::runHostProgram(withActions({"--print", pdf}));
    ASSERT_EQ(printed.status, 0) << printed.err;
    const std::string info = testtools::run("pdfinfo '" + pdf + "'");
    const int pages = std::atoi(info.substr(info.find("Pages:") + 6).c_str());
    ASSERT_GT(pages, 5) << "every department fills more than one page";

    std::vector<std::string> actions;
    for (int page = 1; page <= pages; ++page) {
        actions.insert(actions.end(),
                       {"--preview-png", (this->dir / ("page" + std::to_string(page) + ".png")).string(),
                        std::to_string(page)});
    }
    actions.insert(actions.end(), {"--describe", "evaluate('pagecount()',1)"});
    const testtools::HostRun previewed = testtools::runHostProgram(withActions(actions));
    ASSERT_EQ(previewed.status, 0) << previewed.err;
    EXPECT_EQ(previewed.out, std::to_string(pages) + "\n");
    std::vector<std::string> pictures;
    for (int page = 1; page <= pages; ++page) {
        const std::string picture =
            testtools::slurpFile((this->dir / ("page" + std::to_string(page) + ".png")).string());
        ASSERT_FALSE(picture.empty()) << "page " << page;
        for (size_t before = 0; before < pictures.size(); ++before)
            EXPECT_NE(picture, pictures[before]) << "page " << page << " shows page " << before + 1;
        pictures.push_back(picture);
    }
}

}  // namespace
