/*
 * The computed field (see compute_object.h).
 */
#include "objects/compute_object.h"

#include "expr/attr_value.h"
#include "expr/expr_context.h"
#include "host/shr/lexer.h"
#include "model/attr_parse.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "model/table_block.h"
#include "objects/common_attrs.h"
#include "objects/default_format.h"
#include "objects/object_values.h"
#include "objects/text_like.h"

namespace {

// The common attributes this kind takes: all of them.
constexpr TFCommonAttrSet kCommonAttrs = TFCommonAttrSet::All;

// A report whose processing has this value follows other rules in this code: a field may be
// compiled without position and size, width is read without unit conversion, and width.autosize,
// lineremove and multiline are answered and modified only there.
constexpr uint16_t kRichText = 7;
// The highest count that is stored as a field's number; past it the number is left unset.
constexpr uint16_t kMaxNumber = 32000;

// Words looked up only after the background, font and common attributes have declined them, so
// those names do not belong here. ACCENT carries the id of BORDER, which makes both words reach
// the same code when read, described or modified. ACCENT and CROSSTAB.REPEAT are the two entries
// without the listed mark.
const TFKeyword kComputeKeywords[] = {
    {u"ACCENT", TL_BORDER},
    {u"ACCESSIBLEDESCRIPTION", tfListedKeyword(TL_ACCESSIBLEDESCRIPTION)},
    {u"ACCESSIBLENAME", tfListedKeyword(TL_ACCESSIBLENAME)},
    {u"ACCESSIBLEROLE", tfListedKeyword(TL_ACCESSIBLEROLE)},
    {u"ALIGNMENT", tfListedKeyword(TL_ALIGNMENT)},
    {u"ATTRIBUTES", tfListedKeyword(TL_ATTRIBUTES)},
    {u"BORDER", tfListedKeyword(TL_BORDER)},
    {u"COLOR", tfListedKeyword(TL_COLOR)},
    {u"COLTYPE", tfListedKeyword(TL_COLTYPE)},
    {u"CROSSTAB.REPEAT", TL_CROSSTAB_REPEAT},
    {u"EXPRESSION", tfListedKeyword(TL_EXPRESSION)},
    {u"FORMAT", tfListedKeyword(TL_FORMAT)},
    {u"HEIGHT", tfListedKeyword(TL_HEIGHT)},
    {u"HTML.APPENDEDHTML", tfListedKeyword(TL_HTML_APPENDEDHTML)},
    {u"HTML.LINK", tfListedKeyword(TL_HTML_LINK)},
    {u"HTML.LINKARGS", tfListedKeyword(TL_HTML_LINKARGS)},
    {u"HTML.LINKTARGET", tfListedKeyword(TL_HTML_LINKTARGET)},
    {u"HTML.VALUEISHTML", tfListedKeyword(TL_HTML_VALUEISHTML)},
    {u"LINEREMOVE", tfListedKeyword(TL_LINEREMOVE)},
    {u"MULTILINE", tfListedKeyword(TL_MULTILINE)},
    {u"TYPE", tfListedKeyword(TL_TYPE)},
    {u"WIDTH", tfListedKeyword(TL_WIDTH)},
    {u"WIDTH.AUTOSIZE", tfListedKeyword(TL_WIDTH_AUTOSIZE)},
    {u"X", tfListedKeyword(TL_X)},
    {u"Y", tfListedKeyword(TL_Y)},
};
constexpr uint16_t kComputeKeywordCount = sizeof(kComputeKeywords) / sizeof(kComputeKeywords[0]);

// Hands the shared text-like functions the addresses of the record's own slots, so what they read
// or modify lands directly in the record. The initializers are positional and must keep the order
// of the members of TFTextLikeFields.
TFTextLikeFields fieldsOf(TFComputeRecord* r) {
    return {&r->header, &r->color, &r->alignment, &r->border, &r->x, &r->y, &r->height, &r->width, &r->link,
            &r->valueIsHtml, &r->appendedHtml, &r->accessibleName, &r->accessibleDescription, &r->accessibleRole};
}

// On a syntax error *out keeps its old value, so callers can pass a record field directly.
int readYesNo16(TFParseContext* ctx, uint16_t* out) {
    int err = 0;
    int yes = tfParseBoolean(ctx, &err);
    if (err) return 1;
    *out = uint16_t(yes);
    return 0;
}

// The kind's own attributes; 0, or 1 on a syntax error.
int readOwn(TFParseContext* ctx, uint16_t id, TFComputeRecord* r) {
    bool richText = ctx->record->processing == kRichText;
    uint16_t yes = 0;
    switch (id) {
    case TL_EXPRESSION: return tfObjReadValue(ctx, TF_ATTR_ANY, TF_UNIT_NONE, &r->expression);
    // The format is compiled here without its type, because expression may come later in the same
    // block. tfSettleComputeFormat fills in formatKind once the type is known.
    case TL_FORMAT: {
        char16_t* text = tfParseString(ctx);
        if (!text) return 1;
        r->format = tfCompileAttrText(ctx, text, TF_ATTR_FORMAT);
        // The parsed string is only a temporary for the compile and goes back to the heap here.
        zvshrPoolFree(ctx->heap, text);
        return 0;
    }
    case TL_WIDTH:   // no unit conversion in the rich-text style
        return tfObjReadValue(ctx, TF_ATTR_WHOLE, richText ? TF_UNIT_NONE : TF_UNIT_HORIZONTAL, &r->width);
    case TL_CROSSTAB_REPEAT: return readYesNo16(ctx, &r->crosstabRepeat);
    case TL_LINEREMOVE: return readYesNo16(ctx, &r->lineRemove);
    case TL_MULTILINE: return readYesNo16(ctx, &r->multiline);
    // Autosize is one bit of the header's flag word, so it is read into a local first; a syntax
    // error then leaves all flags as they were.
    case TL_WIDTH_AUTOSIZE:
        if (readYesNo16(ctx, &yes)) return 1;
        r->header.flags = yes ? uint16_t(r->header.flags | TF_OBJF_WIDTH_AUTOSIZE)
                              : uint16_t(r->header.flags & ~TF_OBJF_WIDTH_AUTOSIZE);
        return 0;
    // The column type follows from the expression, so a definition cannot set it. Returning 1
    // rather than -1 also keeps the word from being offered to the text-like reader.
    case TL_COLTYPE: return 1;
    // A negative result means the id is not handled here, and readOne then passes it to
    // tfReadTextLikeAttr.
    default: return -1;
    }
}

// Reads one attribute per call and is called until *done is set or a status other than 0 comes
// back. Font and link parts are only gathered in the caller's variables; the record gets them
// after the whole block has been read.
int readOne(TFParseContext* ctx, TFComputeRecord* r, TFFontRecord& font, TFLinkParts& link, bool* done) {
    int taken = tfParseBackgroundAttr(ctx, &r->background);
    // A negative answer means the attribute is not a background one and the next reader gets its
    // turn. 1 means it was read, which becomes status 0; any other value ends the compile with
    // status 1.
    if (taken >= 0) return taken == 1 ? 0 : 1;
    taken = tfParseFontAttr(ctx, &font);
    if (taken >= 0) return taken == 1 ? 0 : 1;
    // No further word is the normal end of the block, not an error. The closing parenthesis is
    // left for the caller.
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    int common = tfFindCommonAttr(word->text, kCommonAttrs);
    uint16_t id = common >= 0 ? 0 : tfLookupKeyword(word->text, kComputeKeywords, kComputeKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        // The unknown word goes back to the lexer, so it is still the current token when the error
        // is returned.
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    // Both lookups are finished with the text by now; from here on only common and id may be used.
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    int status = readOwn(ctx, id, r);
    if (status < 0) status = tfReadTextLikeAttr(ctx, id, fieldsOf(r), link);
    // An id that neither reader takes is an error in a definition.
    return status < 0 ? 1 : status;
}

// The type code of the expression's result; text while it is not known.
uint16_t resultType(const TFAttrValue* expression) {
    // A missing expression counts as text too, so callers need no null check of their own.
    if (!expression || tfAttrIsCompileLater(expression)) return TF_COL_CHAR;
    return tfResultColumnType(tfAttrKind(expression));
}

// Unlike resultType, which falls back to the text type, this answers "?" when there is no
// expression or its kind is not in the list.
const char16_t* coltypeName(const TFAttrValue* expression) {
    if (!expression) return u"?";
    switch (tfAttrKind(expression)) {
    case TF_ATTR_DECIMAL: return u"decimal";
    case TF_ATTR_BOOLEAN:
    case TF_ATTR_TEXT:
    case TF_ATTR_FORMAT:
    case TF_ATTR_PICTURE:
    case TF_ATTR_POINTER: return u"char";
    case TF_ATTR_NUMBER:
    case TF_ATTR_WHOLE: return u"number";
    case TF_ATTR_DATE: return u"date";
    case TF_ATTR_TIME: return u"time";
    case TF_ATTR_DATETIME: return u"datetime";
    default: return u"?";
    }
}

} // namespace

uint16_t tfResultColumnType(int resultKind) {
    switch (resultKind) {
    case TF_ATTR_NUMBER: return TF_COL_NUMBER;
    case TF_ATTR_DATE: return TF_COL_DATE;
    case TF_ATTR_TIME: return TF_COL_TIME;
    case TF_ATTR_DATETIME: return TF_COL_DATETIME;
    case TF_ATTR_DECIMAL: return TF_COL_DECIMAL;
    default: return TF_COL_CHAR;
    }
}

void tfSettleComputeFormat(TFParseContext* ctx, TFObjectRecord* field) {
    // The kind is checked before the cast, so the function may be called for objects of other
    // kinds and leaves them alone.
    if (field->kind != TF_OBJ_COMPUTE) return;
    auto* r = reinterpret_cast<TFComputeRecord*>(field);
    const uint16_t type = resultType(r->expression);
    // A repeated call only sets the type again, since the first one has already supplied a missing
    // format.
    if (r->format)
        r->format->formatKind = type;
    else
        r->format = tfDefaultDisplayFormat(ctx, type);
}

int tfCompileComputeObject(TFParseContext* ctx, TFObjectRecord** out) {
    // Cleared first, so the caller sees null on every failing path.
    if (out) *out = nullptr;
    TFReportRecord* record = ctx->record;
    bool richText = record->processing == kRichText;
    // Only the kind is set here. The checks below take a null expression, x, y, height or width as
    // not given, so they depend on the new block being zero-filled.
    auto* r = static_cast<TFComputeRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFComputeRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_COMPUTE;
    TFFontRecord font{};
    TFLinkParts link{};
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, font, link, &done);
    // An expression is required in every report; position and size only outside the rich-text
    // style.
    if (status == 0 && !r->expression) status = 1;
    if (status == 0 && !richText && !(r->x && r->y && r->height && r->width)) status = 1;
    if (status == 0) {
        // A group aggregate or a name defined further on compiles only at the end of
        // the definition: until then the type of the value is not known.
        if (!(ctx->pendingDeferred && tfAttrIsCompileLater(r->expression))) tfSettleComputeFormat(ctx, &r->header);
        // Interned only now because the font's attributes arrive one by one in any order, and only
        // the complete set describes the font.
        r->font = tfInternFont(ctx, font);
        tfStoreLinkParts(ctx, fieldsOf(r), link);
    }
    // Called on failure as well, since it does the freeing. After it returns 1 the record is gone
    // and r must not be touched.
    if (tfEndObjectCompile(ctx, r, &r->header, status, {link.argsText}, out)) return 1;
    // The record is already linked, so the count includes it: the third computed field gets number
    // 3, while at a count of 32001 no number is stored.
    uint32_t count = tfCountObjects(record, TF_OBJ_COMPUTE);
    if (count <= kMaxNumber) r->number = uint16_t(count);
    // Expressions compiled after this one may name the field.
    if (r->header.name && ctx->exprContext) tfExprContextAddComputedField(ctx->exprContext, r->header.name, r->expression);
    return 0;
}

