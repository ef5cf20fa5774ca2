/*
 * The pen attributes (see pen.h).
 */
#include "objects/pen.h"

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/parse_context.h"
#include "model/syntax_escape.h"
#include "objects/object_values.h"

namespace {

enum : uint16_t { STYLE = 0, WIDTH = 1, COLOR = 2 };

const TFKeyword kPenKeywords[] = {
    {u"PEN.COLOR", tfListedKeyword(COLOR)},
    {u"PEN.STYLE", tfListedKeyword(STYLE)},
    {u"PEN.WIDTH", tfListedKeyword(WIDTH)},
};
constexpr uint16_t kCount = sizeof(kPenKeywords) / sizeof(kPenKeywords[0]);

TFAttrValue** slotOf(TFPenRun* run, uint16_t id) {
    switch (id) {
    case STYLE: return &run->style;
    case WIDTH: return &run->width;
    default: return &run->color;
    }
}

uint16_t unitOf(uint16_t id) { return id == WIDTH ? TF_UNIT_HORIZONTAL : TF_UNIT_NONE; }

} // namespace

int tfParsePenAttr(TFParseContext* ctx, TFPenRun* run) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) return -1;
    uint16_t id = tfLookupKeyword(word->text, kPenKeywords, kCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return -1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 0;
    return tfObjReadValue(ctx, TF_ATTR_WHOLE, unitOf(id), slotOf(run, id)) ? 0 : 1;
}

void tfListPenAttributes(TFTextBuffer* answer) { tfDescribeAppendTreeIcon(answer, kPenKeywords, kCount, 0, nullptr); }

int TFPen::Describe(TFDescribeContext& ctx, const char16_t* name) const {
    uint16_t id = tfLookupKeyword(name, kPenKeywords, kCount);
    if (id == TF_KEYWORD_UNKNOWN) return -1;
    tfDescribeAppendAttr(&ctx.answer, run_ ? *slotOf(run_, id) : nullptr);
    return 1;
}

int TFPen::Modify(TFModifyContext& ctx, const char16_t* name) {
    uint16_t id = tfLookupKeyword(name, kPenKeywords, kCount);
    if (id == TF_KEYWORD_UNKNOWN || !owner_ || !run_) return -1;
    if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_WHOLE, unitOf(id), slotOf(run_, id))) return 0;
    run_->recreate = 1;
    ctx.repaint = 1;
    return 1;
}

void TFPen::WriteSyntax(TFTextBuffer& out) const {
    if (!run_) return;
    tfWriteAttr(&out, run_->style, u"pen.style");
    tfWriteAttr(&out, run_->width, u"pen.width");
    tfWriteAttr(&out, run_->color, u"pen.color");
}
