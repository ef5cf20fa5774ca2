// The staff sample's page end to end on both back ends: the program writes the page
// of the retrieved rows, a browser types into a row's controls as a user would
// (focus, change, blur) and presses Update, the post the page would send is caught
// instead, and the program run afresh with that action and context writes it. The
// database read back with its own command-line client holds what was typed and
// every other value as it was; a value the column's validation refuses is told
// through the page's message method and never posted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/db/db_backends.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/command_output.h"
#include "tests/tools/host_binary.h"
#include "tests/tools/scratch_dir.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// The driver's start: a typing helper and the page's post caught in place of sent.
// type(control, text) fires the control's handlers in a user's order.
const char* const kDriverStart = R"(
var submit = document.forms['htmltf_submitForm'], data = document.forms['htmltf_dataForm'];
var posted = null, messages = [];
submit.submit = function () {
  posted = {action: submit.elements['htmltf_action'].value, context: submit.elements['htmltf_context'].value};
};
htmltf.validationMessage = function (text) { messages.push(text); };
function type(control, text) {
  var e = data.elements[control];
  e.dispatchEvent(new FocusEvent('focus'));
  e.value = text;
  e.dispatchEvent(new Event('input'));
  e.dispatchEvent(new Event('change'));
  e.dispatchEvent(new FocusEvent('blur'));
}
)";
const char* const kDriverEnd = R"(
data.elements['update'].click();
tfReport({action: posted ? posted.action : 'none', context: posted ? posted.context : '',
          messages: messages.join('|')});
)";

template <class B>
class StaffWebBrowser : public testtools::ScratchDirTest {
protected:
    StaffWebBrowser() : ScratchDirTest("tabulaform-staffweb-") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        ZVDbiTransaction* t = zvtConnect(spec);
        zvtExec(t, "DROP TABLE IF EXISTS emp");
        zvtExec(t, "DROP TABLE IF EXISTS dept");
        ASSERT_EQ(zvtExec(t, "CREATE TABLE dept (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL)"), 0) << zvtError(t);
        ASSERT_EQ(zvtExec(t, "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL, dept_id INTEGER, "
                             "salary NUMERIC(10,2), hired DATE, rating REAL)"),
                  0)
            << zvtError(t);
        ASSERT_EQ(zvtExec(t, "INSERT INTO dept VALUES (1, 'Sales'), (2, 'Research'), (3, 'Support')"), 0) << zvtError(t);
        std::string values;
        for (int n = 1; n <= 25; ++n) {
            const std::string id = std::to_string(n);
            values += std::string(n > 1 ? ", " : "") + "(" + id + ", 'P" + id + "', " + std::to_string(1 + n % 3) +
                      ", " + (n % 7 == 0 ? "NULL" : std::to_string(2500 + n * 37) + ".25") + ", " +
                      (n % 5 == 0 ? "NULL" : "'2009-03-" + std::string(n < 10 ? "0" : "") + id + "'") + ", " +
                      std::to_string(n % 5) + ".5)";
        }
        ASSERT_EQ(zvtExec(t, "INSERT INTO emp VALUES " + values), 0) << zvtError(t);
        zvshrDbiCommit(t);
        zvshrDbiFreeStatement(t);
    }
    void TearDown() override {
        B::cleanUp();
        ScratchDirTest::TearDown();
    }

    // The staff table as its own client prints it, a row a line.
    std::vector<std::string> table() {
        setenv("TF_STAFF_DB", B::postgres ? pgClusterConninfo().c_str() : spec.substr(7).c_str(), 1);
        const std::string sql = "SELECT id, name, dept_id, salary, hired, rating FROM emp ORDER BY id";
        return lines(testtools::run(B::postgres ? "psql -X -q -At -F '|' -c '" + sql + "' \"$TF_STAFF_DB\""
                                                : "sqlite3 -separator '|' \"$TF_STAFF_DB\" '" + sql + "'"));
    }
    testtools::HostRun program(const std::vector<std::string>& words) {
        std::vector<std::string> all = {TF_SOURCE_DIR "/examples/staff_web.tfs", "--db", spec, "--retrieve"};
        all.insert(all.end(), words.begin(), words.end());
        return testtools::runHostProgram(all);
    }
    // The page the program writes of the retrieved rows, without its byte-order mark.
    std::string savedPage() {
        const std::string file = (dir / "page.html").string();
        const testtools::HostRun saved = program({"--save-as", "html", file});
        EXPECT_EQ(saved.status, 0) << saved.err;
        std::string text = testtools::slurpFile(file);
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        return text;
    }

    std::string spec;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(StaffWebBrowser, Backends);

TYPED_TEST(StaffWebBrowser, WhatIsTypedOnThePageIsWhatTheDatabaseHolds) {
    const std::vector<std::string> before = this->table();
    ASSERT_EQ(before.size(), 25u);
    const std::string page = this->savedPage();

    // Texts that the page's escapes, the context's and the script's must each carry.
    const std::vector<std::string> typed = {"Zed", "~n", "'", "\"", "\\", "</script>", "\xC3\xA9", "a+b", "~' ~~\"\\~"};
    std::vector<testtools::BrowserPage> pages;
    for (size_t i = 0; i < typed.size(); ++i) {
        std::string literal;   // the text as a script string literal
        for (char c : typed[i]) literal += c == '\\' || c == '\'' ? std::string("\\") + c : c == '<' ? std::string("\\x3C") : std::string(1, c);
        pages.push_back({"typed" + std::to_string(i), "",
                         std::string(kDriverStart) + "type('name_1', '" + literal + "');" + kDriverEnd, page});
    }
    pages.push_back({"refused", "", std::string(kDriverStart) + "type('salary_1', '-1');" + kDriverEnd, page});
    auto findings = testtools::runBrowserPages(this->dir, pages, 40000);

    // The refused salary: told with the column's own message, and nothing posted.
    EXPECT_EQ(findings["refused"]["errors"], "");
    EXPECT_EQ(findings["refused"]["messages"], "A salary cannot be negative: -1");
    EXPECT_EQ(findings["refused"]["action"], "none");

    const std::string first = before[1].substr(0, before[1].find('|') + 1);
    const std::string rest = before[1].substr(before[1].find('|', first.size()));
    for (size_t i = 0; i < typed.size(); ++i) {
        auto& found = findings["typed" + std::to_string(i)];
        SCOPED_TRACE(typed[i]);
        EXPECT_EQ(found["errors"], "");
        EXPECT_EQ(found["messages"], "");
        EXPECT_EQ(found["action"], "Update");
        ASSERT_NE(found["context"], "");
        const std::string ctx = (this->dir / "ctx.txt").string();
        std::ofstream(ctx, std::ios::binary) << found["context"];
        const testtools::HostRun applied = this->program({"--html-action", "Update", ctx});
        ASSERT_EQ(applied.status, 0) << applied.err << "\ncontext: " << found["context"];
        std::vector<std::string> expected = before;
        expected[1] = first + typed[i] + rest;
        EXPECT_EQ(this->table(), expected) << "context: " << found["context"];
    }
}

}  // namespace
