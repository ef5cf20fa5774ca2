/*
 * Row buffers: the row array with its growth rule, new rows, item stores with and
 * without status tracking, originals and the moves of row pointers. The cells of a
 * row are reached through the table's row layout (row_cells.h).
 */
#include "rows/data_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/row_display.h"
#include "rows/row_position.h"
#include "rows/row_records.h"
#include "rows/row_values.h"
#include "rows/table_rows.h"
#include "rows/value_file.h"
#include "rows/value_pool.h"

namespace {

// Frees a block handed to a store unless the row took it: a blob's block is kept as
// it is (when it was stored), any other value was copied.
void releaseHanded(const TFCellStore& s, uint32_t column, void* value, bool stored) {
    // When the store failed, a blob's block is freed as well, so the caller has given up the block
    // whatever the answer was.
    if (!value || (stored && s.layout->cells[column].kind == TF_CELL_BLOCK)) return;
    zvshrPoolFree(s.record->heap, value);
}

}  // namespace

TFDataBuffer::TFDataBuffer(TFReportRecord* record, TFTableBlock* table)
    : record_(record), table_(table), storage_(table ? table->dataStorage : 0), keepsPositions_(1) {}

// Frees the two arrays but not the rows they point to; after Forget both pointers are null and
// nothing is freed.
TFDataBuffer::~TFDataBuffer() { FreeRowArray(); }

void TFDataBuffer::Reset() {
    FreeRowArray();
    Forget();
}

// The old array pointers are overwritten, so an earlier array must have been freed or handed on
// before. The row count is left alone.
void TFDataBuffer::AllocRowArray(uint32_t capacity) {
    rows_ = static_cast<TFRow**>(zvshrPoolAlloc(record_->heap, capacity * sizeof(TFRow*), 0));
    capacity_ = capacity;
    positions_ = nullptr;   // none kept for the new array
}

int32_t TFDataBuffer::EstimatedPosition(uint32_t index) const {
    return tfClampPosition(int64_t(index / uint32_t(tfRowsAcross(record_))) * tfDetailHeightPixels(record_));
}

// Reads the kept position of the row above, so past index 0 it may be called only while positions_
// is set. A row that continues a line takes its left neighbour's position unchanged.
int32_t TFDataBuffer::PlaceBelow(uint32_t index) const {
    if (index == 0) return 0;
    const bool newLine = index % uint32_t(tfRowsAcross(record_)) == 0;
    return tfClampPosition(int64_t(positions_[index - 1]) + (newLine ? tfDetailHeightPixels(record_) : 0));
}

int32_t* TFDataBuffer::Positions() {
    if (positions_ || !rows_) return positions_;
    auto* made = static_cast<int32_t*>(zvshrPoolAlloc(record_->heap, size_t(capacity_) * sizeof(int32_t), 0));
    if (!made) throw std::bad_alloc();
    positions_ = made;
    // Fills the whole capacity, not just the rows in use, by the same line rule as
    // EstimatedPosition, so that going from estimated to kept positions does not move a row.
    PlaceRange(0, capacity_);
    return positions_;
}

void TFDataBuffer::PlaceRange(uint32_t from, uint32_t to) {
    if (from >= to) return;
    const uint32_t across = uint32_t(tfRowsAcross(record_));
    const int64_t height = tfDetailHeightPixels(record_);
    uint32_t i = from;
    if (i == 0) positions_[i++] = 0;
    // Each position builds on the one before, so the loop must run upwards, and with from above 0
    // the slot at from - 1 must already be placed.
    for (; i < to; ++i) positions_[i] = tfClampPosition(positions_[i - 1] + (i % across == 0 ? height : 0));
}

void TFDataBuffer::AllocRows() { AllocRowArray(100); }

void TFDataBuffer::Bind(TFReportRecord* record, TFTableBlock* table) {
    record_ = record;
    table_ = table;
    storage_ = table->dataStorage;
}

