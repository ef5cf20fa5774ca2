/*
 * The picture object (see bitmap_object.h).
 */
#include "objects/bitmap_object.h"

#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "host/shr/picture.h"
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
#include "objects/text_like.h"

namespace {

// The common attributes this kind takes: all but height.autosize, as it has no
// content to size its height by.
constexpr TFCommonAttrSet kCommonAttrs = TFCommonAttrSet::FixedHeight;

// Beyond the shared ids.
enum : uint16_t { FILENAME = 100, INVERT, PAGE, ROTATION, STRETCH, TRANSPARENTCOLOR };

// STRETCH is the one entry given as a bare id instead of through tfListedKeyword. It is also the
// one attribute that compile and Modify take while Describe refuses it.
const TFKeyword kBitmapKeywords[] = {
    {u"ACCESSIBLEDESCRIPTION", tfListedKeyword(TL_ACCESSIBLEDESCRIPTION)},
    {u"ACCESSIBLENAME", tfListedKeyword(TL_ACCESSIBLENAME)},
    {u"ACCESSIBLEROLE", tfListedKeyword(TL_ACCESSIBLEROLE)},
    {u"ATTRIBUTES", tfListedKeyword(TL_ATTRIBUTES)},
    {u"BORDER", tfListedKeyword(TL_BORDER)},
    {u"FILENAME", tfListedKeyword(FILENAME)},
    {u"HEIGHT", tfListedKeyword(TL_HEIGHT)},
    {u"HTML.APPENDEDHTML", tfListedKeyword(TL_HTML_APPENDEDHTML)},
    {u"HTML.LINK", tfListedKeyword(TL_HTML_LINK)},
    {u"HTML.LINKARGS", tfListedKeyword(TL_HTML_LINKARGS)},
    {u"HTML.LINKTARGET", tfListedKeyword(TL_HTML_LINKTARGET)},
    {u"INVERT", tfListedKeyword(INVERT)},
    {u"PAGE", tfListedKeyword(PAGE)},
    {u"ROTATION", tfListedKeyword(ROTATION)},
    {u"STRETCH", STRETCH},
    {u"TRANSPARENTCOLOR", tfListedKeyword(TRANSPARENTCOLOR)},
    {u"TYPE", tfListedKeyword(TL_TYPE)},
    {u"WIDTH", tfListedKeyword(TL_WIDTH)},
    {u"X", tfListedKeyword(TL_X)},
    {u"Y", tfListedKeyword(TL_Y)},
};
// Counted from the table itself, so a keyword added above is found without a second edit.
constexpr uint16_t kBitmapKeywordCount = sizeof(kBitmapKeywords) / sizeof(kBitmapKeywords[0]);

// The values are matched by position, so their order has to stay that of TFTextLikeFields. Each
// nullptr stands where a picture has no such member.
TFTextLikeFields fieldsOf(TFBitmapRecord* r) {
    return {&r->header, nullptr, nullptr, &r->border, &r->x, &r->y, &r->height, &r->width, &r->link,
            nullptr, &r->appendedHtml, &r->accessibleName, &r->accessibleDescription, &r->accessibleRole};
}

// The picture's own values, all but the filename whole numbers.
TFAttrValue** ownSlot(TFBitmapRecord* r, uint16_t id) {
    // A null answer tells the callers to try the text-like attributes next. So x, y, the size, the
    // border and the link never get a slot here.
    switch (id) {
    case FILENAME: return &r->filename;
    case INVERT: return &r->invert;
    case PAGE: return &r->page;
    case ROTATION: return &r->rotation;
    case STRETCH: return &r->stretch;
    case TRANSPARENTCOLOR: return &r->transparentColor;
    default: return nullptr;
    }
}

// Has a meaning just for ids that ownSlot knows; any other id would also come out as a whole
// number.
int kindOf(uint16_t id) { return id == FILENAME ? TF_ATTR_TEXT : TF_ATTR_WHOLE; }

// Tells Modify when the loaded picture no longer fits the record. INVERT, the position and the
// border are left out, so changing them repaints with the picture already loaded.
bool changesPicture(uint16_t id) {
    switch (id) {
    case FILENAME:
    case TL_HEIGHT:
    case TL_WIDTH:
    case STRETCH:
    case ROTATION:
    case PAGE:
    case TRANSPARENTCOLOR: return true;
    default: return false;
    }
}

// Takes one attribute per call. A 0 with *done unset means go on, a 0 with *done set means the
// block has no more words, and 1 ends the compile as failed. For height=100 the common lookup
// misses, ownSlot gives null and the text-like reader stores the value.
int readOne(TFParseContext* ctx, TFBitmapRecord* r, TFLinkParts& link, bool* done) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    // Running out of words is the normal end of the block, not an error; whether enough was read
    // is checked by the caller.
    if (!word) {
        *done = true;
        return 0;
    }
    int common = tfFindCommonAttr(word->text, kCommonAttrs);
    // The 0 is a placeholder: a common attribute returns below before the id picks a slot.
    uint16_t id = common >= 0 ? 0 : tfLookupKeyword(word->text, kBitmapKeywords, kBitmapKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        // The unknown word goes back to the lexer instead of being released, so it must not be
        // touched here afterwards.
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    // From here on the lookup results are enough. Releasing the word before the "=" is checked
    // spares each later return from doing it.
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    if (TFAttrValue** slot = ownSlot(r, id)) return tfObjReadValue(ctx, kindOf(id), TF_UNIT_NONE, slot);
    int status = tfReadTextLikeAttr(ctx, id, fieldsOf(r), link);
    // A negative status means the text-like reader does not know the id either. It becomes 1 to
    // keep the result to 0 or 1.
    return status < 0 ? 1 : status;
}

// The cast relies on the header standing at the very start of the record, and on the caller
// knowing that the kind is TF_OBJ_BITMAP.
TFBitmapRecord* bitmapOf(TFObjectRecord* record) { return reinterpret_cast<TFBitmapRecord*>(record); }

} // namespace

