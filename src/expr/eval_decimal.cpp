/*
 * tfEvalDecimal: 16-byte decimals, exact. Column items, constants, the decimal
 * attribute, computed fields, retrieval arguments, the decimal operators, abs, mod
 * and dec. Number constants, number attributes and number negation convert from
 * their double; text-typed nodes convert from their text; nothing else converts.
 */
#include "expr/eval_aggregate.h"
#include "expr/eval_report.h"
#include "expr/attr_value.h"
#include "expr/builtin_convert.h"
#include "expr/eval_support.h"

namespace {

const TFExprBinary* binary(const TFExprNode* n) { return static_cast<const TFExprBinary*>(n); }

using BinaryOp = int (*)(TFDecimal*, const TFDecimal*, const TFDecimal*);
using UnaryOp = int (*)(TFDecimal*, const TFDecimal*);

// Writes out only on success. A null operand or a nonzero status from op leaves it as
// tfEvalDecimal set it, which is null; the helpers below rely on the same preset.
void binaryDecimal(const TFExprNode* n, const TFEvalContext* ctx, BinaryOp op, TFDecimal* out) {
    TFDecimal a = tfDecimalNullValue(), b = tfDecimalNullValue();
    tfEvalDecimal(binary(n)->left, ctx, &a);
    tfEvalDecimal(binary(n)->right, ctx, &b);
    if (tfDecimalIsNull(a) || tfDecimalIsNull(b))
        return;
    // The operation works on its own variable, so whatever a failing op leaves behind does not
    // reach the caller.
    TFDecimal r = tfDecimalNullValue();
    if (op(&r, &a, &b) == 0)
        *out = r;
}

void unaryDecimal(const TFExprNode* n, const TFEvalContext* ctx, UnaryOp op, TFDecimal* out) {
    TFDecimal a = tfDecimalNullValue();
    tfEvalDecimal(static_cast<const TFExprUnary*>(n)->operand, ctx, &a);
    if (tfDecimalIsNull(a))
        return;
    TFDecimal r = tfDecimalNullValue();
    if (op(&r, &a) == 0)
        *out = r;
}

void fromDouble(double v, TFDecimal* out) {
    // The null number is itself carried in a double, so it has to be caught before the conversion;
    // out then keeps its decimal null.
    if (!tfNumberIsNull(v))
        zvshrDecimalFromDouble(out, v);
}

void attrDecimal(const TFAttrValue* a, const TFEvalContext* ctx, TFDecimal* out) {
    if (a->expr == nullptr) {
        // Without an expression only the decimal attribute is known to hold its constant in the
        // decimal member; the other attribute kind that comes here stays null.
        if (a->opcode == TF_OP_ATTR_DECIMAL)
            *out = a->constant.decimal;
        return;
    }
    // With an expression its result stands even when it is null. A number attribute differs:
    // attrNumber falls back to its constant in that case.
    tfEvalDecimal(a->expr, ctx, out);
}

void columnDecimal(const TFExprNode* n, const TFEvalContext* ctx, TFDecimal* out) {
    uint8_t kind;
    const void* item = tfEvalColumnItem(static_cast<const TFExprColumnRef*>(n), ctx, &kind);
    // The kind check guards the cast. A column that holds another kind reads as null rather than
    // being converted.
    if (item != nullptr && kind == TF_KIND_DECIMAL)
        *out = *static_cast<const TFDecimal*>(item);
}

void argumentDecimal(const TFExprNode* n, const TFEvalContext* ctx, TFDecimal* out) {
    const TFEvalArgument* arg = tfEvalFindArgument(ctx, static_cast<const TFExprArgumentRef*>(n)->index);
    // All four conditions are needed before the cast: the argument exists, is a single value
    // (count -1) and not an array, is not null, and is stored as a decimal.
    if (arg != nullptr && arg->count == -1 && arg->value != nullptr && arg->kind == TF_KIND_DECIMAL)
        *out = *static_cast<const TFDecimal*>(arg->value);
}

void computedDecimal(const TFExprNode* n, const TFEvalContext* ctx, TFDecimal* out) {
    const TFAttrValue* field = tfEvalFindComputedField(ctx, static_cast<const TFExprNamedRef*>(n)->name);
    // In scope through the nested evaluation, so fields that refer to one another stop with null
    // once the limit is exceeded.
    TFComputedFieldDepth depth;
    if (field != nullptr && !depth.exceeded())
        tfEvalDecimal(tfEvalComputedExpr(field), ctx, out);
}

}  // namespace

