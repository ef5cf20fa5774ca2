/*
 * Paging in print preview: the scroll operation's codes step through the page
 * table (a preview page is as many entries as print columns; a tall entry shows one
 * physical page at a time; a report wider than the page shows its pages across one
 * after the other), the lookup of the preview page that holds a row, and where the
 * shown page stands when all pages stand one below the other (the vertical bar's
 * position).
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

// How many pages across (each tfPreviewAcrossWidth wide) the report's width takes (1
// with print columns, in the label style, or when it fits).
int32_t tfPreviewPagesAcross(const TFReportRecord* record);
// The preview pages the page table fills (0 without one).
int32_t tfPreviewPageCount(const TFReportRecord* record);
// The shown page's top when every preview page and each of its pages across stand
// one below the other, each as high as the preview surface, plus the surface's
// scroll within the client.
int64_t tfPreviewStackPosition(const TFReportRecord* record);
