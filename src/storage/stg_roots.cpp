/*
 * The roots of the engine's own storage (see stg_roots.h): file roots made for a path
 * (written by their commit) and read through the host's file service, memory roots
 * flattened to and made from blocks.
 */
#include "storage/stg_roots.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/shr/file.h"
#include "platform/kernel.h"
#include "storage/stg_layout.h"
#include "storage/stg_tree.h"

namespace {

constexpr DWORD kTempPathCapacity = 260;
// Both the size of the buffer and the limit from which a read bypasses it: what a small read still
// needs must fit in one refill.
constexpr size_t kReadBufferBytes = 64 * 1024;

// Reads a file in order: small fields come from a buffer, large ones straight from
// the file into their place.
class FileReader {
public:
    explicit FileReader(ZVFile* file) : file_(file) {}

    // The buffer is drained first, so bytes keep their file order. With 10 bytes buffered, a
    // request for 100 copies those 10, refills and takes 90, leaving at_ at 90; a request for
    // 100,000 copies the 10 and reads the other 99,990 straight into place.
    bool read(void* data, size_t size) {
        auto* out = static_cast<uint8_t*>(data);
        const size_t buffered = std::min(size, end_ - at_);
        std::memcpy(out, buffer_.data() + at_, buffered);
        at_ += buffered;
        out += buffered;
        size -= buffered;
        if (size == 0) return true;
        // The buffer is empty here, so the file's position is exactly the next byte wanted.
        if (size >= kReadBufferBytes) return zvshrFileRead(file_, out, size) == size;
        end_ = zvshrFileRead(file_, buffer_.data(), buffer_.size());
        at_ = std::min(size, end_);
        std::memcpy(out, buffer_.data(), at_);
        // A refill cut short by the end of the file leaves at_ below size, which makes the read
        // fail.
        return at_ == size;
    }

private:
    ZVFile* file_;
    std::vector<uint8_t> buffer_ = std::vector<uint8_t>(kReadBufferBytes);
    // The bytes from at_ up to end_ are read from the file but not yet handed out; at_ never
    // passes end_.
    size_t at_ = 0;
    size_t end_ = 0;
};

void release(IStorage* storage) { storage->lpVtbl->Release(storage); }

} // namespace

HRESULT tfStgCreateFileRoot(const char16_t* path, DWORD mode, IStorage** out) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    std::u16string name;
    if (path) {
        if (!*path) return E_FAIL;
        name = path;
    } else {
        // The platform makes the temporary file, which keeps its name for the root.
        char16_t directory[kTempPathCapacity] = {};
        char16_t file[kTempPathCapacity] = {};
        const DWORD length = GetTempPathW(kTempPathCapacity, directory);
        // A length at or above the capacity means the directory did not fit in the array.
        if (length == 0 || length >= kTempPathCapacity) return E_FAIL;
        if (GetTempFileNameW(directory, u"tfe", 0, file) == 0) return E_FAIL;
        name = file;
        // GetTempFileNameW with a unique number of 0 has already created the file, so without this
        // flag the existence check below would refuse it.
        mode |= STGM_CREATE;
    }
    const std::string target = pfSystemPath(name.c_str());
    const bool exists = ::access(target.c_str(), F_OK) == 0;
    if (exists && !(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    const size_t slash = target.rfind('/');
    // "a.tfe" gives ".", "/a.tfe" gives "/" and "/x/a.tfe" gives "/x".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const bool makeable = exists ? ::access(target.c_str(), W_OK) == 0 : ::access(folder.c_str(), W_OK | X_OK) == 0;
    if (!makeable) return E_FAIL;
    TFStgStorage* root = TFStgStorage::newRoot(TF_STG_KIND_FILE, name);
    root->setPath(name);
    *out = root->storage();
    return S_OK;
}

HRESULT tfStgReadFileRoot(const char16_t* path, uint32_t kind, IStorage** out) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (!path) return E_FAIL;
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVFile* file = zvshrFileOpen(heap, 0, path);
    const int64_t size = file ? zvshrFileSize(file) : -1;
    HRESULT answer = E_FAIL;
    TFStgStorage* root = nullptr;
    // An empty file passes here and fails in the layout reader, whose first field finds no bytes
    // left.
    if (size >= 0) {
        try {
            root = TFStgStorage::newRoot(kind, path);
            root->setPath(path);
            FileReader reader(file);
            TFStgSource source{[&](void* data, size_t n) { return reader.read(data, n); }, uint64_t(size)};
            answer = tfStgReadLayout(root, source);
        } catch (const std::bad_alloc&) {
            answer = E_FAIL;
        }
    }
    if (file) {
        zvshrFileClose(file, true);
        zvshrFileRelease(file);
    }
    // The file was opened on this heap, so it is released before the heap goes.
    zvshrHeapDestroy(heap);
    if (answer != S_OK) {
        if (root) release(root->storage());
        return E_FAIL;
    }
    *out = root->storage();
    return S_OK;
}

HRESULT tfStgOpenFile(const char16_t* path, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                      IStorage** out) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    // A null path skips the platform and gets its E_FAIL from tfStgReadFileRoot.
    if (path && StgIsStorageFile(path) == S_OK) return StgOpenStorage(path, priority, mode, exclude, reserved, out);
    return tfStgReadFileRoot(path, TF_STG_KIND_FILE, out);
}

HRESULT tfCreateTempStorage(const char16_t* name, DWORD, DWORD, IStorage** out) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = TFStgStorage::newRoot(TF_STG_KIND_MEMORY, name ? name : u"Temp")->storage();
    return S_OK;
}

void* tfStgToMemory(IStorage* storage, ZVHeap* heap, ZVGroup group, size_t* size) {
    if (size) *size = 0;
    const TFStgStorage* root = TFStgStorage::from(storage);
    if (!root || !root->isRoot() || !heap) return nullptr;
    // The sink below copies without a bound, so tfStgLayoutSize must count exactly what
    // tfStgWriteLayout puts: change both together. An empty root named "Temp" takes 4 + 130 + 22 +
    // 4 = 160 bytes.
    const uint64_t total = tfStgLayoutSize(root);
    auto* block = static_cast<uint8_t*>(zvshrPoolAlloc(heap, size_t(total), group));
    size_t at = 0;
    tfStgWriteLayout(root, [&](const void* data, size_t n) {
        std::memcpy(block + at, data, n);
        at += n;
        return true;
    });
    if (size) *size = at;
    return block;
}

HRESULT tfStgFromMemory(const void* block, size_t size, IStorage*, DWORD, SNB, DWORD, IStorage** out) {
    if (!out) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (!block && size) return E_FAIL;
    TFStgStorage* root = TFStgStorage::newRoot(TF_STG_KIND_MEMORY, u"Temp");
    const auto* bytes = static_cast<const uint8_t*>(block);
    size_t at = 0;
    // The layout reader compares each request with the bytes left before it calls this, so the
    // copy stays within the block as long as left starts at its size.
    TFStgSource source{[&](void* data, size_t n) {
                           std::memcpy(data, bytes + at, n);
                           at += n;
                           return true;
                       },
                       uint64_t(size)};
    const HRESULT answer = tfStgReadLayout(root, source);
    if (answer != S_OK) {
        release(root->storage());
        return answer;
    }
    *out = root->storage();
    return S_OK;
}
