/*
 * The scale every scroll bar of the control runs on: 0 to 10000 whatever the size of
 * the document. A bar shows a visible extent V of a document whose largest position is
 * M (both pixels); positions, pages and thumbs are converted in 64 bits, so documents
 * of any 32-bit height convert without overflow, and a bar without a range (M = 0)
 * shows position 0 and moves nothing.
 */
#pragma once
#include <cstdint>

constexpr int32_t kScrollScale = 10000;

// The page size of the bar: V × 10000 / (M + V), within 0 .. 10000.
int32_t tfScrollPageSize(int64_t visible, int64_t maximum);
// The bar position of a document position P: P × (10000 − page) / M, kept within
// 0 .. 10000 − page; 0 when M is 0.
int32_t tfScrollBarPosition(int64_t position, int64_t maximum, int32_t page);
// The document position a thumb position T means on a bar of the usable range
// (10000 − page): T × M / range rounded up, within 0 .. M; 0 when M or the range is 0.
int32_t tfScrollThumbPosition(int64_t thumb, int64_t maximum, int32_t range);
