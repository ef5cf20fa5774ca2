/*
 * Host memory heaps. Every block carries a small header that links it into the
 * doubly linked list of its group, so freeing a block or a whole group costs only
 * what it frees. Groups are kept in a map from tag to list head.
 */
#include "shr/heap.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>

namespace {

struct BlockHeader {
    BlockHeader* prev;
    BlockHeader* next;
    size_t size;
    ZVGroup group;
    uint32_t magic;
};
constexpr uint32_t kBlockMagic = 0x7a76626bu;   // "zvbk"
constexpr size_t kHeaderSize = (sizeof(BlockHeader) + 15) & ~size_t(15);

struct GroupList {
    BlockHeader* head = nullptr;
    size_t count = 0;
    std::u16string name;
};

std::atomic<size_t> g_liveHeaps{0};

BlockHeader* headerOf(const void* block) {
    return reinterpret_cast<BlockHeader*>(static_cast<char*>(const_cast<void*>(block)) - kHeaderSize);
}
void* payloadOf(BlockHeader* h) { return reinterpret_cast<char*>(h) + kHeaderSize; }

} // namespace

struct ZVHeap {
    std::unordered_map<ZVGroup, GroupList> groups;
    ZVGroup nextGroup = 1;
    size_t blocks = 0;

    void link(BlockHeader* h) {
        GroupList& g = groups[h->group];
        h->prev = nullptr;
        h->next = g.head;
        if (g.head) g.head->prev = h;
        g.head = h;
        ++g.count;
        ++blocks;
    }
    void unlink(BlockHeader* h) {
        GroupList& g = groups[h->group];
        if (h->prev) h->prev->next = h->next; else g.head = h->next;
        if (h->next) h->next->prev = h->prev;
        --g.count;
        --blocks;
    }
};

ZVHeap* zvshrHeapCreate(uint32_t) {
    ZVHeap* heap = new ZVHeap;
    ++g_liveHeaps;
    return heap;
}

ZVHeap* zvshrHeapCreateSized(uint32_t) { return zvshrHeapCreate(0); }

void zvshrHeapDestroy(ZVHeap* heap) {
    if (!heap) return;
    for (auto& [tag, list] : heap->groups) {
        for (BlockHeader* h = list.head; h;) {
            BlockHeader* next = h->next;
            h->magic = 0;
            std::free(h);
            h = next;
        }
    }
    delete heap;
    --g_liveHeaps;
}

ZVGroup zvshrPoolNewGroup(ZVHeap* heap) {
    ZVGroup tag = heap->nextGroup++;
    heap->groups[tag];
    return tag;
}

void zvshrPoolNameGroup(ZVHeap* heap, ZVGroup group, const char16_t* name) {
    heap->groups[group].name = name ? name : u"";
}

void zvshrPoolFreeGroup(ZVHeap* heap, ZVGroup group) {
    auto it = heap->groups.find(group);
    if (it == heap->groups.end()) return;
    for (BlockHeader* h = it->second.head; h;) {
        BlockHeader* next = h->next;
        h->magic = 0;
        std::free(h);
        --heap->blocks;
        h = next;
    }
    it->second.head = nullptr;
    it->second.count = 0;
}

void* zvshrPoolAlloc(ZVHeap* heap, size_t size, ZVGroup group) {
    if (size > (SIZE_MAX >> 1)) throw std::bad_alloc();
    auto* h = static_cast<BlockHeader*>(std::calloc(1, kHeaderSize + size));
    if (!h) throw std::bad_alloc();
    h->size = size;
    h->group = group;
    h->magic = kBlockMagic;
    heap->link(h);
    return payloadOf(h);
}

void* zvshrPoolRealloc(ZVHeap* heap, void* block, size_t size, ZVGroup group) {
    if (!block) return zvshrPoolAlloc(heap, size, group);
    if (size > (SIZE_MAX >> 1)) throw std::bad_alloc();
    BlockHeader* old = headerOf(block);
    size_t oldSize = old->size;
    heap->unlink(old);
    auto* h = static_cast<BlockHeader*>(std::realloc(old, kHeaderSize + size));
    if (!h) {
        heap->link(old);
        throw std::bad_alloc();
    }
    if (size > oldSize) std::memset(reinterpret_cast<char*>(h) + kHeaderSize + oldSize, 0, size - oldSize);
    h->size = size;
    h->group = group;
    heap->link(h);
    return payloadOf(h);
}

int zvshrPoolFree(ZVHeap* heap, void* block) {
    if (!block) return 0;
    BlockHeader* h = headerOf(block);
    heap->unlink(h);
    h->magic = 0;
    std::free(h);
    return 1;
}

char16_t* zvshrPoolStrDup(ZVHeap* heap, const char16_t* text, ZVGroup group) {
    if (!text) return nullptr;
    size_t n = 0;
    while (text[n]) ++n;
    auto* copy = static_cast<char16_t*>(zvshrPoolAlloc(heap, (n + 1) * sizeof(char16_t), group));
    std::memcpy(copy, text, n * sizeof(char16_t));
    return copy;
}

size_t zvshrPoolBlockSize(ZVHeap*, const void* block) { return block ? headerOf(block)->size : 0; }

size_t zvshrHeapBlockCount(ZVHeap* heap) { return heap->blocks; }

size_t zvshrPoolGroupBlockCount(ZVHeap* heap, ZVGroup group) {
    auto it = heap->groups.find(group);
    return it == heap->groups.end() ? 0 : it->second.count;
}

size_t zvshrHeapLiveCount() { return g_liveHeaps.load(); }

void* zvshrMemAlloc(size_t size) {
    void* p = std::calloc(1, size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* zvshrMemRealloc(void* block, size_t size) {
    void* p = std::realloc(block, size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void zvshrMemFree(void* block) { std::free(block); }
