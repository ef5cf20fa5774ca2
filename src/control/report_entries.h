/*
 * The engine's entries on a report record that the library does not export: the
 * host program and hosts reach a report through its window (include/tf_*.h); these
 * serve the control's own messages, the host's function tables and the tests. Each
 * refuses a record that is not a live report with its failure value and lets no
 * exception out.
 */
#pragma once
#include <cstdint>

class TFTabulaform;
struct HWND__;
struct TFReportRecord;
struct TFRetrieveArgBlock;
struct ZVDbiTransaction;

// The report object behind a control window: 1 and the object, or 0 and null when the
// handle is not a window or holds no record.
int tfReportObjectFromWindow(HWND__* window, TFTabulaform** reportObject);
// The report object of a record: 1 and the object, or 0 and null for a record that is
// not a live report.
int tfReportObjectFromRecord(TFReportRecord* record, TFTabulaform** reportObject);

// Gives the report the host's transaction (null: none); it stays the host's. 1, or
// -5 without a report.
int32_t DS_SetTrans(TFReportRecord* record, ZVDbiTransaction* transaction);
// Retrieves: the primary row count, -1 on failure, -2 while a retrieve of the report
// runs, -9 when the retrieve-start event refused. With redraw the row event is sent
// and the message pump runs between rows.
int32_t tfDoRetrieve(TFReportRecord* record, int32_t redraw, const TFRetrieveArgBlock* arguments);
// Continues a pending retrieve-as-needed: another screenful, or with all every row
// left. The primary row count, -1 on failure, 0 with nothing pending.
int32_t tfFinishPendingRetrieve(TFReportRecord* record, int32_t all);
// Asks a running retrieve to stop and ends a pending one: 1; -3 when no statement is
// open; -5 without a report.
int32_t DS_DBCancel(TFReportRecord* record);
// The last database error: its code (0 for none) and its text copied into the buffer
// (at most capacity - 1 characters and a terminator).
int32_t DS_GetDBError(TFReportRecord* record, char16_t* text, uint32_t capacity);

// Sends the report's deletes, inserts and changes on its transaction (the host's,
// given with DS_SetTrans, which the host commits or rolls back itself). 0 done, -1
// failed (the database is left as it was before the update on the engine's own
// transaction; the report keeps every change), -9 refused by the start event, -5
// without a report. skipAccept leaves pending edit text; keepStatuses leaves the
// statuses and the delete buffer as they are after success.
int32_t tfDoUpdate(TFReportRecord* record, int32_t skipAccept, int32_t keepStatuses);
// From a handler of the statement event (0x90F) of a retrieve or an update: the text
// becomes the statement that is sent. 1, or -5 when no such event of the report runs.
int16_t DS_SQLSetSyntax(TFReportRecord* record, const char16_t* text);
// From inside an update's events (the statement event 0x90F above all): the row
// (from 1) whose statement is being made, and its buffer (0 primary, 1 delete, 2
// filter). Both answer 0 while no update of the report runs, -5 without a report or
// for a nested child report, whose updates its parent makes.
int32_t DS_UpdateSQLGetRow(TFReportRecord* record);
int16_t DS_UpdateSQLGetQ(TFReportRecord* record);

// Modify and Describe on a record (null for a record that is not a live report):
// Modify answers null when every clause applied, else the error text; Describe the
// answer, never null for a live report. Each text is handed out: give it back with
// tfReportTextFree (a text given back already, or one this report did not hand out,
// is left alone).
char16_t* tfModifyReport(TFReportRecord* record, const char16_t* request);
char16_t* tfDescribeReport(TFReportRecord* record, const char16_t* request);
void tfReportTextFree(TFReportRecord* record, char16_t* text);
// Writes the report's whole definition text into the buffer when `capacity`
// (characters, terminator included) suffices. Answers the capacity the text needs,
// or 0 for a record that is not a live report or has no report object; the buffer
// may be null to ask for the size only.
uint32_t tfReportSyntaxText(TFReportRecord* record, char16_t* buffer, uint32_t capacity);

// Replaces the sort keys from a sort specification ("1A,3D", "name d", or
// expressions with order words): 1, or -1 when the text does not read.
int32_t DS_SetSort(TFReportRecord* record, const char16_t* spec);
// Sorts the primary rows by the sort keys: 1 sorted, 0 nothing to sort, -1 when the
// sort could not be made (the rows keep their order).
int32_t DS_Sort(TFReportRecord* record);
// Sets the filter expression (empty: none): 0, or -1 when it does not compile.
int32_t DS_SetFilter(TFReportRecord* record, const char16_t* expression);
// Applies the filter: the number of rows it hides, or -1 when it could not be applied.
int32_t DS_Filter(TFReportRecord* record);
// Rows the filter hides.
int32_t DS_FilteredCount(TFReportRecord* record);
