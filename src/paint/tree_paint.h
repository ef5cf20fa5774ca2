/*
 * The outline of a report with a tree definition: the vertical extent the tree
 * draws in, the connector lines, expand and collapse buttons and node icons of the
 * rows painted, and the question whether the tree's current node is a row's node.
 */
#pragma once
#include <cstdint>

class TFPaintService;
struct TFReportRecord;

// Whether the report has a tree definition to draw.
bool tfHasTreeOutline(const TFReportRecord* record);
// The tree's vertical extent in client coordinates (negative values become 0).
void tfTreeExtent(TFPaintService& service, int32_t* top, int32_t* bottom);
// Draws the outline of the rows first .. last.
void tfPaintTreeLines(TFPaintService& service, int32_t firstRow, int32_t lastRow);
// Nonzero when the tree's current node lies at that level and row.
int tfTreeCurrentNodeIs(const TFReportRecord* record, int32_t row, int32_t level);
