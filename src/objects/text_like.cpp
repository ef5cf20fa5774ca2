/*
 * The attributes shared by the text object and the computed field (see text_like.h).
 */
#include "objects/text_like.h"

#include "definition/definition_readers.h"
#include "definition/describe_append.h"
#include "definition/describe_context.h"
#include "definition/modify_context.h"
#include "definition/modify_readers.h"
#include "definition/parse_context.h"
#include "definition/report_record.h"
#include "definition/syntax_escape.h"
#include "definition/syntax_writer.h"
#include "expr/attr_value.h"
#include "objects/common_attrs.h"
#include "objects/object_record.h"
#include "objects/object_values.h"
#include "shr/lexer.h"
#include "shr/wstr.h"

namespace {

int commonOf(uint16_t id) {
    switch (id) {
    case TL_NAME: return TF_COMMON_NAME;
    case TL_VISIBLE: return TF_COMMON_VISIBLE;
    case TL_TAG: return TF_COMMON_TAG;
    case TL_POINTER: return TF_COMMON_POINTER;
    case TL_BAND: return TF_COMMON_BAND;
    case TL_MOVEABLE: return TF_COMMON_MOVEABLE;
    case TL_RESIZEABLE: return TF_COMMON_RESIZEABLE;
    case TL_SLIDELEFT: return TF_COMMON_SLIDELEFT;
    case TL_SLIDEUP: return TF_COMMON_SLIDEUP;
    case TL_HIDESNAKED: return TF_COMMON_HIDESNAKED;
    case TL_HEIGHT_AUTOSIZE: return TF_COMMON_HEIGHT_AUTOSIZE;
    default: return -1;
    }
}

// The value slot, kind and unit of a shared attribute held as an attribute value.
struct ValueSlot {
    TFAttrValue** slot;
    int kind;
    uint16_t unit;
};

bool valueSlot(uint16_t id, const TFTextLikeFields& f, ValueSlot& out) {
    switch (id) {
    case TL_COLOR: out = {f.color, TF_ATTR_WHOLE, TF_UNIT_NONE}; return true;
    case TL_ALIGNMENT: out = {f.alignment, TF_ATTR_WHOLE, TF_UNIT_NONE}; return true;
    case TL_BORDER: out = {f.border, TF_ATTR_WHOLE, TF_UNIT_NONE}; return true;
    case TL_X: out = {f.x, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL}; return true;
    case TL_WIDTH: out = {f.width, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL}; return true;
    case TL_Y: out = {f.y, TF_ATTR_WHOLE, TF_UNIT_VERTICAL}; return true;
    case TL_HEIGHT: out = {f.height, TF_ATTR_WHOLE, TF_UNIT_VERTICAL}; return true;
    case TL_HTML_VALUEISHTML: out = {f.valueIsHtml, TF_ATTR_BOOLEAN, TF_UNIT_NONE}; return true;
    case TL_HTML_APPENDEDHTML: out = {f.appendedHtml, TF_ATTR_TEXT, TF_UNIT_NONE}; return true;
    case TL_ACCESSIBLENAME: out = {f.accessibleName, TF_ATTR_TEXT, TF_UNIT_NONE}; return true;
    case TL_ACCESSIBLEDESCRIPTION: out = {f.accessibleDescription, TF_ATTR_TEXT, TF_UNIT_NONE}; return true;
    default: return false;
    }
}

void setFlag(TFObjectRecord* header, uint16_t bit, bool on) {
    header->flags = on ? uint16_t(header->flags | bit) : uint16_t(header->flags & ~bit);
}

// A whole number of Modify text; nonzero sets the flag.
int modifyNumberFlag(TFModifyContext& ctx, TFObjectRecord* header, uint16_t bit) {
    int32_t n = 0;
    if (!tfModifyParseLong(&ctx, &n)) return 1;
    setFlag(header, bit, n != 0);
    if (n) ctx.record->state1 |= TF_STATE1_MOVEABLE_OBJECTS;
    return 0;
}

int modifySlideUp(TFModifyContext& ctx, TFObjectRecord* header) {
    ZVRefString* word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_WORD);
    int cls = ZV_TOKEN_WORD;
    if (!word) {
        word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_STRING);
        cls = ZV_TOKEN_STRING;
    }
    if (!word) return 1;
    const char16_t* w = word->text;
    bool all = _wcsicmp(w, u"allabove") == 0;
    bool directly = _wcsicmp(w, u"directlyabove") == 0;
    bool none = _wcsicmp(w, u"no") == 0 || _wcsicmp(w, u"false") == 0 || _wcsicmp(w, u"off") == 0 ||
                wcscmp(w, u"0") == 0;
    if (!all && !directly && !none) {
        zvshrLexPushBack(ctx.lexer, word, cls);
        return 1;
    }
    zvshrRefStringRelease(ctx.heap, word);
    setFlag(header, TF_OBJF_SLIDEUP_ALL, all);
    setFlag(header, TF_OBJF_SLIDEUP_DIRECTLY, directly);
    ctx.recompute = 1;
    ctx.repaint = 1;
    return 0;
}

} // namespace

