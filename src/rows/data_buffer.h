/*
 * Row buffers: the primary buffer (rows shown), the delete buffer (rows deleted and
 * kept for the update) and the filter buffer (rows the filter hides). A buffer is a
 * growable array of row pointers on the report's heap; the rows follow the columns of
 * the buffer's table. Item values are stored in memory or, with disk storage, in the
 * table's large-value file (value_file.h); every read through GetItem is given back
 * with ReleaseItem.
 *
 * The buffer that keeps the report's row positions (the primary buffer) holds them in
 * an array beside the row pointers, by index, made when something first places a row
 * otherwise than below the row above: until then every row stands where a new row is
 * placed, one detail height below the line above.
 *
 * Row indexes are 0-based and column numbers 1 to n here; callers check them.
 */
#pragma once
#include <cstdint>

#include "rows/row.h"
#include "rows/row_cells.h"

struct TFReportRecord;
struct TFTableBlock;

enum TFBufferKind : int { TF_BUFFER_PRIMARY = 0, TF_BUFFER_DELETE = 1, TF_BUFFER_FILTER = 2 };

class TFDataBuffer {
public:
    TFDataBuffer(TFReportRecord* record, TFTableBlock* table);
    virtual ~TFDataBuffer();

    // Empties the buffer: the primary buffer frees its row array, the others leave it
    // to the heap. Rows are not freed here.
    virtual void Reset();
    // Allocates the first row array (100 pointers; 10 for the delete buffer).
    virtual void AllocRows();
    virtual int GetBufferKind() const { return TF_BUFFER_PRIMARY; }
    virtual const char16_t* GetBufferName() const { return u"Primary"; }

    TFReportRecord* record() const { return record_; }
    TFTableBlock* table() const { return table_; }
    uint32_t rowCount() const { return count_; }
    uint32_t capacity() const { return capacity_; }
    uint16_t storage() const { return storage_; }
    bool keepsPositions() const { return keepsPositions_ != 0; }
    TFRow** rows() const { return rows_; }
    TFRow* row(uint32_t index) const { return rows_[index]; }
    // The row's vertical position in pixels in the report that owns the rows: the
    // kept one, or a new row's place when none is kept.
    int32_t position(uint32_t index) const { return positions_ ? positions_[index] : EstimatedPosition(index); }
    void SetPosition(uint32_t index, int32_t position) { (positions_ ? positions_ : Positions())[index] = position; }
    // The positions of the rows, by index (capacity() entries), made when missing;
    // null without a row array. Throws std::bad_alloc like the heap.
    int32_t* Positions();
    // Whether positions are kept (not all estimated).
    bool holdsPositions() const { return positions_ != nullptr; }

    void Bind(TFReportRecord* record, TFTableBlock* table);
    void SetTable(TFTableBlock* table) { table_ = table; }
    void SetStorage(uint16_t storage) { storage_ = storage; }
    // Sets the row count; a row the caller put past the old count takes the position
    // kept at its index (as every slot not yet used does, one below the slot above).
    void SetRowCount(uint32_t count) { count_ = count; }
    // Takes the other buffer's rows, positions, count and capacity; the other is left
    // as it is.
    virtual void TakeRowsFrom(TFDataBuffer& other);
    // Exchanges the rows (array, positions, count, capacity) and their storage with
    // another buffer.
    void SwapRowsWith(TFDataBuffer& other);
    // Capacity += n; the n pointers from the row count on are zeroed; kept positions
    // of the new slots stand each below the slot above.
    void Reserve(uint32_t n);
    // Room for n rows beyond the row count: the capacity grows, as Reserve, by what it
    // falls short of that.
    void ReserveFor(uint32_t n);
    // Capacity += n, as Reserve, unless the array cannot hold that many rows or cannot
    // be allocated: false then, with the buffer as it was.
    bool TryReserve(uint32_t n);
    // Capacity += max(capacity / 10, 100).
    void Grow();
    // Count, capacity, array and positions to 0 without freeing (they went elsewhere).
    void Forget();
    void FreeRowArray();

    // Stores the row at the end, below the row above; answers its index.
    uint32_t AppendRow(TFRow* row);
    // A new, empty row record at the index (which must lie within the capacity), with
    // its place below the previous row and the next row identifier.
    TFRow* NewRow(uint32_t index);
    // Makes the row at the index a new row in place, as NewRow makes one, but keeping
    // its cells (the caller stores or frees them): its display records, originals and
    // extra block are freed, its status and change count cleared, and it gets its place
    // below the previous row and the next row identifier.
    void RenewRow(uint32_t index);
    // The fetch store: makes the row at the index when the index is at or past the row
    // count, then stores the value as SetItem does. Answers SetItem's result.
    bool InsertRowAt(uint32_t index, uint32_t column, void* value);
    // Makes the row at the index (and every missing row before it) when the index is
    // at or past the row count, raising the count to index + 1. Answers the row there.
    TFRow* MakeRowAt(uint32_t index);
    // MakeRowAt(rowCount()) for a caller that appends many rows and looked the
    // buffer's cells() up once.
    TFRow* AppendNewRow(const TFCellStore& cells);
    // Puts the row before the 1-based position; the rows from there move down by one
    // (their positions grow by shift). Answers position - 1.
    uint32_t InsertRowPointerAt(uint32_t position, TFRow* row, int32_t shift);
    // Closes the gap of the row at the index; the count drops by one.
    void RemoveRowPointer(uint32_t index);
    // Frees the row record only (its values and records are the caller's).
    void FreeRowBlock(uint32_t index);

