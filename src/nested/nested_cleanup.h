/*
 * What goes when a parent's rows go: the instances of its rows with their child
 * rows, the children themselves with their windows, the outermost report's object
 * table; and the extents a child forgets when its rows are reset.
 */
#pragma once

struct TFReportRecord;

// Frees every entry of the outermost report's object table.
void tfFreeNestedObjectTable(TFReportRecord* record);
// The instance the child is bound to forgets its extents and saved extent.
void tfNestedForgetExtents(TFReportRecord* child);
