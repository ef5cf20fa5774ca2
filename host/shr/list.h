/*
 * Host linked lists of pointers on a heap, with a cursor: First and Next move it,
 * RemoveCurrent unlinks the item under it (the cursor then stands before the next
 * item, so a Next after a removal gives the item that followed). Items are not owned.
 */
#pragma once
#include "host/shr/heap.h"

struct ZVList;

ZVList* zvshrListCreate(ZVHeap* heap, ZVGroup group);
void zvshrListDestroy(ZVList* list);
void zvshrListAppend(ZVList* list, void* item);
void zvshrListPrepend(ZVList* list, void* item);
// The first item (cursor on it), or null when the list is empty.
void* zvshrListFirst(ZVList* list);
// The item after the cursor (cursor moves), or null at the end.
void* zvshrListNext(ZVList* list);
// Unlinks the item under the cursor; answers it, or null when there is none.
void* zvshrListRemoveCurrent(ZVList* list);
// Unlinks the first occurrence of the item; answers 1 when it was found.
int zvshrListRemove(ZVList* list, void* item);
size_t zvshrListCount(const ZVList* list);
// The item at a 0-based position, or null.
void* zvshrListAt(const ZVList* list, size_t index);