int tfCompileBitmapObject(TFParseContext* ctx, TFObjectRecord** out) {
    if (out) *out = nullptr;
    // Attributes may be absent, and the check after the loop reads their slots all the same, so
    // the record has to start out with null slots.
    auto* r = static_cast<TFBitmapRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFBitmapRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_BITMAP;
    // The link parts can come in any order among the other attributes, so they are gathered here
    // and put into a link block after the loop.
    TFLinkParts link{};
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, link, &done);
    // Tests that the four values were given, not what they are: an x of 0 passes, a missing x
    // fails the compile.
    if (status == 0 && !(r->x && r->y && r->height && r->width)) status = 1;
    if (status == 0) {
        // Unlike a text, a picture keeps a link target given alone.
        if (link.link || link.target || link.argsText) {
            TFLinkBlock* block = tfEnsureLinkBlock(ctx, &r->link);
            *block = {link.link, link.target, link.argsText};
        }
    }
    // Success and failure both end here. On a failure r->link is still null, as its block is made
    // with status 0 alone, but the argument text may already have been read and is handed over to
    // be freed.
    return tfEndObjectCompile(ctx, r, &r->header, status, {r->link, link.argsText}, out);
}

void tfReleaseObjectPicture(TFObjectRecord* object) {
    ZVPicture** picture = nullptr;
    // The kind decides which record layout the cast may assume, so another kind with a picture
    // needs its own line here.
    if (object->kind == TF_OBJ_BITMAP) picture = &bitmapOf(object)->picture;
    if (object->kind == TF_OBJ_BUTTON) picture = &reinterpret_cast<TFButtonRecord*>(object)->picture;
    if (!picture) return;
    // The pointer is cleared right after the release, so a second call cannot give the same
    // picture back twice.
    zvshrBitmapRelease(*picture);
    *picture = nullptr;
}

