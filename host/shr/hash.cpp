/*
 * Host keyed tables; see hash.h. Each bucket is a singly linked chain kept in
 * insertion order, so the entries of one key come back in the order they came in.
 */
#include "host/shr/hash.h"

#include "host/shr/wstr.h"

namespace {

struct Entry {
    Entry* next;
    const void* key;
    void* value;
    bool ownsKey;
};

} // namespace

struct ZVHash {
    ZVHeap* heap;
    ZVGroup group;
    uint32_t bucketCount;
    uint32_t flags;
    ZVHashKeyFn keyOf;
    size_t count;
    Entry** buckets;
};

static uint32_t hashKey(const ZVHash* h, const void* key) {
    if (h->flags & ZV_HASH_POINTER_KEYS) {
        auto v = reinterpret_cast<uintptr_t>(key);
        return uint32_t((v >> 4) ^ (v >> 20)) % h->bucketCount;
    }
    uint32_t x = 2166136261u;   // FNV-1a over the (folded) code units
    for (auto* s = static_cast<const char16_t*>(key); s && *s; ++s) {
        char16_t c = (h->flags & ZV_HASH_IGNORE_CASE) ? zvshrCharToLower(*s) : *s;
        x = (x ^ c) * 16777619u;
    }
    return x % h->bucketCount;
}

static bool sameKey(const ZVHash* h, const void* a, const void* b) {
    if (h->flags & ZV_HASH_POINTER_KEYS) return a == b;
    if (!a || !b) return a == b;
    auto* x = static_cast<const char16_t*>(a);
    auto* y = static_cast<const char16_t*>(b);
    return ((h->flags & ZV_HASH_IGNORE_CASE) ? _wcsicmp(x, y) : wcscmp(x, y)) == 0;
}

static const void* entryKey(const ZVHash* h, const Entry* e) {
    return h->keyOf ? h->keyOf(e->value) : e->key;
}

ZVHash* zvshrHashCreate(uint32_t buckets, ZVHashKeyFn keyOf, uint32_t flags, ZVHeap* heap, ZVGroup group) {
    auto* h = static_cast<ZVHash*>(zvshrPoolAlloc(heap, sizeof(ZVHash), group));
    h->heap = heap;
    h->group = group;
    h->bucketCount = buckets ? buckets : 1;
    h->flags = flags;
    h->keyOf = keyOf;
    h->buckets = static_cast<Entry**>(zvshrPoolAlloc(heap, sizeof(Entry*) * h->bucketCount, group));
    return h;
}

static void freeEntry(ZVHash* h, Entry* e) {
    if (e->ownsKey) zvshrPoolFree(h->heap, const_cast<void*>(e->key));
    zvshrPoolFree(h->heap, e);
}

void zvshrHashDestroy(ZVHash* h) {
    if (!h) return;
    for (uint32_t i = 0; i < h->bucketCount; ++i)
        for (Entry* e = h->buckets[i]; e;) {
            Entry* next = e->next;
            freeEntry(h, e);
            e = next;
        }
    zvshrPoolFree(h->heap, h->buckets);
    zvshrPoolFree(h->heap, h);
}

int zvshrHashInsert(ZVHash* h, const void* key, void* value) {
    if (h->keyOf) key = h->keyOf(value);
    uint32_t b = hashKey(h, key);
    Entry** tail = &h->buckets[b];
    bool found = false;
    for (; *tail; tail = &(*tail)->next)
        if (!found && sameKey(h, entryKey(h, *tail), key)) found = true;
    if (found && (h->flags & ZV_HASH_UNIQUE_KEYS)) return 0;
    auto* e = static_cast<Entry*>(zvshrPoolAlloc(h->heap, sizeof(Entry), h->group));
    e->value = value;
    if (!h->keyOf && !(h->flags & ZV_HASH_POINTER_KEYS) && key) {
        e->key = zvshrPoolStrDup(h->heap, static_cast<const char16_t*>(key), h->group);
        e->ownsKey = true;
    } else {
        e->key = key;
    }
    *tail = e;
    ++h->count;
    return found ? 0 : 1;
}

static void* findFrom(ZVHash* h, Entry* e, const void* key, ZVHashCursor* cursor) {
    for (; e; e = e->next)
        if (sameKey(h, entryKey(h, e), key)) {
            if (cursor) cursor->entry = e;
            return e->value;
        }
    if (cursor) cursor->entry = nullptr;
    return nullptr;
}

void* zvshrHashFind(ZVHash* h, const void* key, ZVHashCursor* cursor) {
    uint32_t b = hashKey(h, key);
    if (cursor) cursor->bucket = b;
    return findFrom(h, h->buckets[b], key, cursor);
}

void* zvshrHashFindNext(ZVHash* h, ZVHashCursor* cursor) {
    auto* cur = static_cast<Entry*>(cursor->entry);
    if (!cur) return nullptr;
    return findFrom(h, cur->next, entryKey(h, cur), cursor);
}

int zvshrHashRemove(ZVHash* h, const void* key, const void* value) {
    for (Entry** p = &h->buckets[hashKey(h, key)]; *p; p = &(*p)->next) {
        Entry* e = *p;
        if (e->value == value && sameKey(h, entryKey(h, e), key)) {
            *p = e->next;
            freeEntry(h, e);
            --h->count;
            return 1;
        }
    }
    return 0;
}

static void* firstFromBucket(ZVHash* h, uint32_t b, ZVHashCursor* cursor) {
    for (; b < h->bucketCount; ++b)
        if (h->buckets[b]) {
            cursor->bucket = b;
            cursor->entry = h->buckets[b];
            return h->buckets[b]->value;
        }
    cursor->entry = nullptr;
    return nullptr;
}

void* zvshrHashFirst(ZVHash* h, ZVHashCursor* cursor) { return firstFromBucket(h, 0, cursor); }

void* zvshrHashNext(ZVHash* h, ZVHashCursor* cursor) {
    auto* cur = static_cast<Entry*>(cursor->entry);
    if (!cur) return nullptr;
    if (cur->next) {
        cursor->entry = cur->next;
        return cur->next->value;
    }
    return firstFromBucket(h, cursor->bucket + 1, cursor);
}

size_t zvshrHashCount(const ZVHash* h) { return h->count; }
