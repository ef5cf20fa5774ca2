/*
 * Rows read from a report file before they replace a report's own (see fresh_rows.h).
 */
#include "reportfile/fresh_rows.h"

#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/kept_arguments.h"
#include "rows/row_hooks.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"

// Rows read for a report that shows another's rows are the owner's.
TFFreshRows::TFFreshRows(TFReportRecord* record) : record_(tfRowsOwner(record)) {
    buffers_[0] = std::make_unique<TFDataBuffer>(record_, record_->table);
    // Rows of the delete and filter buffers keep no vertical places.
    buffers_[1] = std::make_unique<TFDeleteBuffer>(record_, record_->table);
    buffers_[2] = std::make_unique<TFDeleteBuffer>(record_, record_->table);
}

TFFreshRows::~TFFreshRows() {
    for (auto& buffer : buffers_) {
        if (!buffer) continue;
        buffer->FreeAllRows();
        buffer->FreeRowArray();
    }
}

void TFFreshRows::install() {
    TFTableBlock* table = record_->table;
    TFTableRows* store = tfTableRowsOf(record_);
    TFDataBuffer* targets[3] = {store->primary, tfDeleteBufferOf(table), store->filter};
    // The children of the old rows go with them.
    if (record_->state2 & TF_STATE2_NESTED) tfDiscardNestedInstances(record_);
    for (int kind = 0; kind < 3; ++kind) {
        TFDataBuffer* old = targets[kind];
        TFDataBuffer& fresh = *buffers_[kind];
        old->FreeAllRows();
        old->FreeRowArray();
        old->TFDataBuffer::TakeRowsFrom(fresh);
        fresh.Forget();
    }
    table->tableFlags |= TF_TABLE_ROWS_CHANGED;
    const int32_t rows = int32_t(store->primary->rowCount());
    if (table->currentRow >= rows) table->currentRow = rows - 1;
    if (tfHasSharers(table)) tfNotifySharers(record_, 0);
    if (!argumentsRead) return;
    std::vector<TFKeptArgument> kept;
    for (const Argument& a : arguments) kept.push_back({a.type, a.elements, const_cast<void*>(a.value.memory())});
    tfSetKeptArguments(record_, kept.data(), uint16_t(kept.size()));
}