// background_ gets the address of the background inside the record, but font_ gets the record's
// font itself. That is why Modify has to store the font back.
TFComputeGob::TFComputeGob(TFReportRecord* report, TFObjectRecord* record)
    : TFGob(report, record),
      background_(record, &reinterpret_cast<TFComputeRecord*>(record)->background),
      font_(record, reinterpret_cast<TFComputeRecord*>(record)->font) {}

int TFComputeGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    // Background and font answer first; a negative result passes the name on, 1 means answered,
    // and anything else is reported as 1.
    int sub = background_.Describe(ctx, attribute);
    if (sub < 0) sub = font_.Describe(ctx, attribute);
    if (sub >= 0) return sub == 1 ? 0 : 1;
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, kComputeKeywords, kComputeKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    auto* r = reinterpret_cast<TFComputeRecord*>(record_);
    bool richText = report_->processing == kRichText;
    TFTextBuffer* answer = &ctx.answer;
    switch (id) {
    case TL_EXPRESSION: tfDescribeAppendAttr(answer, r->expression); return 0;
    case TL_FORMAT: tfDescribeAppendAttr(answer, r->format); return 0;
    case TL_COLTYPE: tfDescribeAppendText(answer, coltypeName(r->expression)); return 0;
    case TL_TYPE: tfDescribeAppendText(answer, u"compute"); return 0;
    // This word is accepted in a definition and written back by WriteSyntax, but Describe and
    // Modify both refuse it.
    case TL_CROSSTAB_REPEAT: return 1;
    case TL_WIDTH_AUTOSIZE:
        if (!richText) return 1;
        tfDescribeAppendText(answer, r->header.flags & TF_OBJF_WIDTH_AUTOSIZE ? u"1" : u"0");
        return 0;
    case TL_LINEREMOVE:
    case TL_MULTILINE:
        if (!richText) return 1;
        tfDescribeAppendYesNo(answer, id == TL_LINEREMOVE ? r->lineRemove : r->multiline);
        return 0;
    // Background and font keep their own keywords outside the table, so their names are appended
    // after the sorted run.
    case TL_ATTRIBUTES:
        tfDescribeObjectAttributes(answer, kCommonAttrs, kComputeKeywords, kComputeKeywordCount);
        tfListBackgroundAttributes(answer);
        tfListFontAttributes(answer);
        return 0;
    }
    int status = tfDescribeTextLikeAttr(ctx, id, fieldsOf(r));
    return status < 0 ? 1 : status;
}

int TFComputeGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    auto* r = reinterpret_cast<TFComputeRecord*>(record_);
    int sub = background_.Modify(ctx, attribute);
    if (sub < 0) {
        sub = font_.Modify(ctx, attribute);
        // A font change may leave font_ with a different font record, so the pointer in the
        // object's record is brought up to date.
        r->font = font_.font();
    }
    if (sub >= 0) return sub == 1 ? 0 : 1;
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) return tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
    uint16_t id = tfLookupKeyword(attribute, kComputeKeywords, kComputeKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    bool richText = report_->processing == kRichText;
    switch (id) {
    case TL_EXPRESSION:
        if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_ANY, TF_UNIT_NONE, &r->expression)) return 1;
        // For example, going from a number to a date expression sets formatKind to TF_COL_DATE and
        // marks the format stale, while going from one number expression to another leaves it
        // untouched.
        if (r->format && r->format->formatKind != resultType(r->expression)) {
            // The format follows the type of the new value, compiled again for it.
            r->format->formatKind = resultType(r->expression);
            r->format->stale = 1;
        }
        // Registers the name again with the new expression, so expressions compiled later that
        // name this field do not get the old one.
        if (r->header.name && report_->exprContext)
            tfExprContextAddComputedField(report_->exprContext, r->header.name, r->expression);
        // The field's values change, so a recompute is requested; a new format changes only their
        // display and asks for a repaint.
        ctx.recompute = 1;
        return 0;
    case TL_FORMAT:
        // The format takes its type from the expression, so without one it is refused.
        if (!r->expression) return 1;
        if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_FORMAT, TF_UNIT_NONE, &r->format)) return 1;
        r->format->formatKind = resultType(r->expression);
        ctx.repaint = 1;
        return 0;
    case TL_COLTYPE:
    case TL_CROSSTAB_REPEAT: return 1;
    case TL_WIDTH_AUTOSIZE: {
        // Modify takes a number here, where the definition takes a yes/no value: 0 clears the bit
        // and any other number sets it.
        int32_t n = 0;
        if (!richText || !tfModifyParseLong(&ctx, &n)) return 1;
        r->header.flags = n ? uint16_t(r->header.flags | TF_OBJF_WIDTH_AUTOSIZE)
                            : uint16_t(r->header.flags & ~TF_OBJF_WIDTH_AUTOSIZE);
        // The report's flag is only ever set here; turning autosize off for one field does not
        // clear it.
        if (n) report_->state1 |= TF_STATE1_MOVEABLE_OBJECTS;
        return 0;
    }
    case TL_LINEREMOVE:
    case TL_MULTILINE: {
        if (!richText) return 1;
        int err = 0;
        int yes = tfModifyParseBoolean(&ctx, &err);
        if (err) return err;
        (id == TL_LINEREMOVE ? r->lineRemove : r->multiline) = uint16_t(yes);
        return 0;
    }
    }
    int status = tfModifyTextLikeAttr(ctx, id, fieldsOf(r));
    return status < 0 ? 1 : status;
}

