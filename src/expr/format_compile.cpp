/*
 * Display formats compiled with a bounded block (see format_compile.h).
 */
#include "expr/format_compile.h"

#include <cstring>

#include "host/shr/display_format.h"
#include "host/shr/wstr.h"

namespace {

// Room for a pattern of this length in the first try: the compiled form of most
// patterns is not much longer than their text.
uint32_t firstCapacity(const char16_t* pattern) {
    size_t length = wcslen(pattern) + 20;
    return length < 64 ? 64 : length > TF_FORMAT_BLOCK_LIMIT ? TF_FORMAT_BLOCK_LIMIT : uint32_t(length);
}

} // namespace

std::vector<char16_t> tfCompileFormatBlock(const char16_t* pattern, int kind, int mode) {
    if (!pattern) return {};
    std::vector<char16_t> block(firstCapacity(pattern));
    for (;;) {
        int answer = zvshrFormatCompile(block.data(), pattern, uint32_t(block.size()), kind, mode, nullptr, 0);
        if (answer == ZV_FORMAT_OK) return block;
        if (answer != ZV_FORMAT_TOO_SMALL || block.size() >= TF_FORMAT_BLOCK_LIMIT) return {};
        block.resize(block.size() * 2 > TF_FORMAT_BLOCK_LIMIT ? TF_FORMAT_BLOCK_LIMIT : block.size() * 2);
    }
}

char16_t* tfCompileFormatOnHeap(ZVHeap* heap, ZVGroup group, const char16_t* pattern, int kind, int mode) {
    std::vector<char16_t> block = tfCompileFormatBlock(pattern, kind, mode);
    if (block.empty()) return nullptr;
    auto* copy = static_cast<char16_t*>(zvshrPoolAlloc(heap, block.size() * sizeof(char16_t), group));
    if (!copy) return nullptr;
    std::memcpy(copy, block.data(), block.size() * sizeof(char16_t));
    return copy;
}
