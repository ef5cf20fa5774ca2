/*
 * The report's row operations (see row_operations.h). The current row of a table is
 * kept on its data across every change of the primary buffer: its row record is
 * noted before and found again after; when it went, the row before the changed range
 * becomes current.
 */
#include "rows/row_operations.h"
#include "rows/tree_states_kept.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/graph_hooks.h"
#include "model/editor_slots.h"
#include "model/report_record.h"
#include "model/view_hooks.h"
#include "model/saved_child_rows.h"
#include "model/table_block.h"
#include "model/rows_changed.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "rows/data_buffer.h"
#include "rows/report_scope.h"
#include "rows/row_hooks.h"
#include "rows/row_insert.h"
#include "rows/row_records.h"
#include "rows/row_sharing.h"
#include "rows/row_removal.h"
#include "rows/query_criteria.h"
#include "rows/table_rows.h"
#include "rows/value_file.h"

namespace {

constexpr uint16_t kCrosstab = 4;
constexpr uint16_t kRichText = 7;

// A shown report whose rows were all discarded shows its empty view from the top; the
// rich-text window keeps a view of its own.
void showEmptyView(TFReportRecord* record) {
    if (!record->window || record->processing == kRichText) return;
    record->scrollTop = 0;
    tfRowsChanged(record);
    SendMessageW(record->window, WM_VSCROLL, SB_ENDSCROLL, 0);
    InvalidateRect(record->window, nullptr, TRUE);
    UpdateWindow(record->window);
}

// The current row of a table's primary buffer, noted by its row record.
class CurrentRow {
public:
    explicit CurrentRow(TFTableBlock* table) : table_(table) {
        TFDataBuffer* primary = tfBufferByKind(table, TF_BUFFER_PRIMARY);
        int32_t current = table->currentRow;
        if (primary && current >= 0 && uint32_t(current) < primary->rowCount()) row_ = primary->row(uint32_t(current));
    }
    // Finds the noted row again; when it is gone, the row at `fallback` (clipped to the
    // rows there are) becomes current.
    void Restore(int64_t fallback) {
        if (!row_) return;
        TFDataBuffer* primary = tfBufferByKind(table_, TF_BUFFER_PRIMARY);
        int64_t count = primary->rowCount();
        for (int64_t i = 0; i < count; ++i)
            if (primary->row(uint32_t(i)) == row_) {
                table_->currentRow = int32_t(i);
                return;
            }
        table_->currentRow = count == 0 ? -1 : int32_t(std::clamp<int64_t>(fallback, 0, count - 1));
    }
    // No row is current when the noted one was (its data went).
    void Forget() {
        if (row_) table_->currentRow = -1;
    }

private:
    TFTableBlock* table_;
    TFRow* row_ = nullptr;
};

// Takes the pointers of rows first to last (indexes) out of the buffer.
std::vector<TFRow*> takeRows(TFDataBuffer* buffer, uint32_t first, uint32_t last) {
    std::vector<TFRow*> taken(buffer->rows() + first, buffer->rows() + last + 1);
    TFRow** rows = buffer->rows();
    uint32_t count = buffer->rowCount();
    std::memmove(rows + first, rows + last + 1, (count - last - 1) * sizeof(TFRow*));
    uint32_t left = count - uint32_t(taken.size());
    std::fill(rows + left, rows + count, nullptr);
    buffer->SetRowCount(left);
    return taken;
}

// Puts rows into the buffer before the index, growing it when its free room is not
// larger than the number of rows.
void putRows(TFDataBuffer* buffer, uint32_t at, const std::vector<TFRow*>& rows) {
    uint32_t n = uint32_t(rows.size());
    if (!buffer->rows()) buffer->AllocRows();
    if (buffer->capacity() - buffer->rowCount() <= n) buffer->Reserve(std::max(n, 100u) + 1);
    TFRow** array = buffer->rows();
    uint32_t count = buffer->rowCount();
    std::memmove(array + at + n, array + at, (count - at) * sizeof(TFRow*));
    std::copy(rows.begin(), rows.end(), array + at);
    buffer->SetRowCount(count + n);
}

void markDeleted(TFRow* row, int kind) {
    if (kind == TF_BUFFER_DELETE)
        row->trailer.status |= TF_ROW_DELETED;
    else
        row->trailer.status &= uint16_t(~TF_ROW_DELETED);
}

// The buffer of a kind for rows to land in: the delete buffer is made when missing.
TFDataBuffer* targetBuffer(TFTableBlock* table, int kind) {
    if (kind == TF_BUFFER_DELETE) return tfDeleteBufferOf(table);
    return tfBufferByKind(table, kind);
}

// Copies rows first to last of the source into new rows before `at` in the target;
// false (with the target as it was) when a value could not be written.
bool copyRows(TFReportRecord* target, TFDataBuffer* to, uint32_t at, int targetKind, TFDataBuffer* from,
              uint32_t first, uint32_t last) {
    // The copies are made at the end first, so that the source rows keep their indexes
    // even when both are one buffer, and then moved before the target row.
    uint32_t base = to->rowCount();
    uint32_t n = last - first + 1;
    for (uint32_t i = 0; i < n; ++i) {
        TFRow* row = to->MakeRowAt(base + i);
        if (!tfCopyRowValues(target, to, base + i, from, first + i)) {
            for (uint32_t j = 0; j <= i; ++j) tfFreeRow(target, to->storage(), to->row(base + j));
            std::fill(to->rows() + base, to->rows() + base + i + 1, nullptr);
            to->SetRowCount(base);
            return false;
        }
        row->trailer.status = TF_ROW_NEW | TF_ROW_MODIFIED;
        markDeleted(row, targetKind);
    }
    std::vector<TFRow*> copies = takeRows(to, base, base + n - 1);
    putRows(to, std::min(at, to->rowCount()), copies);
    to->table()->tableFlags |= TF_TABLE_ROWS_CHANGED;
    return true;
}

}  // namespace

