/*
 * Stable sorting with a caller context: the elements are ordered through an index
 * array and then moved once, so wide elements are copied only one time each.
 */
#include "host/shr/sort.h"

#include <algorithm>
#include <cstring>
#include <vector>

void zvshrSortLargeWithContext(void* base, uint32_t count, size_t width, ZVSortCompare compare, void* context) {
    if (count < 2 || width == 0) return;
    auto* bytes = static_cast<unsigned char*>(base);
    std::vector<uint32_t> order(count);
    for (uint32_t i = 0; i < count; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return compare(context, bytes + size_t(a) * width, bytes + size_t(b) * width) < 0;
    });
    std::vector<unsigned char> sorted(size_t(count) * width);
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(&sorted[size_t(i) * width], bytes + size_t(order[i]) * width, width);
    std::memcpy(bytes, sorted.data(), sorted.size());
}

void zvshrSortWithContext(void* base, uint16_t count, size_t width, ZVSortCompare compare, void* context) {
    zvshrSortLargeWithContext(base, count, width, compare, context);
}
