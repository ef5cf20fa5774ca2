/*
 * Paging in print preview: the scroll operation's codes step through the page
 * table (a preview page is as many entries as print columns; a tall entry shows one
 * physical page at a time), and the lookup of the preview page that holds a row.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct TFPageEntry;

// Performs a navigation code in preview: 1 for codes that do nothing there
// (prior/next column, to column, unknown codes), else 0.
int32_t tfPreviewScroll(TFReportRecord* record, int code, int32_t argument);
// The first entry of the preview page holding the row (from 0); null without a page
// table; past the table's rows, the last preview page's first entry.
TFPageEntry* tfFindPageOfRow(const TFReportRecord* record, int32_t row);
// The preview page (from 1) of a printed page number (from 1).
int32_t tfPreviewPageNumber(const TFReportRecord* record, int32_t printedPage);
