// The environment switches: how a value is read, and that it is read once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/environment_switches.h"

namespace {

// Sets (or, for null, removes) a variable and forgets the cached switches; the
// variable is removed again at the end.
class EnvironmentSwitches : public ::testing::Test {
protected:
    void set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
        tfResetEnvironmentSwitchesForTests();
    }
    void TearDown() override {
        unsetenv("ZV_NoPageBreakForNestedReport");
        unsetenv("ZV_ForcePrintLineBreakSame");
        tfResetEnvironmentSwitchesForTests();
    }
};

TEST_F(EnvironmentSwitches, ValuesAreReadByTheirLeadingDigitsUpToNineCharacters) {
    struct { const char* value; int32_t noPageBreak, forceLineBreakSame; } cases[] = {
        {nullptr, 1, 0},
        {"", 1, 0},
        {"1", 0, 1},
        {"0", 1, 0},
        {"abc", 1, 0},
        {"-2", 0, -2},
        {"7x", 0, 7},
        {" 3", 0, 3},
        {"123456789", 0, 123456789},     // nine characters still fit the buffer
        {"1234567890", 1, 0},            // ten do not: the value counts as absent
    };
    for (const auto& c : cases) {
        set("ZV_NoPageBreakForNestedReport", c.value);
        set("ZV_ForcePrintLineBreakSame", c.value);
        EXPECT_EQ(tfNoPageBreakForNestedReport(), c.noPageBreak) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(tfForcePrintLineBreakSame(), c.forceLineBreakSame) << (c.value ? c.value : "(unset)");
    }
}

TEST_F(EnvironmentSwitches, ALaterChangeOfTheEnvironmentHasNoEffect) {
    set("ZV_NoPageBreakForNestedReport", "1");
    set("ZV_ForcePrintLineBreakSame", "4");
    EXPECT_EQ(tfNoPageBreakForNestedReport(), 0);
    EXPECT_EQ(tfForcePrintLineBreakSame(), 4);
    setenv("ZV_NoPageBreakForNestedReport", "0", 1);
    unsetenv("ZV_ForcePrintLineBreakSame");
    EXPECT_EQ(tfNoPageBreakForNestedReport(), 0);
    EXPECT_EQ(tfForcePrintLineBreakSame(), 4);
}

}  // namespace
