/*
 * tfEvalString and tfValueToText: texts as reference-counted blocks on the report
 * heap. A result is a block the caller owns one count of; the text of constants is
 * handed out with its count raised, every other result is a new block.
 */
#include "expr/attr_value.h"
#include "expr/builtin_convert.h"
#include "expr/builtin_date.h"
#include "expr/builtin_text.h"
#include "expr/builtin_text_bytes.h"
#include "expr/eval_aggregate.h"
#include "expr/eval_report.h"
#include "expr/eval_support.h"
#include "host/shr/display_format.h"
#include "host/shr/wstr.h"

namespace {

// Longest display text of one value. Buffers are declared one unit longer and zero-filled, so a
// text of the full 255 units still ends in a zero.
constexpr uint32_t kValueTextCapacity = 255;
constexpr uint32_t kArgumentNumberCapacity = 50;

// These three casts check nothing: the caller must already know from the opcode that the node has
// that shape, because evaluate() picks the helper by opcode alone.
const TFExprNode* operand(const TFExprNode* n) { return static_cast<const TFExprUnary*>(n)->operand; }
const TFExprBinary* binary(const TFExprNode* n) { return static_cast<const TFExprBinary*>(n); }
const TFExprTernary* ternary(const TFExprNode* n) { return static_cast<const TFExprTernary*>(n); }

ZVRefString* result(const TFEvalContext* ctx, const TFTextResult& text) { return tfEvalNewText(ctx, text); }

// Runs a text function over the single operand. A null operand gives null without calling fn, so
// fn may dereference its argument. The operand object lives until the result block has been built
// and only then drops any count it holds.
template <class Fn>
ZVRefString* ofText(const TFExprNode* n, const TFEvalContext* ctx, Fn fn) {
    TFTextOperand s(operand(n), ctx);
    return s.view() ? result(ctx, fn(s.view())) : nullptr;
}

// The number counterpart of ofText: a null number gives null and fn never sees it.
template <class Fn>
ZVRefString* ofNumber(const TFExprNode* n, const TFEvalContext* ctx, Fn fn) {
    double v = tfEvalDouble(operand(n), ctx);
    return tfNumberIsNull(v) ? nullptr : result(ctx, fn(v));
}

// Both operands are evaluated, text first, before either is tested for null, and one null is
// enough to make the result null.
template <class Fn>
ZVRefString* ofTextAndNumber(const TFExprNode* n, const TFEvalContext* ctx, Fn fn) {
    TFTextOperand s(binary(n)->left, ctx);
    double v = tfEvalDouble(binary(n)->right, ctx);
    return s.view() && !tfNumberIsNull(v) ? result(ctx, fn(s.view(), v)) : nullptr;
}

// mid(s, start [, n]).
template <class Two, class Three>
ZVRefString* middle(const TFExprNode* n, const TFEvalContext* ctx, Two two, Three three) {
    const TFExprTernary* t = ternary(n);
    TFTextOperand s(t->first, ctx);
    double start = tfEvalDouble(t->second, ctx);
    // The null tests on the text and the start come before the count is looked at, so a count
    // expression is not evaluated when the result is already null.
    if (!s.view() || tfNumberIsNull(start))
        return nullptr;
    // A missing third operand selects the two-argument form. This differs from a third operand
    // that evaluates to null, which makes the whole result null.
    if (t->third == nullptr)
        return result(ctx, two(s.view(), start));
    double count = tfEvalDouble(t->third, ctx);
    return tfNumberIsNull(count) ? nullptr : result(ctx, three(s.view(), start, count));
}

// replace(s, start, n, t).
ZVRefString* replaced(const TFExprNode* n, const TFEvalContext* ctx,
                      TFTextResult (*fn)(TFText, double, double, TFText)) {
    // All four operands are evaluated in order before the null test, and a null in one of them
    // makes the result null. An empty replacement text is not null and is passed on to fn.
    const auto* q = static_cast<const TFExprQuaternary*>(n);
    TFTextOperand s(q->operand[0], ctx);
    double start = tfEvalDouble(q->operand[1], ctx);
    double count = tfEvalDouble(q->operand[2], ctx);
    TFTextOperand t(q->operand[3], ctx);
    if (!s.view() || !t.view() || tfNumberIsNull(start) || tfNumberIsNull(count))
        return nullptr;
    return result(ctx, fn(s.view(), start, count, t.view()));
}

// string(x [, format]) of each type.
ZVRefString* stringOf(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFExprBinary* b = binary(n);
    TFTextOperand format(b->right, ctx);
    // Taken from the node and not from format.view(), since the view is also null when a format is
    // given but evaluates to null. The two cases call different overloads.
    bool withFormat = b->right != nullptr;
    switch (n->opcode) {
    case 139: {
        // Comes before the numeric evaluation, so that while XSL-FO is rendered the element stands
        // in for the page number. A format argument has no effect on it.
        if (const char16_t* element = tfEvalPageElement(b->left, ctx))
            return tfEvalNewText(ctx, TFText(std::u16string_view(element)));
        double v = tfEvalDouble(b->left, ctx);
        return result(ctx, withFormat ? tfFnStringOfNumber(v, format.view()) : tfFnStringOfNumber(v));
    }
    case 332: {
        TFDecimal d = tfEvalAsDecimal(b->left, ctx);
        return result(ctx, withFormat ? tfFnStringOfDecimal(d, format.view()) : tfFnStringOfDecimal(d));
    }
    case 140: {
        TFDateTime d;
        tfEvalDateTime(&d, b->left, ctx);
        return result(ctx, withFormat ? tfFnStringOfDate(d, format.view()) : tfFnStringOfDate(d));
    }
    case 141: {
        TFDateTime d;
        tfEvalDateTime(&d, b->left, ctx);
        return result(ctx, withFormat ? tfFnStringOfTime(d, format.view()) : tfFnStringOfTime(d));
    }
    default: {
        TFTextOperand s(b->left, ctx);
        return result(ctx, withFormat ? tfFnStringOfText(s.view(), format.view()) : tfFnStringOfText(s.view()));
    }
    }
}

ZVRefString* column(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFTextUnits text = tfEvalColumnText(static_cast<const TFExprColumnRef*>(n), ctx);
    if (!text)
        return nullptr;
    // Storage for the widened form of a narrow text; it has to outlive the call that builds the
    // new block from it.
    std::u16string room;
    return tfEvalNewText(ctx, TFText(std::u16string_view(tfWidenedText(text, room))));
}

// Callers drop one count of whatever they receive. The added count pays for that drop, so the node
// keeps its own; without it the first drop would take the count the node relies on.
ZVRefString* constant(const TFExprNode* n) {
    ZVRefString* s = static_cast<const TFExprText*>(n)->text;
    if (s != nullptr)
        zvshrRefStringAddRef(s);
    return s;
}

// An attribute's expression comes first. When it yields null, text, format and pointer attributes
// fall back to the stored constant, while picture and any attributes stay null and never read the
// constant as text.
ZVRefString* attrText(const TFAttrValue* a, const TFEvalContext* ctx) {
    if (a->expr != nullptr) {
        ZVRefString* s = tfEvalString(a->expr, ctx);
        if (s != nullptr || a->opcode == TF_OP_ATTR_PICTURE || a->opcode == TF_OP_ATTR_ANY)
            return s;
    }
    if (a->opcode == TF_OP_ATTR_PICTURE || a->opcode == TF_OP_ATTR_ANY || a->constant.text == nullptr)
        return nullptr;
    return tfEvalNewText(ctx, TFText(std::u16string_view(a->constant.text)));
}

// The depth object counts this level for as long as the nested evaluation runs. Fields that refer
// to each other in a circle therefore end in null at the depth limit instead of exhausting the
// stack.
ZVRefString* computed(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFAttrValue* field = tfEvalFindComputedField(ctx, static_cast<const TFExprNamedRef*>(n)->name);
    TFComputedFieldDepth depth;
    if (field == nullptr || depth.exceeded())
        return nullptr;
    return tfEvalString(tfEvalComputedExpr(field), ctx);
}

// The text in single quotes.
std::u16string quoted(const char16_t* text) {
    std::u16string out(1, u'\'');
    out.append(text);
    out.push_back(u'\'');
    return out;
}

// An element of an array argument in the argument's text form.
std::u16string argumentElement(const TFEvalContext* ctx, uint8_t kind, const void* element) {
    char16_t out[kValueTextCapacity + 1] = {};
    switch (kind) {
    case TF_KIND_TEXT:
        return quoted(element ? static_cast<const char16_t*>(element) : u"");
    case TF_KIND_DECIMAL:
        zvshrFormatDecimal(out, kArgumentNumberCapacity, tfEvalNumberFormat(ctx),
                           element ? static_cast<const TFDecimal*>(element) : nullptr,
                           element ? 0 : ZV_FORMAT_NULL, nullptr);
        return out;
    case TF_KIND_DATETIME:
    case TF_KIND_DATE:
    case TF_KIND_TIME:
        if (element != nullptr)
            zvshrDateTimeToText(static_cast<const TFDateTime*>(element), out, kValueTextCapacity);
        return quoted(out);
    default: {
        double v = tfEvalItemToDouble(element, kind);
        // The null marker itself is not handed to the formatter; 0 goes in its place and the flag
        // says that the value is null.
        zvshrFormatNumber(out, kArgumentNumberCapacity, tfEvalNumberFormat(ctx), tfNumberIsNull(v) ? 0 : v,
                          tfNumberIsNull(v) ? ZV_FORMAT_NULL : 0, nullptr);
        return out;
    }
    }
}

// Gives an argument as text. An array of the texts a and b becomes 'a' 'b', joined by one space.
ZVRefString* argument(const TFExprNode* n, const TFEvalContext* ctx) {
    const TFEvalArgument* arg = tfEvalFindArgument(ctx, static_cast<const TFExprArgumentRef*>(n)->index);
    if (arg == nullptr)
        return nullptr;
    // A count of -1 marks a single value, not an array. Only a text value is answered here,
    // without quotes; other kinds give null.
    if (arg->count == -1) {
        if (arg->kind != TF_KIND_TEXT || arg->value == nullptr)
            return nullptr;
        return tfEvalNewText(ctx, TFText(std::u16string_view(static_cast<const char16_t*>(arg->value))));
    }
    std::u16string text;
    // An array with no elements skips the loop and gives an empty text, not null.
    for (int16_t i = 0; i < arg->count && arg->elements != nullptr; ++i) {
        if (i > 0)
            text += u' ';
        text += argumentElement(ctx, arg->kind, arg->elements[i]);
        // Checked after each element, so an oversized array stops early and gives null, not a
        // shortened text.
        if (text.size() > TF_TEXT_MAX_LENGTH)
            return nullptr;
    }
    return tfEvalNewText(ctx, TFText(std::u16string_view(text)));
}

// Operands go through tfValueToText, so numbers, dates and booleans can be joined to texts. Both
// blocks are owned here and are dropped only after the result is built, because the concatenation
// reads them.
ZVRefString* concat(const TFExprNode* n, const TFEvalContext* ctx) {
    ZVRefString* a = tfValueToText(binary(n)->left, ctx);
    ZVRefString* b = tfValueToText(binary(n)->right, ctx);
    ZVRefString* r = result(ctx, tfTextConcat(tfTextOf(a), tfTextOf(b)));
    tfEvalDropText(ctx, a);
    tfEvalDropText(ctx, b);
    return r;
}

// Dispatches on the opcode. Each branch returns null or a block with one count for the caller, so
// a new branch must not return a block it merely borrows.
ZVRefString* evaluate(const TFExprNode* n, const TFEvalContext* ctx) {
    switch (n->opcode) {
    case TF_OP_COLUMN_TEXT: return column(n, ctx);
    case TF_OP_CONST_TEXT: return constant(n);
    case TF_OP_ATTR_TEXT:
    case TF_OP_ATTR_FORMAT:
    case TF_OP_ATTR_POINTER:
    case TF_OP_ATTR_PICTURE:
    case TF_OP_ATTR_ANY: return attrText(static_cast<const TFAttrValue*>(n), ctx);
    case TF_OP_CONCAT: return concat(n, ctx);
    case 93: return ofNumber(n, ctx, tfFnChar);
    case 297: return ofNumber(n, ctx, tfFnCharA);
    case 105: return ofNumber(n, ctx, tfFnSpace);
    case 98: return ofText(n, ctx, tfFnLower);
    case 99: return ofText(n, ctx, tfFnLeftTrim);
    case 104: return ofText(n, ctx, tfFnRightTrim);
    case 106: return ofText(n, ctx, tfFnTrim);
    case 107: return ofText(n, ctx, tfFnUpper);
    case 188: return ofText(n, ctx, tfFnWordCap);
    // Returns the text unchanged as a new block; ofText has already ruled out null, so the
    // dereference holds.
    case 166: return ofText(n, ctx, [](TFText s) { return TFTextResult(std::u16string(*s)); });
    case 95: return ofTextAndNumber(n, ctx, tfFnFill);
    case 278: return ofTextAndNumber(n, ctx, tfFnFillA);
    case 96: return ofTextAndNumber(n, ctx, tfFnLeft);
    case 279: return ofTextAndNumber(n, ctx, tfFnLeftA);
    case 103: return ofTextAndNumber(n, ctx, tfFnRight);
    case 280: return ofTextAndNumber(n, ctx, tfFnRightA);
    case 100:
        return middle(n, ctx, [](TFText s, double a) { return tfFnMid(s, a); },
                      [](TFText s, double a, double b) { return tfFnMid(s, a, b); });
    case 281:
        return middle(n, ctx, [](TFText s, double a) { return tfFnMidA(s, a); },
                      [](TFText s, double a, double b) { return tfFnMidA(s, a, b); });
    case 102: return replaced(n, ctx, tfFnReplace);
    case 283: return replaced(n, ctx, tfFnReplaceA);
    case 127: {
        TFDateTime d;
        tfEvalDateTime(&d, operand(n), ctx);
        return result(ctx, tfFnDayName(d));
    }
    case 139:
    case 140:
    case 141:
    case 180:
    case 332: return stringOf(n, ctx);
    case 144:
    case 145: {
        const TFExprTernary* t = ternary(n);
        // Only the chosen side is evaluated. Its block is passed straight through, count included.
        return tfEvalString(tfEvalBoolean(t->first, ctx) ? t->second : t->third, ctx);
    }
    case 205: return computed(n, ctx);
    case 240: return argument(n, ctx);
    case 259: {
        const auto* c = static_cast<const TFExprCase*>(n);
        uint16_t branch = tfEvalCaseBranch(c, ctx);
        // TF_CASE_ELSE is a marker, not an index, so it must be tested before the branch table is
        // read. A null result node gives null through tfEvalString.
        const TFExprNode* r = branch == TF_CASE_ELSE ? c->elseResult : c->branches()[branch].result;
        return tfEvalString(r, ctx);
    }
    default: {
        if (tfEvalIsAggregate(n))
            return tfEvalAggregateString(n, ctx);
        // Stays null when the report functions do not take the opcode, so an unknown opcode
        // answers null.
        ZVRefString* bound = nullptr;
        tfEvalReportString(n, ctx, &bound);
        return bound;
    }
    }
}

// The value travels as an untyped pointer, so each caller must pair it with a function that casts
// back to the same type. The status is ignored; when the formatter writes nothing, the zeroed
// buffer gives an empty text.
ZVRefString* formatted(const TFEvalContext* ctx, uint32_t (*fn)(char16_t*, uint32_t, const char16_t*, const void*),
                       const char16_t* format, const void* value) {
    char16_t out[kValueTextCapacity + 1] = {};
    fn(out, kValueTextCapacity, format, value);
    return tfEvalNewText(ctx, TFText(std::u16string_view(out)));
}

}  // namespace

