/*
 * The update road: the changes of a report's rows (deleted rows, rows whose key
 * changed, new and modified rows) sent to the database as one transaction, each row
 * as one generated statement, with the owner told through the update events.
 */
#pragma once
#include <cstdint>

class TFUpdateSite;
struct TFReportRecord;
struct TFUpdateContext;

// Answers of tfUpdateRows.
enum : int32_t { TF_UPDATE_DONE = 0, TF_UPDATE_FAILED = -1, TF_UPDATE_REFUSED = -9 };

// Sends the report's changes. On success the engine's own transaction is committed
// (a host's is left to the host) and, unless keepStatuses, the statuses are reset and
// the delete buffer emptied. On failure the engine's transaction is rolled back, the
// error reported, and the rows, statuses and delete buffer stay as they were so that
// the update can be retried. skipAccept leaves pending edit text unaccepted.
int32_t tfUpdateRows(TFUpdateSite* site, TFReportRecord* record, bool keepStatuses, bool skipAccept);

// The passes of a prepared update; answers TF_UPDATE_DONE or TF_UPDATE_FAILED.
int32_t tfUpdateSqlRun(TFUpdateContext* ctx, bool keepStatuses);
