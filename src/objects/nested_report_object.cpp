/*
 * The nested report object (see nested_report_object.h).
 */
#include "objects/nested_report_object.h"

#include <string>
#include <utility>
#include <vector>

#include "base/operator_token.h"
#include "base/text_buffer.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "model/band_record.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/group_record.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "objects/common_attrs.h"
#include "objects/object_lookup.h"
#include "objects/object_values.h"
#include "tabulaform.h"
#include "tf_library.h"
#include "tf_report_file.h"

namespace {

// The common attributes this kind takes: all of them.
constexpr TFCommonAttrSet kCommonAttrs = TFCommonAttrSet::All;

// The value of the report's processing for which a block without trail_footer leaves that flag
// off.
constexpr uint16_t kLabelStyle = 5;

// As in the line, id 0 (ACCESSIBLEDESCRIPTION) doubles as the filler readOne uses for a common
// attribute, so common is tested first.
enum ReportId : uint16_t {
    ACCESSIBLEDESCRIPTION, ACCESSIBLENAME, ACCESSIBLEROLE, ATTRIBUTES, BORDER, CRITERIA, DATAOBJECT, HEIGHT,
    NEST_ARGUMENTS, NEWPAGE, TRAIL_FOOTER, TYPE, WIDTH, X, Y,
};

const TFKeyword kReportKeywords[] = {
    {u"ACCESSIBLEDESCRIPTION", tfListedKeyword(ACCESSIBLEDESCRIPTION)},
    {u"ACCESSIBLENAME", tfListedKeyword(ACCESSIBLENAME)},
    {u"ACCESSIBLEROLE", tfListedKeyword(ACCESSIBLEROLE)},
    {u"ATTRIBUTES", tfListedKeyword(ATTRIBUTES)},
    {u"BORDER", tfListedKeyword(BORDER)},
    {u"CRITERIA", tfListedKeyword(CRITERIA)},
    {u"DATAOBJECT", tfListedKeyword(DATAOBJECT)},
    {u"HEIGHT", tfListedKeyword(HEIGHT)},
    {u"NEST_ARGUMENTS", tfListedKeyword(NEST_ARGUMENTS)},
    {u"NEWPAGE", tfListedKeyword(NEWPAGE)},
    {u"TRAIL_FOOTER", tfListedKeyword(TRAIL_FOOTER)},
    {u"TYPE", tfListedKeyword(TYPE)},
    {u"WIDTH", tfListedKeyword(WIDTH)},
    {u"X", tfListedKeyword(X)},
    {u"Y", tfListedKeyword(Y)},
};
constexpr uint16_t kReportKeywordCount = sizeof(kReportKeywords) / sizeof(kReportKeywords[0]);

// Where a value hangs in the record, with the kind and unit to read it as. The defaults, a whole
// number without a unit, are what BORDER uses.
struct ValueSlot {
    TFAttrValue** slot = nullptr;
    int kind = TF_ATTR_WHOLE;
    uint16_t unit = TF_UNIT_NONE;
};

// Covers the attributes held as attribute values. The flags, the role, the two strings and the
// argument list are stored in other ways and get a null slot, so callers have to handle them
// before they use the slot.
ValueSlot valueSlot(TFNestedReportRecord* r, uint16_t id) {
    switch (id) {
    case X: return {&r->x, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case WIDTH: return {&r->width, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case Y: return {&r->y, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    case HEIGHT: return {&r->height, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    case BORDER: return {&r->border};
    case ACCESSIBLENAME: return {&r->accessibleName, TF_ATTR_TEXT};
    case ACCESSIBLEDESCRIPTION: return {&r->accessibleDescription, TF_ATTR_TEXT};
    default: return {};
    }
}

// Answers 0 for an id that is no yes/no attribute, so callers use the result both as the test and
// as the bit.
uint16_t flagOf(uint16_t id) { return id == NEWPAGE ? TF_NESTED_NEWPAGE : id == TRAIL_FOOTER ? TF_NESTED_TRAIL_FOOTER : 0; }

void setFlag(TFNestedReportRecord* r, uint16_t flag, bool on) {
    r->reportFlags = on ? uint16_t(r->reportFlags | flag) : uint16_t(r->reportFlags & ~flag);
}

TFNestedReportRecord* nestedOf(TFObjectRecord* record) { return reinterpret_cast<TFNestedReportRecord*>(record); }

// The list "(" [ "(" value ")" { "," "(" value ")" } ] ")", each value read by
// `read`, which answers null when the next token is not one. 1 with the values (none
// for "()"), 0 when the text does not follow the form; *open then counts the
// parentheses left open.
template <class Read>
int readArgumentList(ZVLexer* lexer, ZVHeap* heap, Read read, std::vector<TFAttrValue*>* out, int* open) {
    *open = 0;
    // Without a first "(" the answer is 0 with *open still 0, which is how readNestArguments tells
    // a value that is no list from a list that goes wrong inside.
    if (!zvshrLexAccept(lexer, ZV_TOKEN_OPEN)) return 0;
    *open = 1;
    if (zvshrLexAccept(lexer, ZV_TOKEN_CLOSE)) {
        *open = 0;
        return 1;
    }
    for (;;) {
        // For (("a"),("b")) *open runs 1, 2, 1, 2, 1, 0. A failure keeps the count reached: 1 when
        // an inner "(" or a comma is missing, 2 when the value or its ")" is.
        if (!zvshrLexAccept(lexer, ZV_TOKEN_OPEN)) return 0;
        *open = 2;
        TFAttrValue* value = read();
        if (!value) return 0;
        // Values read before a later failure stay in *out, so it is up to the caller to deal with
        // them.
        out->push_back(value);
        if (!zvshrLexAccept(lexer, ZV_TOKEN_CLOSE)) return 0;
        *open = 1;
        if (zvshrLexAccept(lexer, ZV_TOKEN_CLOSE)) {
            *open = 0;
            return 1;
        }
        if (!tfAcceptOperatorToken(lexer, heap, u",")) return 0;
    }
}

// The block takes over the value pointers, so the vector's copies must not be freed afterwards. An
// empty list gives null instead of an empty block, so "()" and no arguments at all are stored
// alike.
TFNestArguments* makeArguments(ZVHeap* heap, ZVGroup group, const std::vector<TFAttrValue*>& values) {
    if (values.empty()) return nullptr;
    auto* block = static_cast<TFNestArguments*>(zvshrPoolAlloc(heap, sizeof(TFNestArguments), group));
    // The count is 16 bits wide, and the loops over the block use the same width.
    block->count = uint16_t(values.size());
    block->values = static_cast<TFAttrValue**>(zvshrPoolAlloc(heap, sizeof(TFAttrValue*) * values.size(), group));
    for (size_t i = 0; i < values.size(); ++i) block->values[i] = values[i];
    return block;
}

// Skips the rest of a malformed list up to the ")" that closes it.
void skipList(ZVLexer* lexer, ZVHeap* heap, int depth) {
    // Nested parentheses are counted, so a ")" belonging to an inner pair does not end the skip.
    // For ("a" "b"), which lacks the inner parentheses, depth starts at 1, both strings are
    // dropped and the ")" brings it to 0.
    while (depth > 0) {
        if (zvshrLexAccept(lexer, ZV_TOKEN_OPEN)) {
            ++depth;
            continue;
        }
        if (zvshrLexAccept(lexer, ZV_TOKEN_CLOSE)) {
            --depth;
            continue;
        }
        // The lexer is asked for a token of the class it has just reported, so whatever comes next
        // can be taken without knowing what it is.
        const int tokenClass = zvshrLexPeekClass(lexer);
        ZVRefString* token = tokenClass == ZV_TOKEN_END ? nullptr : zvshrLexNextToken(lexer, tokenClass);
        if (!token) return;   // the end, or a token no reader takes: the block fails there
        zvshrRefStringRelease(heap, token);
    }
}

// nest_arguments in definition text. A list not in the form leaves no block (what
// is left of it is skipped), so that stored definitions that hold one still load.
int readNestArguments(TFParseContext* ctx, TFNestedReportRecord* r) {
    std::vector<TFAttrValue*> values;
    auto read = [&]() -> TFAttrValue* {
        char16_t* text = tfParseString(ctx);
        if (!text) return nullptr;
        TFAttrValue* value = tfObjCompileText(ctx, text, TF_ATTR_ANY, TF_UNIT_NONE);
        // The text was needed just for the compile and is freed whether or not that gave a value.
        zvshrPoolFree(ctx->heap, text);
        return value;
    };
    int open = 0;
    int ok = readArgumentList(ctx->lexer, ctx->heap, read, &values, &open);
    // Values compiled here may be shared or wait for the deferred pass: they stay
    // on the report heap with the report.
    r->arguments = nullptr;
    if (!ok) {
        // skipList gets its own copy of open, so the test after it still sees the count at the
        // point of failure.
        skipList(ctx->lexer, ctx->heap, open);
        return open ? 0 : 1;   // a value that is no list at all is a syntax error
    }
    r->arguments = makeArguments(ctx->heap, ctx->recordGroup, values);
    return 0;
}

// Writes (("a"),("b")) for the arguments a and b. Describe asks for the plain text, WriteSyntax
// for the escaped one.
void appendArguments(TFTextBuffer* out, const TFNestArguments* block, bool escaped) {
    tfTextAppend(out, u"(");
    for (uint16_t i = 0; i < block->count; ++i) {
        if (i) tfTextAppend(out, u",");
        tfTextAppend(out, u"(\"");
        // An argument without a value is written as an empty string, so the ones after it keep
        // their places.
        const char16_t* text = block->values[i] ? tfAttrText(block->values[i]) : u"";
        if (escaped)
            tfAppendEscaped(out, text);
        else
            tfTextAppend(out, text ? text : u"");
        tfTextAppend(out, u"\")");
    }
    tfTextAppend(out, u")");
}

// The band kinds that number their nested reports apart.
int bandKindOf(const TFReportRecord* record, const TFBandRecord* band) {
    // -1 stands for no band, or one that is none of the report's; such objects are counted
    // together as a kind of their own.
    if (!band) return -1;
    if (band == record->detailBand) return 0;
    if (band == record->footerBand) return 2;
    if (band == record->summaryBand) return 3;
    if (band == record->backgroundBand) return 4;
    if (band == record->foregroundBand) return 5;
    for (const TFBandRecord* b = record->headerBands; b; b = b->next)
        if (b == band) return 1;
    // Group headers share one kind across all groups, and so do group trailers: nested reports in
    // the headers of groups 1 and 2 are numbered in one run.
    for (const TFGroupRecord* g = record->groups; g; g = g->next) {
        if (band == g->header) return 6;
        if (band == g->trailer) return 7;
    }
    return -1;
}

// Passed through tfForEachObject to numberOne. count is the last number given out; any tells
// whether the report holds a nested report at all.
struct Numbering {
    const TFReportRecord* record;
    int bandKind;
    uint16_t count;
    bool any;
};

// Numbers the nested reports of the band kind in the order of the definition writer.
void numberOne(TFObjectRecord* object, void* arg) {
    if (object->kind != TF_OBJ_REPORT) return;
    auto* n = static_cast<Numbering*>(arg);
    // Set before the band is checked, so it also covers nested reports in other kinds of band;
    // tfNestedReportRemoved needs that to decide about the report-wide flag.
    n->any = true;
    if (bandKindOf(n->record, object->band) != n->bandKind) return;
    // Numbers start at 1, which leaves 0 for an object taken out of the report.
    nestedOf(object)->number = ++n->count;
}

// Reads one attribute: 0 to go on, with *done set when no word is left, or 1 for an error.
int readOne(TFParseContext* ctx, TFNestedReportRecord* r, bool* trailGiven, bool* done) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    int common = tfFindCommonAttr(word->text, kCommonAttrs);
    uint16_t id = common >= 0 ? 0 : tfLookupKeyword(word->text, kReportKeywords, kReportKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    if (uint16_t flag = flagOf(id)) {
        int err = 0;
        int yes = tfParseBoolean(ctx, &err);
        if (err) return 1;
        setFlag(r, flag, yes != 0);
        // Noted for "no" as well as "yes", so that the default applied at the end of the compile
        // does not override an explicit no.
        if (id == TRAIL_FOOTER) *trailGiven = true;
        return 0;
    }
    switch (id) {
    case ACCESSIBLEROLE: return tfParseLong(ctx, &r->accessibleRole);
    case NEST_ARGUMENTS: return readNestArguments(ctx, r);
    case CRITERIA:
    case DATAOBJECT: {
        char16_t* text = tfParseString(ctx);
        if (!text) return 1;
        char16_t*& slot = id == CRITERIA ? r->criteria : r->dataObject;
        // A word given twice keeps its last text; the earlier one is freed here.
        zvshrPoolFree(ctx->heap, slot);
        slot = text;
        return 0;
    }
    }
    ValueSlot v = valueSlot(r, id);
    if (!v.slot) return 1;   // attributes and type are answers, not settings
    return tfObjReadValue(ctx, v.kind, v.unit, v.slot);
}

// True for empty text and for text made up of tabs, carriage returns and line feeds; a space
// counts as content.
bool onlyBlanks(const char16_t* text) {
    for (; *text; ++text)
        if (*text != u'\t' && *text != u'\r' && *text != u'\n') return false;
    return true;
}

} // namespace

int tfCompileReportObject(TFParseContext* ctx, TFObjectRecord** out) {
    if (out) *out = nullptr;
    TFReportRecord* record = ctx->record;
    auto* r = static_cast<TFNestedReportRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFNestedReportRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_REPORT;
    bool trailGiven = false, done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, &trailGiven, &done);
    // The position, size and dataobject are required, and a missing one shows as null, which
    // relies on zeroed pool memory. Border, criteria and arguments may be left out.
    if (status == 0 && !(r->x && r->y && r->height && r->width && r->dataObject)) status = 1;
    if (status == 0) {
        // A label report leaves the trailing footer off unless the block asks for it.
        if (!trailGiven && record->processing != kLabelStyle) r->reportFlags |= TF_NESTED_TRAIL_FOOTER;
    }
    // The two strings are handed over along with the record and status. After a failure r must not
    // be touched again, so the numbering below waits for success.
    if (tfEndObjectCompile(ctx, r, &r->header, status, {r->criteria, r->dataObject}, out)) return 1;
    record->state2 |= TF_STATE2_NESTED;
    // The new object need not be the last of its kind in writing order, so the whole kind is
    // numbered again from 1. This has to follow the call above, since it reads the record's band
    // and walks the report's objects.
    Numbering numbering{record, bandKindOf(record, r->header.band), 0, false};
    tfForEachObject(record, numberOne, &numbering);
    return 0;
}

// Lets go of each value before the array that holds it, and the array before the block. Null is
// accepted, so a record without arguments needs no test at the call.
void tfFreeNestArguments(ZVHeap* heap, TFNestArguments* block) {
    if (!block) return;
    for (uint16_t i = 0; i < block->count; ++i) tfReplaceAttrValue(heap, &block->values[i], nullptr);
    zvshrPoolFree(heap, block->values);
    zvshrPoolFree(heap, block);
}

// To be called once the object is out of the report's lists, or it would be counted again. The
// band comes as a parameter because it is the one the object stood in before it was removed.
void tfNestedReportRemoved(TFReportRecord* record, TFObjectRecord* object, TFBandRecord* band) {
    if (object->kind != TF_OBJ_REPORT) return;
    nestedOf(object)->number = 0;
    // Closes the gap: with numbers 1, 2 and 3 in a band kind, removing 2 turns 3 into 2. Other
    // kinds keep their numbers.
    Numbering numbering{record, bandKindOf(record, band), 0, false};
    tfForEachObject(record, numberOne, &numbering);
    // The report stops counting as nested when the walk met no nested report in any band.
    if (!numbering.any) record->state2 &= ~TF_STATE2_NESTED;
}

TFGobPlacement TFReportGob::placement() const {
    TFNestedReportRecord* r = nestedOf(record_);
    return {r->x, r->y, r->width, r->height};
}

// The row makes no difference to the width here.
int32_t TFReportGob::GetWidthForRow(TFAttrReport* report) { return GetWidth(report); }

int TFReportGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    TFNestedReportRecord* r = nestedOf(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, kReportKeywords, kReportKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    if (uint16_t flag = flagOf(id)) {
        tfDescribeAppendYesNo(&ctx.answer, (r->reportFlags & flag) != 0);
        return 0;
    }
    switch (id) {
    case TYPE: tfDescribeAppendText(&ctx.answer, u"report"); return 0;
    case ATTRIBUTES: tfDescribeObjectAttributes(&ctx.answer, kCommonAttrs, kReportKeywords, kReportKeywordCount); return 0;
    case ACCESSIBLEROLE: tfDescribeAppendLong(&ctx.answer, r->accessibleRole); return 0;
    // A missing string is answered as "?", and so is a missing argument list below.
    case CRITERIA: tfDescribeAppendText(&ctx.answer, r->criteria ? r->criteria : u"?"); return 0;
    case DATAOBJECT: tfDescribeAppendText(&ctx.answer, r->dataObject ? r->dataObject : u"?"); return 0;
    case NEST_ARGUMENTS:
        if (r->arguments)
            appendArguments(&ctx.answer, r->arguments, false);
        else
            tfDescribeAppendText(&ctx.answer, u"?");
        return 0;
    }
    // The flags and the cases above have returned by now, and the ids that remain all have a slot.
    tfDescribeAppendAttr(&ctx.answer, *valueSlot(r, id).slot);
    return 0;
}

// Answers 0 when the change is taken and 1 when it is refused. Relayout and repaint are requests
// left in ctx for the caller.
int TFReportGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    TFNestedReportRecord* r = nestedOf(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        if (tfModifyCommonAttr(ctx, TFCommonAttr(common), record_)) return 1;
        if (common == TF_COMMON_HEIGHT_AUTOSIZE || common == TF_COMMON_SLIDELEFT) ctx.relayout = 1;
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, kReportKeywords, kReportKeywordCount);
    switch (id) {
    case TF_KEYWORD_UNKNOWN:
    case TYPE:
    case ATTRIBUTES: return 1;
    case NEWPAGE:
    case TRAIL_FOOTER: {
        // The value is parsed before the band is looked at, so a malformed one fails in any band,
        // while a good one outside the detail band is accepted without effect.
        int err = 0;
        int yes = tfModifyParseBoolean(&ctx, &err);
        if (err) return 1;
        // Only a detail band's nested report breaks pages or trails its footer.
        if (record_->band != report_->detailBand) return 0;
        setFlag(r, flagOf(id), yes != 0);
        ctx.relayout = 1;
        return 0;
    }
    case ACCESSIBLEROLE: {
        int32_t n = 0;
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        r->accessibleRole = n;
        return 0;
    }
    case CRITERIA: {
        char16_t* text = tfParseStringInModify(&ctx);
        if (!text) return 1;
        zvshrPoolFree(ctx.heap, r->criteria);
        // Cleared first, so that blank text removes the criteria; Describe then answers "?" and
        // WriteSyntax leaves the word out.
        r->criteria = nullptr;
        if (onlyBlanks(text))
            zvshrPoolFree(ctx.heap, text);
        else
            r->criteria = text;
        return 0;
    }
    case DATAOBJECT: {
        char16_t* name = tfParseStringInModify(&ctx);
        if (!name) return 1;
        // Only a definition that loads, from the report's libraries or as a report
        // file, may take the place of the old one.
        TFReportRecord* loaded = tfLoadLibrary(report_->libraries, report_->libraryCount, name, nullptr);
        if (!loaded) loaded = tfLoadFile(name, nullptr);
        if (!loaded) {
            zvshrPoolFree(ctx.heap, name);
            return 1;
        }
        tfFree(loaded);
        zvshrPoolFree(ctx.heap, r->dataObject);
        r->dataObject = name;
        ctx.relayout = 1;
        return 0;
    }
    case NEST_ARGUMENTS: {
        std::vector<TFAttrValue*> values;
        auto read = [&]() -> TFAttrValue* {
            // Anything but a string ends the list as malformed before the value reader sees it.
            if (zvshrLexPeekClass(ctx.lexer) != ZV_TOKEN_STRING) return nullptr;
            int err = 0;
            TFAttrValue* value = tfModifyAttrValue(&ctx, &err, TF_ATTR_ANY);
            return err ? nullptr : value;
        };
        int open = 0;
        if (!readArgumentList(ctx.lexer, ctx.heap, read, &values, &open)) {
            // A list not in the form changes nothing.
            for (TFAttrValue*& v : values) tfReplaceAttrValue(ctx.heap, &v, nullptr);
            return 1;
        }
        // The old block goes only after the whole new list has been read, so a failure above
        // leaves it in place. The list "()" leaves the report without arguments.
        tfFreeNestArguments(ctx.heap, r->arguments);
        r->arguments = makeArguments(ctx.heap, ctx.recordGroup, values);
        ctx.relayout = 1;
        return 0;
    }
    }
    // Every id without a slot has returned in the switch, so v.slot is not null.
    ValueSlot v = valueSlot(r, id);
    if (tfModifyReplaceAttrValue(&ctx, v.kind, v.unit, v.slot)) return 1;
    if (id == X || id == WIDTH || id == Y || id == BORDER) ctx.relayout = 1;
    ctx.repaint = 1;
    return 0;
}

void TFReportGob::WriteSyntax(TFTextBuffer& out) const {
    TFNestedReportRecord* r = nestedOf(record_);
    tfTextAppend(&out, u"report(");
    tfWriteCommonAttributes(&out, report_, record_);
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    tfWriteAttr(&out, r->border, u"border");
    // Written for both states, since a block without the word gets the flag turned on unless the
    // report is a label report. Leaving out the "no" would bring the footer back when the text is
    // compiled.
    tfTextAppend(&out, r->reportFlags & TF_NESTED_TRAIL_FOOTER ? u"trail_footer=yes " : u"trail_footer=no ");
    // A missing newpage reads back as off, so writing the "yes" is enough.
    if (r->reportFlags & TF_NESTED_NEWPAGE) tfTextAppend(&out, u"newpage=yes ");
    // Each name carries its own opening quote, and the loop adds the closing one after the escaped
    // text: the criteria a=1 comes out as criteria="a=1" and a space.
    for (auto [text, name] : {std::pair{r->criteria, u"criteria=\""}, std::pair{r->dataObject, u"dataobject=\""}}) {
        if (!text) continue;
        tfTextAppend(&out, name);
        tfAppendEscaped(&out, text);
        tfTextAppend(&out, u"\" ");
    }
    if (r->arguments) {
        tfTextAppend(&out, u"nest_arguments=\n");
        // Escaped, since each argument stands in double quotes.
        appendArguments(&out, r->arguments, true);
    }
    tfTextAppend(&out, u" ");
    tfWriteAttr(&out, r->accessibleDescription, u"accessibledescription");
    tfWriteAttr(&out, r->accessibleName, u"accessiblename");
    if (r->accessibleRole) tfWriteNamedNumber(&out, u"accessiblerole", r->accessibleRole);
    tfTextAppend(&out, u")\r\n");
}

void TFReportGob::Remove() {
    // The band is noted before the base class takes the object out, because the numbering
    // afterwards needs to know which band kind lost a report.
    TFBandRecord* band = record_->band;
    TFGob::Remove();
    tfNestedReportRemoved(report_, record_, band);
}
