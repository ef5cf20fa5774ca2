/*
 * Memory forms of item values by column type: a zero-terminated UTF-16 text (char,
 * timestamp), an 8-byte double (number), the host's 12-byte date-time record
 * (datetime, date, time), the host's 16-byte decimal, a 4-byte float (real), a
 * signed or unsigned 32-bit integer (long, ulong), a 32-bit truth value (type 9).
 * Values are handed to the row store in these forms (rows keep them in their own
 * cells, row_layout.h).
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/shr/heap.h"

// Whether values of the type are texts.
inline bool tfIsTextType(uint8_t type) { return type == 1 || type == 6; }
// Whether the type is a large binary kind kept as a pointer to object data.
inline bool tfIsBlobType(uint8_t type) { return type == 7 || type == 8; }

// Bytes of the memory form of a type that is not a text: 8, 12, 16 or 4; 0 for texts,
// blobs and unknown types.
size_t tfItemValueFixedSize(uint8_t type);
// A new block holding the bytes of a value of a fixed-size type.
void* tfItemValueNew(ZVHeap* heap, const void* bytes, size_t size);
// Equality of two values of the type that are not null: doubles and floats by value,
// decimals by value, date by its date, time by its time, datetime by all fields,
// integers by their bits, texts by their characters.
bool tfItemValueEquals(uint8_t type, const void* a, const void* b);
