/*
 * The shared pieces of the typed evaluators: column items, text operands, text
 * results, default formats, computed fields and retrieval arguments.
 */
#include "expr/eval_support.h"

#include <cstring>
#include <vector>

#include "expr/attr_value.h"
#include "expr/eval_items.h"
#include "expr/expr_context.h"
#include "expr/format_compile.h"
#include "host/shr/display_format.h"

namespace {

// Deep enough for any sensible chain of computed fields naming one another.
constexpr int kMaxComputedDepth = 64;
// The number of TFComputedFieldDepth objects alive on this thread. Being per thread, evaluations
// running in parallel do not use up each other's depth.
thread_local int computedDepth = 0;

// A default format compiled once; the regional keywords are read again at every use.
// A text the host refused stays an empty block, which the formatters answer with
// their refusal status.
struct DefaultFormat {
    // Must not change after construction, since block() hands out a pointer into it.
    std::vector<char16_t> compiled;
    DefaultFormat(const char16_t* pattern, int kind)
        : compiled(tfCompileFormatBlock(pattern, kind, ZV_FORMAT_MODE_DISPLAY)) {
        // Gives block() a readable zero to point at; data() of an empty vector may be null.
        if (compiled.empty()) compiled.push_back(0);
    }
    const char16_t* block() const { return compiled.data(); }
};

}  // namespace

// Finds the item a column reference points to. A kind of 0 means there is no such item: no source,
// a row out of range or an unknown column. Otherwise the kind is set even if the source returns
// null for the item.
const void* tfEvalColumnItem(const TFExprColumnRef* ref, const TFEvalContext* ctx, uint8_t* kind) {
    *kind = 0;
    const TFItemSource* items = ctx->items;
    if (items == nullptr)
        return nullptr;
    // Added in 64 bits so the sum cannot wrap. Row 0 with offset -1 gives -1 and row 2147483647
    // with offset 1 gives 2147483648; both fail the range test.
    int64_t row = int64_t(ctx->row) + ref->rowOffset;
    if (row < 0 || row >= items->rowCount())
        return nullptr;
    *kind = items->columnKind(ref->column);
    if (*kind == 0)
        return nullptr;
    return items->item(int32_t(row), ref->column, ref->original != 0);
}

TFTextUnits tfEvalColumnText(const TFExprColumnRef* ref, const TFEvalContext* ctx) {
    const TFItemSource* items = ctx->items;
    if (items == nullptr)
        return {};
    int64_t row = int64_t(ctx->row) + ref->rowOffset;
    if (row < 0 || row >= items->rowCount() || items->columnKind(ref->column) != TF_KIND_TEXT)
        return {};
    return items->textItem(int32_t(row), ref->column, ref->original != 0);
}

// The bytes are copied out, so numeric items need no alignment. Integers and reals convert
// exactly: a real holding 0.1 comes out as about 0.100000001. Kinds that are not numeric give
// null.
double tfEvalItemToDouble(const void* item, uint8_t kind) {
    if (item == nullptr)
        return TF_NUMBER_NULL;
    switch (kind) {
    case TF_KIND_NUMBER: {
        double v;
        std::memcpy(&v, item, sizeof v);
        return v;
    }
    case TF_KIND_DECIMAL: {
        const auto* d = static_cast<const TFDecimal*>(item);
        return tfDecimalIsNull(*d) ? TF_NUMBER_NULL : zvshrDecimalToDouble(d);
    }
    case TF_KIND_REAL: {
        float v;
        std::memcpy(&v, item, sizeof v);
        return v;
    }
    case TF_KIND_LONG: {
        int32_t v;
        std::memcpy(&v, item, sizeof v);
        return v;
    }
    case TF_KIND_ULONG: {
        uint32_t v;
        std::memcpy(&v, item, sizeof v);
        return v;
    }
    default:
        return TF_NUMBER_NULL;
    }
}

// Column texts and constants are viewed without creating a block; other nodes are evaluated and
// their block is held. The view may point into this object's own buffers, so it must not be used
// after the object is gone.
TFTextOperand::TFTextOperand(const TFExprNode* node, const TFEvalContext* ctx) : ctx_(ctx) {
    if (node == nullptr)
        return;
    if (node->opcode == TF_OP_COLUMN_TEXT) {
        const TFTextUnits text = tfEvalColumnText(static_cast<const TFExprColumnRef*>(node), ctx);
        if (!text)
            return;
        if (!text.narrow) {
            view_ = std::u16string_view(text.wide());
            return;
        }
        // Widened as it is read; a text longer than the short room goes to the long one.
        const unsigned char* bytes = text.bytes();
        size_t n = 0;
        // Stops at the terminator or when the room is full. No terminator is stored, because the
        // view carries its own length.
        for (; n < std::size(shortWide_) && bytes[n] != 0; ++n)
            shortWide_[n] = char16_t(bytes[n]);
        // Reading bytes[n] with the room full stays inside the text, since no terminator has been
        // met yet. A text that fills the room exactly still counts as short.
        if (n < std::size(shortWide_) || bytes[n] == 0) {
            view_ = std::u16string_view(shortWide_, n);
            return;
        }
        view_ = std::u16string_view(tfWidenedText(text, longWide_));
        return;
    }
    if (node->opcode == TF_OP_CONST_TEXT) {
        view_ = tfTextOf(static_cast<const TFExprText*>(node)->text);
        return;
    }
    // The only path that takes a count; the destructor gives it back.
    held_ = tfEvalString(node, ctx);
    view_ = tfTextOf(held_);
}

