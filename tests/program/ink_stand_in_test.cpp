/*
 * The host program's --ink-stand-in: an ink edit column edits in the stand-in ink
 * edit control for the run, in a plain edit without it, and the switch ends with
 * the run; --ink-recognize has the current item's ink control recognise a text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ink_edit.h"
#include "tests/program/in_process_run.h"

namespace {

const std::string kDefinition =
    "release 11;\ntabulaform(units=1)\ndetail(height=24)\n"
    "table(column=(type=char(20) name=note dbname=\"t.note\"))\n"
    "column(band=detail id=1 name=note x=\"0\" y=\"2\" height=\"18\" width=\"80\" inkedit.factoid=\"a+b\" "
    "tabsequence=10)\n";

TEST(HostInkStandIn, AnInkEditColumnEditsInTheStandInForTheRunOnly) {
    const struct {
        bool standIn;
        bool inkControl;
    } cases[] = {{false, false}, {true, true}, {false, false}};
    for (const auto& c : cases) {
        pfInkEditCalls().clear();
        std::vector<std::string> words = {"-", "--window", "--insert", "0", "--set", "1", "note", "Ann", "--data"};
        if (c.standIn) words.insert(words.begin() + 1, "--ink-stand-in");
        const testtools::HostRun r = programtest::runInProcess(words, kDefinition);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Ann\n");
        const std::vector<std::string> calls = pfInkEditCalls();
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "put_Factoid a|b") != calls.end(), c.inkControl)
            << "stand-in " << c.standIn;
    }
    EXPECT_EQ(pfCreateInkEdit(0, 0, 10, 10, nullptr, 0), nullptr) << "the switch ended with its run";
    const testtools::HostRun late = programtest::runInProcess({"-", "--window", "--ink-stand-in"}, kDefinition);
    EXPECT_EQ(late.status, 2) << "a switch of the run stands before the other actions";
}

TEST(HostInkStandIn, ARecognisedTextGoesIntoTheCurrentItemWithinItsLimit) {
    std::string definition = kDefinition;
    definition.replace(definition.find("inkedit.factoid"), 0, "inkedit.limit=5 ");
    const testtools::HostRun r = programtest::runInProcess(
        {"-", "--ink-stand-in", "--window", "--insert", "0", "--insert", "0", "--click", "10", "10", "--ink-recognize",
         "abcdefghij", "--key", "Enter", "--data"},
        definition);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "abcde\n\n");
    // Without the stand-in the column edits in a plain edit, which recognises nothing.
    const testtools::HostRun plain =
        programtest::runInProcess({"-", "--window", "--insert", "0", "--click", "10", "10", "--ink-recognize", "abc"}, definition);
    EXPECT_NE(plain.status, 0);
    EXPECT_NE(plain.err.find("--ink-recognize"), std::string::npos) << plain.err;
}

}  // namespace
