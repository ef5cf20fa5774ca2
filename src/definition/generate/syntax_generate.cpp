// The two definition generators' bodies: the call's context and working group, the
// units and screen read before the style string, the frame, the layout of the style,
// and the result or the cleaned-up failure.
#include <algorithm>
#include "definition/generate/syntax_generate.h"

#include <memory>

#include "definition/generate/gen_tabular.h"
#include "definition/generate/style_string.h"
#include "host/shr/hash.h"
#include "host/shr/live_registry.h"
#include "model/tree_definition.h"

namespace {

// The units digit that follows "units=" in the style text, read before the parser
// (whose defaults are converted with it).
int32_t unitsOfStyle(const char16_t* style) {
    // The null test must come first, because a string_view cannot be built from a null pointer.
    if (style == nullptr) return 0;
    std::u16string_view s(style);
    size_t at = s.find(u"units=");
    // The digit sits 6 characters after the start of the match. The size test covers a text that
    // ends right after the equals sign, which would otherwise be read past its end.
    if (at == std::u16string_view::npos || at + 6 >= s.size()) return 0;
    char16_t c = s[at + 6];
    // Only one character is looked at: "units=2" gives 2, and anything but a digit gives 0. The
    // range is not checked here; the parser refuses values above 3.
    return c >= u'0' && c <= u'9' ? c - u'0' : 0;
}

// Wording for message 3218 when a style has no generator. The processing code is needed because
// tree, grid tree and group share one style code.
const char16_t* styleName(int32_t style, int32_t processing) {
    switch (style) {
    case TF_GEN_STYLE_FORM: return u"the form style";
    case TF_GEN_STYLE_GRAPH: return u"the graph style";
    case TF_GEN_STYLE_CROSSTAB: return u"the crosstab style";
    case TF_GEN_STYLE_GROUP: return processing == 8 ? u"the tree style" : processing == 9 ? u"the grid tree style"
                                                                                       : u"the group style";
    case TF_GEN_STYLE_NESTED: return u"the nested style";
    case TF_GEN_STYLE_OLE: return u"the OLE style";
    case TF_GEN_STYLE_RICHTEXT: return u"the rich-text style";
    default: return u"the label style";
    }
}

// The context of one call with its working group, freed whatever the outcome.
class Call {
public:
    // The heap and the result group stay the caller's, while the working group belongs to this
    // object and is named after the calling function.
    Call(ZVHeap* heap, ZVGroup group, const char16_t* label) : ctx_(std::make_unique<TFSyntaxGenContext>()) {
        ctx_->heap = heap;
        ctx_->resultGroup = group;
        ctx_->work = zvshrPoolNewGroup(heap);
        zvshrPoolNameGroup(heap, ctx_->work, label);
    }
    // The name table and the text are released one by one before the working group goes. The body
    // runs before ctx_ is destroyed, so the context is still valid here.
    ~Call() {
        if (ctx_->names != nullptr) zvshrHashDestroy(ctx_->names);
        if (ctx_->text != nullptr) zvshrPoolFree(ctx_->heap, ctx_->text);
        zvshrPoolFreeGroup(ctx_->heap, ctx_->work);
    }
    TFSyntaxGenContext* operator->() { return ctx_.get(); }
    TFSyntaxGenContext* get() { return ctx_.get(); }

    // The result, handed over to the caller.
    char16_t* finish() {
        // The htmltable block comes last in the definition, so it has to be written before the
        // text is taken out of the context.
        tfGenWriteHtmlTableBlock(ctx_.get());
        char16_t* text = ctx_->text;
        // Clearing the pointer passes ownership on: without it the destructor would free the text
        // the caller has just received. Call this once, and only for a successful result.
        ctx_->text = nullptr;
        return text;
    }

private:
    std::unique_ptr<TFSyntaxGenContext> ctx_;
};

void start(TFSyntaxGenContext* ctx, const char16_t* sql, const TFSyntaxArgList* args, const char16_t* style,
           char16_t* errorBuffer) {
    // The buffer is emptied first, so a message from an earlier call cannot be mistaken for one
    // from this call.
    if (errorBuffer != nullptr) errorBuffer[0] = 0;
    ctx->sql = sql;
    // An empty argument list is turned into null, leaving later code a single case to test.
    ctx->args = args != nullptr && args->count > 0 ? args : nullptr;
    ctx->errorBuffer = errorBuffer;
    // This must happen before tfParseStyleString(), whose defaults are converted with this unit.
    ctx->units = unitsOfStyle(style);
    tfGenReadScreen(ctx);
}

}  // namespace

