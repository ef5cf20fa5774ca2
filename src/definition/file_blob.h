/*
 * Whole files read into, and written from, one block: the images of OLE objects,
 * pictures and saved definitions that the engine keeps in memory.
 *
 * The block is {u32 byte count, the bytes}; the heap and group are those of the
 * report record that keeps it.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "shr/heap.h"

// Reads the whole file at `path` into a new block on `heap` in `group`: the byte
// count as a 32-bit word (host order), then the bytes. Null when the file cannot
// be opened, is empty, is too large for the count word, or could not be read to
// its end; no block is left behind then. The file is closed in every case.
void* tfReadFileBlob(ZVHeap* heap, ZVGroup group, const char16_t* path);

// Creates (or empties) the file at `path` and writes `count` bytes of `data`;
// answers true when every byte was written and the file closed cleanly. A failed
// write removes the file. The heap and group hold only the file record.
bool tfWriteFileBlob(ZVHeap* heap, ZVGroup group, const char16_t* path, const void* data, size_t count);
