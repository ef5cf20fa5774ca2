/*
 * Where each item of a row lives inside its row record. A table builds one layout for
 * each data storage when its row store is made:
 *   memory storage: a value of fixed size (number, real, long, ulong, decimal, date,
 *   time, datetime, truth value) lies inline at its column's offset, with a present
 *   bit that tells it from null; a text is a pointer to a pooled copy (null for null);
 *   disk storage: every value is a 64-bit offset of its record in the large-value file
 *   (0 for null);
 *   both: a blob item (and an item of a type without a memory form) is a pointer to a
 *   heap block the row owns (null for null);
 *   criteria rows of query mode: every item, whatever its column's type, is a pointer
 *   to a pooled text (the criterion as typed).
 * Cells are packed by alignment after the row's trailer; the present bits sit in the
 * trailer's spare bytes when they fit, else after the cells.
 *
 * The same layout serves the image of kept originals (see row.h).
 */
#pragma once
#include <cstdint>
#include <vector>

struct TFTableBlock;

enum TFCellKind : uint8_t {
    TF_CELL_INLINE = 1,   // the value's bytes
    TF_CELL_TEXT = 2,     // pointer to a pooled text
    TF_CELL_BLOCK = 3,    // pointer to a heap block (blobs, untyped values)
    TF_CELL_OFFSET = 4,   // offset in the large-value file
};

struct TFCell {
    uint32_t offset;      // from the start of the row record
    uint8_t kind;         // TFCellKind
    uint8_t size;         // bytes of an inline value; 8 for the word kinds
};

struct TFRowLayout {
    uint32_t rowSize = 0;         // bytes of a row record
    uint32_t bitsOffset = 0;      // present bits of inline cells, bit c for column c
    uint32_t keptBytes = 0;       // kept-original bits ahead of an originals image
    std::vector<TFCell> cells;    // by column number; cell 0 is unused
};

// The storage kind of query mode's criteria rows (beside 0 memory and 1 disk).
constexpr uint16_t TF_STORAGE_CRITERIA = 2;

// The layout of the table's rows under the data storage (0 memory, 1 disk, 2 criteria).
TFRowLayout tfBuildRowLayout(const TFTableBlock* table, uint16_t storage);
