/*
 * The window-less report (DataStore) at the exported interface: its set-up after
 * compile, its teardown, and the row and item operations a host reaches on it by
 * record. Rows and columns count from 1; answers follow the item-access codes (-1 row
 * out of range, -2 column out of range, -4 a kind the column does not take, -5 no
 * report or a bad argument, -7 the large-value file refused a write).
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;
class TFTabulaform;

// Sets a compiled report up without a window: row buffers, jump frame, the fixed
// screen measures, the large-value file and the rows given with the definition.
// Answers 1, or 0 when the object is not the report object of a live report.
TF_EXPORT int tfCreateControl(TFTabulaform* reportObject);
// Tears a window-less report down and releases its heap: 1, or 0 for a record that
// is not a live report (null, or destroyed already).
TF_EXPORT int DS_Destroy(TFReportRecord* record);

TF_EXPORT int32_t DS_RowCount(TFReportRecord* record);
// Inserts a new row before the row (0 appends); answers its number.
TF_EXPORT int32_t DS_InsertRow(TFReportRecord* record, int32_t before);
// Deletes the row (0: the current row); answers 1.
TF_EXPORT int32_t DS_DeleteRow(TFReportRecord* record, int32_t row);
TF_EXPORT int32_t DS_ColumnCount(TFReportRecord* record);
// The number of the column of that name (ignoring case), or -2.
TF_EXPORT int32_t DS_FindColumn(TFReportRecord* record, const char16_t* name);
// The column's type code (1 char, 2 number, 3 datetime, 4 date, 5 time, 6 timestamp,
// 7 blob, 10 decimal, 11 real, 12 long, 13 ulong), or -2.
TF_EXPORT int32_t DS_GetColumnType(TFReportRecord* record, int32_t column);
// Stores a value of a kind (1 string, 2 double, 3 to 5 date-time record, 10 decimal,
// 11 real, 12 long, 13 unsigned long) into a primary item; 0 on success.
TF_EXPORT int32_t DS_SetItem(TFReportRecord* record, int32_t row, int32_t column, const void* value,
                             int32_t valueKind);
TF_EXPORT int32_t DS_SetItemNull(TFReportRecord* record, int32_t row, int32_t column);
// The primary item as its column's display format shows it, at most capacity - 1
// characters and a terminator; 0 (a null item shows as the empty text).
TF_EXPORT int32_t DS_GetItemFormatted(TFReportRecord* record, int32_t row, int32_t column, char16_t* out,
                                      uint32_t capacity);
