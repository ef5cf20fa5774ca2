/*
 * Rows given a detail height of their own by the host, instead of the detail band's:
 * the rows are laid out again with it and the view follows.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Gives primary rows first to last (from 1; last cut to the rows) the height in the
// report's units (below 0 pixels: 0): 0; -1 for a first row outside the rows or a
// last row before it; -5 when the detail band sizes its height itself (16-bit).
int16_t tfSetRowsDetailHeight(TFReportRecord* record, int32_t first, int32_t last, int32_t height);
