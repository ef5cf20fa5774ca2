/*
 * The host program's --accessible and --accessible-do: one line per accessible
 * object, the control first, and a child's default action run through the control's
 * accessibility object, as a client runs it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/program/in_process_run.h"

namespace {

const std::string kDefinition =
    "release 11;\ntabulaform(units=1)\ndetail(height=20)\nfooter(height=20)\n"
    "table(column=(type=char(1) name=paid dbname=\"t.paid\"))\n"
    "column(band=detail id=1 name=paid x=\"0\" y=\"0\" height=\"16\" width=\"60\" checkbox.text=\"&Paid\" "
    "checkbox.on=\"y\" checkbox.off=\"n\" tabsequence=10)\n"
    "button(band=footer name=save x=\"0\" y=\"0\" width=\"60\" height=\"16\" text=\"Sa&ve\")\n";

std::vector<std::vector<std::string>> linesOf(const std::string& out) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        fields.push_back(line.substr(start));
        lines.push_back(fields);
    }
    return lines;
}

TEST(HostAccessibleAction, ListsTheControlThenEveryChildAndRunsADefaultAction) {
    const testtools::HostRun r = programtest::runInProcess(
        {"-", "--window", "--insert", "0", "--set", "1", "paid", "y", "--accessible", "--accessible-do", "1", "--data"},
        kDefinition);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = linesOf(r.out);
    // The control, the row's check box, the footer's button, then the --data line.
    ASSERT_EQ(lines.size(), 4u) << r.out;
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(lines[i].size(), 10u) << i << ": " << r.out;
        EXPECT_EQ(lines[i][0], std::to_string(i));
    }
    EXPECT_EQ(lines[0][1], "10");
    EXPECT_EQ(lines[1][1], "44");
    EXPECT_EQ(lines[1][2], "Paid");
    EXPECT_TRUE(std::stoul(lines[1][4], nullptr, 16) & 0x10) << lines[1][4];
    EXPECT_EQ(lines[1][9], "Uncheck");
    EXPECT_EQ(lines[1][7], "60");   // width
    EXPECT_EQ(lines[2][1], "43");
    EXPECT_EQ(lines[2][2], "Save");
    EXPECT_EQ(lines[2][9], "Press");
    // The check box's action left the off value.
    EXPECT_EQ(lines[3][0], "n");
}

TEST(HostAccessibleAction, ChildIdsAreCheckedWords) {
    const testtools::HostRun bad = programtest::runInProcess({"-", "--window", "--accessible-do", "x"}, kDefinition);
    EXPECT_EQ(bad.status, 2) << bad.err;
    const testtools::HostRun none = programtest::runInProcess({"-", "--window", "--accessible-do", "9"}, kDefinition);
    EXPECT_NE(none.status, 0);
    EXPECT_NE(none.err.find("--accessible-do"), std::string::npos) << none.err;
}

}  // namespace
