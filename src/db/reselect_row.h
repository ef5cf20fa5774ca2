/*
 * Reading one primary row again from the database: a SELECT of the row's updatable
 * columns (and its timestamp column) from the update table, found by the original
 * values of its key columns; the fetched values replace the row's and the row counts
 * as unchanged.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Reselects the primary row (from 1): 1 read again, -1 not (rows that come from no
// select, no update table, a row out of range, or a database failure, which was
// shown as message 48 or 49; a row the statement no longer finds is told as message
// 48 with the text of message 99). A row that is not read keeps its values and
// statuses.
int32_t tfReselectRow(TFReportRecord* record, int32_t row);
