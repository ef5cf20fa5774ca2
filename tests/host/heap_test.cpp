// Heaps and allocation groups: group frees are exact, heap destruction frees all.
#include <gtest/gtest.h>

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
