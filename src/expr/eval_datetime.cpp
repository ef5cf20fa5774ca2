/*
 * tfEvalDateTime: dates, times and datetimes in the host's 12-byte record. A date
 * has a null time part, a time a null date part; the null value has both parts null.
 */
#include "expr/eval_aggregate.h"
#include "expr/eval_report.h"
#include "expr/attr_value.h"
#include "expr/builtin_date.h"
#include "expr/eval_services.h"
#include "expr/eval_support.h"

namespace {

const TFExprNode* operand(const TFExprNode* n) { return static_cast<const TFExprUnary*>(n)->operand; }
const TFExprBinary* binary(const TFExprNode* n) { return static_cast<const TFExprBinary*>(n); }
const TFExprTernary* ternary(const TFExprNode* n) { return static_cast<const TFExprTernary*>(n); }

// Recursion into operands goes back through tfEvalDateTime rather than evaluate, so an absent
// operand (a null node pointer) reads as the null datetime instead of being dereferenced.
TFDateTime eval(const TFExprNode* n, const TFEvalContext* ctx) {
    TFDateTime d;
    tfEvalDateTime(&d, n, ctx);
    return d;
}

bool isDateKind(uint8_t kind) {
    return kind == TF_KIND_DATETIME || kind == TF_KIND_DATE || kind == TF_KIND_TIME;
}

TFDateTime column(const TFExprNode* n, const TFEvalContext* ctx) {
    uint8_t kind;
    const void* item = tfEvalColumnItem(static_cast<const TFExprColumnRef*>(n), ctx, &kind);
    // The stored kind decides whether the cast below is allowed: an item of a numeric or text
    // column is not a 12-byte record and must not be read as one. The kind is looked at only once
    // the item is known to exist.
    if (item == nullptr || !isDateKind(kind))
        return tfNullDateTime();
    return *static_cast<const TFDateTime*>(item);
}

TFDateTime constant(const TFExprNode* n) {
    TFDateTime d = static_cast<const TFExprDateTime*>(n)->value;
    // The node stores a full record whatever its literal was, so the opcode has to blank the half
    // that does not count: a date loses its time part, a time its date part. A datetime constant
    // keeps both.
    if (n->opcode == TF_OP_CONST_DATE)
        d.hour = TF_TIME_NULL_HOUR;
    else if (n->opcode == TF_OP_CONST_TIME)
        d.year = TF_DATE_NULL_YEAR;
    return d;
}

TFDateTime argument(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFEvalArgument* arg = tfEvalFindArgument(ctx, static_cast<const TFExprArgumentRef*>(n)->index);
    // Only a single value (count -1) answers. Any other count marks an array, which has no one
    // value to give and reads as null.
    if (arg == nullptr || arg->count != -1 || arg->value == nullptr || !isDateKind(arg->kind))
        return tfNullDateTime();
    return *static_cast<const TFDateTime*>(arg->value);
}

TFDateTime computed(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFAttrValue* field = tfEvalFindComputedField(ctx, static_cast<const TFExprNamedRef*>(n)->name);
    // The depth object stays in scope through the nested eval below. Once it reports that the
    // limit is exceeded, the field reads as null and its expression is not entered, which ends a
    // chain of computed fields that refer to each other.
    TFComputedFieldDepth depth;
    if (field == nullptr || depth.exceeded())
        return tfNullDateTime();
    return eval(tfEvalComputedExpr(field), ctx);
}

// The print job's time while the report prints, else null (the clock's time).
const TFDateTime* printJobTime(const TFEvalContext* ctx) {
    return ctx->report && ctx->report->services ? ctx->report->services->printJobTime() : nullptr;
}

template <class Fn>
TFDateTime ofText(const TFExprNode* n, const TFEvalContext* ctx, Fn fn) {
    // The operand must outlive the call, since fn reads a view of its text. A null text is not
    // filtered here but handed on to fn.
    TFTextOperand s(operand(n), ctx);
    return fn(s.view());
}

TFDateTime withNumber(const TFExprNode* n, const TFEvalContext* ctx,
                      TFDateTime (*fn)(const TFDateTime&, double)) {
    TFDateTime d = eval(binary(n)->left, ctx);
    double v = tfEvalDouble(binary(n)->right, ctx);
    // Only the number is tested; a null date goes on to fn as it is.
    return tfNumberIsNull(v) ? tfNullDateTime() : fn(d, v);
}

TFDateTime ofParts(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFExprTernary* t = ternary(n);
    double y = tfEvalDouble(t->first, ctx), m = tfEvalDouble(t->second, ctx), d = tfEvalDouble(t->third, ctx);
    if (tfNumberIsNull(y) || tfNumberIsNull(m) || tfNumberIsNull(d))
        return tfNullDateTime();
    return tfFnDateOfParts(y, m, d);
}

TFDateTime evaluate(const TFExprNode* n, const TFEvalContext* ctx) {
    switch (n->opcode) {
    case TF_OP_COLUMN_DATE:
    case TF_OP_COLUMN_TIME:
    case TF_OP_COLUMN_DATETIME: return column(n, ctx);
    case TF_OP_CONST_DATE:
    case TF_OP_CONST_TIME:
    case TF_OP_CONST_DATETIME: return constant(n);
    case TF_OP_ATTR_DATE:
    case TF_OP_ATTR_TIME:
    case TF_OP_ATTR_DATETIME:
    case TF_OP_ATTR_ANY: {
        const auto* a = static_cast<const TFAttrValue*>(n);
        // An attribute without an expression is null here; unlike a number attribute it has no
        // constant to fall back on.
        return a->expr ? eval(a->expr, ctx) : tfNullDateTime();
    }
    case 129: return withNumber(n, ctx, tfFnRelativeDate);
    case 135: return withNumber(n, ctx, tfFnRelativeTime);
    case 130: return tfFnToday(printJobTime(ctx));
    case 134: return tfFnNow(printJobTime(ctx));
    case 160: return ofText(n, ctx, tfFnDateOfText);
    case 161: return ofText(n, ctx, tfFnDateTimeOfText);
    case 162: return ofText(n, ctx, tfFnTimeOfText);
    case 176: return tfFnDateOf(eval(operand(n), ctx));
    case 178: return tfFnTimeOf(eval(operand(n), ctx));
    case 177: return ofParts(n, ctx);
    case 179: {
        TFDateTime d = eval(binary(n)->left, ctx);
        // The second argument is optional. It is tested here because eval would turn the missing
        // node into a null datetime, and the two-argument form would then run as if a null time
        // had been given.
        if (binary(n)->right == nullptr)
            return tfFnDateTimeOf(d);
        return tfFnDateTimeOf(d, eval(binary(n)->right, ctx));
    }
    case 202:
    case 203: {
        const TFExprTernary* t = ternary(n);
        // Only the chosen branch is evaluated, so host calls in the other one do not run.
        return eval(tfEvalBoolean(t->first, ctx) ? t->second : t->third, ctx);
    }
    case 206:
    case 207: return computed(n, ctx);
    case 241:
    case 242: return argument(n, ctx);
    case 260:
    case 261: {
        const auto* c = static_cast<const TFExprCase*>(n);
        uint16_t branch = tfEvalCaseBranch(c, ctx);
        // The else marker is not an index, so it has to be told apart before branches() is
        // subscripted. A missing else leaves the result pointer null, which reads as the null
        // datetime.
        const TFExprNode* result = branch == TF_CASE_ELSE ? c->elseResult : c->branches()[branch].result;
        return result ? eval(result, ctx) : tfNullDateTime();
    }
    default: {
        if (tfEvalIsAggregate(n))
            return tfEvalAggregateDateTime(n, ctx);
        // The return value of the report lookup is ignored on purpose: it leaves bound untouched
        // for an opcode it does not know, so the null set here becomes the answer.
        TFDateTime bound = tfNullDateTime();
        tfEvalReportDateTime(n, ctx, &bound);
        return bound;
    }
    }
}

}  // namespace

TFDateTime* tfEvalDateTime(TFDateTime* result, const TFExprNode* n, const TFEvalContext* ctx) {
    *result = n ? evaluate(n, ctx) : tfNullDateTime();
    return result;
}
