/*
 * A growable UTF-16 text on a host heap, as the definition writer and the Describe
 * answers keep it: the heap and group that receive the block, and the three words of
 * the string buffer (string_buffer.h). A zero-filled buffer is empty and ready; the
 * owner frees `text` with zvshrPoolFree or hands it on.
 */
#pragma once
#include <cstdint>

#include "base/string_buffer.h"
#include "host/shr/heap.h"

struct TFTextBuffer {
    ZVHeap* heap;
    ZVGroup group;
    char16_t* text;       // null while nothing was appended
    uint32_t capacity;    // in characters
    uint32_t length;      // in characters, terminator excluded
};

inline void tfTextAppend(TFTextBuffer* buffer, const char16_t* text) {
    tfStrBufAppend(buffer->heap, buffer->group, &buffer->text, &buffer->capacity, &buffer->length, text);
}

inline void tfTextAppendCounted(TFTextBuffer* buffer, const char16_t* text, uint64_t count) {
    tfStrBufAppendCounted(buffer->heap, buffer->group, &buffer->text, &buffer->capacity, &buffer->length, text,
                          count);
}

inline void tfTextAppendChar(TFTextBuffer* buffer, char16_t c) {
    tfStrBufAppendChar(buffer->heap, buffer->group, &buffer->text, &buffer->capacity, &buffer->length, c);
}
