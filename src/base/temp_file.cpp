/*
 * Temporary files (see temp_file.h).
 */
#include "base/temp_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/shr/file.h"
#include "host/shr/wstr.h"
#include "platform/kernel.h"

char16_t* tfTempFileName(ZVHeap* heap, ZVGroup group) {
    char16_t directory[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, directory);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    char16_t path[MAX_PATH];
    if (GetTempFileNameW(directory, u"ZVTF", 0, path) == 0) return nullptr;
    try {
        return zvshrPoolStrDup(heap, path, group);
    } catch (...) {
        zvshrFileDelete(path);   // nobody would know the name to remove it
        throw;
    }
}

namespace {

std::u16string privateFolder;

// The folder goes with the process when nothing is left in it.
void removePrivateFolder() {
    if (!privateFolder.empty()) rmdir(zvshrUtf16ToUtf8(privateFolder).c_str());
}

}  // namespace

const char16_t* tfPrivateTempFolder() {
    if (!privateFolder.empty()) return privateFolder.c_str();
    char16_t directory[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, directory);
    if (n == 0 || n >= MAX_PATH) return u"";
    std::string pattern = zvshrUtf16ToUtf8(directory);
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += "ZVPXXXXXX";
    if (!mkdtemp(pattern.data())) return u"";
    privateFolder = zvshrUtf8ToUtf16(pattern);
    std::atexit(removePrivateFolder);
    return privateFolder.c_str();
}

char16_t* tfPrivateTempFileName(ZVHeap* heap, ZVGroup group) {
    const char16_t* folder = tfPrivateTempFolder();
    if (!*folder) return nullptr;
    char16_t path[MAX_PATH];
    // The name is taken by making the file, exclusively and owner-only.
    if (GetTempFileNameW(folder, u"ZVB", 0, path) == 0) return nullptr;
    try {
        return zvshrPoolStrDup(heap, path, group);
    } catch (...) {
        zvshrFileDelete(path);
        throw;
    }
}

bool tfRemoveTempFile(const char16_t* path) { return zvshrFileDelete(path); }
