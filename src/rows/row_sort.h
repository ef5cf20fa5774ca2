/*
 * Sorting the primary buffer by the table's sort keys. Null is smaller than every
 * value and a descending key reverses only comparisons of two values, so nulls come
 * first in both directions. Keys of order 0 and 1 compare texts by the root collation
 * (lower case before upper case at tertiary strength), keys of order 2 and 3 by code
 * units. Rows equal in every key keep their order.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Sorts the primary buffer in place without touching the view: 1 sorted, 0 nothing
// to sort (no table, no keys or no rows).
int32_t tfSortPrimary(TFReportRecord* record);

// The order of two rows of the primary buffer (indexes from 0) by the table's sort
// keys, as tfSortPrimary puts them: -1 when row A goes first, 1 when row B does, 0
// when they tie in every key (or there is nothing to sort by, or a row is out of
// range).
int16_t tfCompareRowsBySortKeys(TFReportRecord* record, uint32_t rowA, uint32_t rowB);
