/*
 * The plain text of an item value by column type, locale-free: texts as they are,
 * numbers in their shortest round-trip form with "." as point, decimals with all their
 * places, dates "yyyy-mm-dd", times "hh:mm:ss", datetimes both. This is the text the
 * typed getters answer for a value that is not a text; display formats start from it.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"

// The text of a value that is not null, on the heap in the group; null for a type
// without a text form (blobs).
char16_t* tfValueToText(ZVHeap* heap, ZVGroup group, uint8_t type, const void* value);

// The same text written into out: at most capacity characters and a terminator (out
// holds capacity + 1 units). Answers the characters written, or -1 (out empty) for a
// type without a text form.
int32_t tfValueTextInto(uint8_t type, const void* value, char16_t* out, uint32_t capacity);
