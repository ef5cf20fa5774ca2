/*
 * Report file objects and their factories (see tlr_file.h).
 */
#include "reportfile/tlr_file.h"

#include <new>

#include "platform/little_endian.h"
#include "reportfile/tlr_fields.h"
#include "reportfile/tlr_layout.h"
#include "storage/storage_wrapper.h"

namespace {

constexpr uint16_t kUnicodeInfoVersion = 100;
constexpr int32_t kUnicodeImageVersion = 1000;

HRESULT make(bool ansi, TFTLRFile** out) {
    *out = ansi ? new (std::nothrow) TFAnsiTLRFile : new (std::nothrow) TFUnicodeTLRFile;
    // The allocation does not throw, so S_OK can come with a null object; callers have to test
    // *out as well.
    return S_OK;
}

// The first bytes of a stream of the storage; false when it is absent or shorter.
bool streamStart(TFStorage* storage, const char16_t* name, uint8_t* bytes, uint32_t count, bool* opened) {
    // Two answers come back: *opened tells whether the stream exists, the return value whether all
    // the bytes were read. The factories treat an absent stream and a short one differently.
    TFStream* stream = nullptr;
    *opened = storage->OpenStream(name, nullptr, TF_TLR_OPEN_MODE, 0, &stream) == S_OK;
    if (!*opened) return false;
    bool read = false;
    // The reader lives inside the try block, so its buffered reader is destroyed before the stream
    // is released below.
    try {
        TFTLRReader in(stream);
        in.bytes(bytes, count);
        read = true;
    } catch (const TFTLRBroken&) {
    }
    stream->Release();
    return read;
}

} // namespace

// The virtual destructor makes this right for every derived class, but the object must come from
// new and is gone on return.
int32_t TFFile::Discard() {
    delete this;
    return 0;
}

HRESULT tfNewUnicodeTLRFile(TFTLRFile** out) { return make(false, out); }

HRESULT tfNewTLRFileForStorage(TFStorage* storage, TFTLRFile** out) {
    *out = nullptr;
    if (!storage) return E_FAIL;
    uint8_t info[TF_TLR_INFO_SIZE];
    bool opened = false;
    // The information block decides alone whenever it opens, and the image is not looked at:
    // version 99 gives ANSI, 100 gives UTF-16.
    const bool infoRead = streamStart(storage, TF_TLR_FSINFO, info, TF_TLR_INFO_SIZE, &opened);
    // An information block too short to hold its version is taken as the UTF-16 form's.
    if (opened) return make(infoRead && pfGetU16(info + 2) < kUnicodeInfoVersion, out);
    uint8_t header[TF_TLR_HEADER_SIZE];
    const bool headerRead = streamStart(storage, TF_TLR_OBJECT, header, TF_TLR_HEADER_SIZE, &opened);
    if (!opened) return E_FAIL;
    // Unlike the block above, an unreadable header means ANSI here. The test of headerRead comes
    // first so that unfilled bytes are never interpreted; version 999 gives ANSI, 1000 UTF-16.
    return make(!headerRead || tfTLRHeaderVersion(header) < kUnicodeImageVersion, out);
}

HRESULT tfNewTLRFileForIStorage(IStorage* storage, TFTLRFile** out) {
    *out = nullptr;
    TFStorage* wrapper = nullptr;
    if (!storage || tfWrapStorage(storage, false, &wrapper) != S_OK) return E_FAIL;
    const HRESULT made = tfNewTLRFileForStorage(wrapper, out);
    // The file classes have no storage member, so the wrapper can go as soon as the class is
    // chosen, whether or not that succeeded.
    wrapper->Release();
    return made;
}

HRESULT tfNewTLRFileForPath(const char16_t* path, TFTLRFile** out) {
    *out = nullptr;
    TFStorage* root = nullptr;
    if (!path || tfOpenStorageFile(path, nullptr, TF_TLR_FILE_READ, nullptr, 0, &root) != S_OK) return E_FAIL;
    const HRESULT made = tfNewTLRFileForStorage(root, out);
    root->Release();
    return made;
}

HRESULT tfNewTLRFileForStorageStream(TFStorage* storage, const char16_t* stream, TFTLRFile** out) {
    *out = nullptr;
    if (!storage || !stream) return E_FAIL;
    uint8_t header[TF_TLR_HEADER_SIZE];
    bool opened = false;
    const bool read = streamStart(storage, stream, header, TF_TLR_HEADER_SIZE, &opened);
    if (!opened) return E_FAIL;
    // A short header becomes -1, which lies outside 1 to 99 and so selects UTF-16, as do 0 and
    // 100.
    const int32_t version = read ? tfTLRHeaderVersion(header) : -1;
    return make(version >= 1 && version <= 99, out);
}
