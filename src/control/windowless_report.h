/*
 * The window-less report (a DataStore without a window): its set-up, and the
 * record-handle entries the tests and the host's tables use on it. None of these
 * entries is exported; the host reaches a report through its window (tf_*.h). Rows
 * and columns count from 1; answers follow the item-access codes (-1 row out of
 * range, -2 column out of range, -4 a kind the column does not take, -5 no report or
 * a bad argument, -7 the large-value file refused a write).
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
class TFTabulaform;

// The window-less set-up of a live record: row buffers, jump frame, the fixed
// measures of a missing screen, every event on, the default display formats, the
// rows given with the definition with their sort and filter. Answers 1, or 0 when a
// default display format cannot be made.
int tfSetUpWindowless(TFReportRecord* record);
// The same for a report object: 1, or 0 when it is not the report object of a live
// report.
int tfCreateControl(TFTabulaform* reportObject);

int32_t DS_RowCount(TFReportRecord* record);
// Inserts a new row before the row (0 appends); answers its number.
int32_t DS_InsertRow(TFReportRecord* record, int32_t before);
// Deletes the row (0: the current row); answers 1.
int32_t DS_DeleteRow(TFReportRecord* record, int32_t row);
int32_t DS_ColumnCount(TFReportRecord* record);
// The number of the column of that name (ignoring case), or -2.
int32_t DS_FindColumn(TFReportRecord* record, const char16_t* name);
// The column's type code (1 char, 2 number, 3 datetime, 4 date, 5 time, 6 timestamp,
// 7 blob, 10 decimal, 11 real, 12 long, 13 ulong), or -2.
int32_t DS_GetColumnType(TFReportRecord* record, int32_t column);
// Stores a value of a kind (1 string, 2 double, 3 to 5 date-time record, 10 decimal,
// 11 real, 12 long, 13 unsigned long) into a primary item; 0 on success.
int32_t DS_SetItem(TFReportRecord* record, int32_t row, int32_t column, const void* value, int32_t valueKind);
int32_t DS_SetItemNull(TFReportRecord* record, int32_t row, int32_t column);
// The primary item as its column's display format shows it, at most capacity - 1
// characters and a terminator; 0 (a null item shows as the empty text).
int32_t DS_GetItemFormatted(TFReportRecord* record, int32_t row, int32_t column, char16_t* out,
                            uint32_t capacity);
