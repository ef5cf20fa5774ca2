// The host program's --save-as html and htmltable of a report with nested reports:
// each department's staff stands in a table inside its row and each employee's
// orders in a table inside that, as python's HTML parser reads the page, the same
// rows sqlite3 selects for each parent; libxml2 finds nothing to complain of.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/attach_settings.h"
#include "tests/program/in_process_run.h"
#include "tests/tools/browser_pages.h"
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

// On a positioned page (HTML 4.0 for Internet Explorer 6) each nested child stands
// in a box of its parent's band: every employee of the database shows, in order,
// after its department.
TEST_F(HtmlPageActions, NestedReportsStandInTheirParentsBandsOnAPositionedPage) {
    std::ifstream in(TF_SOURCE_DIR "/examples/departments.tfs", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf() << "htmlgen(browser=\"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)\")\r\n";
    const fs::path definition = dir / "departments40.tfs";
    std::ofstream(definition, std::ios::binary) << text.str();
    ASSERT_EQ(programtest::runInProcess({definition.string(), "--save-library", library, "departments"}).status, 0);
    const std::string page = (dir / "positioned.html").string();
    const auto saved = programtest::runInProcess({TF_SOURCE_DIR "/examples/blank.tfs", "--load-library", library,
                                                  "departments", "--db", "sqlite:" + db, "--retrieve", "--save-as",
                                                  "html", page});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(testtools::run("xmllint --html --noout '" + page + "' 2>&1"), "");
    std::ofstream(dir / "texts.py") << R"(import html.parser, sys
class Texts(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.texts = []; self.style = False
    def handle_starttag(self, tag, attrs): self.style = tag == 'style'
    def handle_endtag(self, tag): self.style = False
    def handle_data(self, data):
        if data.strip() and not self.style: self.texts.append(data.strip())
t = Texts(); t.feed(open(sys.argv[1], encoding='utf-8-sig').read()); print(' '.join(t.texts))
)";
    const std::string shown = testtools::run("python3 '" + (dir / "texts.py").string() + "' '" + page + "'");
    size_t at = 0;
    int employees = 0;
    for (const std::string& dept : select("Department", "select id, name from dept order by id")) {
        at = shown.find(dept, at);
        ASSERT_NE(at, std::string::npos) << dept;
        const std::string deptId = dept.substr(11, dept.find(' ', 11) - 11);
        for (const std::string& emp :
             select("Employee", "select id, name from emp where dept_id = " + deptId + " order by id")) {
            at = shown.find(emp, at);
            ASSERT_NE(at, std::string::npos) << emp;
            ++employees;
        }
    }
    EXPECT_GT(employees, 10);
    EXPECT_NE(testtools::run("grep -c 'position:absolute' '" + page + "'"), "0\n");
}

}  // namespace

