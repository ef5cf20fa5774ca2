/*
 * The rows a graph object is filled from: the range its "range" attribute takes
 * around the report's current row (all rows, the rows of the page shown, or those of
 * the group of a level around the row), and the view of them the filling evaluates
 * over. The view numbers the range's rows from 0 in an order of its own (the sort
 * works on the view's order, never on the buffer), and reads each through the
 * primary buffer, which keeps its own rows throughout.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "expr/eval_items.h"

struct TFReportRecord;

// The primary buffer's rows the range covers, in buffer order; none for an empty
// buffer, and for a page that shows none. A page's first and last row are held to
// the rows there are.
std::vector<int32_t> tfGraphRangeRows(TFReportRecord* record, int16_t range);

class TFGraphRows : public TFItemSource {
public:
    // `rows` are the buffer rows in the view's order; the view reads them through
    // `buffer`, which must outlive it.
    TFGraphRows(const TFItemSource& buffer, std::vector<int32_t> rows) : buffer_(buffer), rows_(std::move(rows)) {}
    int32_t rowCount() const override { return int32_t(rows_.size()); }
    uint8_t columnKind(uint16_t column) const override { return buffer_.columnKind(column); }
    const void* item(int32_t row, uint16_t column, bool original) const override {
        return buffer_.item(rows_[size_t(row)], column, original);
    }
    TFTextUnits textItem(int32_t row, uint16_t column, bool original) const override {
        return buffer_.textItem(rows_[size_t(row)], column, original);
    }
    uint16_t rowStatus(int32_t row) const override { return buffer_.rowStatus(rows_[size_t(row)]); }
    // The order of the view's rows, which the sort rearranges.
    std::vector<int32_t>& rows() { return rows_; }

private:
    const TFItemSource& buffer_;
    std::vector<int32_t> rows_;
};
