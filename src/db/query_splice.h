/*
 * Putting query criteria and a query sort into a report's select, plain SQL or a
 * structured select, and whether a select can take criteria at all. The criteria and
 * sort texts come from query mode, in the form of the select they go into.
 */
#pragma once
#include <string>
#include <string_view>

#include "host/shr/heap.h"

// True when the text starts (ignoring case) with "ZVSELECT(".
bool tfIsStructuredText(std::u16string_view text);

// Whether criteria can be applied to the select: not to a union, and not to plain SQL
// holding a nested select.
bool tfSelectTakesCriteria(std::u16string_view text);

// The select with the criteria added to its condition; an existing condition is
// grouped so that the criteria hold for all of it. Answers 0, or 68 when a structured
// select cannot be read (out is then empty). No criteria: the text as it is.
int tfSpliceQueryCriteria(ZVHeap* heap, std::u16string_view text, std::u16string_view criteria, std::u16string& out);

// The select with the sort in place of its own order: 0, or 68 as above.
int tfSpliceQuerySort(ZVHeap* heap, std::u16string_view text, std::u16string_view sort, std::u16string& out);
