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

constexpr uint16_t kNoTabStop = 0x7FFE;
constexpr uint16_t kCrosstab = 4;
constexpr uint16_t kRichText = 7;

bool isNested(const TFReportRecord* record) { return (record->state2 & TF_STATE2_NESTED_CHILD) != 0; }

// The current column object, or null.
const TFColumnRecord* currentObject(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    if (!table || table->editCurrent == TF_NO_EDIT_OBJECT || table->editCurrent >= table->editCount) return nullptr;
    return table->editObjects[table->editCurrent];
}

// The object the tab order holds for the column, or null.
TFColumnRecord* tabObjectOf(const TFTableBlock* table, int32_t column) {
    for (uint32_t i = 0; i < table->editCount; ++i)
        if (table->editObjects[i]->columnId == column) return table->editObjects[i];
    return nullptr;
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

int16_t tfSetTabOrder(TFReportRecord* record, int32_t column, int32_t sequence, TFColumnRecord* object) {
    if (sequence < 0 || isNested(record)) return -5;
    TFTableBlock* table = record->table;
    if (record->processing == kCrosstab || !table || column < 1 || column >= table->descriptorCount) return -2;
    if (!object) object = tabObjectOf(table, column);
    if (!object) return -2;
    const uint16_t wanted = sequence == 0 || sequence >= kNoTabStop ? kNoTabStop : uint16_t(sequence);
    const uint16_t old = object->tabSequence;
    const int16_t answer = int16_t(old == kNoTabStop ? 0 : old);
    if (record->processing == kRichText) {
        object->tabSequence = wanted;
        return answer;
    }
    if (object->header.band != record->detailBand) return -2;
    if (old == wanted) return answer;
    if (old == kNoTabStop) ++table->tabStopCount;
    if (wanted == kNoTabStop && table->tabStopCount > 0) --table->tabStopCount;
    const TFColumnRecord* current = currentObject(record);
    object->tabSequence = wanted;
    tfSortTabSequence(record);
    table->editCurrent = TF_NO_EDIT_OBJECT;
    for (uint32_t i = 0; current && i < table->editCount; ++i)
        if (table->editObjects[i] == current && current->tabSequence != kNoTabStop) table->editCurrent = i;
    return answer;
}
