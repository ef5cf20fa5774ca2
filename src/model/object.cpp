/*
 * Allocation of definition objects through the host's global allocator (zero-filled,
 * throws std::bad_alloc on failure).
 */
#include "model/object.h"

#include "host/shr/heap.h"

void* TFObject::operator new(size_t size) { return zvshrMemAlloc(size); }

void TFObject::operator delete(void* block) { zvshrMemFree(block); }
