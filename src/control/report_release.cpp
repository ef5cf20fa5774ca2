/*
 * Releasing a report without a control (tfFree): the record leaves the registry of
 * live records (a second release is refused there, with the texts the report handed
 * out) and the report gives back everything it holds, its heap last
 * (definition/report_release.h).
 */
#include "control/export_guard.h"
#include "definition/report_release.h"
#include "tabulaform.h"

TF_EXPORT int tfFree(TFReportRecord* record) {
    return tfReportExport(record, 0, [](TFReportRecord* report) {
        tfReleaseReport(report);
        return 1;
    });
}
