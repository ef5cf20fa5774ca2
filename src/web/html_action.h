/*
 * The front end's application of what an interactive page posts back: the page's
 * context read into the report (page position, current cell, the rows' changes, the
 * sort request), then the action the page asked for (append, insert, delete, page,
 * query mode, retrieve, sort, update), after which the next rendering writes the new
 * page.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Applies the context text (null or empty: none) and performs the action named (case
// ignored; null or empty: the context alone). Answers 0, or the row or count the
// action gives; -2 refused (no column in the tab order; an update of a report with no
// update table); -4 refused by the owner's event 0xC00; -5 for a context that does not
// read, names a column or row outside the report, a text a column's type does not
// take, a stale page's state posted to a report with changes of its own, or an action
// name outside the table; else the failing operation's negative answer.
int32_t tfApplyHTMLAction(TFReportRecord* record, const char16_t* action, const char16_t* context);
