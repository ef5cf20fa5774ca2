/*
 * The Describe and Modify engines (see request_engine.h). Modify marks the report
 * as being modified for the whole request, runs the clauses and then does once the
 * work the changes flagged: the report's width after destroyed objects, the sort of
 * the rows after new sort keys, the groups and aggregates, the print metrics, label
 * layout, column sheet and layout pass, and last the repaint of the window, which is
 * updated before the request answers.
 */
#include "definition/request_engine.h"

#include <string>

#include "db/retrieve_road.h"
#include "definition/report_width.h"
#include "definition/request_items.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/list.h"
#include "model/describe_context.h"
#include "model/modify_context.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/rows_changed.h"
#include "model/sheet_change_scope.h"
#include "model/table_block.h"
#include "model/view_hooks.h"
#include "model/window_repaint.h"
#include "objects/sparse_columns.h"
#include "rows/edit_list.h"
#include "rows/row_hooks.h"
#include "rows/row_sort.h"

namespace {

// The work left by the clauses, in its fixed order: the report's width and its sparse
// objects after objects left it, the tab order and the column sheet after objects came
// or went, the rows sorted by changed sort keys, groups, the label copies made again,
// the layout pass, and last the repaint of the window when a change shows in it (unless its
// drawing is suspended).
void finishModify(TFModifyContext& ctx) {
    TFReportRecord* record = ctx.record;
    // New crosstab lists: the crosstab is built from its source rows again, its table
    // and its objects with it.
    if (ctx.crosstabChanged && record->reportObject && record->table) {
        tfBuildCrosstabRows(record);
        ctx.columnSheet = ctx.relayout = ctx.repaint = 1;
    }
    if (ctx.objectsDestroyed) {
        record->requestState |= TF_REQUEST_OBJECTS_DESTROYED;
        tfComputeReportWidth(record);
        tfResolveSparseColumns(record);
    }
    // The tab order holds only the column objects the report still has, in the order
    // of their tab sequences.
    if ((ctx.objectsDestroyed || ctx.columnSheet || ctx.tabOrder) && record->table && record->table->editObjects)
        tfRebuildTabOrder(record);
    // The sheet of a grid names its columns' objects: it follows those that came or went.
    if ((ctx.objectsDestroyed || ctx.columnSheet) && record->reportObject) record->reportObject->RebuildColumnSheet();
    else if (record->reportObject) record->reportObject->SyncColumnSheet(ctx.touchedObjects);
    {
        // A sort lays a shown report out when this batch closes, after the work below:
        // that pass is the one the request asked for, not a second.
        TFRowsChangeBatch batch(record);
        if (ctx.resort && record->table && tfSortPrimary(record) == 1) ctx.regroup = 1;
        if (ctx.regroup) tfRecalcAggregatesDeferred(record);
        if (ctx.label && record->reportObject) {
            record->reportObject->RemoveLabelCopies();
            record->reportObject->BuildLabelCopies();
        }
        if (ctx.printMetrics && record->reportObject) record->reportObject->ComputePrintMetrics();
        const bool passWaits =
            (record->layoutState & TF_LAYOUT_ROWS_CHANGED) && record->window && record->reportObject;
        // A layout pass brings the view's ranges up to date; a wider report without
        // one brings them itself.
        if (!passWaits && ctx.relayout && record->reportObject) record->reportObject->RunLayout(nullptr, false);
        else if (!passWaits && ctx.extentChanged && record->viewHooks) record->viewHooks->laidOut(record);
    }
    if (ctx.repaint) tfInvalidateReportWindow(record, nullptr);
    if (ctx.touchedObjects) zvshrListDestroy(ctx.touchedObjects);
    ctx.touchedObjects = nullptr;
}

char16_t* copyOnHeap(ZVHeap* heap, const char16_t* text) { return zvshrPoolStrDup(heap, text, 0); }

// The window shows what the request changed when it answers; not so a nested child,
// which paints inside its parent's window, nor a dynamic crosstab, whose next retrieve
// builds its rows again.
void showModified(TFReportRecord* record) {
    const bool dynamicCrosstab =
        tfIsDynamicCrosstab(record);
    if (!dynamicCrosstab && !(record->state2 & TF_STATE2_NESTED_CHILD)) tfUpdateReportWindow(record);
}

} // namespace

