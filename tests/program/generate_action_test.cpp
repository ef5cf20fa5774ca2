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

// Puts the path of the blank example report in front of the caller's words, as the definition the
// program starts from. The words are taken by value, so the insertion leaves the caller's list as
// it was.
Outcome run(std::vector<std::string> words) {
    words.insert(words.begin(), TF_SOURCE_DIR "/examples/blank.tfs");
    return programtest::runInProcess(words);
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
size_t lines(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Gives each test its own SQLite database, filled from the sample script. The process id in the
// directory name keeps test processes running at the same time apart.
class GenerateAction : public ::testing::Test {
protected:
    fs::path dir;
    std::string db;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("tf_generate_" + std::to_string(getpid()));
        // A directory left under the same name must go first: sqlite3_open opens an existing file,
        // and the script would then run on top of its old contents.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The program's --db word carries the "sqlite:" prefix, while sqlite3_open below takes the
        // bare path of the same file.
        db = "sqlite:" + (dir / "sample.db").string();
        std::ifstream script(TF_SOURCE_DIR "/examples/sample.sql");
        std::stringstream text;
        text << script.rdbuf();
        sqlite3* handle = nullptr;
        // A failed assertion here ends SetUp, and the test body is then skipped, but TearDown
        // still removes the directory.
        ASSERT_EQ(sqlite3_open((dir / "sample.db").c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, text.str().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }
    void TearDown() override { fs::remove_all(dir); }
};

// The graph style gives the table block, a detail band and one graph object filling
// the display, with every display block, which compiles and writes itself back.
// The graph layout the graph style writes after its table block, every font of it in
// Tahoma, character set 0, height 1, and each display block's settings in their order.
std::string graphLayoutText() {
    // The prefix p ends in a dot, so "title.dispattr." gives "title.dispattr.font.charset='0'".
    // Apart from the prefix, only escapement and weight differ between blocks.
    const auto font = [](const std::string& p, const char* escapement, const char* weight) {
        return " " + p + "font.charset='0' " + p + "font.escapement='" + escapement + "' " + p + "font.face='Tahoma' " +
               p + "font.family='2' " + p + "font.height='1' " + p + "font.italic='0' " + p + "font.orientation='0' " +
               p + "font.pitch='2' " + p + "font.strikethrough='0' " + p + "font.underline='0' " + p + "font.weight='" +
               weight + "'";
    };
    const auto block = [&](const std::string& p, const char* back, const char* alignment, const char* format,
                           const char* escapement, const char* weight) {
        return " " + p + "backcolor='" + back + "' " + p + "alignment='" + alignment + "' " + p + "autosize='1'" +
               font(p, escapement, weight) + " " + p + "format='" + format + "' " + p + "textcolor='0'";
    };
    // This text is compared byte for byte, so its odd spacing, such as "range= 0" and the two
    // spaces before resizeable and category, has to stay.
    std::string text =
        "\ndetail(height=0)graph(band=background x='1' y='1' height='1' width='1' graphtype='7' perspective='2' "
        "rotation='-20' color='0' backcolor='16777215' shadecolor='8355711' range= 0 border='3' overlappercent='0' "
        "spacing='100' plotnulldata='0' elevation='20' depth='100' name=gr_1  resizeable=0 moveable=0 sizetodisplay=1 "
        " category='' values='' title='Title'" +
        block("title.dispattr.", "553648127", "2", "[general]", "0", "700") + " legend='4'" +
        block("legend.dispattr.", "536870912", "0", "[general]", "0", "400");
    // One row per axis, in the order the axes are written. The values axis has null bounds, and
    // its format is "[General]" with a capital, which the comparison tells apart from "[general]".
    const struct {
        std::string p;
        const char *maximum, *minimum, *originLine, *shadeBackEdge, *textBack, *textAlignment, *textFormat, *labelBack,
            *labelEscapement;
    } axes[] = {
        {"series.", "0", "0", "1", "0", "536870912", "0", "[general]", "553648127", "0"},
        {"category.", "5", "0", "0", "1", "556870912", "2", "[general]", "556870912", "0"},
        {"values.", nullptr, nullptr, "1", "0", "556870912", "1", "[General]", "553648127", "900"},
    };
    for (const auto& a : axes) {
        const std::string& p = a.p;
        text += " " + p + "label='(None)' " + p + "majordivisions='0' " + p + "majorgridline='0' " + p +
                "autoscale='1' " + p + "droplines='0' " + p + "frame='1' " + p + "majortic='3'";
        // Testing the maximum covers both bounds, since a row has both or neither. For the values
        // axis the two settings are left out; appending a null pointer to the string would be
        // undefined.
        if (a.maximum) text += " " + p + "maximumvalue='" + a.maximum + "' " + p + "minimumvalue='" + a.minimum + "'";
        text += " " + p + "minordivisions='0' " + p + "minorgridline='0' " + p + "minortic='1' " + p + "originline='" +
                a.originLine + "' " + p + "primaryline='1' " + p + "roundto='0' " + p + "scaletype='1' " + p +
                "scalevalue='1' " + p + "secondaryline='0' " + p + "shadebackedge='" + a.shadeBackEdge + "'";
        // Each axis ends with two display blocks, its own and then its labels'. Only the labels'
        // escapement varies by axis: 900 for values, 0 for the others.
        text += block(p + "dispattr.", a.textBack, a.textAlignment, a.textFormat, "0", "400");
        text += block(p + "labeldispattr.", a.labelBack, "2", "[general]", a.labelEscapement, "400");
    }
    // The parenthesis closes the "graph(" opened in the first literal.
    return text + " )\n";
}

TEST_F(GenerateAction, TheGraphStyleGivesOneGraphThatCompiles) {
    // The output holds two definitions: the generated text from --generate, then the compiled
    // report written back by --syntax.
    const Outcome o = run({"--db", db, "--generate", "style(type=graph)", "select id, name from emp", "--syntax"});
    ASSERT_EQ(o.status, 0) << o.err;
    // The generated text holds the layout byte for byte right after its table block.
    const size_t table = o.out.find("\ntable(");
    ASSERT_NE(table, std::string::npos) << o.out;
    // The search starts at the table block, and the leading newline ties the match to the start of
    // a line.
    const size_t layout = o.out.find("\ndetail(", table);
    ASSERT_NE(layout, std::string::npos) << o.out;
    EXPECT_EQ(o.out.substr(layout, graphLayoutText().size()), graphLayoutText());
    // The last "release 11;" begins the definition that --syntax wrote, past the generated one.
    const size_t written = o.out.rfind("release 11;");
    ASSERT_NE(written, std::string::npos);
    // The written form puts name and sizetodisplay before band, unlike the generated layout, so it
    // is looked for separately.
    EXPECT_NE(o.out.find("graph(name=gr_1 sizetodisplay=1 band=background", written), std::string::npos) << o.out;
    std::istringstream in(o.out.substr(written));
    std::ostringstream again, err;
    // The written definition goes back in through the "-" input and must come out unchanged, which
    // shows that writing it loses nothing on a second pass.
    EXPECT_EQ(tabulaform::runHostProgram({"-", "--syntax"}, in, again, err), 0) << err.str();
    EXPECT_EQ(again.str(), o.out.substr(written));
}

TEST_F(GenerateAction, TheGeneratedReportRetrievesTheRowsOfItsSelect) {
    // "minid:number" declares the select's argument, and the 290 after --retrieve is its value, so
    // rows with an id above 290 are expected.
    const Outcome o = run({"--db", db, "--generate", "style(type=grid)",
                           "select id, name, salary from emp where id > :minid", "minid:number", "--retrieve", "290",
                           "--data"});
    ASSERT_EQ(o.status, 0) << o.err;
    // With start position 0, rfind can match only at the beginning, which makes this a prefix
    // test.
    EXPECT_EQ(o.out.rfind("release 11;\ntabulaform(units=0 ", 0), 0u);
    EXPECT_EQ(o.out.find('\r'), std::string::npos);
    const size_t end = o.out.find("nowrap=\"no\")\n");
    ASSERT_NE(end, std::string::npos);
    // The marker is 13 characters long, its newline included, so the rows begin right after it.
    // Changing the marker means changing this number too.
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
    // Here the rows are found by their first id. The matched newline ends the line before, so one
    // character is skipped to keep it out of the count.
    const size_t first = o.out.find("\n291\t");
    ASSERT_NE(first, std::string::npos) << o.out;
    const std::string rows = o.out.substr(first + 1);
    EXPECT_EQ(lines(rows), 10u) << rows;
    EXPECT_NE(rows.find("\n300\t"), std::string::npos) << rows;
}

TEST_F(GenerateAction, FailuresAreTold) {
    // The expected err is a part of the message, not all of it. Status 2 goes with a missing
    // connection or a malformed argument word, status 1 with a statement or style that is refused.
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
    // Each case is copied because the table is const and the database word is filled in below.
    for (Case c : cases) {
        // The empty word after "--db" is a placeholder for the fixture's database. The first case
        // has no "--db" and so runs unconnected, which is the failure it expects.
        if (c.words.size() > 1 && c.words[0] == "--db") c.words[1] = db;
        const Outcome o = run(c.words);
        EXPECT_EQ(o.status, c.status) << c.err << "\n" << o.err;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    }
}

}  // namespace
