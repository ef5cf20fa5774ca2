/*
 * The crosstab placeholder (see crosstab_object.h).
 */
#include "objects/crosstab_object.h"

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/keyword_table.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "objects/common_attrs.h"
#include "objects/object_values.h"

namespace {

// Reads, answers and writes the crosstab placeholder, with one keyword table serving both
// definition text and Describe. Compiling calls readOne until it finds no further word or fails,
// and each call handles one "name=value" pair. Attributes held as compiled values go through
// valueSlot, which maps a keyword to its field for reading as well as for describing; the others
// have a case of their own. WriteSyntax puts the record back into definition text in a fixed
// order, and Modify refuses every name.
enum CrosstabId : uint16_t {
    ACCESSIBLEDESCRIPTION, ACCESSIBLENAME, ACCESSIBLEROLE, BAND, COLUMNS, CROSSTABONLY, ROWS, SOURCENAMES, VALUES,
};

const TFKeyword kCrosstabKeywords[] = {
    {u"ACCESSIBLEDESCRIPTION", tfListedKeyword(ACCESSIBLEDESCRIPTION)},
    {u"ACCESSIBLENAME", tfListedKeyword(ACCESSIBLENAME)},
    {u"ACCESSIBLEROLE", tfListedKeyword(ACCESSIBLEROLE)},
    {u"BAND", BAND},
    {u"COLUMNS", tfListedKeyword(COLUMNS)},
    {u"CROSSTABONLY", CROSSTABONLY},
    {u"ROWS", tfListedKeyword(ROWS)},
    {u"SOURCENAMES", SOURCENAMES},
    {u"VALUES", tfListedKeyword(VALUES)},
};
constexpr uint16_t kCrosstabKeywordCount = sizeof(kCrosstabKeywords) / sizeof(kCrosstabKeywords[0]);

// A null slot means that the keyword has no compiled value behind it. The kind defaults to a list,
// which suits columns, rows and values.
struct ValueSlot {
    TFAttrValue** slot = nullptr;
    int kind = TF_ATTR_LIST;
};

ValueSlot valueSlot(TFCrosstabRecord* r, uint16_t id) {
    switch (id) {
    case COLUMNS: return {&r->columns};
    case ROWS: return {&r->rows};
    case VALUES: return {&r->values};
    case ACCESSIBLENAME: return {&r->accessibleName, TF_ATTR_TEXT};
    case ACCESSIBLEDESCRIPTION: return {&r->accessibleDescription, TF_ATTR_TEXT};
    default: return {};
    }
}

// Returns 0 after one attribute and 1 on failure. When no word follows, it sets *done and also
// returns 0, so the caller has to look at both.
int readOne(TFParseContext* ctx, TFCrosstabRecord* r, bool* done) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    uint16_t id = tfLookupKeyword(word->text, kCrosstabKeywords, kCrosstabKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        // The unknown word goes back to the lexer and is not consumed by the failed read.
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    switch (id) {
    case BAND: return tfReadCommonAttr(ctx, TF_COMMON_BAND, &r->header);
    case ACCESSIBLEROLE: return tfParseLong(ctx, &r->accessibleRole);
    case CROSSTABONLY: {
        int err = 0;
        // The answer itself may be 0 or 1, so failure is reported through err.
        int yes = tfParseBoolean(ctx, &err);
        if (err) return 1;
        r->crosstabOnly = yes ? 1 : 0;
        return 0;
    }
    case SOURCENAMES: {
        char16_t* names = tfParseString(ctx);
        if (!names) return 1;
        // A repeated sourcenames replaces the earlier text, which is released once the new one has
        // been read.
        zvshrPoolFree(ctx->heap, r->sourceNames);
        r->sourceNames = names;
        return 0;
    }
    }
    // The four keywords without a slot have returned above, so v.slot is set here.
    ValueSlot v = valueSlot(r, id);
    return tfObjReadValue(ctx, v.kind, TF_UNIT_NONE, v.slot);
}

TFCrosstabRecord* crosstabOf(TFObjectRecord* record) { return reinterpret_cast<TFCrosstabRecord*>(record); }

} // namespace

TFCrosstabRecord* tfFindCrosstabObject(const TFReportRecord* record) {
    TFCrosstabRecord* found = nullptr;
    tfForEachObject(
        record,
        [](TFObjectRecord* object, void* arg) {
            auto** out = static_cast<TFCrosstabRecord**>(arg);
            // The walk does not stop at a match, so the test for null is what keeps the first
            // object found.
            if (*out == nullptr && object->kind == TF_OBJ_CROSSTAB) *out = reinterpret_cast<TFCrosstabRecord*>(object);
        },
        &found);
    return found;
}

int tfCompileCrosstabObject(TFParseContext* ctx, TFObjectRecord** out) {
    if (out) *out = nullptr;
    auto* r = static_cast<TFCrosstabRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFCrosstabRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_CROSSTAB;
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, &done);
    // Whether the crosstab is static comes from the report's state and not from an attribute of
    // the object.
    if (status == 0) r->isStatic = (ctx->record->state2 & TF_STATE2_CROSSTAB_STATIC) ? 1 : 0;
    // Success and failure both end here. The status decides between them, and the source names are
    // passed along as the text this record holds besides its header.
    return tfEndObjectCompile(ctx, r, &r->header, status, {r->sourceNames}, out);
}

int TFCrosstabGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    TFCrosstabRecord* r = crosstabOf(record_);
    uint16_t id = tfLookupKeyword(attribute, kCrosstabKeywords, kCrosstabKeywordCount);
    // The role is a plain number and not a compiled value, so valueSlot does not know it.
    if (id == ACCESSIBLEROLE) {
        tfDescribeAppendLong(&ctx.answer, r->accessibleRole);
        return 0;
    }
    // band, crosstabonly and sourcenames are written, but not answered.
    ValueSlot v = valueSlot(r, id);
    if (!v.slot) return 1;
    tfDescribeAppendAttr(&ctx.answer, *v.slot);
    return 0;
}

int TFCrosstabGob::Modify(TFModifyContext&, const char16_t*) { return 1; }

void TFCrosstabGob::WriteSyntax(TFTextBuffer& out) const {
    TFCrosstabRecord* r = crosstabOf(record_);
    tfTextAppend(&out, u"crosstab(");
    tfWriteAttr(&out, r->columns, u"columns");
    tfWriteAttr(&out, r->rows, u"rows");
    tfWriteAttr(&out, r->values, u"values");
    if (r->sourceNames) {
        // Escaped like every written string, so that a quote in a name reads back.
        tfTextAppend(&out, u"sourcenames = \"");
        tfAppendEscaped(&out, r->sourceNames);
        tfTextAppend(&out, u"\" ");
    }
    tfTextAppend(&out, r->crosstabOnly ? u"crosstabonly=yes " : u"crosstabonly=no ");
    // The band is written as foreground whatever the record's header says.
    tfTextAppend(&out, u" band=foreground ");
    tfWriteAttr(&out, r->accessibleDescription, u"accessibledescription");
    tfWriteAttr(&out, r->accessibleName, u"accessiblename");
    if (r->accessibleRole) tfWriteNamedNumber(&out, u"accessiblerole", r->accessibleRole);
    tfTextAppend(&out, u")\r\n");
}
