/*
 * The item cells of row records and originals images (row.h) under a table's row
 * layout: reading a value in memory form, preparing and putting a new value, moving,
 * copying and freeing cells, and making and freeing whole row records.
 *
 * An image is a row record or the image part of an originals block. A put writes into
 * an empty cell (null, or just freed or moved away); everything else leaves the other
 * cells alone.
 */
#pragma once
#include <cstdint>
#include <cstring>

#include "rows/row.h"
#include "rows/row_layout.h"
#include "rows/row_side_table.h"

class TFValuePool;
struct TFReportRecord;

// The rows of one table under one storage.
struct TFCellStore {
    TFReportRecord* record;       // its heap holds blocks; its table, the value file
    const TFRowLayout* layout;
    TFValuePool* pool;
    uint16_t storage;             // 0 memory, 1 disk
    TFRowSides* side;             // the rows' extra blocks and change counts
};

// The row's extra block, or null when it has none.
inline TFRowExtra* tfRowExtra(const TFCellStore& s, const TFRow* row) {
    const TFRowSide* side = s.side->Find(row->trailer.id);
    return side ? side->extra : nullptr;
}
// The row's kept bits and originals image, or null when it keeps none.
inline unsigned char* tfRowOriginals(const TFCellStore& s, const TFRow* row) {
    const TFRowExtra* extra = tfRowExtra(s, row);
    return extra ? extra->originals : nullptr;
}
// Whether an original is kept for the column.
inline bool tfRowHasOriginal(const TFCellStore& s, const TFRow* row, uint32_t column) {
    return tfKeptBitSet(tfRowOriginals(s, row), column);
}
// The row's change count: its tracked stores, and what else marks a change of it.
inline uint32_t tfRowChangeCount(const TFCellStore& s, const TFRow* row) {
    const TFRowSide* side = s.side->Find(row->trailer.id);
    return side ? side->changeCount : 0;
}
// Raises the row's change count by one.
inline void tfCountRowChange(const TFCellStore& s, const TFRow* row) { ++s.side->At(row->trailer.id).changeCount; }
void tfSetRowChangeCount(const TFCellStore& s, const TFRow* row, uint32_t count);
// Gives the row a new identifier, its side entries going with it; the identifier is
// held by no other live row of the table.
void tfRenumberRow(const TFCellStore& s, TFRow* row, uint32_t id);

// A new value ready to be put: its word (a pooled text, a heap block, a file offset),
// or the bytes of an inline value; null when both are null.
struct TFCellValue {
    TFItemSlot word = 0;
    const void* bytes = nullptr;
};

// Whether an inline cell holds a value: its present bit.
inline bool tfCellPresent(const unsigned char* image, const TFRowLayout& l, uint32_t column) {
    return (image[l.bitsOffset + (column >> 3)] & (1u << (column & 7))) != 0;
}
// The word of a cell that is not inline, as it lies in the image.
inline TFItemSlot tfCellSlot(const unsigned char* image, const TFCell& cell) {
    TFItemSlot word;
    std::memcpy(&word, image + cell.offset, sizeof word);
    return word;
}

bool tfCellIsNull(const TFCellStore& s, const unsigned char* image, uint32_t column);
// The copy of a value the large-value file holds at the cell's offset (see tfCellLoad).
const void* tfCellLoadFromFile(const TFCellStore& s, const unsigned char* image, uint32_t column);
// The value in memory form (null for null): a pointer into the image for an inline
// value, the text or block itself, or a copy read from the large-value file (which
// throws when it cannot be read, see tfLoadItemValue). Give it back with
// tfCellRelease. Inline: a pass over many rows reads its cells through it.
inline const void* tfCellLoad(const TFCellStore& s, const unsigned char* image, uint32_t column) {
    const TFCell& cell = s.layout->cells[column];
    if (cell.kind == TF_CELL_INLINE) return tfCellPresent(image, *s.layout, column) ? image + cell.offset : nullptr;
    if (cell.kind == TF_CELL_OFFSET) return tfCellLoadFromFile(s, image, column);
    return reinterpret_cast<const void*>(uintptr_t(tfCellSlot(image, cell)));
}
// Whether the column's loaded values are copies tfCellRelease gives back (values kept
// in the large-value file); the others are the row's own.
inline bool tfCellLoadsCopies(const TFCellStore& s, uint32_t column) {
    return s.layout->cells[column].kind == TF_CELL_OFFSET;
}
void tfCellRelease(const TFCellStore& s, uint32_t column, const void* value);

