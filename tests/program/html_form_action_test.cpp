// The host program's --html-form: the retrieved staff as the plain input form, each
// control holding the item's display text as python's HTML parser reads it (the
// texts --data prints), the rows and columns asked for, the form posting to its
// action, and a graph-style report refused.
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

// Prints the form's action (or "-"), then one line per row of controls: their
// values joined by tabs, each row the controls named NAME_ROW with the same ROW.
const char* const kReadForm = R"(import html.parser, sys
class Form(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.action = '-'; self.rows = {}; self.order = []
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'form': self.action = a.get('action')
        if tag == 'input':
            row = a['name'].rsplit('_', 1)[1]
            if row not in self.rows: self.rows[row] = []; self.order.append(row)
            self.rows[row].append(a.get('value', ''))
f = Form(); f.feed(open(sys.argv[1], encoding='utf-8').read()); f.close()
print(f.action)
for row in f.order: print(row + ':' + '\t'.join(f.rows[row]))
)";

class HtmlFormAction : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tf_html_form_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "sample.db").string();
        std::ifstream script(TF_SOURCE_DIR "/examples/sample.sql");
        std::stringstream text;
        text << script.rdbuf();
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, text.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
        std::ofstream(dir / "form.py") << kReadForm;
    }
    void TearDown() override { fs::remove_all(dir); }

    testtools::HostRun Run(const std::string& definition, const std::vector<std::string>& form) {
        std::vector<std::string> words{definition, "--db", "sqlite:" + db, "--retrieve", "--html-form",
                                       (dir / "form.html").string()};
        words.insert(words.end(), form.begin(), form.end());
        return programtest::runInProcess(words);
    }
    // The form as kReadForm prints it.
    std::string Form() {
        return testtools::run("python3 '" + (dir / "form.py").string() + "' '" + (dir / "form.html").string() +
                              "' 2>&1");
    }

    fs::path dir;
    std::string db;
};

TEST_F(HtmlFormAction, TheRowsAskedForAreTheFormsControls) {
    const std::string staff = TF_SOURCE_DIR "/examples/staff_edit.tfs";
    const auto data = programtest::runInProcess({staff, "--db", "sqlite:" + db, "--retrieve", "--data"});
    ASSERT_EQ(data.status, 0) << data.err;
    std::vector<std::string> lines;
    std::istringstream in(data.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 6u);
    const auto expected = [&](const std::string& action, size_t first, size_t last) {
        std::string text = action + "\n";
        for (size_t row = first; row <= last; ++row) text += std::to_string(row - 1) + ":" + lines[row - 1] + "\n";
        return text;
    };
    struct Case {
        std::vector<std::string> args;
        std::string form;
    };
    const Case cases[] = {
        {{""}, expected("-", 1, lines.size())},
        {{"", "0", "0"}, expected("-", 1, lines.size())},
        {{"post.cgi", "3", "5"}, expected("post.cgi", 3, 5)},
        // A last column of 0 bounds the columns at the 1000th.
        {{"", "3", "5", "0", "0"}, expected("-", 3, 5)},
    };
    for (const Case& c : cases) {
        const auto run = Run(staff, c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Form(), c.form) << c.args.size();
    }
}

TEST_F(HtmlFormAction, AGraphStyleReportHasNoForm) {
    const std::string graph = (dir / "graph.tfs").string();
    std::ofstream(graph) << "release 11;\r\ntabulaform(units=1 processing=3)\r\ndetail(height=20)\r\n"
                            "table(column=(type=long name=id dbname=\"emp.id\") retrieve=\"select id from emp\")\r\n"
                            "column(band=detail id=1 name=id x=\"0\" y=\"0\" height=\"16\" width=\"40\")\r\n";
    const auto run = Run(graph, {""});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("--html-form: -5"), std::string::npos) << run.err;
    // Bounds come in pairs of numbers.
    EXPECT_NE(Run(TF_SOURCE_DIR "/examples/staff_edit.tfs", {"", "3"}).status, 0);
    EXPECT_NE(Run(TF_SOURCE_DIR "/examples/staff_edit.tfs", {"", "3", "x"}).status, 0);
}

}  // namespace