    // The item's value in memory form (null for null); give it back with ReleaseItem.
    // With memory storage it is the stored value itself, valid until the item changes.
    const void* GetItem(uint32_t index, uint32_t column) const;
    // The kept original instead, when asked and one is kept.
    const void* GetItemOriginal(uint32_t index, uint32_t column, bool original) const;
    void ReleaseItem(uint32_t column, const void* value) const;
    // Whether the item (or, when asked, its kept original) is null.
    bool IsItemNull(uint32_t index, uint32_t column, bool original) const;
    // Stores a value block of the report's heap (null for null) into the item, without
    // status changes. The block is the buffer's from here on: a blob's is kept, any
    // other is copied into the row and freed. The old value is the caller's. False when
    // the large-value file could not take it: the item keeps its old value.
    bool SetItem(uint32_t index, uint32_t column, void* value);
    // Stores a copy of a value in memory form (null for null), as SetItem does; the
    // value stays the caller's. A blob cannot be copied and is stored as null.
    bool PutItem(uint32_t index, uint32_t column, const void* value);
    // The store of edits and of the program: keeps the first original of a retrieved
    // row, sets the row's modified (and key-changed) status, counts the change. False,
    // with nothing changed, when the large-value file could not take the value. The
    // block is taken as SetItem takes it.
    bool SetItemTracked(uint32_t index, uint32_t column, void* value);
    // The tracked store of a copy of a value in memory form; the value stays the
    // caller's.
    bool PutItemTracked(uint32_t index, uint32_t column, const void* value);
    // Keeps a copy of a value in memory form (null for null) as the item's original,
    // replacing a kept one; the originals block is made when missing. Statuses are the
    // caller's. False, with nothing changed, when the large-value file refused it.
    bool PutOriginal(uint32_t index, uint32_t column, const void* original);
    // Replaces a value in place with a copy of one in memory form (null for null):
    // with `original` and an original kept for the column, the kept original; else the
    // item's value (which is then its own original). Statuses stay as they are; the
    // row's change count grows. False, with nothing changed, when the large-value file
    // refused the value.
    bool ReplaceItem(uint32_t index, uint32_t column, const void* value, bool original);
    // Frees the item's value and makes it null.
    void FreeItem(uint32_t index, uint32_t column);
    // Keeps a copy of the item's current value as its original when none is kept (a
    // blob's original is null). Statuses are the caller's.
    void KeepOriginal(uint32_t index, uint32_t column);
    // Frees the kept original of the item and marks it as none.
    void DropOriginal(uint32_t index, uint32_t column);
    void CreateOriginals(uint32_t index);
    void FreeOriginals(uint32_t index);

    // The index of the row with that identifier, or -1.
    int64_t FindRowById(uint32_t id) const;
    // Rows whose status word is not 0 (new rows count).
    uint32_t CountChangedRows() const;
    // Frees every row with its values, originals and display records; the count is
    // left for the caller.
    void FreeAllRows();
    // The cells of this buffer's rows.
    TFCellStore cells() const;

protected:
    void AllocRowArray(uint32_t capacity);
    // A new row's place at the index when no position is kept: the detail height below
    // the line above for every line before.
    int32_t EstimatedPosition(uint32_t index) const;
    // A new row's place at the index below the kept position of the row above.
    int32_t PlaceBelow(uint32_t index) const;
    // Places the kept positions [from, to) each below the one above.
    void PlaceRange(uint32_t from, uint32_t to);
    // A new row's place below the previous row and its identifier, the next one.
    void PlaceNewRow(TFRow* row, uint32_t index);
    // The tracked store of a prepared value: the first original kept, statuses set,
    // the change counted; `s` is this buffer's cell store.
    void CommitTracked(const TFCellStore& s, uint32_t index, uint32_t column, const TFCellValue& value);

    TFReportRecord* record_;
    TFTableBlock* table_;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
    uint16_t storage_ = 0;
    uint16_t keepsPositions_ = 0;
    TFRow** rows_ = nullptr;
    int32_t* positions_ = nullptr;   // null, or capacity_ positions by index
};

class TFDeleteBuffer : public TFDataBuffer {
public:
    TFDeleteBuffer(TFReportRecord* record, TFTableBlock* table);
    void Reset() override;
    void AllocRows() override;
    int GetBufferKind() const override { return TF_BUFFER_DELETE; }
    const char16_t* GetBufferName() const override { return u"Deleted"; }
};

struct TFAttrValue;

class TFFilterBuffer : public TFDataBuffer {
public:
    TFFilterBuffer(TFReportRecord* record, TFTableBlock* table);
    void Reset() override;
    int GetBufferKind() const override { return TF_BUFFER_FILTER; }
    const char16_t* GetBufferName() const override { return u"Filter"; }
    void TakeRowsFrom(TFDataBuffer& other) override;

    TFAttrValue* filterExpression = nullptr;
    uint32_t filterWord = 0;        // 1 after a new filter was set, 0 once applied
    uint32_t exactCompare = 0;      // 1: texts compare by code units; stays with the buffer
};
