/*
 * The ink picture object (see inkpic_object.h). The ink settings are plain numbers in
 * the record; one table names each with its width, whether it is a yes/no word, the
 * code the live control knows it by and when the writer writes it.
 */
#include "objects/inkpic_object.h"

#include "base/colours.h"
#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/ink_site_hooks.h"
#include "model/keyword_table.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/report_record.h"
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

// The ids tie the keyword table, kSettings and the switches below together. They count from 0, so
// 0 is a real id (ACCESSIBLEDESCRIPTION) and cannot serve as "none".
enum InkId : uint16_t {
    ACCESSIBLEDESCRIPTION, ACCESSIBLENAME, ACCESSIBLEROLE, ATTRIBUTES, BACKIMAGE, BORDER, ENABLED, HEIGHT, ID,
    INK_ANTIALIASED, INK_COLOR, INK_FITTOCURVE, INK_HEIGHT, INK_IGNOREPRESSURE, INK_PENTIP, INK_RASTEROPERATION,
    INK_TRANSPARENCY, INK_WIDTH, INKPIC_AUTOERASE, INKPIC_BACKCOLOR, INKPIC_COLLECTIONMODE, INKPIC_DYNAMICRENDERING,
    INKPIC_EDITMODE, INKPIC_ERASERMODE, INKPIC_ERASERWIDTH, INKPIC_HIGHCONTRASTINK, INKPIC_INKENABLED,
    INKPIC_MARGINX, INKPIC_MARGINY, INKPIC_PICTURESIZEMODE, KEYCLAUSE, TABLE, TEMPLATE, TYPE, WIDTH, X, Y,
};

// In alphabetical order, with the dot sorting before letters, so the ink. names precede the
// inkpic. names. Some words are listed here but have no field behind them; the compile knows them
// and still refuses them.
const TFKeyword kInkKeywords[] = {
    {u"ACCESSIBLEDESCRIPTION", tfListedKeyword(ACCESSIBLEDESCRIPTION)},
    {u"ACCESSIBLENAME", tfListedKeyword(ACCESSIBLENAME)},
    {u"ACCESSIBLEROLE", tfListedKeyword(ACCESSIBLEROLE)},
    {u"ATTRIBUTES", tfListedKeyword(ATTRIBUTES)},
    {u"BACKIMAGE", tfListedKeyword(BACKIMAGE)},
    {u"BORDER", tfListedKeyword(BORDER)},
    {u"ENABLED", tfListedKeyword(ENABLED)},
    {u"HEIGHT", tfListedKeyword(HEIGHT)},
    {u"ID", tfListedKeyword(ID)},
    {u"INK.ANTIALIASED", tfListedKeyword(INK_ANTIALIASED)},
    {u"INK.COLOR", tfListedKeyword(INK_COLOR)},
    {u"INK.FITTOCURVE", tfListedKeyword(INK_FITTOCURVE)},
    {u"INK.HEIGHT", tfListedKeyword(INK_HEIGHT)},
    {u"INK.IGNOREPRESSURE", tfListedKeyword(INK_IGNOREPRESSURE)},
    {u"INK.PENTIP", tfListedKeyword(INK_PENTIP)},
    {u"INK.RASTEROPERATION", tfListedKeyword(INK_RASTEROPERATION)},
    {u"INK.TRANSPARENCY", tfListedKeyword(INK_TRANSPARENCY)},
    {u"INK.WIDTH", tfListedKeyword(INK_WIDTH)},
    {u"INKPIC.AUTOERASE", tfListedKeyword(INKPIC_AUTOERASE)},
    {u"INKPIC.BACKCOLOR", tfListedKeyword(INKPIC_BACKCOLOR)},
    {u"INKPIC.COLLECTIONMODE", tfListedKeyword(INKPIC_COLLECTIONMODE)},
    {u"INKPIC.DYNAMICRENDERING", tfListedKeyword(INKPIC_DYNAMICRENDERING)},
    {u"INKPIC.EDITMODE", tfListedKeyword(INKPIC_EDITMODE)},
    {u"INKPIC.ERASERMODE", tfListedKeyword(INKPIC_ERASERMODE)},
    {u"INKPIC.ERASERWIDTH", tfListedKeyword(INKPIC_ERASERWIDTH)},
    {u"INKPIC.HIGHCONTRASTINK", tfListedKeyword(INKPIC_HIGHCONTRASTINK)},
    {u"INKPIC.INKENABLED", tfListedKeyword(INKPIC_INKENABLED)},
    {u"INKPIC.MARGINX", tfListedKeyword(INKPIC_MARGINX)},
    {u"INKPIC.MARGINY", tfListedKeyword(INKPIC_MARGINY)},
    {u"INKPIC.PICTURESIZEMODE", tfListedKeyword(INKPIC_PICTURESIZEMODE)},
    {u"KEYCLAUSE", tfListedKeyword(KEYCLAUSE)},
    {u"TABLE", tfListedKeyword(TABLE)},
    {u"TEMPLATE", tfListedKeyword(TEMPLATE)},
    {u"TYPE", tfListedKeyword(TYPE)},
    {u"WIDTH", tfListedKeyword(WIDTH)},
    {u"X", tfListedKeyword(X)},
    {u"Y", tfListedKeyword(Y)},
};
constexpr uint16_t kInkKeywordCount = sizeof(kInkKeywords) / sizeof(kInkKeywords[0]);

