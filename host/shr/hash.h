/*
 * Host keyed tables: buckets of entries {key, value}, several entries per key.
 * Keys are UTF-16 texts (compared exactly, or ignoring case with ZV_HASH_IGNORE_CASE)
 * or pointers (ZV_HASH_POINTER_KEYS). A key callback, when given, derives the key
 * from the value, and the key argument of Insert is then ignored; otherwise a text
 * key is copied into the table. Values are not owned. The table grows as entries are
 * added (the bucket count given at creation is only where it starts), so finding and
 * adding stay quick however many entries it holds.
 */
#pragma once
#include "host/shr/heap.h"

struct ZVHash;
using ZVHashKeyFn = const void* (*)(const void* value);

enum : uint32_t {
    ZV_HASH_POINTER_KEYS = 0x1,
    ZV_HASH_IGNORE_CASE = 0x2,
    ZV_HASH_UNIQUE_KEYS = 0x4,   // Insert of a key already there adds nothing
};

// Iteration state for First/Next and for the entries of one key. An Insert may grow
// the table: a First/Next walk then starts again; a FindNext cursor stays good.
struct ZVHashCursor {
    uint32_t bucket = 0;
    void* entry = nullptr;
};

ZVHash* zvshrHashCreate(uint32_t buckets, ZVHashKeyFn keyOf, uint32_t flags, ZVHeap* heap, ZVGroup group);
void zvshrHashDestroy(ZVHash* hash);
// Adds an entry; answers 1 when the key was new, 0 when it was already there (with
// ZV_HASH_UNIQUE_KEYS nothing is added then).
int zvshrHashInsert(ZVHash* hash, const void* key, void* value);
// The value of the first entry with the key, or null. With a cursor, FindNext then
// gives the other entries of the same key, in the order they were inserted.
void* zvshrHashFind(ZVHash* hash, const void* key, ZVHashCursor* cursor = nullptr);
void* zvshrHashFindNext(ZVHash* hash, ZVHashCursor* cursor);
// Removes the entry with this key and value; answers 1 when it was found.
int zvshrHashRemove(ZVHash* hash, const void* key, const void* value);
// Every entry, bucket by bucket.
void* zvshrHashFirst(ZVHash* hash, ZVHashCursor* cursor);
void* zvshrHashNext(ZVHash* hash, ZVHashCursor* cursor);
size_t zvshrHashCount(const ZVHash* hash);
