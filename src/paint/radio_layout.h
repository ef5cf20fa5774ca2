/*
 * The layout of a radio-button column: its code table's entries in "columns" columns
 * and as many rows as they need, filled column by column, and the entry a selection
 * code or a point picks. A column count below 1 lays the entries out in one column.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFRadioLayout {
public:
    TFRadioLayout(int32_t entries, int32_t columns, const RECT& item);
    int32_t entries() const { return entries_; }
    int32_t columns() const { return columns_; }
    int32_t rows() const { return rows_; }
    // False when a cell has no width or height: nothing is drawn or answered.
    bool usable() const { return entries_ > 0 && cellWidth_ > 0 && cellHeight_ > 0; }
    // The cell of entry i (column i / rows, row i mod rows).
    RECT Cell(int32_t index) const;
    // The entry under the point (may lie outside 0 .. entries - 1).
    int32_t EntryAt(int32_t x, int32_t y) const;

private:
    int32_t entries_;
    int32_t columns_;
    int32_t rows_;
    RECT item_;
    int32_t cellWidth_ = 0;
    int32_t cellHeight_ = 0;
};

// The codes a selection takes besides a point.
enum : int32_t { TF_RADIO_PREVIOUS = -1, TF_RADIO_NEXT = -2, TF_RADIO_INDEX = -3 };

// The entry a selection (x, y) picks from the selected one (-1: none): (-1, -1) the
// previous, (-2, -2) the next (the first when none is selected), (-3, k) entry k,
// otherwise the entry under the point. -1 when nothing changes: the same entry or
// one outside the table.
int32_t tfRadioSelection(const TFRadioLayout& layout, int32_t selected, int32_t x, int32_t y);
