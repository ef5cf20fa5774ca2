/*
 * The filter of a report: a boolean expression that hides the primary rows it does
 * not hold true for. Hidden rows wait in the filter buffer; a new filter brings them
 * all back before it is applied. A filter text ending in a blank, a backslash and a
 * lower-case s compares texts by code units instead of by collation.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Sets the report's filter from the text: 0, or -1 when the text does not compile
// (the error is shown unless the report may not prompt; the old filter stays). A
// null text asks for one in the filter dialog: -1 when it is cancelled or the report
// has no window. An empty text removes the filter expression.
int32_t tfCompileFilter(TFReportRecord* record, const char16_t* text);

// Applies the filter: after a new filter every filtered row comes back first, then
// each primary row the expression does not hold for moves to the filter buffer;
// rows that came back are sorted again when the table has sort keys. Answers the
// number of filtered rows (0 without a filter buffer). With no primary row left the
// current row is none.
int32_t tfApplyFilter(TFReportRecord* record);

// Rows in the filter buffer (0 without a table or filter buffer).
int32_t tfFilteredCount(const TFReportRecord* record);
