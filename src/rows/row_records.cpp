/*
 * Freeing the parts of a row. Values with disk storage live in the large-value file
 * and have nothing to free in memory; blob values are released through the hook of
 * their layout objects first.
 */
#include "rows/row_records.h"

#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/item_value.h"
#include "rows/row.h"
#include "rows/row_cells.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"
#include "rows/value_pool.h"

TFRowExtra* tfRowExtraOf(TFReportRecord* record, TFRow* row) {
    return tfRowExtraIn(tfTableCells(record, 0), row);
}

TFRowDisplay** tfRowDisplaySlots(TFReportRecord* record, TFRow* row, uint32_t slots) {
    return tfRowDisplaySlotsIn(tfTableCells(record, 0), row, slots);
}

TFRowDisplay** tfRowDisplaySlotsIn(const TFCellStore& cells, TFRow* row, uint32_t slots) {
    TFRowExtra* extra = tfRowExtraIn(cells, row);
    if (extra->displays) return extra->displays;
    if (slots <= 1) extra->displays = &extra->onlySlot;
    else extra->displays = static_cast<TFRowDisplay**>(zvshrPoolAlloc(cells.record->heap, slots * sizeof(TFRowDisplay*), 0));
    return extra->displays;
}

void tfWidenRowDisplaySlots(ZVHeap* heap, TFRowExtra* extra, uint32_t slots) {
    if (extra->displays == &extra->onlySlot) {
        auto* wide = static_cast<TFRowDisplay**>(zvshrPoolAlloc(heap, slots * sizeof(TFRowDisplay*), 0));
        wide[0] = extra->onlySlot;
        extra->onlySlot = nullptr;
        extra->displays = wide;
    } else {
        extra->displays =
            static_cast<TFRowDisplay**>(zvshrPoolRealloc(heap, extra->displays, slots * sizeof(TFRowDisplay*), 0));
    }
    extra->displays[slots - 1] = nullptr;
}

void tfTableFreeRowRecords(TFTableBlock* table, TFReportRecord* record, TFRow* row) {
    TFTableRows* rows = tfTableRows(table);
    TFRowExtra* extra = rows ? tfRowExtra(tfTableCells(record, 0), row) : nullptr;
    if (extra && extra->displays) {
        uint32_t slots = rows->displaySlots;
        for (uint32_t s = 0; s < slots; ++s) {
            TFRowDisplay* display = extra->displays[s];
            if (!display) continue;
            TFReportRecord* owner = display->record ? display->record : record;
            tfFreeGroupAggregates(owner, display);
            if (display->groupBreak) zvshrPoolFree(owner->heap, display->groupBreak);
            if (display->repeatedHeaders) zvshrPoolFree(owner->heap, display->repeatedHeaders);
            if (display->record) zvshrPoolFree(owner->heap, display);
            else tfTableCells(record, 0).pool->Free(display, tfRowDisplayBytes(display->groupLevels));
        }
        if (extra->displays == &extra->onlySlot) extra->onlySlot = nullptr;
        else zvshrPoolFree(tfTableCells(record, 0).record->heap, extra->displays);
        extra->displays = nullptr;
    }
}

namespace {

// Frees every item value of the row (object data of blob items released first).
void freeValues(TFReportRecord* record, const TFCellStore& s, TFRow* row) {
    const TFTableBlock* table = record->table;
    for (uint32_t c = 1; c < table->descriptorCount; ++c) {
        if (tfCellIsNull(s, row->image(), c)) continue;
        if (tfIsBlobType(table->columns[c].type))
            tfReleaseBlobData(record, c, reinterpret_cast<void*>(uintptr_t(tfCellWord(s, row->image(), c))));
        tfCellFree(s, row->image(), c);
    }
}

}  // namespace

void tfFreeRow(TFReportRecord* record, uint16_t storage, TFRow* row) {
    tfTableFreeRowRecords(record->table, record, row);
    const TFCellStore s = tfTableCells(record, storage);
    freeValues(record, s, row);
    tfFreeOriginalsBlock(s, row);
    tfFreeRowRecord(s, row);
}