int32_t tfRowCount(TFReportRecord* record) {
    TFReportScope inScope(record);
    TFReportRecord* scope = inScope.record();
    if (!scope) return 0;
    TFDataBuffer* primary = scope->table ? tfBufferByKind(scope->table, TF_BUFFER_PRIMARY) : nullptr;
    return primary ? int32_t(primary->rowCount()) : 0;
}

int32_t tfInsertRow(TFReportRecord* record, int32_t before, int kind, int flag) {
    if (!record || record->processing == kCrosstab) return 0;
    int32_t answer = 0;
    {
        TFReportScope inScope(record, true);
        TFReportRecord* scope = inScope.record();
        if (!scope) return 0;
        {
            TFTreeStatesKept kept(kind == TF_BUFFER_PRIMARY ? scope : nullptr);
            answer = tfInsertRowAt(scope, before, kind, flag);
        }
        if (scope->table && tfHasSharers(scope->table) && !(scope->state1 & 0x1)) tfNotifySharers(scope, 1);
    }
    if (answer > 0 && kind == TF_BUFFER_PRIMARY) tfRowsChanged(record);
    return answer;
}

int32_t tfDeleteRow(TFReportRecord* record, int32_t row, int flag) {
    if (!record || record->processing == kCrosstab) return 0;
    int32_t answer = 0;
    TFDeletedRow deleted;
    bool ownRows = false;
    {
        TFReportScope inScope(record);
        TFReportRecord* scope = tfRowsOwner(inScope.record());
        if (!scope) return 0;
        ownRows = scope == record;
        {
            TFTreeStatesKept kept(scope);
            answer = tfDeleteRowFromView(scope, row, flag, &deleted);
        }
        if (tfHasSharers(scope->table)) tfNotifySharers(scope, 1);
    }
    if (answer > 0) tfRowsChanged(record);
    if (answer > 0 && ownRows && deleted.row >= 0 && record->viewHooks && record->viewHooks->rowDeleted)
        record->viewHooks->rowDeleted(record, deleted.row, deleted.aboveView, deleted.wasLast);
    return answer;
}

void tfDiscardAllRows(TFReportRecord* record) {
    TFTableRows* store = tfTableRowsOf(record);
    if (!store) return;
    // The children of the rows go with them, and the rows saved for those children.
    if (record->state2 & TF_STATE2_NESTED) tfDiscardNestedInstances(record);
    tfDiscardSharersNestedInstances(record);
    tfForgetSavedChildRows(record);
    TFDataBuffer* buffers[] = {store->primary, store->deleted, store->filter};
    for (TFDataBuffer* b : buffers) {
        if (b == nullptr) continue;
        b->FreeAllRows();
        b->SetRowCount(0);
    }
    // No row reads the large-value file now: it shrinks to its signature, unless rows
    // kept aside by query mode, or a nested child's rows bound elsewhere, still do.
    const bool keptAside = store->kept && store->kept->rowCount() > 0;
    if (!keptAside && !(record->state2 & TF_STATE2_NESTED_CHILD)) tfTruncateValueFile(record);
    record->table->currentRow = -1;
    tfRecalcAggregatesDeferred(record);
}

