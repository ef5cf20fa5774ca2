/*
 * Compiling and applying the filter (row_filter.h). The filter expression, the
 * re-filter word and the code-unit mark live in the table's filter buffer. Applying
 * evaluates every primary row first and then moves the rows in one pass, so that a
 * filter over many rows does not shift the row array once per hidden row.
 */
#include "rows/row_filter.h"

#include <string>
#include <vector>

#include "expr/attr_value.h"
#include "expr/eval.h"
#include "host/shr/wstr.h"
#include "model/blob_site_hooks.h"
#include "model/dialog_hooks.h"
#include "model/graph_hooks.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/rows_changed.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/row_layout.h"
#include "rows/report_eval.h"
#include "rows/row_hooks.h"
#include "rows/row_sort.h"
#include "rows/table_rows.h"

namespace {

// Rows a step of a pass over scattered rows asks the cache ahead of its turn. Short:
// the processor keeps only so many misses in flight and drops the prefetches beyond
// them, so a longer reach is slower after a sort (measured: 6 to 8 best, 16 a fifth
// slower).
constexpr uint32_t kStep = 6;

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Cuts a trailing " \s" (blanks may follow it) off the text; true when it was there.
bool cutExactMark(std::u16string& text) {
    size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1])) --end;
    if (end < 3 || text[end - 1] != u's' || text[end - 2] != u'\\' || text[end - 3] != u' ') return false;
    text.resize(end - 3);
    return true;
}

// Brings every filtered row back to the end of the primary buffer in filter order.
void bringBack(TFDataBuffer* primary, TFFilterBuffer* filter) {
    uint32_t count = filter->rowCount();
    primary->ReserveFor(count);
    const TFCellStore cells = primary->cells();
    TFRow** rows = filter->rows();
    // The side entries found a step ahead, by row index modulo kStep; null where the
    // entry's page was not made then.
    TFRowSide* ahead[kStep] = {};
    for (uint32_t i = 0, slot = 0; i < count; ++i, slot = slot + 1 == kStep ? 0 : slot + 1) {
        // Each row's identifier two steps ahead, its change count one step ahead.
        if (i + 2 * kStep < count) __builtin_prefetch(rows[i + 2 * kStep]);
        TFRow* row = rows[i];
        TFRowSide* side = ahead[slot];
        if (side) ++side->changeCount;
        else tfCountRowChange(cells, row);
        ahead[slot] = i + kStep < count ? cells.side->Find(rows[i + kStep]->trailer.id) : nullptr;
        __builtin_prefetch(ahead[slot], 1);
        primary->AppendRow(row);
        rows[i] = nullptr;
    }
    filter->SetRowCount(0);
}

// Moves the primary rows the expression does not hold for to the filter buffer, the
// last row first, and closes the primary buffer over the rows that stay.
void hideFailing(TFReportRecord* record, TFDataBuffer* primary, TFFilterBuffer* filter) {
    uint32_t rows = primary->rowCount();
    std::vector<unsigned char> keep(rows);
    uint32_t hidden = 0;
    {
        TFEvalReport frame = tfReportEvalFrame(record);
        TFRecordServices services(record);
        frame.services = &services;
        frame.exactTextCompare = filter->exactCompare != 0;
        // Evaluating changes no rows' store, so it is read once.
        TFReportRows items(primary, TFReportRows::StoreStays{});
        TFEvalContext ctx{&frame, &items, 0};
        const TFCellStore cells = primary->cells();
        // After a sort the rows lie scattered: each record is fetched two steps ahead
        // of its turn, then (once it has come) its texts and its change count one step
        // ahead, and a hidden row is counted as changed while it is at hand.
        TFRow* const* array = primary->rows();
        for (uint32_t r = 0; r < rows; ++r) {
            if (r + 2 * kStep < rows) tfCellPrefetchRecord(cells, array[r + 2 * kStep]);
            if (r + kStep < rows) {
                tfCellPrefetchTexts(cells, array[r + kStep]);
                __builtin_prefetch(cells.side->Find(array[r + kStep]->trailer.id), 1);
            }
            ctx.row = int32_t(r);
            keep[r] = tfEvalBoolean(filter->filterExpression, &ctx) == 1;
            if (!keep[r]) {
                tfCountRowChange(cells, array[r]);
                ++hidden;
            }
        }
    }
    // The filter buffer grows once for all the hidden rows.
    filter->ReserveFor(hidden);
    for (uint32_t r = rows; r-- > 0;)
        if (!keep[r]) filter->AppendRow(primary->row(r));
    TFRow** array = primary->rows();
    uint32_t kept = 0;
    for (uint32_t r = 0; r < rows; ++r)
        if (keep[r]) array[kept++] = array[r];
    for (uint32_t r = kept; r < rows; ++r) array[r] = nullptr;
    primary->SetRowCount(kept);
}

} // namespace

