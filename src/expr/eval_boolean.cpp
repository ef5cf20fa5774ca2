/*
 * tfEvalBoolean and tfEvalCaseBranch: conditions and choices. Comparisons of every
 * type family, the logic operators, between, in, like, isnull and the is-functions,
 * and the branch selection of case. A null operand makes a condition false; there is
 * no null boolean. Every result is 0 or 1, so NOT and AND only ever see those.
 * Conditions short-cut: what the result does not need is not evaluated.
 */
#include "expr/eval_report.h"
#include "expr/attr_value.h"
#include "expr/builtin_convert.h"
#include "expr/builtin_date.h"
#include "expr/builtin_text.h"
#include "expr/eval_support.h"
#include "expr/like_match.h"
#include "expr/value_compare.h"

namespace {

// These three casts check nothing: the opcode must already have shown that the node has that
// shape.
const TFExprNode* operand(const TFExprNode* n) { return static_cast<const TFExprUnary*>(n)->operand; }
const TFExprBinary* binary(const TFExprNode* n) { return static_cast<const TFExprBinary*>(n); }
const TFExprTernary* ternary(const TFExprNode* n) { return static_cast<const TFExprTernary*>(n); }

TFDateTime dateOf(const TFExprNode* n, const TFEvalContext* ctx) {
    TFDateTime d;
    tfEvalDateTime(&d, n, ctx);
    return d;
}

// The value of each family as the comparisons need it, with its exact order.
struct NumberFamily {
    using Value = double;
    static Value eval(const TFExprNode* n, const TFEvalContext* ctx) { return tfEvalDouble(n, ctx); }
    static bool isNull(const Value& v) { return tfNumberIsNull(v); }
    static int order(const Value& a, const Value& b) { return tfExactOrderNumbers(a, b); }
};
struct DecimalFamily {
    using Value = TFDecimal;
    static Value eval(const TFExprNode* n, const TFEvalContext* ctx) { return tfEvalAsDecimal(n, ctx); }
    static bool isNull(const Value& v) { return tfDecimalIsNull(v); }
    static int order(const Value& a, const Value& b) { return tfExactOrderDecimals(a, b); }
};
struct DateFamily {
    using Value = TFDateTime;
    static Value eval(const TFExprNode* n, const TFEvalContext* ctx) { return dateOf(n, ctx); }
    static bool isNull(const Value& v) { return tfDateIsNull(v); }
    static int order(const Value& a, const Value& b) { return tfExactOrderDates(a, b); }
};
struct TimeFamily {
    using Value = TFDateTime;
    // Times are evaluated exactly as dates are. The two families differ only in which null test
    // and which order they apply to the same TFDateTime.
    static Value eval(const TFExprNode* n, const TFEvalContext* ctx) { return dateOf(n, ctx); }
    static bool isNull(const Value& v) { return tfTimeIsNull(v); }
    static int order(const Value& a, const Value& b) { return tfExactOrderTimes(a, b); }
};
// Texts are held as evaluated blocks (not views) so that a value outlives the
// evaluation of the next operand.
struct TextValue {
    const TFEvalContext* ctx = nullptr;
    ZVRefString* block = nullptr;
    TextValue() = default;
    TextValue(const TFEvalContext* c, ZVRefString* b) : ctx(c), block(b) {}
    // Clearing the source's block leaves a single owner, so the block is dropped once.
    TextValue(TextValue&& o) noexcept : ctx(o.ctx), block(o.block) { o.block = nullptr; }
    TextValue& operator=(TextValue&& o) noexcept {
        // The swap hands this object's old block to the source, whose destructor then drops it.
        std::swap(ctx, o.ctx);
        std::swap(block, o.block);
        return *this;
    }
    ~TextValue() {
        // A default-constructed value has no context and nothing to drop.
        if (ctx)
            tfEvalDropText(ctx, block);
    }
};
struct TextFamily {
    using Value = TextValue;
    // The count that tfEvalString gives its caller passes to the TextValue, which drops it at the
    // end of its scope, on early returns as well.
    static Value eval(const TFExprNode* n, const TFEvalContext* ctx) { return TextValue(ctx, tfEvalString(n, ctx)); }
    static bool isNull(const Value& v) { return v.block == nullptr; }
    static int order(const Value& a, const Value& b) { return tfExactOrderTexts(tfTextOf(a.block), tfTextOf(b.block)); }
};

// This relies on each run of six comparison opcodes following the order of TFCompareOp: text
// opcode 8 with first 6 gives 2, the same operator as number opcode 2 with first 0. Reordering
// either side would silently change the operators.
TFCompareOp compareOp(int opcode, int first) { return TFCompareOp(opcode - first); }

int16_t compareNumbers(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFExprBinary* b = binary(n);
    return tfCompareNumbers(compareOp(n->opcode, 0), tfEvalDouble(b->left, ctx), tfEvalDouble(b->right, ctx));
}

// The text, time, date and decimal comparisons; the number ones are answered by
// evaluate itself.
int16_t compare(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFExprBinary* b = binary(n);
    int op = n->opcode;
    // evaluateOther passes only 6 to 23 and 286 to 291, so testing upper bounds is enough: 6 to 11
    // are texts, 12 to 17 times, 18 to 23 dates, and what remains is decimal.
    if (op <= 11) {
        TFTextOperand l(b->left, ctx);
        TFTextOperand r(b->right, ctx);
        // The report's exactTextCompare setting matters only to these operators. Between, in and
        // case order texts through TextFamily, which does not consult it.
        return tfCompareTexts(compareOp(op, 6), l.view(), r.view(), ctx->report->exactTextCompare);
    }
    if (op <= 17)
        return tfCompareTimes(compareOp(op, 12), dateOf(b->left, ctx), dateOf(b->right, ctx));
    if (op <= 23)
        return tfCompareDates(compareOp(op, 18), dateOf(b->left, ctx), dateOf(b->right, ctx));
    TFDecimal l = tfEvalAsDecimal(b->left, ctx);
    TFDecimal r = tfEvalAsDecimal(b->right, ctx);
    return tfCompareDecimals(compareOp(op, TF_OP_DECIMAL_LT), l, r);
}

template <class Family>
int16_t between(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFExprTernary* t = ternary(n);
    // Each operand is tested for null before the next is evaluated, so a null tested value costs
    // no evaluation of the bounds.
    typename Family::Value x = Family::eval(t->first, ctx);
    if (Family::isNull(x))
        return 0;
    typename Family::Value low = Family::eval(t->second, ctx);
    if (Family::isNull(low))
        return 0;
    typename Family::Value high = Family::eval(t->third, ctx);
    if (Family::isNull(high))
        return 0;
    // Both ends are included: 3 between 3 and 5 is true. Bounds given in reverse are not swapped,
    // so 4 between 5 and 3 is false.
    return tfOrderSatisfies(TF_COMPARE_LE, Family::order(low, x)) &&
           tfOrderSatisfies(TF_COMPARE_LE, Family::order(x, high));
}

template <class Family>
int16_t in(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFExprBinary* b = binary(n);
    typename Family::Value x = Family::eval(b->left, ctx);
    // A null on the left is never found, even in a list that holds a null. A right side that is
    // not a value list gives false too, which also protects the cast below.
    if (Family::isNull(x) || b->right == nullptr || b->right->opcode != TF_OP_VALUE_LIST)
        return 0;
    const auto* list = static_cast<const TFExprValueList*>(b->right);
    for (uint16_t i = 0; i < list->count; ++i) {
        typename Family::Value v = Family::eval(list->items()[i], ctx);
        // A null item is skipped and does not end the search, so 1 in (null, 1) is true. Items
        // after the first match are not evaluated.
        if (!Family::isNull(v) && Family::order(x, v) == 0)
            return 1;
    }
    return 0;
}

// text like pattern [escape]: a column's text is matched where it is kept, in either
// form.
template <class Text>
int16_t likeOf(const Text& text, const TFExprTernary* t, const TFEvalContext* ctx) {
    // The callers have already found the text to be present, so pattern and escape are evaluated
    // only when there is something to match.
    TFTextOperand pattern(t->second, ctx);
    if (t->third == nullptr)
        return tfLike(text, pattern.view());
    TFTextOperand escape(t->third, ctx);
    return tfLike(text, pattern.view(), escape.view());
}

[[gnu::noinline]] int16_t like(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFExprTernary* t = ternary(n);
    // A plain column takes this shorter path, which gives likeOf the column's units directly
    // instead of going through a text operand. Both paths answer 0 for a null text.
    if (t->first != nullptr && t->first->opcode == TF_OP_COLUMN_TEXT) {
        const TFTextUnits text = tfEvalColumnText(static_cast<const TFExprColumnRef*>(t->first), ctx);
        return text ? likeOf(text, t, ctx) : 0;
    }
    TFTextOperand text(t->first, ctx);
    return text.view() ? likeOf(text.view(), t, ctx) : 0;
}

int16_t isNull(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFExprNode* a = operand(n);
    switch (n->opcode) {
    case 151:
        // Opcode 151 serves several operand types, so the operand's result type picks the null
        // test. A boolean is never null, and the answer is 0 without evaluating it.
        if (tfExprResultType(a) == TF_TYPE_DECIMAL)
            return tfDecimalIsNull(tfEvalAsDecimal(a, ctx));
        if (tfExprResultType(a) == TF_TYPE_BOOLEAN)
            return 0;
        return tfNumberIsNull(tfEvalDouble(a, ctx));
    case 152: {
        TFTextOperand s(a, ctx);
        return !s.view();
    }
    default: {
        TFDateTime d = dateOf(a, ctx);
        // The value counts as null only when both halves are: a date without a time, or a time
        // without a date, is not null.
        return tfDateIsNull(d) && tfTimeIsNull(d);
    }
    }
}

template <class Fn>
int16_t ofText(const TFExprNode* n, const TFEvalContext* ctx, Fn fn) {
    TFTextOperand s(operand(n), ctx);
    return fn(s.view()) ? 1 : 0;
}

int16_t attrBoolean(const TFAttrValue* a, const TFEvalContext* ctx) {
    // Without an expression the attribute is a constant, and only a boolean attribute can be true
    // then. A TF_OP_ATTR_ANY constant answers 0 whatever it holds.
    if (a->expr == nullptr)
        return a->opcode == TF_OP_ATTR_BOOLEAN && a->constant.boolean ? 1 : 0;
    return tfEvalBoolean(a->expr, ctx);
}

// Every node but the number comparisons, the logic operators, like and the attributes
// that evaluate answers itself; kept apart so that the common nodes pay for no more
// than they use.
[[gnu::noinline]] int16_t evaluateOther(const TFExprNode* n, const TFEvalContext* ctx) {
    int op = n->opcode;
    if ((op >= 6 && op <= 23) || (op >= 286 && op <= 291))
        return compare(n, ctx);
    switch (op) {
    case TF_OP_TEXT_COLUMN_EQ_CONST: {
        const TFExprBinary* b = binary(n);
        TFTextOperand item(b->left, ctx);
        // The right side must be a text constant node: its block is read straight from the node
        // and not evaluated, so there is no count to drop.
        const ZVRefString* constant = static_cast<const TFExprText*>(b->right)->text;
        if (!item.view() || constant == nullptr)
            return 0;
        return tfTextItemEqualsConstant(item.view(), constant->text);
    }
    case 146: {
        TFTextOperand s(binary(n)->left, ctx);
        TFTextOperand p(binary(n)->right, ctx);
        return tfFnMatch(s.view(), p.view());
    }
    case 149: return ofText(n, ctx, tfFnIsNumber);
    case 150: return ofText(n, ctx, tfFnIsTime);
    case 154: return ofText(n, ctx, tfFnIsDate);
    case 151:
    case 152:
    case 153: return isNull(n, ctx);
    case TF_OP_IN: return in<NumberFamily>(n, ctx);
    case 251: return in<TextFamily>(n, ctx);
    case 252: return in<DateFamily>(n, ctx);
    case 253: return in<TimeFamily>(n, ctx);
    case 333: return in<DecimalFamily>(n, ctx);
    case TF_OP_BETWEEN: return between<NumberFamily>(n, ctx);
    case 255: return between<TextFamily>(n, ctx);
    case 256: return between<DateFamily>(n, ctx);
    case 257: return between<TimeFamily>(n, ctx);
    case 334: return between<DecimalFamily>(n, ctx);
    default: {
        // The answer starts at 0, so an opcode for which tfEvalReportBoolean writes nothing is
        // false.
        int16_t bound = 0;
        tfEvalReportBoolean(n, ctx, &bound);
        return bound;
    }
    }
}

int16_t evaluate(const TFExprNode* n, const TFEvalContext* ctx) {
    const int op = n->opcode;
    if (op >= 0 && op <= 5)
        return compareNumbers(n, ctx);
    switch (op) {
    // Operands go through tfEvalBoolean and not evaluate, so a missing operand counts as false and
    // every answer is 0 or 1. The right side is evaluated only when the left has not settled the
    // result.
    case TF_OP_AND: return tfEvalBoolean(binary(n)->left, ctx) ? tfEvalBoolean(binary(n)->right, ctx) : 0;
    case TF_OP_OR: return tfEvalBoolean(binary(n)->left, ctx) ? 1 : tfEvalBoolean(binary(n)->right, ctx);
    // Since a null makes the inner condition false, its negation is true: NOT around a between
    // whose tested value is null answers 1. Rewriting NOT between as two outer comparisons would
    // change that result.
    case TF_OP_NOT: return tfEvalBoolean(operand(n), ctx) ? 0 : 1;
    case TF_OP_LIKE: return like(n, ctx);
    case TF_OP_ATTR_BOOLEAN:
    case TF_OP_ATTR_ANY: return attrBoolean(static_cast<const TFAttrValue*>(n), ctx);
    default: return evaluateOther(n, ctx);
    }
}

// Whether a when item matches the tested value.
template <class Family>
bool itemMatches(const TFExprNode* item, const typename Family::Value& x, const TFEvalContext* ctx) {
    if (item == nullptr)
        return false;
    // A range item includes both ends. A null bound makes only this item fail, and the search goes
    // on with the next one.
    if (item->opcode == TF_OP_WHEN_RANGE) {
        typename Family::Value low = Family::eval(binary(item)->left, ctx);
        if (Family::isNull(low))
            return false;
        typename Family::Value high = Family::eval(binary(item)->right, ctx);
        if (Family::isNull(high))
            return false;
        return tfOrderSatisfies(TF_COMPARE_LE, Family::order(low, x)) &&
               tfOrderSatisfies(TF_COMPARE_LE, Family::order(x, high));
    }
    // An item that is neither a range nor one of the comparison opcodes below is itself the value,
    // tested for equality.
    TFCompareOp op = TF_COMPARE_EQ;
    const TFExprNode* valueNode = item;
    switch (item->opcode) {
    case 263: op = TF_COMPARE_EQ; break;
    case 264: op = TF_COMPARE_GE; break;
    case 265: op = TF_COMPARE_GT; break;
    case 266: op = TF_COMPARE_LE; break;
    case 267: op = TF_COMPARE_LT; break;
    case 268: op = TF_COMPARE_NE; break;
    default: break;
    }
    // Only the comparison items wrap their value in an operand. A bare value node must not be
    // unwrapped, since it may not be a unary node at all.
    if (item->opcode >= 263 && item->opcode <= 268)
        valueNode = operand(item);
    typename Family::Value v = Family::eval(valueNode, ctx);
    if (Family::isNull(v))
        return false;
    // The tested value is on the left: for the item "> 10" and a tested 12, the order of 12
    // against 10 is positive and the item matches.
    return tfOrderSatisfies(op, Family::order(x, v));
}

template <class Family>
uint16_t selectBranch(const TFExprCase* c, const TFEvalContext* ctx) {
    // The tested value is evaluated once and kept for all the items. A null goes straight to else,
    // so no when item can catch it, not even a "not equal" one.
    typename Family::Value x = Family::eval(c->tested, ctx);
    if (Family::isNull(x))
        return TF_CASE_ELSE;
    // The first match wins, in branch order and then item order: with branches "1 to 5" and "5 to
    // 9", a tested 5 selects branch 0. Later items are not evaluated.
    for (uint16_t b = 0; b < c->count; ++b) {
        const TFExprValueList* list = c->branches()[b].values;
        // A branch without values can't be selected, but it keeps its number, so the answer still
        // indexes branches() directly.
        if (list == nullptr)
            continue;
        for (uint16_t i = 0; i < list->count; ++i)
            if (itemMatches<Family>(list->items()[i], x, ctx))
                return b;
    }
    // The count is 16 bits wide, so the highest branch number is 0xFFFE and TF_CASE_ELSE can't be
    // mistaken for a branch.
    return TF_CASE_ELSE;
}

}  // namespace

// Any nonzero answer is true: a boolean leaves here as 0 or 1 whatever produced it,
// so that NOT and AND never pass another value on.
int16_t tfEvalBoolean(const TFExprNode* n, const TFEvalContext* ctx) { return n && evaluate(n, ctx) != 0 ? 1 : 0; }

uint16_t tfEvalCaseBranch(const TFExprCase* c, const TFEvalContext* ctx) {
    if (c == nullptr)
        return TF_CASE_ELSE;
    // The type recorded in the case node picks the family for the tested value and all the items
    // alike. Any other type, boolean included, selects else without evaluating anything.
    switch (c->testedType) {
    case TF_TYPE_TEXT: return selectBranch<TextFamily>(c, ctx);
    case TF_TYPE_NUMBER: return selectBranch<NumberFamily>(c, ctx);
    case TF_TYPE_TIME: return selectBranch<TimeFamily>(c, ctx);
    case TF_TYPE_DATE: return selectBranch<DateFamily>(c, ctx);
    case TF_TYPE_DECIMAL: return selectBranch<DecimalFamily>(c, ctx);
    default: return TF_CASE_ELSE;
    }
}
