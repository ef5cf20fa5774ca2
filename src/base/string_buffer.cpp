/*
 * The growable UTF-16 text buffer: growth rule, appends and the replacement of a
 * text (see string_buffer.h).
 */
#include "base/string_buffer.h"

#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "host/shr/wstr.h"

namespace {

// Resizes the block to `newCapacity` characters; the caller's words change only
// once the heap has answered, so a failed growth leaves the buffer as it was.
void growTo(ZVHeap* heap, ZVGroup group, char16_t** buffer, uint32_t* capacity, uint64_t newCapacity) {
    if (newCapacity > std::numeric_limits<uint32_t>::max() / sizeof(char16_t)) throw std::bad_alloc();
    void* block = zvshrPoolRealloc(heap, *buffer, size_t(newCapacity) * sizeof(char16_t), group);
    *buffer = static_cast<char16_t*>(block);
    *capacity = uint32_t(newCapacity);
}

}  // namespace

void tfStrBufAppend(ZVHeap* heap, ZVGroup group, char16_t** buffer, uint32_t* capacity,
                    uint32_t* length, const char16_t* text) {
    tfStrBufAppendCounted(heap, group, buffer, capacity, length, text, text ? wcslen(text) : 0);
}

void tfStrBufAppendCounted(ZVHeap* heap, ZVGroup group, char16_t** buffer, uint32_t* capacity,
                           uint32_t* length, const char16_t* text, uint64_t n) {
    if (uint64_t(*capacity) - *length <= n) {
        // A text taken from the buffer itself moves with the block.
        const bool inside = *buffer && text >= *buffer && text < *buffer + *capacity;
        const size_t offset = inside ? size_t(text - *buffer) : 0;
        // The step is computed in 64 bits so that a very large buffer cannot
        // overflow it; for every size a 32-bit word can hold it is capacity / 4.
        uint64_t step = uint64_t(*capacity) * 25 / 100;
        if (step < 512) step = 512;
        growTo(heap, group, buffer, capacity, uint64_t(*capacity) + step + n);
        if (inside) text = *buffer + offset;
    }
    if (n) std::memmove(*buffer + *length, text, size_t(n) * sizeof(char16_t));
    *length += uint32_t(n);
    (*buffer)[*length] = 0;
}

void tfStrBufAppendChar(ZVHeap* heap, ZVGroup group, char16_t** buffer, uint32_t* capacity,
                        uint32_t* length, char16_t c) {
    if (*capacity - *length < 2) growTo(heap, group, buffer, capacity, uint64_t(*capacity) + 501);
    (*buffer)[*length] = c;
    *length += 1;
    (*buffer)[*length] = 0;
}

int tfStrBufReplaceAll(ZVHeap* heap, ZVGroup group, char16_t** buffer, uint32_t* capacity, uint32_t* length,
                       const char16_t* find, const char16_t* replacement) {
    // Copies, as either text may lie in the buffer, which moves and changes.
    const std::u16string sought = find ? find : u"";
    const std::u16string put = replacement ? replacement : u"";
    const size_t findLength = sought.size();
    if (!findLength || !*buffer) return 0;
    const size_t putLength = put.size();
    const int64_t growth = int64_t(putLength) - int64_t(findLength);
    bool replaced = false;
    for (size_t at = 0; at + findLength <= *length;) {
        // The next occurrence, looked for by its first character.
        const size_t next = std::u16string_view(*buffer, *length).find(sought, at);
        if (next == std::u16string_view::npos) break;
        at = next;
        if (int64_t(*capacity) - int64_t(*length) <= growth) {
            uint64_t step = uint64_t(*capacity) * 25 / 100;
            if (step < 512) step = 512;
            growTo(heap, group, buffer, capacity, uint64_t(*capacity) + step + uint64_t(growth));
        }
        char16_t* text = *buffer;
        std::memmove(text + at + putLength, text + at + findLength, (*length - at - findLength + 1) * sizeof(char16_t));
        if (putLength) std::memcpy(text + at, put.data(), putLength * sizeof(char16_t));
        *length = uint32_t(int64_t(*length) + growth);
        at += putLength;
        replaced = true;
    }
    return replaced ? 1 : 0;
}
