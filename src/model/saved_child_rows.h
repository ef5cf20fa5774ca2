/*
 * Where a nested child's rows come from when the outermost report was loaded from a
 * report file with the rows of its children: the report-file side installs its hooks
 * with its first data load that keeps such rows, the retrieve of a nested child asks
 * them before it would go to the database, and the saved rows are forgotten when the
 * rows they belong to go.
 */
#pragma once

struct TFReportRecord;

struct TFSavedChildRows {
    // Fills the bound child (its nested link set) from the saved rows of its parent
    // row: true when the outermost report holds saved child rows (the child then has
    // the rows that were saved for it, or none when none were), false when the child
    // is to be retrieved.
    bool (*load)(TFReportRecord* child);
    // The report's saved child rows are let go.
    void (*forget)(TFReportRecord* record);
};

void tfSetSavedChildRows(const TFSavedChildRows* hooks);
// The hooks' answers; false and nothing without hooks.
bool tfLoadSavedChildRows(TFReportRecord* child);
void tfForgetSavedChildRows(TFReportRecord* record);