// When the writer writes a setting: always (as yes/no), when on, or when nonzero.
enum Written : uint8_t { ALWAYS, WHEN_SET };

// One row serves the compile, Describe, Modify and the writer alike. A new setting needs an id, a
// keyword, a row here and a case in fieldOf, and the width must match the size of the record's
// field, since the access goes through an untyped pointer.
struct InkSetting {
    uint16_t id;
    const char16_t* name;     // as written
    bool yesNo;               // else a whole number
    uint8_t width;            // 2 or 4 bytes
    uint32_t code;            // the live control's property code
    Written written;
};

// In the written order.
const InkSetting kSettings[] = {
    {INKPIC_AUTOERASE, u"inkpic.autoerase", true, 4, 22, WHEN_SET},
    {INKPIC_BACKCOLOR, u"inkpic.backcolor", false, 4, 23, WHEN_SET},
    {INKPIC_DYNAMICRENDERING, u"inkpic.dynamicrendering", true, 4, 25, ALWAYS},
    {INKPIC_HIGHCONTRASTINK, u"inkpic.highcontrastink", true, 4, 30, ALWAYS},
    {INKPIC_INKENABLED, u"inkpic.inkenabled", true, 4, 31, ALWAYS},
    {ENABLED, u"enabled", true, 4, 27, ALWAYS},
    {INK_ANTIALIASED, u"ink.antialiased", true, 4, 36, WHEN_SET},
    {INK_IGNOREPRESSURE, u"ink.ignorepressure", true, 4, 38, WHEN_SET},
    {INKPIC_COLLECTIONMODE, u"inkpic.collectionmode", false, 2, 24, WHEN_SET},
    {INKPIC_EDITMODE, u"inkpic.editmode", false, 2, 26, WHEN_SET},
    {INKPIC_ERASERWIDTH, u"inkpic.eraserwidth", false, 4, 29, WHEN_SET},
    {INKPIC_ERASERMODE, u"inkpic.erasermode", false, 2, 28, WHEN_SET},
    {INKPIC_MARGINX, u"inkpic.marginx", false, 4, 32, WHEN_SET},
    {INKPIC_MARGINY, u"inkpic.marginy", false, 4, 33, WHEN_SET},
    {INKPIC_PICTURESIZEMODE, u"inkpic.picturesizemode", false, 2, 35, WHEN_SET},
    {INK_COLOR, u"ink.color", false, 4, 39, WHEN_SET},
    {INK_HEIGHT, u"ink.height", false, 4, 40, WHEN_SET},
    {INK_WIDTH, u"ink.width", false, 4, 41, WHEN_SET},
    {INK_PENTIP, u"ink.pentip", false, 2, 42, WHEN_SET},
    {INK_TRANSPARENCY, u"ink.transparency", false, 2, 44, WHEN_SET},
};
// Written after the flags and modes, before the ink's own numbers.
constexpr size_t kPointerWrittenBefore = 15;   // kSettings index of ink.color
// The pointer is an attribute value and not a plain number, so it has no row in kSettings and its
// code stands alone.
constexpr uint32_t kPointerCode = 34;

