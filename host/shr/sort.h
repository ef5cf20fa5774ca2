/*
 * Sorting and grouping with a caller context: a stable sort of `count` elements of
 * `width` bytes in place, or a grouping that only makes elements that compare equal
 * adjacent, each group at the place of its first element, in the groups' order of
 * their first elements. The comparison answers <0, 0, >0 for (context, a, b). The
 * "large" forms take a 32-bit count where callers hand over more rows than 16 bits
 * hold.
 */
#pragma once
#include <cstddef>
#include <cstdint>

using ZVSortCompare = int (*)(void* context, const void* a, const void* b);

void zvshrSortWithContext(void* base, uint16_t count, size_t width, ZVSortCompare compare, void* context);
void zvshrSortLargeWithContext(void* base, uint32_t count, size_t width, ZVSortCompare compare, void* context);

void zvshrGroupWithContext(void* base, uint16_t count, size_t width, ZVSortCompare compare, void* context);
void zvshrGroupLargeWithContext(void* base, uint32_t count, size_t width, ZVSortCompare compare, void* context);
