/*
 * Host string maps: texts by text key, one value per key, both copied into the map
 * and freed with it. The web page writers keep in them what a page has written
 * already (script file addresses, template sections) so that each is written once.
 */
#pragma once
#include "host/shr/hash.h"
#include "host/shr/heap.h"

struct ZVStringMap;

ZVStringMap* zvshrStringMapCreate(ZVHeap* heap, ZVGroup group);
void zvshrStringMapDestroy(ZVStringMap* map);
// Enters `key` (compared exactly) with a copy of `value` (null: the empty text).
// Answers 1 when the key was new, 0 when it was there and its value was replaced.
int zvshrStringMapSet(ZVStringMap* map, const char16_t* key, const char16_t* value);
// The value of `key`, or null when the map does not hold it.
const char16_t* zvshrStringMapGet(ZVStringMap* map, const char16_t* key);
// Takes the key out; answers 1 when the map held it, else 0.
int zvshrStringMapRemove(ZVStringMap* map, const char16_t* key);
bool zvshrStringMapEmpty(const ZVStringMap* map);
// The keys the map holds, in no particular order: First and then Next give one
// each, null after the last. A Set or Remove during the walk starts it again.
const char16_t* zvshrStringMapFirstKey(ZVStringMap* map, ZVHashCursor* cursor);
const char16_t* zvshrStringMapNextKey(ZVStringMap* map, ZVHashCursor* cursor);
