/*
 * The OLE object's definition side (see ole_object.h).
 */
#include "objects/ole_object.h"

#include <algorithm>

#include "base/file_blob.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/ole_hooks.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "objects/common_attrs.h"
#include "objects/object_values.h"

namespace {

// The ids follow neither the order nor the positions of the keyword table; they only have to be
// distinct, because the table maps each word to its id.
enum OleId : uint16_t {
    ACCESSIBLEDESCRIPTION, ACCESSIBLENAME, ACCESSIBLEROLE, ATTRIBUTES, NAME, POINTER, BAND, TAG, X, Y, HEIGHT, WIDTH,
    BORDER, RANGE, RESIZEABLE, MOVEABLE, VISIBLE, SLIDELEFT, SIZETODISPLAY, SLIDEUP, HIDESNAKED, BINARYINDEX,
    ACTIVATION, DISPLAYTYPE, CONTENTSALLOWED, LINKUPDATEOPTIONS, GROUPBY, TARGET, CLIENTNAME, TYPE, ISDRAGTARGET,
};

// Sorted. activation, hidesnaked and isdragtarget are read and answered but not
// listed among the attributes.
const TFKeyword kOleKeywords[] = {
    {u"ACCESSIBLEDESCRIPTION", tfListedKeyword(ACCESSIBLEDESCRIPTION)},
    {u"ACCESSIBLENAME", tfListedKeyword(ACCESSIBLENAME)},
    {u"ACCESSIBLEROLE", tfListedKeyword(ACCESSIBLEROLE)},
    {u"ACTIVATION", ACTIVATION},
    {u"ATTRIBUTES", tfListedKeyword(ATTRIBUTES)},
    {u"BAND", tfListedKeyword(BAND)},
    {u"BINARYINDEX", tfListedKeyword(BINARYINDEX)},
    {u"BORDER", tfListedKeyword(BORDER)},
    {u"CLIENTNAME", tfListedKeyword(CLIENTNAME)},
    {u"CONTENTSALLOWED", tfListedKeyword(CONTENTSALLOWED)},
    {u"DISPLAYTYPE", tfListedKeyword(DISPLAYTYPE)},
    {u"GROUPBY", tfListedKeyword(GROUPBY)},
    {u"HEIGHT", tfListedKeyword(HEIGHT)},
    {u"HIDESNAKED", HIDESNAKED},
    {u"ISDRAGTARGET", ISDRAGTARGET},
    {u"LINKUPDATEOPTIONS", tfListedKeyword(LINKUPDATEOPTIONS)},
    {u"MOVEABLE", tfListedKeyword(MOVEABLE)},
    {u"NAME", tfListedKeyword(NAME)},
    {u"POINTER", tfListedKeyword(POINTER)},
    {u"RANGE", tfListedKeyword(RANGE)},
    {u"RESIZEABLE", tfListedKeyword(RESIZEABLE)},
    {u"SIZETODISPLAY", tfListedKeyword(SIZETODISPLAY)},
    {u"SLIDELEFT", tfListedKeyword(SLIDELEFT)},
    {u"SLIDEUP", tfListedKeyword(SLIDEUP)},
    {u"TAG", tfListedKeyword(TAG)},
    {u"TARGET", tfListedKeyword(TARGET)},
    {u"TYPE", tfListedKeyword(TYPE)},
    {u"VISIBLE", tfListedKeyword(VISIBLE)},
    {u"WIDTH", tfListedKeyword(WIDTH)},
    {u"X", tfListedKeyword(X)},
    {u"Y", tfListedKeyword(Y)},
};
// Taken from the array itself, so a new keyword is seen by both the lookup and the attribute list.
constexpr uint16_t kOleKeywordCount = sizeof(kOleKeywords) / sizeof(kOleKeywords[0]);

// The keywords the common attribute functions read, describe and modify.
int commonAttr(uint16_t id) {
    // The answer -1 sends the caller on to the OLE object's own attributes.
    switch (id) {
    case NAME: return TF_COMMON_NAME;
    case VISIBLE: return TF_COMMON_VISIBLE;
    case TAG: return TF_COMMON_TAG;
    case POINTER: return TF_COMMON_POINTER;
    case BAND: return TF_COMMON_BAND;
    case MOVEABLE: return TF_COMMON_MOVEABLE;
    case RESIZEABLE: return TF_COMMON_RESIZEABLE;
    case SLIDELEFT: return TF_COMMON_SLIDELEFT;
    case SLIDEUP: return TF_COMMON_SLIDEUP;
    case HIDESNAKED: return TF_COMMON_HIDESNAKED;
    default: return -1;
    }
}

// The defaults describe a whole number without a unit, which is why border names only its slot. A
// null slot means that the id is not an attribute value.
struct ValueSlot {
    TFAttrValue** slot = nullptr;
    int kind = TF_ATTR_WHOLE;
    uint16_t unit = TF_UNIT_NONE;
};

// The unit also decides sharing when a definition is read: x, y, width and height stay private to
// this object, the others may be shared with equal values.
ValueSlot valueSlot(TFOleRecord* r, uint16_t id) {
    switch (id) {
    case X: return {&r->x, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case WIDTH: return {&r->width, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case Y: return {&r->y, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    case HEIGHT: return {&r->height, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    case BORDER: return {&r->border};
    case GROUPBY: return {&r->groupBy, TF_ATTR_LIST};
    case TARGET: return {&r->target, TF_ATTR_LIST};
    case ACCESSIBLENAME: return {&r->accessibleName, TF_ATTR_TEXT};
    case ACCESSIBLEDESCRIPTION: return {&r->accessibleDescription, TF_ATTR_TEXT};
    default: return {};
    }
}

// The numbers kept in the record, with the values Modify takes (max < 0: any).
struct NumberSlot {
    // max is inclusive and comes with a lower limit of 0, so a max of 1 admits 0 and 1.
    int32_t* slot = nullptr;
    int32_t max = -1;
};

// Only Modify applies the limits; the definition reader stores the number as it stands.
// binaryindex has a slot for reading and describing, while Modify turns it away before coming
// here.
NumberSlot numberSlot(TFOleRecord* r, uint16_t id) {
    switch (id) {
    case ACTIVATION: return {&r->activation, 1};
    case DISPLAYTYPE: return {&r->displayType, 1};
    case CONTENTSALLOWED: return {&r->contentsAllowed, 2};
    case LINKUPDATEOPTIONS: return {&r->linkUpdateOptions, 1};
    case BINARYINDEX: return {&r->binaryIndex};
    case ACCESSIBLEROLE: return {&r->accessibleRole};
    default: return {};
    }
}

// The operands are widened to int by the bit operators, hence the casts back to 16 bits.
void setFlag(uint16_t* flags, uint16_t bit, bool on) { *flags = on ? uint16_t(*flags | bit) : uint16_t(*flags & ~bit); }

// Reads one "keyword=value" pair. When no word follows, it sets *done and answers 0, which leaves
// the block's ")" unread for the caller; 1 means that the pair could not be read.
int readOne(TFParseContext* ctx, TFOleRecord* r, bool* done) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    uint16_t id = tfLookupKeyword(word->text, kOleKeywords, kOleKeywordCount);
    // The word is pushed back so that the lexer stands at it again when the failure is handled.
    // "attributes" is a question for Describe and has no value to read.
    if (id == TF_KEYWORD_UNKNOWN || id == ATTRIBUTES) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    // The id has been taken from the text, so the token is released before any of the returns
    // below.
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    // The groups are tried in turn: common attributes, plain numbers, the special cases of the
    // switch and finally attribute values. Each id belongs to just one of them.
    if (int common = commonAttr(id); common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    if (NumberSlot n = numberSlot(r, id); n.slot) return tfParseLong(ctx, n.slot);
    switch (id) {
    case RANGE:
    case TYPE:
    case SIZETODISPLAY: {
        // The number is read into a 32-bit local because its targets are 16-bit fields and a
        // single flag bit.
        int32_t n = 0;
        if (tfParseLong(ctx, &n)) return 1;
        if (id == RANGE) r->range = int16_t(n);
        else if (id == TYPE) r->type = uint16_t(n);
        else setFlag(&r->header.flags, TF_OBJF_SIZETODISPLAY, n != 0);
        return 0;
    }
    case ISDRAGTARGET: {
        int err = 0;
        const int yes = tfParseBoolean(ctx, &err);
        if (err) return 1;
        setFlag(&r->oleFlags, TF_OLEF_DRAG_TARGET, yes != 0);
        return 0;
    }
    case CLIENTNAME: {
        char16_t* text = tfParseString(ctx);
        if (!text) return 1;
        // If clientname is given twice, the last one counts and the earlier text is freed. The new
        // text is read first, so a failed read keeps the old one.
        zvshrPoolFree(ctx->heap, r->clientName);
        r->clientName = text;
        return 0;
    }
    }
    ValueSlot v = valueSlot(r, id);
    if (!v.slot) return 1;
    return tfObjReadValue(ctx, v.kind, v.unit, v.slot);
}

TFOleRecord* oleOf(TFObjectRecord* record) { return reinterpret_cast<TFOleRecord*>(record); }

} // namespace

// Builds the record, reads pairs until the block ends or one fails, then checks the required
// values. Fields that have not been read are taken to be null or 0, so the record has to start out
// zeroed.
int tfCompileOleObject(TFParseContext* ctx, TFObjectRecord** out) {
    if (out) *out = nullptr;
    auto* r = static_cast<TFOleRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFOleRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_OLE;
    // Set before reading so that the definition can override them; they stand when the keyword is
    // absent.
    r->activation = 1;
    r->displayType = 1;
    r->contentsAllowed = 2;
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, &done);
    // These are tests for presence, not for a value: x="0" is accepted because its pointer is set,
    // while a block without x fails.
    if (status == 0 && !(r->x && r->y && r->height && r->width)) status = 1;
    if (status == 0) {
        // The links and the report's OLE bit are set only after a complete read, so a failed block
        // does not mark the report as having OLE objects.
        r->self = r;
        r->report = ctx->record;
        if (r->binaryIndex != 0) r->oleFlags |= TF_OLEF_HAS_BINARY_INDEX;
        ctx->record->oleFlags |= TF_REPORT_OLE_OBJECTS;
    }
    // Runs for success and failure alike, with the status telling which. clientName is passed
    // separately because it is plain pool text, not an attribute value.
    return tfEndObjectCompile(ctx, r, &r->header, status, {r->clientName}, out);
}

// The old data is freed before the new is copied, so data must not point into the object's present
// binaryData. An object that had no index gets one here.
void tfOleSetBinaryData(TFReportRecord* report, TFOleRecord* ole, const void* data, uint32_t count) {
    zvshrPoolFree(report->heap, ole->binaryData);
    ole->binaryData = static_cast<uint8_t*>(tfMakeBlob(report->heap, report->groupTag, data, count));
    tfOleTakeBinaryIndex(report, ole);
}

// An index above 0 is kept. Otherwise the object gets one more than the highest in use: with
// others at 2 and 5 it gets 6, and with none it gets 1. Gaps are not filled.
void tfOleTakeBinaryIndex(TFReportRecord* report, TFOleRecord* ole) {
    if (ole->binaryIndex > 0) return;
    int32_t highest = 0;
    // The callback is a plain function pointer, so the lambda captures nothing and gets the
    // running maximum through arg.
    tfForEachObject(report, [](TFObjectRecord* object, void* arg) {
        if (object->kind != TF_OBJ_OLE) return;
        int32_t* top = static_cast<int32_t*>(arg);
        *top = std::max(*top, reinterpret_cast<TFOleRecord*>(object)->binaryIndex);
    }, &highest);
    ole->binaryIndex = highest + 1;
    ole->oleFlags |= TF_OLEF_HAS_BINARY_INDEX;
}

TFGobPlacement TFOleGob::placement() const {
    TFOleRecord* r = oleOf(record_);
    return {r->x, r->y, r->width, r->height};
}

// Evaluates the border instead of reading its constant, so an expression on it takes effect.
int16_t TFOleGob::GetBorder(TFAttrReport* report) { return int16_t(tfEvalAttrLong(report, oleOf(record_)->border)); }

// The answer is appended to ctx.answer. Only an unknown keyword gives 1; an attribute that is
// known but not set still counts as answered.
int TFOleGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    TFOleRecord* r = oleOf(record_);
    const uint16_t id = tfLookupKeyword(attribute, kOleKeywords, kOleKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    if (int common = commonAttr(id); common >= 0) {
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    if (NumberSlot n = numberSlot(r, id); n.slot) {
        tfDescribeAppendLong(&ctx.answer, *n.slot);
        return 0;
    }
    switch (id) {
    // Always the kind's name, not the number that the definition may have stored in r->type.
    case TYPE: tfDescribeAppendText(&ctx.answer, u"ole"); return 0;
    case ATTRIBUTES: tfDescribeAppendTreeIcon(&ctx.answer, kOleKeywords, kOleKeywordCount, 1, nullptr); return 0;
    case RANGE: tfDescribeAppendLong(&ctx.answer, r->range); return 0;
    case SIZETODISPLAY: tfDescribeAppendLong(&ctx.answer, (r->header.flags & TF_OBJF_SIZETODISPLAY) ? 1 : 0); return 0;
    case ISDRAGTARGET: tfDescribeAppendYesNo(&ctx.answer, (r->oleFlags & TF_OLEF_DRAG_TARGET) ? 1 : 0); return 0;
    case CLIENTNAME:
        if (r->clientName) tfDescribeAppendEscaped(&ctx.answer, r->clientName);
        else tfDescribeAppendText(&ctx.answer, u"?");
        return 0;
    }
    // The slot is used without a null test: the nine ids that get this far all have one in
    // valueSlot. A new keyword needs a slot there or a case above.
    tfDescribeAppendAttr(&ctx.answer, *valueSlot(r, id).slot);
    return 0;
}

int TFOleGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    TFOleRecord* r = oleOf(record_);
    const uint16_t id = tfLookupKeyword(attribute, kOleKeywords, kOleKeywordCount);
    // This has to come before the lookups below: name and band are also common attributes and
    // binaryindex has a number slot, so they would otherwise be changed.
    switch (id) {
    case TF_KEYWORD_UNKNOWN:
    case NAME:
    case BAND:
    case BINARYINDEX:
    case ATTRIBUTES:
    case TYPE:
    case ISDRAGTARGET: return 1;
    }
    if (int common = commonAttr(id); common >= 0) return tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
    if (id == CLIENTNAME) {
        char16_t* text = tfParseStringInModify(&ctx);
        if (!text) return 1;
        // The old name is freed only after the new one has been read, so a failed Modify leaves it
        // intact. The hook is called last and finds the new name in the record.
        zvshrPoolFree(ctx.heap, r->clientName);
        r->clientName = text;
        tfOleClientNameChanged(report_, r);
        return 0;
    }
    // range and sizetodisplay have no slot, so n keeps its max of -1 and the limit test lets any
    // number through.
    if (NumberSlot n = numberSlot(r, id); n.slot || id == RANGE || id == SIZETODISPLAY) {
        int32_t value = 0;
        if (!tfModifyParseLong(&ctx, &value)) return 1;
        // Checked before storing: contentsallowed accepts 0 to 2, so 3 is refused and the old
        // value stays.
        if (n.max >= 0 && (value < 0 || value > n.max)) return 1;
        if (n.slot) *n.slot = value;
        else if (id == RANGE) r->range = int16_t(value);
        else setFlag(&r->header.flags, TF_OBJF_SIZETODISPLAY, value != 0);
        return 0;
    }
    ValueSlot v = valueSlot(r, id);
    if (tfModifyReplaceAttrValue(&ctx, v.kind, v.unit, v.slot)) return 1;
    // Reached only when the value was replaced. Values that act across the report also ask for a
    // new layout; y, height and the texts only for a repaint.
    ctx.repaint = 1;
    if (id == X || id == WIDTH || id == BORDER) ctx.relayout = 1;
    return 0;
}

// The keywords written here must be ones that readOne accepts, so that the text can be read back.
void TFOleGob::WriteSyntax(TFTextBuffer& out) const {
    TFOleRecord* r = oleOf(record_);
    tfTextAppend(&out, u"ole(");
    tfWriteCommonAttributes(&out, report_, record_);
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    tfWriteAttr(&out, r->border, u"border");
    tfWriteAttr(&out, r->groupBy, u"groupby");
    tfWriteAttr(&out, r->target, u"target");
    if (r->clientName) tfWriteNamedText(&out, u"clientname", r->clientName);
    tfWriteNamedNumber(&out, u"range", r->range);
    // These numbers are written even when they are 0. A missing contentsallowed would be read back
    // as its default of 2, and a missing activation or displaytype as 1.
    tfWriteNamedNumber(&out, u"displaytype", r->displayType);
    tfWriteNamedNumber(&out, u"activation", r->activation);
    tfWriteNamedNumber(&out, u"contentsallowed", r->contentsAllowed);
    tfWriteNamedNumber(&out, u"linkupdateoptions", r->linkUpdateOptions);
    // Written only when set, since reading a block without it leaves the bit clear.
    if (r->oleFlags & TF_OLEF_DRAG_TARGET) tfWriteNamedYesNo(&out, u"isdragtarget", true);
    tfWriteNamedNumber(&out, u"binaryindex", r->binaryIndex);
    tfWriteAttr(&out, r->accessibleDescription, u"accessibledescription");
    tfWriteAttr(&out, r->accessibleName, u"accessiblename");
    if (r->accessibleRole) tfWriteNamedNumber(&out, u"accessiblerole", r->accessibleRole);
    tfTextAppend(&out, u")\r\n");
}

void TFOleGob::Remove() {
    // The base removal comes first. The record is still used afterwards, which works because
    // removal leaves it on the report heap.
    TFGob::Remove();
    tfOleReleaseServers(report_, oleOf(record_), 1);
}
