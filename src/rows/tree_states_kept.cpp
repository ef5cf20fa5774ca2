/*
 * Tree states across a row operation (see tree_states_kept.h). Rows are matched by
 * their records, so any insert, delete or move maps old rows onto new ones.
 */
#include "rows/tree_states_kept.h"

#include <unordered_map>

#include "model/report_object.h"
#include "model/report_record.h"
#include "model/tree_nodes.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

namespace {

const TFDataBuffer* primaryOf(const TFReportRecord* record) {
    return record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
}

}  // namespace

TFTreeStatesKept::TFTreeStatesKept(TFReportRecord* record) : record_(record) {
    if (!record || !record->treeRecord || !record->reportObject) return;
    const TFDataBuffer* rows = primaryOf(record);
    if (!rows) return;
    tree_ = &record->reportObject->tree();
    before_.assign(rows->rows(), rows->rows() + rows->rowCount());
    tree_->TakeSnapshot();
}

TFTreeStatesKept::~TFTreeStatesKept() {
    if (!tree_) return;
    std::unordered_map<const TFRow*, int32_t> oldIndex;
    oldIndex.reserve(before_.size());
    for (size_t i = 0; i < before_.size(); ++i) oldIndex.emplace(before_[i], int32_t(i));
    std::vector<TFTree::RowRange> ranges;
    const TFDataBuffer* rows = primaryOf(record_);
    const int32_t count = rows ? int32_t(rows->rowCount()) : 0;
    for (int32_t row = 0; row < count; ++row) {
        auto found = oldIndex.find(rows->row(uint32_t(row)));
        if (found == oldIndex.end()) continue;
        TFTree::RowRange* last = ranges.empty() ? nullptr : &ranges.back();
        if (last && last->newLast == row - 1 && last->oldLast == found->second - 1) {
            ++last->newLast;
            ++last->oldLast;
        } else {
            ranges.push_back({found->second, found->second, row, row});
        }
    }
    tree_->RestoreAfterLayout(std::move(ranges));
}
