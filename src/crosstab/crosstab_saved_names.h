/*
 * The crosstab's source names applied to its source table: the columns of the rows
 * that feed a crosstab take the names its definition keeps for them, so that its
 * lists (which name those columns) compile against the source whatever the
 * statement calls its result columns.
 */
#pragma once
#include <string>
#include <vector>

struct TFReportRecord;

// Names the source report's columns, in order, by the names when there are as many
// as columns, and rebuilds its expression context; false, with nothing renamed,
// otherwise.
bool tfRenameSourceColumns(TFReportRecord* source, const std::vector<std::u16string>& names);

// The crosstab report's source table takes the crosstab's source names (when they
// are valid and as many as its columns). False when nothing was renamed: no
// crosstab, no source table, or names that do not fit it.
bool tfApplySavedColumnNames(TFReportRecord* record);
