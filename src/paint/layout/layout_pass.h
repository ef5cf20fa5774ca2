/*
 * The layout pass: one walk over the rows of the primary buffer that gives every row
 * its y, height and page, places the group headers and trailers around the rows
 * where groups start and end, breaks pages and, while printing or previewing, builds
 * the report's page table. It runs when the detail band accepts a TFLayout.
 *
 * Lengths are device pixels: the screen's, or the printer's while printing and in
 * print preview (the positions written into the rows are then scaled back to the
 * screen). Positions are added in 64 bits and stored held at the largest 32-bit
 * value. What the pass borrows of the record (the printing state of a preview, the
 * page height, the last-line and measuring flags) is given back on every exit.
 */
#pragma once
#include <cstdint>

class TFLayout;

class TFLayoutPass {
public:
    explicit TFLayoutPass(TFLayout& layout) : layout_(layout) {}
    // Lays out every row; answers the total height (held at the largest 32-bit value).
    int32_t Run();

private:
    TFLayout& layout_;
};
