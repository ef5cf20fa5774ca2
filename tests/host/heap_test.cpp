// Heaps and allocation groups: group frees are exact, heap destruction frees all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "host/shr/heap.h"

TEST(Heap, MixedWorkInSeveralGroupsLeavesNothingBehind) {
    ZVHeap* heap = zvshrHeapCreate(0);
    std::vector<ZVGroup> groups = {0, zvshrPoolNewGroup(heap), zvshrPoolNewGroup(heap), zvshrPoolNewGroup(heap)};
    std::vector<std::pair<void*, size_t>> live;
    std::mt19937 rng(7);
    for (int i = 0; i < 10000; ++i) {
        int op = int(rng() % 3);
        if (op == 0 || live.empty()) {
            size_t size = rng() % 300;
            auto* p = static_cast<unsigned char*>(zvshrPoolAlloc(heap, size, groups[rng() % groups.size()]));
            for (size_t k = 0; k < size; ++k) ASSERT_EQ(p[k], 0) << "blocks come zero-filled";
            std::memset(p, 0xAB, size);
            live.push_back({p, size});
        } else if (op == 1) {
            size_t at = rng() % live.size();
            zvshrPoolFree(heap, live[at].first);
            live.erase(live.begin() + long(at));
        } else {
            size_t at = rng() % live.size();
            size_t size = rng() % 600;
            auto* p = static_cast<unsigned char*>(zvshrPoolRealloc(heap, live[at].first, size, groups[rng() % groups.size()]));
            for (size_t k = 0; k < std::min(size, live[at].second); ++k) ASSERT_EQ(p[k], 0xAB);
            for (size_t k = live[at].second; k < size; ++k) ASSERT_EQ(p[k], 0);
            std::memset(p, 0xAB, size);
            live[at] = {p, size};
        }
    }
    EXPECT_EQ(zvshrHeapBlockCount(heap), live.size());
    zvshrHeapDestroy(heap);   // LeakSanitizer checks that every block went with it
}

TEST(Heap, FreeingOneGroupKeepsTheOthers) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVGroup a = zvshrPoolNewGroup(heap), b = zvshrPoolNewGroup(heap);
    std::vector<char*> kept;
    for (int i = 0; i < 50; ++i) {
        zvshrPoolAlloc(heap, 32, a);
        auto* p = static_cast<char*>(zvshrPoolAlloc(heap, 32, b));
        std::strcpy(p, "kept");
        kept.push_back(p);
    }
    zvshrPoolFreeGroup(heap, a);
    EXPECT_EQ(zvshrPoolGroupBlockCount(heap, a), 0u);
    EXPECT_EQ(zvshrPoolGroupBlockCount(heap, b), 50u);
    for (char* p : kept) EXPECT_STREQ(p, "kept");
    void* again = zvshrPoolAlloc(heap, 8, a);   // the tag stays usable
    EXPECT_EQ(zvshrPoolGroupBlockCount(heap, a), 1u);
    zvshrPoolFree(heap, again);
    zvshrHeapDestroy(heap);
}

TEST(Heap, HugeAllocationThrowsInsteadOfAnsweringNull) {
    ZVHeap* heap = zvshrHeapCreate(0);
    EXPECT_THROW(zvshrPoolAlloc(heap, SIZE_MAX - 8, 0), std::bad_alloc);
    EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
    zvshrHeapDestroy(heap);
}

// Blocks across the size at which blocks become mappings of their own: each step of
// a block growing from 1 KB to 8 MB and back keeps its bytes and zero-fills what it
// adds, also where a shrink had left old bytes; freeing by group and destroying the
// heap take every kind.
TEST(Heap, LargeBlocksGrowAndShrinkKeepingTheirBytes) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVGroup group = zvshrPoolNewGroup(heap);
    const std::vector<size_t> sizes = {1024, 300 * 1024, 8 << 20, 5000, 3 << 20, 100, 9 << 20, 4096 + 7};
    auto* block = static_cast<unsigned char*>(zvshrPoolAlloc(heap, sizes[0], group));
    size_t size = sizes[0];
    for (size_t k = 0; k < size; ++k) ASSERT_EQ(block[k], 0);
    for (size_t step = 1; step < sizes.size(); ++step) {
        std::memset(block, int(step), size);
        const size_t next = sizes[step];
        block = static_cast<unsigned char*>(zvshrPoolRealloc(heap, block, next, group));
        for (size_t k = 0; k < std::min(size, next); ++k) ASSERT_EQ(block[k], step) << "step " << step << " byte " << k;
        for (size_t k = size; k < next; ++k) ASSERT_EQ(block[k], 0) << "step " << step << " byte " << k;
        EXPECT_EQ(zvshrPoolBlockSize(heap, block), next);
        size = next;
    }
    void* large = zvshrPoolAlloc(heap, 4 << 20, group);
    void* inDefault = zvshrPoolAlloc(heap, 2 << 20, 0);
    EXPECT_EQ(zvshrPoolGroupBlockCount(heap, group), 2u);
    zvshrPoolFreeGroup(heap, group);
    EXPECT_EQ(zvshrHeapBlockCount(heap), 1u);
    EXPECT_EQ(zvshrPoolFree(heap, inDefault), 1);
    (void)large;
    zvshrPoolAlloc(heap, 6 << 20, 0);   // left for the heap's destruction
    zvshrHeapDestroy(heap);
}

// A failed growth of a large block throws and leaves the block as it was.
TEST(Heap, FailedGrowthOfALargeBlockKeepsIt) {
    ZVHeap* heap = zvshrHeapCreate(0);
    auto* block = static_cast<char*>(zvshrPoolAlloc(heap, 1 << 20, 0));
    std::strcpy(block, "kept");
    zvshrHeapFailAfter(0);
    EXPECT_THROW(zvshrPoolRealloc(heap, block, 4 << 20, 0), std::bad_alloc);
    zvshrHeapFailAfter(-1);
    EXPECT_STREQ(block, "kept");
    EXPECT_EQ(zvshrHeapBlockCount(heap), 1u);
    zvshrHeapDestroy(heap);
}
