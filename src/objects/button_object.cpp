/*
 * The button (see button_object.h).
 */
#include "objects/button_object.h"

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "host/shr/picture.h"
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
#include "objects/bitmap_object.h"
#include "objects/common_attrs.h"
#include "objects/object_values.h"

namespace {

// The common attributes this kind takes: all but height.autosize, as it has no
// content to size its height by.
constexpr TFCommonAttrSet kCommonAttrs = TFCommonAttrSet::FixedHeight;

// These ids start at 0 and are the button's own, not the shared TL_ ids, so they must not be
// handed to the text-like helpers.
enum ButtonId : uint16_t {
    ACCESSIBLEDESCRIPTION, ACCESSIBLENAME, ACCESSIBLEROLE, ACTION, ATTRIBUTES, BORDER, COLOR, DEFAULTPICTURE,
    ENABLED, FILENAME, HEIGHT, HTEXTALIGN, PAGE, ROTATION, SUPPRESSEVENTPROCESSING, TEXT, TRANSPARENTCOLOR, TYPE,
    VTEXTALIGN, WIDTH, X, Y,
};

// Each entry is listed, BORDER included, although Describe and Modify refuse that one.
const TFKeyword kButtonKeywords[] = {
    {u"ACCESSIBLEDESCRIPTION", tfListedKeyword(ACCESSIBLEDESCRIPTION)},
    {u"ACCESSIBLENAME", tfListedKeyword(ACCESSIBLENAME)},
    {u"ACCESSIBLEROLE", tfListedKeyword(ACCESSIBLEROLE)},
    {u"ACTION", tfListedKeyword(ACTION)},
    {u"ATTRIBUTES", tfListedKeyword(ATTRIBUTES)},
    {u"BORDER", tfListedKeyword(BORDER)},
    {u"COLOR", tfListedKeyword(COLOR)},
    {u"DEFAULTPICTURE", tfListedKeyword(DEFAULTPICTURE)},
    {u"ENABLED", tfListedKeyword(ENABLED)},
    {u"FILENAME", tfListedKeyword(FILENAME)},
    {u"HEIGHT", tfListedKeyword(HEIGHT)},
    {u"HTEXTALIGN", tfListedKeyword(HTEXTALIGN)},
    {u"PAGE", tfListedKeyword(PAGE)},
    {u"ROTATION", tfListedKeyword(ROTATION)},
    {u"SUPPRESSEVENTPROCESSING", tfListedKeyword(SUPPRESSEVENTPROCESSING)},
    {u"TEXT", tfListedKeyword(TEXT)},
    {u"TRANSPARENTCOLOR", tfListedKeyword(TRANSPARENTCOLOR)},
    {u"TYPE", tfListedKeyword(TYPE)},
    {u"VTEXTALIGN", tfListedKeyword(VTEXTALIGN)},
    {u"WIDTH", tfListedKeyword(WIDTH)},
    {u"X", tfListedKeyword(X)},
    {u"Y", tfListedKeyword(Y)},
};
// Counted from the table itself, so a new keyword needs no second edit.
constexpr uint16_t kButtonKeywordCount = sizeof(kButtonKeywords) / sizeof(kButtonKeywords[0]);

// Where a value lives and how to read it. The defaults let valueSlot name just what differs, and a
// null slot means the id has no attribute value.
struct ValueSlot {
    TFAttrValue** slot = nullptr;
    int kind = TF_ATTR_WHOLE;
    uint16_t unit = TF_UNIT_NONE;
};

// Gives the address inside the record, so the callers replace the value in place. The yes/no
// flags, ACCESSIBLEROLE, TYPE and ATTRIBUTES have no slot and must be dealt with before the result
// is used.
ValueSlot valueSlot(TFButtonRecord* r, uint16_t id) {
    switch (id) {
    case ACCESSIBLEDESCRIPTION: return {&r->accessibleDescription, TF_ATTR_TEXT};
    case ACCESSIBLENAME: return {&r->accessibleName, TF_ATTR_TEXT};
    case ACTION: return {&r->action};
    case BORDER: return {&r->border};
    case COLOR: return {&r->color};
    case FILENAME: return {&r->filename, TF_ATTR_TEXT};
    // Height and y are measured in the vertical unit, width and x in the horizontal one; the other
    // values carry no unit.
    case HEIGHT: return {&r->height, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    case HTEXTALIGN: return {&r->hTextAlign};
    case PAGE: return {&r->page};
    case ROTATION: return {&r->rotation};
    case TEXT: return {&r->text, TF_ATTR_TEXT};
    case TRANSPARENTCOLOR: return {&r->transparentColor};
    case VTEXTALIGN: return {&r->vTextAlign};
    case WIDTH: return {&r->width, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case X: return {&r->x, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case Y: return {&r->y, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    default: return {};
    }
}

// The button flag a yes/no attribute sets, or 0.
uint16_t flagOf(uint16_t id) {
    // The 0 for other ids lets callers test and fetch the flag in a single if.
    switch (id) {
    case DEFAULTPICTURE: return TF_BUTTON_DEFAULT_PICTURE;
    case ENABLED: return TF_BUTTON_ENABLED;
    case SUPPRESSEVENTPROCESSING: return TF_BUTTON_SUPPRESS_EVENTS;
    default: return 0;
    }
}

// Whether a change of the attribute changes how the loaded picture looks.
bool changesPicture(uint16_t id) {
    // Caption, action, alignment and position are left out, so changing them keeps the loaded
    // picture.
    switch (id) {
    case COLOR:
    case FILENAME:
    case HEIGHT:
    case WIDTH:
    case PAGE:
    case ROTATION:
    case TRANSPARENTCOLOR: return true;
    default: return false;
    }
}

// The casts bring the result back to 16 bits after integer promotion. With flags 0x5 and flag 0x4,
// switching off leaves 0x1; the other bits stay as they were.
void setFlag(TFButtonRecord* r, uint16_t flag, bool on) {
    r->buttonFlags = on ? uint16_t(r->buttonFlags | flag) : uint16_t(r->buttonFlags & ~flag);
}

// Takes one attribute per call, or sets *done when no word is left. Background and font get the
// first look because their readers fetch and give back the word themselves.
int readOne(TFParseContext* ctx, TFButtonRecord* r, TFFontRecord& font, bool* done) {
    int taken = tfParseBackgroundAttr(ctx, &r->background);
    if (taken < 0) taken = tfParseFontAttr(ctx, &font);
    // The sub-readers answer 1 for read and 0 for failed, the reverse of this function's status,
    // hence the swap.
    if (taken >= 0) return taken == 1 ? 0 : 1;
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    int common = tfFindCommonAttr(word->text, kCommonAttrs);
    // The 0 is a placeholder but equals ACCESSIBLEDESCRIPTION, so the common attribute must be
    // dealt with before the id is looked at.
    uint16_t id = common >= 0 ? 0 : tfLookupKeyword(word->text, kButtonKeywords, kButtonKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        // Given back and not released: on this path the word belongs to the lexer again.
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    // Released before the "=" is checked, so none of the returns below has to think of it.
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    // The flags are plain yes or no in the definition and take no expression, unlike the slot
    // values.
    if (uint16_t flag = flagOf(id)) {
        int err = 0;
        int yes = tfParseBoolean(ctx, &err);
        if (err) return 1;
        setFlag(r, flag, yes != 0);
        return 0;
    }
    // The role is a bare number in the record, so it is parsed straight into its field.
    if (id == ACCESSIBLEROLE) return tfParseLong(ctx, &r->accessibleRole);
    ValueSlot v = valueSlot(r, id);
    if (!v.slot) return 1;   // attributes and type are answers, not settings
    return tfObjReadValue(ctx, v.kind, v.unit, v.slot);
}

// Relies on the header being at the start of the record and on the kind being TF_OBJ_BUTTON.
TFButtonRecord* buttonOf(TFObjectRecord* record) { return reinterpret_cast<TFButtonRecord*>(record); }

} // namespace

int tfCompileButtonObject(TFParseContext* ctx, TFObjectRecord** out) {
    if (out) *out = nullptr;
    auto* r = static_cast<TFButtonRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFButtonRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_BUTTON;
    // Set before the attributes are read: a button that does not mention enabled is enabled, and
    // enabled=no can still clear the bit.
    r->buttonFlags = TF_BUTTON_ENABLED;
    // The font attributes are gathered in a local record, and the finished font is interned once
    // the whole block has been accepted.
    TFFontRecord font{};
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, font, &done);
    // All four must have been given; their values are not looked at, so a width of 0 passes.
    if (status == 0 && !(r->x && r->y && r->height && r->width)) status = 1;
    if (status == 0) r->font = tfInternFont(ctx, font);
    // The owned list is empty because no separately allocated string of a button is held outside
    // the value slots.
    return tfEndObjectCompile(ctx, r, &r->header, status, {}, out);
}

// background_ works on the run inside the record, while font_ starts from a copy of the record's
// font member. That is why Modify has to store the font back.
TFButtonGob::TFButtonGob(TFReportRecord* report, TFObjectRecord* record)
    : TFGob(report, record), background_(record, &buttonOf(record)->background), font_(record, buttonOf(record)->font) {}

TFGobPlacement TFButtonGob::placement() const {
    TFButtonRecord* r = buttonOf(record_);
    return {r->x, r->y, r->width, r->height};
}

// The sub-objects are asked first, then the common attributes, then the button's own. 0 means
// answered, 1 refused.
int TFButtonGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    int sub = background_.Describe(ctx, attribute);
    if (sub < 0) sub = font_.Describe(ctx, attribute);
    // A negative result means "not mine"; otherwise the 1 of success becomes the 0 this method
    // returns.
    if (sub >= 0) return sub == 1 ? 0 : 1;
    TFButtonRecord* r = buttonOf(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, kButtonKeywords, kButtonKeywordCount);
    switch (id) {
    case TF_KEYWORD_UNKNOWN:
    case BORDER: return 1;   // read from definitions, but it does nothing
    case TYPE: tfDescribeAppendText(&ctx.answer, u"button"); return 0;
    case ATTRIBUTES:
        tfDescribeObjectAttributes(&ctx.answer, kCommonAttrs, kButtonKeywords, kButtonKeywordCount);
        tfListBackgroundAttributes(&ctx.answer);
        tfListFontAttributes(&ctx.answer);
        return 0;
    case ACCESSIBLEROLE: tfDescribeAppendLong(&ctx.answer, r->accessibleRole); return 0;
    }
    if (uint16_t flag = flagOf(id)) {
        // Answered as 1 or 0, whereas WriteSyntax gives the same flags through the yes/no writer.
        tfDescribeAppendText(&ctx.answer, r->buttonFlags & flag ? u"1" : u"0");
        return 0;
    }
    // The slot cannot be null here: each id without one has returned above. A new id without a
    // slot must do the same.
    tfDescribeAppendAttr(&ctx.answer, *valueSlot(r, id).slot);
    return 0;
}

// Every path that fails returns before a flag of ctx is set by this method, so a refused change
// asks for no repaint here.
int TFButtonGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    TFButtonRecord* r = buttonOf(record_);
    int sub = background_.Modify(ctx, attribute);
    if (sub < 0) {
        sub = font_.Modify(ctx, attribute);
        // Copies the font back after each attempt, taken or not; without this the record and
        // WriteSyntax's font_ could differ.
        r->font = font_.font();
    }
    if (sub >= 0) return sub == 1 ? 0 : 1;
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0)
        return tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
    uint16_t id = tfLookupKeyword(attribute, kButtonKeywords, kButtonKeywordCount);
    // BORDER has a slot but is refused, in line with Describe. TYPE and ATTRIBUTES have none, so
    // letting them through would hand on a null slot.
    if (id == TF_KEYWORD_UNKNOWN || id == BORDER || id == TYPE || id == ATTRIBUTES) return 1;
    if (uint16_t flag = flagOf(id)) {
        int err = 0;
        int yes = tfModifyParseBoolean(&ctx, &err);
        if (err) return 1;
        setFlag(r, flag, yes != 0);
        ctx.repaint = 1;
        return 0;
    }
    if (id == ACCESSIBLEROLE) {
        // Parsed into a local first, so a failed parse leaves the old role. No repaint is asked
        // for.
        int32_t n = 0;
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        r->accessibleRole = n;
        return 0;
    }
    ValueSlot v = valueSlot(r, id);
    // The value is replaced before the picture is released, so a failed parse keeps both the old
    // value and the loaded picture.
    if (tfModifyReplaceAttrValue(&ctx, v.kind, v.unit, v.slot)) return 1;
    if (changesPicture(id)) {
        // The picture was loaded under the old values; clearing the pointer makes painting load it
        // again.
        zvshrBitmapRelease(r->picture);
        r->picture = nullptr;
        r->pictureRefusalTold = 0;   // the changed picture may be one that cannot be shown either
    }
    ctx.repaint = 1;
    // A new height or width asks for a recompute, a new x for a relayout; a new y asks for
    // neither, just the repaint.
    if (id == HEIGHT || id == WIDTH) ctx.recompute = 1;
    if (id == X) ctx.relayout = 1;
    return 0;
}

// Border is not written, in keeping with Describe and Modify, which refuse it.
void TFButtonGob::WriteSyntax(TFTextBuffer& out) const {
    TFButtonRecord* r = buttonOf(record_);
    tfTextAppend(&out, u"button(");
    tfWriteCommonAttributes(&out, report_, record_);
    font_.WriteSyntax(out);
    background_.WriteSyntax(out);
    tfWriteAttr(&out, r->filename, u"filename");
    tfWriteAttr(&out, r->action, u"action");
    tfWriteAttr(&out, r->vTextAlign, u"vtextalign");
    tfWriteAttr(&out, r->hTextAlign, u"htextalign");
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    tfWriteAttr(&out, r->color, u"color");
    tfWriteAttr(&out, r->text, u"text");
    tfTextAppend(&out, u" ");
    // The three flags are handed over in either state. This matters for enabled: left out, a
    // disabled button would read back as enabled.
    tfWriteNamedYesNo(&out, u"defaultpicture", r->buttonFlags & TF_BUTTON_DEFAULT_PICTURE);
    tfWriteNamedYesNo(&out, u"suppresseventprocessing", r->buttonFlags & TF_BUTTON_SUPPRESS_EVENTS);
    tfWriteNamedYesNo(&out, u"enabled", r->buttonFlags & TF_BUTTON_ENABLED);
    tfWriteAttr(&out, r->accessibleDescription, u"accessibledescription");
    tfWriteAttr(&out, r->accessibleName, u"accessiblename");
    // A role of 0 counts as not given and is left out.
    if (r->accessibleRole) tfWriteNamedNumber(&out, u"accessiblerole", r->accessibleRole);
    // These paint and answer Describe, so a written definition keeps them too.
    tfWriteAttr(&out, r->transparentColor, u"transparentcolor");
    tfWriteAttr(&out, r->rotation, u"rotation");
    tfWriteAttr(&out, r->page, u"page");
    tfTextAppend(&out, u")\r\n");
}

// The picture is released after the base removal, which must therefore leave the record readable.
void TFButtonGob::Remove() {
    TFGob::Remove();
    tfReleaseObjectPicture(record_);
}
