/*
 * Host memory heaps. Every block carries a small header that links it into the
 * doubly linked list of its group, so freeing a block or a whole group costs only
 * what it frees. Groups are kept in a map from tag to list head; the header points
 * at its group's list and the last group allocated in is remembered, so the common
 * allocation and every free need no map lookup. Large blocks (row arrays, value
 * chunks of big reports) are mappings of their own: they come zero-filled from the
 * system, grow without copying and go back to it whole when freed. Small blocks are
 * cut from slabs the heap keeps until it is destroyed (a report's many per-row
 * records would otherwise each cost a C allocation with its own bookkeeping); one
 * freed goes to its size class's cache for the next block of that size.
 */
#include "host/shr/heap.h"

#include <cstdio>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/shr/wstr.h"
#include "platform/file_replace.h"

namespace {

struct GroupList;

struct BlockHeader {
    BlockHeader* prev;
    BlockHeader* next;
    GroupList* list;     // the list of the block's group (map nodes never move)
    size_t size;
    ZVGroup group;
    uint32_t magic;
    uint32_t slabClass;  // size class + 1 of a recyclable small block, 0 for others
};
constexpr uint32_t kBlockMagic = 0x7a76626bu;   // "zvbk"
constexpr size_t kHeaderSize = (sizeof(BlockHeader) + 15) & ~size_t(15);

// Small blocks (tokens, list nodes, short texts) are recycled per size class instead
// of going back to the C allocator at once; the heap frees its cache when destroyed.
constexpr size_t kClassStep = 16;
constexpr size_t kSmallClasses = 8;            // payloads up to 128 bytes
constexpr size_t kCachePerClass = 256;

size_t sizeClassOf(size_t size) { return size ? (size - 1) / kClassStep : 0; }

// Sanitizer builds recycle nothing, so that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

// Blocks of at least this many bytes are mapped on their own (not in sanitizer
// builds, whose allocator must see every block). From 2 MB on the system may back
// them with large pages, so that touching a million rows takes few page faults.
constexpr size_t kMappedBlockBytes = 256 * 1024;
constexpr size_t kLargePageBytes = 2 * 1024 * 1024;
constexpr bool kMapLarge = kRecycle;
constexpr uint32_t kMappedClass = UINT32_MAX;   // slabClass of a mapped block
constexpr uint32_t kCutFromSlab = 0x80000000u;  // slabClass bit of a block cut from a slab

// Slabs start small, so that a heap with a few small blocks stays small, and double
// up to the size from which the system may back them with large pages.
constexpr size_t kFirstSlabBytes = 16 * 1024;

size_t mappingLength(size_t payload, size_t header) {
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (header + payload + page - 1) / page * page;
}

struct GroupList {
    BlockHeader* head = nullptr;
    size_t count = 0;
    std::u16string name;
};

std::atomic<size_t> g_liveHeaps{0};

// Allocations left before the injected failure; negative when none is armed.
std::atomic<long> g_failCountdown{-1};

// Throws the injected failure when its allocation has come.
void failIfInjected() {
    if (g_failCountdown.load(std::memory_order_relaxed) < 0) return;
    if (g_failCountdown.fetch_sub(1) == 0) throw std::bad_alloc();
}

BlockHeader* headerOf(const void* block) {
    return reinterpret_cast<BlockHeader*>(static_cast<char*>(const_cast<void*>(block)) - kHeaderSize);
}
void* payloadOf(BlockHeader* h) { return reinterpret_cast<char*>(h) + kHeaderSize; }

} // namespace

struct ZVHeap {
    std::unordered_map<ZVGroup, GroupList> groups;
    ZVGroup nextGroup = 1;
    size_t blocks = 0;
    ZVGroup lastGroup = 0;
    GroupList* lastList = nullptr;

    BlockHeader* cache[kSmallClasses] = {};
    size_t cached[kSmallClasses] = {};

    // The slabs small blocks are cut from, and the unused rest of the last one.
    std::vector<std::pair<void*, size_t>> slabs;
    char* slabRest = nullptr;
    size_t slabLeft = 0;

