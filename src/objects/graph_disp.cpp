/*
 * The display block of a graph text (see graph_disp.h).
 */
#include "objects/graph_disp.h"

#include <string>

#include "expr/attr_value.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/graph_record.h"
#include "model/modify_attr.h"
#include "model/syntax_escape.h"
#include "objects/object_values.h"

namespace {

// Maps the attribute names of one graph text to slots in its display block, so that reading,
// describing, modifying and writing share one description of each attribute. A name goes through
// the keyword table to an id, and attrOf turns the id into the slot, value kind and unit; an
// unknown name ends as an empty slot, which the callers test. Writing and the empty test go the
// other way, from the list of written names to the slots.
enum DispId : uint16_t {
    BACKCOLOR, ALIGNMENT, AUTOSIZE, DISPLAYEXPRESSION, FONT_CHARSET, FONT_ESCAPEMENT, FONT_FACE, FONT_FAMILY,
    FONT_HEIGHT, FONT_ITALIC, FONT_ORIENTATION, FONT_PITCH, FONT_STRIKETHROUGH, FONT_UNDERLINE, FONT_WEIGHT,
    FONT_WIDTH, FORMAT, TEXTCOLOR,
};

// What one attribute is: its slot in the block, the kind its value compiles to and
// its unit.
struct DispAttr {
    // Stays null for an id without an attribute; that is how callers notice an unknown name. The
    // address of the slot is kept, not its value, so that a reader can replace the value.
    TFAttrValue** slot = nullptr;
    int kind = TF_ATTR_WHOLE;
    uint16_t unit = TF_UNIT_NONE;
};

// A new attribute needs a case here, a keyword and an entry in kWritten. Entries that give only a
// slot take the defaults of DispAttr: a whole number without a unit.
DispAttr attrOf(TFGraphDispBlock* b, uint16_t id) {
    switch (id) {
    case BACKCOLOR: return {&b->backColor};
    case ALIGNMENT: return {&b->alignment};
    case AUTOSIZE: return {&b->autosize};
    case DISPLAYEXPRESSION: return {&b->displayExpression, TF_ATTR_TEXT};
    case FONT_CHARSET: return {&b->font[TF_FONT_CHARSET]};
    case FONT_ESCAPEMENT: return {&b->font[TF_FONT_ESCAPEMENT]};
    case FONT_FACE: return {&b->font[TF_FONT_FACE], TF_ATTR_TEXT};
    case FONT_FAMILY: return {&b->font[TF_FONT_FAMILY]};
    case FONT_HEIGHT: return {&b->font[TF_FONT_HEIGHT]};
    case FONT_ITALIC: return {&b->font[TF_FONT_ITALIC]};
    case FONT_ORIENTATION: return {&b->font[TF_FONT_ORIENTATION]};
    case FONT_PITCH: return {&b->font[TF_FONT_PITCH]};
    case FONT_STRIKETHROUGH: return {&b->font[TF_FONT_STRIKETHROUGH]};
    case FONT_UNDERLINE: return {&b->font[TF_FONT_UNDERLINE]};
    case FONT_WEIGHT: return {&b->font[TF_FONT_WEIGHT]};
    // The only attribute here with a unit: the width is a horizontal measure.
    case FONT_WIDTH: return {&b->font[TF_FONT_WIDTH], TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case FORMAT: return {&b->format, TF_ATTR_TEXT};
    case TEXTCOLOR: return {&b->textColor};
    default: return {};
    }
}

// The written order and names.
const struct {
    // An id listed here must have a case in attrOf, because the writer and the empty test use its
    // slot without checking it. An id left out would still be read and described but never
    // written.
    uint16_t id;
    const char16_t* name;
} kWritten[] = {
    {ALIGNMENT, u"alignment"},
    {AUTOSIZE, u"autosize"},
    {BACKCOLOR, u"backcolor"},
    {FONT_CHARSET, u"font.charset"},
    {FONT_FACE, u"font.face"},
    {FONT_FAMILY, u"font.family"},
    {FONT_HEIGHT, u"font.height"},
    {FONT_ITALIC, u"font.italic"},
    {FONT_PITCH, u"font.pitch"},
    {FONT_STRIKETHROUGH, u"font.strikethrough"},
    {FONT_WEIGHT, u"font.weight"},
    {FONT_WIDTH, u"font.width"},
    {FONT_UNDERLINE, u"font.underline"},
    {FONT_ESCAPEMENT, u"font.escapement"},
    {FONT_ORIENTATION, u"font.orientation"},
    {FORMAT, u"format"},
    {TEXTCOLOR, u"textcolor"},
    {DISPLAYEXPRESSION, u"displayexpression"},
};

}  // namespace

// Kept sorted by name, unlike the enum and kWritten, which have orders of their own.
const TFKeyword tfGraphDispKeywords[] = {
    {u"ALIGNMENT", tfListedKeyword(ALIGNMENT)},
    {u"AUTOSIZE", tfListedKeyword(AUTOSIZE)},
    {u"BACKCOLOR", tfListedKeyword(BACKCOLOR)},
    {u"DISPLAYEXPRESSION", tfListedKeyword(DISPLAYEXPRESSION)},
    {u"FONT.CHARSET", tfListedKeyword(FONT_CHARSET)},
    {u"FONT.ESCAPEMENT", tfListedKeyword(FONT_ESCAPEMENT)},
    {u"FONT.FACE", tfListedKeyword(FONT_FACE)},
    {u"FONT.FAMILY", tfListedKeyword(FONT_FAMILY)},
    {u"FONT.HEIGHT", tfListedKeyword(FONT_HEIGHT)},
    {u"FONT.ITALIC", tfListedKeyword(FONT_ITALIC)},
    {u"FONT.ORIENTATION", tfListedKeyword(FONT_ORIENTATION)},
    {u"FONT.PITCH", tfListedKeyword(FONT_PITCH)},
    {u"FONT.STRIKETHROUGH", tfListedKeyword(FONT_STRIKETHROUGH)},
    {u"FONT.UNDERLINE", tfListedKeyword(FONT_UNDERLINE)},
    {u"FONT.WEIGHT", tfListedKeyword(FONT_WEIGHT)},
    {u"FONT.WIDTH", tfListedKeyword(FONT_WIDTH)},
    {u"FORMAT", tfListedKeyword(FORMAT)},
    {u"TEXTCOLOR", tfListedKeyword(TEXTCOLOR)},
};
const uint16_t tfGraphDispKeywordCount = sizeof(tfGraphDispKeywords) / sizeof(tfGraphDispKeywords[0]);

int tfParseGraphDisp(TFParseContext* ctx, const char16_t* attribute, TFGraphDispBlock* block) {
    const DispAttr attr = attrOf(block, tfLookupKeyword(attribute, tfGraphDispKeywords, tfGraphDispKeywordCount));
    // The name is checked first, so an unknown one leaves the "=" unread.
    if (!attr.slot || !tfParseEquals(ctx)) return 1;
    return tfObjReadValue(ctx, attr.kind, attr.unit, attr.slot);
}

void tfWriteGraphDisp(TFTextBuffer* out, const TFGraphDispBlock& block, const char16_t* prefix) {
    // attrOf takes a block that can be changed; the cast only serves to reach the slots, and
    // nothing is written through it.
    auto* b = const_cast<TFGraphDispBlock*>(&block);
    for (const auto& w : kWritten) {
        const TFAttrValue* value = *attrOf(b, w.id).slot;
        if (!value) continue;
        // TFGraphDisp::WriteSyntax passes no prefix and gets the bare names.
        if (!prefix) {
            tfWriteAttr(out, value, w.name);
            continue;
        }
        // The prefix brings its own final dot: "title.dispattr." and "font.face" give
        // "title.dispattr.font.face".
        std::u16string name = prefix;
        name += w.name;
        tfWriteAttr(out, value, name.c_str());
    }
}

bool tfGraphDispIsEmpty(const TFGraphDispBlock& block) {
    auto* b = const_cast<TFGraphDispBlock*>(&block);
    // One filled slot is enough to end the search.
    for (const auto& w : kWritten)
        if (*attrOf(b, w.id).slot) return false;
    return true;
}

int TFGraphDisp::Describe(TFDescribeContext& ctx, const char16_t* attribute) const {
    const DispAttr attr = attrOf(block_, tfLookupKeyword(attribute, tfGraphDispKeywords, tfGraphDispKeywordCount));
    if (!attr.slot) return 1;
    tfDescribeAppendAttr(&ctx.answer, *attr.slot);
    return 0;
}

int TFGraphDisp::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    const DispAttr attr = attrOf(block_, tfLookupKeyword(attribute, tfGraphDispKeywords, tfGraphDispKeywordCount));
    if (!attr.slot) return 1;
    // The kind and unit are those the definition reader uses, so a value set by Modify is compiled
    // in the same way.
    return tfModifyReplaceAttrValue(&ctx, attr.kind, attr.unit, attr.slot);
}
