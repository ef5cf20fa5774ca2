/*
 * The changes of a report as bytes: a block that carries the changed rows with their
 * statuses and original values, to be applied to another report of the same columns
 * (in this process or another), which then updates its database as this one would.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct TFReportRecord;

// The report's changes: the block's size in bytes with *block (on the report's
// heap; give it back with tfFreeChanges or tfFreeBlob) and *rowCount the rows it
// carries; -1 with a null block and 0 rows when no row changed; -5 for a record that
// is not a live report.
TF_EXPORT int32_t tfGetChanges(TFReportRecord* record, void** block, int32_t* rowCount);
// Applies a block of tfGetChanges: 0; -1 for a size of 0 or a block that is damaged,
// cut or of another kind; -3 when its columns are not the report's; -5 for a null
// block or a record that is not a live report. A failure changes nothing.
TF_EXPORT int32_t tfSetChanges(TFReportRecord* record, const void* block, uint32_t size);
// Gives back a block of tfGetChanges.
TF_EXPORT void tfFreeChanges(TFReportRecord* record, void* block);
// The same by the report's control window: 0, or -5 when the handle is not a window
// with a report.
TF_EXPORT int32_t tfFreeBlob(HWND__* window, void* block);
