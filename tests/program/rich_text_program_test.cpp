// A rich-text report in the host program: its window hosts the host's rich-text
// control, whose settings --describe and --modify reach, and --syntax writes the
// definition back with its settings and fields so that it reads again the same.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"

namespace {

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

RunResult run(const std::vector<std::string>& words, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    int status = tabulaform::runHostProgram(words, in, out, err);
    return {status, out.str(), err.str()};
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

}  // namespace
