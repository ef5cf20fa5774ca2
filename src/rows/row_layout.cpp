/*
 * Row layouts (see row_layout.h).
 */
#include "rows/row_layout.h"

#include <cstddef>

#include "model/table_block.h"
#include "rows/item_value.h"
#include "rows/row.h"

namespace {

uint32_t alignUp(uint32_t n, uint32_t to) { return (n + to - 1) / to * to; }

// The alignment an inline value of the type needs when it is read in place.
uint32_t alignmentOf(uint8_t type) {
    switch (type) {
    case 2: return alignof(double);
    case 10: return 1;
    default: return 4;
    }
}

TFCell cellFor(uint8_t type, uint16_t storage) {
    size_t fixed = tfItemValueFixedSize(type);
    bool valued = fixed != 0 || tfIsTextType(type);
    if (storage == TF_STORAGE_CRITERIA) return {0, TF_CELL_TEXT, 8};
    if (!valued) return {0, TF_CELL_BLOCK, 8};
    if (storage == 1) return {0, TF_CELL_OFFSET, 8};
    if (tfIsTextType(type)) return {0, TF_CELL_TEXT, 8};
    return {0, TF_CELL_INLINE, uint8_t(fixed)};
}

}  // namespace

TFRowLayout tfBuildRowLayout(const TFTableBlock* table, uint16_t storage) {
    TFRowLayout layout;
    uint32_t n = table->descriptorCount > 0 ? table->descriptorCount - 1u : 0u;
    layout.cells.assign(n + 1, TFCell{0, 0, 0});
    for (uint32_t c = 1; c <= n; ++c) layout.cells[c] = cellFor(table->columns[c].type, storage);
    // Words and 8-aligned values first, then 4-aligned, then the rest: no padding
    // between cells in the common tables.
    uint32_t at = sizeof(TFRowTrailer);
    for (uint32_t pass : {8u, 4u, 1u}) {
        for (uint32_t c = 1; c <= n; ++c) {
            TFCell& cell = layout.cells[c];
            uint32_t align = cell.kind == TF_CELL_INLINE ? alignmentOf(table->columns[c].type) : 8u;
            if (align != pass) continue;
            at = alignUp(at, align);
            cell.offset = at;
            at += cell.size;
        }
    }
    uint32_t bitBytes = (n + 1 + 7) / 8;
    if (bitBytes <= sizeof(TFRowTrailer::bits)) {
        layout.bitsOffset = offsetof(TFRowTrailer, bits);
    } else {
        layout.bitsOffset = at;
        at += bitBytes;
    }
    layout.rowSize = alignUp(at, 8);
    layout.keptBytes = alignUp(bitBytes, 8);
    return layout;
}
