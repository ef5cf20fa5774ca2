/*
 * tfEvalDouble: numbers. Column items of every numeric kind, constants, number
 * attributes, computed fields, retrieval arguments, the arithmetic operators and
 * the built-in functions that answer numbers. Decimal-typed nodes are evaluated as
 * decimals and converted; nothing else converts.
 */
#include <charconv>
#include <cstring>

#include "expr/attr_value.h"
#include "expr/builtin_convert.h"
#include "expr/builtin_date.h"
#include "expr/builtin_numeric.h"
#include "expr/builtin_text.h"
#include "expr/builtin_text_bytes.h"
#include "expr/eval_aggregate.h"
#include "expr/eval_report.h"
#include "expr/eval_support.h"
#include "expr/number_ops.h"
#include "host/shr/number_text.h"

namespace {

constexpr double kNull = TF_NUMBER_NULL;
// Shared by the two buffers of numberOfText, so that the narrow copy can hold as many units as the
// normalized text.
constexpr size_t kNumberTextCapacity = 256;

double eval(const TFExprNode* n, const TFEvalContext* ctx) { return tfEvalDouble(n, ctx); }

const TFExprNode* operand(const TFExprNode* n) { return static_cast<const TFExprUnary*>(n)->operand; }
const TFExprBinary* binary(const TFExprNode* n) { return static_cast<const TFExprBinary*>(n); }
const TFExprTernary* ternary(const TFExprNode* n) { return static_cast<const TFExprTernary*>(n); }

template <class Fn>
double unaryNumber(const TFExprNode* n, const TFEvalContext* ctx, Fn fn) {
    double x = eval(operand(n), ctx);
    // fn is called only with a real number, so the built-ins used through this helper need no null
    // test of their own.
    return tfNumberIsNull(x) ? kNull : fn(x);
}

template <class Fn>
double binaryNumber(const TFExprNode* n, const TFEvalContext* ctx, Fn fn) {
    // Both operands are evaluated, left first, before either is tested: a null on the left does
    // not keep the right one from running.
    double a = eval(binary(n)->left, ctx);
    double b = eval(binary(n)->right, ctx);
    return tfNumberIsNull(a) || tfNumberIsNull(b) ? kNull : fn(a, b);
}

template <class Fn>
double textNumber(const TFExprNode* n, const TFEvalContext* ctx, Fn fn) {
    TFTextOperand s(operand(n), ctx);
    return s.view() ? fn(s.view()) : kNull;
}

template <class Fn>
double dateNumber(const TFExprNode* n, const TFEvalContext* ctx, Fn fn) {
    TFDateTime d;
    tfEvalDateTime(&d, operand(n), ctx);
    // A null date is passed on, not filtered. A date without a time and a time without a date are
    // each half null, and only fn knows which half it reads.
    return fn(d);
}

template <class Fn>
double twoDatesNumber(const TFExprNode* n, const TFEvalContext* ctx, Fn fn) {
    TFDateTime a, b;
    tfEvalDateTime(&a, binary(n)->left, ctx);
    tfEvalDateTime(&b, binary(n)->right, ctx);
    return fn(a, b);
}

// pos(s, t [, start]) and lastpos(s, t [, n]).
template <class Two, class Three>
double positionOf(const TFExprNode* n, const TFEvalContext* ctx, Two two, Three three) {
    const TFExprTernary* t = ternary(n);
    TFTextOperand s(t->first, ctx);
    TFTextOperand sought(t->second, ctx);
    if (!s.view() || !sought.view())
        return kNull;
    // An absent third argument and a null one differ: pos(s, t) searches with the default start,
    // while pos(s, t, n) with n null answers null.
    if (t->third == nullptr)
        return two(s.view(), sought.view());
    double from = eval(t->third, ctx);
    return tfNumberIsNull(from) ? kNull : three(s.view(), sought.view(), from);
}

// The text of a text attribute read as a number: the C form of the number text, 0
// for a text that is not a number.
double numberOfText(TFText text) {
    if (!text)
        return kNull;
    // The view need not end in a zero, and the normalizer takes a zero-terminated text, hence the
    // copy.
    std::u16string copy(*text);
    char16_t normal[kNumberTextCapacity];
    if (zvshrNumberTextNormalize(normal, kNumberTextCapacity, copy.c_str()) != 0)
        return 0;
    char narrow[kNumberTextCapacity];
    size_t len = 0;
    // One unit becomes one char, so lengths agree. A unit outside ASCII becomes a question mark,
    // where the number parse stops: a normalized 12 followed by such a unit still reads as 12. The
    // length is kept in len, so narrow needs no terminator.
    for (; normal[len] != 0 && len + 1 < kNumberTextCapacity; ++len)
        narrow[len] = normal[len] < 128 ? char(normal[len]) : '?';
    const char* begin = narrow;
    const char* end = narrow + len;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped first;
    // otherwise +5 would read as 0.
    while (begin < end && (*begin == ' ' || *begin == '+'))
        ++begin;
    double v = 0;
    // Covers a text that does not start with a number as well as one out of range for a double:
    // 1e999 gives 0. Characters after a valid number are not looked at.
    if (std::from_chars(begin, end, v).ec != std::errc())
        return 0;
    return v;
}

double attrNumber(const TFAttrValue* a, const TFEvalContext* ctx) {
    switch (a->opcode) {
    case TF_OP_ATTR_NUMBER: {
        double v = a->expr ? eval(a->expr, ctx) : kNull;
        // The constant stands in whenever the expression is missing or null. With constant 5, a
        // null expression gives 5, but an expression worth 0 gives 0, since zero is not null.
        return tfNumberIsNull(v) ? a->constant.number : v;
    }
    case TF_OP_ATTR_WHOLE: {
        double v = a->expr ? eval(a->expr, ctx) : kNull;
        // Only the constant is whole. An expression's result is returned unrounded, so 2.5 stays
        // 2.5.
        return tfNumberIsNull(v) ? double(a->constant.whole) : v;
    }
    case TF_OP_ATTR_TEXT: {
        // The text is evaluated into a string that must be dropped here. The number is worked out
        // before the drop because tfTextOf only views the string.
        ZVRefString* s = tfEvalString(a, ctx);
        double v = numberOfText(tfTextOf(s));
        tfEvalDropText(ctx, s);
        return v;
    }
    default:   // 247: the expression decides
        return a->expr ? eval(a->expr, ctx) : kNull;
    }
}

double argumentNumber(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFEvalArgument* arg = tfEvalFindArgument(ctx, static_cast<const TFExprArgumentRef*>(n)->index);
    // An array argument (count other than -1) has no single number and reads as null.
    if (arg == nullptr || arg->count != -1 || arg->value == nullptr)
        return kNull;
    // Only these two kinds convert. A text or date argument answers null even if its text looks
    // like a number.
    if (arg->kind == TF_KIND_NUMBER || arg->kind == TF_KIND_DECIMAL)
        return tfEvalItemToDouble(arg->value, arg->kind);
    return kNull;
}

double computedNumber(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFAttrValue* field = tfEvalFindComputedField(ctx, static_cast<const TFExprNamedRef*>(n)->name);
    // In scope during the nested eval; a field reached again and again through other fields
    // answers null once the limit is exceeded.
    TFComputedFieldDepth depth;
    if (field == nullptr || depth.exceeded())
        return kNull;
    return eval(tfEvalComputedExpr(field), ctx);
}

double caseNumber(const TFExprNode* n, const TFEvalContext* ctx) {
    const auto* c = static_cast<const TFExprCase*>(n);
    uint16_t branch = tfEvalCaseBranch(c, ctx);
    // The else marker must be handled before the subscript below, as it is not a position in
    // branches().
    if (branch == TF_CASE_ELSE)
        return c->elseResult ? eval(c->elseResult, ctx) : kNull;
    return eval(c->branches()[branch].result, ctx);
}

double ifNumber(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFExprTernary* t = ternary(n);
    // Only the branch taken is evaluated. Either may be an absent node, which eval answers with
    // null.
    return eval(tfEvalBoolean(t->first, ctx) ? t->second : t->third, ctx);
}

// Every node but the columns, constants and arithmetic that tfEvalDouble answers
// itself; kept apart so that the common nodes pay for no more than they use.
[[gnu::noinline]] double evalOther(const TFExprNode* n, const TFEvalContext* ctx) {
    switch (n->opcode) {
    case TF_OP_ATTR_NUMBER:
    case TF_OP_ATTR_WHOLE:
    case TF_OP_ATTR_TEXT:
    case TF_OP_ATTR_ANY: return attrNumber(static_cast<const TFAttrValue*>(n), ctx);
    // Nulls go into tfNumberPower untested, as with the arithmetic operators in tfEvalDouble;
    // binaryNumber is not used here.
    case TF_OP_POWER: return tfNumberPower(eval(binary(n)->left, ctx), eval(binary(n)->right, ctx));
    case 92: return textNumber(n, ctx, tfFnAsc);
    case 97: return textNumber(n, ctx, tfFnLen);
    case 298: return textNumber(n, ctx, tfFnAscA);
    case 277: return textNumber(n, ctx, tfFnLenA);
    case 142: return textNumber(n, ctx, tfFnNumber);
    case 163: return textNumber(n, ctx, tfFnLong);
    case 164: return textNumber(n, ctx, tfFnReal);
    case 165: return textNumber(n, ctx, tfFnInteger);
    case 101:
        // The lambdas fix the number of arguments of each call; the bare function name could not
        // serve as both the two-argument and the three-argument callback.
        return positionOf(n, ctx, [](TFText s, TFText t) { return tfFnPos(s, t); },
                          [](TFText s, TFText t, double f) { return tfFnPos(s, t, f); });
    case 272:
        return positionOf(n, ctx, [](TFText s, TFText t) { return tfFnLastPos(s, t); },
                          [](TFText s, TFText t, double f) { return tfFnLastPos(s, t, f); });
    case 282:
        return positionOf(n, ctx, [](TFText s, TFText t) { return tfFnPosA(s, t); },
                          [](TFText s, TFText t, double f) { return tfFnPosA(s, t, f); });
    case 108: return unaryNumber(n, ctx, tfFnCeiling);
    case 109: return unaryNumber(n, ctx, tfFnCos);
    case 110: return unaryNumber(n, ctx, tfFnExp);
    case 111: return unaryNumber(n, ctx, tfFnFact);
    case 112: return unaryNumber(n, ctx, tfFnInt);
    case 113: return unaryNumber(n, ctx, tfFnLog);
    case 114: return unaryNumber(n, ctx, tfFnLogTen);
    case 116: return unaryNumber(n, ctx, tfFnPi);
    case 117: return unaryNumber(n, ctx, tfFnRand);
    case 119: return unaryNumber(n, ctx, tfFnSign);
    case 120: return unaryNumber(n, ctx, tfFnSin);
    case 121: return unaryNumber(n, ctx, tfFnSqrt);
    case 122: return unaryNumber(n, ctx, tfFnTan);
    case 138: return unaryNumber(n, ctx, tfFnAbs);
    case 273: return unaryNumber(n, ctx, tfFnAtan);
    case 274: return unaryNumber(n, ctx, tfFnAsin);
    case 275: return unaryNumber(n, ctx, tfFnAcos);
    case 115: return binaryNumber(n, ctx, tfFnMod);
    case 118: return binaryNumber(n, ctx, tfFnRound);
    case 123: return binaryNumber(n, ctx, tfFnTruncate);
    case 269: {
        const TFExprTernary* t = ternary(n);
        double r = eval(t->first, ctx), g = eval(t->second, ctx), b = eval(t->third, ctx);
        // One null part makes the whole colour null; all three are evaluated before the test.
        return tfNumberIsNull(r) || tfNumberIsNull(g) || tfNumberIsNull(b) ? kNull : tfFnRgb(r, g, b);
    }
    case 124: return dateNumber(n, ctx, tfFnDay);
    case 125: return dateNumber(n, ctx, tfFnDayNumber);
    case 128: return dateNumber(n, ctx, tfFnMonth);
    case 131: return dateNumber(n, ctx, tfFnYear);
    case 132: return dateNumber(n, ctx, tfFnHour);
    case 133: return dateNumber(n, ctx, tfFnMinute);
    case 136: return dateNumber(n, ctx, tfFnSecond);
    // The left operand is the first argument of fn, so swapping the operands changes the meaning
    // of the difference.
    case 126: return twoDatesNumber(n, ctx, tfFnDaysAfter);
    case 137: return twoDatesNumber(n, ctx, tfFnSecondsAfter);
    case 143: return ifNumber(n, ctx);
    case 204: return computedNumber(n, ctx);
    case 239: return argumentNumber(n, ctx);
    case TF_OP_CASE: return caseNumber(n, ctx);
    default: break;
    }
    if (tfEvalIsAggregate(n))
        return tfEvalAggregateDouble(n, ctx);
    double bound;
    // bound has no value until the call returns true, so it must not be read otherwise. True with
    // a null in it is final: the opcode was the report's and nothing further is tried.
    if (tfEvalReportNumber(n, ctx, &bound))
        return bound;
    // Reached by decimal-typed nodes the switch does not name, such as decimal columns and
    // operators. tfEvalDecimal calls back into tfEvalDouble only for number constants, number
    // attributes and negation, which are answered before this point, so the two do not loop.
    if (tfExprResultType(n) == TF_TYPE_DECIMAL) {
        TFDecimal d = tfDecimalNullValue();
        tfEvalDecimal(n, ctx, &d);
        return tfDecimalIsNull(d) ? kNull : zvshrDecimalToDouble(&d);
    }
    return kNull;
}

}  // namespace

