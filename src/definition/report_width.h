/*
 * The report's width: how far across its layout objects reach, in report units.
 * It is computed again when objects leave the report, so that the scroll range and
 * the pages across follow what is left.
 */
#pragma once

struct TFReportRecord;

// Sets the record's reportWidth to the largest right edge (tfObjectRightEdge: x plus
// width from the constants of the position attributes, and the border's allowance)
// of its visible layout objects of the kinds that carry a position; 0 for a report without such objects. Visibility is
// evaluated for the current row.
void tfComputeReportWidth(TFReportRecord* record);