void TFComputeGob::WriteSyntax(TFTextBuffer& out) const {
    auto* r = reinterpret_cast<TFComputeRecord*>(record_);
    TFTextLikeFields f = fieldsOf(r);
    tfTextAppend(&out, u"compute(");
    tfWriteCommonAttributes(&out, report_, record_);
    font_.WriteSyntax(out);
    background_.WriteSyntax(out);
    tfWriteAttr(&out, r->color, u"color");
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    tfWriteAttr(&out, r->format, u"format");
    tfWriteAttr(&out, r->expression, u"expression");
    tfWriteAttr(&out, r->alignment, u"alignment");
    tfWriteAttr(&out, r->border, u"border");
    tfWriteTextLikeHtml(&out, f);
    // Written for both values, so the text always states the setting.
    tfTextAppend(&out, r->crosstabRepeat ? u"crosstab.repeat=yes " : u"crosstab.repeat=no ");
    tfWriteTextLikeAccessibility(&out, f);
    tfTextAppend(&out, u")\r\n");
}

TFGobPlacement TFComputeGob::placement() const {
    auto* r = reinterpret_cast<TFComputeRecord*>(record_);
    // These are attribute values, not computed numbers, and in the rich-text style any of them can
    // be null.
    return {r->x, r->y, r->width, r->height};
}
