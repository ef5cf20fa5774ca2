/*
 * Reading an attribute value from Modify text and putting it in place (see
 * modify_attr.h).
 */
#include "model/modify_attr.h"

#include <string>

#include "base/operator_token.h"
#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/modify_context.h"
#include "model/report_record.h"

namespace {

// A number token of the classes, with a "-" operator before it joined to its text;
// empty (nothing consumed) when none is there.
std::u16string readNumber(TFModifyContext* ctx, bool anyNumber) {
    ZVLexer* lx = ctx->lexer;
    std::u16string sign = tfAcceptOperatorToken(lx, ctx->heap, u"-") ? u"-" : u"";
    for (int cls : {ZV_TOKEN_INTEGER, ZV_TOKEN_REAL, ZV_TOKEN_DECIMAL}) {
        if (cls != ZV_TOKEN_INTEGER && !anyNumber) break;
        ZVRefString* n = zvshrLexNextToken(lx, cls);
        if (!n) continue;
        std::u16string text = sign + n->text;
        zvshrRefStringRelease(ctx->heap, n);
        return text;
    }
    return sign;   // a lone "-" is no number; the caller finds no value
}

// A yes/no word as the text the kind compiles; empty when the word does not fit.
std::u16string wordValue(const char16_t* word, int kind) {
    bool yes = _wcsicmp(word, u"yes") == 0;
    bool no = _wcsicmp(word, u"no") == 0;
    bool isTrue = _wcsicmp(word, u"true") == 0;
    bool isFalse = _wcsicmp(word, u"false") == 0;
    if (kind == TF_ATTR_TEXT) return yes || no ? std::u16string(word) : u"";
    if (kind == TF_ATTR_BOOLEAN) return yes || no || isTrue || isFalse ? std::u16string(word) : u"";
    if (kind == TF_ATTR_NUMBER || kind == TF_ATTR_WHOLE) {
        if (yes || isTrue) return u"1";
        if (no || isFalse) return u"0";
    }
    return u"";
}

} // namespace

TFAttrValue* tfModifyAttrValue(TFModifyContext* ctx, int* err, int kind) {
    std::u16string text;
    if (kind == TF_ATTR_WHOLE || kind == TF_ATTR_NUMBER) text = readNumber(ctx, kind == TF_ATTR_NUMBER);
    if (text.empty() || text == u"-") {
        if (text == u"-") {
            *err = 1;
            return nullptr;
        }
        if (ZVRefString* s = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_STRING)) {
            text = s->text;
            zvshrRefStringRelease(ctx->heap, s);
        } else if (ZVRefString* w = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD)) {
            text = wordValue(w->text, kind);
            zvshrRefStringRelease(ctx->heap, w);
            if (text.empty()) {
                *err = 1;
                return nullptr;
            }
        } else {
            *err = 1;
            return nullptr;
        }
    }
    TFExprContext* expr = ctx->exprContext;
    expr->text = text.c_str();
    char16_t error[TF_EXPR_ERROR_SIZE] = {};
    bool split = kind != TF_ATTR_ANY;
    TFAttrValue* value = tfCompileExpr(expr, kind, split, error);
    expr->text = nullptr;
    if (!value) {
        *err = 1;
        return nullptr;
    }
    if (tfAttrHasExpr(value)) ctx->record->flags |= TF_RECORD_ATTR_EXPRESSIONS;
    return value;
}

void tfReplaceAttrValue(ZVHeap* heap, TFAttrValue** slot, TFAttrValue* value) {
    TFAttrValue* old = *slot;
    *slot = value;
    if (old && old != value) tfFreeExpr(heap, old);
}

int tfModifyReplaceAttrValue(TFModifyContext* ctx, int kind, uint16_t unit, TFAttrValue** slot) {
    int err = 0;
    TFAttrValue* value = tfModifyAttrValue(ctx, &err, kind);
    if (err || !value) return 1;
    if (unit) value->unit = unit;
    tfReplaceAttrValue(ctx->heap, slot, value);
    ctx->repaint = 1;   // what the value drew is drawn again, wherever it shows
    return 0;
}