int tfReadTextLikeAttr(TFParseContext* ctx, uint16_t id, const TFTextLikeFields& f, TFLinkParts& link) {
    int common = commonOf(id);
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), f.header);
    ValueSlot v{};
    if (valueSlot(id, f, v)) return tfObjReadValue(ctx, v.kind, v.unit, v.slot);
    switch (id) {
    case TL_ACCESSIBLEROLE: return tfParseLong(ctx, f.accessibleRole);
    case TL_HTML_LINK: return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &link.link);
    case TL_HTML_LINKTARGET: return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &link.target);
    case TL_HTML_LINKARGS: {
        char16_t* text = tfParseString(ctx);
        if (!text) return 1;
        zvshrPoolFree(ctx->heap, link.argsText);
        link.argsText = text;
        return 0;
    }
    case TL_ATTRIBUTES:
    case TL_TYPE: return 1;
    default: return -1;
    }
}

void tfStoreLinkParts(TFParseContext* ctx, const TFTextLikeFields& f, const TFLinkParts& link) {
    if (!link.link && !link.argsText) return;
    TFLinkBlock* block = tfEnsureLinkBlock(ctx, f.link);
    block->link = link.link;
    block->target = link.target;
    block->argsText = link.argsText;
}

int tfDescribeTextLikeAttr(TFDescribeContext& ctx, const TFReportRecord* report, uint16_t id,
                           const TFTextLikeFields& f) {
    TFTextBuffer* answer = &ctx.answer;
    const TFObjectRecord* h = f.header;
    ValueSlot v{};
    if (valueSlot(id, f, v)) {
        tfDescribeAppendAttr(answer, *v.slot);
        return 0;
    }
    const TFLinkBlock* link = *f.link;
    switch (id) {
    case TL_NAME: tfDescribeAppendText(answer, h->name ? h->name : u"?"); return 0;
    case TL_BAND: tfDescribeAppendText(answer, tfObjectBandName(report, h->band, true)); return 0;
    case TL_VISIBLE:
        if (h->visible)
            tfDescribeAppendAttr(answer, h->visible);
        else
            tfDescribeAppendText(answer, u"1");
        return 0;
    case TL_TAG: tfDescribeAppendAttr(answer, h->tag); return 0;
    case TL_POINTER: tfDescribeAppendAttr(answer, h->pointer); return 0;
    case TL_MOVEABLE: tfDescribeAppendText(answer, h->flags & TF_OBJF_MOVEABLE ? u"1" : u"0"); return 0;
    case TL_RESIZEABLE: tfDescribeAppendText(answer, h->flags & TF_OBJF_RESIZEABLE ? u"1" : u"0"); return 0;
    case TL_HIDESNAKED: tfDescribeAppendText(answer, h->flags & TF_OBJF_HIDESNAKED ? u"1" : u"0"); return 0;
    case TL_SLIDELEFT: tfDescribeAppendYesNo(answer, (h->flags & TF_OBJF_SLIDELEFT) != 0); return 0;
    case TL_SLIDEUP:
        tfDescribeAppendText(answer, h->flags & TF_OBJF_SLIDEUP_ALL        ? u"allabove"
                                     : h->flags & TF_OBJF_SLIDEUP_DIRECTLY ? u"directlyabove"
                                                                           : u"no");
        return 0;
    case TL_HEIGHT_AUTOSIZE: tfDescribeAppendYesNo(answer, (h->flags & TF_OBJF_HEIGHT_AUTOSIZE) != 0); return 0;
    case TL_ACCESSIBLEROLE: tfDescribeAppendLong(answer, *f.accessibleRole); return 0;
    case TL_HTML_LINK: tfDescribeAppendAttr(answer, link ? link->link : nullptr); return 0;
    case TL_HTML_LINKTARGET: tfDescribeAppendAttr(answer, link ? link->target : nullptr); return 0;
    case TL_HTML_LINKARGS:
        tfDescribeAppendText(answer, link && link->argsText ? link->argsText : u"?");
        return 0;
    default: return -1;
    }
}

