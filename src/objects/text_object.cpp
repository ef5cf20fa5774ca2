/*
 * The text object (see text_object.h).
 */
#include "objects/text_object.h"

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/syntax_escape.h"
#include "objects/common_attrs.h"
#include "objects/object_values.h"
#include "objects/text_like.h"

namespace {

// The common attributes this kind takes: all of them.
constexpr TFCommonAttrSet kCommonAttrs = TFCommonAttrSet::All;

// Accent is a second name for border and the one entry made without tfListedKeyword. Both names
// lead to the same field, and the writer puts out border, so a definition read with accent comes
// back with border. Font and background names are missing here because their own readers take
// them.
const TFKeyword kTextKeywords[] = {
    {u"ACCENT", TL_BORDER},
    {u"ACCESSIBLEDESCRIPTION", tfListedKeyword(TL_ACCESSIBLEDESCRIPTION)},
    {u"ACCESSIBLENAME", tfListedKeyword(TL_ACCESSIBLENAME)},
    {u"ACCESSIBLEROLE", tfListedKeyword(TL_ACCESSIBLEROLE)},
    {u"ALIGNMENT", tfListedKeyword(TL_ALIGNMENT)},
    {u"ATTRIBUTES", tfListedKeyword(TL_ATTRIBUTES)},
    {u"BORDER", tfListedKeyword(TL_BORDER)},
    {u"COLOR", tfListedKeyword(TL_COLOR)},
    {u"HEIGHT", tfListedKeyword(TL_HEIGHT)},
    {u"HTML.APPENDEDHTML", tfListedKeyword(TL_HTML_APPENDEDHTML)},
    {u"HTML.LINK", tfListedKeyword(TL_HTML_LINK)},
    {u"HTML.LINKARGS", tfListedKeyword(TL_HTML_LINKARGS)},
    {u"HTML.LINKTARGET", tfListedKeyword(TL_HTML_LINKTARGET)},
    {u"HTML.VALUEISHTML", tfListedKeyword(TL_HTML_VALUEISHTML)},
    {u"TEXT", tfListedKeyword(TL_TEXT)},
    {u"TYPE", tfListedKeyword(TL_TYPE)},
    {u"WIDTH", tfListedKeyword(TL_WIDTH)},
    {u"X", tfListedKeyword(TL_X)},
    {u"Y", tfListedKeyword(TL_Y)},
};
constexpr uint16_t kTextKeywordCount = sizeof(kTextKeywords) / sizeof(kTextKeywords[0]);

// The values are matched by position with TFTextLikeFields, where height comes before width. Most
// of the members have the same type, so two swapped entries would still compile and mix up the
// attributes. The pointers lead into the record and are good only as long as it lives.
TFTextLikeFields fieldsOf(TFTextRecord* r) {
    return {&r->header, &r->color, &r->alignment, &r->border, &r->x, &r->y, &r->height, &r->width, &r->link,
            &r->valueIsHtml, &r->appendedHtml, &r->accessibleName, &r->accessibleDescription, &r->accessibleRole};
}

// One attribute of the block; 0, or 1 on a syntax error. *done set when no word follows.
int readOne(TFParseContext* ctx, TFTextRecord* r, TFFontRecord& font, TFLinkParts& link, bool* done) {
    // The background and font readers answer 1 for an attribute they took, 0 for a failed one and
    // something else when it is not theirs, so 1 and 0 are turned round for this function. Both
    // have to run before the next word is taken from the lexer, as they look at it themselves.
    int taken = tfParseBackgroundAttr(ctx, &r->background);
    if (taken == 0) return 1;
    if (taken == 1) return 0;
    taken = tfParseFontAttr(ctx, &font);
    if (taken == 0) return 1;
    if (taken == 1) return 0;
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    int common = tfFindCommonAttr(word->text, kCommonAttrs);
    // The 0 for a common attribute is only a filler; it equals TL_ACCESSIBLEDESCRIPTION, but the
    // common case returns before the id is used.
    uint16_t id = common >= 0 ? 0 : tfLookupKeyword(word->text, kTextKeywords, kTextKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    // The text itself is not among the shared attributes. Without this line its id would come back
    // as -1 from the shared reader and end as a syntax error.
    if (id == TL_TEXT) return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &r->text);
    int status = tfReadTextLikeAttr(ctx, id, fieldsOf(r), link);
    return status < 0 ? 1 : status;
}

} // namespace