int32_t tfCompileFilter(TFReportRecord* record, const char16_t* text) {
    if (record == nullptr || record->table == nullptr) return -1;
    if (text == nullptr) {
        // Without a text the person is asked; a report without a window has no dialog.
        const TFDialogHooks* hooks = tfDialogHooks();
        char16_t* asked = hooks && hooks->filterText && record->window ? hooks->filterText(record) : nullptr;
        if (asked == nullptr) return -1;
        const int32_t result = tfCompileFilter(record, asked);
        zvshrPoolFree(record->heap, asked);
        return result;
    }
    TFTableRows* store = tfTableRowsOf(record);
    if (store == nullptr || store->filter == nullptr) return -1;
    TFAttrValue* expr = nullptr;
    bool exact = false;
    if (*text != 0) {
        std::u16string body(text);
        exact = cutExactMark(body);
        expr = tfCompileReportExpr(record, body.c_str(), TF_ATTR_BOOLEAN, false);
        if (expr == nullptr) return -1;
    }
    TFFilterBuffer* filter = store->filter;
    filter->Bind(record, record->table);
    tfFreeExpr(record->heap, filter->filterExpression);
    filter->filterExpression = expr;
    filter->filterWord = 1;
    filter->exactCompare = exact ? 1 : 0;
    record->state1 |= TF_STATE1_SYNTAX_MODIFIED;
    return 0;
}

int32_t tfApplyFilter(TFReportRecord* record) {
    if (record == nullptr || record->table == nullptr) return 0;
    TFTableRows* store = tfTableRows(record->table);
    if (store == nullptr || store->filter == nullptr) return 0;
    TFDataBuffer* primary = store->primary;
    // Query mode's criteria rows hold texts, which no filter reads; the data rows are
    // filtered when they are shown again.
    if (primary->storage() == TF_STORAGE_CRITERIA) return 0;
    TFFilterBuffer* filter = store->filter;
    filter->Bind(record, record->table);
    ++store->rowChanges;
    TFRowsChangeBatch batch(record);   // the sort below lays out with the filter

    bool resort = false;
    if (filter->filterWord != 0 && filter->rowCount() > 0) {
        bringBack(primary, filter);
        resort = record->table->sortKeyCount > 0;
    }
    if (filter->filterExpression != nullptr && primary->rowCount() > 0) hideFailing(record, primary, filter);
    if (filter->rowCount() == 0) {
        filter->TFDataBuffer::Reset();
    }
    if (resort) tfSortPrimary(record);

    TFTableBlock* table = record->table;
    if (primary->rowCount() == 0)
        table->currentRow = -1;
    else if (table->currentRow < 0 || uint32_t(table->currentRow) >= primary->rowCount())
        table->currentRow = 0;
    filter->filterWord = 0;
    if (tfHasTableBlobs(record)) tfBlobRenumberItems(record, true);
    tfRecalcAggregatesDeferred(record);
    tfDestroyRowGraphs(record);
    tfRowsChanged(record);
    return int32_t(filter->rowCount());
}

int32_t tfFilteredCount(const TFReportRecord* record) {
    if (record == nullptr || record->table == nullptr) return 0;
    TFTableRows* store = tfTableRows(record->table);
    if (store == nullptr || store->filter == nullptr) return 0;
    return int32_t(store->filter->rowCount());
}
