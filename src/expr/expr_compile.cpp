/*
 * Compiling attribute texts into attribute values (see expr_compile.h): splitting
 * the constant from the expression, running the parser over the expression, and
 * choosing the attribute record by the type found and the kind asked for. Lists of
 * expressions (kind 182) give one value per item, each with its own source text.
 */
#include "expr/expr_compile.h"

#include <cfloat>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "base/format_message.h"
#include "expr/attr_value.h"
#include "expr/expr_context.h"
#include "expr/expr_literals.h"
#include "expr/expr_parser.h"
#include "host/shr/lexer.h"
#include "host/shr/number_text.h"
#include "host/shr/wstr.h"
#include "platform/prompt.h"

namespace {

// Turns the text of an attribute into a tree node that holds its constant, its parsed expression
// and a copy of its source. A single value passes through three stages: the split at the tab, the
// parse, and the choice of a record whose opcode suits both the type found and the kind asked for.
// A list runs one lexer over the whole text and builds a record per item. Input and results both
// travel through the context: ctx->text must be set before a compile, and valueKind and widthBound
// are overwritten by each success. Failures come back as a message number and become text only at
// the end.
constexpr double kNumberNull = DBL_MAX;
constexpr size_t kConstantMax = 1023;

// Stored value kinds that describe the last compiled value.
enum : uint16_t {
    kValueText = 1,
    kValueNumber = 2,
    kValueDateTime = 3,
    kValueTime = 5,
    kValueDecimal = 10,
};

// Id 0 means a failure with nothing to report and leaves the buffer empty, which
// tfCompileExprShowingError takes as a sign to show no box. The buffer must have room for
// TF_EXPR_ERROR_SIZE characters; a longer message is cut to 255 so the terminator fits.
void setError(TFExprContext* ctx, char16_t* error, int16_t id) {
    if (error == nullptr)
        return;
    error[0] = 0;
    if (id == 0)
        return;
    char16_t* text = tfFormatMessage(ctx->heap, ctx->group, id);
    if (text == nullptr)
        return;
    size_t n = 0;
    for (; text[n] != 0 && n < TF_EXPR_ERROR_SIZE - 1; ++n)
        error[n] = text[n];
    error[n] = 0;
    zvshrPoolFree(ctx->heap, text);
}

TFDecimal nullDecimal() {
    TFDecimal d;
    zvshrDecimalInit(&d, 1);
    return d;
}

TFDecimal zeroDecimal() {
    TFDecimal d;
    zvshrDecimalInit(&d, 0);
    return d;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string trimmed(const std::u16string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// The number a constant text holds, read in the plain, locale-free form ("." the
// decimal point, "," between groups of digits): 0 for an empty text, false for a
// text that is no number.
bool constantNumber(const std::u16string& text, double* out) {
    // The cut comes before the trim, so characters after the first 1023 play no part, and the
    // normalized copy below has eight units to spare.
    std::u16string t = trimmed(text.substr(0, kConstantMax));
    if (t.empty()) {
        *out = 0;
        return true;
    }
    char16_t c[kConstantMax + 8];
    if (zvshrNormalizeRegionalNumber(c, std::size(c), t.c_str(), u'.', u',') != ZV_NUMBER_TEXT_OK)
        return false;
    *out = tfExprNumberFromText(c);
    return true;
}

// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. The limits are tested first
// because converting a NaN or an out-of-range double to an integer is undefined in C++: NaN gives
// 0 and 3000000000 gives INT32_MAX.
int32_t toWhole(double v) {
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return int32_t(v);
}

// Case and surrounding blanks do not matter, so " Yes " counts as true. Any other text is false,
// "2" and an empty one included.
bool isTrueWord(const std::u16string& text) {
    std::u16string t = trimmed(text);
    return _wcsicmp(t.c_str(), u"yes") == 0 || _wcsicmp(t.c_str(), u"true") == 0 ||
           _wcsicmp(t.c_str(), u"1") == 0;
}

// The node is treated as a TFAttrValue whatever the opcode, so pass attribute opcodes only, not
// those of expression nodes such as column references.
TFAttrValue* newAttr(TFExprContext* ctx, int opcode) {
    return static_cast<TFAttrValue*>(tfNewExprNode(ctx, opcode));
}

char16_t* dup(TFExprContext* ctx, const std::u16string& s) {
    return zvshrPoolStrDup(ctx->heap, s.c_str(), ctx->group);
}

// Booleans and pictures have no kind of their own here and are reported as text, which agrees with
// what tfNewExprConstant sets for kind 34.
uint16_t valueKindOf(uint16_t type) {
    switch (type) {
    case TF_TYPE_NUMBER: return kValueNumber;
    case TF_TYPE_TIME: return kValueTime;
    case TF_TYPE_DATE: return kValueDateTime;
    case TF_TYPE_DECIMAL: return kValueDecimal;
    default: return kValueText;
    }
}

// Parses `text` as one whole expression. Answers the tree, or null with *errorId
// set (0 when the text held nothing to compile).
TFExprNode* parseWhole(TFExprContext* ctx, const char16_t* text, int16_t* errorId) {
    ZVLexer* lexer = zvshrLexCreate(ctx->heap, ctx->group, text);
    TFExprParser parser{ctx, ctx->heap, ctx->group, lexer, 0, 0};
    TFExprNode* tree = tfParseExpr(&parser);
    // The end must be tested while the lexer still exists. Tokens left after a complete expression
    // make the text invalid, but error 8 is set only when the parser has not already reported
    // something more exact.
    bool atEnd = zvshrLexAccept(lexer, ZV_TOKEN_END) != 0;
    zvshrLexDestroy(lexer);
    if (parser.errorId == 0 && !atEnd)
        parser.errorId = 8;
    *errorId = parser.errorId;
    return parser.errorId == 0 ? tree : nullptr;
}

// The attribute value for a value of `type` asked as `kind`, with its constant from
// `constantText` (when split). Answers null with *errorId on a mismatch.
TFAttrValue* chooseAttr(TFExprContext* ctx, int kind, uint16_t type, bool split,
                        const std::u16string& constantText, int16_t* errorId) {
    TFAttrValue* v = nullptr;
    switch (type) {
    case TF_TYPE_TEXT: {
        // Kind 175 accepts whatever type was found and takes the plain opcode for it, here 37. A
        // text expression asked for as kind 35 leaves op at -1 and fails with 26.
        int op = kind == 38 ? 38 : kind == 43 ? 43 : (kind == 37 || kind == 175) ? 37 : -1;
        if (op < 0)
            return *errorId = 26, nullptr;
        v = newAttr(ctx, op);
        if (split)
            v->constant.text = dup(ctx, constantText);
        return v;
    }
    case TF_TYPE_NUMBER: {
        int op = kind == 36 ? 36 : (kind == 35 || kind == 175) ? 35 : -1;
        if (op < 0)
            return *errorId = 25, nullptr;
        double number = 0;
        // A constant that is no number fails the whole compile, even when the expression beside it
        // parsed. An empty one passes as 0, and without a split the constant is simply 0.
        if (split && !constantNumber(constantText, &number))
            return *errorId = 25, nullptr;
        v = newAttr(ctx, op);
        // The two number records keep their constant in different members, so the opcode decides
        // which one is written. A constant of "2.9" is stored as 2 under 36 and as 2.9 under 35.
        if (op == 36)
            v->constant.whole = toWhole(number);
        else
            v->constant.number = number;
        return v;
    }
    case TF_TYPE_BOOLEAN:
        if (kind != 34 && kind != 175)
            return *errorId = 23, nullptr;
        v = newAttr(ctx, 34);
        v->constant.boolean = split && isTrueWord(constantText) ? 1 : 0;
        return v;
    case TF_TYPE_TIME:
    case TF_TYPE_DATE: {
        bool time = type == TF_TYPE_TIME;
        int op = time ? 40 : 41;
        // Times and dates do not stand in for each other: a time asked for as 41 fails with 27, a
        // date asked for as 40 with 24.
        if (kind != op && kind != 175)
            return *errorId = time ? 27 : 24, nullptr;
        v = newAttr(ctx, op);
        // Both values start as null, so an empty constant, or a compile without a split, leaves a
        // null datetime rather than a zero one.
        v->constant.datetime = tfNullDateTime();
        v->cached.datetime = tfNullDateTime();
        std::u16string t = trimmed(constantText);
        if (split && !t.empty())
            tfExprDateTimeFromText(t.c_str(), time ? TF_EXPR_TIME : TF_EXPR_DATETIME, &v->constant.datetime);
        return v;
    }
    case TF_TYPE_PICTURE:
        if (kind != 42 && kind != 175)
            return *errorId = 29, nullptr;
        return newAttr(ctx, 42);
    case TF_TYPE_DECIMAL:
        // A decimal expression is accepted where a number was asked for, but the record is still a
        // 299. Code that reads the value must therefore go by its opcode, not by the kind it
        // requested.
        if (kind != 299 && kind != 35 && kind != 36 && kind != 175)
            return *errorId = 25, nullptr;
        v = newAttr(ctx, 299);
        v->constant.decimal = nullDecimal();
        v->cached.decimal = nullDecimal();
        return v;
    default:
        return *errorId = 29, nullptr;
    }
}

// Used when a split text has no tab, so that there is no tree to take a type from. Kind 175 names
// no type and gives TF_TYPE_NONE, which chooseAttr turns into error 29: a bare constant needs a
// definite kind.
uint16_t typeOfKind(int kind) {
    switch (kind) {
    case 34: return TF_TYPE_BOOLEAN;
    case 35:
    case 36: return TF_TYPE_NUMBER;
    case 37:
    case 38:
    case 43: return TF_TYPE_TEXT;
    case 40: return TF_TYPE_TIME;
    case 41: return TF_TYPE_DATE;
    case 42: return TF_TYPE_PICTURE;
    case 299: return TF_TYPE_DECIMAL;
    default: return TF_TYPE_NONE;
    }
}

// One item of a list: an attribute value of the item's type holding its tree.
TFAttrValue* listItem(TFExprContext* ctx, TFExprNode* tree) {
    int op;
    switch (tfExprResultType(tree)) {
    case TF_TYPE_TEXT: op = 37; break;
    case TF_TYPE_NUMBER: op = 35; break;
    case TF_TYPE_BOOLEAN: op = 34; break;
    case TF_TYPE_TIME: op = 40; break;
    case TF_TYPE_DATE: op = 41; break;
    case TF_TYPE_DECIMAL: op = 299; break;
    // Pictures and untyped results cannot be list items; compileList reports the null as error 29.
    default: return nullptr;
    }
    TFAttrValue* v = newAttr(ctx, op);
    v->expr = tree;
    v->stale = 1;
    // A number has no separate null flag here, so DBL_MAX marks the cached value as null until the
    // item is evaluated.
    if (op == 35)
        v->cached.number = kNumberNull;
    if (op == 40 || op == 41)
        v->constant.datetime = v->cached.datetime = tfNullDateTime();
    if (op == 299)
        v->constant.decimal = v->cached.decimal = nullDecimal();
    return v;
}

TFAttrValue* compileList(TFExprContext* ctx, char16_t* error) {
    const char16_t* text = ctx->text;
    ZVLexer* lexer = zvshrLexCreate(ctx->heap, ctx->group, text);
    TFExprParser parser{ctx, ctx->heap, ctx->group, lexer, 0, 0};
    std::vector<TFAttrValue*> items;
    for (;;) {
        // Taken before the parse, so that start and end enclose exactly the source the item came
        // from.
        const char16_t* start = zvshrLexRemaining(lexer);
        TFExprNode* tree = tfParseExpr(&parser);
        if (tree == nullptr) {
            // A text with no items at all ends quietly, with no message. After a comma an item is
            // required, so "a," gives error 8, as does a first token that starts no expression.
            if (parser.errorId == 0 && (!items.empty() || !zvshrLexAccept(lexer, ZV_TOKEN_END)))
                tfParseError(&parser, 8);
            break;
        }
        TFAttrValue* item = listItem(ctx, tree);
        if (item == nullptr) {
            tfParseError(&parser, 29);
            break;
        }
        bool more = tfParseAcceptOperator(&parser, u",");
        // The comma has already been consumed, so this end lies beyond it. For "a + 1, b" the
        // first range is trimmed, loses its comma and is trimmed again, which leaves "a + 1"; the
        // second has no comma to lose and leaves "b".
        const char16_t* end = zvshrLexRemaining(lexer);
        while (start < end && isBlank(*start))
            ++start;
        auto trimBlanks = [&] {
            while (end > start && isBlank(end[-1]))
                --end;
        };
        trimBlanks();
        if (more && end > start && end[-1] == u',') {
            --end;
            trimBlanks();
        }
        if (end == start && *start != 0)
            ++end;   // at least one character
        item->text = dup(ctx, std::u16string(start, end));
        // Added before the limit is checked, so that the cleanup below also frees the item that
        // went over it. Exactly TF_EXPR_MAX_ITEMS items are still accepted.
        items.push_back(item);
        if (items.size() > TF_EXPR_MAX_ITEMS) {
            tfParseError(&parser, 8);
            break;
        }
        if (!more) {
            if (!zvshrLexAccept(lexer, ZV_TOKEN_END))
                tfParseError(&parser, 8);
            break;
        }
    }
    zvshrLexDestroy(lexer);
    // A list succeeds or fails as a whole: one bad item discards the good ones before it.
    if (parser.errorId != 0 || items.empty()) {
        for (TFAttrValue* item : items)
            tfFreeExpr(ctx->heap, item);
        setError(ctx, error, parser.errorId);
        return nullptr;
    }
    TFAttrValue* list = newAttr(ctx, TF_OP_EXPR_LIST);
    list->text = zvshrPoolStrDup(ctx->heap, text, ctx->group);
    list->itemCount = uint16_t(items.size());
    list->items = static_cast<TFAttrValue**>(
        zvshrPoolAlloc(ctx->heap, items.size() * sizeof(TFAttrValue*), ctx->group));
    for (size_t i = 0; i < items.size(); ++i)
        list->items[i] = items[i];
    // The context describes the first item only; the later ones may differ in type and width.
    ctx->valueKind = valueKindOf(tfExprResultType(items[0]));
    ctx->widthBound = uint32_t(tfExprMaxLength(ctx, items[0]->expr));
    return list;
}

}  // namespace

TFAttrValue* tfCompileExpr(TFExprContext* ctx, int kind, bool split, char16_t* error) {
    if (error != nullptr)
        error[0] = 0;
    if (ctx->text == nullptr)
        return nullptr;
    if (kind == TF_ATTR_LIST)
        return compileList(ctx, error);
    std::u16string whole(ctx->text);
    std::u16string constantText;
    std::u16string exprText;
    bool hasExpr = true;
    if (split) {
        // Only the first tab divides the text. "5", a tab and "qty * 2" give the constant "5" and
        // the expression "qty * 2"; "5" alone gives a constant and no tree.
        size_t tab = whole.find(u'\t');
        if (tab == std::u16string::npos) {
            constantText = whole;
            hasExpr = false;
        } else {
            constantText = whole.substr(0, tab);
            exprText = whole.substr(tab + 1);
        }
    } else {
        exprText = whole;
    }
    TFExprNode* tree = nullptr;
    uint16_t type;
    int16_t errorId = 0;
    if (hasExpr) {
        tree = parseWhole(ctx, exprText.c_str(), &errorId);
        if (tree == nullptr) {
            setError(ctx, error, errorId);
            return nullptr;
        }
        type = tfExprResultType(tree);
    } else {
        type = typeOfKind(kind);
    }
    TFAttrValue* v = chooseAttr(ctx, kind, type, split, constantText, &errorId);
    if (v == nullptr) {
        // chooseAttr never takes the tree over, so on a mismatch it is still this function's to
        // free. From the assignment to v->expr onwards it belongs to the value.
        tfFreeExpr(ctx->heap, tree);
        setError(ctx, error, errorId);
        return nullptr;
    }
    v->expr = tree;
    // The source is kept whole, with constant and tab, not just the expression part.
    v->text = dup(ctx, whole);
    int op = v->opcode;
    // A boolean is stale only when it has an expression, and a picture is not marked at all. The
    // other kinds are marked even when they hold just a constant.
    if ((op >= 35 && op <= 41) || op == 43 || op == 299 || (op == 34 && tree != nullptr))
        v->stale = 1;
    ctx->valueKind = valueKindOf(type);
    ctx->widthBound = uint32_t(tfExprMaxLength(ctx, tree));
    return v;
}

TFAttrValue* tfNewExprConstant(TFExprContext* ctx, int kind) {
    TFAttrValue* v = newAttr(ctx, kind == TF_ATTR_ANY ? TF_OP_ATTR_ANY : kind);
    // The text is copied without being parsed, and a null one becomes an empty string, so v->text
    // is set from a real string either way.
    v->text = zvshrPoolStrDup(ctx->heap, ctx->text != nullptr ? ctx->text : u"", ctx->group);
    v->stale = 1;
    switch (kind) {
    // The default boolean is true, unlike the zero given to numbers and decimals.
    case 34:
        v->constant.boolean = 1;
        v->cached.boolean = 1;
        ctx->valueKind = kValueText;
        ctx->widthBound = 10;
        break;
    case 36:
        ctx->valueKind = kValueNumber;
        ctx->widthBound = 8;
        break;
    case 37:
    case 38:
    case 43:
    case 182:
        ctx->valueKind = kValueText;
        ctx->widthBound = 10;
        break;
    case 299:
        v->constant.decimal = zeroDecimal();
        v->cached.decimal = zeroDecimal();
        ctx->valueKind = kValueDecimal;
        ctx->widthBound = 8;
        break;
    default:
        v->constant.number = 0;
        v->cached.number = 0;
        ctx->valueKind = kValueNumber;
        ctx->widthBound = 8;
        break;
    }
    return v;
}

TFAttrValue* tfNewColumnRefExpr(TFExprContext* ctx, uint16_t column) {
    // Columns count from 1, and entry 0 of the array is not a column.
    if (column < 1 || column > ctx->columnCount)
        return nullptr;
    const TFExprColumn& entry = ctx->columns[column];
    int ref;
    int attr;
    switch (entry.storedKind) {
    case TF_KIND_TEXT: ref = TF_OP_COLUMN_TEXT; attr = 37; break;
    case TF_KIND_NUMBER:
    case TF_KIND_REAL:
    case TF_KIND_LONG:
    case TF_KIND_ULONG: ref = TF_OP_COLUMN_NUMBER; attr = 35; break;
    // The three date and time kinds keep their own reference opcodes but share attribute 41. This
    // differs from listItem, where a time becomes a 40.
    case TF_KIND_DATETIME: ref = TF_OP_COLUMN_DATETIME; attr = 41; break;
    case TF_KIND_DATE: ref = TF_OP_COLUMN_DATE; attr = 41; break;
    case TF_KIND_TIME: ref = TF_OP_COLUMN_TIME; attr = 41; break;
    case TF_KIND_DECIMAL: ref = TF_OP_COLUMN_DECIMAL; attr = 299; break;
    default: return nullptr;
    }
    auto* node = static_cast<TFExprColumnRef*>(tfNewExprNode(ctx, ref));
    node->column = column;
    TFAttrValue* v = newAttr(ctx, attr);
    v->expr = node;
    v->stale = 1;
    // Decimals start at zero here, whereas those made by a compile start as null.
    if (attr == 299)
        v->constant.decimal = v->cached.decimal = zeroDecimal();
    const char16_t* name = entry.name;
    // Only the unaccented letters A to Z count, so a name such as "2nd" is replaced by the
    // column's number.
    bool named = name != nullptr && ((name[0] >= u'a' && name[0] <= u'z') || (name[0] >= u'A' && name[0] <= u'Z'));
    if (named) {
        v->text = dup(ctx, name);
    } else {
        char16_t number[8] = u"#";
        int n = 1;
        // Writes the digits from the highest down and skips leading zeros. Column 105 passes over
        // 10000 and 1000, then writes 1, 0 and 5 to give "#105". The longest result, five digits
        // with the sign and terminator, takes seven of the eight units.
        for (uint32_t div = 10000; div > 0; div /= 10)
            if (column >= div || div == 1 || n > 1)
                number[n++] = char16_t(u'0' + column / div % 10);
        number[n] = 0;
        v->text = dup(ctx, number);
    }
    return v;
}

TFAttrValue* tfCompileExprShowingError(TFExprContext* ctx, const char16_t* text, int kind,
                                       const char16_t* title, bool showError) {
    const char16_t* saved = ctx->text;
    // tfCompileExpr reads its source from the context, so the text is swapped in for the call and
    // put back on success and failure alike.
    ctx->text = text;
    char16_t error[TF_EXPR_ERROR_SIZE];
    TFAttrValue* v = tfCompileExpr(ctx, kind, kind == TF_ATTR_WHOLE || kind == TF_ATTR_FORMAT, error);
    ctx->text = saved;
    if (v == nullptr && showError && error[0] != 0) tfShowCompileError(error, title);
    return v;
}

void tfShowCompileError(const char16_t* text, const char16_t* title) {
    // Combines MB_TASKMODAL, MB_ICONEXCLAMATION and MB_OK. The box has no owner window, so the
    // task-modal flag is what disables the thread's other top-level windows while it is open.
    constexpr UINT kTaskModalExclamationOk = 0x2030;
    MessageBoxW(nullptr, text, title != nullptr && title[0] != 0 ? title : u"Tabulaform", kTaskModalExclamationOk);
}
