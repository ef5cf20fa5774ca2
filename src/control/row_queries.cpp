/*
 * The report's row queries (row_queries.h).
 */
#include "control/row_queries.h"

#include "rows/report_scope.h"
#include "expr/aggregate_store.h"
#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/group_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/paint.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/report_aggregates.h"
#include "rows/report_eval.h"
#include "rows/row.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"

namespace {

constexpr uint16_t kRichText = 7;

// The find expression of the text: the one kept when the text is the same, else a
// newly compiled one that replaces it. Null when the text does not compile.
TFAttrValue* findExpressionOf(TFReportRecord* record, const char16_t* text) {
    if (record->findText && wcscmp(record->findText, text) == 0) return record->findExpression;
    TFAttrValue* compiled = tfCompileReportExpr(record, text, TF_ATTR_ANY, false);
    if (!compiled) return nullptr;
    if (record->findExpression) tfFreeExpr(record->heap, record->findExpression);
    zvshrPoolFree(record->heap, record->findText);
    record->findExpression = compiled;
    record->findText = zvshrPoolStrDup(record->heap, text, 0);
    return compiled;
}

}  // namespace

int32_t tfFindRow(TFReportRecord* record, const char16_t* expression, int32_t start, int32_t end) {
    if (!expression) return -5;
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    TFAttrValue* condition = findExpressionOf(r, expression);
    if (!condition) return -5;
    TFDataBuffer* primary = tfBufferByKind(r->table, TF_BUFFER_PRIMARY);
    const int32_t count = primary ? int32_t(primary->rowCount()) : 0;
    if (count == 0 || (start > count && end > count)) return 0;
    auto clamp = [count](int32_t row) { return row - 1 < 0 ? 0 : row - 1 >= count ? count - 1 : row - 1; };
    int32_t row = clamp(start);
    const int32_t last = clamp(end);
    const int32_t step = row > last ? -1 : 1;
    TFEvalReport frame = tfReportEvalFrame(r);
    TFRecordServices services(r);
    frame.services = &services;
    TFReportRows items(primary);
    for (;; row += step) {
        TFEvalContext ctx{&frame, &items, row};
        if (tfEvalBoolean(condition, &ctx)) return row + 1 <= count ? row + 1 : 0;
        if (row == last) return 0;
    }
}

int32_t tfFindGroupChangeRow(TFReportRecord* record, int32_t row, int32_t level) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    TFDataBuffer* primary = tfBufferByKind(r->table, TF_BUFFER_PRIMARY);
    TFAggregateStores* stores = tfReportAggregates(r);
    if (!primary || !stores) return 0;
    TFEvalReport frame = tfReportEvalFrame(r);
    TFRecordServices services(r);
    frame.services = &services;
    TFReportRows items(primary);
    TFEvalContext ctx{&frame, &items, 0};
    const int16_t deepest = int16_t((level < 1 ? 1 : level) - 1);
    for (int32_t at = (row < 1 ? 1 : row) - 1; at < int32_t(primary->rowCount()); ++at)
        if (stores->StartsBreak(&ctx, deepest, at)) return at + 1;
    return 0;
}

int32_t tfNextModifiedRow(TFReportRecord* record, int32_t after, int32_t buffer) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r || after < 0 || (r->state1 & TF_STATE1_QUERYMODE) || buffer < 0 || buffer > 2) return -5;
    const TFDataBuffer* rows = tfBufferByKind(r->table, buffer);
    if (!rows) return 0;
    for (uint32_t i = uint32_t(after); i < rows->rowCount(); ++i)
        if (rows->row(i)->trailer.status & TF_ROW_MODIFIED) return int32_t(i) + 1;
    return 0;
}

int16_t tfRecalcGroups(TFReportRecord* record) {
    if (record->processing == kRichText) return -5;
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    if (!r->groups) return 0;
    tfRecalcAggregatesDeferred(r);
    if (r->window) {
        InvalidateRect(r->window, nullptr, TRUE);
        UpdateWindow(r->window);
    }
    return 0;
}

int32_t tfGetDeletedCount(TFReportRecord* record) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    return r && r->table ? int32_t(tfDeleteRowCount(r->table)) : 0;
}
