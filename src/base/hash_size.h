/*
 * Bucket counts of the engine's keyed tables (the aggregate functions' hash
 * tables among them): primes from a fixed ascending list.
 */
#pragma once
#include <cstdint>

// The first prime of the list larger than `count`; 16381 for every larger count.
int32_t tfNextHashSize(int32_t count);
