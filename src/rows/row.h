/*
 * The row record: a trailer with the row's identifier, status and present bits, then
 * the cells of its items as the table's row layout places them (row_layout.h). A row
 * is one cell of its table's pool (value_pool.h); each text item adds a pooled text.
 *
 * Kept originals live in a second block made on the first tracked change of a
 * retrieved row: kept bits by column number (layout keptBytes long), then an image of
 * the row record whose cells hold the originals.
 *
 * What a report keeps for a row beyond its position (the originals block, the display
 * records of reports that share the rows, nested instances, cached group aggregates,
 * the identifiers of the change blob and the property path) hangs from the trailer's
 * extra block, a cell of the rows' pool made only when one of them is first needed:
 * a row that was only retrieved is its trailer and its cells.
 */
#pragma once
#include <cstddef>
#include <cstdint>

struct TFReportRecord;

// A cell word: a pointer, or an offset in the large-value file.
using TFItemSlot = uint64_t;

// Row status bits.
enum : uint16_t {
    TF_ROW_NEW = 0x8000,
    TF_ROW_MODIFIED = 0x4000,
    TF_ROW_DELETED = 0x2000,
    TF_ROW_KEY_CHANGED = 0x1000,
    TF_ROW_SENT = 0x0800,
    TF_ROW_SELECTED = 0x0080,     // the row is selected (painted highlighted)
};

// Table flag: rows were added, removed or filled since the last report of the change.
constexpr uint32_t TF_TABLE_ROWS_CHANGED = 0x00400000;
// Table flag: the rows were made by a retrieve without a statement (the one row of a
// composite report); discarding the rows clears it.
constexpr uint32_t TF_TABLE_ROWS_SUPPLIED = 0x00200000;

// What one report keeps for a row it shows: its place and height, its pages, the
// group headers and trailers around it, and the words the nested reports and the
// group aggregates hang from (one per group level after it). The owning report's
// position is kept in the row's side entry. The layout pass makes these records (tfMakeRowDisplay),
// so a report that was never laid out carries none. The owning report's records are
// cells of the rows' pool (no heap block each), a sharing report's blocks of its heap.
struct TFRowDisplay {
    int32_t position;             // vertical position in pixels (reports sharing the rows)
    int32_t height;               // detail band height in pixels
    int32_t pageInGroup;          // page within the page-count group, from 1
    int32_t pageNumber;           // page of the report, from 1
    void* groupBreak;             // TFGroupBreak when a group starts or ends at the row
    void* repeatedHeaders;        // TFRepeatedHeaders of a page that breaks before the row
    TFReportRecord* record;       // the sharing report it is for; null for the owner
    void* nested;                 // the row's nested-instance block
    int32_t ownHeight;            // report units: a height the user gave the row by dragging
    bool hasOwnHeight;            // ownHeight stands instead of the detail band's height
    uint16_t groupLevels;         // entries of groupBlocks the record was made with
    void* groupBlocks[1];         // one per group level (groupCount entries)
};
static_assert(sizeof(TFRowDisplay) == 64);

// The bytes of a display record with that many group levels.
inline size_t tfRowDisplayBytes(uint32_t levels) { return offsetof(TFRowDisplay, groupBlocks) + levels * sizeof(void*); }

struct TFRowExtra {
    TFRowDisplay** displays;      // one per display slot of a table of several, or null
    uint32_t originId;            // identifier in the report that sent the row
    uint32_t pathIndex;           // entry of the record's property-path table
    unsigned char* originals;     // kept bits and originals image, or null
};

struct TFRowTrailer {
    uint32_t id;                  // from the table's row counter; unique among its live rows
    uint16_t status;              // TF_ROW_*
    uint8_t bits[2];              // present bits of a table of up to 15 columns
};
static_assert(sizeof(TFRowTrailer) == 8);

struct TFRow {
    TFRowTrailer trailer;

    unsigned char* image() { return reinterpret_cast<unsigned char*>(this); }
    const unsigned char* image() const { return reinterpret_cast<const unsigned char*>(this); }
};

// Whether the kept bits (null: none) mark an original kept for the column.
inline bool tfKeptBitSet(const unsigned char* kept, uint32_t column) {
    return kept && (kept[column >> 3] & (1u << (column & 7))) != 0;
}
