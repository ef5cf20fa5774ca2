/*
 * Stable sorting and grouping with a caller context: the elements are ordered
 * through an index array and then moved once, so wide elements are copied only one
 * time each. A grouping sorts stably, then puts the runs of equal elements in the
 * order of their first elements.
 */
#include "host/shr/sort.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The elements' indexes in stable sorted order.
std::vector<uint32_t> sortedOrder(const unsigned char* bytes, uint32_t count, size_t width, ZVSortCompare compare,
                                  void* context) {
    std::vector<uint32_t> order(count);
    for (uint32_t i = 0; i < count; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return compare(context, bytes + size_t(a) * width, bytes + size_t(b) * width) < 0;
    });
    return order;
}

// Moves the elements into the order of their indexes.
void rearrange(unsigned char* bytes, const std::vector<uint32_t>& order, size_t width) {
    std::vector<unsigned char> sorted(order.size() * width);
    for (size_t i = 0; i < order.size(); ++i) std::memcpy(&sorted[i * width], bytes + size_t(order[i]) * width, width);
    std::memcpy(bytes, sorted.data(), sorted.size());
}

}  // namespace

void zvshrSortLargeWithContext(void* base, uint32_t count, size_t width, ZVSortCompare compare, void* context) {
    if (count < 2 || width == 0) return;
    auto* bytes = static_cast<unsigned char*>(base);
    rearrange(bytes, sortedOrder(bytes, count, width, compare, context), width);
}

void zvshrGroupLargeWithContext(void* base, uint32_t count, size_t width, ZVSortCompare compare, void* context) {
    if (count < 2 || width == 0) return;
    auto* bytes = static_cast<unsigned char*>(base);
    const std::vector<uint32_t> order = sortedOrder(bytes, count, width, compare, context);
    // The runs of equal elements; a stable sort leaves each run's first element first.
    struct Run {
        size_t begin, end;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < order.size(); ++i) {
        const bool joins = i > 0 && compare(context, bytes + size_t(order[i - 1]) * width,
                                            bytes + size_t(order[i]) * width) == 0;
        if (joins) runs.back().end = i + 1;
        else runs.push_back({i, i + 1});
    }
    std::sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) { return order[a.begin] < order[b.begin]; });
    std::vector<uint32_t> grouped;
    grouped.reserve(order.size());
    for (const Run& run : runs) grouped.insert(grouped.end(), order.begin() + long(run.begin), order.begin() + long(run.end));
    rearrange(bytes, grouped, width);
}

void zvshrSortWithContext(void* base, uint16_t count, size_t width, ZVSortCompare compare, void* context) {
    zvshrSortLargeWithContext(base, count, width, compare, context);
}

void zvshrGroupWithContext(void* base, uint16_t count, size_t width, ZVSortCompare compare, void* context) {
    zvshrGroupLargeWithContext(base, count, width, compare, context);
}
