/*
 * The host program's --window: the report shows in a frame of the program's own, and
 * the actions after it give what they give without it; anywhere but first it is a
 * usage error. The run leaves no window behind.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "platform/window.h"
#include "tests/program/in_process_run.h"

namespace {

using Outcome = testtools::HostRun;

const std::string kDefinition =
    "release 11;\ndetail(height=20)\n"
    "table(column=(type=long name=id dbname=\"e.id\")\n"
    " column=(type=char(10) name=name dbname=\"e.name\") update=\"e\")\n";

Outcome run(std::vector<std::string> actions) {
    actions.insert(actions.begin(), "-");
    return programtest::runInProcess(actions, kDefinition);
}

TEST(HostWindowAction, TheActionsGiveTheSameWithTheWindowFirst) {
    const std::vector<std::string> actions = {"--insert", "0", "--set", "1", "name", "Ann", "--insert", "0",
                                              "--set", "2", "id", "7", "--sort", "id d", "--data"};
    const int windowsBefore = pfLiveWindowCount();
    Outcome plain = run(actions);
    std::vector<std::string> framed = actions;
    framed.insert(framed.begin(), "--window");
    Outcome windowed = run(framed);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(windowed.status, 0) << windowed.err;
    EXPECT_EQ(windowed.out, plain.out);
    EXPECT_EQ(plain.out, "\tAnn\n7\t\n");
    EXPECT_EQ(pfLiveWindowCount(), windowsBefore);
}

TEST(HostWindowAction, OnlyFirst) {
    Outcome r = run({"--insert", "0", "--window"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--window must be the first action"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

} // namespace
