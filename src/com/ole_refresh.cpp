/*
 * Refreshing and painting OLE objects (see ole_refresh.h).
 */
#include "com/ole_refresh.h"

#include <algorithm>

#include "com/ole_servers.h"
#include "com/ole_site.h"
#include "com/ole_transfer.h"
#include "host/vm/ole_container.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/group_breaks.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"

namespace {

// Decides which rows an OLE object shows, sends them to its server and draws the result.
// tfOlePaint calls tfOleRefreshObject, which picks the row range, reuses or makes the container
// and lets transfer send the rows. During a transfer the report's primary buffer holds just the
// chosen rows, and it is put back afterwards, also when an exception passes. The refresh-pending
// flag decides whether an object that shows all rows has them sent again.
struct RowRange {
    int32_t first = 0;
    int32_t count = 0;
};

// The rows of the group of level `level` (from 1) around the row.
RowRange groupRows(TFReportRecord* record, TFDataBuffer* primary, int32_t level, int32_t row) {
    const auto rows = int32_t(primary->rowCount());
    if (rows == 0) return {};
    TFGroupBreaks breaks(record, primary, record->groupCount);
    // A break of an outer level also starts a new group of every level inside it: for level 2,
    // rows whose StartLevel is 0 or 1 count.
    auto starts = [&](int32_t r) {
        const int32_t outermost = breaks.StartLevel(r);
        return outermost >= 0 && outermost <= level - 1;
    };
    // A row outside the buffer is moved to the nearest one. With 10 rows and breaks at 4 and 7,
    // row 5 gives first 4 and end 7, so {4, 3}.
    row = std::min(std::max(row, 0), rows - 1);
    int32_t first = 0;
    for (int32_t r = row; r >= 1; --r)
        if (starts(r)) {
            first = r;
            break;
        }
    int32_t end = rows;
    for (int32_t r = row + 1; r < rows; ++r)
        if (starts(r)) {
            end = r;
            break;
        }
    return {first, end - first};
}

// Sends the rows to the server with them installed as the primary buffer.
void transfer(TFReportRecord* record, TFOleRecord* ole, uint32_t container, RowRange range) {
    TFDataBuffer* primary = tfPrimaryDataRows(tfTableRowsOf(record));
    TFDataBuffer list(record, record->table);
    // The list shares the primary buffer's storage, so the row references appended below stay
    // meaningful in it.
    list.SetStorage(primary->storage());
    for (int32_t i = 0; i < range.count; ++i) list.AppendRow(primary->row(uint32_t(range.first + i)));
    const int32_t savedRow = record->currentRow;
    // Swapping the same pair a second time undoes this, so each way out of the function has to
    // swap exactly once more.
    primary->SwapRowsWith(list);
    IDataObject* data = nullptr;
    try {
        if (zvvmOleGetDataObject(container, &data) == 0 && data) tfOleTransferData(record, ole, container, data);
    } catch (...) {
        primary->SwapRowsWith(list);
        tfRecalcAggregatesDeferred(record);
        record->currentRow = savedRow;
        throw;
    }
    primary->SwapRowsWith(list);
    // The report's aggregates are its own rows' again.
    tfRecalcAggregatesDeferred(record);
    record->currentRow = savedRow;
}

}  // namespace

uint32_t tfOleRefreshObject(TFReportRecord* record, TFOleRecord* ole, int32_t row, const RECT& rect) {
    if (ole->header.kind != TF_OBJ_OLE) return 0;
    TFDataBuffer* primary = tfPrimaryDataRows(tfTableRowsOf(record));
    const auto rowCount = int32_t(primary ? primary->rowCount() : 0);
    const bool target = ole->target != nullptr;
    const bool nestedChild = (record->state2 & TF_STATE2_NESTED_CHILD) != 0;
    RowRange range;
    bool ownRows = target;
    if (target) {
        if (ole->range == 0) {
            // A nested child sends all its rows at each refresh; elsewhere range 0 keeps the
            // container and sends only when the object is marked.
            if (nestedChild) range = {0, rowCount};
            else ownRows = false;
        } else if (ole->range == -1) {
            const int32_t first = record->table ? record->table->firstVisibleRow : -1;
            const int32_t last = record->table ? record->table->lastVisibleRow : -1;
            // The last visible row may lie past the data: first 3, last 12 and 10 rows give {3,
            // 7}. A first row past the end gives a count of 0 or less, handled below as no rows.
            if (first >= 0 && last >= first) range = {first, std::min(last, rowCount - 1) - first + 1};
        } else if (ole->range == -2) {
            if (row >= 0 && row < rowCount) range = {row, 1};
        } else {
            // The group is taken around the report's current row, not around the `row` argument.
            range = groupRows(record, primary, ole->range, record->currentRow);
        }
    }
    TFOleServerEntry* entry = tfOleServerEntry(ole);
    const bool pending = (ole->oleFlags & TF_OLEF_REFRESH_PENDING) != 0;
    if (!ownRows) {
        if (entry && !pending) {
            if (entry->container) entry->rect = rect;
            return entry->container;
        }
        // An object with a target but no entry waits until it is marked refresh-pending.
        if (!entry && !pending && target) return 0;
        range = {0, rowCount};
    }
    // Cleared before the transfer, so a mark made while the rows are being sent survives for the
    // next refresh.
    ole->oleFlags &= uint16_t(~TF_OLEF_REFRESH_PENDING);
    bool released = false;
    if (range.count <= 0 || !target) {
        if (entry) {
            if (!target) {
                entry->rect = rect;
                return entry->container;
            } else {
                // No rows for a target: the old container goes, and this refresh returns 0 so that
                // nothing is drawn.
                tfOleReleaseCachedObjects(record, ole, 1);
                released = true;
            }
        }
    }
    // Fetched again because the release above may have freed the old entry.
    entry = tfOleEnsureServerEntry(record, ole);
    entry->rect = rect;
    ole->serverCount = 1;
    if (released || !ole->binaryData) return 0;
    if (!entry->container) {
        entry->container = tfOleCreateSite(record, ole);
        if (!entry->container) return 0;
        zvvmOleLoadData(entry->container, ole->binaryData);
    }
    record->oleFlags |= TF_REPORT_OLE_OBJECTS;
    if (target && range.count > 0) transfer(record, ole, entry->container, range);
    return entry->container;
}

void tfOlePaint(TFReportRecord* record, TFOleRecord* ole, HDC dc, const RECT& rect, int32_t row) {
    // While this is set, viewChanged ignores the container's change notices, which would otherwise
    // invalidate the window from inside its own painting.
    ole->oleFlags |= TF_OLEF_PAINTING;
    tfOleEnsureControlInfo(record);
    const uint32_t container = tfOleRefreshObject(record, ole, row, rect);
    if (container) {
        const ZVVMOleDraw draw{dc, rect, record->window, record->window};
        zvvmOleDraw(container, &draw);
    }
    // The next paint may be for another row or group, so the container is not kept.
    if (ole->target && ole->range != 0) tfOleReleaseCachedObjects(record, ole, 1);
    ole->oleFlags &= uint16_t(~TF_OLEF_PAINTING);
}