int32_t tfResetReport(TFReportRecord* record) {
    if (!record) return 0;
    TFReportScope inScope(record, true);
    TFReportRecord* scope = inScope.record();
    const bool reset = scope && scope->table && tfTableRowsOf(scope);
    if (reset) {
        TFTableRows* rows = tfTableRows(scope->table);
        if ((scope->state1 & TF_STATE1_QUERYMODE) && rows->criteria != nullptr) {
            // The rows shown are criteria: they are emptied, the data rows kept aside stay.
            rows->criteria->Forget(scope);
        } else {
            ++rows->rowChanges;
            tfDiscardAllRows(scope);
            if (tfHasSharers(scope->table)) tfNotifySharers(scope, 1);
            showEmptyView(scope);
        }
        if (scope->table->sourceKind == TF_SOURCE_UNBOUND) scope->table->tableFlags &= ~TF_TABLE_ROWS_SUPPLIED;
    }
    return reset ? 1 : 0;
}

int32_t tfUnsupportedInScope(TFReportRecord* record) {
    if (!record) return -5;
    TFReportScope inScope(record, true);
    return inScope.record() ? -1 : -5;
}

void tfFreeRowRange(TFReportRecord* record, TFDataBuffer* buffer, uint32_t first, uint32_t last) {
    for (uint32_t i = first; i <= last; ++i) {
        if (!buffer->row(i)) continue;
        tfFreeRow(record, buffer->storage(), buffer->row(i));
        buffer->rows()[i] = nullptr;
    }
}

int16_t tfDiscardRows(TFReportRecord* record, int32_t first, int32_t last, int kind) {
    TFReportScope inScope(record, true);
    TFReportRecord* scope = inScope.record();
    if (!scope || !scope->table || !tfTableRowsOf(scope)) return -5;
    TFTableBlock* table = scope->table;
    int16_t answer = 0;
    TFDataBuffer* buffer = tfBufferByKind(table, kind);
    if (kind < 0 || kind > 2) {
        answer = -5;
    } else if (buffer) {
        last = std::min<int64_t>(last, buffer->rowCount());
        if (first < 1 || first > last) {
            answer = -5;
        } else {
            ++tfTableRows(table)->rowChanges;
            CurrentRow current(table);
            tfFreeRowRange(scope, buffer, uint32_t(first - 1), uint32_t(last - 1));
            takeRows(buffer, uint32_t(first - 1), uint32_t(last - 1));
            table->tableFlags |= TF_TABLE_ROWS_CHANGED;
            if (kind == TF_BUFFER_PRIMARY) {
                current.Restore(first - 2);
                tfRecalcAggregatesDeferred(scope);
            }
            if (tfHasSharers(table)) tfNotifySharers(scope, 1);
        }
    }
    return answer;
}

uint32_t tfRenewRows(TFReportRecord* record, int kind, uint32_t count, uint16_t status) {
    TFReportScope inScope(record, true);
    TFReportRecord* scope = inScope.record();
    if (!scope || !scope->table || !tfTableRowsOf(scope) || tfHasSharers(scope->table)) return 0;
    TFTableBlock* table = scope->table;
    TFDataBuffer* buffer = tfBufferByKind(table, kind);
    const uint32_t rows = buffer ? buffer->rowCount() : 0;
    if (rows == 0 || count == 0) return 0;
    const uint32_t kept = std::min(count, rows);
    ++tfTableRows(table)->rowChanges;
    // Every row is replaced, so the current row goes as it would with its row.
    CurrentRow current(table);
    if (kept < rows) {
        tfFreeRowRange(scope, buffer, kept, rows - 1);
        buffer->SetRowCount(kept);
    }
    for (uint32_t i = 0; i < kept; ++i) {
        buffer->RenewRow(i);
        buffer->row(i)->trailer.status = TF_ROW_NEW | status;
    }
    table->tableFlags |= TF_TABLE_ROWS_CHANGED;
    if (kind == TF_BUFFER_PRIMARY) {
        current.Forget();
        tfRecalcAggregatesDeferred(scope);
        // The editor follows the current row it had: without one it hides, instead of
        // showing the text of the row it was on.
        if (scope->editorHooks && scope->editorHooks->placeOnCurrentRow) scope->editorHooks->placeOnCurrentRow(scope);
    }
    return kept;
}

