// Keyed tables that grow: every entry stays findable, the entries of a key keep
// their order across growth, and a failed growth leaves the table as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "host/shr/hash.h"
#include "host/shr/heap.h"

namespace {

struct Item {
    std::u16string key;
    int number;
};

const void* keyOfItem(const void* value) { return static_cast<const Item*>(value)->key.c_str(); }

std::u16string keyText(int i) {
    std::string s = "key_" + std::to_string(i);
    return std::u16string(s.begin(), s.end());
}

// The numbers of the entries of key, in the order FindNext gives them.
std::vector<int> entriesOf(ZVHash* hash, const char16_t* key) {
    std::vector<int> numbers;
    ZVHashCursor cursor;
    for (void* v = zvshrHashFind(hash, key, &cursor); v; v = zvshrHashFindNext(hash, &cursor))
        numbers.push_back(static_cast<Item*>(v)->number);
    return numbers;
}

struct TableKind {
    const char* name;
    uint32_t flags;
    bool keyCallback;
};

// The kind by its name in test listings, not by its bytes.
void PrintTo(const TableKind& kind, std::ostream* out) { *out << kind.name; }

class GrowingHash : public ::testing::TestWithParam<TableKind> {};

// 20,000 keys into a table that starts with one bucket; key_7 gets an entry every
// thousand inserts, so its entries are spread over every growth.
TEST_P(GrowingHash, EveryEntryStaysFindableAndEachKeyKeepsItsOrder) {
    const TableKind kind = GetParam();
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVHash* hash = zvshrHashCreate(1, kind.keyCallback ? keyOfItem : nullptr, kind.flags, heap, 0);
    constexpr int kKeys = 20000;
    std::vector<Item> items;
    items.reserve(kKeys + kKeys / 1000);
    std::vector<int> sevens;
    for (int i = 0; i < kKeys; ++i) {
        items.push_back({keyText(i), i});
        EXPECT_EQ(zvshrHashInsert(hash, items.back().key.c_str(), &items.back()), 1) << i;
        if (i == 7) sevens.push_back(7);
        if (i > 7 && i % 1000 == 0) {
            items.push_back({keyText(7), -i});
            EXPECT_EQ(zvshrHashInsert(hash, items.back().key.c_str(), &items.back()), 0);
            sevens.push_back(-i);
        }
    }
    EXPECT_EQ(zvshrHashCount(hash), items.size());
    for (int i = 0; i < kKeys; i += 37) {
        std::u16string key = keyText(i);
        if (kind.flags & ZV_HASH_IGNORE_CASE) key[0] = u'K';
        auto* found = static_cast<Item*>(zvshrHashFind(hash, key.c_str()));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->number, i);
    }
    EXPECT_EQ(entriesOf(hash, u"key_7"), sevens);
    EXPECT_EQ(zvshrHashFind(hash, u"key_20000"), nullptr);

    std::set<const void*> seen;
    ZVHashCursor cursor;
    for (void* v = zvshrHashFirst(hash, &cursor); v; v = zvshrHashNext(hash, &cursor))
        EXPECT_TRUE(seen.insert(v).second) << "an entry is visited twice";
    EXPECT_EQ(seen.size(), items.size());

