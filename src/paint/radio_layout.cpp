/*
 * Radio-button layout and selection (see radio_layout.h).
 */
#include "paint/radio_layout.h"

// Splits an item into equal cells and maps entries to cells and points back to entries. Five
// entries in two columns need (5 + 1) / 2 = 3 rows, so a 100 by 60 item gets cells of 50 by 20.
// Without entries the cell sizes stay 0 and the layout is unusable, which also guards the
// divisions.
TFRadioLayout::TFRadioLayout(int32_t entries, int32_t columns, const RECT& item)
    : entries_(entries < 0 ? 0 : entries), columns_(columns < 1 ? 1 : columns), item_(item) {
    rows_ = entries_ ? (entries_ + columns_ - 1) / columns_ : 0;
    if (!rows_) return;
    cellWidth_ = (item.right - item.left) / columns_;
    cellHeight_ = (item.bottom - item.top) / rows_;
}

RECT TFRadioLayout::Cell(int32_t index) const {
    RECT cell{};
    if (!usable() || index < 0 || index >= entries_) return cell;
    cell.left = item_.left + (index / rows_) * cellWidth_;
    cell.top = item_.top + (index % rows_) * cellHeight_;
    cell.right = cell.left + cellWidth_;
    cell.bottom = cell.top + cellHeight_;
    return cell;
}

int32_t TFRadioLayout::EntryAt(int32_t x, int32_t y) const {
    if (!usable() || x < item_.left || y < item_.top) return -1;
    const int32_t row = (y - item_.top) / cellHeight_;
    if (row >= rows_) return -1;
    // In that layout the point (60, 25) gives 50-wide column 1 and row 1, entry 1 * 3 + 1 = 4.
    return (x - item_.left) / cellWidth_ * rows_ + row;
}

int32_t tfRadioSelection(const TFRadioLayout& layout, int32_t selected, int32_t x, int32_t y) {
    if (!layout.usable()) return -1;
    int32_t next;
    if (x == TF_RADIO_PREVIOUS && y == TF_RADIO_PREVIOUS)
        next = selected < 0 ? 0 : selected - 1;
    else if (x == TF_RADIO_NEXT && y == TF_RADIO_NEXT)
        next = selected < 0 ? 0 : selected + 1;
    else if (x == TF_RADIO_INDEX)
        next = y;
    else
        next = layout.EntryAt(x, y);
    // Stepping past either end lands outside the table and changes nothing; it does not wrap.
    if (next == selected || next < 0 || next >= layout.entries()) return -1;
    return next;
}
