/*
 * Where a nested child's rows come from when the outermost report was loaded from a
 * report file with the rows of its children: the report-file side installs a loader
 * with its first data load that keeps such rows, and the retrieve of a nested child
 * asks it before it would go to the database.
 */
#pragma once

struct TFReportRecord;

// Fills the bound child (its nested link set) from the saved rows of its parent row:
// true when the outermost report holds saved child rows (the child then has the rows
// that were saved for it, or none when none were), false when the child is to be
// retrieved.
using TFSavedChildRowsLoader = bool (*)(TFReportRecord* child);

void tfSetSavedChildRowsLoader(TFSavedChildRowsLoader loader);
// The loader's answer for the child; false without a loader.
bool tfLoadSavedChildRows(TFReportRecord* child);