// Both buffers point at the same arrays afterwards, so one of them must Forget them before either
// frees its own. The storage is not taken over, unlike in SwapRowsWith.
void TFDataBuffer::TakeRowsFrom(TFDataBuffer& other) {
    count_ = other.count_;
    rows_ = other.rows_;
    positions_ = other.positions_;
    capacity_ = other.capacity_;
}

void TFDataBuffer::SwapRowsWith(TFDataBuffer& other) {
    std::swap(rows_, other.rows_);
    std::swap(positions_, other.positions_);
    std::swap(count_, other.count_);
    std::swap(capacity_, other.capacity_);
    // The storage goes with the rows because cells() uses it to reach their values; record and
    // table stay where they are.
    std::swap(storage_, other.storage_);
}

void TFDataBuffer::Reserve(uint32_t n) {
    if (!TryReserve(n)) throw std::bad_alloc();
}

void TFDataBuffer::ReserveFor(uint32_t n) {
    const uint32_t room = capacity_ - count_;
    // With capacity 100, 70 rows and n = 50 the room is 30, so the capacity grows by 20.
    if (n > room) Reserve(n - room);
}

bool TFDataBuffer::TryReserve(uint32_t n) {
    // The sum is taken in 64 bits so that it cannot wrap before it is compared with the limits.
    uint64_t capacity = uint64_t(capacity_) + n;
    if (capacity > UINT32_MAX || capacity > SIZE_MAX / sizeof(TFRow*)) return false;
    if (positions_) {
        // The positions grow first: when the rows cannot, they are only longer.
        auto* longer = static_cast<int32_t*>(
            zvshrPoolRealloc(record_->heap, positions_, size_t(capacity) * sizeof(int32_t), 0));
        if (!longer) return false;
        positions_ = longer;
        // capacity_ still holds the old capacity here, so just the new slots are placed: growing
        // from 100 to 200 places 100 to 199, starting from the position at 99.
        PlaceRange(capacity_, uint32_t(capacity));
    }
    auto* grown = static_cast<TFRow**>(zvshrPoolRealloc(record_->heap, rows_, size_t(capacity) * sizeof(TFRow*), 0));
    if (!grown) return false;
    rows_ = grown;
    capacity_ = uint32_t(capacity);
    std::fill(rows_ + count_, rows_ + capacity_, nullptr);
    return true;
}

// Up to a capacity of 1000 this adds 100; beyond that it adds a tenth, so 5000 becomes 5500.
void TFDataBuffer::Grow() { Reserve(std::max(capacity_ / 10, 100u)); }

void TFDataBuffer::Forget() {
    count_ = 0;
    capacity_ = 0;
    rows_ = nullptr;
    positions_ = nullptr;
}

// Count and capacity keep their values, which is why Reset calls Forget right after.
void TFDataBuffer::FreeRowArray() {
    if (rows_) zvshrPoolFree(record_->heap, rows_);
    if (positions_) zvshrPoolFree(record_->heap, positions_);
    rows_ = nullptr;
    positions_ = nullptr;
}

TFCellStore TFDataBuffer::cells() const { return tfTableCells(record_, storage_); }

// Takes an existing row as it is: its identifier and status stay, and the table's changed flag is
// not set, unlike in AppendNewRow.
uint32_t TFDataBuffer::AppendRow(TFRow* row) {
    if (!rows_) AllocRows();
    if (count_ >= capacity_) Grow();
    rows_[count_] = row;
    if (positions_) positions_[count_] = PlaceBelow(count_);
    return count_++;
}

TFRow* TFDataBuffer::NewRow(uint32_t index) {
    // Must come before cells(), since Bind also changes the storage the cell store is made from.
    // The count is not raised here; MakeRowAt does that.
    if (record_->table && record_->table != table_) Bind(record_, record_->table);
    TFRow* row = tfNewRowRecord(cells());
    rows_[index] = row;
    PlaceNewRow(row, index);
    return row;
}

