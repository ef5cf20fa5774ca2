/*
 * Reference-counted host strings: a heap block holding a 32-bit count followed by
 * zero-terminated UTF-16 text. Lexer tokens and the engine's text values have this
 * layout. A holder owns one count; the last release frees the block on its heap.
 */
#pragma once
#include "host/shr/heap.h"

struct ZVRefString {
    uint32_t count;
    char16_t text[1];   // zero-terminated, as long as the block allows
};

// A new string with count 1 holding `length` code units of `text` (null text: empty).
ZVRefString* zvshrRefStringCreate(ZVHeap* heap, ZVGroup group, const char16_t* text, size_t length);
ZVRefString* zvshrRefStringFromText(ZVHeap* heap, ZVGroup group, const char16_t* text);
void zvshrRefStringAddRef(ZVRefString* s);
// Drops one count; frees the block at zero. A null string is ignored.
void zvshrRefStringRelease(ZVHeap* heap, ZVRefString* s);
