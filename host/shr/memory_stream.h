/*
 * Memory streams: streams (IStream, platform/storage.h) whose bytes live in a
 * block of movable memory of their own, for the storage code that collects
 * streams and images in memory. A write puts its bytes at the position and grows
 * the block; Reset goes back to the start to read them again. The block is
 * reached through its handle: locked, its address holds still, and a write that
 * would have to move it fails with STG_E_MEDIUMFULL instead.
 */
#pragma once
#include <cstdint>

#include "platform/storage.h"

struct ZVMemHandle;

// A new, empty memory stream with one reference, at position 0.
IStream* zvshrStreamCreate();
// The block of a memory stream; null for a stream of another kind. It lives as
// long as the stream (and its clones).
ZVMemHandle* zvshrStreamGetMemory(IStream* stream);
// The bytes the stream holds.
uint64_t zvshrStreamGetSize(IStream* stream);
// Cuts the bytes or extends them with zeros, the position staying; the stream's
// answer (S_OK, or STG_E_MEDIUMFULL when a locked block would have to move).
HRESULT zvshrStreamSetSize(IStream* stream, uint64_t size);
// Puts the position back to the start.
void zvshrStreamReset(IStream* stream);
// Memory streams hold nothing back: S_OK for a stream, E_POINTER for none.
HRESULT zvshrStreamCommit(IStream* stream);
// Gives up the creator's reference; the stream goes with its last one.
void zvshrStreamDestroy(IStream* stream);

// Locks the block (locks nest) and answers the address of its bytes; null for no block.
void* zvshrMemHandleLock(ZVMemHandle* block);
// The address of a locked block's bytes; null when it is not locked, since an
// unlocked block may move.
void* zvshrMemHandlePointer(ZVMemHandle* block);
// Undoes one lock; answers the locks still held (0 when the block was not locked).
int zvshrMemHandleUnlock(ZVMemHandle* block);
