/*
 * The line (see line_object.h).
 */
#include "objects/line_object.h"

#include <algorithm>
#include <cstdlib>

#include "expr/attr_eval.h"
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
#include "objects/slide_service.h"

namespace {

// The common attributes this kind takes: all but height.autosize, as it has no
// content to size its height by.
constexpr TFCommonAttrSet kCommonAttrs = TFCommonAttrSet::FixedHeight;

// Ids of the words left over once the common, background and pen attributes are sorted out.
// ATTRIBUTES is 0, which is also what readOne puts in id for a common attribute, so common has to
// be tested before id means anything.
enum LineId : uint16_t { ATTRIBUTES, TYPE, X1, X2, Y1, Y2 };

// Describe also answers "attributes" from this table, so a new word needs an entry here as well as
// its id above.
const TFKeyword kLineKeywords[] = {
    {u"ATTRIBUTES", tfListedKeyword(ATTRIBUTES)}, {u"TYPE", tfListedKeyword(TYPE)}, {u"X1", tfListedKeyword(X1)},
    {u"X2", tfListedKeyword(X2)},                 {u"Y1", tfListedKeyword(Y1)},     {u"Y2", tfListedKeyword(Y2)},
};
constexpr uint16_t kLineKeywordCount = sizeof(kLineKeywords) / sizeof(kLineKeywords[0]);

// Where an attribute's value hangs in the record and the unit it is read in; a null slot means the
// id has no value to set.
struct ValueSlot {
    TFAttrValue** slot = nullptr;
    uint16_t unit = TF_UNIT_NONE;
};

// TYPE and ATTRIBUTES get a null slot. readOne and Modify turn that into a failure; Describe uses
// the slot unchecked and so must answer both words before it gets here.
ValueSlot valueSlot(TFLineRecord* r, uint16_t id) {
    switch (id) {
    case X1: return {&r->x1, TF_UNIT_HORIZONTAL};
    case X2: return {&r->x2, TF_UNIT_HORIZONTAL};
    case Y1: return {&r->y1, TF_UNIT_VERTICAL};
    case Y2: return {&r->y2, TF_UNIT_VERTICAL};
    default: return {};
    }
}

// Reads one attribute: 0 to go on, 1 for an error. The background and pen readers are asked first;
// below 0 means the next word is not theirs, 1 that they read it, and any other answer is an
// error.
int readOne(TFParseContext* ctx, TFLineRecord* r, bool* done) {
    int taken = tfParseBackgroundAttr(ctx, &r->background);
    if (taken < 0) taken = tfParsePenAttr(ctx, &r->pen);
    if (taken >= 0) return taken == 1 ? 0 : 1;
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    // Running out of words is the normal end of the block, so it sets *done and is no error.
    if (!word) {
        *done = true;
        return 0;
    }
    int common = tfFindCommonAttr(word->text, kCommonAttrs);
    uint16_t id = common >= 0 ? 0 : tfLookupKeyword(word->text, kLineKeywords, kLineKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        // The unknown word goes back to the lexer instead of being released, so the failure leaves
        // it unread.
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    // From here on word->text must not be used; common and id carry what it meant.
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    ValueSlot v = valueSlot(r, id);
    if (!v.slot) return 1;
    return tfObjReadValue(ctx, TF_ATTR_WHOLE, v.unit, v.slot);
}

TFLineRecord* lineOf(TFObjectRecord* record) { return reinterpret_cast<TFLineRecord*>(record); }

} // namespace

int tfCompileLineObject(TFParseContext* ctx, TFObjectRecord** out) {
    if (out) *out = nullptr;
    auto* r = static_cast<TFLineRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFLineRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_LINE;
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, &done);
    // All four end point values are required. A missing one shows as null, which relies on the
    // pool handing out zeroed memory: a block with x1, y1 and x2 but no y2 fails here.
    if (status == 0 && !(r->x1 && r->y1 && r->x2 && r->y2)) status = 1;
    // Called after a failure too, with the status passed in; its answer is the result of the
    // compile.
    return tfEndObjectCompile(ctx, r, &r->header, status, {}, out);
}

// The background and pen get pointers to their parts inside this line's record, so they read and
// change the same data as the methods below.
TFLineGob::TFLineGob(TFReportRecord* report, TFObjectRecord* record)
    : TFGob(report, record), background_(record, &lineOf(record)->background), pen_(record, &lineOf(record)->pen) {}

// The end points may come in either order, so the left edge is the smaller x: x1=100 and x2=40
// give 40.
int32_t TFLineGob::GetX(TFAttrReport* report) {
    TFLineRecord* r = lineOf(record_);
    return std::min(tfEvalAttrLong(report, r->x1), tfEvalAttrLong(report, r->x2));
}

int32_t TFLineGob::GetY(TFAttrReport* report) {
    TFLineRecord* r = lineOf(record_);
    return std::min(tfEvalAttrLong(report, r->y1), tfEvalAttrLong(report, r->y2));
}

// Both end pixels count: 100 and 40 give 61, and an upright line with x1 equal to x2 is 1 wide,
// not 0.
int32_t TFLineGob::GetWidth(TFAttrReport* report) {
    TFLineRecord* r = lineOf(record_);
    return std::abs(tfEvalAttrLong(report, r->x1) - tfEvalAttrLong(report, r->x2)) + 1;
}