namespace {

// Prints the texts of each table row's cells, a tab between them, one row a line
// (rows of empty cells, as the sizing row, left out).
const char* const kReadCells = R"(import html.parser, re, sys
class Cells(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.row = None; self.inside = False
    def handle_starttag(self, tag, attrs):
        if tag == 'tr': self.row = []
        elif tag in ('td', 'th') and self.row is not None: self.row.append(''); self.inside = True
    def handle_endtag(self, tag):
        if tag in ('td', 'th'): self.inside = False
        elif tag == 'tr' and self.row is not None:
            if any(c.strip() for c in self.row): print('\t'.join(self.row))
            self.row = None
    def handle_data(self, data):
        if self.inside and self.row: self.row[-1] += data
class Bands(html.parser.HTMLParser):
    # A positioned page: each band SPAN is a row, its object SPANs the cells, in
    # the order of their left edges.
    def __init__(self):
        super().__init__(); self.depth = 0; self.row = None; self.cell = None
    def handle_starttag(self, tag, attrs):
        if tag != 'span': return
        self.depth += 1
        if self.depth == 1: self.row = []
        elif self.depth == 2:
            m = re.search(r'left:\s*(-?[0-9.]+)', dict(attrs).get('style') or '')
            self.cell = [float(m.group(1)) if m else 0.0, '']; self.row.append(self.cell)
    def handle_endtag(self, tag):
        if tag != 'span': return
        self.depth -= 1
        if self.depth == 1: self.cell = None
        elif self.depth == 0:
            texts = [t for _, t in sorted(self.row, key=lambda c: c[0])]
            if any(t.strip() for t in texts): print('\t'.join(texts))
    def handle_data(self, data):
        if self.cell is not None: self.cell[1] += data
page = open(sys.argv[1], encoding='utf-8-sig').read()
c = Cells() if re.search('<td', page, re.I) else Bands(); c.feed(page)
)";

// The example with settings blocks added, written beside the test's files.
std::string withBlocks(const fs::path& dir, const std::string& name, const std::string& blocks) {
    std::ifstream in(TF_SOURCE_DIR "/examples/" + name + ".tfs", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf() << blocks;
    const fs::path path = dir / (name + "_" + std::to_string(std::hash<std::string>()(blocks)) + ".tfs");
    std::ofstream(path, std::ios::binary) << text.str();
    return path.string();
}

}  // namespace

// The examples saved as tables for no browser, with style sheets and for Netscape 4's
// style sheets: libxml2 takes every page, the cells of an editable report hold the
// rows exactly as --data prints them, and Chromium loads every page (one run for
// all) without error, with one rule per class its cells use.
TEST_F(HtmlPageActions, TheExamplesSaveAsPagesEveryReaderTakes) {
    std::ofstream(dir / "cells.py") << kReadCells;
    const std::vector<std::string> settings = {
        "", "htmltable(generatecss=\"yes\")\r\n",
        "htmltable(generatecss=\"yes\")\r\nhtmlgen(browser=\"Mozilla/4.7 [en] (Win98; U)\")\r\n",
        // HTML 4.0: the positioned layout, a grid through the 4.0 writer.
        "htmlgen(browser=\"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)\")\r\n",
        "htmlgen(browser=\"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) HeadlessChrome/120.0 "
        "Safari/537.36\")\r\n"};
    std::vector<testtools::BrowserPage> pages;
    int number = 0;
    for (const char* name : {"staff_edit", "staff_report", "dept_tree", "orders_crosstab"}) {
        for (const std::string& blocks : settings) {
            const std::string definition = withBlocks(dir, name, blocks);
            const std::string page = (dir / ("page" + std::to_string(number) + ".html")).string();
            const auto saved = programtest::runInProcess(
                {definition, "--db", "sqlite:" + db, "--retrieve", "--save-as", "htmltable", page});
            ASSERT_EQ(saved.status, 0) << name << blocks << saved.err;
            EXPECT_EQ(testtools::run("xmllint --html --noout '" + page + "' 2>&1"), "") << name << blocks;
            if (std::string(name) == "staff_edit") {
                const auto data = programtest::runInProcess({definition, "--db", "sqlite:" + db, "--retrieve", "--data"});
                std::istringstream read(testtools::run("python3 '" + (dir / "cells.py").string() + "' '" + page + "'")),
                    printed(data.out);
                std::string cells, line;
                size_t rows = 0;
                while (std::getline(printed, line)) {
                    ++rows;
                    if (!std::getline(read, cells) || cells != line) {
                        ADD_FAILURE() << blocks << "row " << rows << ": --data " << line << ", page " << cells;
                        break;
                    }
                }
                EXPECT_GT(rows, 100u);
            }
            std::ifstream in(page, std::ios::binary);
            std::stringstream body;
            body << in.rdbuf();
            pages.push_back({"p" + std::to_string(number), "",
                             "var sheet = document.querySelector('style') ? document.querySelector('style').sheet : null,"
                             " used = {};\n"
                             "document.querySelectorAll('[class]').forEach(function (e) { used[e.className] = 1; });\n"
                             "tfReport({rules: String(sheet ? sheet.cssRules.length : 0),"
                             " used: String(Object.keys(used).length),"
                             " cells: String(document.querySelectorAll('td, th, span').length)});",
                             body.str()});
            ++number;
        }
    }
    const auto findings = testtools::runBrowserPages(dir, pages);
    for (const auto& page : pages) {
        if (!findings.count(page.name)) continue;
        std::map<std::string, std::string> found = findings.at(page.name);
        EXPECT_EQ(found["errors"], "") << page.name;
        EXPECT_EQ(found["rules"], found["used"]) << page.name;
        EXPECT_NE(found["cells"], "0") << page.name;
    }
}

// A nested child that names no page object of its own takes the parent's name, "_"
// and the nested object's name: its classes carry that name. On a parent page with a
// style sheet the children's rules join the page's one STYLE block; on one without,
// each child's block stands without an ID (the page holds one per parent row), so no
// ID repeats.
TEST_F(HtmlPageActions, ANestedChildIsNamedAfterItsParentAndItsObject) {
    std::ifstream staffIn(TF_SOURCE_DIR "/examples/dept_staff.tfs", std::ios::binary),
        parentIn(TF_SOURCE_DIR "/examples/departments.tfs", std::ios::binary);
    std::stringstream staff, parent;
    staff << staffIn.rdbuf() << "htmltable(generatecss=\"yes\")\r\n";
    parent << parentIn.rdbuf() << "htmlgen(objectName=\"dept\")\r\n";
    std::string parentText = parent.str();
    parentText.replace(parentText.find("report(band=detail"), 18, "report(band=detail name=staff");
    std::ofstream(dir / "dept_staff.tfs", std::ios::binary) << staff.str();
    for (const bool pageSheet : {false, true}) {
        std::ofstream(dir / "departments.tfs", std::ios::binary)
            << parentText << (pageSheet ? "htmltable(generatecss=\"yes\")\r\n" : "");
        const std::string named = (dir / ("named" + std::to_string(pageSheet) + ".tfl")).string();
        for (const auto& [name, path] : std::vector<std::pair<std::string, std::string>>{
                 {"dept_orders", TF_SOURCE_DIR "/examples/dept_orders.tfs"},
                 {"dept_staff", (dir / "dept_staff.tfs").string()},
                 {"departments", (dir / "departments.tfs").string()}}) {
            const auto saved = programtest::runInProcess({path, "--save-library", named, name});
            ASSERT_EQ(saved.status, 0) << name << saved.err;
        }
        const std::string page = (dir / "named.html").string();
        const auto saved = programtest::runInProcess({TF_SOURCE_DIR "/examples/blank.tfs", "--load-library", named,
                                                      "departments", "--db", "sqlite:" + db, "--retrieve",
                                                      "--save-as", "htmltable", page});
        ASSERT_EQ(saved.status, 0) << saved.err;
        std::ifstream in(page, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string html = text.str();
        size_t blocks = 0;
        for (size_t at = html.find("<STYLE"); at != std::string::npos; at = html.find("<STYLE", at + 1)) ++blocks;
        if (pageSheet) {
            EXPECT_EQ(blocks, 1u);
            EXPECT_EQ(html.find("<STYLE ID=\"dept_stylesheet\""), html.find("<STYLE"));
            EXPECT_NE(html.find("\r\n.dept-staff"), std::string::npos);
        } else {
            EXPECT_GT(blocks, 3u);
            EXPECT_EQ(html.find("<STYLE ID="), std::string::npos);
        }
        EXPECT_NE(html.find(" CLASS=dept-staff"), std::string::npos) << pageSheet;
        EXPECT_EQ(html.find("htmltf"), std::string::npos) << "no part of the page takes the default name";
        EXPECT_EQ(testtools::run("xmllint --html --noout '" + page + "' 2>&1"), "") << pageSheet;
    }
}

namespace {

// With HTMLEnhancedGrid on, the crosstab on an HTML 4.0 page is a grid of a cell per
// sheet column: a heading over several columns spans them, and those columns are not
// written again; every reader still takes the page.
TEST_F(HtmlPageActions, TheEnhancedCrosstabSpansItsHeadingsOverTheirColumns) {
    const int32_t kept = tfHtmlEnhancedGrid;
    tfHtmlEnhancedGrid = 1;
    const std::string definition =
        withBlocks(dir, "orders_crosstab", "htmlgen(browser=\"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)\")\r\n");
    const std::string page = (dir / "crosstab.html").string();
    const auto saved =
        programtest::runInProcess({definition, "--db", "sqlite:" + db, "--retrieve", "--save-as", "htmltable", page});
    tfHtmlEnhancedGrid = kept;
    ASSERT_EQ(saved.status, 0) << saved.err;
    std::ifstream in(page, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string html = text.str();
    EXPECT_NE(html.find("<TD HEIGHT=100%><TABLE HEIGHT=100% CELLSPACING=1>"), std::string::npos) << html;
    EXPECT_NE(html.find("<TD HEIGHT=100% COLSPAN="), std::string::npos) << html;
    EXPECT_EQ(testtools::run("xmllint --html --noout '" + page + "' 2>&1"), "");
}

}  // namespace

namespace {

// Prints each element's tag and its attribute names, one element a line, in
// document order.
const char* const kReadMarkup = R"(import html.parser, sys
class Markup(html.parser.HTMLParser):
    def handle_starttag(self, tag, attrs):
        print(tag + ' ' + ' '.join(sorted(name for name, _ in attrs)))
Markup().feed(open(sys.argv[1], encoding='utf-8-sig').read())
)";

// A page object name from the settings that holds quotes, markup and parentheses
// reaches ids, classes and the event attributes' script as a plain script name: the
// page has the elements and attributes of the same page under an ordinary name, and
// Chromium runs every event of it without a script error.
TEST_F(HtmlPageActions, AHostileObjectNameAddsNoMarkupOrScript) {
    std::ofstream(dir / "markup.py") << kReadMarkup;
    const std::string hostile = "x~\" onmouseover=~\"evil()' <i>)(";
    std::vector<testtools::BrowserPage> pages;
    // The table with its style sheet names its classes and STYLE block after the
    // object; the positioned page's bands call the client object in their events.
    const struct {
        std::string layout;
        bool events;
    } layouts[] = {{"htmltable(generatecss=\"yes\")\r\nhtmlgen(", false}, {"htmlgen(htmlVersion=\"4.0\" ", true}};
    std::vector<bool> eventful;
    for (const auto& [layout, events] : layouts) {
        std::string markup[2];
        for (int named = 0; named < 2; ++named) {
            const std::string definition =
                withBlocks(dir, "staff_edit", layout + "objectName=\"" + (named ? hostile : "plain") + "\")\r\n");
            const std::string page = (dir / ("object" + std::to_string(pages.size()) + ".html")).string();
            const auto saved = programtest::runInProcess(
                {definition, "--db", "sqlite:" + db, "--retrieve", "--save-as", "html", page});
            ASSERT_EQ(saved.status, 0) << layout << saved.err;
            markup[named] = testtools::run("python3 '" + (dir / "markup.py").string() + "' '" + page + "'");
            if (!named) continue;
            EXPECT_EQ(testtools::run("xmllint --html --noout '" + page + "' 2>&1"), "") << layout;
            std::ifstream in(page, std::ios::binary);
            std::stringstream body;
            body << in.rdbuf();
            eventful.push_back(events);
            pages.push_back({"hostile" + std::to_string(pages.size()), "",
                             "var events = 0;\n"
                             "document.querySelectorAll('[onclick]').forEach(function (e) {\n"
                             "  ++events; e.dispatchEvent(new MouseEvent('click', {bubbles: false}));\n"
                             "});\n"
                             "tfReport({events: String(events)});",
                             body.str()});
        }
        EXPECT_NE(markup[0], "") << layout;
        EXPECT_EQ(markup[1], markup[0]) << layout;
    }
    const auto findings = testtools::runBrowserPages(dir, pages);
    for (size_t p = 0; p < pages.size(); ++p) {
        ASSERT_TRUE(findings.count(pages[p].name)) << pages[p].name;
        std::map<std::string, std::string> found = findings.at(pages[p].name);
        EXPECT_EQ(found["errors"], "") << pages[p].name;
        EXPECT_EQ(found["events"] != "0", eventful[p]) << pages[p].name << " fires the page's own events";
    }
}

}  // namespace
