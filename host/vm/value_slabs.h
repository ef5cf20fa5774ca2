/*
 * The machine's small value blocks (numbers, dates, decimals, short texts): slots
 * of 16, 32, 64 or 128 bytes in chunks of 64 KB aligned to their size. A script's array of a
 * hundred thousand rows makes as many blocks at once; in chunks, making one costs a
 * slot taken from its chunk, and telling whether a pointer is one (every release
 * of a value asks) costs a look at the few chunk addresses and the slot's live bit,
 * where a table of every block would miss the cache at each step. A chunk goes back
 * when its last slot does, unless it is the only one of its size with room left.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/vm/pointer_set.h"

namespace zvvm {

class ValueSlabs {
public:
    static constexpr size_t kLargestSlot = 128;

    ValueSlabs() = default;
    ValueSlabs(const ValueSlabs&) = delete;
    ValueSlabs& operator=(const ValueSlabs&) = delete;
    ~ValueSlabs();

    // A zeroed slot of at least `size` bytes (16-byte aligned); null for a size
    // above kLargestSlot. Throws std::bad_alloc when no chunk can be had.
    void* allocate(size_t size);
    // Gives back a live slot; false (nothing done) for any other pointer.
    bool release(void* p);
    // Whether p is a live slot.
    bool owns(const void* p) const;
    // The live slots.
    size_t live() const { return live_; }
    // Calls visit(slot, context) for every live slot, in no particular order;
    // visit must not allocate or release slots.
    void forEachLive(void (*visit)(void* slot, void* context), void* context) const;

private:
    struct Chunk;
    static constexpr size_t kClasses = 4;   // slot sizes 16 << class

    Chunk* chunkOf(const void* p) const;
    // The slot's number in its chunk, or -1 when p is no live slot of it.
    static int64_t liveSlot(const Chunk* chunk, const void* p);
    void dropChunk(Chunk* chunk);

    PointerSet chunks_;
    mutable const Chunk* lastChunk_ = nullptr;   // the chunk last asked for, one of chunks_
    std::vector<Chunk*> withRoom_[kClasses];   // per slot size, the chunks with a free slot
    size_t live_ = 0;
};

} // namespace zvvm
