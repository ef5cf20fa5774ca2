/*
 * The band measures the positions of displayed rows come from. A row's position in
 * its own report is kept by the primary buffer beside the row; heights come from the
 * detail band in pixels.
 */
#pragma once
#include <cstdint>

#include "rows/row.h"
#include "rows/row_cells.h"

struct TFReportRecord;
class TFDataBuffer;

// A height in the report's units in pixels of the screen.
int32_t tfHeightPixels(const TFReportRecord* record, int32_t height);
// The detail band's height in pixels of the screen (0 without a detail band).
int32_t tfDetailHeightPixels(const TFReportRecord* record);
// Rows laid side by side on one line (1 for most styles).
int32_t tfRowsAcross(const TFReportRecord* record);

// The display record a side entry (null: none) holds at the slot, or null.
inline TFRowDisplay* tfHeldRowDisplay(const TFRowSide* entry, uint32_t slot) {
    if (!entry) return nullptr;
    // A table of one slot holds the owner's record in the side entry itself.
    if (!slot && entry->onlySlot) return entry->onlySlot;
    const TFRowExtra* extra = entry->extra;
    return extra && extra->displays ? extra->displays[slot] : nullptr;
}
// The display record the row holds at the slot, or null when it holds none there.
inline TFRowDisplay* tfHeldRowDisplay(const TFCellStore& s, const TFRow* row, uint32_t slot) {
    return tfHeldRowDisplay(s.side->Find(row->trailer.id), slot);
}

// Rows ahead of a walk over many rows that tfPrefetchRowDisplays asks for (a step).
constexpr uint32_t kRowsAhead = 16;

// Asks the cache ahead of a walk over rows[0, count) of the side entries' rows for
// what reaching the rows' display records reads, in steps that each read only what an
// earlier step asked for: at index `at`, the row record kRowsAhead * 3 rows on, its
// side entry kRowsAhead * 2 on and the display record the entry holds for a table of
// one slot kRowsAhead on. A hint only: what is missing is skipped, nothing is made.
// (Inlined always: a call that only asks the cache would be dropped as doing nothing.)
[[gnu::always_inline]] inline void tfPrefetchRowDisplays(const TFRowSides& side, TFRow* const* rows,
                                                         uint32_t count, uint32_t at) {
    if (at + 3 * kRowsAhead < count) __builtin_prefetch(rows[at + 3 * kRowsAhead]);
    if (at + 2 * kRowsAhead < count) __builtin_prefetch(side.Find(rows[at + 2 * kRowsAhead]->trailer.id));
    if (at + kRowsAhead < count) {
        if (const TFRowSide* entry = side.Find(rows[at + kRowsAhead]->trailer.id)) __builtin_prefetch(entry->onlySlot);
    }
}

// How far past `at` tfPrefetchRowDisplays reads the rows.
constexpr uint32_t kPrefetchReach = 3 * kRowsAhead;

// tfPrefetchRowDisplays where at + kPrefetchReach < count: with no bound to check,
// for the body of a walk whose last kPrefetchReach rows go through the checked form.
[[gnu::always_inline]] inline void tfPrefetchRowDisplaysWithin(const TFRowSides& side, TFRow* const* rows,
                                                               uint32_t at) {
    __builtin_prefetch(rows[at + 3 * kRowsAhead]);
    __builtin_prefetch(side.Find(rows[at + 2 * kRowsAhead]->trailer.id));
    if (const TFRowSide* entry = side.Find(rows[at + kRowsAhead]->trailer.id)) __builtin_prefetch(entry->onlySlot);
}

// The group levels a display record of the report has room for (at least one).
uint16_t tfRowDisplayLevels(const TFReportRecord* record);

// The display record the report keeps for the row at its own slot (0 for the report
// that owns the rows, another for a report sharing them), made with the row's slot
// array when missing; the layout pass makes these, save for the owner's plain rows
// (row_places.h), so rows that were never laid out carry none. Throws std::bad_alloc
// like the heap.
TFRowDisplay* tfMakeRowDisplay(TFReportRecord* record, TFRow* row);

// Makes display records of one report's rows as tfMakeRowDisplay does, what every row
// shares (the rows' store, the report's slot, the records' size) found once: for a
// pass over many rows, while no row store, slot or group count changes. A row that
// has its record is answered without a call; what is written is written only where it
// changes, so that a pass that places rows where they stood leaves their memory clean.
class TFRowDisplayMaker {
public:
    explicit TFRowDisplayMaker(TFReportRecord* record);
    // kOwner: the caller knows the maker's report owns the rows (slot() is 0), so a
    // walk over many rows settles at compile time what depends on the slot.
    template <bool kOwner = false>
    TFRowDisplay* Make(TFRow* row) {
        TFRowDisplay* display = tfHeldRowDisplay(cells_, row, kOwner ? 0 : slot_);
        return display ? display : MakeMissing(row);
    }
    // Where the top of the row at the index whose display record Make gave stands in
    // the maker's report (see tfSetRowTop), the owner's tops being the positions of
    // the buffer (kOwner as for Make).
    template <bool kOwner = false>
    int32_t& Top(int32_t* tops, uint32_t index, TFRowDisplay* display) const {
        return !kOwner && slot_ ? display->position : tops[index];
    }
    // Writes the height and the pages of a row's record.
    static void Place(TFRowDisplay* display, int32_t height, int32_t pageInGroup, int32_t pageNumber) {
        if (display->height != height || display->pageInGroup != pageInGroup || display->pageNumber != pageNumber) {
            display->height = height;
            display->pageInGroup = pageInGroup;
            display->pageNumber = pageNumber;
        }
    }
    // The display slot of the maker's report.
    uint32_t slot() const { return slot_; }
    // The side entries of the rows.
    const TFRowSides& side() const { return *cells_.side; }

private:
    TFRowDisplay* MakeMissing(TFRow* row);

    TFReportRecord* record_;
    TFCellStore cells_;   // the store of the report that owns the rows
    uint32_t slot_, slots_;
    uint16_t levels_;
};
// The report's display record of the row, or null when none was made.
TFRowDisplay* tfRowDisplayOf(const TFReportRecord* record, const TFRow* row);
// Where the last layout pass placed the row at the index of the report's primary
// buffer: its display record's height and pages, or those a plain pass kept for a row
// it gave none (row_places.h). `placed` is false for a row no pass placed: its height
// is then the detail band's and its pages 0.
struct TFRowPlace {
    int32_t height;
    int32_t pageInGroup;
    int32_t pageNumber;
    bool placed;
};
TFRowPlace tfRowPlaceAt(const TFReportRecord* record, const TFDataBuffer* rows, uint32_t index);
// Whether a layout pass placed the rows of the report (a report with rows never laid
// out answers false).
bool tfRowsPlaced(const TFReportRecord* record);
// The top of the row at the index of the report's primary buffer in the report's own
// view: the buffer's position for the owner, the row's display record's for a report
// sharing the rows.
int32_t tfRowTop(const TFReportRecord* record, const TFDataBuffer* rows, uint32_t index);
void tfSetRowTop(TFReportRecord* record, TFDataBuffer* rows, uint32_t index, int32_t top);
