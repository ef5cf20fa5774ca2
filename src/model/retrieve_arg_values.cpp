/*
 * The retrieval argument value block (retrieve_arg_values.h).
 */
#include "model/retrieve_arg_values.h"

#include <new>

// Builds, empties and frees a block of argument values. The block's header, entry array and values
// all go back through the heap stored in the header, so a value put into an entry must come from
// that same heap. If the entry array cannot be had, the header is given back and the caller gets
// null.
TFRetrieveArgValues* tfNewRetrieveArgValues(ZVHeap* heap, ZVGroup group, int32_t count) {
    void* memory = zvshrPoolAlloc(heap, sizeof(TFRetrieveArgValues), group);
    if (!memory) return nullptr;
    auto* block = new (memory) TFRetrieveArgValues;
    block->heap = heap;
    block->group = group;
    if (count > 0) {
        void* entries = zvshrPoolAlloc(heap, sizeof(TFArgValueEntry) * size_t(count), group);
        if (!entries) {
            zvshrPoolFree(heap, block);
            return nullptr;
        }
        block->entries = static_cast<TFArgValueEntry*>(entries);
        // Gives each entry its count of -1 and null pointers, by which tfClearArgValueEntry skips
        // what was never filled.
        for (int32_t i = 0; i < count; ++i) new (&block->entries[i]) TFArgValueEntry;
    }
    block->count = count;
    return block;
}

void tfClearArgValueEntry(TFRetrieveArgValues* block, TFArgValueEntry* entry) {
    if (entry->value) zvshrPoolFree(block->heap, entry->value);
    if (entry->values) {
        for (int32_t i = 0; i < entry->count; ++i)
            if (entry->values[i]) zvshrPoolFree(block->heap, entry->values[i]);
        zvshrPoolFree(block->heap, entry->values);
    }
    // The reset makes a second clear of the same entry free nothing.
    entry->value = nullptr;
    entry->values = nullptr;
    entry->count = -1;
}

void tfFreeRetrieveArgValues(TFRetrieveArgValues* block) {
    if (!block) return;
    for (int32_t i = 0; i < block->count; ++i) tfClearArgValueEntry(block, &block->entries[i]);
    if (block->entries) zvshrPoolFree(block->heap, block->entries);
    zvshrPoolFree(block->heap, block);
}
