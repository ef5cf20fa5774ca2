/*
 * Host keyed tables; see hash.h. Each bucket is a singly linked chain in which the
 * entries of one key stand together, in insertion order, as one run; the first entry
 * of a run knows the run's last, so that an insert or a lookup steps over whole runs
 * and adds to the end of one at once, however many entries share the key. The table
 * doubles its buckets whenever it holds more entries than buckets; the move keeps
 * every run whole and in order, and the entries of one key always share a chain.
 */
#include "host/shr/hash.h"

#include <vector>

#include "host/shr/wstr.h"

namespace {

struct Entry {
    Entry* next;
    Entry* runLast;   // on the first entry of a run: the run's last entry
    const void* key;
    void* value;
    uint32_t hash;    // of the key, before reduction to a bucket
    bool ownsKey;
    bool endsRun;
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
        auto v = uint64_t(reinterpret_cast<uintptr_t>(key));
        return uint32_t((v * 0x9E3779B97F4A7C15ull) >> 32);   // the low bits of a pointer repeat
    }
    uint32_t x = 2166136261u;   // FNV-1a over the (folded) code units
    for (auto* s = static_cast<const char16_t*>(key); s && *s; ++s) {
        char16_t c = (h->flags & ZV_HASH_IGNORE_CASE) ? zvshrCharToLower(*s) : *s;
        x = (x ^ c) * 16777619u;
    }
    return x;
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

static bool entryHasKey(const ZVHash* h, const Entry* e, const void* key, uint32_t hash) {
    return e->hash == hash && sameKey(h, entryKey(h, e), key);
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

// Twice the buckets (and one), every run moved whole and in order. A failed
// allocation throws and leaves the table as it was.
static void grow(ZVHash* h) {
    if (h->bucketCount > (UINT32_MAX - 1) / 2) return;
    const uint32_t count = h->bucketCount * 2 + 1;
    std::vector<Entry**> tails(count);
    auto* buckets = static_cast<Entry**>(zvshrPoolAlloc(h->heap, sizeof(Entry*) * count, h->group));
    for (uint32_t b = 0; b < count; ++b) tails[b] = &buckets[b];
    for (uint32_t i = 0; i < h->bucketCount; ++i)
        for (Entry* run = h->buckets[i]; run;) {
            Entry* last = run->runLast;
            Entry* next = last->next;
            const uint32_t b = run->hash % count;
            last->next = nullptr;
            *tails[b] = run;
            tails[b] = &last->next;
            run = next;
        }
    zvshrPoolFree(h->heap, h->buckets);
    h->buckets = buckets;
    h->bucketCount = count;
}

// The link that points at the first entry of the key's run in its chain (or the null
// link at the chain's end, when no entry has the key).
static Entry** runLink(ZVHash* h, const void* key, uint32_t hash) {
    Entry** link = &h->buckets[hash % h->bucketCount];
    while (*link && !entryHasKey(h, *link, key, hash)) link = &(*link)->runLast->next;
    return link;
}

int zvshrHashInsert(ZVHash* h, const void* key, void* value) {
    if (h->keyOf) key = h->keyOf(value);
    const uint32_t hash = hashKey(h, key);
    const bool found = *runLink(h, key, hash) != nullptr;
    if (found && (h->flags & ZV_HASH_UNIQUE_KEYS)) return 0;
    if (h->count >= h->bucketCount) grow(h);
    auto* e = static_cast<Entry*>(zvshrPoolAlloc(h->heap, sizeof(Entry), h->group));
    e->value = value;
    e->hash = hash;
    if (!h->keyOf && !(h->flags & ZV_HASH_POINTER_KEYS) && key) {
        try {
            e->key = zvshrPoolStrDup(h->heap, static_cast<const char16_t*>(key), h->group);
        } catch (...) {
            zvshrPoolFree(h->heap, e);
            throw;
        }
        e->ownsKey = true;
    } else {
        e->key = key;
    }
    e->endsRun = true;
    Entry** link = runLink(h, key, hash);   // again: growing may have moved the run
    if (Entry* run = *link) {
        Entry* last = run->runLast;
        e->next = last->next;
        last->next = e;
        last->endsRun = false;
        run->runLast = e;
    } else {
        e->next = nullptr;
        e->runLast = e;
        *link = e;
    }
    ++h->count;
    return found ? 0 : 1;
}

void* zvshrHashFind(ZVHash* h, const void* key, ZVHashCursor* cursor) {
    const uint32_t hash = hashKey(h, key);
    Entry* run = *runLink(h, key, hash);
    if (cursor) {
        cursor->bucket = hash % h->bucketCount;
        cursor->entry = run;
    }
    return run ? run->value : nullptr;
}

void* zvshrHashFindNext(ZVHash*, ZVHashCursor* cursor) {
    auto* cur = static_cast<Entry*>(cursor->entry);
    if (!cur) return nullptr;
    cursor->entry = cur->endsRun ? nullptr : cur->next;
    return cursor->entry ? cur->next->value : nullptr;
}

int zvshrHashRemove(ZVHash* h, const void* key, const void* value) {
    const uint32_t hash = hashKey(h, key);
    Entry** link = runLink(h, key, hash);
    Entry* run = *link;
    if (!run) return 0;
    Entry* before = nullptr;
    Entry* e = run;
    while (e->value != value) {
        if (e->endsRun) return 0;
        before = e;
        e = e->next;
    }
    if (!before) {
        // The run's first entry goes: the next one, when the run goes on, leads it.
        if (!e->endsRun) e->next->runLast = e->runLast;
        *link = e->next;
    } else {
        before->next = e->next;
        if (e->endsRun) {
            before->endsRun = true;
            run->runLast = before;
        }
    }
    freeEntry(h, e);
    --h->count;
    return 1;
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
