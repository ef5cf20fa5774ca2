/*
 * Releasing a report that no control holds (see report_release.h).
 */
#include "definition/report_release.h"

#include "db/retrieval.h"
#include "host/shr/live_registry.h"
#include "host/shr/module_registry.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "rows/report_aggregates.h"
#include "rows/table_rows.h"

void tfReleaseReport(TFReportRecord* record) {
    zvshrLiveRemove(record);
    if (record->richTextLibrary) FreeLibrary(static_cast<HMODULE>(record->richTextLibrary));
    tfReleaseRetrieval(record);
    if (record->releaseReportFile) record->releaseReportFile(record);
    tfReleaseTableRows(record);
    tfReleaseReportAggregates(record);
    delete record->reportObject;
    record->reportObject = nullptr;
    zvshrHeapDestroy(record->heap);
}
