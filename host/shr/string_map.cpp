/*
 * Host string maps (see string_map.h) over the host's keyed tables: the table copies
 * the keys, and each key's entry holds the map's own copy of its value.
 */
#include "host/shr/string_map.h"

#include "host/shr/hash.h"

namespace {

struct Slot {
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
    for (void* v = zvshrHashFirst(map->table, &cursor); v; v = zvshrHashNext(map->table, &cursor)) {
        auto* slot = static_cast<Slot*>(v);
        zvshrPoolFree(map->heap, slot->value);
        zvshrPoolFree(map->heap, slot);
    }
    zvshrHashDestroy(map->table);
    zvshrPoolFree(map->heap, map);
}

int zvshrStringMapSet(ZVStringMap* map, const char16_t* key, const char16_t* value) {
    char16_t* copy = zvshrPoolStrDup(map->heap, value ? value : u"", map->group);
    if (auto* slot = static_cast<Slot*>(zvshrHashFind(map->table, key))) {
        zvshrPoolFree(map->heap, slot->value);
        slot->value = copy;
        return 0;
    }
    auto* slot = static_cast<Slot*>(zvshrPoolAlloc(map->heap, sizeof(Slot), map->group));
    slot->value = copy;
    zvshrHashInsert(map->table, key, slot);
    return 1;
}

const char16_t* zvshrStringMapGet(ZVStringMap* map, const char16_t* key) {
    const auto* slot = static_cast<const Slot*>(zvshrHashFind(map->table, key));
    return slot ? slot->value : nullptr;
}
