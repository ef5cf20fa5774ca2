// A storage root's whole memory image (tfStgToMemory) as bytes, for tests and fuzz
// targets that compare images.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/shr/heap.h"
#include "storage/stg_roots.h"

namespace testtools {

inline std::vector<uint8_t> flatten(IStorage* root) {
    ZVHeap* heap = zvshrHeapCreate(0);
    size_t size = 0;
    auto* block = static_cast<uint8_t*>(tfStgToMemory(root, heap, 0, &size));
    std::vector<uint8_t> out(block, block + size);
    zvshrHeapDestroy(heap);
    return out;
}

} // namespace testtools