// Null means that the id is not a plain setting, and callers go on to the other kinds of
// attribute.
const InkSetting* settingOf(uint16_t id) {
    for (const InkSetting& s : kSettings)
        if (s.id == id) return &s;
    return nullptr;
}

// Gives the address without its type; the row's width tells how to read it. Each id in kSettings
// must have a case here, because getSetting and putSetting use the result without a null test.
void* fieldOf(TFInkPicRecord* r, uint16_t id) {
    switch (id) {
    case INKPIC_AUTOERASE: return &r->autoErase;
    case INKPIC_BACKCOLOR: return &r->backColor;
    case INKPIC_COLLECTIONMODE: return &r->collectionMode;
    case INKPIC_EDITMODE: return &r->editMode;
    case INKPIC_DYNAMICRENDERING: return &r->dynamicRendering;
    case ENABLED: return &r->enabled;
    case INKPIC_ERASERWIDTH: return &r->eraserWidth;
    case INKPIC_HIGHCONTRASTINK: return &r->highContrastInk;
    case INKPIC_INKENABLED: return &r->inkEnabled;
    case INKPIC_MARGINX: return &r->marginX;
    case INKPIC_MARGINY: return &r->marginY;
    case INKPIC_ERASERMODE: return &r->eraserMode;
    case INKPIC_PICTURESIZEMODE: return &r->pictureSizeMode;
    case INK_ANTIALIASED: return &r->antialiased;
    case INK_IGNOREPRESSURE: return &r->ignorePressure;
    case INK_COLOR: return &r->inkColor;
    case INK_HEIGHT: return &r->inkHeight;
    case INK_WIDTH: return &r->inkWidth;
    case INK_PENTIP: return &r->penTip;
    case INK_TRANSPARENCY: return &r->transparency;
    default: return nullptr;
    }
}

int32_t getSetting(TFInkPicRecord* r, const InkSetting& s) {
    void* field = fieldOf(r, s.id);
    // Two-byte fields are read as unsigned: a stored 0xFFFF comes back as 65535, not -1. Modify
    // restores the sign where the control needs it.
    return s.width == 2 ? int32_t(*static_cast<uint16_t*>(field)) : *static_cast<int32_t*>(field);
}

// Stores a value in the width of its field. A two-byte field keeps only the low 16 bits, so -1 is
// held as 65535 and 65537 as 1. Parsing and Modify both come through here, so colours are resolved
// in either case.
void putSetting(TFInkPicRecord* r, const InkSetting& s, int32_t value) {
    // The two colours are kept as the RGB value the control draws with.
    if (s.id == INK_COLOR || s.id == INKPIC_BACKCOLOR) value = int32_t(tfResolveColor(uint32_t(value)));
    void* field = fieldOf(r, s.id);
    if (s.width == 2)
        *static_cast<uint16_t*>(field) = uint16_t(value);
    else
        *static_cast<int32_t*>(field) = value;
}

// Where an attribute value lives and how it is to be read. A null slot means the id has no such
// value; the defaults suit a plain whole number without a unit, as for the border.
struct ValueSlot {
    TFAttrValue** slot = nullptr;
    int kind = TF_ATTR_WHOLE;
    uint16_t unit = TF_UNIT_NONE;
};