void TFDataBuffer::PlaceNewRow(TFRow* row, uint32_t index) {
    // The counter is raised before it is used, so a table whose counter stands at 0 gives its next
    // row the identifier 1.
    row->trailer.id = ++table_->rowCounter;
    if (positions_) positions_[index] = PlaceBelow(index);
}

// The row gets a new identifier, so FindRowById no longer finds it under the old one.
void TFDataBuffer::RenewRow(uint32_t index) {
    TFRow* row = rows_[index];
    tfTableFreeRowRecords(table_, record_, row);
    const TFCellStore s = cells();
    tfFreeOriginalsBlock(s, row);
    tfFreeRowExtra(s, row);
    row->trailer.status = 0;
    PlaceNewRow(row, index);
}

TFRow* TFDataBuffer::MakeRowAt(uint32_t index) {
    if (index < count_) return rows_[index];
    // The growth may take several steps: for index 350 a capacity of 100 goes to 200, 300 and 400.
    // With 3 rows present, index 5 then makes rows 3, 4 and 5 and leaves the count at 6.
    if (!rows_) AllocRows();
    while (index >= capacity_) Grow();
    // Rows between the count and the index are made too, so that no slot below the
    // count is ever empty.
    for (; count_ <= index; ++count_) NewRow(count_);
    table_->tableFlags |= TF_TABLE_ROWS_CHANGED;
    return rows_[index];
}

TFRow* TFDataBuffer::AppendNewRow(const TFCellStore& cells) {
    if (!rows_) AllocRows();
    if (count_ >= capacity_) Grow();
    if (record_->table && record_->table != table_) Bind(record_, record_->table);
    TFRow* row = tfNewRowRecord(cells);
    rows_[count_] = row;
    PlaceNewRow(row, count_);
    // Raised only now, because PlaceNewRow needs the new row's own index.
    ++count_;
    table_->tableFlags |= TF_TABLE_ROWS_CHANGED;
    return row;
}

bool TFDataBuffer::InsertRowAt(uint32_t index, uint32_t column, void* value) {
    // A row made here stays in the buffer even when SetItem then answers false.
    MakeRowAt(index);
    return SetItem(index, column, value);
}

uint32_t TFDataBuffer::InsertRowPointerAt(uint32_t position, TFRow* row, int32_t shift) {
    // The position must lie between 1 and count + 1; the latter puts the row at the end, where
    // nothing has to move.
    uint32_t at = position - 1;
    if (count_ >= capacity_) Grow();
    // A row put into a view takes the place of the row it goes before; the rows below
    // move down by shift.
    if (keepsPositions_ && at < count_) Positions();
    std::memmove(rows_ + at + 1, rows_ + at, (count_ - at) * sizeof(TFRow*));
    rows_[at] = row;
    if (positions_) {
        // The slot at the insertion point keeps its old value, which becomes the new row's
        // position. Inserting at position 2 with shift 20 into 0, 20, 40 first gives 0, 20, 20,
        // 40, and the shift below makes it 0, 20, 40, 60.
        std::memmove(positions_ + at + 1, positions_ + at, (count_ - at) * sizeof(int32_t));
        if (at < count_) {
            if (keepsPositions_)
                for (uint32_t i = at + 1; i <= count_; ++i)
                    positions_[i] = tfClampPosition(int64_t(positions_[i]) + shift);
        } else {
            positions_[at] = PlaceBelow(at);
        }
    }
    ++count_;
    return at;
}

void TFDataBuffer::RemoveRowPointer(uint32_t index) {
    // The index must be below the count, or the unsigned length wraps. Kept positions move along
    // with their rows but are not reduced, so the rows below do not move up in pixels here.
    std::memmove(rows_ + index, rows_ + index + 1, (count_ - index - 1) * sizeof(TFRow*));
    if (positions_) std::memmove(positions_ + index, positions_ + index + 1, (count_ - index - 1) * sizeof(int32_t));
    --count_;
    rows_[count_] = nullptr;
}

