/*
 * The update of a report whose changes go to web-service methods: one call per
 * deleted, inserted and updated row, with no transaction, out arguments written back
 * into the row without marking it. A row whose call succeeded is done even when a
 * later one fails: its statuses are reset (a deleted one leaves the delete buffer),
 * so that the next update never sends it again.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
class TFUpdateSite;

// Whether any update method of the table is a web-service method.
bool tfHasWSUpdateMethods(const TFReportRecord* record);
// Sends the changes; 0, or -17 after a failure was reported. The counts event goes
// out with what was done.
int32_t tfWSUpdateRun(TFReportRecord* record, TFUpdateSite* site, bool keepStatuses);
