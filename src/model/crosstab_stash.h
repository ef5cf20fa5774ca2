/*
 * Where a crosstab keeps its source rows between its builds: once the crosstab is
 * built from them they are written into a temporary storage file of its own, in the
 * report file's data layout (under "data", or for a nested crosstab under the
 * "crossnest_" name of its parent row), and the source lets them go; they are read
 * back when the crosstab is built again without a retrieve (a Modify of its lists) or
 * its source rows are saved. The report-file side installs the hooks when the library
 * is attached.
 */
#pragma once
#include <string>

struct TFReportRecord;

struct TFCrosstabStash {
    // Writes the primary rows of the crosstab's source into the stash file at `*path`
    // (a new temporary file, its name stored there, when empty): true when written.
    bool (*keep)(TFReportRecord* crosstab, TFReportRecord* source, std::u16string* path);
    // Reads them back into the source's primary buffer: true when read.
    bool (*restore)(TFReportRecord* crosstab, TFReportRecord* source, const std::u16string& path);
};

void tfSetCrosstabStash(const TFCrosstabStash* hooks);
// The installed hooks, or null.
const TFCrosstabStash* tfCrosstabStash();
