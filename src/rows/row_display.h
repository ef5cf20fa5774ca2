/*
 * The per-report display records of rows: each report that shows a row keeps its
 * vertical position and height there, with the words nested reports and group
 * aggregates hang from. Heights come from the detail band in pixels.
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
// Gives a new row its display-record array of `slots` words and the record of the
// report in slot 0.
void tfAttachRowDisplay(TFReportRecord* record, TFRow* row, uint32_t slots);
// The display record of the report in slot 0, or null.
TFRowDisplay* tfRowDisplayOf(const TFRow* row);
