/*
 * The blocks the designer enumeration makes for its caller (designer_blocks.h).
 */
#include "api/designer_blocks.h"

#include "host/shr/heap.h"
#include "host/shr/list.h"
#include "rows/sort_spec.h"
#include "tf_info.h"
#include "tf_info_report.h"

#include <cstring>
#include <new>
#include <vector>

void* tfInfoAllocate(TFInfoState* state, size_t bytes) {
    void* block = zvshrPoolAlloc(state->heap, bytes, state->group);
    if (!block) throw std::bad_alloc();
    zvshrListAppend(state->allocations, block);
    return block;
}

const char16_t* tfInfoCopyText(TFInfoState* state, const std::u16string& text) {
    auto* copy = static_cast<char16_t*>(tfInfoAllocate(state, (text.size() + 1) * sizeof(char16_t)));
    std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
    return copy;
}

const void* tfInfoSortKeyBlock(TFInfoState* state, const char16_t* sortText) {
    std::vector<TFSortKeyText> keys;
    if (!sortText || !sortText[0] || !tfSortKeyTexts(state->record, sortText, keys) || keys.empty()) return nullptr;
    const int16_t count = int16_t(keys.size());
    auto* block = static_cast<uint8_t*>(tfInfoAllocate(state, 2 + keys.size() * TF_INFO_SORT_KEY_BYTES));
    std::memcpy(block, &count, sizeof count);
    for (size_t i = 0; i < keys.size(); ++i) {
        uint8_t* entry = block + 2 + i * TF_INFO_SORT_KEY_BYTES;
        const char16_t* text = tfInfoCopyText(state, keys[i].expression);
        std::memcpy(entry, &text, sizeof text);
        // Both descending orders (by collation and by code units) read "d".
        entry[sizeof text] = (keys[i].order & 1) ? 'd' : 'a';
    }
    return block;
}
