/*
 * Resetting a report's update state after its changes reached the database: the
 * delete buffer is emptied, original values are dropped and rows count as unchanged.
 */
#pragma once

struct TFReportRecord;

// Frees the delete buffer's rows, drops the originals of every primary and filter
// row and clears the new, modified and key-changed marks of modified rows (a new row
// never changed stays new). Answers 0.
int tfClearOriginalValuesBody(TFReportRecord* record);
