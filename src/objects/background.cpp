/*
 * The background attributes (see background.h).
 */
#include "objects/background.h"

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

enum : uint16_t { COLOR = 0, MODE = 1 };

const TFKeyword kBackgroundKeywords[] = {
    {u"BACKGROUND.COLOR", tfListedKeyword(COLOR)},
    {u"BACKGROUND.MODE", tfListedKeyword(MODE)},
};
constexpr uint16_t kCount = sizeof(kBackgroundKeywords) / sizeof(kBackgroundKeywords[0]);

TFAttrValue** slotOf(TFBackgroundRun* run, uint16_t id) { return id == COLOR ? &run->color : &run->mode; }

} // namespace

int tfParseBackgroundAttr(TFParseContext* ctx, TFBackgroundRun* run) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) return -1;
    uint16_t id = tfLookupKeyword(word->text, kBackgroundKeywords, kCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return -1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 0;
    return tfObjReadValue(ctx, TF_ATTR_WHOLE, TF_UNIT_NONE, slotOf(run, id)) ? 0 : 1;
}

void tfListBackgroundAttributes(TFTextBuffer* answer) {
    tfDescribeAppendTreeIcon(answer, kBackgroundKeywords, kCount, 0, nullptr);
}

int TFBackground::Describe(TFDescribeContext& ctx, const char16_t* name) const {
    uint16_t id = tfLookupKeyword(name, kBackgroundKeywords, kCount);
    if (id == TF_KEYWORD_UNKNOWN) return -1;
    tfDescribeAppendAttr(&ctx.answer, run_ ? *slotOf(run_, id) : nullptr);
    return 1;
}

int TFBackground::Modify(TFModifyContext& ctx, const char16_t* name) {
    uint16_t id = tfLookupKeyword(name, kBackgroundKeywords, kCount);
    if (id == TF_KEYWORD_UNKNOWN || !owner_ || !run_) return -1;
    if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_WHOLE, TF_UNIT_NONE, slotOf(run_, id))) return 0;
    ctx.repaint = 1;
    return 1;
}

void TFBackground::WriteSyntax(TFTextBuffer& out) const {
    if (!run_) return;
    tfWriteAttr(&out, run_->mode, u"background.mode");
    tfWriteAttr(&out, run_->color, u"background.color");
}
