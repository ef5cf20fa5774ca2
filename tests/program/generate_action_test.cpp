// The host program's --generate: the generated definition printed, compiled and made
// the report that later actions retrieve into; and its failures, each told.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "tests/program/in_process_run.h"

namespace fs = std::filesystem;

namespace {

using Outcome = testtools::HostRun;

Outcome run(std::vector<std::string> words) {
    words.insert(words.begin(), TF_SOURCE_DIR "/examples/blank.tfs");
    return programtest::runInProcess(words);
}

size_t lines(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

class GenerateAction : public ::testing::Test {
protected:
    fs::path dir;
    std::string db;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("tf_generate_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = "sqlite:" + (dir / "sample.db").string();
        std::ifstream script(TF_SOURCE_DIR "/examples/sample.sql");
        std::stringstream text;
        text << script.rdbuf();
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "sample.db").c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, text.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }
    void TearDown() override { fs::remove_all(dir); }
};

// The graph style gives the table block, a detail band and one graph object filling
// the display, with every display block, which compiles and writes itself back.
TEST_F(GenerateAction, TheGraphStyleGivesOneGraphThatCompiles) {
    const Outcome o = run({"--db", db, "--generate", "style(type=graph)", "select id, name from emp", "--syntax"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("\ndetail(height=0)graph(band=background x='1' y='1' height='1' width='1' graphtype='7' "
                         "perspective='2' rotation='-20' color='0' backcolor='16777215' shadecolor='8355711' range= 0 "
                         "border='3' overlappercent='0' spacing='100' plotnulldata='0' elevation='20' depth='100' "
                         "name=gr_1  resizeable=0 moveable=0 sizetodisplay=1  category='' values='' title='Title' "
                         "title.dispattr.backcolor='553648127' title.dispattr.alignment='2'"),
              std::string::npos)
        << o.out;
    for (const char* part : {" series.label='(None)' series.majordivisions='0'", " category.maximumvalue='5'",
                             " values.labeldispattr.font.escapement='900'", "values.labeldispattr.textcolor='0' )\n"})
        EXPECT_NE(o.out.find(part), std::string::npos) << part;
    const size_t written = o.out.rfind("release 11;");
    ASSERT_NE(written, std::string::npos);
    EXPECT_NE(o.out.find("graph(name=gr_1 sizetodisplay=1 band=background", written), std::string::npos) << o.out;
    std::istringstream in(o.out.substr(written));
    std::ostringstream again, err;
    EXPECT_EQ(tabulaform::runHostProgram({"-", "--syntax"}, in, again, err), 0) << err.str();
    EXPECT_EQ(again.str(), o.out.substr(written));
}

TEST_F(GenerateAction, TheGeneratedReportRetrievesTheRowsOfItsSelect) {
    const Outcome o = run({"--db", db, "--generate", "style(type=grid)",
                           "select id, name, salary from emp where id > :minid", "minid:number", "--retrieve", "290",
                           "--data"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.rfind("release 11;\ntabulaform(units=0 ", 0), 0u);
    EXPECT_EQ(o.out.find('\r'), std::string::npos);
    const size_t end = o.out.find("nowrap=\"no\")\n");
    ASSERT_NE(end, std::string::npos);
    const std::string rows = o.out.substr(end + 13);
    EXPECT_EQ(lines(rows), 10u) << rows;
    EXPECT_EQ(rows.rfind("291\t", 0), 0u) << rows;
}

// A rich-text report's window takes none of the control's own messages: its rows are
// printed all the same, after the generated text.
TEST_F(GenerateAction, AGeneratedRichTextReportPrintsItsRows) {
    const Outcome o = run({"--db", db, "--generate", "style(type=richtext)",
                           "select id, name from emp where id > :minid", "minid:number", "--retrieve", "290", "--data"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.rfind("release 11;\ntabulaform(", 0), 0u);
    EXPECT_NE(o.out.find("processing=7"), std::string::npos) << o.out;
    const size_t first = o.out.find("\n291\t");
    ASSERT_NE(first, std::string::npos) << o.out;
    const std::string rows = o.out.substr(first + 1);
    EXPECT_EQ(lines(rows), 10u) << rows;
    EXPECT_NE(rows.find("\n300\t"), std::string::npos) << rows;
}

TEST_F(GenerateAction, FailuresAreTold) {
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {{"--generate", "", "select id from emp"}, 2, "no database is connected"},
        {{"--db", "", "--generate", "", "select id from emp", "minid"}, 2, "'minid' is not NAME:TYPE"},
        {{"--db", "", "--generate", "", "select id from emp", "minid:whole"}, 2, "'minid:whole' is not NAME:TYPE"},
        {{"--db", "", "--generate", "", "delete from emp"}, 1, "Only a query can be described."},
        {{"--db", "", "--generate", "style(type=nonsense)", "select id from emp"}, 1,
         "Style string 'style(type=nonsense)' is not valid."},
    };
    for (Case c : cases) {
        if (c.words.size() > 1 && c.words[0] == "--db") c.words[1] = db;
        const Outcome o = run(c.words);
        EXPECT_EQ(o.status, c.status) << c.err << "\n" << o.err;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    }
}

}  // namespace
