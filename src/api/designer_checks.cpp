/*
 * The designer's checks of expressions it is about to store: compiled in a context of
 * the columns and computed fields the designer names, on a group of their own that
 * goes with the verdict.
 */
#include "tf_info.h"

#include "base/message_lookup.h"
#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"
#include "host/shr/list.h"
#include "host/shr/wstr.h"

#include <string>

namespace {

constexpr int16_t TF_MSG_EXPRESSION_NOT_VALID = 8;
constexpr int16_t TF_MSG_FILTER_AGGREGATE = 9;
constexpr int16_t TF_MSG_NOT_TRUE_FALSE = 96;

void putMessage(TFInfoCheck* check, int16_t id) {
    tfLoadString(id, check->error, int(std::size(check->error)));
}

void putText(TFInfoCheck* check, const char16_t* text) {
    wcsncpy(check->error, text, std::size(check->error) - 1);
    check->error[std::size(check->error) - 1] = 0;
}

// The check's text compiled for the attribute kind in the group (null when it does
// not compile, with the compiler's text in `error`).
TFAttrValue* compileIn(TFInfoCheck* check, ZVGroup group, int kind, char16_t* error) {
    TFExprContext* ctx = tfNewExprContext(check->heap, group);
    if (!ctx) return nullptr;
    for (uint16_t c = 0; c < check->columnCount; ++c)
        tfExprContextAddColumn(ctx, check->columns[c].name, check->columns[c].type, 0);
    for (uint16_t c = 0; c < check->computedCount && check->computed; ++c)
        tfExprContextAddComputedKind(ctx, check->computed[c].name, check->computed[c].type);
    ctx->text = check->text ? check->text : u"";
    TFAttrValue* value = tfCompileExpr(ctx, kind, false, error);
    tfFreeExprContext(ctx);
    return value;
}

void refuse(TFInfoCheck* check, const char16_t* error) {
    if (error[0]) putText(check, error);
    else putMessage(check, TF_MSG_EXPRESSION_NOT_VALID);
}

// Compiles the check's text for the attribute kind and answers what `decide` makes
// of the value (null when it did not compile) and the compiler's text.
template <class Decide>
int32_t compileAndDecide(TFInfoCheck* check, const char16_t* label, int kind, Decide&& decide) {
    if (!check || !check->heap) return 0;
    check->error[0] = 0;
    const ZVGroup group = zvshrPoolNewGroup(check->heap);
    zvshrPoolNameGroup(check->heap, group, label);
    char16_t error[TF_EXPR_ERROR_SIZE] = {};
    TFAttrValue* value = compileIn(check, group, kind, error);
    const int32_t verdict = decide(value, error);
    if (value) tfFreeExpr(check->heap, value);
    zvshrPoolFreeGroup(check->heap, group);
    return verdict;
}

}  // namespace

TF_EXPORT int32_t tfInfoVerifyCompute(TFInfoCheck* check) {
    return compileAndDecide(check, u"tfInfoVerifyCompute", TF_ATTR_ANY, [&](TFAttrValue* value, const char16_t* error) {
        if (value) return 1;
        refuse(check, error);
        return 0;
    });
}

TF_EXPORT int16_t tfInfoVerifyFilter(TFInfoCheck* check) {
    // Compiled as any type, so that an expression of another type is told apart from
    // one that does not compile.
    return int16_t(compileAndDecide(check, u"tfInfoVerifyFilter", TF_ATTR_ANY,
                                    [&](TFAttrValue* value, const char16_t* error) {
        if (!value) {
            refuse(check, error);
            return 0;
        }
        if (tfExprResultType(value->expr) != TF_TYPE_BOOLEAN) {
            putMessage(check, TF_MSG_NOT_TRUE_FALSE);
            return 0;
        }
        if (tfExprHasAggregate(value->expr)) {
            putMessage(check, TF_MSG_FILTER_AGGREGATE);
            return 0;
        }
        return 1;
    }));
}

TF_EXPORT ZVList* tfInfoVerifyStmt(TFInfoCheck* check) {
    ZVList* parts = nullptr;
    compileAndDecide(check, u"tfInfoVerifyStmt", TF_ATTR_LIST, [&](TFAttrValue* value, const char16_t* error) {
        if (!value) {
            refuse(check, error);
            return 0;
        }
        parts = zvshrListCreate(check->heap, check->group);
        for (uint16_t i = 0; parts && i < value->itemCount; ++i) {
            const char16_t* text = value->items[i] ? tfAttrText(value->items[i]) : nullptr;
            if (char16_t* copy = zvshrPoolStrDup(check->heap, text ? text : u"", check->group))
                zvshrListAppend(parts, copy);
        }
        return 1;
    });
    return parts;
}

TF_EXPORT TFAttrValue* tfInfoParseStmt(TFInfoCheck* check) {
    if (!check || !check->heap) return nullptr;
    check->error[0] = 0;
    // Compiled straight into the caller's group: the list is the caller's.
    char16_t error[TF_EXPR_ERROR_SIZE] = {};
    TFAttrValue* value = compileIn(check, check->group, TF_ATTR_LIST, error);
    if (!value) refuse(check, error);
    return value;
}
