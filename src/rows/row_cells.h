/*
 * The item cells of row records and originals images (row.h) under a table's row
 * layout: reading a value in memory form, preparing and putting a new value, moving,
 * copying and freeing cells, and making and freeing whole row records.
 *
 * An image is a row record or the image part of an originals block. A put writes into
 * an empty cell (null, or just freed or moved away); everything else leaves the other
 * cells alone.
 *
 * A text cell's word is the address of a pooled UTF-16 text or, for a text whose units
 * all fit a byte, of a pooled one-byte text (base/narrow_text.h) with the low bit set:
 * pooled texts lie at even addresses, and no other word has the bit. The generic read
 * (tfCellLoad) widens a one-byte text for good on first meeting it; passes over every
 * row read both forms in place (tfCellText, tfCellReadInto).
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "base/narrow_text.h"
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

// Whether a text cell's word is that of a one-byte text, and the address of the text.
inline bool tfTextWordIsNarrow(TFItemSlot word) { return (word & 1) != 0; }
inline const void* tfTextWordAddress(TFItemSlot word) { return reinterpret_cast<const void*>(uintptr_t(word & ~TFItemSlot(1))); }
// The word of a pooled one-byte text: its address with the low bit set.
inline TFItemSlot tfNarrowTextWord(const void* text) { return TFItemSlot(reinterpret_cast<uintptr_t>(text)) | 1; }

bool tfCellIsNull(const TFCellStore& s, const unsigned char* image, uint32_t column);
// Replaces the one-byte text of a text cell by its UTF-16 form (the one-byte cell
// goes back to the pool) and answers it. The image is the store's own.
const char16_t* tfCellWidenText(const TFCellStore& s, unsigned char* image, uint32_t column);
// The copy of a value the large-value file holds at the cell's offset (see tfCellLoad).
const void* tfCellLoadFromFile(const TFCellStore& s, const unsigned char* image, uint32_t column);
// How one column's cells are read, taken from the layout once: a pass over many rows
// reads each of its columns by one (tfCellRead), tfCellLoad makes one a read.
struct TFCellReading {
    uint32_t column;
    uint32_t offset;          // of the cell in the image
    uint32_t presentByte;     // of an inline cell's present bit
    uint8_t presentMask;
    uint8_t kind;             // TFCellKind
};
inline TFCellReading tfCellReadingOf(const TFCellStore& s, uint32_t column) {
    const TFCell& cell = s.layout->cells[column];
    return {column, cell.offset, s.layout->bitsOffset + (column >> 3), uint8_t(1u << (column & 7)), cell.kind};
}
// The value of the reading's column in the image, as tfCellLoad answers it.
inline const void* tfCellRead(const TFCellStore& s, const TFCellReading& r, const unsigned char* image) {
    if (r.kind == TF_CELL_INLINE) return (image[r.presentByte] & r.presentMask) ? image + r.offset : nullptr;
    if (r.kind == TF_CELL_OFFSET) return tfCellLoadFromFile(s, image, r.column);
    TFItemSlot word;
    std::memcpy(&word, image + r.offset, sizeof word);
    if (tfTextWordIsNarrow(word)) [[unlikely]]
        return tfCellWidenText(s, const_cast<unsigned char*>(image), r.column);
    return reinterpret_cast<const void*>(uintptr_t(word));
}
// The value in memory form (null for null): a pointer into the image for an inline
// value, the text or block itself, or a copy read from the large-value file (which
// throws when it cannot be read, see tfLoadItemValue). A text is UTF-16, a one-byte
// text widened in its cell first, so the pointer lives as long as the cell's value.
// Give it back with tfCellRelease.
inline const void* tfCellLoad(const TFCellStore& s, const unsigned char* image, uint32_t column) {
    return tfCellRead(s, tfCellReadingOf(s, column), image);
}
// The text of a text cell as the reading finds it in the image, read in place.
inline TFTextUnits tfCellText(const TFCellReading& r, const unsigned char* image) {
    TFItemSlot word;
    std::memcpy(&word, image + r.offset, sizeof word);
    return {tfTextWordAddress(word), tfTextWordIsNarrow(word)};
}
// The text of a text cell (TF_CELL_TEXT) as it is kept, read in place.
inline TFTextUnits tfCellText(const TFCellStore& s, const unsigned char* image, uint32_t column) {
    const TFItemSlot word = tfCellSlot(image, s.layout->cells[column]);
    return {tfTextWordAddress(word), tfTextWordIsNarrow(word)};
}
// The value as tfCellLoad answers it, save that a one-byte text is widened into room
// (valid while room is unchanged) and its cell left as it is: what a pass over every
// row reads by, so that reading brings back no room. Given back with tfCellRelease.
inline const void* tfCellReadInto(const TFCellStore& s, const unsigned char* image, uint32_t column,
                                  std::u16string& room) {
    if (s.layout->cells[column].kind == TF_CELL_TEXT) return tfWidenedText(tfCellText(s, image, column), room);
    return tfCellLoad(s, image, column);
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
    // Read with tfCellReadInto into room, which outlives the holder.
    TFLoadedCell(const TFCellStore& s, const unsigned char* image, uint32_t column, std::u16string& room)
        : store_(s), column_(column), value_(tfCellReadInto(s, image, column, room)) {}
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
// Copies an inline value of size bytes; the sizes of numbers and dates are copied in
// line rather than through the library's call (a retrieve copies one a cell). Inline
// values are copied so that a cell never needs more alignment than the layout gave it.
inline void tfCopyInlineValue(unsigned char* to, const void* from, size_t size) {
    switch (size) {
    case 4: std::memcpy(to, from, 4); return;
    case 8: std::memcpy(to, from, 8); return;
    case 12: std::memcpy(to, from, 12); return;
    default: std::memcpy(to, from, size); return;
    }
}
// Puts a value into the empty inline cell of the reading (TF_CELL_INLINE): its bytes,
// the cell's size of them, as tfCellPut puts a prepared inline value, without the
// call a pass over many rows would pay for each cell.
inline void tfCellPutInline(const TFCellReading& r, uint32_t size, unsigned char* image, const void* bytes) {
    tfCopyInlineValue(image + r.offset, bytes, size);
    image[r.presentByte] |= r.presentMask;
}
// Prepares a text of the length kept one byte a unit for a text cell (TF_CELL_TEXT),
// copied into the pool as it is.
TFCellValue tfCellPrepareNarrowText(const TFCellStore& s, const unsigned char* text, size_t length);
// Gives back a prepared value that is not put: its pooled text (a file record just
// stays unused).
void tfCellDropPrepared(const TFCellStore& s, uint32_t column, const TFCellValue& value);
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