// Sets out to null before anything else, because the helpers write it only when they have a value.
// A null node is allowed and answers null, which lets callers pass optional operands unchecked.
void tfEvalDecimal(const TFExprNode* n, const TFEvalContext* ctx, TFDecimal* out) {
    *out = tfDecimalNullValue();
    if (n == nullptr)
        return;
    switch (n->opcode) {
    case TF_OP_COLUMN_DECIMAL: return columnDecimal(n, ctx, out);
    case TF_OP_CONST_DECIMAL: *out = static_cast<const TFExprDecimal*>(n)->value; return;
    case TF_OP_ATTR_DECIMAL:
    case TF_OP_ATTR_ANY: return attrDecimal(static_cast<const TFAttrValue*>(n), ctx, out);
    case TF_OP_DECIMAL_NEGATE: return unaryDecimal(n, ctx, zvshrDecimalNegate, out);
    case TF_OP_DECIMAL_MUL: return binaryDecimal(n, ctx, zvshrDecimalMultiply, out);
    case TF_OP_DECIMAL_ADD: return binaryDecimal(n, ctx, zvshrDecimalAdd, out);
    case TF_OP_DECIMAL_SUB: return binaryDecimal(n, ctx, zvshrDecimalSubtract, out);
    case TF_OP_DECIMAL_DIV: return binaryDecimal(n, ctx, zvshrDecimalDivide, out);
    case 324: return binaryDecimal(n, ctx, zvshrDecimalMod, out);
    case 310: return unaryDecimal(n, ctx, zvshrDecimalAbs, out);
    // The operand is simply evaluated as a decimal, and the conversion happens in the nested call:
    // a number constant takes the path through fromDouble, a text-typed operand the text
    // conversion at the end.
    case 284: return tfEvalDecimal(static_cast<const TFExprUnary*>(n)->operand, ctx, out);
    case 301: return computedDecimal(n, ctx, out);
    case 331: return argumentDecimal(n, ctx, out);
    case 317: {
        const auto* c = static_cast<const TFExprCase*>(n);
        uint16_t branch = tfEvalCaseBranch(c, ctx);
        const TFExprNode* result = branch == TF_CASE_ELSE ? c->elseResult : c->branches()[branch].result;
        // An absent else result is a null node here, and the nested call answers null for it.
        return tfEvalDecimal(result, ctx, out);
    }
    case 318: {
        const auto* t = static_cast<const TFExprTernary*>(n);
        return tfEvalDecimal(tfEvalBoolean(t->first, ctx) ? t->second : t->third, ctx, out);
    }
    case TF_OP_CONST_NUMBER:
    case TF_OP_ATTR_NUMBER:
    // These values pass through a double and carry only its precision. The two evaluators do not
    // call each other endlessly: tfEvalDouble answers these three opcodes itself, before it would
    // ask for a decimal.
    case TF_OP_NEGATE: return fromDouble(tfEvalDouble(n, ctx), out);
    default: break;
    }
    if (tfEvalIsAggregate(n)) {
        *out = tfEvalAggregateDecimal(n, ctx);
        return;
    }
    // True means the opcode belongs to the report, even when the answer is null, so the text
    // conversion below must not be tried after it.
    if (tfEvalReportDecimal(n, ctx, out))
        return;
    if (tfExprResultType(n) == TF_TYPE_TEXT) {
        TFTextOperand text(n, ctx);
        if (text.view())
            *out = tfFnDecOfText(text.view());
    }
}
