/*
 * The machine's small value blocks in chunks; see value_slabs.h.
 */
#include "host/vm/value_slabs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zvvm {

namespace {

constexpr size_t kChunkBytes = 64 * 1024;
constexpr size_t kSmallestSlot = 16;
constexpr size_t kBitWords = kChunkBytes / kSmallestSlot / 64;

} // namespace

// A chunk's header, at its start; its slots follow from kSlotsOffset.
struct ValueSlabs::Chunk {
    uint32_t sizeClass;   // slots of kSmallestSlot << sizeClass bytes
    uint32_t capacity;
    uint32_t live;
    uint32_t used;        // slots handed out at least once (the rest were never touched)
    void* freeSlots;      // slots given back, each holding the next one's address
    uint64_t liveBits[kBitWords];

    static constexpr size_t kHeaderBytes = sizeof(uint32_t) * 4 + sizeof(void*) + sizeof(uint64_t) * kBitWords;
    static constexpr size_t kSlotsOffset = (kHeaderBytes + 63) / 64 * 64;
    size_t slotShift() const { return 4 + sizeClass; }
    size_t slotSize() const { return size_t(1) << slotShift(); }
    char* slots() { return reinterpret_cast<char*>(this) + kSlotsOffset; }
    const char* slots() const { return reinterpret_cast<const char*>(this) + kSlotsOffset; }
    bool isLive(size_t slot) const { return (liveBits[slot / 64] >> (slot % 64)) & 1; }
    void mark(size_t slot, bool on) {
        const uint64_t bit = uint64_t(1) << (slot % 64);
        if (on) liveBits[slot / 64] |= bit;
        else liveBits[slot / 64] &= ~bit;
    }
};

ValueSlabs::~ValueSlabs() {
    chunks_.forEach([](const void* p) { std::free(const_cast<void*>(p)); });
}

void* ValueSlabs::allocate(size_t size) {
    static_assert(sizeof(Chunk) <= Chunk::kSlotsOffset, "the header overlaps the first slot");
    static_assert(kLargestSlot == kSmallestSlot << (kClasses - 1), "four slot sizes");
    if (size > kLargestSlot) return nullptr;
    const size_t sizeClass = size <= kSmallestSlot ? 0 : size <= 2 * kSmallestSlot ? 1 : size <= 4 * kSmallestSlot ? 2 : 3;
    std::vector<Chunk*>& room = withRoom_[sizeClass];
    if (room.empty()) {
        void* memory = std::aligned_alloc(kChunkBytes, kChunkBytes);
        if (!memory) throw std::bad_alloc();
        auto* chunk = static_cast<Chunk*>(memory);
        std::memset(chunk, 0, sizeof(Chunk));
        chunk->sizeClass = uint32_t(sizeClass);
        chunk->capacity = uint32_t((kChunkBytes - Chunk::kSlotsOffset) >> chunk->slotShift());
        chunks_.insert(chunk);
        room.push_back(chunk);
    }
    Chunk* chunk = room.back();
    char* slot;
    if (chunk->freeSlots) {
        slot = static_cast<char*>(chunk->freeSlots);
        std::memcpy(&chunk->freeSlots, slot, sizeof(void*));
    } else {
        slot = chunk->slots() + (size_t(chunk->used++) << chunk->slotShift());
    }
    chunk->mark(size_t(slot - chunk->slots()) >> chunk->slotShift(), true);
    if (++chunk->live == chunk->capacity) room.pop_back();
    ++live_;
    std::memset(slot, 0, chunk->slotSize());
    return slot;
}

void ValueSlabs::forEachLive(void (*visit)(void*, void*), void* context) const {
    struct Walk {
        void (*visit)(void*, void*);
        void* context;
    } walk{visit, context};
    chunks_.forEach([&walk](const void* p) {
        auto* chunk = static_cast<Chunk*>(const_cast<void*>(p));
        for (size_t slot = 0; slot < chunk->used; ++slot)
            if (chunk->isLive(slot)) walk.visit(chunk->slots() + (slot << chunk->slotShift()), walk.context);
    });
}

ValueSlabs::Chunk* ValueSlabs::chunkOf(const void* p) const {
    const void* base = reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t(kChunkBytes - 1));
    if (base != lastChunk_) {
        if (!chunks_.contains(base)) return nullptr;
        lastChunk_ = static_cast<const Chunk*>(base);
    }
    return static_cast<Chunk*>(const_cast<void*>(base));
}

int64_t ValueSlabs::liveSlot(const Chunk* chunk, const void* p) {
    const auto* at = static_cast<const char*>(p);
    if (at < chunk->slots()) return -1;
    const size_t offset = size_t(at - chunk->slots());
    const size_t slot = offset >> chunk->slotShift();
    if ((offset & (chunk->slotSize() - 1)) || slot >= chunk->used || !chunk->isLive(slot)) return -1;
    return int64_t(slot);
}

bool ValueSlabs::owns(const void* p) const {
    const Chunk* chunk = p ? chunkOf(p) : nullptr;
    return chunk && liveSlot(chunk, p) >= 0;
}

bool ValueSlabs::release(void* p) {
    Chunk* chunk = p ? chunkOf(p) : nullptr;
    const int64_t slot = chunk ? liveSlot(chunk, p) : -1;
    if (slot < 0) return false;
    chunk->mark(size_t(slot), false);
    std::memcpy(p, &chunk->freeSlots, sizeof(void*));
    chunk->freeSlots = p;
    --live_;
    std::vector<Chunk*>& room = withRoom_[chunk->sizeClass];
    if (chunk->live-- == chunk->capacity) room.push_back(chunk);
    if (chunk->live == 0 && room.size() > 1) dropChunk(chunk);
    return true;
}

void ValueSlabs::dropChunk(Chunk* chunk) {
    std::vector<Chunk*>& room = withRoom_[chunk->sizeClass];
    room.erase(std::find(room.begin(), room.end(), chunk));
    chunks_.erase(chunk);
    if (lastChunk_ == chunk) lastChunk_ = nullptr;
    std::free(chunk);
}

} // namespace zvvm
