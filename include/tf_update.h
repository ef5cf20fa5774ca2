/*
 * Writing a report's changes back to the database, at the exported interface: the
 * update with its events (update start 0x400, the statement before it is sent 0x90F,
 * the counts at the end 0x401, a database error 0x600), and the reset of the update
 * state.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;

// Event codes and mask bits of the update (second mask word unless said).
enum : uint32_t {
    TFN_UPDATESTART = 0x400,
    TFN_UPDATEEND = 0x401,
    TF_EVMASK2_UPDATESTART = 0x01000000,
    TF_EVMASK2_UPDATEEND = 0x02000000,
    TF_EVMASK2_SQLPREVIEW = 0x20000000,
};

// Sends the report's deletes, inserts and changes on its transaction (the host's,
// given with tfSetTrans, which the host commits or rolls back itself). 0 done, -1
// failed (the database is left as it was before the update on the engine's own
// transaction; the report keeps every change), -9 refused by the start event, -5
// without a report. skipAccept leaves pending edit text; keepStatuses leaves the
// statuses and the delete buffer as they are after success.
TF_EXPORT int32_t tfDoUpdate(TFReportRecord* record, int32_t skipAccept, int32_t keepStatuses);
// From a handler of the statement event (0x90F) of a retrieve or an update: the text
// becomes the statement that is sent. 1, or -5 when no such event of the report runs.
TF_EXPORT int16_t tfSQLSetSyntax(TFReportRecord* record, const char16_t* text);
// From inside an update's events (the statement event 0x90F above all): the row
// (from 1) whose statement is being made, and its buffer (0 primary, 1 delete, 2
// filter). Both answer 0 while no update of the report runs, -5 without a report or
// for a nested child report, whose updates its parent makes.
TF_EXPORT int32_t tfUpdateSQLGetRow(TFReportRecord* record);
TF_EXPORT int16_t tfUpdateSQLGetQ(TFReportRecord* record);
// Forgets the deleted rows and original values and marks every row unchanged: 1, or
// -5 without a report.
TF_EXPORT int32_t tfResetUpdate(TFReportRecord* record);
