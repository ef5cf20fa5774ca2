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

#include "host/shr/heap.h"

// Reads the whole file at `path` into a new block on `heap` in `group`: the byte
// count as a 32-bit word (host order), then the bytes. Null when the file cannot
// be opened, is empty, is too large for the count word, or could not be read to
// its end; no block is left behind then. The file is closed in every case.
void* tfReadFileBlob(ZVHeap* heap, ZVGroup group, const char16_t* path);

// A new block on `heap` in `group` holding a copy of `count` bytes of `data`.
void* tfMakeBlob(ZVHeap* heap, ZVGroup group, const void* data, uint32_t count);
// The byte count of a block and where its bytes begin.
uint32_t tfBlobSize(const void* block);
const uint8_t* tfBlobBytes(const void* block);

// Replaces the file at `path` (or makes it) with `count` bytes of `data`, through
// the host's file service (a temporary file beside it, renamed over it once every
// byte is on the disk); answers true when the file holds them. On false the old
// file, or its absence, is as it was. The heap and group hold only the file record.
bool tfWriteFileBlob(ZVHeap* heap, ZVGroup group, const char16_t* path, const void* data, size_t count);
