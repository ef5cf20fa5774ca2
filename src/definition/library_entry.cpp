/*
 * Writing and reading library entries (see library_entry.h). The host keeps no search
 * list of its own here, so an entry is looked for in the libraries one after the other.
 */
#include "definition/library_entry.h"

#include <string>

#include "host/shr/report_library.h"

namespace {

// Reads the whole open entry; false when its size is not what could be read.
bool readWhole(ZVLibEntry* entry, std::vector<uint8_t>* out) {
    ZVLibEntryInfo info{};
    if (zvshrLibEntryInfo(entry, &info) != ZV_LIB_OK) return false;
    out->resize(info.size);
    return info.size == 0 || zvshrLibEntryRead(entry, out->data(), info.size) == info.size;
}

// The companion of an entry name: ".bin" in place of the part from its first ".".
std::u16string companionName(const std::u16string& entry) {
    const size_t dot = entry.find(u'.');
    return (dot == std::u16string::npos ? entry : entry.substr(0, dot)) + u".bin";
}

} // namespace

bool tfWriteLibraryEntry(const char16_t* path, const char16_t* entry,
                         const std::function<bool(const std::function<bool(const void*, size_t)>&)>& produce) {
    ZVLibrary* library = zvshrLibOpen(nullptr, path, ZV_LIB_WRITE, 0);
    if (!library) return false;
    ZVLibEntry* out = nullptr;
    if (zvshrLibEntryOpen(library, entry, ZV_LIB_WRITE, &out) != ZV_LIB_OK) {
        zvshrLibClose(library);
        return false;
    }
    // The bytes collect in the entry and replace the old entry only at a complete
    // close; a short write closes it as not complete.
    const bool written = produce([&](const void* data, size_t size) {
        return size <= UINT32_MAX && zvshrLibEntryWrite(out, data, uint32_t(size)) == size;
    });
    const bool stored = zvshrLibEntryClose(out, written) == ZV_LIB_OK && written;
    zvshrLibClose(library);
    return stored;
}

bool tfReadLibraryEntry(const char16_t* const* libraries, int32_t count, const char16_t* entry,
                        std::vector<uint8_t>* bytes, std::vector<uint8_t>* companion) {
    bytes->clear();
    companion->clear();
    if (!libraries || !entry || !*entry) return false;
    const std::u16string given = entry;
    const std::u16string name = given.find(u'.') == std::u16string::npos ? given + u".tfo" : given;
    ZVLibrary* library = nullptr;
    ZVLibEntry* found = nullptr;
    for (int32_t i = 0; i < count && !found; ++i) {
        if (!libraries[i]) continue;
        library = zvshrLibOpen(nullptr, libraries[i], ZV_LIB_READ, 0);
        if (library && zvshrLibEntryOpen(library, name.c_str(), ZV_LIB_READ, &found) != ZV_LIB_OK) {
            zvshrLibClose(library);
            library = nullptr;
        }
    }
    if (!found) return false;
    bool read = readWhole(found, bytes);
    zvshrLibEntryClose(found, true);
    if (read) {
        // A companion that is not there is absent; one that is there must be read whole.
        ZVLibEntry* extra = nullptr;
        const int32_t opened = zvshrLibEntryOpen(library, companionName(given).c_str(), ZV_LIB_READ, &extra);
        if (opened == ZV_LIB_OK) {
            read = readWhole(extra, companion);
            zvshrLibEntryClose(extra, true);
        } else if (opened != ZV_LIB_NOT_FOUND && opened != ZV_LIB_BAD_NAME) {
            read = false;
        }
    }
    zvshrLibClose(library);
    if (!read) bytes->clear();
    return read;
}
