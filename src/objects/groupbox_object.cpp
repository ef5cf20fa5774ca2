/*
 * The group box (see groupbox_object.h). Its attributes beyond the common ones are
 * those the text-like objects share, and righttoleft, which it takes as a number.
 */
#include "objects/groupbox_object.h"

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/syntax_escape.h"
#include "objects/common_attrs.h"
#include "objects/object_values.h"
#include "objects/text_like.h"

namespace {

// The common attributes this kind takes: all but height.autosize, as it has no
// content to size its height by.
constexpr TFCommonAttrSet kCommonAttrs = TFCommonAttrSet::FixedHeight;

// Must differ from each TL_ id, because the table below and the tests in readOne, Describe and
// Modify mix both sets.
constexpr uint16_t kRightToLeft = 100;   // beyond the shared ids

// Names are in upper case and alphabetical order, so a new entry goes in its sorted place. An
// entry alone is not enough: its id must be handled in readOne, Describe and Modify, or be one
// that the shared text-like calls take.
const TFKeyword kGroupBoxKeywords[] = {
    {u"ACCESSIBLEDESCRIPTION", tfListedKeyword(TL_ACCESSIBLEDESCRIPTION)},
    {u"ACCESSIBLENAME", tfListedKeyword(TL_ACCESSIBLENAME)},
    {u"ACCESSIBLEROLE", tfListedKeyword(TL_ACCESSIBLEROLE)},
    {u"ATTRIBUTES", tfListedKeyword(TL_ATTRIBUTES)},
    {u"BORDER", tfListedKeyword(TL_BORDER)},
    {u"COLOR", tfListedKeyword(TL_COLOR)},
    {u"HEIGHT", tfListedKeyword(TL_HEIGHT)},
    {u"RIGHTTOLEFT", tfListedKeyword(kRightToLeft)},
    {u"TEXT", tfListedKeyword(TL_TEXT)},
    {u"TYPE", tfListedKeyword(TL_TYPE)},
    {u"WIDTH", tfListedKeyword(TL_WIDTH)},
    {u"X", tfListedKeyword(TL_X)},
    {u"Y", tfListedKeyword(TL_Y)},
};
constexpr uint16_t kGroupBoxKeywordCount = sizeof(kGroupBoxKeywords) / sizeof(kGroupBoxKeywords[0]);

// The shared fields the group box has; the others stay null and its table never
// names them.
TFTextLikeFields fieldsOf(TFGroupBoxRecord* r, TFLinkBlock** noLink) {
    // The values are positional, so their order must stay that of TFTextLikeFields. The link entry
    // is the address of a pointer the caller owns, so it must outlive the call that uses the
    // result.
    return {&r->header, &r->color, nullptr, &r->border, &r->x, &r->y, &r->height, &r->width, noLink,
            nullptr, nullptr, &r->accessibleName, &r->accessibleDescription, &r->accessibleRole};
}

// Changes one bit and keeps the other flags. The casts bring the result back to 16 bits, as the
// operators work in int. Both the compile and Modify set the flag through here.
void setRightToLeft(TFObjectRecord* header, bool on) {
    header->flags = on ? uint16_t(header->flags | TF_OBJF_RIGHTTOLEFT) : uint16_t(header->flags & ~TF_OBJF_RIGHTTOLEFT);
}

// Takes one attribute and its value: 0 when read, 1 on a failure. The end of the block is also 0,
// but with *done set, so the caller's loop must test both.
int readOne(TFParseContext* ctx, TFGroupBoxRecord* r, TFFontRecord& font, bool* done) {
    // The background and font readers get the first try. A negative answer means the attribute is
    // not theirs and the next reader may look; 1 means it was read, and any other answer ends the
    // compile.
    int taken = tfParseBackgroundAttr(ctx, &r->background);
    if (taken < 0) taken = tfParseFontAttr(ctx, &font);
    if (taken >= 0) return taken == 1 ? 0 : 1;
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    // Common names win over the table. The id 0 set for them is only a placeholder that passes the
    // unknown test, so the common case must return before id is looked at.
    int common = tfFindCommonAttr(word->text, kCommonAttrs);
    uint16_t id = common >= 0 ? 0 : tfLookupKeyword(word->text, kGroupBoxKeywords, kGroupBoxKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        // The word goes back to the lexer, so it is not released on this path.
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    // Both lookups read word->text, so the release has to come after them.
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    if (id == TL_TEXT) return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &r->text);
    if (id == kRightToLeft) {
        int32_t n = 0;
        if (tfParseLong(ctx, &n)) return 1;
        setRightToLeft(&r->header, n != 0);
        return 0;
    }
    // The shared reader expects somewhere to put link parts; these empty locals serve for the
    // length of the call.
    TFLinkParts noLink{};
    TFLinkBlock* link = nullptr;
    int status = tfReadTextLikeAttr(ctx, id, fieldsOf(r, &link), noLink);
    // Below zero the shared reader did not take the id either, which fails the block.
    return status < 0 ? 1 : status;
}

// The cast holds only while the header is the first member of TFGroupBoxRecord.
TFGroupBoxRecord* boxOf(TFObjectRecord* record) { return reinterpret_cast<TFGroupBoxRecord*>(record); }

} // namespace

