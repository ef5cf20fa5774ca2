/*
 * The group-break and repeated-header records (see break_records.h).
 */
#include "paint/layout/break_records.h"

#include <cstddef>

#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"

// Room is counted from the offset of heights, so the one element the struct declares is not added
// twice: levels 3 takes six int32_t, and levels 0 still takes two.
TFGroupBreak* tfNewGroupBreak(ZVHeap* heap, int32_t levels) {
    const size_t count = levels > 0 ? size_t(levels) : 1;
    auto* b = static_cast<TFGroupBreak*>(
        zvshrPoolAlloc(heap, offsetof(TFGroupBreak, heights) + 2 * count * sizeof(int32_t), 0));
    b->levels = levels;
    // The zero fill would read as level 0 starting and ending at the row, so both need an explicit
    // -1.
    b->startLevel = b->endLevel = -1;
    return b;
}

TFRepeatedHeaders* tfNewRepeatedHeaders(ZVHeap* heap, int32_t levels) {
    const size_t count = levels > 0 ? size_t(levels) : 1;
    auto* r = static_cast<TFRepeatedHeaders*>(
        zvshrPoolAlloc(heap, offsetof(TFRepeatedHeaders, heights) + count * sizeof(int32_t), 0));
    r->levels = levels;
    return r;
}

int tfRecordedGroupStart(TFReportRecord* record, int32_t row) {
    const TFDataBuffer* rows = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount()) return -1;
    const TFRowDisplay* display = tfRowDisplayOf(record, rows->row(uint32_t(row)));
    if (!display) return -1;
    const auto* groupBreak = static_cast<const TFGroupBreak*>(display->groupBreak);
    // Level 0 is a real start, hence >= 0; a row laid out without a group break answers 0, not -1.
    return groupBreak && groupBreak->startLevel >= 0 ? 1 : 0;
}
