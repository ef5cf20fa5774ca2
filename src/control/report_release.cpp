/*
 * Releasing a report without a control: its report object goes, the record leaves
 * the registry of live records, and the report heap is destroyed as a whole, taking
 * the record and everything allocated on it. An open retrieve statement, the
 * table's rows (closing its large-value file) and the aggregate stores go first.
 */
#include "db/retrieval.h"
#include "definition/report_object.h"
#include "definition/report_record.h"
#include "rows/report_aggregates.h"
#include "rows/table_rows.h"
#include "shr/live_registry.h"
#include "tabulaform.h"

TF_EXPORT int tfFree(TFReportRecord* record) {
    if (!record) return 0;
    zvshrLiveRemove(record);
    tfReleaseRetrieval(record);
    tfReleaseTableRows(record);
    tfReleaseReportAggregates(record);
    delete record->reportObject;
    record->reportObject = nullptr;
    zvshrHeapDestroy(record->heap);
    return 1;
}
