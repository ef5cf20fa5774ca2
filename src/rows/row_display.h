/*
 * The band measures the positions of displayed rows come from. A row's position in
 * its own report is kept in its trailer; heights come from the detail band in
 * pixels.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// A height in the report's units in pixels of the screen.
int32_t tfHeightPixels(const TFReportRecord* record, int32_t height);
// The detail band's height in pixels of the screen (0 without a detail band).
int32_t tfDetailHeightPixels(const TFReportRecord* record);
// Rows laid side by side on one line (1 for most styles).
int32_t tfRowsAcross(const TFReportRecord* record);

struct TFRow;
struct TFRowDisplay;

// The display record the owning report keeps for the row (slot 0), made with the
// row's extra block and its slot array when missing; the layout pass makes these,
// so rows that were never laid out carry none. Throws std::bad_alloc like the heap.
TFRowDisplay* tfMakeRowDisplay(TFReportRecord* record, TFRow* row);
// The owning report's display record of the row, or null when none was made.
TFRowDisplay* tfRowDisplayOf(const TFRow* row);
