/*
 * Temporary files (see temp_file.h).
 */
#include "base/temp_file.h"

#include "host/shr/file.h"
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

bool tfRemoveTempFile(const char16_t* path) { return zvshrFileDelete(path); }
