/*
 * The growable UTF-16 text buffer in which definition text, Describe answers,
 * statement text and messages are assembled, and in which the markup writers replace
 * every occurrence of a text.
 *
 * The caller keeps three words: the block pointer (on a host heap, or null), the
 * capacity and the length in characters (the length excludes the terminator). An
 * empty buffer is {nullptr, 0, 0}. After every append the character at index
 * length is 0 and length < capacity. The caller frees the block with
 * zvshrPoolFree, or hands it on. An exhausted heap throws std::bad_alloc and leaves
 * the three words as they were.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"

// Appends a zero-terminated text (null counts as empty). When the free space is
// not larger than the text, the capacity grows by max(capacity / 4, 512) plus the
// text length; the block is resized in `group` of `heap`.
void tfStrBufAppend(ZVHeap* heap, ZVGroup group, char16_t** buffer, uint32_t* capacity,
                    uint32_t* length, const char16_t* text);

// The same for the first `count` characters of `text`, which hold no zero, when the
// caller knows the length already.
void tfStrBufAppendCounted(ZVHeap* heap, ZVGroup group, char16_t** buffer, uint32_t* capacity,
                           uint32_t* length, const char16_t* text, uint64_t count);

// Appends one character and keeps the buffer terminated. When fewer than two
// characters are free, the capacity grows by exactly 501.
void tfStrBufAppendChar(ZVHeap* heap, ZVGroup group, char16_t** buffer, uint32_t* capacity,
                        uint32_t* length, char16_t c);

// Replaces every occurrence of `find` in the buffer's text by `replacement` (null
// counts as empty), searching on after each inserted replacement, so that a
// replacement holding `find` is not replaced again. When the free space is not
// larger than the growth of one replacement, the capacity grows by max(capacity / 4,
// 512) plus that growth. 1 when something was replaced; 0, the buffer unchanged, for
// no occurrence or an empty `find`.
int tfStrBufReplaceAll(ZVHeap* heap, ZVGroup group, char16_t** buffer, uint32_t* capacity, uint32_t* length,
                       const char16_t* find, const char16_t* replacement);
