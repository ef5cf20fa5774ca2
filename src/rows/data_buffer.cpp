/*
 * Row buffers: the row array with its growth rule, new rows, item stores with and
 * without status tracking, originals and the moves of row pointers.
 */
#include "rows/data_buffer.h"

#include <algorithm>
#include <cstring>

#include "definition/report_record.h"
#include "rows/item_value.h"
#include "rows/row_display.h"
#include "rows/row_records.h"
#include "rows/table_block.h"
#include "rows/table_rows.h"
#include "rows/value_file.h"

TFDataBuffer::TFDataBuffer(TFReportRecord* record, TFTableBlock* table)
    : record_(record), table_(table), storage_(table ? table->dataStorage : 0), keepsPositions_(1) {}

TFDataBuffer::~TFDataBuffer() { FreeRowArray(); }

void TFDataBuffer::Reset() {
    FreeRowArray();
    Forget();
}

void TFDataBuffer::AllocRowArray(uint32_t capacity) {
    rows_ = static_cast<TFRow**>(zvshrPoolAlloc(record_->heap, capacity * sizeof(TFRow*), 0));
    capacity_ = capacity;
}

void TFDataBuffer::AllocRows() { AllocRowArray(100); }

void TFDataBuffer::Bind(TFReportRecord* record, TFTableBlock* table) {
    record_ = record;
    table_ = table;
    storage_ = table->dataStorage;
}

void TFDataBuffer::TakeRowsFrom(TFDataBuffer& other) {
    count_ = other.count_;
    rows_ = other.rows_;
    capacity_ = other.capacity_;
}

void TFDataBuffer::Reserve(uint32_t n) {
    rows_ = static_cast<TFRow**>(zvshrPoolRealloc(record_->heap, rows_, (capacity_ + n) * sizeof(TFRow*), 0));
    capacity_ += n;
    std::fill(rows_ + count_, rows_ + capacity_, nullptr);
}

void TFDataBuffer::Grow() { Reserve(std::max(capacity_ / 10, 100u)); }

void TFDataBuffer::Forget() {
    count_ = 0;
    capacity_ = 0;
    rows_ = nullptr;
}

void TFDataBuffer::FreeRowArray() {
    if (rows_) zvshrPoolFree(record_->heap, rows_);
    rows_ = nullptr;
}

uint32_t TFDataBuffer::AppendRow(TFRow* row) {
    if (!rows_) AllocRows();
    if (count_ >= capacity_) Grow();
    rows_[count_] = row;
    return count_++;
}

TFRow* TFDataBuffer::NewRow(uint32_t index) {
    if (record_->table && record_->table != table_) Bind(record_, record_->table);
    auto* row = static_cast<TFRow*>(zvshrPoolAlloc(record_->heap, tfRowBlockSize(table_->descriptorCount), 0));
    rows_[index] = row;
    TFTableRows* store = tfTableRows(table_);
    tfAttachRowDisplay(record_, row, store ? store->displaySlots : 1);
    if (keepsPositions_ && index > 0 && rows_[index - 1]) {
        TFRowDisplay* previous = tfRowDisplayOf(rows_[index - 1]);
        TFRowDisplay* display = tfRowDisplayOf(row);
        display->position = previous->position;
        if (index % uint32_t(tfRowsAcross(record_)) == 0) display->position += display->height;
    }
    row->trailer.id = ++table_->rowCounter;
    row->slots()[0] = reinterpret_cast<TFItemSlot>(&row->trailer);
    return row;
}

TFRow* TFDataBuffer::MakeRowAt(uint32_t index) {
    if (index < count_) return rows_[index];
    if (!rows_) AllocRows();
    while (index >= capacity_) Grow();
    // Rows between the count and the index are made too, so that no slot below the
    // count is ever empty.
    for (; count_ <= index; ++count_) NewRow(count_);
    table_->tableFlags |= TF_TABLE_ROWS_CHANGED;
    return rows_[index];
}

bool TFDataBuffer::InsertRowAt(uint32_t index, uint32_t column, void* value) {
    MakeRowAt(index);
    return SetItem(index, column, value);
}

uint32_t TFDataBuffer::InsertRowPointerAt(uint32_t position, TFRow* row, int32_t shift) {
    uint32_t at = position - 1;
    int32_t place = 0;
    if (keepsPositions_ && rows_[at]) place = tfRowDisplayOf(rows_[at])->position;
    if (count_ >= capacity_) Grow();
    std::memmove(rows_ + at + 1, rows_ + at, (count_ - at) * sizeof(TFRow*));
    ++count_;
    rows_[at] = row;
    if (keepsPositions_) {
        for (uint32_t i = at + 1; i < count_; ++i)
            if (TFRowDisplay* d = tfRowDisplayOf(rows_[i])) d->position += shift;
        if (TFRowDisplay* d = tfRowDisplayOf(row)) d->position = place;
    }
    return at;
}

void TFDataBuffer::RemoveRowPointer(uint32_t index) {
    std::memmove(rows_ + index, rows_ + index + 1, (count_ - index - 1) * sizeof(TFRow*));
    --count_;
    rows_[count_] = nullptr;
}

void TFDataBuffer::FreeRowBlock(uint32_t index) {
    zvshrPoolFree(record_->heap, rows_[index]);
    rows_[index] = nullptr;
}

