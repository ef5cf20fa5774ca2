/*
 * The retrieve road: one retrieve request turned into rows in the primary buffer,
 * with the retrieve-start, row and end events to the owner, the retrieval
 * arguments written into the statement, retrieve-as-needed (the first screenful
 * now, the rest on request), cancel, and database errors shown through the message
 * function and kept for tfGetDBError.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct TFRetrieveArgBlock;

// The body of tfDoRetrieve: see tf_retrieve.h for the answers.
int32_t tfDoRetrieveBody(TFReportRecord* record, bool redraw, const TFRetrieveArgBlock* arguments);
// Continues a pending retrieve-as-needed (see tf_retrieve.h).
int32_t tfFinishPendingRetrieveBody(TFReportRecord* record, bool all);
// Ends a pending retrieve-as-needed without more rows: closes the statement and sends
// the end event.
void tfEndRetrieve(TFReportRecord* record);
// How many rows the first fetch of a retrieve takes (INT32_MAX: all).
int32_t tfRetrieveAsNeededCount(const TFReportRecord* record);
// A crosstab report's own rows built from the rows its source report holds, then
// sorted and filtered as retrieved rows are, and its aggregates recalculated.
void tfBuildCrosstabRows(TFReportRecord* record);