char16_t* tfGenerateFromDesc(ZVHeap* heap, ZVGroup group, TFSyntaxDesc* desc, const char16_t* sql,
                             const TFSyntaxArgList* args, const char16_t* style, char16_t* errorBuffer) {
    Call call(heap, group, u"tfSyntaxFromDesc");
    TFSyntaxGenContext* ctx = call.get();
    start(ctx, sql, args, style, errorBuffer);
    ctx->desc = desc;
    if (desc->style != nullptr) {
        // The pointer comes from the caller's description and is looked up among the live reports
        // before it is used. The description's style enters the context only after that check.
        if (desc->style->templateReport != nullptr && !zvshrLiveContains(desc->style->templateReport)) {
            tfGenFail(ctx, 3218, {u"a template that is no live report"});
            return nullptr;
        }
        ctx->descStyle = desc->style;
    }
    if (!tfParseStyleString(ctx, style)) return nullptr;
    // The description's heading font is taken up after the style text has been read, so it is
    // worked out with the context in its settled state.
    if (ctx->descStyle != nullptr && ctx->descStyle->headingFont != nullptr) {
        tfGenFontFromDesc(ctx, *ctx->descStyle->headingFont, ctx->descHeadingFont);
        ctx->hasDescHeadingFont = true;
    }
    tfGenWriteReportBlock(ctx);
    int ok;
    switch (ctx->style) {
    case TF_GEN_STYLE_TABULAR: ok = tfGenTabularFromDesc(ctx); break;
    case TF_GEN_STYLE_CROSSTAB: ok = tfGenCrosstabFromDesc(ctx); break;
    case TF_GEN_STYLE_FORM:
    case TF_GEN_STYLE_NESTED: ok = tfGenFreeformFromDesc(ctx); break;
    case TF_GEN_STYLE_LABEL: ok = tfGenListFromDesc(ctx); break;
    case TF_GEN_STYLE_RICHTEXT: ok = tfGenRichTextFromDesc(ctx); break;
    case TF_GEN_STYLE_GRAPH: ok = tfGenGraphFromDesc(ctx); break;
    case TF_GEN_STYLE_GROUP:
        ok = tfIsTreeStyle(ctx->processing) ? tfGenTreeFromDesc(ctx) : tfGenGroupFromDesc(ctx);
        break;
    // Styles without a case of their own, such as OLE, end here with a message naming the style,
    // and ok takes the failure result.
    default: ok = tfGenFail(ctx, 3218, {styleName(ctx->style, ctx->processing)}); break;
    }
    // A layout can report success although a catalogue lookup failed along the way, so both are
    // tested. On failure the text written so far is freed when call goes out of scope.
    return ok && !ctx->catalogFailed ? call.finish() : nullptr;
}

char16_t* tfGenerateFromSql(ZVHeap* heap, ZVGroup group, ZVDbiTransaction* transaction, const char16_t* sql,
                            const TFSyntaxArgList* args, const char16_t* style, char16_t* errorBuffer) {
    Call call(heap, group, u"tfSyntaxFromSQL");
    TFSyntaxGenContext* ctx = call.get();
    start(ctx, sql, args, style, errorBuffer);
    ctx->transaction = transaction;
    // A style string that is not valid fails the call as on the description side: a
    // definition answered with an error message beside it would be taken for success.
    if (!tfParseStyleString(ctx, style)) return nullptr;
    tfGenWriteReportBlock(ctx);
    // Without a statement there is nothing to describe, so the call ends with message 103 before a
    // layout is chosen. The style text is judged first, so an invalid one is reported ahead of a
    // missing statement.
    if (sql == nullptr || *sql == 0) {
        tfGenFail(ctx, 103);
        return nullptr;
    }
    int ok;
    switch (ctx->style) {
    case TF_GEN_STYLE_TABULAR:
    // On this side the crosstab is laid out as a plain table and the nested style as a list,
    // whereas tfGenerateFromDesc() sends them to the crosstab and freeform layouts.
    case TF_GEN_STYLE_CROSSTAB:
        ok = tfGenTabularFromSQL(ctx);
        break;
    case TF_GEN_STYLE_FORM: ok = tfGenFreeformFromSQL(ctx); break;
    case TF_GEN_STYLE_GROUP:
        ok = tfIsTreeStyle(ctx->processing) ? tfGenTreeFromSQL(ctx) : tfGenGroupFromSQL(ctx);
        break;
    case TF_GEN_STYLE_LABEL:
    case TF_GEN_STYLE_NESTED: ok = tfGenListFromSQL(ctx); break;
    case TF_GEN_STYLE_RICHTEXT: ok = tfGenRichTextFromSQL(ctx); break;
    case TF_GEN_STYLE_GRAPH: ok = tfGenGraphFromSQL(ctx); break;
    default: ok = tfGenFail(ctx, 3218, {styleName(ctx->style, ctx->processing)}); break;
    }
    return ok && !ctx->catalogFailed ? call.finish() : nullptr;
}
