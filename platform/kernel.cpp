/*
 * Kernel services over POSIX (see kernel.h): the process environment, the
 * temporary directory, unique temporary files and the user's decimal separator.
 * Texts cross to the system as UTF-8.
 */
#include "platform/kernel.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <unicode/uloc.h>
#include <unicode/unistr.h>
#include <unicode/ures.h>

#include "platform/clock.h"

namespace {

// Copies `value` with its terminator when it fits in `size` characters; answers
// the length, or the size needed.
DWORD copyOut(const std::u16string& value, char16_t* buffer, DWORD size) {
    if (value.size() + 1 > size) return DWORD(value.size() + 1);
    value.copy(buffer, value.size());
    buffer[value.size()] = 0;
    return DWORD(value.size());
}

std::u16string tempDirectory() {
    const char* dir = std::getenv("TMPDIR");
    std::u16string path = pfUtf16(dir && *dir ? dir : "/tmp");
    if (path.back() != u'/') path += u'/';
    return path;
}

// The decimal symbol of the default locale's Latin digits, "." when the locale
// data has none.
}  // namespace

DWORD GetEnvironmentVariableW(const char16_t* name, char16_t* buffer, DWORD size) {
    if (!name) return 0;
    const char* value = std::getenv(pfUtf8(name).c_str());
    if (!value || !*value) return 0;
    return copyOut(pfUtf16(value), buffer, size);
}

std::string pfUtf8(std::u16string_view text) {
    std::string out;
    icu::UnicodeString(text.data(), int32_t(text.size())).toUTF8String(out);
    return out;
}

std::u16string pfUtf16(std::string_view text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    return std::u16string(u.getBuffer(), size_t(u.length()));
}

std::string pfSystemPath(std::u16string_view path) { return pfUtf8(path); }

DWORD GetTempPathW(DWORD size, char16_t* buffer) { return copyOut(tempDirectory(), buffer, size); }

DWORD GetVersion() { return 0x0A280105; }

UINT GetTempFileNameW(const char16_t* directory, const char16_t* prefix, UINT unique, char16_t* out) {
    if (!directory || !*directory || !out) return 0;
    std::u16string base = directory;
    if (base.back() != u'/') base += u'/';
    if (prefix) base += std::u16string(prefix).substr(0, 3);

    auto nameFor = [&](UINT number) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", number & 0xFFFF);
        return base + pfUtf16(hex) + u".TMP";
    };
    auto deliver = [&](const std::u16string& path, UINT number) -> UINT {
        if (path.size() >= MAX_PATH) return 0;
        copyOut(path, out, MAX_PATH);
        return number;
    };

    if (unique) return deliver(nameFor(unique), unique & 0xFFFF);

    // Start at a number that differs between processes and moments, then take the
    // first one whose file can be created new; 0 is never used.
    UINT start = (GetTickCount() ^ UINT(getpid())) & 0xFFFF;
    for (UINT step = 0; step < 0xFFFF; ++step) {
        UINT number = (start + step) % 0xFFFF + 1;
        std::u16string path = nameFor(number);
        if (path.size() >= MAX_PATH) return 0;
        int fd = ::open(pfUtf8(path.c_str()).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return deliver(path, number);
        }
        if (errno != EEXIST) return 0;
    }
    return 0;
}

