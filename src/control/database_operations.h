/*
 * The report's database operations: the host's transaction, the eight connection
 * texts, the last database error, cancelling a retrieve and the statement an event
 * is about to send. Answers are 16-bit unless said: -5 no report, a refused kind or
 * argument; -3 nothing to cancel; -7 the cancel left an error.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct ZVDbiTransaction;

// The connection texts, in the order of their exports.
enum TFConnectionText : int {
    TF_DB_VENDOR, TF_DB_LOGID, TF_DB_LOGPASS, TF_DB_SERVER, TF_DB_DATABASE, TF_DB_USERID, TF_DB_DATABASEPASS,
    TF_DB_PARM, TF_DB_TEXT_COUNT,
};

// The text copied as wcsncpy copies (empty when none); only for select and procedure
// sources.
int16_t tfGetConnectionText(TFReportRecord* record, TFConnectionText which, char16_t* buffer, int32_t length);
int16_t tfGetConnectionTextLength(TFReportRecord* record, TFConnectionText which);
// Replaces the text with a copy on the report heap (null removes it).
int16_t tfSetConnectionText(TFReportRecord* record, TFConnectionText which, const char16_t* text);
// The last database error's code (32-bit), its text copied as wcsncpy copies.
int32_t tfGetDBErrorText(TFReportRecord* record, char16_t* buffer, int32_t length);
int16_t tfDBErrorLength(TFReportRecord* record);
// The host's transaction becomes the report's (null: none): 0.
int16_t tfSetTransaction(TFReportRecord* record, ZVDbiTransaction* transaction);
// Cancels a running retrieve first, then forgets the transaction: 0.
int16_t tfResetTransaction(TFReportRecord* record);
// Ends a pending retrieve-as-needed first; -3 without an open statement; else closes
// its result set and marks the retrieve cancelled: 1, or -7 when the statement
// reported an error.
int16_t tfCancelDatabase(TFReportRecord* record);
// The statement the running statement event is about to send (32-bit), or null.
const char16_t* tfGetSQLSyntax(TFReportRecord* record);
// Replaces it: 1, or -5 when no statement event of the report runs, for a nested
// child or without a text.
int16_t tfSetSQLSyntax(TFReportRecord* record, const char16_t* text);
// The buffer (0 primary, 1 delete, 2 filter) and the row (from 1, 32-bit) of the
// statement an update is sending; 0 while no update runs, -5 for a nested child.
int16_t tfGetUpdateSQLBuffer(TFReportRecord* record);
int32_t tfGetUpdateSQLRow(TFReportRecord* record);