char16_t* tfModifyInternal(TFTabulaform* report, const char16_t* request) {
    if (!report || !request) return nullptr;
    TFReportRecord* record = report->record();
    ++record->objectGeneration;   // objects may come, go, move or resize
    uint32_t wasModifying = record->requestState & TF_REQUEST_IN_MODIFY;
    record->requestState |= TF_REQUEST_IN_MODIFY;
    record->requestState &= ~TF_REQUEST_OBJECTS_DESTROYED;
    TFModifyContext ctx{};
    ctx.heap = record->heap;
    ctx.group = zvshrPoolNewGroup(ctx.heap);
    zvshrPoolNameGroup(ctx.heap, ctx.group, u"tfModify");
    ctx.record = record;
    ctx.original = record;
    ctx.exprContext = record->exprContext;
    ctx.lexer = zvshrLexCreate(ctx.heap, ctx.group, request);
    {
        // What the clauses change in a grid's columns during print preview outlives it.
        const TFSheetChangeScope sheetChange(report);
        tfModifyItems(*report, ctx);
    }
    zvshrLexDestroy(ctx.lexer);
    ctx.lexer = nullptr;
    finishModify(ctx);
    char16_t* error = ctx.errorText[0] ? copyOnHeap(record->heap, ctx.errorText) : nullptr;
    zvshrPoolFreeGroup(ctx.heap, ctx.group);
    // A Modify run inside another (one per named object of a "*." clause) leaves the
    // painting to the outermost.
    if (!wasModifying) {
        showModified(record);
        record->requestState &= ~TF_REQUEST_IN_MODIFY;
    }
    return error;
}

namespace {

// Runs the Describe request; the context tells afterwards what the last item named.
char16_t* runDescribe(TFReportRecord* record, const char16_t* request, TFDescribeContext& ctx, int* status) {
    ctx.record = record;
    ctx.heap = record->heap;
    ctx.answer.heap = record->heap;
    ctx.group = zvshrPoolNewGroup(ctx.heap);
    zvshrPoolNameGroup(ctx.heap, ctx.group, u"Get_Describe");
    ctx.lexer = zvshrLexCreate(ctx.heap, ctx.group, request ? request : u"");
    *status = tfDescribeItems(*record->reportObject, ctx);
    zvshrLexDestroy(ctx.lexer);
    zvshrPoolFreeGroup(ctx.heap, ctx.group);
    return ctx.answer.text ? ctx.answer.text : copyOnHeap(record->heap, u"");
}

} // namespace

char16_t* tfGetDescribe(TFReportRecord* record, const char16_t* request) {
    if (!record || !record->reportObject) return nullptr;
    TFDescribeContext ctx{};
    int status = 0;
    return runDescribe(record, request, ctx, &status);
}

char16_t* tfDescribePath(TFReportRecord* record, const char16_t* path, uint16_t* failed, TFObjectRecord** object,
                         uint16_t* column) {
    if (failed) *failed = 1;
    if (object) *object = nullptr;
    if (column) *column = 0;
    if (!record || !record->reportObject) return nullptr;
    TFDescribeContext ctx{};
    int status = 0;
    char16_t* answer = runDescribe(record, path, ctx, &status);
    if (failed) *failed = status != 0;
    if (object) *object = ctx.object;
    if (column) *column = uint16_t(ctx.columnNumber);
    return answer;
}

char16_t* TFTabulaform::DescribeRequest(const char16_t* request) { return tfGetDescribe(record_, request); }

char16_t* tfModifyKeepModified(TFTabulaform* report, const char16_t* request) {
    TFReportRecord* record = report->record();
    char16_t* kept = report->DescribeRequest(u"tabulaform.syntax.modified");
    char16_t* answer = tfModifyInternal(report, request);
    if (kept) {
        const std::u16string restore = u"tabulaform.syntax.modified=" + std::u16string(kept);
        zvshrPoolFree(record->heap, tfModifyInternal(report, restore.c_str()));
        zvshrPoolFree(record->heap, kept);
    }
    return answer;
}
