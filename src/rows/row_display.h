/*
 * The band measures the positions of displayed rows come from. A row's position in
 * its own report is kept in its trailer; heights come from the detail band in
 * pixels.
 */
#pragma once
#include <cstdint>

#include "rows/row_cells.h"

struct TFReportRecord;

// A height in the report's units in pixels of the screen.
int32_t tfHeightPixels(const TFReportRecord* record, int32_t height);
// The detail band's height in pixels of the screen (0 without a detail band).
int32_t tfDetailHeightPixels(const TFReportRecord* record);
// Rows laid side by side on one line (1 for most styles).
int32_t tfRowsAcross(const TFReportRecord* record);

struct TFRow;
struct TFRowDisplay;

// The group levels a display record of the report has room for (at least one).
uint16_t tfRowDisplayLevels(const TFReportRecord* record);

// The display record the report keeps for the row at its own slot (0 for the report
// that owns the rows, another for a report sharing them), made with the row's slot
// array when missing; the layout pass makes these, so rows that were never laid out
// carry none. Throws std::bad_alloc like the heap.
TFRowDisplay* tfMakeRowDisplay(TFReportRecord* record, TFRow* row);

// Makes display records of one report's rows as tfMakeRowDisplay does, what every row
// shares (the rows' store, the report's slot, the records' size) found once: for a
// pass over many rows, while no row store, slot or group count changes.
class TFRowDisplayMaker {
public:
    explicit TFRowDisplayMaker(TFReportRecord* record);
    TFRowDisplay* Make(TFRow* row);
    // tfSetRowTop for the row whose display record Make gave.
    void SetTop(TFRow* row, TFRowDisplay* display, int32_t top) const;

private:
    TFReportRecord* record_;
    TFCellStore cells_;   // the store of the report that owns the rows
    uint32_t slot_, slots_;
    uint16_t levels_;
};
// The report's display record of the row, or null when none was made.
TFRowDisplay* tfRowDisplayOf(const TFReportRecord* record, const TFRow* row);
// The row's top in the report's own view: the trailer's for the owner, its display
// record's for a report sharing the rows.
int32_t tfRowTop(const TFReportRecord* record, const TFRow* row);
void tfSetRowTop(TFReportRecord* record, TFRow* row, int32_t top);
