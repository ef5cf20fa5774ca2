/*
 * The edit list of a table (see edit_list.h). The list is an array on the report
 * heap that grows by doubling; its entries are the column records themselves, which
 * live as long as the report.
 */
#include "rows/edit_list.h"

#include "host/shr/sort.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "tf_window.h"

namespace {

constexpr uint16_t kNoTabStop = 32766;
constexpr uint16_t kLabelProcessing = 2;

void addBand(TFReportRecord* record, TFBandRecord* band) {
    if (band == nullptr) return;
    for (TFObjectRecord* o = band->firstObject; o != nullptr; o = o->next)
        if (o->kind == TF_OBJ_COLUMN) tfAddEditObject(record, reinterpret_cast<TFColumnRecord*>(o));
}

}  // namespace

void tfAddEditObject(TFReportRecord* record, TFColumnRecord* columnObject) {
    TFTableBlock* table = record->table;
    if (table == nullptr || columnObject == nullptr) return;
    if (table->editCount == table->editCapacity) {
        const uint32_t capacity = table->editCapacity == 0 ? 8 : table->editCapacity * 2;
        table->editObjects = static_cast<TFColumnRecord**>(
            zvshrPoolRealloc(record->heap, table->editObjects, sizeof(TFColumnRecord*) * size_t(capacity), 0));
        table->editCapacity = capacity;
    }
    table->editObjects[table->editCount++] = columnObject;
    const bool noTabStop = columnObject->header.band != record->detailBand || record->processing == kLabelProcessing ||
                           (record->state2 & (TF_STATE2_NESTED | TF_STATE2_NESTED_CHILD)) != 0 ||
                           (record->styleWord & TF_STYLE_DROPDOWN) != 0 || columnObject->tabSequence == 0;
    if (noTabStop) columnObject->tabSequence = kNoTabStop;
    if (columnObject->tabSequence != kNoTabStop) ++table->tabStopCount;
}

void tfBuildEditList(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (table == nullptr) return;
    table->editCount = 0;
    table->tabStopCount = 0;
    table->editCurrent = TF_NO_EDIT_OBJECT;
    for (TFBandRecord* b = record->headerBands; b != nullptr; b = b->next) addBand(record, b);
    addBand(record, record->detailBand);
    addBand(record, record->summaryBand);
    addBand(record, record->footerBand);
    for (TFGroupRecord* g = record->groups; g != nullptr; g = g->next) {
        addBand(record, g->header);
        addBand(record, g->trailer);
    }
}

void tfRebuildTabOrder(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (table == nullptr) return;
    const TFColumnRecord* current =
        table->editCurrent < table->editCount ? table->editObjects[table->editCurrent] : nullptr;
    tfBuildEditList(record);
    tfSortTabSequence(record);
    for (uint32_t i = 0; current && i < table->editCount; ++i)
        if (table->editObjects[i] == current) table->editCurrent = i;
}

int32_t tfCompareTabSequence(const TFColumnRecord* a, const TFColumnRecord* b) {
    if (!a || !b) return !a && !b ? 0 : !a ? 1 : -1;
    return int32_t(a->tabSequence) - int32_t(b->tabSequence);
}

void tfSortTabSequence(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (table == nullptr || table->editCount == 0) return;
    zvshrSortLargeWithContext(
        table->editObjects, table->editCount, sizeof(TFColumnRecord*),
        [](void*, const void* a, const void* b) {
            return int(tfCompareTabSequence(*static_cast<TFColumnRecord* const*>(a),
                                            *static_cast<TFColumnRecord* const*>(b)));
        },
        nullptr);
}

int32_t tfFindEditObject(const TFReportRecord* record, uint32_t column) {
    const TFTableBlock* table = record->table;
    if (table == nullptr) return -1;
    for (uint32_t i = 0; i < table->editCount; ++i)
        if (table->editObjects[i]->columnId == column) return i;
    return -1;
}

bool tfHasTabColumns(const TFReportRecord* record) {
    return record->table != nullptr && record->table->tabStopCount > 0;
}
