/*
 * The machine's tables of live things: an address stays findable through every
 * removal of its neighbours (the shifts of an open-addressed set), a value chunk
 * knows its live slots and no other pointer, and a table deletes each record
 * once, whether it leaves by erase or with the table.
 */
#include "host/vm/pointer_set.h"
#include "host/vm/record_table.h"
#include "host/vm/value_slabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <vector>

namespace {

// Runs inserts and removals drawn at random over `count` addresses `step` bytes
// apart against a std::set, checking every address after each change.
void checkAgainstReference(uintptr_t step, size_t count, unsigned seed) {
    std::vector<const void*> addresses;
    for (size_t i = 0; i < count; ++i) addresses.push_back(reinterpret_cast<const void*>(0x10000 + i * step));
    zvvm::PointerSet set;
    std::set<const void*> reference;
    std::mt19937 random(seed);
    for (int round = 0; round < 4000; ++round) {
        const void* p = addresses[random() % count];
        if (random() % 3 == 0) ASSERT_EQ(set.erase(p), reference.erase(p) == 1) << round;
        else ASSERT_EQ(set.insert(p), reference.insert(p).second) << round;
        ASSERT_EQ(set.size(), reference.size());
        for (const void* q : addresses) ASSERT_EQ(set.contains(q), reference.count(q) == 1) << round;
    }
    std::set<const void*> listed;
    set.forEach([&](const void* q) { listed.insert(q); });
    EXPECT_EQ(listed, reference);
    EXPECT_FALSE(set.contains(nullptr));
    EXPECT_FALSE(set.erase(nullptr));
}

TEST(PointerSet, AgreesWithAnOrderedSetThroughInsertsAndRemovals) {
    struct Case {
        uintptr_t step;
        size_t count;
    } cases[] = {
        {16, 300},      // blocks of the machine's heap, side by side
        {4096, 300},    // page-aligned records
        {8, 40},        // few addresses, each met many times
        {1 << 20, 200}, // addresses that differ only in high bits
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", " << c.count << " addresses");
        checkAgainstReference(c.step, c.count, seed++);
    }
}

// Slots made and given back at random, against the set of those live: only a live
// slot's own address is owned, and a slot given back is refused a second time.
TEST(ValueSlabs, KnowOnlyTheirLiveSlots) {
    const size_t sizes[] = {0, 8, 12, 16, 17, 42, 100, 128};
    zvvm::ValueSlabs slabs;
    std::vector<char*> live;
    std::vector<char*> gone;
    std::mt19937 random(7);
    for (int round = 0; round < 30000; ++round) {
        if (live.empty() || random() % 5 < 3) {
            const size_t size = sizes[random() % std::size(sizes)];
            auto* slot = static_cast<char*>(slabs.allocate(size));
            ASSERT_NE(slot, nullptr);
            ASSERT_EQ(reinterpret_cast<uintptr_t>(slot) % 16, 0u);
            for (size_t b = 0; b < size; ++b) ASSERT_EQ(slot[b], 0) << "slot not zeroed";
            std::memset(slot, 0x5a, size);
            live.push_back(slot);
        } else {
            const size_t at = random() % live.size();
            ASSERT_TRUE(slabs.release(live[at]));
            gone.push_back(live[at]);
            live.erase(live.begin() + long(at));
        }
    }
    EXPECT_EQ(slabs.live(), live.size());
    for (char* slot : live) {
        EXPECT_TRUE(slabs.owns(slot));
        EXPECT_FALSE(slabs.owns(slot + 8));   // inside a slot: not a block of its own
    }
    int stillGone = 0;
    for (char* slot : gone) {
        if (std::find(live.begin(), live.end(), slot) != live.end()) continue;   // handed out again
        EXPECT_FALSE(slabs.owns(slot));
        EXPECT_FALSE(slabs.release(slot));
        ++stillGone;
    }
    EXPECT_GT(stillGone, 0);
    int outside = 0;
    EXPECT_FALSE(slabs.owns(&outside));
    EXPECT_FALSE(slabs.release(&outside));
    EXPECT_EQ(slabs.allocate(zvvm::ValueSlabs::kLargestSlot + 1), nullptr);
    for (char* slot : live) ASSERT_TRUE(slabs.release(slot));
    EXPECT_EQ(slabs.live(), 0u);
}

struct Counted {
    int* deletions = nullptr;
    ~Counted() { ++*deletions; }
};

TEST(RecordTable, DeletesEachRecordOnce) {
    int deletions = 0;
    std::vector<Counted*> records;
    {
        zvvm::Table<Counted> table;
        for (int i = 0; i < 3000; ++i) {
            records.push_back(table.make());
            records.back()->deletions = &deletions;
        }
        EXPECT_EQ(table.find(records[7]), records[7]);
        EXPECT_EQ(table.find(&deletions), nullptr);
        table.erase(records[7]);
        table.erase(records[7]);   // no longer the table's: nothing happens
        EXPECT_EQ(deletions, 1);
        EXPECT_EQ(table.find(records[7]), nullptr);
        EXPECT_EQ(table.size(), 2999u);
    }
    EXPECT_EQ(deletions, 3000);
}

}  // namespace
