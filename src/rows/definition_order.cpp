/*
 * Setting up the definition's sort keys and filter (definition_order.h).
 */
#include "rows/definition_order.h"

#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/row_filter.h"
#include "rows/sort_spec.h"

// Turns the sort and filter texts of the record's table into their working form, skipping null or
// empty ones, and puts state1 back so that changes made to it meanwhile do not last.
void tfSetUpDefinitionOrder(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (table == nullptr) return;
    uint32_t state = record->state1;
    if (table->sortText != nullptr && table->sortText[0] != 0) tfParseSortSpec(record, table->sortText);
    if (table->filterText != nullptr && table->filterText[0] != 0) tfCompileFilter(record, table->filterText);
    record->state1 = state;
}
