/*
 * The host hooks the engine passes arguments to: each keeps what it got and
 * answers 0 until a test sets another answer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/shr/host_hooks.h"

namespace {

// Puts a table of hooks through the same steps: after a reset a call answers 0, an answer of -3
// then comes back from the next call, and both arguments are on record in call order. The record
// outlives a call, so each round starts with a reset and the test ends with one.
TEST(HostHooks, EachHookKeepsItsArgumentsAndGivesItsAnswer) {
    struct Case {
        int ordinal;
        // One signature for the whole table: the lambda for 1023 drops the argument, so its list
        // of arguments must stay empty.
        std::function<int32_t(intptr_t)> call;
        bool takesArgument;
    };
    const Case cases[] = {
        {550, zvshrHostNotify550, true},
        {554, zvshrHostQuery554, true},
        {1023, [](intptr_t) { return zvshrHostNotify1023(); }, false},
        {1137, zvshrHostNotify1137, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ordinal);
        zvshrHostHooksReset();
        EXPECT_EQ(c.call(11), 0);
        ASSERT_TRUE(zvshrHostHookSetAnswer(c.ordinal, -3));
        // This value needs more than 32 bits; a hook that narrowed its argument would record
        // 0x23456789 instead.
        EXPECT_EQ(c.call(intptr_t(0x123456789)), -3);
        ZVShrHostHookCalls calls = zvshrHostHookCalls(c.ordinal);
        EXPECT_EQ(calls.calls, 2u);
        std::vector<intptr_t> expected;
        if (c.takesArgument) expected = {11, intptr_t(0x123456789)};
        EXPECT_EQ(calls.arguments, expected);
        // The other hooks saw nothing.
        for (const Case& other : cases) {
            if (other.ordinal != c.ordinal) {
                EXPECT_EQ(zvshrHostHookCalls(other.ordinal).calls, 0u);
            }
        }
    }
    zvshrHostHooksReset();
    EXPECT_EQ(zvshrHostNotify1137(1), 0);
    // 551 is no hook's ordinal: setting an answer is refused, and asking for its calls gives an
    // empty record.
    EXPECT_FALSE(zvshrHostHookSetAnswer(551, 1));
    EXPECT_EQ(zvshrHostHookCalls(551).calls, 0u);
    zvshrHostHooksReset();
}

} // namespace
