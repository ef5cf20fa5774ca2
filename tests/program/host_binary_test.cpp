// The built host program as a subprocess: exit statuses, standard input, and the
// split between standard output and standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/host_binary.h"

namespace {

using Result = testtools::HostRun;
using testtools::runHostProgram;

// Status 2 marks a command line that could not be used and status 1 a definition that failed to
// compile, so scripts can tell the two apart.
TEST(HostBinary, ExitStatusesAndStreams) {
    const std::string good = "release 11;\ntable(column=(type=long name=a dbname=\"a\"))\n";
    Result ok = runHostProgram({"-"}, good);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out + ok.err, "");

    Result keepGoing = runHostProgram({"-", "--keep-going"}, good);
    EXPECT_EQ(keepGoing.status, 0);

    // The column counts from 1: "detail(" fills columns 1 to 7, "height=1" 8 to 15 and the space
    // 16, so 17 is where "width" starts. The CR LF before it counts as one line break.
    Result bad = runHostProgram({"-"}, "release 11;\r\ndetail(height=1 width=2)\r\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "Line 2  Column 17: incorrect syntax.\n");

    Result usage = runHostProgram({}, "");
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_NE(usage.err.find("usage: tabulaform"), std::string::npos);

    EXPECT_EQ(runHostProgram({"-", "--bogus", "\\--value"}, good).status, 2);
    EXPECT_EQ(runHostProgram({"-", "stray"}, good).status, 2);
}

TEST(HostBinary, CompilesEveryExample) {
    for (const char* name : {"orders.tfs", "employees.tfs", "orders_crosstab.tfs", "orders_crosstab_static.tfs"}) {
        // The definition comes from a path here, so standard input stays empty. TF_SOURCE_DIR is a
        // string literal and joins the one after it.
        Result r = runHostProgram({std::string(TF_SOURCE_DIR "/examples/") + name}, "");
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.err, "") << name;
    }
}

} // namespace