    // A zero-filled block of `bytes` (header and payload) cut from the last slab, a new
    // one when it has no room; null when no slab can be had.
    BlockHeader* cut(size_t bytes) {
        if (slabLeft < bytes) {
            const size_t length = slabs.empty() ? kFirstSlabBytes : std::min(slabs.back().second * 2, kLargePageBytes);
            void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) return nullptr;
            if (length >= kLargePageBytes) madvise(p, length, MADV_HUGEPAGE);
            slabs.emplace_back(p, length);
            slabRest = static_cast<char*>(p);
            slabLeft = length;
        }
        auto* h = reinterpret_cast<BlockHeader*>(slabRest);
        slabRest += bytes;
        slabLeft -= bytes;
        return h;
    }

    BlockHeader* take(size_t size) {
        if (kMapLarge && size >= kMappedBlockBytes) return map(size);
        if (!kRecycle || size > kSmallClasses * kClassStep) {
            return static_cast<BlockHeader*>(std::calloc(1, kHeaderSize + size));
        }
        size_t c = sizeClassOf(size);
        BlockHeader* h = cache[c];
        if (!h) {
            h = cut(kHeaderSize + (c + 1) * kClassStep);
            if (h) h->slabClass = uint32_t(c + 1) | kCutFromSlab;
            return h;
        }
        cache[c] = h->next;
        --cached[c];
        std::memset(reinterpret_cast<char*>(h) + kHeaderSize, 0, size);
        return h;
    }
    // A zero-filled mapping for a block of size bytes, or null.
    static BlockHeader* map(size_t size) {
        const size_t length = mappingLength(size, kHeaderSize);
        void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return nullptr;
        if (length >= kLargePageBytes) madvise(p, length, MADV_HUGEPAGE);
        auto* h = static_cast<BlockHeader*>(p);
        h->slabClass = kMappedClass;
        return h;
    }
    // Gives a block back to the system, whatever its kind; a block cut from a slab goes
    // with its slab.
    static void release(BlockHeader* h) {
        if (h->slabClass == kMappedClass) munmap(h, mappingLength(h->size, kHeaderSize));
        else if (!(h->slabClass & kCutFromSlab)) std::free(h);
    }
    // Gives a block back: small ones to the cache, those of the C allocator while the
    // cache has room.
    void give(BlockHeader* h) {
        h->magic = 0;
        if (h->slabClass && h->slabClass != kMappedClass) {
            size_t c = (h->slabClass & ~kCutFromSlab) - 1;
            if ((h->slabClass & kCutFromSlab) || cached[c] < kCachePerClass) {
                h->next = cache[c];
                cache[c] = h;
                ++cached[c];
                return;
            }
        }
        release(h);
    }
    void dropCache() {
        for (auto& head : cache)
            while (head) {
                BlockHeader* next = head->next;
                release(head);
                head = next;
            }
        for (const auto& [slab, length] : slabs) munmap(slab, length);
        slabs.clear();
    }

    GroupList& listOf(ZVGroup group) {
        if (!lastList || lastGroup != group) {
            lastList = &groups[group];
            lastGroup = group;
        }
        return *lastList;
    }
    void link(BlockHeader* h) {
        GroupList& g = listOf(h->group);
        h->list = &g;
        h->prev = nullptr;
        h->next = g.head;
        if (g.head) g.head->prev = h;
        g.head = h;
        ++g.count;
        ++blocks;
    }
    void unlink(BlockHeader* h) {
        GroupList& g = *h->list;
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
            ZVHeap::release(h);
            h = next;
        }
    }
    heap->dropCache();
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
        heap->give(h);
        --heap->blocks;
        h = next;
    }
    it->second.head = nullptr;
    it->second.count = 0;
}

