/*
 * The report's current item and tab order (current_item_operations.h).
 */
#include "control/current_item_operations.h"

#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/edit_list.h"
#include "rows/row_operations.h"
#include "tf_window.h"

namespace {

bool isNested(const TFReportRecord* record) { return (record->state2 & TF_STATE2_NESTED_CHILD) != 0; }

// The current column object, or null.
const TFColumnRecord* currentObject(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    if (!table || table->editCurrent == TF_NO_EDIT_OBJECT || table->editCurrent >= table->editCount) return nullptr;
    return table->editObjects[table->editCurrent];
}

}  // namespace

int16_t tfCurrentRowCol(TFReportRecord* record, int32_t* row, int32_t* column) {
    const TFTableBlock* table = record->table;
    if (isNested(record) || !table || tfRowCount(record) == 0 || table->editCount == 0) return -3;
    const TFColumnRecord* current = currentObject(record);
    *row = table->currentRow + (current ? current->rowInDetail : 0) + 1;
    *column = current ? current->columnId : 0;
    return 0;
}

intptr_t tfCurrentColumn(TFReportRecord* record, int32_t wantName) {
    const TFColumnRecord* current = currentObject(record);
    if (isNested(record) || tfRowCount(record) == 0 || !current) return 0;
    if (!wantName) return current->columnId;
    const char16_t* name = current->header.name ? current->header.name : record->table->columns[current->columnId].name;
    return reinterpret_cast<intptr_t>(name);
}

int32_t tfGetCurrentRowNumber(TFReportRecord* record) {
    if (isNested(record) || tfRowCount(record) == 0) return 0;
    const TFColumnRecord* current = currentObject(record);
    const int32_t offset = record->rowsPerDetail > 1 && current ? current->rowInDetail : 0;
    return record->table->currentRow + offset + 1;
}

HWND tfGetCurrentItemWindow(TFReportRecord* record) {
    if (isNested(record) || tfRowCount(record) == 0 || !currentObject(record)) return nullptr;
    if (record->state1 & TF_STATE1_QUERYMODE) return record->editChild;
    return nullptr;
}
