// The host program's --save-as html and htmltable of a report with nested reports:
// each department's staff stands in a table inside its row and each employee's
// orders in a table inside that, as python's HTML parser reads the page, the same
// rows sqlite3 selects for each parent; libxml2 finds nothing to complain of.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/in_process_run.h"
#include "tests/tools/command_output.h"

namespace fs = std::filesystem;

namespace {

// Prints the rows of every table in document order, "LABEL cell cell ..." for a row
// whose first text is Department, Employee or Order, each row's cells its own (the
// texts of tables nested in it belong to their own rows).
const char* const kReadRows = R"(import html.parser, sys
class Rows(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tables = []
    def handle_starttag(self, tag, attrs):
        if tag == 'table': self.tables.append({'row': None})
        elif tag == 'tr' and self.tables: self.tables[-1]['row'] = []
        elif tag in ('td', 'th') and self.tables and self.tables[-1]['row'] is not None:
            self.tables[-1]['row'].append('')
    def handle_endtag(self, tag):
        if tag == 'table' and self.tables: self.tables.pop()
        elif tag == 'tr' and self.tables:
            row = [c.strip() for c in (self.tables[-1]['row'] or []) if c.strip()]
            if row and row[0] in ('Department', 'Employee', 'Order'): print(' '.join(row))
            self.tables[-1]['row'] = None
    def handle_data(self, data):
        if self.tables and self.tables[-1]['row']: self.tables[-1]['row'][-1] += data
r = Rows()
r.feed(open(sys.argv[1], encoding='utf-8-sig').read())
)";

class HtmlPageActions : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tf_html_page_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "sample.db").string();
        std::ifstream script(TF_SOURCE_DIR "/examples/sample.sql");
        std::stringstream text;
        text << script.rdbuf();
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, text.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        std::ofstream(dir / "rows.py") << kReadRows;
        library = (dir / "dept.tfl").string();
        for (const char* name : {"dept_orders", "dept_staff", "departments"}) {
            const auto saved = programtest::runInProcess(
                {TF_SOURCE_DIR "/examples/" + std::string(name) + ".tfs", "--save-library", library, name});
            ASSERT_EQ(saved.status, 0) << name << saved.err;
        }
    }
    void TearDown() override {
        sqlite3_close(handle);
        fs::remove_all(dir);
    }
    // The rows of a select, each "LABEL value value ..." of its columns.
    std::vector<std::string> select(const std::string& label, const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row = label;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                row += std::string(" ") + reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }

    fs::path dir;
    std::string db, library;
    sqlite3* handle = nullptr;
};

TEST_F(HtmlPageActions, NestedReportsStandInTheirParentsRows) {
    // What the page must show, parent by parent, from the database itself.
    std::string expected;
    for (const std::string& dept : select("Department", "select id, name from dept order by id")) {
        expected += dept + "\n";
        const std::string deptId = dept.substr(11, dept.find(' ', 11) - 11);
        for (const std::string& emp : select("Employee", "select id, name from emp where dept_id = " + deptId +
                                                             " order by id")) {
            expected += emp + "\n";
            const std::string empId = emp.substr(9, emp.find(' ', 9) - 9);
            for (const std::string& order : select("Order", "select id from orders where emp_id = " + empId +
                                                                 " order by id"))
                expected += order + "\n";
        }
    }
    ASSERT_NE(expected.find("\nOrder "), std::string::npos) << expected;
    for (const char* type : {"html", "htmltable"}) {
        const std::string page = (dir / (std::string(type) + ".html")).string();
        const auto saved = programtest::runInProcess({TF_SOURCE_DIR "/examples/blank.tfs", "--load-library", library,
                                                      "departments", "--db", "sqlite:" + db, "--retrieve",
                                                      "--save-as", type, page});
        ASSERT_EQ(saved.status, 0) << saved.err;
        EXPECT_EQ(testtools::run("xmllint --html --noout '" + page + "' 2>&1"), "") << type;
        std::string read = testtools::run("python3 '" + (dir / "rows.py").string() + "' '" + page + "' 2>&1");
        // Orders show their id, date and amount; the database's id is what is compared.
        std::string ids;
        std::istringstream lines(read);
        for (std::string line; std::getline(lines, line);)
            ids += (line.rfind("Order ", 0) == 0 ? line.substr(0, line.find(' ', 6)) : line) + "\n";
        EXPECT_EQ(ids, expected) << type;
    }
}

}  // namespace
