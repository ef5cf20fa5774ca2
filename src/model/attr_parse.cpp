/*
 * Reading and sharing of attribute values in a definition read (see attr_parse.h).
 */
#include "model/attr_parse.h"

#include "expr/attr_value.h"
#include "expr/deferred_compile.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "expr/expr_sharing.h"
#include "model/definition_readers.h"
#include "model/parse_context.h"
#include "model/report_record.h"

// Turns attribute text into values through the one expression context of the parse, either
// compiled at once or deferred when compiling fails. The context only borrows the text: it is set
// before compiling and cleared before returning, because tfParseAttrExpr frees its string right
// afterwards. Sharing is a separate step that callers make with the finished value.
TFAttrValue* tfCompileAttrText(TFParseContext* ctx, const char16_t* text, int kind) {
    TFExprContext* expr = ctx->exprContext;
    expr->text = text;
    bool split = kind != TF_ATTR_NUMBER && kind != TF_ATTR_ANY;
    char16_t error[TF_EXPR_ERROR_SIZE] = {};
    TFAttrValue* value = tfCompileExpr(expr, kind, split, error);
    if (!value) value = tfDeferAttr(expr, ctx->deferredAttrs, kind);
    if (split && tfAttrHasExpr(value)) ctx->record->flags |= TF_RECORD_ATTR_EXPRESSIONS;
    expr->text = nullptr;
    return value;
}

TFAttrValue* tfParseAttrExpr(TFParseContext* ctx, int* err, int kind) {
    char16_t* text = tfParseString(ctx);
    if (!text) {
        *err = 1;
        return nullptr;
    }
    TFAttrValue* value = tfCompileAttrText(ctx, text, kind);
    zvshrPoolFree(ctx->heap, text);
    return value;
}

TFAttrValue* tfParseRegisterExpr(TFParseContext* ctx, TFAttrValue* value) {
    return tfShareExpr(ctx->exprSharing, value);
}
