/*
 * The rows of a graph object's range (see graph_rows.h).
 */
#include "graph/report/graph_rows.h"

#include <algorithm>

#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/group_breaks.h"
#include "rows/table_rows.h"

std::vector<int32_t> tfGraphRangeRows(TFReportRecord* record, int16_t range) {
    std::vector<int32_t> rows;
    TFTableRows* store = record->table ? tfTableRows(record->table) : nullptr;
    const TFDataBuffer* primary = store ? store->primary : nullptr;
    const int32_t count = primary ? int32_t(primary->rowCount()) : 0;
    if (count == 0) return rows;
    int32_t first = 0, end = count;
    if (range < 0) {
        // The page the last layout showed may lie past the rows after deletes.
        const int32_t shownFirst = record->table->firstVisibleRow, shownLast = record->table->lastVisibleRow;
        if (shownFirst < 0 || shownFirst >= count) return rows;
        first = shownFirst;
        end = std::clamp(shownLast + 1, first, count);
    } else if (range > 0) {
        // The rows of the group of level range - 1 around the current row: back to
        // the row where a group of that level or outside it starts, on to the next.
        const int32_t level = range - 1;
        TFGroupBreaks breaks(record, primary, record->groupCount);
        auto stops = [&](int32_t row) {
            const int32_t starts = breaks.StartLevel(row);
            return starts >= 0 && starts <= level;
        };
        const int32_t current = std::clamp(record->currentRow, 0, count - 1);
        first = current;
        while (first > 0 && !stops(first)) --first;
        end = current + 1;
        while (end < count && !stops(end)) ++end;
    }
    rows.reserve(size_t(end - first));
    for (int32_t r = first; r < end; ++r) rows.push_back(r);
    return rows;
}
