/*
 * Retrieval argument values as the argument dialog and the argument converters
 * make them: one typed value per declared argument, or for an array argument its
 * elements, each a block of the report heap (a text, a double, the date-time
 * record, the decimal; null for null). A retrieve consumes the block; whoever
 * holds it frees it with tfFreeRetrieveArgValues.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"


struct TFArgValueEntry {
    uint8_t type = 0;           // the declared type code
    int32_t count = -1;         // -1 for a single value, else the number of elements
    void* value = nullptr;      // a single value, or null for null
    void** values = nullptr;    // the elements (each a value or null); null for a null text
};

struct TFRetrieveArgValues {
    ZVHeap* heap = nullptr;
    ZVGroup group = 0;
    int32_t count = 0;
    TFArgValueEntry* entries = nullptr;
};

// A block of `count` empty entries on the heap, or null when memory is short.
TFRetrieveArgValues* tfNewRetrieveArgValues(ZVHeap* heap, ZVGroup group, int32_t count);
// Frees what one entry holds and leaves it empty.
void tfClearArgValueEntry(TFRetrieveArgValues* block, TFArgValueEntry* entry);
// Frees the block with every value it holds; null is allowed.
void tfFreeRetrieveArgValues(TFRetrieveArgValues* block);
