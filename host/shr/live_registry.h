/*
 * The registry of live records: "is this pointer a live record?" is answered here,
 * never by reading a tag from memory that may already have been freed. A record is
 * added when it is made and removed before it is freed.
 */
#pragma once
#include <cstddef>

void zvshrLiveAdd(const void* record);
void zvshrLiveRemove(const void* record);
bool zvshrLiveContains(const void* record);
size_t zvshrLiveCount();
