/*
 * A posted page's context and action applied to the report (see html_action.h). The
 * page state lives in htmlgen's run-time record between the renderings.
 */
#include "web/html_action.h"

#include <algorithm>

#include "control/current_item_editor.h"
#include "control/current_item_operations.h"
#include "control/report_entries.h"
#include "control/row_queries.h"
#include "db/retrieval.h"
#include "definition/web_blocks.h"
#include "host/db/dbi.h"
#include "host/shr/heap.h"
#include "model/event_sender.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/edit_list.h"
#include "rows/row_operations.h"
#include "rows/sort_spec.h"
#include "rows/table_rows.h"
#include "web/context/web_action_words.h"
#include "web/context/web_context_reader.h"
#include "web/web_gen_args.h"

namespace {

constexpr int32_t kRefused = -2;
constexpr int32_t kOwnerRefused = -4;
constexpr int32_t kBadContext = -5;
constexpr int32_t kModifyRefused = -1;
constexpr uint16_t kHtmlActionEvent = 0xC00;
constexpr uint32_t kHtmlActionEventBit = 0x200000;
constexpr int32_t kAbsentColumn = 0xFFFF;
constexpr int kLabelStyle = 2;

bool inQueryMode(const TFReportRecord* record) { return (record->state1 & TF_STATE1_QUERYMODE) != 0; }

// Whether the report holds deleted, new or modified rows.
bool hasOwnChanges(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    if (!table) return false;
    for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_DELETE, TF_BUFFER_FILTER}) {
        const TFDataBuffer* buffer = tfBufferByKind(table, kind);
        if (!buffer) continue;
        if (kind == TF_BUFFER_DELETE ? buffer->rowCount() > 0 : buffer->CountChangedRows() > 0) return true;
    }
    return false;
}

int32_t applyList(TFReportRecord* record, std::vector<TFWebAction>& list, const std::vector<TFWebAction>* previous) {
    for (TFWebAction& action : list) {
        const int32_t status = action.Apply(record, previous);
        if (status != 0) return status;
    }
    return 0;
}

// The header's and the current cell's numbers as a page can give them.
bool positionsFit(const TFWebContextReader& reader) {
    auto rowFits = [](int64_t row) { return row >= -1 && row < INT32_MAX; };
    return rowFits(reader.headerNumber) && rowFits(reader.currentRow) && rowFits(reader.actionRow) &&
           reader.currentColumn >= 0 && reader.currentColumn <= kAbsentColumn;
}

void replaceText(TFReportRecord* record, char16_t** slot, const char16_t* text) {
    zvshrPoolFree(record->heap, *slot);
    *slot = text ? zvshrPoolStrDup(record->heap, text, 0) : nullptr;
}

// Reads the context into the report; 0 or the status that stopped it.
int32_t readContext(TFReportRecord* record, TFHtmlGenRuntime* runtime, const char16_t* text) {
    TFWebContextReader reader(record->heap);
    if (!reader.Parse(text) || !positionsFit(reader) || reader.Check(record) != 0) return kBadContext;

    // A page of another rendering carries the row state it was written with. That
    // state is replayed only onto a report that has none of its own: posted again to
    // the report that holds those changes already (the back button, a second submit),
    // it would insert and delete its rows twice.
    int32_t status = 0;
    if (reader.hasState && reader.stateNumber != record->generationId) {
        if (hasOwnChanges(record)) return kBadContext;
        status = applyList(record, reader.stateActions, nullptr);
        if (status == 0) status = applyList(record, reader.currentActions, &reader.stateActions);
    } else {
        status = applyList(record, reader.currentActions, nullptr);
    }
    if (status != 0) return status;

    if (reader.headerNumber >= 0) runtime->firstRow = runtime->postedFirstRow = int32_t(reader.headerNumber);

    const int32_t column = int32_t(reader.currentColumn);
    if (reader.currentRow == -1) {
        if (column != kAbsentColumn && record->table)
            tfSetCurrentItem(record, record->table->currentRow, column);
    } else {
        const int32_t current = column != kAbsentColumn ? column : int32_t(tfCurrentColumn(record, 0));
        tfSetCurrentItem(record, int32_t(reader.currentRow) + 1, current);
    }

    const TFWebAction* rowEntry = reader.RowEntry();
    // The action row: the row the row entry's keys found, or the row it names.
    runtime->actionRow = rowEntry ? rowEntry->resolvedRow - 1 : int32_t(reader.actionRow);
    replaceText(record, &runtime->sortText, reader.sortText ? reader.sortText->c_str() : nullptr);
    runtime->transformState[0] = int32_t(reader.viewNumbers[0]);
    runtime->transformState[1] = int32_t(reader.viewNumbers[1]);
    runtime->transformState[2] = reader.viewFlag ? 1 : 0;
    replaceText(record, &runtime->selectedNode, reader.selectedNode ? reader.selectedNode->c_str() : nullptr);
    return 0;
}

