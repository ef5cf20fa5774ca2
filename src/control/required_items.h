/*
 * Finding the next required item that holds no value: the search a host runs before
 * an update to send the user to the item that still has to be filled in. In query
 * mode the search is query mode's own over the criteria.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// From the 1-based row and column (the column from 1 on every later row) of the
// primary (0) or filter (2) buffer, the first item whose column object requires a
// value and whose value is null. With changedOnly, rows that were not changed are
// passed over and only updatable columns count. The row, the column and the column
// object's name (into `name`, which holds a column name) are the item's, or 0, 0
// and an empty name when there is none: 0; -5 when a pointer is missing.
int16_t tfFindRequiredItem(TFReportRecord* record, int32_t buffer, int32_t* row, int32_t* column, char16_t* name,
                           bool changedOnly);
