/*
 * Byte-order swaps of stored values: each reverses the bytes of its value (the
 * 16-byte decimal and the date-time record swap field by field, in their own files).
 */
#pragma once
#include <cstdint>

uint16_t zvshrSwap16(uint16_t v);
uint32_t zvshrSwap32(uint32_t v);
uint64_t zvshrSwap64(uint64_t v);
double zvshrSwapDouble(double v);
