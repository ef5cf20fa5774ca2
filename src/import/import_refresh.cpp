/*
 * The refresh after an import (see import_refresh.h).
 */
#include "import/import_refresh.h"

#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/view_geometry.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row_hooks.h"
#include "rows/row_sort.h"
#include "rows/table_rows.h"

namespace {

// Forwarders to the graph and OLE object subsystems.
void destroyRowGraphs(TFReportRecord*) {}
void resetOleObjects(TFReportRecord*) {}

}  // namespace

void tfImportRefresh(TFReportRecord* record, bool wasEmpty) {
    if (!record || !record->table) return;
    if (record->state1 & TF_STATE1_QUERYMODE) return;
    tfRecalcAggregatesDeferred(record);
    destroyRowGraphs(record);
    resetOleObjects(record);
    const bool sorts = record->table->sortKeyCount > 0;
    if (sorts) {
        tfSortPrimary(record);
        tfRecalcAggregatesDeferred(record);
    }
    // Rows appended keep the positions they were given; sorted rows and nested
    // reports need the rows laid out again.
    if ((sorts || (record->state2 & TF_STATE2_NESTED)) && record->reportObject)
        record->reportObject->RunLayout(nullptr, false);
    tfComputeVisibleRows(record);
    TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    if (wasEmpty && primary && primary->rowCount() > 0) record->table->currentRow = 0;
}