// What an action works with: the rows before it, the page and the page state.
struct ActionRun {
    TFReportRecord* record;
    TFHtmlGenRuntime* runtime;
    int32_t rows;
    int32_t page;          // the rows a page shows
    int32_t pageSize;

    int32_t& first() { return runtime->firstRow; }
    ZVDbiTransaction* transaction() { return tfRetrievalOf(record)->transaction; }
    bool modify(const char16_t* request) {
        char16_t* error = tfModifyReport(record, request);
        if (!error) return true;
        tfReportTextFree(record, error);
        return false;
    }
    // Retrieves and commits the transaction when rows came back.
    int32_t retrieve() {
        const int32_t answer = tfDoRetrieve(record, 0, nullptr);
        if (ZVDbiTransaction* t = transaction(); t && tfRowCount(record) > 0) zvshrDbiCommit(t);
        return answer;
    }
};

int32_t appendRow(ActionRun& run) {
    if (!tfHasTabColumns(run.record)) return kRefused;
    const int32_t row = tfInsertRow(run.record, 0, TF_BUFFER_PRIMARY, 0);
    if (row > 0) tfRecalcGroups(run.record);
    const int32_t product = run.pageSize * std::max(run.record->rowsPerDetail, 1);
    const int32_t lastPage = run.rows - product + 1;
    run.first() = lastPage >= 1 && run.pageSize >= 1 ? lastPage : 0;
    return row;
}

// The page's action row (the row its row entry's keys found, else the row it named);
// none, or one past the rows, is no row to delete.
int32_t deleteRow(ActionRun& run) {
    if (!tfHasTabColumns(run.record)) return kRefused;
    const int32_t target = run.runtime->actionRow + 1;
    if (target < 1 || target > run.rows) return kBadContext;
    const int32_t answer = tfDeleteRow(run.record, target, 0);
    const int32_t left = tfRowCount(run.record);
    if (run.first() > left - 1) run.first() = std::max(left - 1, 0);
    return answer;
}

int32_t insertRow(ActionRun& run) {
    if (!tfHasTabColumns(run.record)) return kRefused;
    const int32_t actionRow = run.runtime->actionRow;
    // Without a row the new one is appended; a row past the rows is none to insert before.
    if (actionRow < -1 || actionRow >= run.rows) return kBadContext;
    const int32_t row = tfInsertRow(run.record, actionRow + 1, TF_BUFFER_PRIMARY, 0);
    if (row > 0) tfRecalcGroups(run.record);
    return row;
}

int32_t sortRows(ActionRun& run) {
    // A posted sort names columns and their orders; an expression from the page would
    // be evaluated for every row, so it is refused.
    const char16_t* text = run.runtime->sortText;
    if (!tfIsColumnSortSpec(run.record->table, text)) return kBadContext;
    const int32_t set = DS_SetSort(run.record, text);
    if (set != 1) return set;
    const int32_t answer = DS_Sort(run.record);
    tfRecalcGroups(run.record);
    return answer;
}

