/*
 * Host memory heaps with allocation groups, and the global allocator.
 *
 * A heap owns every block allocated on it; a block belongs to one allocation group
 * of its heap. Freeing a group frees exactly its blocks; destroying a heap frees
 * everything in it. Blocks come zero-filled. A failed allocation throws
 * std::bad_alloc (never a null block written through by a caller).
 */
#pragma once
#include <cstddef>
#include <cstdint>

struct ZVHeap;
using ZVGroup = uint32_t;        // allocation group tag; 0 is the heap's default group

ZVHeap* zvshrHeapCreate(uint32_t flags);
ZVHeap* zvshrHeapCreateSized(uint32_t initialBytes);
void zvshrHeapDestroy(ZVHeap* heap);

// A new, empty allocation group on the heap.
ZVGroup zvshrPoolNewGroup(ZVHeap* heap);
// Labels a group (for dumps); the name is copied.
void zvshrPoolNameGroup(ZVHeap* heap, ZVGroup group, const char16_t* name);
// Frees every block of the group; the group tag stays usable.
void zvshrPoolFreeGroup(ZVHeap* heap, ZVGroup group);

// A zero-filled block of at least `size` bytes in the group.
void* zvshrPoolAlloc(ZVHeap* heap, size_t size, ZVGroup group);
// Resizes a block (allocates when `block` is null); new bytes are zero. The block
// moves to `group`.
void* zvshrPoolRealloc(ZVHeap* heap, void* block, size_t size, ZVGroup group);
// Frees one block; answers 1, or 0 for a null block.
int zvshrPoolFree(ZVHeap* heap, void* block);
// A copy of a zero-terminated UTF-16 text in the group; null for a null text.
char16_t* zvshrPoolStrDup(ZVHeap* heap, const char16_t* text, ZVGroup group);
// The size asked for when the block was allocated.
size_t zvshrPoolBlockSize(ZVHeap* heap, const void* block);

// Whether freed blocks go back to the system one by one and are never recycled
// (sanitizer builds), so that a use after free is caught: owners that free their
// blocks in bulk then free them block by block instead.
bool zvshrHeapChecksEachFree();

// Counts for tests and dumps: live blocks of the heap, of one group.
size_t zvshrHeapBlockCount(ZVHeap* heap);
size_t zvshrPoolGroupBlockCount(ZVHeap* heap, ZVGroup group);
// Writes the group's live blocks to standard error: a line with their count and
// bytes, and with flag 1 a line per block with its size. Answers the count (0 for a
// null heap).
int zvshrPoolDumpGroup(ZVHeap* heap, ZVGroup group, int flag);
// Live heaps in the process.
size_t zvshrHeapLiveCount();
// Writes the heap's allocations to the file (UTF-8 text, replacing it): a line with
// the block count and bytes, then one line per group, in tag order, with its tag,
// name, block count and bytes. Flags are not used. Answers 1, 0 when the file cannot
// be written or the heap is null.
int zvshrHeapDump(ZVHeap* heap, uint32_t flags, const char16_t* path);

// Tests of allocation failures: after `count` more allocations that succeed (blocks
// of any heap and of the global allocator), the next one fails once with
// std::bad_alloc. A negative count disarms it. Answers the allocations that were
// still left before the failure it replaces, negative when that one has happened (or
// none was armed).
long zvshrHeapFailAfter(long count);

// The global allocator behind object creation: zero-filled, throws on failure.
void* zvshrMemAlloc(size_t size);
void* zvshrMemRealloc(void* block, size_t size);
void zvshrMemFree(void* block);
