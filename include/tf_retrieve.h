/*
 * Retrieving rows from the database into a report, at the exported interface: the
 * host's transaction, the retrieve with its arguments, the completion of a
 * retrieve-as-needed, cancelling, and the last database error.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;
struct ZVDbiTransaction;

// One retrieval argument: its type code (1 char, 2 number, 3 datetime, 4 date,
// 5 time, 10 decimal) and its value (a UTF-16 text, a double, the 12-byte date-time
// record or the 16-byte decimal; null for null).
struct TFRetrieveArgument {
    int32_t type;
    const void* value;
};

// The arguments of a retrieve, in the order the definition declares them.
struct TFRetrieveArgBlock {
    uint16_t count;
    const TFRetrieveArgument* items;
};

// Gives the report the host's transaction (null: none); it stays the host's. 1, or
// -5 without a report.
TF_EXPORT int32_t tfSetTrans(TFReportRecord* record, ZVDbiTransaction* transaction);
// The number of retrieval arguments the definition declares (0 without a report).
TF_EXPORT int32_t tfGetArgumentCount(TFReportRecord* record);
// The type code of the declared argument (from 1), or -2 when there is none.
TF_EXPORT int32_t tfGetArgumentType(TFReportRecord* record, int32_t argument);
// Retrieves: the primary row count, -1 on failure, -2 while a retrieve of the report
// runs, -9 when the retrieve-start event refused. With redraw the row event is sent
// and the message pump runs between rows.
TF_EXPORT int32_t tfDoRetrieve(TFReportRecord* record, int32_t redraw, const TFRetrieveArgBlock* arguments);
// Continues a pending retrieve-as-needed: another screenful, or with all every row
// left. The primary row count, -1 on failure, 0 with nothing pending.
TF_EXPORT int32_t tfFinishPendingRetrieve(TFReportRecord* record, int32_t all);
// Asks a running retrieve to stop and ends a pending one: 0, -5 without a report.
TF_EXPORT int32_t tfDBCancel(TFReportRecord* record);
// The last database error: its code (0 for none) and its text copied into the buffer
// (at most capacity - 1 characters and a terminator).
TF_EXPORT int32_t tfGetDBError(TFReportRecord* record, char16_t* text, uint32_t capacity);
