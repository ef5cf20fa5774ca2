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

// Finds, creates, widens and frees the display slots hanging from a row, and takes a whole row
// apart. A row reaches its slots through the side entry looked up by its trailer id, so the id
// must stay readable until they are gone. Slots sit either in the entry's own word or in an array
// of the extra block, and the other functions here ask tfHeldRowDisplaySlots which form applies.
TFRowExtra* tfRowExtraOf(TFReportRecord* record, TFRow* row) {
    return tfRowExtraIn(tfTableCells(record, 0), row);
}

TFRowDisplay** tfRowDisplaySlots(TFReportRecord* record, TFRow* row, uint32_t slots) {
    return tfRowDisplaySlotsIn(tfTableCells(record, 0), row, slots);
}

TFRowDisplay** tfHeldRowDisplaySlots(TFRowSide* entry) {
    if (!entry) return nullptr;
    if (entry->extra && entry->extra->displays) return entry->extra->displays;
    return entry->onlySlot ? &entry->onlySlot : nullptr;
}

TFRowDisplay** tfRowDisplaySlotsIn(const TFCellStore& cells, TFRow* row, uint32_t slots) {
    TFRowSide& entry = cells.side->At(row->trailer.id);
    if (TFRowDisplay** held = tfHeldRowDisplaySlots(&entry)) return held;
    // The word is still null here, so the row counts as having no slots until the caller stores a
    // record through the returned address.
    if (slots <= 1) return &entry.onlySlot;
    TFRowExtra* extra = tfRowExtraIn(cells, row);
    extra->displays = static_cast<TFRowDisplay**>(zvshrPoolAlloc(cells.record->heap, slots * sizeof(TFRowDisplay*), 0));
    return extra->displays;
}

void tfWidenRowDisplaySlots(ZVHeap* heap, const TFCellStore& cells, TFRow* row, uint32_t slots) {
    TFRowSide* entry = cells.side->Find(row->trailer.id);
    TFRowDisplay** held = tfHeldRowDisplaySlots(entry);
    if (!held) return;
    // The single slot is a word inside the side entry, not a pool block, so it cannot be
    // reallocated. Going from 1 to 2 slots, its record is copied to wide[0] and the last line
    // empties slot 1.
    if (held == &entry->onlySlot) {
        auto* wide = static_cast<TFRowDisplay**>(zvshrPoolAlloc(heap, slots * sizeof(TFRowDisplay*), 0));
        wide[0] = entry->onlySlot;
        entry->onlySlot = nullptr;
        tfRowExtraIn(cells, row)->displays = wide;
    } else {
        entry->extra->displays = static_cast<TFRowDisplay**>(zvshrPoolRealloc(heap, held, slots * sizeof(TFRowDisplay*), 0));
    }
    entry->extra->displays[slots - 1] = nullptr;
}

void tfTableFreeRowRecords(TFTableBlock* table, TFReportRecord* record, TFRow* row) {
    TFTableRows* rows = tfTableRows(table);
    TFRowSide* entry = rows ? tfTableCells(record, 0).side->Find(row->trailer.id) : nullptr;
    if (TFRowDisplay** held = tfHeldRowDisplaySlots(entry)) {
        const bool one = held == &entry->onlySlot;
        // An array's length is not stored with it. The loop trusts the table's displaySlots, so
        // arrays must be widened whenever that count grows.
        const uint32_t slots = one ? 1 : rows->displaySlots;
        for (uint32_t s = 0; s < slots; ++s) {
            TFRowDisplay* display = held[s];
            if (!display) continue;
            // A display naming a report came from that report's heap and goes back there; one
            // without came from the store's pool, which needs its size, computed from groupLevels.
            TFReportRecord* owner = display->record ? display->record : record;
            if (display->groupBreak) zvshrPoolFree(owner->heap, display->groupBreak);
            if (display->repeatedHeaders) zvshrPoolFree(owner->heap, display->repeatedHeaders);
            if (display->record) zvshrPoolFree(owner->heap, display);
            else tfTableCells(record, 0).pool->Free(display, tfRowDisplayBytes(display->groupLevels));
        }
        if (one) {
            entry->onlySlot = nullptr;
        } else {
            zvshrPoolFree(tfTableCells(record, 0).record->heap, held);
            entry->extra->displays = nullptr;
        }
    }
}

namespace {

// Frees every item value of the row (object data of blob items released first).
void freeValues(TFReportRecord* record, const TFCellStore& s, TFRow* row) {
    const TFTableBlock* table = record->table;
    for (uint32_t c = 1; c < table->descriptorCount; ++c) {
        if (tfCellIsNull(s, row->image(), c)) continue;
        // The hook needs the block's address from the cell, so it runs before the cell is freed.
        if (tfIsBlobType(table->columns[c].type))
            tfReleaseBlobData(record, c, reinterpret_cast<void*>(uintptr_t(tfCellWord(s, row->image(), c))));
        tfCellFree(s, row->image(), c);
    }
}

}  // namespace

// The row record goes last, since the earlier steps read its id and cell image. The storage picks
// the cell layout for values and originals.
void tfFreeRow(TFReportRecord* record, uint16_t storage, TFRow* row) {
    tfTableFreeRowRecords(record->table, record, row);
    const TFCellStore s = tfTableCells(record, storage);
    freeValues(record, s, row);
    tfFreeOriginalsBlock(s, row);
    tfFreeRowRecord(s, row);
}
