/*
 * The attributes shared by the text object and the computed field (see text_like.h).
 */
#include "objects/text_like.h"

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "objects/common_attrs.h"
#include "objects/object_values.h"

namespace {

// The value slot, kind and unit of a shared attribute held as an attribute value.
struct ValueSlot {
    // Points at the field inside the record, not at a copy of it, so a value stored through it
    // changes the record itself.
    TFAttrValue** slot;
    int kind;
    uint16_t unit;
};

// Answers false and leaves out untouched for ids not held as attribute values: the link parts, the
// accessible role, text, type, attributes and those of the computed field only. Callers go on to
// their own switch for these.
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

} // namespace

int tfReadTextLikeAttr(TFParseContext* ctx, uint16_t id, const TFTextLikeFields& f, TFLinkParts& link) {
    ValueSlot v{};
    if (valueSlot(id, f, v)) return tfObjReadValue(ctx, v.kind, v.unit, v.slot);
    switch (id) {
    case TL_ACCESSIBLEROLE: return tfParseLong(ctx, f.accessibleRole);
    // Link and target are gathered in the caller's parts, not in the record, because the
    // attributes may come in any order: a target can be read before it is known whether a link
    // follows.
    case TL_HTML_LINK: return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &link.link);
    case TL_HTML_LINKTARGET: return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &link.target);
    case TL_HTML_LINKARGS: {
        char16_t* text = tfParseString(ctx);
        if (!text) return 1;
        // Reached only once the new text was read, so a repeated html.linkargs replaces the
        // earlier text and a failed one leaves it alone.
        zvshrPoolFree(ctx->heap, link.argsText);
        link.argsText = text;
        return 0;
    }
    // These two are known names that cannot be set, so they answer 1 at once. With -1 the kind
    // would go on to treat them as ids of its own.
    case TL_ATTRIBUTES:
    case TL_TYPE: return 1;
    default: return -1;
    }
}

void tfStoreLinkParts(TFParseContext* ctx, const TFTextLikeFields& f, const TFLinkParts& link) {
    if (!link.link && !link.argsText) return;
    TFLinkBlock* block = tfEnsureLinkBlock(ctx, f.link);
    // The pointers are handed over, not copied: from here on the block and the caller's parts
    // refer to the same values, so they must not be freed through both.
    block->link = link.link;
    block->target = link.target;
    block->argsText = link.argsText;
}

int tfDescribeTextLikeAttr(TFDescribeContext& ctx, uint16_t id, const TFTextLikeFields& f) {
    TFTextBuffer* answer = &ctx.answer;
    ValueSlot v{};
    if (valueSlot(id, f, v)) {
        tfDescribeAppendAttr(answer, *v.slot);
        return 0;
    }
    // Null for an object without a link. Link and target then pass a null value on, while the
    // arguments answer "?", as they do for a block without an argument text.
    const TFLinkBlock* link = *f.link;
    switch (id) {
    case TL_ACCESSIBLEROLE: tfDescribeAppendLong(answer, *f.accessibleRole); return 0;
    case TL_HTML_LINK: tfDescribeAppendAttr(answer, link ? link->link : nullptr); return 0;
    case TL_HTML_LINKTARGET: tfDescribeAppendAttr(answer, link ? link->target : nullptr); return 0;
    case TL_HTML_LINKARGS:
        tfDescribeAppendText(answer, link && link->argsText ? link->argsText : u"?");
        return 0;
    // Type and attributes end here too, since their answers differ by kind. The kind has to answer
    // them before it calls this, as the text object does.
    default: return -1;
    }
}

int tfModifyTextLikeAttr(TFModifyContext& ctx, uint16_t id, const TFTextLikeFields& f) {
    ValueSlot v{};
    if (valueSlot(id, f, v)) {
        if (tfModifyReplaceAttrValue(&ctx, v.kind, v.unit, v.slot)) return 1;
        // Colour, alignment and border change only how the object is drawn and ask for a repaint;
        // height and width ask for a recompute instead.
        if (id == TL_COLOR || id == TL_ALIGNMENT || id == TL_BORDER) ctx.repaint = 1;
        if (id == TL_HEIGHT || id == TL_WIDTH) ctx.recompute = 1;
        return 0;
    }
    switch (id) {
    case TL_TYPE:
    case TL_ATTRIBUTES: return 1;
    case TL_ACCESSIBLEROLE: {
        int32_t n = 0;
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        *f.accessibleRole = n;
        return 0;
    }
    case TL_HTML_LINK:
    case TL_HTML_LINKTARGET: {
        int err = 0;
        TFAttrValue* value = tfModifyAttrValue(&ctx, &err, TF_ATTR_TEXT);
        // A missing value is refused even without an error, so a link or target can be replaced
        // here but not taken away.
        if (err || !value) return 1;
        // The block is made only after the value was read, so a refused change leaves no empty
        // block behind. Unlike the reading of a definition, a target alone is enough to make one.
        if (!*f.link) *f.link = static_cast<TFLinkBlock*>(zvshrPoolAlloc(ctx.heap, sizeof(TFLinkBlock), ctx.recordGroup));
        tfReplaceAttrValue(ctx.heap, id == TL_HTML_LINK ? &(*f.link)->link : &(*f.link)->target, value);
        return 0;
    }
    case TL_HTML_LINKARGS: {
        char16_t* text = tfParseStringInModify(&ctx);
        if (!text) return 1;
        if (!*f.link) *f.link = static_cast<TFLinkBlock*>(zvshrPoolAlloc(ctx.heap, sizeof(TFLinkBlock), ctx.recordGroup));
        // The old arguments go only after the new text is there, and the block exists by now,
        // whether it was just made or not.
        zvshrPoolFree(ctx.heap, (*f.link)->argsText);
        (*f.link)->argsText = text;
        return 0;
    }
    default: return -1;
    }
}

void tfWriteTextLikeHtml(TFTextBuffer* out, const TFTextLikeFields& f) {
    // The block pointer is passed as it is, null for an object without a link, so the writer
    // called here has to accept null.
    tfWriteHtmlLinkAttributes(out, *f.link);
    tfWriteAttr(out, *f.valueIsHtml, u"html.valueishtml");
    tfWriteAttr(out, *f.appendedHtml, u"html.appendedhtml");
}

void tfWriteTextLikeAccessibility(TFTextBuffer* out, const TFTextLikeFields& f) {
    tfWriteAttr(out, *f.accessibleDescription, u"accessibledescription");
    tfWriteAttr(out, *f.accessibleName, u"accessiblename");
    // A role of 0 counts as not set and is left out.
    if (*f.accessibleRole) tfWriteNamedNumber(out, u"accessiblerole", *f.accessibleRole);
}
