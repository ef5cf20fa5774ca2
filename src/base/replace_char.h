/*
 * Replacement of one character of a text by a text, as a new copy (used where a
 * character must be escaped or expanded before the text is handed on).
 */
#pragma once
#include "host/shr/heap.h"

// A new text on `heap` (group 0) in which every `c` of `text` is replaced by
// `replacement` (null or empty removes it); a plain copy when `c` does not occur.
// Null for a null text. The caller frees it with zvshrPoolFree.
char16_t* tfReplaceCharWithString(ZVHeap* heap, const char16_t* text, char16_t c, const char16_t* replacement);