void* zvshrPoolAlloc(ZVHeap* heap, size_t size, ZVGroup group) {
    if (size > (SIZE_MAX >> 1)) throw std::bad_alloc();
    failIfInjected();
    BlockHeader* h = heap->take(size);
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
    failIfInjected();
    BlockHeader* old = headerOf(block);
    size_t oldSize = old->size;
    if (old->slabClass == kMappedClass) {
        // A mapping grows or shrinks in place or moves without a copy; new pages are zero.
        heap->unlink(old);
        void* p = mremap(old, mappingLength(oldSize, kHeaderSize), mappingLength(size, kHeaderSize), MREMAP_MAYMOVE);
        if (p == MAP_FAILED) {
            heap->link(old);
            throw std::bad_alloc();
        }
        auto* h = static_cast<BlockHeader*>(p);
        // What the old last page held past the old size (a shrink leaves it) is cleared.
        const size_t oldEnd = mappingLength(oldSize, kHeaderSize) - kHeaderSize;
        if (size > oldSize) std::memset(static_cast<char*>(payloadOf(h)) + oldSize, 0, std::min(size, oldEnd) - oldSize);
        h->size = size;
        h->group = group;
        heap->link(h);
        return payloadOf(h);
    }
    if (old->slabClass || (kMapLarge && size >= kMappedBlockBytes)) {
        // A recyclable block keeps its class size, and a block grown large becomes a
        // mapping: move it to a fresh block.
        void* fresh = zvshrPoolAlloc(heap, size, group);
        std::memcpy(fresh, block, oldSize < size ? oldSize : size);
        zvshrPoolFree(heap, block);
        return fresh;
    }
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
    heap->give(h);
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

bool zvshrHeapChecksEachFree() { return !kRecycle; }

size_t zvshrHeapBlockCount(ZVHeap* heap) { return heap->blocks; }

size_t zvshrPoolGroupBlockCount(ZVHeap* heap, ZVGroup group) {
    auto it = heap->groups.find(group);
    return it == heap->groups.end() ? 0 : it->second.count;
}

int zvshrPoolDumpGroup(ZVHeap* heap, ZVGroup group, int flag) {
    if (!heap) return 0;
    auto it = heap->groups.find(group);
    if (it == heap->groups.end()) {
        std::fprintf(stderr, "group %u: 0 blocks, 0 bytes\n", unsigned(group));
        return 0;
    }
    size_t count = 0, bytes = 0;
    for (const BlockHeader* h = it->second.head; h; h = h->next) {
        ++count;
        bytes += h->size;
    }
    std::fprintf(stderr, "group %u: %zu blocks, %zu bytes\n", unsigned(group), count, bytes);
    if (flag == 1)
        for (const BlockHeader* h = it->second.head; h; h = h->next) std::fprintf(stderr, "  block of %zu bytes\n", h->size);
    return int(count);
}

size_t zvshrHeapLiveCount() { return g_liveHeaps.load(); }

int zvshrHeapDump(ZVHeap* heap, uint32_t, const char16_t* path) {
    if (!heap || !path) return 0;
    std::map<ZVGroup, const GroupList*> ordered;
    size_t total = 0;
    for (const auto& [tag, list] : heap->groups) {
        ordered[tag] = &list;
        for (const BlockHeader* h = list.head; h; h = h->next) total += h->size;
    }
    std::ostringstream out;
    out << "heap: " << heap->blocks << " blocks, " << total << " bytes\n";
    for (const auto& [tag, list] : ordered) {
        size_t bytes = 0;
        for (const BlockHeader* h = list->head; h; h = h->next) bytes += h->size;
        out << "group " << tag << " '" << zvshrUtf16ToUtf8(list->name) << "': " << list->count << " blocks, " << bytes
            << " bytes\n";
    }
    const std::string text = out.str();
    return pfReplaceFile(zvshrUtf16ToUtf8(path), [&](const PFByteSink& sink) {
               return sink(reinterpret_cast<const uint8_t*>(text.data()), text.size());
           })
               ? 1
               : 0;
}

long zvshrHeapFailAfter(long count) { return g_failCountdown.exchange(count < 0 ? -1 : count); }

void* zvshrMemAlloc(size_t size) {
    failIfInjected();
    void* p = std::calloc(1, size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* zvshrMemRealloc(void* block, size_t size) {
    failIfInjected();
    void* p = std::realloc(block, size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void zvshrMemFree(void* block) { std::free(block); }
