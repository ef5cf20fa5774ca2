/*
 * Process-unique numbers: each call answers a number no earlier call of the process
 * answered (the web writers name their cells' style classes by them).
 */
#pragma once
#include <cstdint>

// 1, 2, 3, ... across the whole process, safe from any thread.
int32_t zvshrUniqueId();
