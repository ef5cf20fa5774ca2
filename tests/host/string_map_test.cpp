// Host string maps: each key holds one value, both copied into the map, a value
// replaced in place, keys compared exactly, and nothing left on the heap when the
// map goes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/shr/heap.h"
#include "host/shr/string_map.h"

namespace {

// The tests give the map a heap of their own and count its blocks before the map is created and
// after it is destroyed, so a block left behind shows as a difference. The heap is made first and
// destroyed last, because the map's memory comes from it. Setting a key answers 1 when the key is
// new and 0 when its value was replaced.
TEST(StringMap, OneCopiedValuePerKeyAndNothingLeftBehind) {
    ZVHeap* heap = zvshrHeapCreate(0);
    const size_t before = zvshrHeapBlockCount(heap);
    ZVStringMap* map = zvshrStringMapCreate(heap, 0);
    std::u16string key = u"res/js/common.js", value = u"first";
    EXPECT_EQ(zvshrStringMapSet(map, key.c_str(), value.c_str()), 1);
    key[0] = u'X';
    value[0] = u'X';
    ASSERT_NE(zvshrStringMapGet(map, u"res/js/common.js"), nullptr) << "the key is the map's own copy";
    EXPECT_EQ(std::u16string(zvshrStringMapGet(map, u"res/js/common.js")), u"first") << "so is the value";
    EXPECT_EQ(zvshrStringMapSet(map, u"res/js/common.js", u"second"), 0);
    EXPECT_EQ(std::u16string(zvshrStringMapGet(map, u"res/js/common.js")), u"second");
    EXPECT_EQ(zvshrStringMapGet(map, u"RES/js/common.js"), nullptr) << "keys are compared exactly";
    // A null value is stored as empty text, so the key can still be told from a missing one, which
    // reads as null.
    EXPECT_EQ(zvshrStringMapSet(map, u"empty", nullptr), 1);
    EXPECT_EQ(std::u16string(zvshrStringMapGet(map, u"empty")), u"");
    for (int i = 0; i < 500; ++i) {
        // The last character differs for each i, so all 500 keys are new, though their beginnings
        // repeat: i = 8 gives "kaa8" and then U+0108.
        const std::u16string k = u"k" + std::u16string(size_t(i % 7 + 1), u'a') + char16_t(u'0' + i % 10) +
                                 char16_t(0x100 + i);
        EXPECT_EQ(zvshrStringMapSet(map, k.c_str(), k.c_str()), 1);
        EXPECT_EQ(std::u16string(zvshrStringMapGet(map, k.c_str())), k);
    }
    zvshrStringMapDestroy(map);
    EXPECT_EQ(zvshrHeapBlockCount(heap), before);
    zvshrHeapDestroy(heap);
}

TEST(StringMap, RemoveEmptyAndTheKeyWalkSeeEveryKeyOnceAndFreeWhatLeaves) {
    ZVHeap* heap = zvshrHeapCreate(0);
    const size_t before = zvshrHeapBlockCount(heap);
    ZVStringMap* map = zvshrStringMapCreate(heap, 0);
    // The empty map already holds blocks, so removals are measured against this count and not
    // against the one before creation.
    const size_t empty = zvshrHeapBlockCount(heap);
    EXPECT_TRUE(zvshrStringMapEmpty(map));
    ZVHashCursor cursor;
    EXPECT_EQ(zvshrStringMapFirstKey(map, &cursor), nullptr);
    for (const char16_t* k : {u"a", u"b", u"c"}) zvshrStringMapSet(map, k, k);
    EXPECT_FALSE(zvshrStringMapEmpty(map));
    EXPECT_EQ(zvshrStringMapRemove(map, u"b"), 1);
    EXPECT_EQ(zvshrStringMapRemove(map, u"b"), 0) << "a key taken out is gone";
    EXPECT_EQ(zvshrStringMapGet(map, u"b"), nullptr);
    // A multiset keeps duplicates, so a key visited twice would show. It also sorts, so the order
    // of the walk doesn't matter.
    std::multiset<std::u16string> keys;
    for (const char16_t* k = zvshrStringMapFirstKey(map, &cursor); k; k = zvshrStringMapNextKey(map, &cursor))
        keys.insert(k);
    EXPECT_EQ(keys, (std::multiset<std::u16string>{u"a", u"c"}));
    zvshrStringMapRemove(map, u"a");
    zvshrStringMapRemove(map, u"c");
    EXPECT_TRUE(zvshrStringMapEmpty(map));
    EXPECT_EQ(zvshrHeapBlockCount(heap), empty) << "what a removed key held is freed";
    zvshrStringMapDestroy(map);
    EXPECT_EQ(zvshrHeapBlockCount(heap), before);
    zvshrHeapDestroy(heap);
}

}  // namespace
