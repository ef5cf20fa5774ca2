/*
 * The filled shapes (see shape_objects.h). The three kinds share one record layout
 * (the rounded rectangle adds its corner ellipse) and so one reader, Describe, Modify
 * and writer, told apart by the record's kind.
 */
#include "objects/shape_objects.h"

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/syntax_escape.h"
#include "objects/common_attrs.h"
#include "objects/object_values.h"

namespace {

// The common attributes this kind takes: all but height.autosize, as it has no
// content to size its height by.
constexpr TFCommonAttrSet kCommonAttrs = TFCommonAttrSet::FixedHeight;

// One set of ids serves both keyword tables, so valueSlot can switch on an id without knowing
// which table it came from.
enum ShapeId : uint16_t { ATTRIBUTES, ELLIPSEHEIGHT, ELLIPSEWIDTH, HEIGHT, TYPE, WIDTH, X, Y };

// The two ellipse sizes are left out, so for a rectangle or an ellipse these words are unknown:
// the block fails to compile, and Describe and Modify return 1.
const TFKeyword kRectKeywords[] = {
    {u"ATTRIBUTES", tfListedKeyword(ATTRIBUTES)}, {u"HEIGHT", tfListedKeyword(HEIGHT)},
    {u"TYPE", tfListedKeyword(TYPE)},             {u"WIDTH", tfListedKeyword(WIDTH)},
    {u"X", tfListedKeyword(X)},                   {u"Y", tfListedKeyword(Y)},
};
const TFKeyword kRoundRectKeywords[] = {
    {u"ATTRIBUTES", tfListedKeyword(ATTRIBUTES)},       {u"ELLIPSEHEIGHT", tfListedKeyword(ELLIPSEHEIGHT)},
    {u"ELLIPSEWIDTH", tfListedKeyword(ELLIPSEWIDTH)},   {u"HEIGHT", tfListedKeyword(HEIGHT)},
    {u"TYPE", tfListedKeyword(TYPE)},                   {u"WIDTH", tfListedKeyword(WIDTH)},
    {u"X", tfListedKeyword(X)},                         {u"Y", tfListedKeyword(Y)},
};

struct KindTable {
    const TFKeyword* keywords;
    uint16_t count;
    const char16_t* word;   // the block keyword and the type answer
    // The rounded record is the larger one, so the allocation has to use the size for its kind.
    size_t recordSize;
};

// Picks the keywords, word and record size that belong together for a kind. A kind that is neither
// a rounded rectangle nor an ellipse is handled as a rectangle. The counts are taken from the
// arrays, so a new row needs no change here.
KindTable tableOf(uint16_t kind) {
    switch (kind) {
    case TF_OBJ_ROUNDRECTANGLE:
        return {kRoundRectKeywords, uint16_t(sizeof(kRoundRectKeywords) / sizeof(kRoundRectKeywords[0])),
                u"roundrectangle", sizeof(TFRoundRectRecord)};
    case TF_OBJ_ELLIPSE:
        return {kRectKeywords, uint16_t(sizeof(kRectKeywords) / sizeof(kRectKeywords[0])), u"ellipse",
                sizeof(TFRectRecord)};
    default:
        return {kRectKeywords, uint16_t(sizeof(kRectKeywords) / sizeof(kRectKeywords[0])), u"rectangle",
                sizeof(TFRectRecord)};
    }
}

// The value slot and unit of a geometry attribute of the shape.
struct ValueSlot {
    // Null means the attribute has no value to read or set; callers turn that into status 1.
    TFAttrValue** slot = nullptr;
    uint16_t unit = TF_UNIT_NONE;
};

// Maps an id to the address of the value inside the record, so that the block reader, Describe and
// Modify share one mapping. The record is seen as a rounded one only when its kind says so,
// because the ellipse slots lie outside the smaller record. TYPE and ATTRIBUTES fall to the
// default and get no slot.
ValueSlot valueSlot(TFRectRecord* r, uint16_t id) {
    auto* round = r->header.kind == TF_OBJ_ROUNDRECTANGLE ? reinterpret_cast<TFRoundRectRecord*>(r) : nullptr;
    switch (id) {
    case X: return {&r->x, TF_UNIT_HORIZONTAL};
    case WIDTH: return {&r->width, TF_UNIT_HORIZONTAL};
    case Y: return {&r->y, TF_UNIT_VERTICAL};
    case HEIGHT: return {&r->height, TF_UNIT_VERTICAL};
    case ELLIPSEHEIGHT: return round ? ValueSlot{&round->ellipseHeight, TF_UNIT_VERTICAL} : ValueSlot{};
    case ELLIPSEWIDTH: return round ? ValueSlot{&round->ellipseWidth, TF_UNIT_HORIZONTAL} : ValueSlot{};
    default: return {};
    }
}

// One attribute of the block; 0, or 1 on a syntax error. *done set when no word follows.
int readOne(TFParseContext* ctx, TFRectRecord* r, const KindTable& table, bool* done) {
    // A sub-object's reader answers -1 after giving the word back, so the next one sees the same
    // word. An answer of 0 means the word was its own but the value failed, and the chain must
    // stop there.
    int taken = tfParseBackgroundAttr(ctx, &r->background);
    if (taken < 0) taken = tfParseBrushAttr(ctx, &r->brush);
    if (taken < 0) taken = tfParsePenAttr(ctx, &r->pen);
    // The results are turned round here: the readers use 1 for success, this function uses 0.
    if (taken >= 0) return taken == 1 ? 0 : 1;
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    int common = tfFindCommonAttr(word->text, kCommonAttrs);
    // The 0 for a common attribute only gets past the unknown test; that branch returns before the
    // id is used.
    uint16_t id = common >= 0 ? 0 : tfLookupKeyword(word->text, table.keywords, table.count);
    if (id == TF_KEYWORD_UNKNOWN) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    // The word is released only after both lookups, which read its text; on the unknown path it is
    // pushed back instead.
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    ValueSlot v = valueSlot(r, id);
    if (!v.slot) return 1;   // attributes and type are answers, not settings
    return tfObjReadValue(ctx, TF_ATTR_WHOLE, v.unit, v.slot);
}

// Reads attributes in whatever order they come until no word follows or one fails, then leaves
// both outcomes to tfEndObjectCompile.
int compileShape(TFParseContext* ctx, uint16_t kind, TFObjectRecord** out) {
    if (out) *out = nullptr;
    const KindTable table = tableOf(kind);
    auto* r = static_cast<TFRectRecord*>(zvshrPoolAlloc(ctx->heap, table.recordSize, ctx->recordGroup));
    // The kind must be set before the first attribute is read, because valueSlot uses it to decide
    // whether the ellipse slots exist.
    r->header.kind = kind;
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, table, &done);
    // Position and size are required: a block with x, y and width but no height fails. The ellipse
    // sizes of a rounded rectangle may be left out.
    if (status == 0 && !(r->x && r->y && r->height && r->width)) status = 1;
    return tfEndObjectCompile(ctx, r, &r->header, status, {}, out);
}

} // namespace

