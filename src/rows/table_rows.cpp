/*
 * The row stores of the live tables. A store is found from its table record and
 * goes with its report (tfReleaseTableRows runs before the report's heap is freed).
 */
#include "rows/table_rows.h"

#include <unordered_map>

#include "definition/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_block.h"
#include "rows/value_file.h"

namespace {

std::unordered_map<const TFTableBlock*, TFTableRows*>& stores() {
    static std::unordered_map<const TFTableBlock*, TFTableRows*> map;
    return map;
}

}  // namespace

TFTableRows* tfTableRows(const TFTableBlock* table) {
    auto it = stores().find(table);
    return it == stores().end() ? nullptr : it->second;
}

TFTableRows* tfTableRowsOf(TFReportRecord* record) {
    if (!record || !record->table) return nullptr;
    TFTableBlock* table = record->table;
    if (TFTableRows* rows = tfTableRows(table)) return rows;
    auto* rows = new TFTableRows;
    rows->primary = new TFDataBuffer(record, table);
    rows->filter = new TFFilterBuffer(record, table);
    stores()[table] = rows;
    if (table->dataStorage != 0 && !tfCreateValueFile(record)) {
        rows->primary->SetStorage(0);
        rows->filter->SetStorage(0);
    }
    return rows;
}

void tfReleaseTableRows(TFReportRecord* record) {
    if (!record || !record->table) return;
    TFTableRows* rows = tfTableRows(record->table);
    if (!rows) return;
    TFDataBuffer* buffers[] = {rows->primary, rows->deleted, rows->filter};
    for (TFDataBuffer* b : buffers) {
        if (!b) continue;
        b->FreeAllRows();
        b->SetRowCount(0);
        delete b;
    }
    tfCloseValueFile(record);
    stores().erase(record->table);
    delete rows;
}

TFDataBuffer* tfBufferByKind(const TFTableBlock* table, int kind) {
    TFTableRows* rows = tfTableRows(table);
    if (!rows) return nullptr;
    switch (kind) {
    case TF_BUFFER_PRIMARY: return rows->primary;
    case TF_BUFFER_DELETE: return rows->deleted;
    case TF_BUFFER_FILTER: return rows->filter;
    default: return nullptr;
    }
}

TFDeleteBuffer* tfDeleteBufferOf(TFTableBlock* table) {
    TFTableRows* rows = tfTableRows(table);
    if (!rows) return nullptr;
    if (!rows->deleted) rows->deleted = new TFDeleteBuffer(table->record, table);
    return rows->deleted;
}

int tfBufferKindOfRows(const TFTableBlock* table, TFRow** array) {
    for (int kind = 0; kind < 3; ++kind) {
        TFDataBuffer* b = tfBufferByKind(table, kind);
        if (b && b->rows() == array) return kind;
    }
    return -1;
}
