/*
 * The cached environment switches (see environment_switches.h). A value is read
 * into a buffer of 10 characters: 1 to 9 characters are converted as leading
 * digits; an empty, missing or longer value counts as absent. The engine runs on
 * one thread, so the cache is kept without locking.
 */
#include "base/environment_switches.h"

#include <optional>

#include "host/shr/wstr.h"
#include "platform/kernel.h"

namespace {

constexpr DWORD kValueBufferSize = 10;

std::optional<int32_t> noPageBreak;
std::optional<int32_t> forceLineBreakSame;

// The number a variable holds, or nothing when it counts as absent.
std::optional<int32_t> readNumber(const char16_t* name) {
    char16_t value[kValueBufferSize];
    DWORD n = GetEnvironmentVariableW(name, value, kValueBufferSize);
    if (n == 0 || n >= kValueBufferSize) return std::nullopt;
    return _wtoi(value);
}

}  // namespace

int32_t tfNoPageBreakForNestedReport() {
    if (!noPageBreak) {
        std::optional<int32_t> n = readNumber(u"ZV_NoPageBreakForNestedReport");
        noPageBreak = n && *n != 0 ? 0 : 1;
    }
    return *noPageBreak;
}

int32_t tfForcePrintLineBreakSame() {
    if (!forceLineBreakSame) forceLineBreakSame = readNumber(u"ZV_ForcePrintLineBreakSame").value_or(0);
    return *forceLineBreakSame;
}

void tfResetEnvironmentSwitchesForTests() {
    noPageBreak.reset();
    forceLineBreakSame.reset();
}
