/*
 * Host linked lists: nodes on the list's heap and group, a cursor for iteration.
 */
#include "host/shr/list.h"

// Keeps item pointers in a doubly linked list with one built-in cursor. First places the cursor,
// Next moves it, and RemoveCurrent unlinks the item under it without breaking the walk. Nodes
// belong to the list and are freed with it; the items are never freed here. As the cursor is
// shared, two nested walks over the same list disturb each other.
struct ZVListNode {
    ZVListNode* prev;
    ZVListNode* next;
    void* item;
};

struct ZVList {
    ZVHeap* heap;
    ZVGroup group;
    ZVListNode* head;
    ZVListNode* tail;
    ZVListNode* cursor;      // item under the cursor, or null
    // Meaningful only while `removed` is true.
    ZVListNode* afterRemove; // where Next continues after RemoveCurrent
    bool removed;
    size_t count;
};

ZVList* zvshrListCreate(ZVHeap* heap, ZVGroup group) {
    // Only heap and group are set below; the links, cursor, flag and count rely on the pool's
    // memory being zeroed.
    auto* list = static_cast<ZVList*>(zvshrPoolAlloc(heap, sizeof(ZVList), group));
    list->heap = heap;
    list->group = group;
    return list;
}

void zvshrListDestroy(ZVList* list) {
    if (!list) return;
    for (ZVListNode* n = list->head; n;) {
        ZVListNode* next = n->next;
        zvshrPoolFree(list->heap, n);
        n = next;
    }
    zvshrPoolFree(list->heap, list);
}

static ZVListNode* newNode(ZVList* list, void* item) {
    auto* n = static_cast<ZVListNode*>(zvshrPoolAlloc(list->heap, sizeof(ZVListNode), list->group));
    n->item = item;
    ++list->count;
    return n;
}

void zvshrListAppend(ZVList* list, void* item) {
    ZVListNode* n = newNode(list, item);
    n->prev = list->tail;
    if (list->tail) list->tail->next = n; else list->head = n;
    list->tail = n;
}

void zvshrListPrepend(ZVList* list, void* item) {
    ZVListNode* n = newNode(list, item);
    n->next = list->head;
    if (list->head) list->head->prev = n; else list->tail = n;
    list->head = n;
}

void* zvshrListFirst(ZVList* list) {
    list->cursor = list->head;
    list->removed = false;
    return list->cursor ? list->cursor->item : nullptr;
}

void* zvshrListNext(ZVList* list) {
    // After a removal the saved successor becomes current, so nothing is skipped: in A, B, C with
    // B removed, Next answers C.
    if (list->removed) {
        list->cursor = list->afterRemove;
        list->removed = false;
    } else if (list->cursor) {
        list->cursor = list->cursor->next;
    }
    return list->cursor ? list->cursor->item : nullptr;
}

static void unlinkNode(ZVList* list, ZVListNode* n) {
    if (n->prev) n->prev->next = n->next; else list->head = n->next;
    if (n->next) n->next->prev = n->prev; else list->tail = n->prev;
    --list->count;
    zvshrPoolFree(list->heap, n);
}

void* zvshrListRemoveCurrent(ZVList* list) {
    ZVListNode* n = list->removed ? nullptr : list->cursor;
    if (!n) return nullptr;
    void* item = n->item;
    // Saved before unlinkNode frees the node. With the cursor cleared, a second removal before
    // Next answers null.
    list->afterRemove = n->next;
    list->removed = true;
    list->cursor = nullptr;
    unlinkNode(list, n);
    return item;
}

// Removes only the first match when an item is listed twice.
int zvshrListRemove(ZVList* list, void* item) {
    for (ZVListNode* n = list->head; n; n = n->next) {
        if (n->item != item) continue;
        if (n == list->cursor) {
            zvshrListRemoveCurrent(list);
            return 1;
        }
        // Keeps a pending Next off a freed node: in A, B, C, D with B removed at the cursor,
        // removing C moves the continuation to D.
        if (list->removed && n == list->afterRemove) list->afterRemove = n->next;
        unlinkNode(list, n);
        return 1;
    }
    return 0;
}

size_t zvshrListCount(const ZVList* list) { return list ? list->count : 0; }

// Walks from the head, so the cost grows with the index; past the end it answers null.
void* zvshrListAt(const ZVList* list, size_t index) {
    ZVListNode* n = list->head;
    while (n && index--) n = n->next;
    return n ? n->item : nullptr;
}