// The unit follows the axis: x and width are horizontal, y and height vertical. The compile and
// Modify both use this mapping, so a value is read the same way in each.
ValueSlot valueSlot(TFInkPicRecord* r, uint16_t id) {
    switch (id) {
    case X: return {&r->x, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case WIDTH: return {&r->width, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case Y: return {&r->y, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    case HEIGHT: return {&r->height, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    case BORDER: return {&r->border};
    case BACKIMAGE: return {&r->backImage, TF_ATTR_TEXT};
    case ACCESSIBLENAME: return {&r->accessibleName, TF_ATTR_TEXT};
    case ACCESSIBLEDESCRIPTION: return {&r->accessibleDescription, TF_ATTR_TEXT};
    default: return {};
    }
}

// The two attributes kept as bare strings, which cannot carry an expression. Null for any other
// id.
char16_t** stringSlot(TFInkPicRecord* r, uint16_t id) {
    return id == TABLE ? &r->table : id == KEYCLAUSE ? &r->keyClause : nullptr;
}

// Takes one attribute and its value: 0 when read, 1 on a failure. When no word follows it returns
// 0 with *done set. The id is tried as a common attribute, a plain setting, a stored string, a
// special case and last an attribute value.
int readOne(TFParseContext* ctx, TFInkPicRecord* r, bool* done) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    int common = tfFindCommonAttr(word->text, kCommonAttrs);
    // For a common attribute the id is a placeholder 0, which is also ACCESSIBLEDESCRIPTION. Both
    // common branches below must therefore return before id is used.
    uint16_t id = common >= 0 ? 0 : tfLookupKeyword(word->text, kInkKeywords, kInkKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        // The unknown word is handed back to the lexer and so is not released.
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return 1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    if (common == TF_COMMON_POINTER) {
        // The value is read into the header first and then also held by the ink picture's own
        // field, which is the one Describe, Modify and the writer use.
        if (tfReadCommonAttr(ctx, TF_COMMON_POINTER, &r->header)) return 1;
        // Held twice, the value is shared: a Modify of one holder keeps the other's.
        r->pointer = r->header.pointer;
        r->pointer->shared = 1;
        return 0;
    }
    if (common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    if (const InkSetting* s = settingOf(id)) {
        int32_t n = 0;
        int err = 0;
        // The two readers report differently: tfParseBoolean returns the value and sets err,
        // tfParseLong returns the error and fills n.
        if (s->yesNo)
            n = tfParseBoolean(ctx, &err);
        else
            err = tfParseLong(ctx, &n);
        if (err) return 1;
        putSetting(r, *s, n);
        return 0;
    }
    if (char16_t** slot = stringSlot(r, id)) {
        // The new string is read before the old one is freed, so a failed read leaves the slot as
        // it was. When an attribute is repeated the last one stands: table="a" table="b" leaves b.
        char16_t* text = tfParseString(ctx);
        if (!text) return 1;
        zvshrPoolFree(ctx->heap, *slot);
        *slot = text;
        return 0;
    }
    switch (id) {
    case ACCESSIBLEROLE: return tfParseLong(ctx, &r->accessibleRole);
    case ID: {
        int32_t n = 0;
        // The record keeps the id in 16 bits. A larger number is refused and not cut: 65536 would
        // otherwise turn into column 0.
        if (tfParseLong(ctx, &n) || n < 0 || n > 0xFFFF) return 1;
        r->columnId = uint16_t(n);
        return 0;
    }
    case TEMPLATE: {
        // Taken for the definitions that carry one; an ink picture has no template.
        TFAttrValue* ignored = nullptr;
        // The value has to be read to get the lexer past it; the result is then dropped.
        return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &ignored);
    }
    }
    ValueSlot v = valueSlot(r, id);
    if (!v.slot) return 1;   // attributes, type, ink.fittocurve, ink.rasteroperation
    return tfObjReadValue(ctx, v.kind, v.unit, v.slot);
}

// The cast holds only while the header is the first member of TFInkPicRecord.
TFInkPicRecord* inkOf(TFObjectRecord* record) { return reinterpret_cast<TFInkPicRecord*>(record); }

void writeSetting(TFTextBuffer* out, TFInkPicRecord* r, const InkSetting& s) {
    const int32_t value = getSetting(r, s);
    if (s.yesNo) {
        // The four flags marked ALWAYS are those the compile starts as on. Leaving out an off
        // value would turn it on again when the text is read back; for the other flags, absent
        // already means off.
        if (s.written == ALWAYS || value) tfWriteNamedYesNo(out, s.name, value != 0);
        return;
    }
    // For numbers the row's written value is not consulted: zero is left out.
    if (value) tfWriteNamedNumber(out, s.name, value);
}

} // namespace

int tfCompileInkPicObject(TFParseContext* ctx, TFObjectRecord** out) {
    if (out) *out = nullptr;
    auto* r = static_cast<TFInkPicRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFInkPicRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_INKPIC;
    // Defaults go in before the first attribute is read, so that whatever the block says replaces
    // them. Keep these four flags in step with the ALWAYS rows of kSettings.
    r->dynamicRendering = r->enabled = r->highContrastInk = r->inkEnabled = 1;
    r->eraserWidth = 212;
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, &done);
    // Besides position and size, an ink picture must name its table, key clause and background
    // image. The test relies on unset fields of a new record being null. A missing id does not
    // fail the block.
    if (status == 0 && !(r->x && r->y && r->height && r->width && r->table && r->keyClause && r->backImage))
        status = 1;
    // Called for a failed block as well, with the flag saying whether the record is good, so there
    // is one way out. It takes the column id and the two strings that say where the ink is stored.
    return tfLinkBlobPresenter(ctx, r, &r->header, r->columnId, status == 0, {r->table, r->keyClause}, out);
}

TFGobPlacement TFInkPicGob::placement() const {
    TFInkPicRecord* r = inkOf(record_);
    return {r->x, r->y, r->width, r->height};
}

int TFInkPicGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    TFInkPicRecord* r = inkOf(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        // The compile accepts this common attribute, but Describe and Modify both refuse it.
        if (common == TF_COMMON_HIDESNAKED) return 1;
        // Answered from the record's own field, not the header: Modify replaces only that one, so
        // the two may differ after a change.
        if (common == TF_COMMON_POINTER) {
            tfDescribeAppendAttr(&ctx.answer, r->pointer);
            return 0;
        }
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, kInkKeywords, kInkKeywordCount);
    // An unknown word skips both lookups and falls through to the default of the switch, which
    // refuses it.
    if (const InkSetting* s = id == TF_KEYWORD_UNKNOWN ? nullptr : settingOf(id)) {
        const int32_t value = getSetting(r, *s);
        if (s->yesNo)
            tfDescribeAppendYesNo(&ctx.answer, value != 0);
        else
            tfDescribeAppendLong(&ctx.answer, value);
        return 0;
    }
    if (char16_t** slot = id == TF_KEYWORD_UNKNOWN ? nullptr : stringSlot(r, id)) {
        // Strings are answered through their own call, as they are not attribute values.
        tfDescribeStoredString(&ctx.answer, *slot);
        return 0;
    }
    switch (id) {
    case TYPE: tfDescribeAppendText(&ctx.answer, u"inkpic"); return 0;
    case ATTRIBUTES: tfDescribeObjectAttributes(&ctx.answer, kCommonAttrs, kInkKeywords, kInkKeywordCount); return 0;
    case ID: tfDescribeAppendLong(&ctx.answer, r->columnId); return 0;
    case BORDER: tfDescribeAppendAttr(&ctx.answer, r->border); return 0;
    case BACKIMAGE: tfDescribeAppendAttr(&ctx.answer, r->backImage); return 0;
    default: return 1;   // the accessibility values, template and the unsupported ink words
    }
}

// Changes the record first and then tells the live control or asks for a repaint, according to the
// kind of attribute. Returns 0 when changed and 1 when the attribute or its value is refused.
int TFInkPicGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    TFInkPicRecord* r = inkOf(record_);
    if (int common = tfFindCommonAttr(attribute, kCommonAttrs); common >= 0) {
        if (common == TF_COMMON_HIDESNAKED) return 1;
        // The pointer is kept out of the shared code, because that works on the header while this
        // object goes by its own field.
        if (common != TF_COMMON_POINTER) return tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
        // Only r->pointer is replaced. The compile marked the value as shared, so the one the
        // header holds lives on.
        if (tfModifyReplaceAttrValue(&ctx, TF_ATTR_POINTER, TF_UNIT_NONE, &r->pointer)) return 1;
        ctx.record->state1 |= TF_STATE1_MOVEABLE_OBJECTS;
        // The pointer is no number, so 0 is sent for it; the record passed along already holds the
        // new value.
        tfInkSetProperty(report_, r, kPointerCode, 0);
        return 0;
    }
    uint16_t id = tfLookupKeyword(attribute, kInkKeywords, kInkKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) return 1;
    if (const InkSetting* s = settingOf(id)) {
        int32_t n = 0;
        if (s->yesNo) {
            int err = 0;
            // The yes/no reader reports failure through err, whereas tfModifyParseLong returns
            // nonzero on success.
            n = tfModifyParseBoolean(&ctx, &err);
            if (err) return 1;
        } else if (!tfModifyParseLong(&ctx, &n)) {
            return 1;
        }
        // The value is stored and then read back for sending, so the control gets what the record
        // really holds: the resolved colour, or the number cut to the field's width.
        putSetting(r, *s, n);
        // The 16-bit transparency and edit mode go with their sign.
        const int32_t sent = (id == INK_TRANSPARENCY || id == INKPIC_EDITMODE) ? int32_t(int16_t(getSetting(r, *s)))
                                                                              : getSetting(r, *s);
        // A transparency given as -1 is held as 65535 and sent as -1. The other two-byte settings
        // go out unsigned, as getSetting reads them.
        tfInkSetProperty(report_, r, s->code, sent);
        ctx.repaint = 1;
        return 0;
    }
    // A new table or key clause returns straight from here, without the repaint asked for below.
    if (char16_t** slot = stringSlot(r, id)) return tfModifyStoredString(ctx, slot);
    // The role is a plain number outside kSettings, so it has its own branch. It has no property
    // code, and nothing is sent or repainted.
    if (id == ACCESSIBLEROLE) {
        int32_t n = 0;
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        r->accessibleRole = n;
        return 0;
    }
    ValueSlot v = valueSlot(r, id);
    if (!v.slot) return 1;   // id, type, attributes, template and the unsupported ink words
    // On failure it returns before the repaint and layout flags are touched.
    if (tfModifyReplaceAttrValue(&ctx, v.kind, v.unit, v.slot)) return 1;
    ctx.repaint = 1;
    // Changes to the horizontal extent or the border ask for a new layout as well; y, height and
    // the texts only repaint.
    if (id == X || id == WIDTH || id == BORDER) ctx.relayout = 1;
    return 0;
}

