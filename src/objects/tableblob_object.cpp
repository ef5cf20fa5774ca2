/*
 * The table blob object (see tableblob_object.h).
 */
#include "objects/tableblob_object.h"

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
#include "model/syntax_writer.h"
#include "model/table_block.h"
#include "objects/blob_column.h"
#include "objects/common_attrs.h"
#include "objects/object_values.h"

namespace {

// The common attributes this kind takes: all but height.autosize, as it has no
// content to size its height by.
constexpr TFCommonAttrSet kCommonAttrs = TFCommonAttrSet::FixedHeight;

// The first id has the value 0, which readOne also uses as a filler when the word is a common
// attribute. The two do not clash because the common case returns before the id is looked at.
enum BlobId : uint16_t {
    ACCESSIBLEDESCRIPTION, ACCESSIBLENAME, ACCESSIBLEROLE, ATTRIBUTES, BORDER, CLIENTNAME, HEIGHT, ID, KEYCLAUSE,
    OLECLASS, TABLE, TEMPLATE, TYPE, WIDTH, X, Y,
};

// Compile, Describe and Modify all look names up in this one table. A keyword added here therefore
// needs a case in each of them, or a slot from valueSlot or stringSlot.
const TFKeyword kBlobKeywords[] = {
    {u"ACCESSIBLEDESCRIPTION", tfListedKeyword(ACCESSIBLEDESCRIPTION)},
    {u"ACCESSIBLENAME", tfListedKeyword(ACCESSIBLENAME)},
    {u"ACCESSIBLEROLE", tfListedKeyword(ACCESSIBLEROLE)},
    {u"ATTRIBUTES", tfListedKeyword(ATTRIBUTES)},
    {u"BORDER", tfListedKeyword(BORDER)},
    {u"CLIENTNAME", tfListedKeyword(CLIENTNAME)},
    {u"HEIGHT", tfListedKeyword(HEIGHT)},
    {u"ID", tfListedKeyword(ID)},
    {u"KEYCLAUSE", tfListedKeyword(KEYCLAUSE)},
    {u"OLECLASS", tfListedKeyword(OLECLASS)},
    {u"TABLE", tfListedKeyword(TABLE)},
    {u"TEMPLATE", tfListedKeyword(TEMPLATE)},
    {u"TYPE", tfListedKeyword(TYPE)},
    {u"WIDTH", tfListedKeyword(WIDTH)},
    {u"X", tfListedKeyword(X)},
    {u"Y", tfListedKeyword(Y)},
};
constexpr uint16_t kBlobKeywordCount = sizeof(kBlobKeywords) / sizeof(kBlobKeywords[0]);

// The defaults describe a whole number without a unit, which is what border uses. A null slot
// tells that the id is not held as an attribute value.
struct ValueSlot {
    TFAttrValue** slot = nullptr;
    int kind = TF_ATTR_WHOLE;
    uint16_t unit = TF_UNIT_NONE;
};

// Horizontal and vertical measures carry different units, so x and width must not share a case
// with y and height.
ValueSlot valueSlot(TFTableBlobRecord* r, uint16_t id) {
    switch (id) {
    case X: return {&r->x, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case WIDTH: return {&r->width, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case Y: return {&r->y, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    case HEIGHT: return {&r->height, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    case BORDER: return {&r->border};
    case TEMPLATE: return {&r->templateFile, TF_ATTR_TEXT};
    case OLECLASS: return {&r->oleClass, TF_ATTR_TEXT};
    case CLIENTNAME: return {&r->clientName, TF_ATTR_TEXT};
    case ACCESSIBLENAME: return {&r->accessibleName, TF_ATTR_TEXT};
    case ACCESSIBLEDESCRIPTION: return {&r->accessibleDescription, TF_ATTR_TEXT};
    default: return {};
    }
}

// Table and key clause are plain strings, not expressions, so they have no kind or unit and stay
// out of valueSlot. Null means the id is neither of the two.
char16_t** stringSlot(TFTableBlobRecord* r, uint16_t id) {
    return id == TABLE ? &r->table : id == KEYCLAUSE ? &r->keyClause : nullptr;
}

// The client name is an expression; one whose value is no text names no client.
int readClientName(TFParseContext* ctx, TFTableBlobRecord* r) {
    char16_t* text = tfParseString(ctx);
    if (!text) return 1;
    // Compiled with any kind allowed, so that the kind can be looked at afterwards. An expression
    // that gives a number is thus no syntax error: it leads to the second compile, and the answer
    // is still 0. The source text is freed right after this first compile.
    TFAttrValue* value = tfObjCompileText(ctx, text, TF_ATTR_ANY, TF_UNIT_NONE);
    zvshrPoolFree(ctx->heap, text);
    r->clientName = tfAttrKind(value) == TF_ATTR_TEXT ? value : tfObjCompileText(ctx, u"", TF_ATTR_TEXT, TF_UNIT_NONE);
    return 0;
}

// Reads one attribute with its value and answers 0, or 1 on an error. Running out of words is a
// success that sets done, which is how the loop in the compile ends.
int readOne(TFParseContext* ctx, TFTableBlobRecord* r, bool* done) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    int common = tfFindCommonAttr(word->text, kCommonAttrs);
    uint16_t id = common >= 0 ? 0 : tfLookupKeyword(word->text, kBlobKeywords, kBlobKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        // An unknown word goes back to the lexer instead of being released; just one of the two
        // may happen to a word.
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    // The word is needed only for the two lookups, so it is released before the value is read and
    // no later return has to think of it.
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    if (char16_t** slot = stringSlot(r, id)) {
        char16_t* text = tfParseString(ctx);
        if (!text) return 1;
        // The new text is read before the old one is freed, so a failed read keeps the old text,
        // and when the attribute is given twice the last one stands.
        zvshrPoolFree(ctx->heap, *slot);
        *slot = text;
        return 0;
    }
    switch (id) {
    case CLIENTNAME: return readClientName(ctx, r);
    case ACCESSIBLEROLE: return tfParseLong(ctx, &r->accessibleRole);
    case ID: {
        int32_t n = 0;
        // The record keeps the column number in 16 bits, so values outside 0 to 65535 are refused
        // here; without the test 65537 would be stored as column 1.
        if (tfParseLong(ctx, &n) || n < 0 || n > 0xFFFF) return 1;
        r->columnId = uint16_t(n);
        return 0;
    }
    }
    ValueSlot v = valueSlot(r, id);
    if (!v.slot) return 1;   // attributes and type are answers, not settings
    return tfObjReadValue(ctx, v.kind, v.unit, v.slot);
}

// The cast holds only for records of kind TF_OBJ_TABLEBLOB, and only while the header stays at the
// very start of the record.
TFTableBlobRecord* blobOf(TFObjectRecord* record) { return reinterpret_cast<TFTableBlobRecord*>(record); }

} // namespace

int tfCompileTableBlobObject(TFParseContext* ctx, TFObjectRecord** out) {
    if (out) *out = nullptr;
    // Nothing below clears the fields, yet the check for required attributes tests them against
    // null, so the record has to come zeroed from the pool.
    auto* r = static_cast<TFTableBlobRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFTableBlobRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_TABLEBLOB;
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, &done);
    // Position, size, table, key clause and client name are all required, and one of template and
    // oleclass is enough. A block with oleclass but no template passes; one with neither fails
    // even if every value was read well. Border, id and the accessibility attributes may be left
    // out.
    if (status == 0 && !(r->x && r->y && r->height && r->width && r->table && r->keyClause && r->clientName &&
                         (r->templateFile || r->oleClass)))
        status = 1;
    // Called after a failed read too, with the flag telling which case it is, so the record has
    // one way out. The two plain strings are handed over on their own, apart from the attribute
    // values.
    return tfLinkBlobPresenter(ctx, r, &r->header, r->columnId, status == 0, {r->table, r->keyClause}, out);
}

TFGobPlacement TFTableBlobGob::placement() const {
    TFTableBlobRecord* r = blobOf(record_);
    return {r->x, r->y, r->width, r->height};
}

// Answers 0 when the attribute was answered and 1 when its name is unknown. Common attributes are
// looked up first, so they win over a keyword of the same name.
int TFTableBlobGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    TFTableBlobRecord* r = blobOf(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, kBlobKeywords, kBlobKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    if (char16_t** slot = stringSlot(r, id)) {
        tfDescribeStoredString(&ctx.answer, *slot);
        return 0;
    }
    switch (id) {
    case TYPE: tfDescribeAppendText(&ctx.answer, u"tableblob"); return 0;
    case ATTRIBUTES: tfDescribeObjectAttributes(&ctx.answer, kCommonAttrs, kBlobKeywords, kBlobKeywordCount); return 0;
    case ID: tfDescribeAppendLong(&ctx.answer, r->columnId); return 0;
    case ACCESSIBLEROLE: tfDescribeAppendLong(&ctx.answer, r->accessibleRole); return 0;
    }
    // The slot is used without a null test. That holds because the strings and the four cases
    // above have returned, and valueSlot has a case for each of the ten ids left. A new keyword
    // without a slot must be answered before this line.
    tfDescribeAppendAttr(&ctx.answer, *valueSlot(r, id).slot);
    return 0;
}

int TFTableBlobGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    TFTableBlobRecord* r = blobOf(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0)
        return tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
    uint16_t id = tfLookupKeyword(attribute, kBlobKeywords, kBlobKeywordCount);
    // The column number is settled when the block is compiled and linked to its column, so it can
    // be described but not modified. Type and attributes are refused as well.
    switch (id) {
    case TF_KEYWORD_UNKNOWN:
    case ID:
    case TYPE:
    case ATTRIBUTES: return 1;
    case ACCESSIBLEROLE: {
        int32_t n = 0;
        // Success is nonzero here, the opposite of tfParseLong in readOne, where nonzero means
        // failure.
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        r->accessibleRole = n;
        return 0;
    }
    }
    // The strings return at once, so a new table or key clause does not reach the repaint and
    // relayout requests below.
    if (char16_t** slot = stringSlot(r, id)) return tfModifyStoredString(ctx, slot);
    ValueSlot v = valueSlot(r, id);
    if (tfModifyReplaceAttrValue(&ctx, v.kind, v.unit, v.slot)) return 1;
    ctx.repaint = 1;
    // The horizontal extent and the border ask for a new layout on top of the repaint; y and
    // height ask for the repaint only.
    if (id == X || id == WIDTH || id == BORDER) ctx.relayout = 1;
    return 0;
}

void TFTableBlobGob::WriteSyntax(TFTextBuffer& out) const {
    TFTableBlobRecord* r = blobOf(record_);
    tfTextAppend(&out, u"tableblob(");
    tfWriteCommonAttributes(&out, report_, record_);
    // The id is written even when it is 0, unlike the accessible role, which is left out at 0.
    tfWriteNamedNumber(&out, u"id", r->columnId);
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    tfWriteAttr(&out, r->border, u"border");
    tfWriteStoredString(&out, u"table", r->table);
    tfWriteStoredString(&out, u"keyclause", r->keyClause);
    tfWriteAttr(&out, r->templateFile, u"template");
    tfWriteAttr(&out, r->oleClass, u"oleclass");
    tfWriteAttr(&out, r->clientName, u"clientname");
    tfWriteAttr(&out, r->accessibleDescription, u"accessibledescription");
    tfWriteAttr(&out, r->accessibleName, u"accessiblename");
    if (r->accessibleRole) tfWriteNamedNumber(&out, u"accessiblerole", r->accessibleRole);
    tfTextAppend(&out, u")\r\n");
}

void TFTableBlobGob::Remove() {
    TFGob::Remove();
    // The compile made this object the presenter of its column, so that link has to be undone as
    // well. The call takes the record, which must therefore still exist after the base class has
    // removed the object.
    tfBlobPresenterRemoved(report_, record_);
}
