/*
 * Releasing a report without a control: its report object goes, the record leaves
 * the registry of live records (a second release is refused there, with the texts
 * the report handed out), and the report heap is destroyed as a whole, taking
 * the record and everything allocated on it. An open retrieve statement, the
 * table's rows (closing its large-value file) and the aggregate stores go first.
 */
#include "control/export_guard.h"
#include "db/retrieval.h"
#include "host/shr/live_registry.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "rows/report_aggregates.h"
#include "rows/table_rows.h"
#include "tabulaform.h"

TF_EXPORT int tfFree(TFReportRecord* record) {
    return tfReportExport(record, 0, [](TFReportRecord* report) {
        zvshrLiveRemove(report);
        tfReleaseRetrieval(report);
        tfReleaseTableRows(report);
        tfReleaseReportAggregates(report);
        delete report->reportObject;
        report->reportObject = nullptr;
        zvshrHeapDestroy(report->heap);
        return 1;
    });
}
