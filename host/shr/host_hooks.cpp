/*
 * The recording host hooks; see host_hooks.h.
 */
#include "host/shr/host_hooks.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<int, 4> kOrdinals = {550, 554, 1023, 1137};

struct Hook {
    ZVShrHostHookCalls calls;
    int32_t answer = 0;
};

std::array<Hook, kOrdinals.size()>& hooks() {
    static std::array<Hook, kOrdinals.size()> h;
    return h;
}

Hook* hookOf(int ordinal) {
    for (size_t i = 0; i < kOrdinals.size(); ++i)
        if (kOrdinals[i] == ordinal) return &hooks()[i];
    return nullptr;
}

int32_t called(int ordinal, const intptr_t* argument) {
    Hook& h = *hookOf(ordinal);
    ++h.calls.calls;
    if (argument) h.calls.arguments.push_back(*argument);
    return h.answer;
}

} // namespace

int32_t zvshrHostQuery554(intptr_t argument) { return called(554, &argument); }
int32_t zvshrHostNotify550(intptr_t argument) { return called(550, &argument); }
int32_t zvshrHostNotify1023() { return called(1023, nullptr); }
int32_t zvshrHostNotify1137(intptr_t argument) { return called(1137, &argument); }

ZVShrHostHookCalls zvshrHostHookCalls(int ordinal) {
    Hook* h = hookOf(ordinal);
    return h ? h->calls : ZVShrHostHookCalls{};
}

bool zvshrHostHookSetAnswer(int ordinal, int32_t answer) {
    Hook* h = hookOf(ordinal);
    if (!h) return false;
    h->answer = answer;
    return true;
}

void zvshrHostHooksReset() {
    for (Hook& h : hooks()) h = Hook{};
}
