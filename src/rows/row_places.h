/*
 * What a layout pass of plain rows (one band height, no groups, no pages of print)
 * keeps for the rows of the owning report that have no display record: they all take
 * one height and one page number, and the pages within the page-count group change at
 * the rows it lists. Such a row gets no display record of its own, so a report that
 * only retrieved and laid out its rows keeps nothing per row beyond its record and
 * cells; a row that needs a record (a height of its own, nested children) has one,
 * and the pass writes its place there as before.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

struct TFPlainPlaces {
    bool valid = false;            // a plain pass placed the rows, and no pass since
    // The row count and the store's count of row changes (table_rows.h) the pass saw:
    // rows inserted, removed or moved since are not placed.
    uint32_t rowCount = 0;
    uint32_t rowChanges = 0;
    int32_t height = 0;            // pixels, as written
    int32_t pageNumber = 0;        // page of the report, from 1
    int32_t firstPage = 1;         // page within the group of the first row
    std::vector<int32_t> pageStarts;   // the rows at which the next page starts, ascending

    // The page within the group of the row at the index.
    int32_t PageInGroup(uint32_t index) const {
        const auto after = std::upper_bound(pageStarts.begin(), pageStarts.end(), int64_t(index),
                                            [](int64_t i, int32_t start) { return i < start; });
        return firstPage + int32_t(after - pageStarts.begin());
    }
};