int16_t tfMoveRows(TFReportRecord* record, int32_t first, int32_t last, int sourceKind, TFReportRecord* target,
                   int32_t targetRow, int targetKind, int mode) {
    if (!record || sourceKind < 0 || sourceKind > 2 || targetKind < 0 || targetKind > 2) return -5;
    if (!target) target = record;
    record = tfRowsOwner(record);
    target = tfRowsOwner(target);
    if (!record->table || !target->table || !tfTableRowsOf(record) || !tfTableRowsOf(target)) return -5;
    TFTableBlock* table = record->table;
    TFTableBlock* targetTable = target->table;
    bool sameReport = record == target;
    if (!sameReport && !tfTablesHaveSameColumns(table, targetTable)) return -5;
    if (mode == 0) mode = 1;
    TFDataBuffer* from = tfBufferByKind(table, sourceKind);
    if (!from || first < 1 || targetRow < 1) return -5;
    last = std::min<int64_t>(last, from->rowCount());
    if (first > last) return -5;
    if (!tfAcceptText(record) || !tfAcceptText(target)) return -5;
    bool sameBuffer = sameReport && sourceKind == targetKind;
    // Rows moved onto themselves (or into their own range) keep their order.
    if (sameBuffer && (mode & 1) && targetRow >= first && targetRow <= last + 1) return 0;
    TFDataBuffer* to = targetBuffer(targetTable, targetKind);
    uint32_t at = std::min<uint32_t>(uint32_t(targetRow - 1), to->rowCount());
    CurrentRow sourceCurrent(table), targetCurrent(targetTable);
    ++tfTableRows(table)->rowChanges;
    if (!sameReport) ++tfTableRows(targetTable)->rowChanges;
    TFTreeStatesKept keptSource(sourceKind == TF_BUFFER_PRIMARY || targetKind == TF_BUFFER_PRIMARY ? record : nullptr);
    TFTreeStatesKept keptTarget(!sameReport && targetKind == TF_BUFFER_PRIMARY ? target : nullptr);
    if (sameReport && (mode & 1)) {
        std::vector<TFRow*> rows = takeRows(from, uint32_t(first - 1), uint32_t(last - 1));
        if (sameBuffer && at > uint32_t(last - 1)) at -= uint32_t(rows.size());
        for (TFRow* row : rows)
            if ((sourceKind == TF_BUFFER_DELETE) != (targetKind == TF_BUFFER_DELETE)) markDeleted(row, targetKind);
        putRows(to, at, rows);
        table->tableFlags |= TF_TABLE_ROWS_CHANGED;
    } else {
        if (!copyRows(target, to, at, targetKind, from, uint32_t(first - 1), uint32_t(last - 1))) return -5;
        if (!(mode & 2)) {
            tfFreeRowRange(record, from, uint32_t(first - 1), uint32_t(last - 1));
            takeRows(from, uint32_t(first - 1), uint32_t(last - 1));
        }
    }
    targetCurrent.Restore(at);
    sourceCurrent.Restore(first - 2);
    tfRecalcAggregatesDeferred(target);
    if (!sameReport) tfRecalcAggregatesDeferred(record);
    return 0;
}

int64_t tfRowIdentifierOfRow(TFReportRecord* record, int32_t row, int kind) {
    record = tfRowsOwner(record);
    if (!record || !record->table || kind < 0 || kind > 2) return -5;
    TFDataBuffer* buffer = tfBufferByKind(record->table, kind);
    if (!buffer || row < 1 || uint32_t(row) > buffer->rowCount()) return -1;
    return buffer->row(uint32_t(row - 1))->trailer.id;
}

int32_t tfFindRowById(TFReportRecord* record, uint32_t id, int kind) {
    record = tfRowsOwner(record);
    if (!record || !record->table || kind < 0 || kind > 2) return -5;
    if (id < 1 || id > record->table->rowCounter) return -1;
    TFDataBuffer* buffer = tfBufferByKind(record->table, kind);
    if (!buffer) return 0;
    int64_t index = buffer->FindRowById(id);
    return index < 0 ? 0 : int32_t(index + 1);
}

int32_t tfLoadDefinitionRows(TFReportRecord* record) {
    TFTableBlock* table = record ? record->table : nullptr;
    TFTableRows* store = table ? tfTableRowsOf(record) : nullptr;
    if (!store) return 0;
    TFDataBuffer* primary = store->primary;
    bool written = true;
    for (uint32_t i = 0; i < table->definitionRowCount; ++i) {
        void** items = table->definitionRows[i].items;
        uint32_t index = primary->rowCount();
        primary->MakeRowAt(index);
        for (uint32_t c = 1; c < table->descriptorCount; ++c) {
            void* value = items ? items[c] : nullptr;
            if (items) items[c] = nullptr;
            const TFTableColumn& column = table->columns[c];
            if (column.computeText || column.type == 7) {
                zvshrPoolFree(record->heap, value);
                continue;
            }
            // The definition's values live in the record's own group; the rows keep
            // copies in the group of row values.
            if (written) written = primary->PutItem(index, c, value);
            zvshrPoolFree(record->heap, value);
        }
        zvshrPoolFree(record->heap, items);
    }
    zvshrPoolFree(record->heap, table->definitionRows);
    table->definitionRows = nullptr;
    table->definitionRowCount = 0;
    // A graph made from the rows before holds none of the new ones.
    tfDestroyRowGraphs(record);
    return written ? int32_t(primary->rowCount()) : -1;
}