// A value loaded with tfCellLoad and given back with tfCellRelease when the holder
// goes: on every road out of the pass that read it, a thrown one included.
class TFLoadedCell {
public:
    TFLoadedCell(const TFCellStore& s, const unsigned char* image, uint32_t column)
        : store_(s), column_(column), value_(tfCellLoad(s, image, column)) {}
    ~TFLoadedCell() {
        if (value_) tfCellRelease(store_, column_, value_);
    }
    TFLoadedCell(const TFLoadedCell&) = delete;
    TFLoadedCell& operator=(const TFLoadedCell&) = delete;
    // The value in memory form (null for null), valid while the holder lives.
    const void* get() const { return value_; }

private:
    TFCellStore store_;
    uint32_t column_;
    const void* value_;
};
// The word of a cell that is not inline (0 for an inline cell).
TFItemSlot tfCellWord(const TFCellStore& s, const unsigned char* image, uint32_t column);

// Prepares a value of the column's memory form (null for null). An owned heap block
// of a blob column is taken as it is; other values are copied (a text into the pool, a
// value of disk storage into the file) and an inline value is read at the put, so
// `value` must live until then. False when the large-value file refused the value.
bool tfCellPrepare(const TFCellStore& s, uint32_t column, const void* value, bool owned, TFCellValue* out);
// Puts a prepared value into an empty cell.
void tfCellPut(const TFCellStore& s, unsigned char* image, uint32_t column, const TFCellValue& value);
// Frees the cell's value; the cell is left null.
void tfCellFree(const TFCellStore& s, unsigned char* image, uint32_t column);
// Moves the value of a cell to the same cell of another image; the source is left
// null and nothing is freed.
void tfCellMove(const TFCellStore& s, unsigned char* from, unsigned char* to, uint32_t column);
// Puts a copy of the cell's value into the empty cell of another image: a file offset
// is shared (its record is never rewritten), a block is not copied (null).
void tfCellCopy(const TFCellStore& s, const unsigned char* from, unsigned char* to, uint32_t column);

// Asks the processor to bring a row's record into the cache ahead of its use, and
// (once the record has come) the texts its text cells point at. A pass over rows
// whose records are scattered (after a sort) calls the first some rows ahead and
// the second half as far ahead.
void tfCellPrefetchRecord(const TFCellStore& s, const TFRow* row);
void tfCellPrefetchTexts(const TFCellStore& s, const TFRow* row);

// A new, zeroed row record of the layout.
TFRow* tfNewRowRecord(const TFCellStore& s);
// A new originals block with nothing kept; its image follows the kept bits.
unsigned char* tfNewOriginals(const TFCellStore& s);
// Hangs the originals block (null: none) from the row, making its extra block when
// one is needed.
void tfSetRowOriginals(const TFCellStore& s, TFRow* row, unsigned char* originals);
// The row's extra block (row.h), made zeroed when missing.
TFRowExtra* tfRowExtraIn(const TFCellStore& s, TFRow* row);
inline unsigned char* tfOriginalsImage(const TFCellStore& s, unsigned char* originals) {
    return originals + s.layout->keptBytes;
}
// The image that holds the row's value of the column: its kept original when one is
// asked for and kept, else the row record itself.
inline const unsigned char* tfValueImage(const TFCellStore& s, const TFRow* row, uint32_t column, bool original) {
    if (!original) return row->image();
    unsigned char* kept = tfRowOriginals(s, row);
    return tfKeptBitSet(kept, column) ? tfOriginalsImage(s, kept) : row->image();
}
inline void tfSetKept(unsigned char* originals, uint32_t column, bool kept) {
    unsigned char bit = static_cast<unsigned char>(1u << (column & 7));
    originals[column >> 3] = kept ? (originals[column >> 3] | bit) : (originals[column >> 3] & ~bit);
}
// Frees every kept original and the originals block itself; the row keeps none.
void tfFreeOriginalsBlock(const TFCellStore& s, TFRow* row);
// Frees the row's extra block only (what hangs from it is freed before) and clears its
// side entries: the row keeps none.
void tfFreeRowExtra(const TFCellStore& s, TFRow* row);
// Frees the row record with its extra block and side entries only (its values,
// originals and display records are freed before).
void tfFreeRowRecord(const TFCellStore& s, TFRow* row);
// Frees a row record that a new record of the same identifier replaces: its side
// entries (and what hangs from them) stay, now the new record's.
void tfFreeReplacedRowRecord(const TFCellStore& s, TFRow* row);
