// A rich-text report in the host program: its window hosts the host's rich-text
// control, whose settings --describe and --modify reach, --syntax writes the
// definition back with its settings and fields so that it reads again the same, and
// --data prints its rows as it does those of every other style.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "tests/program/in_process_run.h"

namespace {

using RunResult = testtools::HostRun;

RunResult run(const std::vector<std::string>& words, const std::string& input) {
    return programtest::runInProcess(words, input);
}

const std::string kLetter =
    "release 11;\n"
    "tabulaform(processing=7 units=2 richtext.wordwrap=no richtext.toolbar=yes)\n"
    "detail(text=\"Dear reader\")\n"
    "table(column=(type=long name=id dbname=\"t.id\") column=(type=char(20) name=name dbname=\"t.name\"))\n"
    "column(id=2 tabsequence=10)\n"
    "compute(name=total expression=\"id * 2\")\n";

TEST(RichTextProgram, TheControlAnswersTheSettings) {
    const RunResult r = run({"-", "--window", "--describe", "tabulaform.richtext.wordwrap tabulaform.richtext.toolbar",
                             "--modify", "tabulaform.richtext.wordwrap=yes", "--describe",
                             "tabulaform.richtext.wordwrap"},
                            kLetter);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "no\nyes\nyes\n");
    // Another style has no rich-text settings to describe or change.
    const std::string plain = "release 11;\ntable(column=(type=long name=id dbname=\"id\"))\n";
    EXPECT_EQ(run({"-", "--describe", "tabulaform.richtext.wordwrap"}, plain).out, "!\n");
    EXPECT_EQ(run({"-", "--modify", "tabulaform.richtext.wordwrap=no"}, plain).status, 1);
}

TEST(RichTextProgram, SyntaxReadsBackTheSame) {
    const RunResult first = run({"-", "--syntax"}, kLetter);
    ASSERT_EQ(first.status, 0) << first.err;
    for (const char* part : {" richtext.wordwrap=no", " richtext.toolbar=yes", "detail(text=\"Dear reader\")",
                             "column(id=2 format=\"[general]\" tabsequence=10 ", "compute(name=total ", "expression=\"id * 2\""})
        EXPECT_NE(first.out.find(part), std::string::npos) << part << "\n" << first.out;
    const RunResult second = run({"-", "--window", "--syntax"}, first.out);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
}

// The rows a definition gives, printed by --data in each style: the rich-text
// report's window takes none of the control's own messages, so its rows must be
// counted the way every report answers. A row whose only item is empty prints as an
// empty line, where no row prints nothing.
TEST(RichTextProgram, DataPrintsTheRowsOfEveryStyle) {
    const std::string table = "table(column=(type=long name=id dbname=\"t.id\") column=(type=char(20) name=name "
                              "dbname=\"t.name\"))\n";
    const std::string richText = "release 11;\ntabulaform(processing=7 units=2)\ndetail(text=\"Dear reader\")\n" + table +
                                 "column(id=2 tabsequence=10)\n";
    const std::string tabular = "release 11;\ntabulaform(units=2)\ndetail(height=20)\n" + table;
    const std::string grid = "release 11;\ntabulaform(processing=1 units=2)\ndetail(height=20)\n" + table;
    const std::string rows = "data(1, \"a\", 2, \"b\")\n";
    const std::string emptyItem = "data(null, \"\")\n";
    struct Case {
        const char* name;
        std::string definition;
        bool window;
        std::string printed;
    } cases[] = {
        {"rich text", richText + rows, false, "1\ta\n2\tb\n"},
        {"rich text in a window", richText + rows, true, "1\ta\n2\tb\n"},
        {"rich text without rows", richText, false, ""},
        {"rich text, an empty row", richText + emptyItem, false, "\t\n"},
        {"tabular", tabular + rows, false, "1\ta\n2\tb\n"},
        {"tabular without rows", tabular, false, ""},
        {"tabular, an empty row", tabular + emptyItem, false, "\t\n"},
        {"grid", grid + rows, true, "1\ta\n2\tb\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words{"-"};
        if (c.window) words.push_back("--window");
        words.push_back("--data");
        const RunResult r = run(words, c.definition);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, c.printed) << c.name;
    }
}

}  // namespace
