// The staff sample as an interactive page: --save-as html writes one page of ten rows
// with its submit form posting to the self link, the page's context and a client row
// object per row holding the database's values, and the page runs in a browser
// without a script error. After a posted PageNext the page written is the next ten.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/program/in_process_run.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The forms and hidden fields of a page as python's HTML parser reads them.
const char* const kReadForms = R"(import html.parser, sys
class Forms(html.parser.HTMLParser):
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'form': print('form', a.get('name'), a.get('method'), a.get('action'))
        elif tag == 'input': print('input', a.get('type'), a.get('name'), a.get('value'))
Forms().feed(open(sys.argv[1], encoding='utf-8-sig').read())
)";

class StaffWebPage : public testtools::ScratchDirTest {
protected:
    StaffWebPage() : ScratchDirTest("tf_staff_web_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        db = (dir / "sample.db").string();
        std::ifstream script(TF_SOURCE_DIR "/examples/sample.sql");
        std::stringstream text;
        text << script.rdbuf();
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, text.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }
    std::string db;
};

TEST_F(StaffWebPage, IsOnePageOfRowsThatRunsInABrowser) {
    const std::string page = (dir / "page.html").string();
    const auto saved = programtest::runInProcess({TF_SOURCE_DIR "/examples/staff_web.tfs", "--db", "sqlite:" + db,
                                                  "--retrieve", "--save-as", "html", page});
    ASSERT_EQ(saved.status, 0) << saved.err;
    std::ofstream(dir / "forms.py") << kReadForms;
    const std::string forms = testtools::run("python3 '" + (dir / "forms.py").string() + "' '" + page + "' 2>&1");
    EXPECT_EQ(forms.substr(0, forms.find("input text")),
              "form htmltf_submitForm POST staff.cgi\n"
              "input hidden htmltf_action none\n"
              "input hidden htmltf_context \n"
              "form htmltf_dataForm  \n"
              "input button update Update\n"
              "input button next Next\n"
              "input button prior Prior\n"
              "input button insert Insert\n"
              "input button remove Delete\n");
    // Six columns' controls for each of the page's ten rows, holding their display texts.
    EXPECT_NE(forms.find("input text name_1 Cy-2\n"), std::string::npos) << forms;
    EXPECT_NE(forms.find("input text rating_9 1\n"), std::string::npos) << forms;
    EXPECT_EQ(forms.find("_10 "), std::string::npos) << forms;

    std::ifstream in(page, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // Ten rows of the page, the first ten of the database.
    size_t rows = 0;
    for (size_t at = text.find("] = new HTTF_RowClass(\""); at != std::string::npos; at = text.find("] = new HTTF_RowClass(\"", at + 1))
        ++rows;
    EXPECT_EQ(rows, 10u);

    const std::string driver = R"(
var r = htmltf.rows[1];
tfReport({row: JSON.stringify([r[1], r[2], r[3], r[4]]), key: r.key,
          context: htmltf.context.substring(0, 11), forms: String(document.forms.length)});)";
    auto findings = testtools::runBrowserPages(dir, {{"page", "", driver, text}});
    EXPECT_EQ(findings["page"]["errors"], "");
    const std::string second =
        testtools::run("sqlite3 '" + db + "' \"select e.id, e.name, d.name, e.salary from emp e join dept d on "
                       "d.id = e.dept_id order by e.id limit 1 offset 1\"");
    EXPECT_EQ(second.substr(0, 2), "2|") << second;
    EXPECT_EQ(findings["page"]["key"], "((1 0 '2'))");
    EXPECT_EQ(findings["page"]["context"], "(htmltf 0)(");
    EXPECT_EQ(findings["page"]["forms"], "2");
    // The row's values as the database holds them.
    std::string expected = "[";
    std::istringstream fields(second.substr(0, second.find('\n')));
    std::string field;
    for (int i = 0; std::getline(fields, field, '|'); ++i)
        expected += (i ? "," : "") + (i == 1 || i == 2 ? "\"" + field + "\"" : field);
    EXPECT_EQ(findings["page"]["row"], expected + "]");
}

TEST_F(StaffWebPage, APostedPageNextWritesTheNextTenRows) {
    const std::string page = (dir / "page.html").string(), empty = (dir / "empty.txt").string();
    std::ofstream(empty).close();
    const auto saved = programtest::runInProcess({TF_SOURCE_DIR "/examples/staff_web.tfs", "--db", "sqlite:" + db,
                                                  "--retrieve", "--html-action", "PageNext", empty, "--save-as",
                                                  "html", page});
    ASSERT_EQ(saved.status, 0) << saved.err;
    std::ofstream(dir / "forms.py") << kReadForms;
    const std::string forms = testtools::run("python3 '" + (dir / "forms.py").string() + "' '" + page + "' 2>&1");
    // The name controls of the page, by their row, as the database holds rows 11 to 20.
    std::string shown;
    std::istringstream in(forms);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("input text name_", 0) == 0) shown += line.substr(16) + "\n";
    const std::string expected = testtools::run(
        "sqlite3 '" + db + "' \"select (id - 1) || ' ' || name from emp order by id limit 10 offset 10\"");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.substr(0, 3), "10 ") << shown;
}

}  // namespace
