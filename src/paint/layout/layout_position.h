/*
 * Positions of the layout. The pass adds lengths in 64 bits; what it stores (row
 * tops, page tops, the total height) is held at the largest 32-bit position, so that
 * stored tops never decrease however tall the report grows.
 */
#pragma once
#include <cstdint>
#include <limits>

constexpr int64_t TF_LAYOUT_MAX_POSITION = std::numeric_limits<int32_t>::max();

inline int32_t tfClampPosition(int64_t y) {
    if (y > TF_LAYOUT_MAX_POSITION) return int32_t(TF_LAYOUT_MAX_POSITION);
    return y < 0 ? 0 : int32_t(y);
}