int32_t TFLineGob::GetHeightForRow(TFAttrReport* report) {
    TFLineRecord* r = lineOf(record_);
    return std::abs(tfEvalAttrLong(report, r->y1) - tfEvalAttrLong(report, r->y2)) + 1;
}

int32_t TFLineGob::GetXForRow(TFAttrReport* report, TFSlideService* slide, int32_t row) {
    TFLineRecord* r = lineOf(record_);
    const int32_t x1 = tfEvalAttrLong(report, r->x1), x2 = tfEvalAttrLong(report, r->x2);
    const int32_t end = x1 > x2 ? x2 : x1;
    if (!slide || !(record_->flags & TF_OBJF_SLIDELEFT)) return end;
    // The slide service's x is compared with x1 even when x2 is the left end, which keeps the
    // line's width. With x1=100, x2=40 and a slid x of 70, the shift is -30 and the answer 40 - 30
    // = 10.
    return end + (slide->SlideLeftX(record_, row) - x1);
}

int32_t TFLineGob::GetYForRow(TFAttrReport* report, TFSlideService* slide, int32_t row) {
    TFLineRecord* r = lineOf(record_);
    const int32_t y1 = tfEvalAttrLong(report, r->y1), y2 = tfEvalAttrLong(report, r->y2);
    const int32_t end = y1 > y2 ? y2 : y1;
    // Either slide-up flag is enough; with no service or neither flag the upper end stays where
    // its expression puts it.
    if (!slide || !(record_->flags & (TF_OBJF_SLIDEUP_ALL | TF_OBJF_SLIDEUP_DIRECTLY))) return end;
    return end + (slide->SlideUpY(record_, row) - y1);
}

// Like GetX, but from the values' constant pixels instead of evaluating them for a report row.
int32_t TFLineGob::GetDesignX(const TFAttrReport* report) {
    TFLineRecord* r = lineOf(record_);
    return std::min(tfAttrConstPixels(report, r->x1), tfAttrConstPixels(report, r->x2));
}

int32_t TFLineGob::GetDesignWidth(const TFAttrReport* report) {
    TFLineRecord* r = lineOf(record_);
    return std::abs(tfAttrConstPixels(report, r->x1) - tfAttrConstPixels(report, r->x2)) + 1;
}

// Mixes edges and a distance: a line from (100,20) to (40,50) gives 40, 20, 100, 30, while
// GetHeightForRow answers 31 for it.
void TFLineGob::GetRect(TFAttrReport* report, int32_t rect[4]) {
    TFLineRecord* r = lineOf(record_);
    const int32_t x1 = tfEvalAttrLong(report, r->x1), x2 = tfEvalAttrLong(report, r->x2);
    const int32_t y1 = tfEvalAttrLong(report, r->y1), y2 = tfEvalAttrLong(report, r->y2);
    rect[0] = std::min(x1, x2);
    rect[1] = std::min(y1, y2);
    rect[2] = std::max(x1, x2);
    rect[3] = std::abs(y1 - y2);
}

int TFLineGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    int sub = background_.Describe(ctx, attribute);
    if (sub < 0) sub = pen_.Describe(ctx, attribute);
    if (sub >= 0) return sub == 1 ? 0 : 1;
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, kLineKeywords, kLineKeywordCount);
    switch (id) {
    case TF_KEYWORD_UNKNOWN: return 1;
    case TYPE: tfDescribeAppendText(&ctx.answer, u"line"); return 0;
    case ATTRIBUTES:
        tfDescribeObjectAttributes(&ctx.answer, kCommonAttrs, kLineKeywords, kLineKeywordCount);
        tfListBackgroundAttributes(&ctx.answer);
        tfListPenAttributes(&ctx.answer);
        return 0;
    }
    // Just the four end points come this far, so the slot is not null.
    tfDescribeAppendAttr(&ctx.answer, *valueSlot(lineOf(record_), id).slot);
    return 0;
}

int TFLineGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    int sub = background_.Modify(ctx, attribute);
    if (sub < 0) sub = pen_.Modify(ctx, attribute);
    if (sub >= 0) return sub == 1 ? 0 : 1;
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0)
        return tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
    uint16_t id = tfLookupKeyword(attribute, kLineKeywords, kLineKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    ValueSlot v = valueSlot(lineOf(record_), id);
    if (!v.slot) return 1;   // type, attributes
    if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_WHOLE, v.unit, v.slot)) return 1;
    ctx.repaint = 1;
    // A moved x end asks for a new layout on top of the repaint; a moved y end asks for the
    // repaint alone.
    if (id == X1 || id == X2) ctx.relayout = 1;
    return 0;
}

// Writes the block in the form tfCompileLineObject reads, including the four end points it insists
// on.
void TFLineGob::WriteSyntax(TFTextBuffer& out) const {
    TFLineRecord* r = lineOf(record_);
    tfTextAppend(&out, u"line(");
    tfWriteCommonAttributes(&out, report_, record_);
    background_.WriteSyntax(out);
    pen_.WriteSyntax(out);
    tfWriteAttr(&out, r->x1, u"x1");
    tfWriteAttr(&out, r->y1, u"y1");
    tfWriteAttr(&out, r->x2, u"x2");
    tfWriteAttr(&out, r->y2, u"y2");
    tfTextAppend(&out, u")\r\n");
}