// The entry point and the target of all recursion in this evaluator. A null node answers the null
// number, so optional operands can be passed without a test.
double tfEvalDouble(const TFExprNode* n, const TFEvalContext* ctx) {
    if (n == nullptr)
        return kNull;
    switch (n->opcode) {
    case TF_OP_COLUMN_NUMBER: {
        uint8_t kind;
        const void* item = tfEvalColumnItem(static_cast<const TFExprColumnRef*>(n), ctx, &kind);
        return tfEvalItemToDouble(item, kind);
    }
    case TF_OP_CONST_NUMBER: return static_cast<const TFExprNumber*>(n)->value;
    case TF_OP_NEGATE: return tfNumberNegate(eval(operand(n), ctx));
    // Nulls are passed into the tfNumber operators untested. The language does not fix which
    // operand of such a call is evaluated first, so nothing may depend on it; binaryNumber, by
    // contrast, runs the left one first.
    case TF_OP_MUL: return tfNumberMultiply(eval(binary(n)->left, ctx), eval(binary(n)->right, ctx));
    case TF_OP_ADD: return tfNumberAdd(eval(binary(n)->left, ctx), eval(binary(n)->right, ctx));
    case TF_OP_SUB: return tfNumberSubtract(eval(binary(n)->left, ctx), eval(binary(n)->right, ctx));
    case TF_OP_DIV: return tfNumberDivide(eval(binary(n)->left, ctx), eval(binary(n)->right, ctx));
    default: return evalOther(n, ctx);
    }
}
