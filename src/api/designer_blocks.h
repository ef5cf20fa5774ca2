/*
 * Blocks the designer enumeration makes for its caller: each lives in the
 * enumeration's heap group and is listed in its allocations, so tfInfoEnd frees it.
 */
#pragma once
#include <cstddef>

struct TFInfoState;

// A zero-filled block of the size; throws std::bad_alloc when the heap is exhausted.
void* tfInfoAllocate(TFInfoState* state, size_t bytes);