ZVRefString* tfEvalString(const TFExprNode* n, const TFEvalContext* ctx) {
    return n ? evaluate(n, ctx) : nullptr;
}

// Turns a value of the types handled below into display text, using the report's default formats.
// The caller owns one count of the result. Null values give null, not an empty text, except for
// booleans, which always become true or false.
ZVRefString* tfValueToText(const TFExprNode* n, const TFEvalContext* ctx) {
    if (n == nullptr)
        return nullptr;
    // An aggregate result takes the type of the call bound to its slot.
    uint16_t type = tfEvalIsAggregate(n) ? tfEvalAggregateType(n, ctx) : tfExprResultType(n);
    switch (type) {
    case TF_TYPE_TEXT:
    case TF_TYPE_PICTURE: return tfEvalString(n, ctx);
    case TF_TYPE_BOOLEAN:
        return tfEvalNewText(ctx, TFText(std::u16string_view(tfEvalBoolean(n, ctx) ? u"true" : u"false")));
    case TF_TYPE_NUMBER: {
        // The same page element check as in stringOf, needed here because concatenation reaches
        // page numbers through this function.
        if (const char16_t* element = tfEvalPageElement(n, ctx))
            return tfEvalNewText(ctx, TFText(std::u16string_view(element)));
        double v = tfEvalDouble(n, ctx);
        if (tfNumberIsNull(v))
            return nullptr;
        return formatted(ctx, [](char16_t* out, uint32_t cap, const char16_t* f, const void* p) {
            return zvshrFormatNumber(out, cap, f, *static_cast<const double*>(p), 0, nullptr);
        }, tfEvalNumberFormat(ctx), &v);
    }
    case TF_TYPE_DECIMAL: {
        TFDecimal d;
        tfEvalDecimal(n, ctx, &d);
        if (tfDecimalIsNull(d))
            return nullptr;
        return formatted(ctx, [](char16_t* out, uint32_t cap, const char16_t* f, const void* p) {
            return zvshrFormatDecimal(out, cap, f, static_cast<const TFDecimal*>(p), 0, nullptr);
        }, tfEvalNumberFormat(ctx), &d);
    }
    case TF_TYPE_TIME:
    case TF_TYPE_DATE: {
        TFDateTime d;
        tfEvalDateTime(&d, n, ctx);
        bool time = type == TF_TYPE_TIME;
        if (time ? tfTimeIsNull(d) : tfDateIsNull(d))
            return nullptr;
        // A date type may also carry a time. With the built-in formats, a value without a time
        // part uses [SHORTDATE] and one with a time part uses [SHORTDATE] [TIME].
        const char16_t* format = time ? tfEvalTimeFormat(ctx)
                                      : tfTimeIsNull(d) ? tfEvalDateFormat(ctx) : tfEvalDateTimeFormat(ctx);
        return formatted(ctx, [](char16_t* out, uint32_t cap, const char16_t* f, const void* p) {
            return zvshrFormatDateTime(out, cap, f, static_cast<const TFDateTime*>(p), 0, nullptr);
        }, format, &d);
    }
    default: return nullptr;
    }
}
