/*
 * The host's file service over POSIX descriptors (see file.h). Text is converted
 * with ICU; the UTF-16 encodings are written byte by byte so that the order on
 * disk never depends on the machine.
 */
#include "shr/file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include "shr/wstr.h"

struct ZVFile {
    ZVHeap* heap;
    int fd;            // -1 once closed
    bool created;      // made by zvshrFileCreate: removed when closed as failed
    char* path;        // UTF-8, on the record's heap
};

namespace {

std::string systemPath(const char16_t* path) { return zvshrUtf16ToUtf8(std::u16string_view(path)); }

void freeRecord(ZVFile* file) {
    ZVHeap* heap = file->heap;
    zvshrPoolFree(heap, file->path);
    zvshrPoolFree(heap, file);
}

// The record is made before the system is asked, so that an exhausted heap
// (std::bad_alloc) never leaves a descriptor open.
ZVFile* openWith(ZVHeap* heap, ZVGroup group, const char16_t* path, int flags, bool created) {
    if (!path || !*path) return nullptr;
    const std::string name = systemPath(path);
    auto* file = static_cast<ZVFile*>(zvshrPoolAlloc(heap, sizeof(ZVFile), group));
    file->heap = heap;
    try {
        file->path = static_cast<char*>(zvshrPoolAlloc(heap, name.size() + 1, group));
    } catch (...) {
        zvshrPoolFree(heap, file);
        throw;
    }
    std::memcpy(file->path, name.c_str(), name.size() + 1);
    file->created = created;
    do {
        file->fd = ::open(name.c_str(), flags | O_CLOEXEC, 0644);
    } while (file->fd < 0 && errno == EINTR);
    struct stat info;
    if (file->fd >= 0 && ::fstat(file->fd, &info) == 0 && S_ISREG(info.st_mode)) return file;
    if (file->fd >= 0) ::close(file->fd);
    freeRecord(file);
    return nullptr;
}

// Windows-1252 with "?" for what it cannot hold; false when ICU has no converter.
bool toAnsi(const char16_t* text, size_t length, std::string& out) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1252", &status);
    if (U_FAILURE(status)) return false;
    ucnv_setSubstChars(converter, "?", 1, &status);
    out.resize(length * 2 + 1);
    int32_t n = ucnv_fromUChars(converter, out.data(), int32_t(out.size()), text, int32_t(length), &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) return false;
    out.resize(size_t(n));
    return true;
}

bool encode(const char16_t* text, size_t length, int32_t encoding, std::string& out) {
    switch (encoding) {
    case ZV_ENCODING_ANSI:
        return toAnsi(text, length, out);
    case ZV_ENCODING_UTF8:
        out.clear();
        icu::UnicodeString(text, int32_t(length)).toUTF8String(out);
        return true;
    case ZV_ENCODING_UTF16LE:
    case ZV_ENCODING_UTF16BE: {
        const bool little = encoding == ZV_ENCODING_UTF16LE;
        out.resize(length * 2);
        for (size_t i = 0; i < length; ++i) {
            const char lo = char(text[i] & 0xFF), hi = char(text[i] >> 8);
            out[2 * i] = little ? lo : hi;
            out[2 * i + 1] = little ? hi : lo;
        }
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

ZVFile* zvshrFileOpen(ZVHeap* heap, ZVGroup group, const char16_t* path) {
    return openWith(heap, group, path, O_RDONLY, false);
}

ZVFile* zvshrFileCreate(ZVHeap* heap, ZVGroup group, const char16_t* path) {
    return openWith(heap, group, path, O_WRONLY | O_CREAT | O_TRUNC, true);
}

int64_t zvshrFileSize(ZVFile* file) {
    if (!file || file->fd < 0) return -1;
    struct stat info;
    if (::fstat(file->fd, &info) != 0) return -1;
    return int64_t(info.st_size);
}

size_t zvshrFileRead(ZVFile* file, void* data, size_t count) {
    if (!file || file->fd < 0) return 0;
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(file->fd, static_cast<char*>(data) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

size_t zvshrFileWrite(ZVFile* file, const void* data, size_t count) {
    if (!file || file->fd < 0) return 0;
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(file->fd, static_cast<const char*>(data) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

bool zvshrFileWriteText(ZVFile* file, const char16_t* text, size_t length, int32_t encoding) {
    if (!file || file->fd < 0 || (!text && length)) return false;
    std::string bytes;
    if (!encode(text, length, encoding, bytes)) return false;
    return zvshrFileWrite(file, bytes.data(), bytes.size()) == bytes.size();
}

bool zvshrFileClose(ZVFile* file, bool complete) {
    if (!file || file->fd < 0) return false;
    const bool closed = ::close(file->fd) == 0;
    file->fd = -1;
    if (!complete && file->created) ::unlink(file->path);
    return closed;
}

void zvshrFileRelease(ZVFile* file) {
    if (!file) return;
    if (file->fd >= 0) zvshrFileClose(file, true);
    freeRecord(file);
}

bool zvshrFileDelete(const char16_t* path) {
    if (!path || !*path) return false;
    return ::unlink(systemPath(path).c_str()) == 0;
}