int tfCompileRectObject(TFParseContext* ctx, TFObjectRecord** out) { return compileShape(ctx, TF_OBJ_RECTANGLE, out); }

int tfCompileEllipseObject(TFParseContext* ctx, TFObjectRecord** out) { return compileShape(ctx, TF_OBJ_ELLIPSE, out); }

int tfCompileRoundRectObject(TFParseContext* ctx, TFObjectRecord** out) {
    return compileShape(ctx, TF_OBJ_ROUNDRECTANGLE, out);
}

// The three sub-objects point into the record itself, so changes through them land there, and the
// record must outlive the gob. The cast fits all three kinds, as the shared part comes first in
// each.
TFRectGob::TFRectGob(TFReportRecord* report, TFObjectRecord* record)
    : TFGob(report, record),
      background_(record, &reinterpret_cast<TFRectRecord*>(record)->background),
      brush_(record, &reinterpret_cast<TFRectRecord*>(record)->brush),
      pen_(record, &reinterpret_cast<TFRectRecord*>(record)->pen) {}

TFGobPlacement TFRectGob::placement() const {
    auto* r = reinterpret_cast<TFRectRecord*>(record_);
    return {r->x, r->y, r->width, r->height};
}

int TFRectGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    // The sub-objects are asked first, and -1 passes the name on to the next; then come the common
    // attributes and last the shape's own keywords.
    int sub = background_.Describe(ctx, attribute);
    if (sub < 0) sub = brush_.Describe(ctx, attribute);
    if (sub < 0) sub = pen_.Describe(ctx, attribute);
    if (sub >= 0) return sub == 1 ? 0 : 1;
    auto* r = reinterpret_cast<TFRectRecord*>(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    const KindTable table = tableOf(record_->kind);
    uint16_t id = tfLookupKeyword(attribute, table.keywords, table.count);
    switch (id) {
    case TF_KEYWORD_UNKNOWN: return 1;
    // Type and attributes are answered here because they have no slot and would end in the failure
    // below.
    case TYPE: tfDescribeAppendText(&ctx.answer, table.word); return 0;
    case ATTRIBUTES:
        tfDescribeObjectAttributes(&ctx.answer, kCommonAttrs, table.keywords, table.count);
        tfListBackgroundAttributes(&ctx.answer);
        tfListBrushAttributes(&ctx.answer);
        tfListPenAttributes(&ctx.answer);
        return 0;
    }
    ValueSlot v = valueSlot(r, id);
    if (!v.slot) return 1;
    // The slot exists but may hold null, as for an ellipse size that was not given.
    tfDescribeAppendAttr(&ctx.answer, *v.slot);
    return 0;
}

int TFRectGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    int sub = background_.Modify(ctx, attribute);
    if (sub < 0) sub = brush_.Modify(ctx, attribute);
    if (sub < 0) sub = pen_.Modify(ctx, attribute);
    // Success from a sub-object returns at once, so the repaint request is left to the sub-object;
    // the pen sets it itself.
    if (sub >= 0) return sub == 1 ? 0 : 1;
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0)
        return tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
    const KindTable table = tableOf(record_->kind);
    uint16_t id = tfLookupKeyword(attribute, table.keywords, table.count);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    ValueSlot v = valueSlot(reinterpret_cast<TFRectRecord*>(record_), id);
    if (!v.slot) return 1;   // type, attributes
    // A value that does not parse returns before a repaint or a layout is requested.
    if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_WHOLE, v.unit, v.slot)) return 1;
    ctx.repaint = 1;
    // A changed x or width also asks for a new layout; y, height and the ellipse sizes ask only
    // for a repaint.
    if (id == X || id == WIDTH) ctx.relayout = 1;
    return 0;
}

// Writes the block under the same word tableOf gives for the type answer. The reader takes
// attributes in no fixed order, so the order here matters only for the text.
void TFRectGob::WriteSyntax(TFTextBuffer& out) const {
    auto* r = reinterpret_cast<TFRectRecord*>(record_);
    tfTextAppend(&out, tableOf(record_->kind).word);
    tfTextAppend(&out, u"(");
    tfWriteCommonAttributes(&out, report_, record_);
    pen_.WriteSyntax(out);
    brush_.WriteSyntax(out);
    background_.WriteSyntax(out);
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    // Only the rounded record has these two slots, so the kind is tested before the cast.
    if (record_->kind == TF_OBJ_ROUNDRECTANGLE) {
        auto* round = reinterpret_cast<TFRoundRectRecord*>(record_);
        tfWriteAttr(&out, round->ellipseHeight, u"ellipseheight");
        tfWriteAttr(&out, round->ellipseWidth, u"ellipsewidth");
    }
    tfTextAppend(&out, u")\r\n");
}