const void* TFDataBuffer::GetItem(uint32_t index, uint32_t column) const {
    return tfLoadItemValue(record_, column, storage_, rows_[index]->slots()[column]);
}

const void* TFDataBuffer::GetItemOriginal(uint32_t index, uint32_t column, bool original) const {
    const TFRow* row = rows_[index];
    if (original && tfRowHasOriginal(row, column))
        return tfLoadItemValue(record_, column, storage_, row->trailer.originals[column]);
    return GetItem(index, column);
}

void TFDataBuffer::ReleaseItem(uint32_t column, const void* value) const {
    tfReleaseItemValue(record_, column, storage_, value);
}

bool TFDataBuffer::SetItem(uint32_t index, uint32_t column, void* value) {
    TFItemSlot slot = 0;
    if (!tfStoreItemValue(record_, storage_, column, value, &slot)) {
        zvshrPoolFree(record_->heap, value);
        return false;
    }
    rows_[index]->slots()[column] = slot;
    return true;
}

bool TFDataBuffer::SetItemTracked(uint32_t index, uint32_t column, void* value) {
    // The new value goes to its storage first: when the file refuses it, the row,
    // its originals and its status stay exactly as they were.
    TFItemSlot slot = 0;
    if (!tfStoreItemValue(record_, storage_, column, value, &slot)) {
        zvshrPoolFree(record_->heap, value);
        return false;
    }
    TFRow* row = rows_[index];
    TFRowTrailer& t = row->trailer;
    bool isNew = (t.status & TF_ROW_NEW) != 0;
    if (!isNew && (table_->columns[column].flags & TF_COLF_KEY)) t.status |= TF_ROW_KEY_CHANGED;
    if (!isNew && !t.originals) CreateOriginals(index);
    TFItemSlot& current = row->slots()[column];
    // The first original is kept as it stands (a record of the file is never
    // rewritten, so with disk storage the offset itself is the original).
    if (!isNew && t.originals[column] == TF_NO_ORIGINAL)
        t.originals[column] = current;
    else
        tfFreeRowItemValue(record_, column, storage_, current);
    t.status |= TF_ROW_MODIFIED;
    current = slot;
    ++t.changeCount;
    return true;
}

void TFDataBuffer::FreeItem(uint32_t index, uint32_t column) {
    TFItemSlot& slot = rows_[index]->slots()[column];
    tfFreeRowItemValue(record_, column, storage_, slot);
    slot = 0;
}

void TFDataBuffer::DropOriginal(uint32_t index, uint32_t column) {
    TFRow* row = rows_[index];
    if (!tfRowHasOriginal(row, column)) return;
    tfFreeRowItemValue(record_, column, storage_, row->trailer.originals[column]);
    row->trailer.originals[column] = TF_NO_ORIGINAL;
}

void TFDataBuffer::CreateOriginals(uint32_t index) {
    TFRow* row = rows_[index];
    if (row->trailer.originals) return;
    size_t words = table_->descriptorCount;
    auto* originals = static_cast<TFItemSlot*>(zvshrPoolAlloc(record_->heap, words * sizeof(TFItemSlot), 0));
    std::fill(originals, originals + words, TF_NO_ORIGINAL);
    row->trailer.originals = originals;
}

void TFDataBuffer::FreeOriginals(uint32_t index) {
    TFRow* row = rows_[index];
    if (!row->trailer.originals) return;
    for (uint32_t c = 1; c < table_->descriptorCount; ++c) DropOriginal(index, c);
    zvshrPoolFree(record_->heap, row->trailer.originals);
    row->trailer.originals = nullptr;
}

int64_t TFDataBuffer::FindRowById(uint32_t id) const {
    for (uint32_t i = 0; i < count_; ++i)
        if (rows_[i]->trailer.id == id) return i;
    return -1;
}

uint32_t TFDataBuffer::CountChangedRows() const {
    uint32_t changed = 0;
    for (uint32_t i = 0; i < count_; ++i)
        if (rows_[i]->trailer.status != 0) ++changed;
    return changed;
}

void TFDataBuffer::FreeAllRows() {
    for (uint32_t i = 0; i < count_; ++i) {
        if (!rows_[i]) continue;
        tfFreeRow(record_, storage_, rows_[i]);
        rows_[i] = nullptr;
    }
}

TFDeleteBuffer::TFDeleteBuffer(TFReportRecord* record, TFTableBlock* table) : TFDataBuffer(record, table) {
    keepsPositions_ = 0;
    storage_ = table ? table->dataStorage : 0;
}

void TFDeleteBuffer::Reset() { Forget(); }

void TFDeleteBuffer::AllocRows() { AllocRowArray(10); }

TFFilterBuffer::TFFilterBuffer(TFReportRecord* record, TFTableBlock* table) : TFDataBuffer(record, table) {
    keepsPositions_ = 0;
    storage_ = table ? table->dataStorage : 0;
}

void TFFilterBuffer::Reset() {
    Forget();
    filterExpression = nullptr;
    filterWord = 0;
}

void TFFilterBuffer::TakeRowsFrom(TFDataBuffer& other) {
    TFDataBuffer::TakeRowsFrom(other);
    if (auto* filter = dynamic_cast<TFFilterBuffer*>(&other)) {
        filterExpression = filter->filterExpression;
        filterWord = filter->filterWord;
    }
}
