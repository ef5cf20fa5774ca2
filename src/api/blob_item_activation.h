/*
 * A database blob object opened for a row, as the exported tfOleActivateItem and
 * the host's semantic table ask for it.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// The table-blob object of the column (from 1) opened for the row (from 1), made
// first when the row has none: 0; -5 without a table, report object or bound
// object, -2 for a column out of range or shown by another kind of object, -1 for a
// row outside the primary buffer; a negative answer of the site when the object
// could not be made or the host refused to open it.
int32_t tfActivateBlobItem(TFReportRecord* record, int32_t row, int32_t column);