    EXPECT_EQ(zvshrHashRemove(hash, u"key_7", &items[7]), 1);
    sevens.erase(sevens.begin());
    EXPECT_EQ(entriesOf(hash, u"key_7"), sevens);
    EXPECT_EQ(zvshrHashRemove(hash, u"key_7", &items[7]), 0);
    // A middle entry and the last one go; an entry added then still comes last.
    auto itemNumbered = [&items](int number) {
        for (Item& item : items)
            if (item.number == number) return &item;
        return static_cast<Item*>(nullptr);
    };
    for (int number : {sevens[sevens.size() / 2], sevens.back()}) {
        EXPECT_EQ(zvshrHashRemove(hash, u"key_7", itemNumbered(number)), 1) << number;
        sevens.erase(std::find(sevens.begin(), sevens.end(), number));
    }
    Item added{keyText(7), 1000000};
    EXPECT_EQ(zvshrHashInsert(hash, added.key.c_str(), &added), 0);
    sevens.push_back(added.number);
    EXPECT_EQ(entriesOf(hash, u"key_7"), sevens);
    zvshrHashDestroy(hash);
    zvshrHeapDestroy(heap);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GrowingHash,
                         ::testing::Values(TableKind{"CopiedTextKeys", 0, false},
                                           TableKind{"IgnoringCase", ZV_HASH_IGNORE_CASE, false},
                                           TableKind{"KeysFromValues", 0, true},
                                           TableKind{"KeysFromValuesIgnoringCase", ZV_HASH_IGNORE_CASE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hash, PointerKeysGrowAndKeepTheirEntries) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVHash* hash = zvshrHashCreate(3, nullptr, ZV_HASH_POINTER_KEYS | ZV_HASH_UNIQUE_KEYS, heap, 0);
    std::vector<int> targets(50000);
    for (int& target : targets) EXPECT_EQ(zvshrHashInsert(hash, &target, &target), 1);
    EXPECT_EQ(zvshrHashInsert(hash, &targets[10], &targets[11]), 0) << "a unique key takes no second entry";
    EXPECT_EQ(zvshrHashCount(hash), targets.size());
    for (int& target : targets) ASSERT_EQ(zvshrHashFind(hash, &target), &target);
    zvshrHashDestroy(hash);
    zvshrHeapDestroy(heap);
}

// A walk over one key's entries goes on across inserts that grow the table, and
// meets the entries added meanwhile in their order.
TEST(Hash, FindNextCursorSurvivesGrowth) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVHash* hash = zvshrHashCreate(1, keyOfItem, 0, heap, 0);
    std::vector<Item> items;
    items.reserve(5000);
    items.push_back({u"same", 1});
    items.push_back({u"same", 2});
    zvshrHashInsert(hash, nullptr, &items[0]);
    zvshrHashInsert(hash, nullptr, &items[1]);
    ZVHashCursor cursor;
    ASSERT_EQ(zvshrHashFind(hash, u"same", &cursor), &items[0]);
    for (int i = 0; i < 4000; ++i) {
        items.push_back({keyText(i), i});
        zvshrHashInsert(hash, nullptr, &items.back());
    }
    items.push_back({u"same", 3});
    zvshrHashInsert(hash, nullptr, &items.back());
    std::vector<int> rest;
    for (void* v = zvshrHashFindNext(hash, &cursor); v; v = zvshrHashFindNext(hash, &cursor))
        rest.push_back(static_cast<Item*>(v)->number);
    EXPECT_EQ(rest, (std::vector<int>{2, 3}));
    zvshrHashDestroy(hash);
    zvshrHeapDestroy(heap);
}

// Every allocation an insert makes fails in turn: the insert throws, and the table
// holds what it held before, all of it findable. Starting at one bucket, the table
// holding 63 entries grows at the next insert.
TEST(Hash, FailedInsertLeavesTheTableWhole) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVHash* hash = zvshrHashCreate(1, nullptr, 0, heap, 0);
    std::vector<int> values(63);
    for (int i = 0; i < 63; ++i) zvshrHashInsert(hash, keyText(i).c_str(), &values[size_t(i)]);
    const std::u16string extra = u"extra";
    int extraValue = 0;
    bool inserted = false;
    for (int failAt = 0; !inserted; ++failAt) {
        ASSERT_LT(failAt, 10) << "the insert never gets through";
        zvshrHeapFailAfter(failAt);
        try {
            zvshrHashInsert(hash, extra.c_str(), &extraValue);
            inserted = true;
        } catch (const std::bad_alloc&) {
            EXPECT_EQ(zvshrHashCount(hash), 63u);
            EXPECT_EQ(zvshrHashFind(hash, extra.c_str()), nullptr);
        }
        zvshrHeapFailAfter(-1);
        for (int i = 0; i < 63; ++i) ASSERT_EQ(zvshrHashFind(hash, keyText(i).c_str()), &values[size_t(i)]) << failAt;
    }
    EXPECT_EQ(zvshrHashFind(hash, extra.c_str()), &extraValue);
    zvshrHashDestroy(hash);
    zvshrHeapDestroy(heap);
}

}  // namespace
