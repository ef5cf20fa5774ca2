/*
 * The registry of live records: "is this pointer a live record?" is answered here,
 * never by reading a tag from memory that may already have been freed. A record is
 * added when it is made and removed before it is freed.
 *
 * Beside the records it knows the blocks a live record handed out to the host (the
 * texts it answered, its report object), each with its owner and a kind the owner
 * chooses, so that a block given back twice, one the record never handed out, or one
 * of another kind is refused without being touched. A record's blocks leave the
 * registry with it.
 */
#pragma once
#include <cstddef>

void zvshrLiveAdd(const void* record);
// Removes the record and every block it handed out.
void zvshrLiveRemove(const void* record);
bool zvshrLiveContains(const void* record);
size_t zvshrLiveCount();

// Registers a block of the kind that the owner (a live record) hands out; a null
// block is ignored.
void zvshrLiveBlockAdd(const void* owner, const void* block, int kind);
// The record that handed the block out as one of that kind, or null when it is not a
// live block of the kind.
const void* zvshrLiveBlockOwner(const void* block, int kind);
// Forgets the block (given back or freed by its owner).
void zvshrLiveBlockRemove(const void* block);
