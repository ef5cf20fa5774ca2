/*
 * The brush attributes (see brush.h).
 */
#include "objects/brush.h"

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

enum : uint16_t { COLOR = 0, HATCH = 1 };

const TFKeyword kBrushKeywords[] = {
    {u"BRUSH.COLOR", tfListedKeyword(COLOR)},
    {u"BRUSH.HATCH", tfListedKeyword(HATCH)},
};
constexpr uint16_t kCount = sizeof(kBrushKeywords) / sizeof(kBrushKeywords[0]);

TFAttrValue** slotOf(TFBrushRun* run, uint16_t id) { return id == COLOR ? &run->color : &run->hatch; }

} // namespace

int tfParseBrushAttr(TFParseContext* ctx, TFBrushRun* run) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) return -1;
    uint16_t id = tfLookupKeyword(word->text, kBrushKeywords, kCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return -1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 0;
    return tfObjReadValue(ctx, TF_ATTR_WHOLE, TF_UNIT_NONE, slotOf(run, id)) ? 0 : 1;
}

void tfListBrushAttributes(TFTextBuffer* answer) {
    tfDescribeAppendTreeIcon(answer, kBrushKeywords, kCount, 0, nullptr);
}

int TFBrush::Describe(TFDescribeContext& ctx, const char16_t* name) const {
    uint16_t id = tfLookupKeyword(name, kBrushKeywords, kCount);
    if (id == TF_KEYWORD_UNKNOWN) return -1;
    tfDescribeAppendAttr(&ctx.answer, run_ ? *slotOf(run_, id) : nullptr);
    return 1;
}

int TFBrush::Modify(TFModifyContext& ctx, const char16_t* name) {
    uint16_t id = tfLookupKeyword(name, kBrushKeywords, kCount);
    if (id == TF_KEYWORD_UNKNOWN || !owner_ || !run_) return -1;
    if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_WHOLE, TF_UNIT_NONE, slotOf(run_, id))) return 0;
    run_->recreate = 1;
    ctx.repaint = 1;
    return 1;
}

void TFBrush::WriteSyntax(TFTextBuffer& out) const {
    if (!run_) return;
    tfWriteAttr(&out, run_->hatch, u"brush.hatch");
    tfWriteAttr(&out, run_->color, u"brush.color");
}
