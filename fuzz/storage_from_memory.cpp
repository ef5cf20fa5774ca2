// Fuzz target of the own storage layout's reader: any bytes make a memory root or are
// refused with nothing left behind, and a root that was read flattens to bytes that
// read back and flatten to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/shr/heap.h"
#include "storage/stg_roots.h"

namespace {

std::vector<uint8_t> flatten(IStorage* root) {
    ZVHeap* heap = zvshrHeapCreate(0);
    size_t size = 0;
    auto* block = static_cast<uint8_t*>(tfStgToMemory(root, heap, 0, &size));
    std::vector<uint8_t> out(block, block + size);
    zvshrHeapDestroy(heap);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IStorage* root = nullptr;
    if (tfStgFromMemory(data, size, nullptr, 0x20, nullptr, 0, &root) != S_OK) {
        if (root) __builtin_trap();
        return 0;
    }
    const std::vector<uint8_t> first = flatten(root);
    root->lpVtbl->Release(root);
    if (tfStgFromMemory(first.data(), first.size(), nullptr, 0x20, nullptr, 0, &root) != S_OK) __builtin_trap();
    const std::vector<uint8_t> second = flatten(root);
    root->lpVtbl->Release(root);
    if (second != first) __builtin_trap();
    return 0;
}