// The update commits what it sent and rolls back what failed; after a success the rows
// are read again and the page stays where it was.
int32_t update(ActionRun& run) {
    if (!tfHasTabColumns(run.record)) return kRefused;
    if (inQueryMode(run.record)) return 0;
    if (!run.record->table || !run.record->table->updateTable) return kRefused;
    tfAcceptTextAndClear(run.record);
    const int32_t answer = tfDoUpdate(run.record, 0, 0);
    ZVDbiTransaction* t = run.transaction();
    if (answer < 0) {
        if (t) zvshrDbiRollback(t);
        return answer;
    }
    if (t) zvshrDbiCommit(t);
    const int32_t first = run.first();
    run.retrieve();
    run.first() = first;
    return 1;
}

int32_t perform(ActionRun& run, int word) {
    int32_t& first = run.first();
    switch (word) {
    case TF_WEB_APPENDROW: return appendRow(run);
    case TF_WEB_DELETEROW: return deleteRow(run);
    case TF_WEB_INSERTROW: return insertRow(run);
    case TF_WEB_PAGEFIRST:
        if (first != -1) first = 0;
        return 0;
    case TF_WEB_PAGELAST:
        first = run.rows - run.page > 0 && run.page > 0 ? run.rows - run.page : 0;
        return 0;
    case TF_WEB_PAGENEXT: {
        // A report that has shown no page yet steps from its first page.
        const int32_t from = std::max(first, 0);
        if (from + run.page < run.rows) first = run.page > 0 ? from + run.page : 0;
        return 0;
    }
    case TF_WEB_PAGEPRIOR:
        first = first - run.page > 0 && run.page > 0 ? first - run.page : 0;
        return 0;
    case TF_WEB_QUERYCLEAR: return run.modify(u"Tabulaform.QueryClear = yes ") ? 0 : kModifyRefused;
    case TF_WEB_QUERYMODEON:
        return run.modify(inQueryMode(run.record) ? u"Tabulaform.QueryMode = 'no' " : u"Tabulaform.QueryMode = 'yes' ")
                   ? 0
                   : kModifyRefused;
    case TF_WEB_QUERYSORTON: {
        if (!run.modify(u"Tabulaform.QueryMode = 'yes' ")) return kModifyRefused;
        const bool sortOn = (run.record->state2 & TF_STATE2_QUERYSORT) != 0;
        return run.modify(sortOn ? u"Tabulaform.QuerySort = no " : u"Tabulaform.QuerySort = yes ") ? 0 : kModifyRefused;
    }
    case TF_WEB_RETRIEVE:
        if (first == -1 || inQueryMode(run.record)) return 0;
        return run.retrieve();
    case TF_WEB_SORT: return sortRows(run);
    case TF_WEB_UPDATE: return update(run);
    default: return kBadContext;   // the words of context entries, and words outside the table
    }
}

}  // namespace

int32_t tfApplyHTMLAction(TFReportRecord* record, const char16_t* action, const char16_t* context) {
    TFWebBlockRecord* block = tfEnsureWebBlockRecord(record, TF_WEB_HTMLGEN);
    TFHtmlGenRuntime* runtime = block ? block->runtime : nullptr;
    if (!runtime) return kBadContext;
    const int32_t pageSize = tfWebCachedPageSize(record);
    const bool named = action && *action;
    const int word = named ? tfWebActionWord(action) : -1;

    int32_t result = 0;
    if (word != TF_WEB_RETRIEVE && context && *context) result = readContext(record, runtime, context);

    if (named && result == 0 && tfEventWanted(record, 1, kHtmlActionEventBit)) {
        tfSetEventArg(record, 0, reinterpret_cast<uintptr_t>(action));
        if (tfNotifyOwner(record, kHtmlActionEvent) == 1) result = kOwnerRefused;
    }

    if (named && result == 0) {
        const int32_t perDetail = std::max(record->rowsPerDetail, 1);
        ActionRun run{record, runtime, tfRowCount(record),
                      record->processing == kLabelStyle ? perDetail : pageSize * perDetail, pageSize};
        result = perform(run, word);
    }

    zvshrPoolFree(record->heap, runtime->sortText);
    runtime->sortText = nullptr;
    runtime->actionWord = 0;
    return result;
}