int tfCompileGroupBoxObject(TFParseContext* ctx, TFObjectRecord** out) {
    if (out) *out = nullptr;
    auto* r = static_cast<TFGroupBoxRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFGroupBoxRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_GROUPBOX;
    TFFontRecord font{};
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, font, &done);
    // Position and size are required. The test relies on the fields of a new record starting out
    // null.
    if (status == 0 && !(r->x && r->y && r->height && r->width)) status = 1;
    // Font attributes may be spread over the block, so they gather in a local and are interned
    // once, when all are known and the block is good.
    if (status == 0) r->font = tfInternFont(ctx, font);
    // Reached on failure too, with the status telling which way to end.
    return tfEndObjectCompile(ctx, r, &r->header, status, {}, out);
}

// The two parts hold the record differently: background_ gets the address of the record's field,
// font_ only the font pointer itself. A changed font must therefore be copied back, as Modify
// does.
TFGroupBoxGob::TFGroupBoxGob(TFReportRecord* report, TFObjectRecord* record)
    : TFGob(report, record), background_(record, &boxOf(record)->background), font_(record, boxOf(record)->font) {}

TFGobPlacement TFGroupBoxGob::placement() const {
    TFGroupBoxRecord* r = boxOf(record_);
    return {r->x, r->y, r->width, r->height};
}

int TFGroupBoxGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    int sub = background_.Describe(ctx, attribute);
    if (sub < 0) sub = font_.Describe(ctx, attribute);
    // The parts answer 1 for done, while this method answers 0 for done and 1 for refused.
    if (sub >= 0) return sub == 1 ? 0 : 1;
    TFGroupBoxRecord* r = boxOf(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, kGroupBoxKeywords, kGroupBoxKeywordCount);
    switch (id) {
    case TF_KEYWORD_UNKNOWN:
    case kRightToLeft: return 1;   // written, but not answered
    case TL_TEXT: tfDescribeAppendAttr(&ctx.answer, r->text); return 0;
    case TL_TYPE: tfDescribeAppendText(&ctx.answer, u"groupbox"); return 0;
    case TL_ATTRIBUTES:
        tfDescribeObjectAttributes(&ctx.answer, kCommonAttrs, kGroupBoxKeywords, kGroupBoxKeywordCount);
        tfListBackgroundAttributes(&ctx.answer);
        tfListFontAttributes(&ctx.answer);
        return 0;
    }
    // Ids the switch did not return for go to the shared text-like code.
    int status = tfDescribeTextLikeAttr(ctx, id, fieldsOf(r, &noLink_));
    return status < 0 ? 1 : status;
}

int TFGroupBoxGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    TFGroupBoxRecord* r = boxOf(record_);
    int sub = background_.Modify(ctx, attribute);
    if (sub < 0) {
        sub = font_.Modify(ctx, attribute);
        // The font may now be another one than the record names, so the record's pointer is
        // brought up to date.
        r->font = font_.font();
    }
    if (sub >= 0) return sub == 1 ? 0 : 1;
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0)
        return tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
    uint16_t id = tfLookupKeyword(attribute, kGroupBoxKeywords, kGroupBoxKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    if (id == TL_TEXT) {
        if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &r->text)) return 1;
        ctx.repaint = 1;
        return 0;
    }
    if (id == kRightToLeft) {
        int32_t n = 0;
        // This reader returns nonzero on success, the opposite of tfParseLong in the compile.
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        setRightToLeft(record_, n != 0);
        ctx.repaint = 1;
        return 0;
    }
    int status = tfModifyTextLikeAttr(ctx, id, fieldsOf(r, &noLink_));
    // A move asks for a repaint here, and only when the shared code succeeded.
    if (status == 0 && (id == TL_X || id == TL_Y)) ctx.repaint = 1;
    return status < 0 ? 1 : status;
}

void TFGroupBoxGob::WriteSyntax(TFTextBuffer& out) const {
    TFGroupBoxRecord* r = boxOf(record_);
    // In a const method the address of noLink_ has the wrong type for fieldsOf, so a local stands
    // in.
    TFLinkBlock* link = nullptr;
    tfTextAppend(&out, u"groupbox(");
    tfWriteCommonAttributes(&out, report_, record_);
    font_.WriteSyntax(out);
    background_.WriteSyntax(out);
    tfWriteAttr(&out, r->color, u"color");
    tfWriteAttr(&out, r->border, u"border");
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    tfWriteAttr(&out, r->text, u"text");
    tfWriteTextLikeAccessibility(&out, fieldsOf(r, &link));
    tfTextAppend(&out, u")\r\n");
}
