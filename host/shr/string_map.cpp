/*
 * Host string maps (see string_map.h) over the host's keyed tables: the table copies
 * the keys, and each key's entry holds the map's own copy of its value.
 */
#include "host/shr/string_map.h"

#include "host/shr/hash.h"

namespace {

// Keeps one heap record per key and stores the record's address in the hash table, so replacing a
// value changes the record and leaves the table alone. Set, Get and Remove all find the record by
// key first, and the walk hands out the record's own key text. Texts answered by Get and the walk
// still belong to the map: setting the key again frees its old value, and removing it frees both.
struct Slot {
    char16_t* key;   // for the key walk; the table keeps its own copy for finding
    char16_t* value;
};

}  // namespace

struct ZVStringMap {
    ZVHeap* heap;
    ZVGroup group;
    ZVHash* table;
};

ZVStringMap* zvshrStringMapCreate(ZVHeap* heap, ZVGroup group) {
    auto* map = static_cast<ZVStringMap*>(zvshrPoolAlloc(heap, sizeof(ZVStringMap), group));
    map->heap = heap;
    map->group = group;
    map->table = zvshrHashCreate(16, nullptr, ZV_HASH_UNIQUE_KEYS, heap, group);
    return map;
}

void zvshrStringMapDestroy(ZVStringMap* map) {
    if (!map) return;
    ZVHashCursor cursor;
    // Records and their texts are freed while the table can still list them; after
    // zvshrHashDestroy nothing would lead to them.
    for (void* v = zvshrHashFirst(map->table, &cursor); v; v = zvshrHashNext(map->table, &cursor)) {
        auto* slot = static_cast<Slot*>(v);
        zvshrPoolFree(map->heap, slot->key);
        zvshrPoolFree(map->heap, slot->value);
        zvshrPoolFree(map->heap, slot);
    }
    zvshrHashDestroy(map->table);
    zvshrPoolFree(map->heap, map);
}

int zvshrStringMapSet(ZVStringMap* map, const char16_t* key, const char16_t* value) {
    // Copied before the old value is freed, so `value` may be the pointer Get answered for this
    // key.
    char16_t* copy = zvshrPoolStrDup(map->heap, value ? value : u"", map->group);
    if (auto* slot = static_cast<Slot*>(zvshrHashFind(map->table, key))) {
        zvshrPoolFree(map->heap, slot->value);
        slot->value = copy;
        return 0;
    }
    auto* slot = static_cast<Slot*>(zvshrPoolAlloc(map->heap, sizeof(Slot), map->group));
    slot->key = zvshrPoolStrDup(map->heap, key, map->group);
    slot->value = copy;
    zvshrHashInsert(map->table, key, slot);
    return 1;
}

const char16_t* zvshrStringMapGet(ZVStringMap* map, const char16_t* key) {
    const auto* slot = static_cast<const Slot*>(zvshrHashFind(map->table, key));
    return slot ? slot->value : nullptr;
}

int zvshrStringMapRemove(ZVStringMap* map, const char16_t* key) {
    auto* slot = static_cast<Slot*>(zvshrHashFind(map->table, key));
    if (!slot) return 0;
    // The table entry goes first because `key` may be slot->key itself, taken from the key walk.
    zvshrHashRemove(map->table, key, slot);
    zvshrPoolFree(map->heap, slot->key);
    zvshrPoolFree(map->heap, slot->value);
    zvshrPoolFree(map->heap, slot);
    return 1;
}

bool zvshrStringMapEmpty(const ZVStringMap* map) { return zvshrHashCount(map->table) == 0; }

const char16_t* zvshrStringMapFirstKey(ZVStringMap* map, ZVHashCursor* cursor) {
    const auto* slot = static_cast<const Slot*>(zvshrHashFirst(map->table, cursor));
    return slot ? slot->key : nullptr;
}

const char16_t* zvshrStringMapNextKey(ZVStringMap* map, ZVHashCursor* cursor) {
    const auto* slot = static_cast<const Slot*>(zvshrHashNext(map->table, cursor));
    return slot ? slot->key : nullptr;
}