// Hands out the value slots rather than numbers. Width comes before height here, the reverse of
// the order in WriteSyntax.
TFGobPlacement TFBitmapGob::placement() const {
    TFBitmapRecord* r = bitmapOf(record_);
    return {r->x, r->y, r->width, r->height};
}

int16_t TFBitmapGob::GetBorder(TFAttrReport* report) { return int16_t(tfEvalAttrLong(report, bitmapOf(record_)->border)); }

// Looks in the same order as compile: common attributes, own values, then text-like ones. 0 means
// answered, 1 refused.
int TFBitmapGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    TFBitmapRecord* r = bitmapOf(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, kBitmapKeywords, kBitmapKeywordCount);
    switch (id) {
    case TF_KEYWORD_UNKNOWN:
    case STRETCH: return 1;   // taken and written, but not answered
    case TL_TYPE: tfDescribeAppendText(&ctx.answer, u"bitmap"); return 0;
    case TL_ATTRIBUTES: tfDescribeObjectAttributes(&ctx.answer, kCommonAttrs, kBitmapKeywords, kBitmapKeywordCount); return 0;
    }
    if (TFAttrValue** slot = ownSlot(r, id)) {
        tfDescribeAppendAttr(&ctx.answer, *slot);
        return 0;
    }
    int status = tfDescribeTextLikeAttr(ctx, id, fieldsOf(r));
    return status < 0 ? 1 : status;
}

// The new value is stored first and the picture dropped after it, so a value that does not parse
// leaves the loaded picture in place.
int TFBitmapGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    TFBitmapRecord* r = bitmapOf(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0)
        return tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
    uint16_t id = tfLookupKeyword(attribute, kBitmapKeywords, kBitmapKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    int status = 1;
    if (TFAttrValue** slot = ownSlot(r, id))
        status = tfModifyReplaceAttrValue(&ctx, kindOf(id), TF_UNIT_NONE, slot);
    else
        status = tfModifyTextLikeAttr(ctx, id, fieldsOf(r));
    // Catches the negative "not mine" of the text-like attributes as well as a failed parse.
    if (status != 0) return 1;
    if (changesPicture(id)) {
        // The loaded picture was made with the old values; with a null pointer the next paint has
        // to load it anew.
        zvshrBitmapRelease(r->picture);
        r->picture = nullptr;
        r->pictureRefusalTold = 0;   // the changed picture may be one that cannot be shown either
    }
    // A new rotation asks for a repaint and drops the picture; a new x asks for a repaint and a
    // relayout and keeps it.
    ctx.repaint = 1;
    if (id == TL_X || id == TL_BORDER) ctx.relayout = 1;
    return 0;
}

// An attribute that compile learns to read needs a line here too, or it is lost when the
// definition is written and read again.
void TFBitmapGob::WriteSyntax(TFTextBuffer& out) const {
    TFBitmapRecord* r = bitmapOf(record_);
    TFTextLikeFields f = fieldsOf(r);
    tfTextAppend(&out, u"bitmap(");
    tfWriteCommonAttributes(&out, report_, record_);
    tfWriteAttr(&out, r->filename, u"filename");
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    tfWriteAttr(&out, r->stretch, u"stretch");
    tfWriteAttr(&out, r->border, u"border");
    tfWriteHtmlLinkAttributes(&out, r->link);
    tfWriteAttr(&out, r->appendedHtml, u"html.appendedhtml");
    tfWriteTextLikeAccessibility(&out, f);
    // These paint and answer Describe, so a written definition keeps them too.
    tfWriteAttr(&out, r->invert, u"invert");
    tfWriteAttr(&out, r->transparentColor, u"transparentcolor");
    tfWriteAttr(&out, r->rotation, u"rotation");
    tfWriteAttr(&out, r->page, u"page");
    tfTextAppend(&out, u")\r\n");
}

// The record is still read after the base class has removed the object, so TFGob::Remove must
// leave it in being.
void TFBitmapGob::Remove() {
    TFGob::Remove();
    tfReleaseObjectPicture(record_);
}
