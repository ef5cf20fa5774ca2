/*
 * The crosstab's lists compiled in the source's context (see crosstab_lists.h).
 */
#include "crosstab/crosstab_lists.h"

#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_record.h"

TFAttrValue* tfCrosstabCompileList(TFReportRecord* report, const char16_t* text) {
    if (text == nullptr || *text == 0 || report->exprContext == nullptr) return nullptr;
    TFExprContext* ctx = report->exprContext;
    const char16_t* before = ctx->text;
    ctx->text = text;
    char16_t error[TF_EXPR_ERROR_SIZE] = {};
    TFAttrValue* compiled = tfCompileExpr(ctx, TF_ATTR_LIST, false, error);
    ctx->text = before;
    if (compiled != nullptr && compiled->itemCount == 0) {
        tfFreeExpr(report->heap, compiled);
        return nullptr;
    }
    return compiled;
}

namespace {

TFAttrValue* compileList(TFReportRecord* source, const TFAttrValue* list) {
    return list != nullptr ? tfCrosstabCompileList(source, list->text) : nullptr;
}

} // namespace

TFCrosstabCompiledLists::TFCrosstabCompiledLists(TFReportRecord* source, const TFCrosstabRecord* crosstab)
    : source_(source) {
    lists_.columns = compileList(source, crosstab->columns);
    lists_.values = compileList(source, crosstab->values);
    lists_.rows = compileList(source, crosstab->rows);
}

TFCrosstabCompiledLists::~TFCrosstabCompiledLists() {
    for (TFAttrValue* list : {lists_.columns, lists_.rows, lists_.values})
        if (list != nullptr) tfFreeExpr(source_->heap, list);
}
