/*
 * The buffer item source and the report's evaluation frame (buffer_items.h).
 */
#include "rows/buffer_items.h"

#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"
#include "rows/row_cells.h"

// Pointers handed out by item() end here. The copies go back through the buffer, so the buffer
// must outlive this source.
TFBufferItems::~TFBufferItems() {
    for (auto& [column, value] : copies_) buffer_->ReleaseItem(column, value);
}

namespace {

// Column 0, columns past the table's descriptors and blob columns all answer 0, which makes item()
// and textItem() refuse them.
uint8_t kindOf(const TFTableBlock* table, uint16_t column) {
    if (table == nullptr || column < 1 || column >= table->descriptorCount) return 0;
    uint8_t type = table->columns[column].type;
    return tfIsBlobType(type) ? 0 : type;
}

}  // namespace

// Takes the store, kinds and cell readings once. A column added or retyped afterwards would go
// unnoticed, and its cells would be read by the old layout.
TFBufferItems::TFBufferItems(const TFDataBuffer* buffer, StoreStays)
    : buffer_(buffer), storeStays_(true), cells_(buffer->cells()) {
    const TFTableBlock* table = buffer->table();
    const uint16_t columns = table ? table->descriptorCount : 0;
    kinds_.resize(columns);
    readings_.resize(columns);
    for (uint16_t c = 0; c < columns; ++c) {
        // Every column with a kind has its cell in the layout.
        kinds_[c] = c < cells_.layout->cells.size() ? kindOf(table, c) : 0;
        // Columns of kind 0 keep a default reading that must not be used.
        if (kinds_[c] != 0) readings_[c] = tfCellReadingOf(cells_, c);
    }
}

int32_t TFBufferItems::rowCount() const { return int32_t(buffer_->rowCount()); }

// Doubles as the column range check for both item readers.
uint8_t TFBufferItems::columnKind(uint16_t column) const {
    if (storeStays_) return column < kinds_.size() ? kinds_[column] : 0;
    return kindOf(buffer_->table(), column);
}

TFCellStore TFBufferItems::store() const { return storeStays_ ? cells_ : buffer_->cells(); }

// Does no range check in either mode, so callers ask columnKind() first and stop at 0.
TFCellReading TFBufferItems::reading(uint16_t column) const {
    return storeStays_ ? readings_[column] : tfCellReadingOf(buffer_->cells(), column);
}

// Rows count from 0, columns from 1. Reading the same disk cell twice keeps two copies, each
// released once by the destructor, so a long pass over disk rows grows the list with every
// non-null read.
const void* TFBufferItems::item(int32_t row, uint16_t column, bool original) const {
    if (row < 0 || uint32_t(row) >= buffer_->rowCount() || columnKind(column) == 0) return nullptr;
    const TFCellStore cells = store();
    const unsigned char* image = tfValueImage(cells, buffer_->row(uint32_t(row)), column, original);
    const void* value = tfCellRead(cells, reading(column), image);
    // Memory storage hands out the stored block itself; only disk copies are kept.
    if (value != nullptr && cells.storage != 0) copies_.emplace_back(column, value);
    return value;
}

// A text cell is read from the row's image without going through item(), so this path adds nothing
// to the kept copies; other kinds take item() and its lifetime rules.
TFTextUnits TFBufferItems::textItem(int32_t row, uint16_t column, bool original) const {
    if (row < 0 || uint32_t(row) >= buffer_->rowCount() || columnKind(column) == 0) return {};
    const TFCellReading cell = reading(column);
    if (cell.kind != TF_CELL_TEXT) return {item(row, column, original), false};
    return tfCellText(cell, tfValueImage(store(), buffer_->row(uint32_t(row)), column, original));
}

// Built from the record's state at the time of the call: a later change to its aggregates pointer
// or rendering bit does not reach a frame already made.
TFEvalReport tfReportEvalFrame(const TFReportRecord* record) {
    TFEvalReport frame;
    frame.heap = record->heap;
    frame.group = record->groupTag;
    frame.names = record->exprContext;
    frame.aggregates = record->aggregates;
    frame.pageElements = (record->state3 & TF_STATE3_XSLFO_RENDERING) != 0;
    return frame;
}
