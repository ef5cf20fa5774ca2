/*
 * Memory streams over blocks of movable memory (see memory_stream.h). The stream
 * methods are the platform's shared ones (PFByteStream); this file adds the block,
 * its locks, and the rule that a locked block never moves.
 */
#include "host/shr/memory_stream.h"

#include <memory>
#include <vector>

#include "platform/byte_stream.h"

// Keeps a stream's bytes in a block that the stream and its clones own together, so a write
// through one shows in the others. The free functions cast an IStream back to its MemoryStream to
// reach that block. Locks are counted in the block itself, so a lock taken through one stream's
// handle limits growth through every clone. The handle is a plain pointer and dangles once the
// last of these streams is gone.
struct ZVMemHandle {
    ZVMemHandle() { bytes.reserve(initialCapacity); }
    // A locked block has an address even before its first byte.
    static constexpr size_t initialCapacity = 256;
    std::vector<uint8_t> bytes;
    int locks = 0;
};

namespace {

class MemoryStream final : public PFByteStream {
public:
    explicit MemoryStream(std::shared_ptr<ZVMemHandle> block)
        : PFByteStream(STGM_READWRITE | STGM_SHARE_EXCLUSIVE), block_(std::move(block)) {}
    ZVMemHandle* block() { return block_.get(); }
    void rewind() { position_ = 0; }

private:
    std::vector<uint8_t>& bytes() override { return block_->bytes; }
    // Growth within the capacity does not reallocate, so the locked address stays valid: with
    // capacity 256, size 256 passes and 257 is refused.
    HRESULT mayGrow(uint64_t size) const override {
        return block_->locks && size > block_->bytes.capacity() ? STG_E_MEDIUMFULL : S_OK;
    }
    PFByteStream* cloneStream() override { return new MemoryStream(block_); }

    std::shared_ptr<ZVMemHandle> block_;
};

// The cast gives null for a byte stream of another class, which the callers turn into null, 0 or
// no action.
MemoryStream* memoryStream(IStream* stream) { return dynamic_cast<MemoryStream*>(PFByteStream::from(stream)); }

}  // namespace

IStream* zvshrStreamCreate() { return (new MemoryStream(std::make_shared<ZVMemHandle>()))->stream(); }

ZVMemHandle* zvshrStreamGetMemory(IStream* stream) {
    MemoryStream* memory = memoryStream(stream);
    return memory ? memory->block() : nullptr;
}

uint64_t zvshrStreamGetSize(IStream* stream) {
    MemoryStream* memory = memoryStream(stream);
    return memory ? memory->block()->bytes.size() : 0;
}

HRESULT zvshrStreamSetSize(IStream* stream, uint64_t size) {
    if (!stream) return E_POINTER;
    return stream->lpVtbl->SetSize(stream, size);
}

void zvshrStreamReset(IStream* stream) {
    if (MemoryStream* memory = memoryStream(stream)) memory->rewind();
}

HRESULT zvshrStreamCommit(IStream* stream) { return stream ? stream->lpVtbl->Commit(stream, STGC_DEFAULT) : E_POINTER; }

void zvshrStreamDestroy(IStream* stream) {
    if (stream) stream->lpVtbl->Release(stream);
}

void* zvshrMemHandleLock(ZVMemHandle* block) {
    if (!block) return nullptr;
    ++block->locks;
    return block->bytes.data();
}

void* zvshrMemHandlePointer(ZVMemHandle* block) { return block && block->locks ? block->bytes.data() : nullptr; }

// Stopping at zero matters: a count of -1 would read as locked in mayGrow.
int zvshrMemHandleUnlock(ZVMemHandle* block) {
    if (!block || block->locks == 0) return 0;
    return --block->locks;
}
