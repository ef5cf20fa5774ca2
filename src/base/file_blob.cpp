/*
 * Whole-file blocks (see file_blob.h), over the host's file service.
 */
#include "base/file_blob.h"

#include <cstring>
#include <limits>

#include "host/shr/file.h"

namespace {

// Closes the file and frees its record when the scope ends, however it ends.
struct OpenFile {
    ZVFile* file;
    // Runs on every return of the reader, including the one after a failed open, when file is
    // null.
    ~OpenFile() { zvshrFileRelease(file); }
};

}  // namespace

void* tfReadFileBlob(ZVHeap* heap, ZVGroup group, const char16_t* path) {
    OpenFile in{zvshrFileOpen(heap, group, path)};
    if (!in.file) return nullptr;
    const int64_t size = zvshrFileSize(in.file);
    // The room kept for the count word lets count plus 4 still fit 32 bits, so the largest file
    // accepted is 4294967291 bytes.
    if (size <= 0 || uint64_t(size) > std::numeric_limits<uint32_t>::max() - sizeof(uint32_t)) return nullptr;

    const uint32_t count = uint32_t(size);
    auto* block = static_cast<unsigned char*>(zvshrPoolAlloc(heap, size_t(count) + sizeof(uint32_t), group));
    std::memcpy(block, &count, sizeof count);
    // A short read counts as failure. The block is freed by hand because the guard owns only the
    // file.
    if (zvshrFileRead(in.file, block + sizeof(uint32_t), count) != count) {
        zvshrPoolFree(heap, block);
        return nullptr;
    }
    return block;
}

void* tfMakeBlob(ZVHeap* heap, ZVGroup group, const void* data, uint32_t count) {
    auto* block = static_cast<unsigned char*>(zvshrPoolAlloc(heap, size_t(count) + sizeof(uint32_t), group));
    std::memcpy(block, &count, sizeof count);
    // With a count of 0 data is not touched and may be null; the block is then just its count
    // word.
    if (count) std::memcpy(block + sizeof(uint32_t), data, count);
    return block;
}

uint32_t tfBlobSize(const void* block) {
    uint32_t count = 0;
    std::memcpy(&count, block, sizeof count);
    return count;
}

const uint8_t* tfBlobBytes(const void* block) { return static_cast<const uint8_t*>(block) + sizeof(uint32_t); }

bool tfWriteFileBlob(ZVHeap* heap, ZVGroup group, const char16_t* path, const void* data, size_t count) {
    ZVFile* file = zvshrFileCreate(heap, group, path);
    if (!file) return false;
    const bool written = count == 0 || (data && zvshrFileWrite(file, data, count) == count);
    // Closing also follows a failed write and is told the outcome; its own result counts too, and
    // the record is released last.
    const bool closed = zvshrFileClose(file, written);
    zvshrFileRelease(file);
    return written && closed;
}
