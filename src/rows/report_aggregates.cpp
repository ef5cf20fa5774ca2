/*
 * The report's aggregate stores (report_aggregates.h) and the row hooks that keep
 * them right after rows or items change.
 */
#include "rows/report_aggregates.h"

#include <vector>

#include "expr/aggregate_bind.h"
#include "expr/aggregate_store.h"
#include "expr/attr_value.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "rows/buffer_items.h"
#include "rows/report_eval.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"

namespace {

std::vector<std::vector<const TFExprNode*>> groupLevels(const TFReportRecord* record) {
    std::vector<std::vector<const TFExprNode*>> levels;
    for (const TFGroupRecord* g = record->groups; g != nullptr; g = g->next) {
        std::vector<const TFExprNode*>& keys = levels.emplace_back();
        for (uint16_t i = 0; i < g->byCount; ++i)
            if (g->by[i].value != nullptr && g->by[i].value->expr != nullptr) keys.push_back(g->by[i].value->expr);
    }
    return levels;
}

// Tells the stores of a change, over the primary buffer's rows (none when the table
// has no rows yet). A report with groups gets its stores here if nothing made them
// yet (rows put in without a layout): without them a group's calls would read the
// whole buffer. Nothing to tell without stores otherwise.
void changed(TFReportRecord* record, int32_t row, uint16_t column) {
    if (record == nullptr) return;
    if (record->groups != nullptr) tfReportAggregates(record);
    if (record->aggregates == nullptr) return;
    TFTableRows* store = tfTableRows(record->table);
    TFEvalReport frame = tfReportEvalFrame(record);
    if (store == nullptr || store->primary == nullptr) {
        TFEvalContext ctx{&frame, nullptr, 0};
        record->aggregates->Changed(&ctx, -1, 0);
        return;
    }
    TFReportRows rows(store->primary);
    TFEvalContext ctx{&frame, &rows, row < 0 ? 0 : row};
    record->aggregates->Changed(&ctx, row, column);
}

}  // namespace

TFAggregateStores* tfReportAggregates(TFReportRecord* record) {
    if (record == nullptr) return nullptr;
    if (record->aggregates != nullptr) return record->aggregates;
    auto* stores = new TFAggregateStores(record->heap, record->groupTag);
    stores->SetGroupKeys(groupLevels(record));
    record->aggregates = stores;
    return stores;
}

void tfBindReportAggregates(TFReportRecord* record, TFAttrValue* value) {
    if (record == nullptr || value == nullptr || value->expr == nullptr) return;
    value->expr = tfCollectExprRefs(tfReportAggregates(record), value->expr);
}

void tfReleaseReportAggregates(TFReportRecord* record) {
    if (record == nullptr) return;
    delete record->aggregates;
    record->aggregates = nullptr;
}

void tfRecalcAggregatesDeferred(TFReportRecord* record) { changed(record, -1, 0); }

std::unique_ptr<TFAggregateStores> tfNewObjectAggregates(TFReportRecord* record) {
    auto stores = std::make_unique<TFAggregateStores>(record->heap, record->groupTag);
    stores->SetGroupKeys(groupLevels(record));
    return stores;
}

void tfEvalObjectAggregates(TFAggregateStores* stores, const TFObjectRecord* object, int32_t first, int32_t end) {
    if (!stores || !object) return;
    if (object->kind != TF_OBJ_GRAPH && object->kind != TF_OBJ_CROSSTAB && object->kind != TF_OBJ_OLE) return;
    stores->SetObjectRows(first, end);
}

void tfRecalcAfterChange(TFReportRecord* record, uint32_t row, uint32_t column) {
    if (row > 0x7FFFFFFF || column > 0xFFFF) {
        changed(record, -1, 0);
        return;
    }
    changed(record, int32_t(row), uint16_t(column));
}