TFTextOperand::~TFTextOperand() { tfEvalDropText(ctx_, held_); }

// Keeps null and empty apart: a null text gives null, an empty one gives a block of length 0.
ZVRefString* tfEvalNewText(const TFEvalContext* ctx, TFText text) {
    if (!text)
        return nullptr;
    return zvshrRefStringCreate(ctx->report->heap, ctx->report->group, text->data(), text->size());
}

// Releases on the heap of ctx's report, so pass a context of the report whose heap holds the
// block. Null is accepted, which spares callers a test.
void tfEvalDropText(const TFEvalContext* ctx, ZVRefString* text) {
    if (text != nullptr)
        zvshrRefStringRelease(ctx->report->heap, text);
}

// The report's own format wins. The fallback is compiled on the first call and kept for the life
// of the program, so its pointer stays valid; the three functions below work the same way.
const char16_t* tfEvalNumberFormat(const TFEvalContext* ctx) {
    static const DefaultFormat general(u"[GENERAL]", ZV_FORMAT_KIND_NUMBER);
    return ctx->report->numberFormat ? ctx->report->numberFormat : general.block();
}

const char16_t* tfEvalDateTimeFormat(const TFEvalContext* ctx) {
    static const DefaultFormat standard(u"[SHORTDATE] [TIME]", ZV_FORMAT_KIND_DATETIME);
    return ctx->report->datetimeFormat ? ctx->report->datetimeFormat : standard.block();
}

const char16_t* tfEvalDateFormat(const TFEvalContext* ctx) {
    static const DefaultFormat standard(u"[SHORTDATE]", ZV_FORMAT_KIND_DATE);
    return ctx->report->dateFormat ? ctx->report->dateFormat : standard.block();
}

const char16_t* tfEvalTimeFormat(const TFEvalContext* ctx) {
    static const DefaultFormat standard(u"[TIME]", ZV_FORMAT_KIND_TIME);
    return ctx->report->timeFormat ? ctx->report->timeFormat : standard.block();
}

// Besides unknown names, objects that are not computed fields and fields still marked to be
// compiled later also give null, so callers need only one test.
const TFAttrValue* tfEvalFindComputedField(const TFEvalContext* ctx, const char16_t* name) {
    if (ctx->report->names == nullptr || name == nullptr)
        return nullptr;
    const TFExprNamedObject* object = tfExprContextFindObject(ctx->report->names, name);
    if (object == nullptr || object->kind != TF_NAMED_COMPUTE || object->value == nullptr ||
        tfAttrIsCompileLater(object->value))
        return nullptr;
    return object->value;
}

// A field without an expression is itself a node: evaluating it takes the attribute branch, which
// reads its constant.
const TFExprNode* tfEvalComputedExpr(const TFAttrValue* field) {
    return field->expr ? field->expr : field;
}

// Counts even past the limit, so the destructor always balances it. The 64th nested field is still
// evaluated; the 65th reports exceeded.
TFComputedFieldDepth::TFComputedFieldDepth() { ++computedDepth; }
TFComputedFieldDepth::~TFComputedFieldDepth() { --computedDepth; }
bool TFComputedFieldDepth::exceeded() const { return computedDepth > kMaxComputedDepth; }

const TFEvalArgument* tfEvalFindArgument(const TFEvalContext* ctx, uint16_t index) {
    if (ctx->report->arguments == nullptr || index >= ctx->report->argumentCount)
        return nullptr;
    return &ctx->report->arguments[index];
}

// Starts from null, so a null number needs no branch of its own. A number passes through double
// and has only that precision; other nodes are evaluated directly as decimals.
TFDecimal tfEvalAsDecimal(const TFExprNode* node, const TFEvalContext* ctx) {
    TFDecimal d = tfDecimalNullValue();
    if (tfExprResultType(node) == TF_TYPE_NUMBER) {
        double v = tfEvalDouble(node, ctx);
        if (!tfNumberIsNull(v))
            zvshrDecimalFromDouble(&d, v);
        return d;
    }
    tfEvalDecimal(node, ctx, &d);
    return d;
}
