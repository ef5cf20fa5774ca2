/*
 * One row of a buffer read through its cell store, taken once for the row: what a
 * pass that reads several values of a row (an update's statement, a save) reads
 * them by.
 */
#pragma once
#include <cstdint>
#include <string>

#include "rows/data_buffer.h"
#include "rows/row_cells.h"

struct TFRowValues {
    TFCellStore cells;
    const TFRow* row;
    TFRowValues(const TFDataBuffer* buffer, uint32_t index) : cells(buffer->cells()), row(buffer->row(index)) {}
    // A row of the rows whose store the caller already holds.
    TFRowValues(const TFCellStore& store, const TFRow* r) : cells(store), row(r) {}
    // The value in memory form (null for null), the kept original when asked; given
    // back with release.
    const void* load(uint32_t c, bool original) const { return tfCellLoad(cells, tfValueImage(cells, row, c, original), c); }
    // Whether column c's cells hold texts kept in the row, read in place by text.
    bool keepsText(uint32_t c) const { return cells.layout->cells[c].kind == TF_CELL_TEXT; }
    // The text of such a column as it is kept (null units for null), the kept original
    // when asked; valid while the cell holds it.
    TFTextUnits text(uint32_t c, bool original) const {
        return tfCellText(cells, tfValueImage(cells, row, c, original), c);
    }
    void release(uint32_t c, const void* value) const {
        if (value) tfCellRelease(cells, c, value);
    }
    bool isNull(uint32_t c, bool original) const { return tfCellIsNull(cells, tfValueImage(cells, row, c, original), c); }
};

// A buffer's item in memory form (the kept original when asked), given back when the
// holder goes.
inline TFLoadedCell tfHoldItem(const TFDataBuffer* buffer, uint32_t index, uint32_t column, bool original = false) {
    const TFCellStore s = buffer->cells();
    return TFLoadedCell(s, tfValueImage(s, buffer->row(index), column, original), column);
}
