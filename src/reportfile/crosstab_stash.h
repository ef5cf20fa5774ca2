/*
 * The report-file side of a crosstab's stash of source rows: the hooks that keep
 * them in a temporary storage file and read them back, and the name of the stream
 * they are kept under.
 */
#pragma once
#include <string>

struct TFReportRecord;

// Installs the stash hooks (model/crosstab_stash.h).
void tfInstallCrosstabStash();

// "data", or for a nested crosstab bound to its parent row "crossnest_" with the
// parent row's position + 1, "_", the nested object's number, and "_" and each of
// the child's object path and its parent's row path that is not empty.
std::u16string tfCrosstabStashStreamName(const TFReportRecord* crosstab);
