/*
 * The repeat marks of the sparse columns: before a row is painted, each of the
 * report's sparse objects (objects/sparse_columns.h) is marked when its value equals
 * the row above, so that painting leaves it out, and cleared otherwise. The list is
 * read in order and the first object whose value differs ends the marking for the
 * row: it and every object after it are drawn.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Sets or clears TF_OBJF_SPARSE_REPEAT on every sparse object for the 0-based row
// about to be painted. The row is compared with the one above only when it is not
// row 0 nor the first row shown in the view or page being painted (the table's first
// visible row), no page breaks just before it inside a group (except in a crosstab),
// it lies on the page of the row above while a later page column is being painted,
// and no group starts at it. A column object compares the items of its column by the
// column's type: texts and timestamps by collation, numbers, dates, times, datetimes,
// decimals, reals and whole numbers by value, two nulls equal, other types equal. A
// computed field compares its display texts by collation. The current row is left
// as it was.
void tfMarkSparseRepeats(TFReportRecord* record, int32_t row);