int tfCompileTextObject(TFParseContext* ctx, TFObjectRecord** out) {
    if (out) *out = nullptr;
    auto* r = static_cast<TFTextRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFTextRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_TEXT;
    // Font and link values are gathered in locals while the block is read. They reach the record
    // only after the whole block proved good, so a failed block interns no font and makes no link
    // block.
    TFFontRecord font{};
    TFLinkParts link{};
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, font, link, &done);
    // Position, size and text are required; a block with x, y, height and width but no text fails
    // here though each value was read well. Colour, alignment, border and the rest may be left
    // out.
    if (status == 0 && !(r->x && r->y && r->height && r->width && r->text)) status = 1;
    if (status == 0) {
        // Done once after the last attribute, because the font attributes arrive one by one and
        // only the finished set should be interned.
        r->font = tfInternFont(ctx, font);
        tfStoreLinkParts(ctx, fieldsOf(r), link);
    }
    // Runs for good and failed blocks alike, with the status telling them apart. The argument text
    // is passed separately because after a failure it is held by the local link parts alone and no
    // record field leads to it.
    return tfEndObjectCompile(ctx, r, &r->header, status, {link.argsText}, out);
}

// The background gets the address of the record's field, while the font gets only the current
// value of the record's font. This is why Modify has to copy the font back but not the background.
TFTextGob::TFTextGob(TFReportRecord* report, TFObjectRecord* record)
    : TFGob(report, record),
      background_(record, &reinterpret_cast<TFTextRecord*>(record)->background),
      font_(record, reinterpret_cast<TFTextRecord*>(record)->font) {}

int TFTextGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    // Background and font each answer below 0 when the name is not theirs, 1 when they answered it
    // and 0 when they could not. The font is asked only if the background passed, and the result
    // is then turned into this method's 0 for success and 1 for failure.
    int sub = background_.Describe(ctx, attribute);
    if (sub < 0) sub = font_.Describe(ctx, attribute);
    if (sub >= 0) return sub == 1 ? 0 : 1;
    auto* r = reinterpret_cast<TFTextRecord*>(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, kTextKeywords, kTextKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    // These three must be answered before the shared function is called, as it knows none of them
    // and would give -1.
    switch (id) {
    case TL_TEXT: tfDescribeAppendAttr(&ctx.answer, r->text); return 0;
    case TL_TYPE: tfDescribeAppendText(&ctx.answer, u"text"); return 0;
    case TL_ATTRIBUTES:
        tfDescribeObjectAttributes(&ctx.answer, kCommonAttrs, kTextKeywords, kTextKeywordCount);
        // Background and font names are not in the keyword table, so they are added to the list by
        // their own functions.
        tfListBackgroundAttributes(&ctx.answer);
        tfListFontAttributes(&ctx.answer);
        return 0;
    }
    int status = tfDescribeTextLikeAttr(ctx, id, fieldsOf(r));
    return status < 0 ? 1 : status;
}

int TFTextGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    auto* r = reinterpret_cast<TFTextRecord*>(record_);
    int sub = background_.Modify(ctx, attribute);
    if (sub < 0) {
        sub = font_.Modify(ctx, attribute);
        // The font object works on its own font value, so the record must take over the result;
        // without this line a changed font would be missing from the record that later uses read.
        // The copy is made whatever the font answered.
        r->font = font_.font();
    }
    if (sub >= 0) return sub == 1 ? 0 : 1;
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) return tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
    uint16_t id = tfLookupKeyword(attribute, kTextKeywords, kTextKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    // Handled here because the shared function does not know the text. A failed replacement gives
    // a nonzero result, which is passed on.
    if (id == TL_TEXT) return tfModifyReplaceAttrValue(&ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &r->text);
    int status = tfModifyTextLikeAttr(ctx, id, fieldsOf(r));
    // An id that is neither the text nor a shared attribute counts as refused; callers see only 0
    // or 1.
    return status < 0 ? 1 : status;
}

void TFTextGob::WriteSyntax(TFTextBuffer& out) const {
    auto* r = reinterpret_cast<TFTextRecord*>(record_);
    TFTextLikeFields f = fieldsOf(r);
    tfTextAppend(&out, u"text(");
    tfWriteCommonAttributes(&out, report_, record_);
    // Font and background write their own attributes, the same ones that readOne offers to their
    // readers first.
    font_.WriteSyntax(out);
    background_.WriteSyntax(out);
    tfWriteAttr(&out, r->color, u"color");
    tfWriteAttr(&out, r->alignment, u"alignment");
    tfWriteAttr(&out, r->border, u"border");
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    tfWriteAttr(&out, r->text, u"text");
    tfWriteTextLikeHtml(&out, f);
    tfWriteTextLikeAccessibility(&out, f);
    tfTextAppend(&out, u")\r\n");
}

TFGobPlacement TFTextGob::placement() const {
    auto* r = reinterpret_cast<TFTextRecord*>(record_);
    // Width comes before height here, the other way round than in fieldsOf, so the two lists must
    // not be copied from each other.
    return {r->x, r->y, r->width, r->height};
}