void TFInkPicGob::WriteSyntax(TFTextBuffer& out) const {
    TFInkPicRecord* r = inkOf(record_);
    tfTextAppend(&out, u"inkpic(");
    tfWriteCommonAttributes(&out, report_, record_);
    // The id is written even when it is 0, unlike the numbers in kSettings.
    tfWriteNamedNumber(&out, u"id", r->columnId);
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    tfWriteAttr(&out, r->border, u"border");
    // The strings take the stored-string writer, while x, y and the other values that may carry an
    // expression take tfWriteAttr.
    tfWriteStoredString(&out, u"table", r->table);
    tfWriteStoredString(&out, u"keyclause", r->keyClause);
    tfWriteAttr(&out, r->backImage, u"backimage");
    for (size_t i = 0; i < sizeof(kSettings) / sizeof(kSettings[0]); ++i) {
        // Puts the pointer between inkpic.picturesizemode (index 14) and ink.color (index 15). A
        // row added or moved ahead of ink.color means the constant must change too.
        if (i == kPointerWrittenBefore) tfWriteAttr(&out, r->pointer, u"pointer");
        writeSetting(&out, r, kSettings[i]);
    }
    tfWriteAttr(&out, r->accessibleDescription, u"accessibledescription");
    tfWriteAttr(&out, r->accessibleName, u"accessiblename");
    // A role of 0 counts as not given and is left out.
    if (r->accessibleRole) tfWriteNamedNumber(&out, u"accessiblerole", r->accessibleRole);
    tfTextAppend(&out, u")\r\n");
}

// The base class takes the object out first, then the blob presenter code is told. record_ is
// still passed on after the base call, so it must remain valid through it.
void TFInkPicGob::Remove() {
    TFGob::Remove();
    tfBlobPresenterRemoved(report_, record_);
}
