/*
 * The row record: one value slot per column and a trailer with the row's status,
 * identifier, original values and per-report display records. A row lives on its
 * report's heap as one block: the trailer first, then the slots 0 to n (slot 0 points
 * back at the trailer, slot c holds the item value of column c).
 *
 * A slot holds 0 for null; otherwise a pointer to the value's memory form on the heap
 * (memory storage) or the offset of its record in the large-value file (disk storage).
 * The originals array mirrors the slots; TF_NO_ORIGINAL marks an item without one.
 */
#pragma once
#include <cstddef>
#include <cstdint>

struct TFReportRecord;

using TFItemSlot = uintptr_t;

// An originals word for an item whose value was never changed.
constexpr TFItemSlot TF_NO_ORIGINAL = ~TFItemSlot(0);

// Row status bits.
enum : uint16_t {
    TF_ROW_NEW = 0x8000,
    TF_ROW_MODIFIED = 0x4000,
    TF_ROW_DELETED = 0x2000,
    TF_ROW_KEY_CHANGED = 0x1000,
    TF_ROW_SENT = 0x0800,
};

// Table flag: rows were added, removed or filled since the last report of the change.
constexpr uint32_t TF_TABLE_ROWS_CHANGED = 0x00400000;

// What one report keeps for a row it shows: its place and height, and the words the
// nested reports and the group aggregates hang from (one per group level after it).
struct TFRowDisplay {
    int32_t position;             // vertical position in pixels
    int32_t height;               // detail band height in pixels
    int32_t words[4];             // words[2] is the layout's display word 4
    TFReportRecord* record;
    void* nested;                 // the row's nested-instance block
    void* groupBlocks[1];         // one per group level (groupCount entries)
};

struct TFRowTrailer {
    TFItemSlot* originals;        // n + 1 words, or null
    TFRowDisplay** displays;      // one per display slot of the table
    uint16_t status;              // TF_ROW_*
    uint32_t id;                  // from the table's row counter
    uint32_t originId;            // identifier in the report that sent the row
    uint32_t changeCount;         // tracked stores
    uint32_t pathIndex;           // entry of the record's property-path table
};

struct TFRow {
    TFRowTrailer trailer;

    TFItemSlot* slots() { return reinterpret_cast<TFItemSlot*>(this + 1); }
    const TFItemSlot* slots() const { return reinterpret_cast<const TFItemSlot*>(this + 1); }
};

// Bytes of a row record with `descriptorCount` slots.
inline constexpr size_t tfRowBlockSize(uint32_t descriptorCount) {
    return sizeof(TFRow) + size_t(descriptorCount) * sizeof(TFItemSlot);
}

// The kept original of a column: TF_NO_ORIGINAL when none is kept, 0 (null) without
// an originals array, 0 for a null original.
inline TFItemSlot tfRowOriginal(const TFRow* row, uint32_t column) {
    return row->trailer.originals ? row->trailer.originals[column] : 0;
}

// Whether an original is kept for the column.
inline bool tfRowHasOriginal(const TFRow* row, uint32_t column) {
    return row->trailer.originals && row->trailer.originals[column] != TF_NO_ORIGINAL;
}
