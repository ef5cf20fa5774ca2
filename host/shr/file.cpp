/*
 * The host's file service over POSIX descriptors (see file.h). Text is converted
 * with ICU; the UTF-16 encodings are written byte by byte so that the order on
 * disk never depends on the machine.
 */
#include "host/shr/file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include "host/shr/wstr.h"
#include "platform/file_replace.h"

// Reads files through a plain descriptor and writes new ones through a PFFileReplacement, with one
// record type serving both ways. zvshrFileOpen and zvshrFileCreate build the record, the read and
// write calls work on its descriptor, zvshrFileClose ends the descriptor and zvshrFileRelease
// frees the memory. A set `replacement` marks a created file: its writes and its closing go
// through that object instead of the system calls. An `fd` of -1 is the shared sign of a closed
// file, and the calls on a record test it before they touch the system.
struct ZVFile {
    ZVHeap* heap;
    int fd;                          // -1 once closed
    char* path;                      // UTF-8, on the record's heap: the file read; null for a created one
    PFFileReplacement* replacement;  // made by zvshrFileCreate: the new file that replaces the target
};

namespace {

std::string systemPath(const char16_t* path) { return zvshrUtf16ToUtf8(std::u16string_view(path)); }

char* copyOnHeap(ZVHeap* heap, ZVGroup group, const std::string& text) {
    auto* copy = static_cast<char*>(zvshrPoolAlloc(heap, text.size() + 1, group));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Frees memory and the replacement object but closes no plain descriptor, so a caller that opened
// one has to close it first. The heap is copied out because it is needed after the record's
// members are gone.
void freeRecord(ZVFile* file) {
    ZVHeap* heap = file->heap;
    delete file->replacement;
    zvshrPoolFree(heap, file->path);
    zvshrPoolFree(heap, file);
}

// The record is made before the system is asked, so that an exhausted heap
// (std::bad_alloc) never leaves a descriptor open or a file behind.
ZVFile* newRecord(ZVHeap* heap, ZVGroup group, const std::string* path) {
    auto* file = static_cast<ZVFile*>(zvshrPoolAlloc(heap, sizeof(ZVFile), group));
    *file = ZVFile{heap, -1, nullptr, nullptr};
    // Either allocation here may throw once the record exists; the record is then freed before the
    // exception goes on to the caller.
    try {
        if (path) file->path = copyOnHeap(heap, group, *path);
        else file->replacement = new PFFileReplacement;
    } catch (...) {
        freeRecord(file);
        throw;
    }
    return file;
}

// A signal may interrupt open before it finishes (EINTR), which is no failure of the file, so the
// call is repeated. O_CLOEXEC keeps the descriptor from programs the process starts.
int openRetrying(const char* name, int flags) {
    int fd;
    do {
        fd = ::open(name, flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Windows-1252 with "?" for what it cannot hold; false when ICU has no converter.
bool toAnsi(const char16_t* text, size_t length, std::string& out) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1252", &status);
    if (U_FAILURE(status)) return false;
    ucnv_setSubstChars(converter, "?", 1, &status);
    // A UTF-16 unit becomes at most one byte in this code page, so the room always suffices; the
    // text is cut to the converted length `n` afterwards.
    out.resize(length * 2 + 1);
    int32_t n = ucnv_fromUChars(converter, out.data(), int32_t(out.size()), text, int32_t(length), &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) return false;
    out.resize(size_t(n));
    return true;
}

}  // namespace

bool zvshrEncodeText(const char16_t* text, size_t length, int32_t encoding, std::string& out) {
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
            // Splitting by value and not by memory layout gives the same bytes on every machine:
            // 0x20AC becomes AC 20 in little-endian order and 20 AC in big-endian order.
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

ZVFile* zvshrFileOpen(ZVHeap* heap, ZVGroup group, const char16_t* path) {
    if (!path || !*path) return nullptr;
    const std::string name = systemPath(path);
    ZVFile* file = newRecord(heap, group, &name);
    file->fd = openRetrying(name.c_str(), O_RDONLY);
    struct stat info;
    // Opening a directory read-only succeeds on POSIX, so the type is checked on the descriptor
    // itself; whatever is no regular file is closed and refused.
    if (file->fd >= 0 && ::fstat(file->fd, &info) == 0 && S_ISREG(info.st_mode)) return file;
    if (file->fd >= 0) ::close(file->fd);
    freeRecord(file);
    return nullptr;
}

ZVFile* zvshrFileCreate(ZVHeap* heap, ZVGroup group, const char16_t* path) {
    if (!path || !*path) return nullptr;
    ZVFile* file = newRecord(heap, group, nullptr);
    if (!file->replacement->Begin(systemPath(path))) {
        freeRecord(file);
        return nullptr;
    }
    // The descriptor is borrowed from the replacement: zvshrFileClose leaves its end to Commit or
    // Abandon and does not pass it to ::close.
    file->fd = file->replacement->descriptor();
    return file;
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
        // An interrupted read is repeated; 0 (end of file) or another error ends the loop with the
        // bytes gathered so far.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

size_t zvshrFileWrite(ZVFile* file, const void* data, size_t count) {
    if (!file || file->fd < 0) return 0;
    if (file->replacement) return file->replacement->Write(data, count);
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
    // A null text is accepted only with length 0, which writes nothing and succeeds for a known
    // encoding.
    if (!file || file->fd < 0 || (!text && length)) return false;
    std::string bytes;
    if (!zvshrEncodeText(text, length, encoding, bytes)) return false;
    return zvshrFileWrite(file, bytes.data(), bytes.size()) == bytes.size();
}

bool zvshrFileClose(ZVFile* file, bool complete) {
    if (!file || file->fd < 0) return false;
    const int fd = file->fd;
    // Marked closed before the outcome is known, so a second close answers false and never reaches
    // the descriptor again, even when this one fails.
    file->fd = -1;
    if (!file->replacement) return ::close(fd) == 0;
    if (complete) return file->replacement->Commit();
    file->replacement->Abandon();
    return true;
}

void zvshrFileRelease(ZVFile* file) {
    if (!file) return;
    // Releasing an open created file commits it. A caller whose save failed must therefore call
    // zvshrFileClose with `complete` false before releasing.
    if (file->fd >= 0) zvshrFileClose(file, true);
    freeRecord(file);
}

bool zvshrFileDelete(const char16_t* path) {
    if (!path || !*path) return false;
    return ::unlink(systemPath(path).c_str()) == 0;
}
