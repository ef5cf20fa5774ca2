/*
 * The host program's input actions: keys on the shown control move its view as a
 * person's would, key names read with their modifiers, and the actions refuse to run
 * without --window or with a key that names nothing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "host/program/input_actions.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

// 60 stored rows of 20 pixels: the 600-pixel client of --window is a view of 29 whole
// rows under the header band's height and its one pixel.
std::string rowsDefinition() {
    std::string text =
        "release 11;\ntabulaform(units=1)\nheader(height=0)\ndetail(height=20)\n"
        "table(column=(type=long name=id dbname=\"e.id\"))\n"
        "column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10)\n"
        "data(";
    for (int r = 1; r <= 60; ++r) text += std::to_string(r) + (r < 60 ? ", " : ")\n");
    return text;
}

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(std::vector<std::string> actions) {
    actions.insert(actions.begin(), "-");
    std::istringstream in(rowsDefinition());
    std::ostringstream out, err;
    int status = tabulaform::runHostProgram(actions, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(HostInputActions, KeysMoveTheShownView) {
    const int windowsBefore = pfLiveWindowCount();
    const char* position = "tabulaform.verticalscrollposition";
    struct Case {
        std::vector<std::string> actions;
        std::string out;
    };
    const Case cases[] = {
        {{"--window", "--key", "PgDn", "--describe", position}, "580\n"},   // one view of whole rows
        {{"--window", "--key", "Ctrl+End", "--describe", position}, "620\n"},   // the last row at the bottom
        {{"--window", "--modify", "tabulaform.verticalscrollposition=200", "--key", "Down", "--describe", position},
         "20\n"},   // row 2 on top
        {{"--window", "--key", "PgDn PgDn", "PgUp", "--describe", position}, "40\n"},   // up from the last page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions[2]);
        Outcome r = run(c.actions);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
    EXPECT_EQ(pfLiveWindowCount(), windowsBefore);
}

TEST(HostInputActions, UsageErrors) {
    const std::vector<std::string> cases[] = {
        {"--window", "--key", "Nope"},
        {"--window", "--key", "Tab", "Shift+"},
        {"--key", "Tab"},
        {"--type", "abc"},
        {"--click", "1", "2"},
        {"--window", "--click", "1", "x"},
    };
    for (const auto& actions : cases) {
        SCOPED_TRACE(actions.back());
        Outcome r = run(actions);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
    }
}

TEST(HostInputActions, KeyNamesReadWithTheirModifiers) {
    struct Case {
        const char* name;
        int key;
        bool shift, ctrl, alt;
    };
    const Case cases[] = {
        {"Tab", VK_TAB, false, false, false},
        {"Ctrl+Shift+Tab", VK_TAB, true, true, false},
        {"Alt+x", 'X', false, false, true},
        {"7", '7', false, false, false},
        {"F12", 0x7B, false, false, false},
        {"Decimal", 0x6E, false, false, false},
        {"PgDn", VK_NEXT, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto press = tabulaform::readKeyName(c.name);
        ASSERT_TRUE(press.has_value());
        EXPECT_EQ(press->key, c.key);
        EXPECT_EQ(press->shift, c.shift);
        EXPECT_EQ(press->ctrl, c.ctrl);
        EXPECT_EQ(press->alt, c.alt);
    }
    for (const char* unknown : {"F13", "F0", "Shift+", "tab", "ab", ""}) EXPECT_FALSE(tabulaform::readKeyName(unknown));
}

} // namespace
