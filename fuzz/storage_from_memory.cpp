// Fuzz target of the own storage layout's reader: any bytes make a memory root or are
// refused with nothing left behind, and a root that was read flattens to bytes that
// read back and flatten to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "storage/stg_roots.h"
#include "tests/tools/storage_bytes.h"

using testtools::flatten;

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