// Leaves a null slot below the count. FindRowById and CountChangedRows read through each such
// slot, so it must be closed or refilled before they run.
void TFDataBuffer::FreeRowBlock(uint32_t index) {
    tfFreeRowRecord(cells(), rows_[index]);
    rows_[index] = nullptr;
}

const void* TFDataBuffer::GetItem(uint32_t index, uint32_t column) const {
    return tfCellLoad(cells(), rows_[index]->image(), column);
}

const void* TFDataBuffer::GetItemOriginal(uint32_t index, uint32_t column, bool original) const {
    return TFRowValues(this, index).load(column, original);
}

void TFDataBuffer::ReleaseItem(uint32_t column, const void* value) const {
    if (value) tfCellRelease(cells(), column, value);
}

bool TFDataBuffer::IsItemNull(uint32_t index, uint32_t column, bool original) const {
    return TFRowValues(this, index).isNull(column, original);
}

bool TFDataBuffer::SetItem(uint32_t index, uint32_t column, void* value) {
    TFCellStore s = cells();
    TFCellValue prepared;
    // Preparing comes before the old value is freed: when it fails, the item still holds what it
    // had.
    bool ok = tfCellPrepare(s, column, value, true, &prepared);
    if (ok) {
        unsigned char* image = rows_[index]->image();
        tfCellFree(s, image, column);
        tfCellPut(s, image, column, prepared);
    }
    releaseHanded(s, column, value, ok);
    return ok;
}

bool TFDataBuffer::PutItem(uint32_t index, uint32_t column, const void* value) {
    TFCellStore s = cells();
    TFCellValue prepared;
    if (!tfCellPrepare(s, column, value, false, &prepared)) return false;
    unsigned char* image = rows_[index]->image();
    tfCellFree(s, image, column);
    tfCellPut(s, image, column, prepared);
    return true;
}

// Storing 7 and then 9 over a retrieved 5 moves the 5 to the originals the first time and frees
// the 7 the second time, so the original stays 5. A new row keeps no originals; its old value is
// simply freed.
void TFDataBuffer::CommitTracked(const TFCellStore& s, uint32_t index, uint32_t column, const TFCellValue& value) {
    TFRow* row = rows_[index];
    TFRowTrailer& t = row->trailer;
    bool isNew = (t.status & TF_ROW_NEW) != 0;
    // Set on any store into a key column of a retrieved row, since the values are not compared:
    // storing an equal value counts as a key change too.
    if (!isNew && (table_->columns[column].flags & TF_COLF_KEY)) t.status |= TF_ROW_KEY_CHANGED;
    if (!isNew && !tfRowOriginals(s, row)) CreateOriginals(index);
    // The first original is kept as it stands: the value moves to the originals image
    // (a record of the file is never rewritten, so with disk storage the offset itself
    // is the original).
    if (!isNew && !tfRowHasOriginal(s, row, column)) {
        // The value is moved, not copied, so the item's cell must not be freed on this path before
        // the new value is put there.
        tfCellMove(s, row->image(), tfOriginalsImage(s, tfRowOriginals(s, row)), column);
        tfSetKept(tfRowOriginals(s, row), column, true);
    } else {
        tfCellFree(s, row->image(), column);
    }
    t.status |= TF_ROW_MODIFIED;
    tfCellPut(s, row->image(), column, value);
    tfCountRowChange(s, row);
}

bool TFDataBuffer::SetItemTracked(uint32_t index, uint32_t column, void* value) {
    // The new value goes to its storage first: when the file refuses it, the row,
    // its originals and its status stay exactly as they were.
    TFCellStore s = cells();
    TFCellValue prepared;
    bool ok = tfCellPrepare(s, column, value, true, &prepared);
    if (ok) CommitTracked(s, index, column, prepared);
    releaseHanded(s, column, value, ok);
    return ok;
}

bool TFDataBuffer::PutItemTracked(uint32_t index, uint32_t column, const void* value) {
    const TFCellStore s = cells();
    TFCellValue prepared;
    if (!tfCellPrepare(s, column, value, false, &prepared)) return false;
    CommitTracked(s, index, column, prepared);
    return true;
}

