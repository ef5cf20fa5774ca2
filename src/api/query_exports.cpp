/*
 * The exported query-mode entries (tf_query.h).
 */
#include "control/export_guard.h"
#include "db/query_mode.h"
#include "tf_query.h"

TF_EXPORT int32_t tfCanChangeQryMode(HWND__* window, TFReportRecord* record) {
    if (record == nullptr) return tfWindowExport(window, int32_t(-5), tfReportTakesCriteria);
    return tfReportExport(record, int32_t(0), tfReportTakesCriteria);
}

TF_EXPORT int32_t tfCanApplyCriteria(HWND__* window, TFReportRecord* record) {
    if (record == nullptr) return tfWindowExport(window, int32_t(-5), tfReportCanApplyCriteria);
    return tfReportExport(record, int32_t(0), tfReportCanApplyCriteria);
}
