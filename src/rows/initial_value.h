/*
 * Initial values of new rows: each column's initial text ("initial=" of the table
 * block) read as one of the words null, spaces, empty, today (and their long forms),
 * or as a literal of the column's type. A literal that does not read gives null.
 */
#pragma once

struct TFReportRecord;
struct TFTableColumn;

// The initial value of the column as a new block on the report's heap, or null.
// Query mode and a column without initial text give null.
void* tfInitialValue(TFReportRecord* record, const TFTableColumn& column);
