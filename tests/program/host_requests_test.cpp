// The host program's --describe and --modify: the answer printed as the engine gives
// it ("!" included, exit 0), a failing Modify printed with exit 1, and with
// --keep-going the clauses before the failing one kept for the actions after it.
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

const std::string kReport =
    "release 11;\ntabulaform(units=2)\n"
    "table(column=(type=char(10) name=a dbname=\"a\") retrieve=\"select a from t\")\n";

TEST(HostRequests, DescribeAndModify) {
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"-", "--describe", "tabulaform.units tabulaform.nosuch"}, 0, "2\n!\n", ""},
        // An unknown object ends its request as an unknown property does; the next
        // action's request is answered.
        {{"-", "--describe", "tabulaform.units nosuch.x tabulaform.units", "--describe", "tabulaform.units"},
         0, "2\n!\n2\n", ""},
        {{"-", "--describe", "tabulaform.message.title"}, 0, "?\n", ""},
        {{"-", "--modify", "tabulaform.color=7", "--describe", "tabulaform.color"}, 0, "7\n", ""},
        {{"-", "--modify", "tabulaform.color=7 tabulaform.print.orientation=4", "--describe", "tabulaform.color"},
         1, "", "Line 1  Column 50: incorrect syntax.\n"},
        {{"-", "--insert", "0", "--set", "1", "a", "x", "--insert", "0", "--set", "2", "a", "y", "--describe",
          "evaluate(\"rowcount()\", 99) evaluate(\"a\", 99) evaluate(\"a\", 0) tabulaform.data"},
         0, "2\ny\nx\nx\ny\n", ""},
        {{"-", "--keep-going", "--modify", "tabulaform.color=7 tabulaform.print.orientation=4", "--describe",
          "tabulaform.color tabulaform.print.orientation"},
         1, "7\n0\n", "Line 1  Column 50: incorrect syntax.\n"},
    };
    for (const Case& c : cases) {
        RunResult r = run(c.words, kReport);
        EXPECT_EQ(r.status, c.status) << c.words[2];
        EXPECT_EQ(r.out, c.out) << c.words[2];
        EXPECT_EQ(r.err, c.err) << c.words[2];
    }
}

// Every answer of a request stands on its own line, whichever object gave it: a
// nested report's arguments too, before and after other answers.
TEST(HostRequests, EachAnswerOfARequestStandsOnItsOwnLine) {
    const std::string report =
        "release 11;\ntabulaform(units=2)\n"
        "table(column=(type=long name=id dbname=\"id\") retrieve=\"select id from t\")\n"
        "report(band=detail name=o x=\"20\" y=\"24\" height=\"0\" width=\"400\" dataobject=\"child\""
        " nest_arguments=((\"id\")))\n";
    RunResult r = run({"-", "--describe", "o.dataobject o.nest_arguments o.x o.nest_arguments tabulaform.units"},
                      report);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "child\n((\"id\"))\n20\n((\"id\"))\n2\n");
}

TEST(HostRequests, SyntaxAfterModifyCarriesTheChange) {
    RunResult r = run({"-", "--modify", "tabulaform.timer_interval=250", "--syntax"}, kReport);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("timer_interval=250"), std::string::npos) << r.out;
}

} // namespace