int tfModifyTextLikeAttr(TFModifyContext& ctx, uint16_t id, const TFTextLikeFields& f) {
    TFObjectRecord* h = f.header;
    ValueSlot v{};
    if (valueSlot(id, f, v)) {
        if (tfObjModifyValue(&ctx, v.kind, v.unit, v.slot)) return 1;
        if (id == TL_COLOR || id == TL_ALIGNMENT || id == TL_BORDER) ctx.repaint = 1;
        if (id == TL_HEIGHT || id == TL_WIDTH) ctx.recompute = 1;
        return 0;
    }
    int err = 0;
    switch (id) {
    case TL_NAME:
    case TL_TYPE:
    case TL_BAND:
    case TL_ATTRIBUTES: return 1;
    case TL_VISIBLE: return tfObjModifyValue(&ctx, TF_ATTR_WHOLE, TF_UNIT_NONE, &h->visible);
    case TL_TAG: return tfObjModifyValue(&ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &h->tag);
    case TL_POINTER:
        if (tfObjModifyValue(&ctx, TF_ATTR_POINTER, TF_UNIT_NONE, &h->pointer)) return 1;
        ctx.record->state1 |= TF_STATE1_MOVEABLE_OBJECTS;
        ctx.repaint = 1;
        return 0;
    case TL_MOVEABLE: return modifyNumberFlag(ctx, h, TF_OBJF_MOVEABLE);
    case TL_RESIZEABLE: return modifyNumberFlag(ctx, h, TF_OBJF_RESIZEABLE);
    case TL_HIDESNAKED: return modifyNumberFlag(ctx, h, TF_OBJF_HIDESNAKED);
    case TL_SLIDEUP: return modifySlideUp(ctx, h);
    case TL_SLIDELEFT:
    case TL_HEIGHT_AUTOSIZE: {
        int yes = tfModifyParseBoolean(&ctx, &err);
        if (err) return err;
        setFlag(h, id == TL_SLIDELEFT ? TF_OBJF_SLIDELEFT : TF_OBJF_HEIGHT_AUTOSIZE, yes != 0);
        ctx.relayout = 1;
        ctx.repaint = 1;
        return 0;
    }
    case TL_ACCESSIBLEROLE: {
        int32_t n = 0;
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        *f.accessibleRole = n;
        return 0;
    }
    case TL_HTML_LINK:
    case TL_HTML_LINKTARGET: {
        TFAttrValue* value = nullptr;
        if (tfObjModifyValue(&ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &value)) return 1;
        if (!*f.link) *f.link = static_cast<TFLinkBlock*>(zvshrPoolAlloc(ctx.heap, sizeof(TFLinkBlock), ctx.recordGroup));
        (id == TL_HTML_LINK ? (*f.link)->link : (*f.link)->target) = value;
        return 0;
    }
    case TL_HTML_LINKARGS: {
        char16_t* text = tfParseStringInModify(&ctx);
        if (!text) return 1;
        if (!*f.link) *f.link = static_cast<TFLinkBlock*>(zvshrPoolAlloc(ctx.heap, sizeof(TFLinkBlock), ctx.recordGroup));
        zvshrPoolFree(ctx.heap, (*f.link)->argsText);
        (*f.link)->argsText = text;
        return 0;
    }
    default: return -1;
    }
}

void tfWriteTextLikeHtml(TFTextBuffer* out, const TFTextLikeFields& f) {
    tfWriteHtmlLinkAttributes(out, *f.link);
    tfWriteAttr(out, *f.valueIsHtml, u"html.valueishtml");
    tfWriteAttr(out, *f.appendedHtml, u"html.appendedhtml");
}

void tfWriteTextLikeAccessibility(TFTextBuffer* out, const TFTextLikeFields& f) {
    tfWriteAttr(out, *f.accessibleDescription, u"accessibledescription");
    tfWriteAttr(out, *f.accessibleName, u"accessiblename");
    if (!*f.accessibleRole) return;
    tfTextAppend(out, u"accessiblerole=");
    tfTextAppendNumber(out, *f.accessibleRole);
    tfTextAppend(out, u" ");
}