bool TFDataBuffer::PutOriginal(uint32_t index, uint32_t column, const void* original) {
    TFCellStore s = cells();
    TFCellValue kept;
    if (!tfCellPrepare(s, column, original, false, &kept)) return false;
    // Made only after the value was prepared, so a refused value leaves no new originals block
    // behind.
    CreateOriginals(index);
    TFRow* row = rows_[index];
    unsigned char* image = tfOriginalsImage(s, tfRowOriginals(s, row));
    // Only a cell marked as kept is freed; an unmarked one is simply overwritten.
    if (tfRowHasOriginal(s, row, column)) tfCellFree(s, image, column);
    tfCellPut(s, image, column, kept);
    tfSetKept(tfRowOriginals(s, row), column, true);
    return true;
}

bool TFDataBuffer::ReplaceItem(uint32_t index, uint32_t column, const void* value, bool original) {
    const TFCellStore s = cells();
    // When the original is asked for but none is kept, the current value is replaced instead.
    const bool ok = original && tfRowHasOriginal(s, rows_[index], column) ? PutOriginal(index, column, value)
                                                                         : PutItem(index, column, value);
    if (ok) tfCountRowChange(s, rows_[index]);
    return ok;
}

void TFDataBuffer::FreeItem(uint32_t index, uint32_t column) { tfCellFree(cells(), rows_[index]->image(), column); }

void TFDataBuffer::KeepOriginal(uint32_t index, uint32_t column) {
    TFRow* row = rows_[index];
    const TFCellStore s = cells();
    if (tfRowHasOriginal(s, row, column)) return;
    CreateOriginals(index);
    // A copy, unlike the move in CommitTracked, because the item goes on holding its current
    // value.
    tfCellCopy(s, row->image(), tfOriginalsImage(s, tfRowOriginals(s, row)), column);
    tfSetKept(tfRowOriginals(s, row), column, true);
}

// The originals block stays even when its last kept value goes, so whether a column has an
// original must be asked through tfRowHasOriginal, not by the block's presence.
void TFDataBuffer::DropOriginal(uint32_t index, uint32_t column) {
    TFRow* row = rows_[index];
    const TFCellStore s = cells();
    if (!tfRowHasOriginal(s, row, column)) return;
    tfCellFree(s, tfOriginalsImage(s, tfRowOriginals(s, row)), column);
    tfSetKept(tfRowOriginals(s, row), column, false);
}

void TFDataBuffer::CreateOriginals(uint32_t index) {
    TFRow* row = rows_[index];
    const TFCellStore s = cells();
    if (tfRowOriginals(s, row)) return;
    tfSetRowOriginals(s, row, tfNewOriginals(s));
}

void TFDataBuffer::FreeOriginals(uint32_t index) { tfFreeOriginalsBlock(cells(), rows_[index]); }

// Scans from the start; the 64-bit answer has room for every row index as well as -1.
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
        // Cleared so that a second call does not free the row again.
        rows_[i] = nullptr;
    }
}

TFDeleteBuffer::TFDeleteBuffer(TFReportRecord* record, TFTableBlock* table) : TFDataBuffer(record, table) {
    // The base constructor sets this to 1; with 0, InsertRowPointerAt neither makes positions nor
    // shifts them.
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
    // The expression is let go without being freed.
    filterExpression = nullptr;
    filterWord = 0;
}

void TFFilterBuffer::TakeRowsFrom(TFDataBuffer& other) {
    TFDataBuffer::TakeRowsFrom(other);
    // Rows may come from another kind of buffer, in which case this buffer's own filter stays.
    // Otherwise both buffers point at the same expression afterwards.
    if (auto* filter = dynamic_cast<TFFilterBuffer*>(&other)) {
        filterExpression = filter->filterExpression;
        filterWord = filter->filterWord;
    }
}
