/*
 * The exports of a report's changes as bytes (include/tf_changes.h).
 */
#include "tf_changes.h"

#include "control/export_guard.h"
#include "definition/label_report.h"
#include "model/report_record.h"
#include "sharing/change_blob.h"

// Hands a report's changes out as a block of bytes, applies such a block to a report, and frees it
// again. A block from tfGetChanges goes back through tfFreeChanges or, by window, tfFreeBlob.
int32_t tfGetChanges(TFReportRecord* record, void** block, int32_t* rowCount) {
    // Cleared before the check, so a caller who passes just one of the two still finds it null or
    // zero beside the -5.
    if (block) *block = nullptr;
    if (rowCount) *rowCount = 0;
    if (!block || !rowCount) return -5;
    return tfReportExport(record, -5, -1, [&](TFReportRecord* report) {
        return tfBuildChangeBlob(report, block, rowCount);
    });
}

int32_t tfSetChanges(TFReportRecord* record, const void* block, uint32_t size) {
    return tfReportExport(record, -5, -1, [&](TFReportRecord* report) {
        // The rows change under the definition as compiled; the label copies follow.
        TFLabelCopiesAside aside(report->reportObject);
        // The copies stay aside until this call has returned, when aside is destroyed.
        return tfApplyChangeBlob(report, block, size);
    });
}

void tfFreeChanges(TFReportRecord* record, void* block) {
    tfReportExport(record, [&](TFReportRecord* report) { tfFreeChangeBlock(report, block); });
}

int32_t tfFreeBlob(HWND__* window, void* block) {
    return tfWindowExport(window, -5, [&](TFReportRecord* report) {
        tfFreeChangeBlock(report, block);
        return 0;
    });
}
