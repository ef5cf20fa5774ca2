/*
 * Four calls of the host's shared services whose work belongs to the host
 * product alone: the engine only passes them an argument (or nothing) and, for
 * the query, hands the answer back to the host's script. Here each hook keeps
 * what it was given, so a test can see that the engine passed it on, and
 * answers 0 unless a test sets another answer.
 */
#pragma once
#include <cstdint>
#include <vector>

int32_t zvshrHostQuery554(intptr_t argument);
int32_t zvshrHostNotify550(intptr_t argument);
int32_t zvshrHostNotify1023();
int32_t zvshrHostNotify1137(intptr_t argument);

// What one hook was given: how often it was called and the arguments in order
// (none for 1023, which takes no argument).
struct ZVShrHostHookCalls {
    uint32_t calls = 0;
    std::vector<intptr_t> arguments;
};

// The calls of the hook of `ordinal` (550, 554, 1023 or 1137; empty for others).
ZVShrHostHookCalls zvshrHostHookCalls(int ordinal);
// The answer the hook of `ordinal` gives from now on; false for another ordinal.
bool zvshrHostHookSetAnswer(int ordinal, int32_t answer);
// Forgets every call and sets every answer back to 0.
void zvshrHostHooksReset();
