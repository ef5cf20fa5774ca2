/*
 * The per-report display records of rows and the band measures row positions come
 * from. A row's position in its own report is kept in its trailer; a display record
 * (with the words nested reports and group aggregates hang from) is made only for a
 * row that needs one. Heights come from the detail band in pixels.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct TFRow;
struct TFRowDisplay;

// The detail band's height in pixels of the screen (0 without a detail band).
int32_t tfDetailHeightPixels(const TFReportRecord* record);
// Rows laid side by side on one line (1 for most styles).
int32_t tfRowsAcross(const TFReportRecord* record);
// The display record of the report in slot 0, made (with the row's display-record
// array of `slots` words) when missing: its height is the detail band's, its record
// the report.
TFRowDisplay* tfMakeRowDisplay(TFReportRecord* record, TFRow* row, uint32_t slots);
// The display record of the report in slot 0, or null.
TFRowDisplay* tfRowDisplayOf(const TFRow* row);
