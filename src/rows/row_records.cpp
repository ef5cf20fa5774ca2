/*
 * Freeing the parts of a row. Values with disk storage live in the large-value file
 * and have nothing to free in memory; blob values are released through the hook of
 * their layout objects first.
 */
#include "rows/row_records.h"

#include "definition/report_record.h"
#include "rows/item_value.h"
#include "rows/row.h"
#include "rows/row_hooks.h"
#include "rows/table_block.h"
#include "rows/table_rows.h"
#include "rows/value_file.h"

void tfTableFreeRowRecords(TFTableBlock* table, TFReportRecord* record, TFRow* row) {
    TFRowTrailer& t = row->trailer;
    if (t.displays) {
        TFTableRows* rows = tfTableRows(table);
        uint32_t slots = rows ? rows->displaySlots : 1;
        for (uint32_t s = 0; s < slots; ++s) {
            TFRowDisplay* display = t.displays[s];
            if (!display) continue;
            TFReportRecord* owner = display->record ? display->record : record;
            tfFreeGroupAggregates(owner, display);
            zvshrPoolFree(owner->heap, display);
        }
        zvshrPoolFree(record->heap, t.displays);
        t.displays = nullptr;
    }
    if (!t.originals) return;
    for (uint32_t c = 1; c < table->descriptorCount; ++c) {
        if (t.originals[c] == TF_NO_ORIGINAL) continue;
        tfFreeRowItemValue(record, c, table->dataStorage, t.originals[c]);
        t.originals[c] = TF_NO_ORIGINAL;
    }
}

void tfFreeRowValues(TFReportRecord* record, uint16_t storage, TFRow* row) {
    const TFTableBlock* table = record->table;
    for (uint32_t c = 1; c < table->descriptorCount; ++c) {
        TFItemSlot& slot = row->slots()[c];
        if (!slot) continue;
        if (tfIsBlobType(table->columns[c].type)) tfReleaseBlobData(record, c, reinterpret_cast<void*>(slot));
        tfFreeRowItemValue(record, c, storage, slot);
        slot = 0;
    }
}

void tfFreeRow(TFReportRecord* record, uint16_t storage, TFRow* row) {
    tfTableFreeRowRecords(record->table, record, row);
    tfFreeRowValues(record, storage, row);
    zvshrPoolFree(record->heap, row->trailer.originals);
    zvshrPoolFree(record->heap, row);
}
