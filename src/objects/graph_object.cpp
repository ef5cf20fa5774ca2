/*
 * The graph object (see graph_object.h): the reader of its block, Describe, Modify
 * and the definition text it writes back.
 */
#include "objects/graph_object.h"

#include <string>

#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/graph_hooks.h"
#include "model/graph_record.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "model/window_repaint.h"
#include "objects/common_attrs.h"
#include "objects/graph_disp.h"
#include "objects/object_values.h"

namespace {

// Reads a graph's block from a definition, answers and changes its attributes at run time and
// writes the block back. A name is resolved either by the keyword table to an id or by a display
// prefix to one text's block, which graph_disp then handles. An id leads on to a common attribute,
// a plain field or flag of the record, or a value slot found by valueSlot. The reader, Describe
// and Modify share these steps, so they agree on where an attribute lives; a successful Modify
// also releases the object's graph.
enum GraphId : uint16_t {
    // The order counts: Modify refuses every id up to NAME with one comparison. An attribute put
    // before NAME could no longer be modified, and any insertion before SERIES would make ids run
    // into the fixed axis ranges below.
    ACCESSIBLEDESCRIPTION, ACCESSIBLENAME, ACCESSIBLEROLE, ATTRIBUTES, NAME, BORDER, POINTER, GRAPHTYPE, BAND, TAG,
    VISIBLE, SIZETODISPLAY, TYPE, X, Y, MOVEABLE, RESIZEABLE, HEIGHT, WIDTH, TITLE, LEGEND, OVERLAPPERCENT, DEPTH,
    ROTATION, ELEVATION, PERSPECTIVE, COLOR, BACKCOLOR, SERIES,
    SERIES_AXIS = 29,                        // 29..51, by TFGraphAxisAttr
    SERIES_SORT = 52, CATEGORY = 53,
    CATEGORY_AXIS = 54,                      // 54..76
    CATEGORY_SORT = 77, RANGE = 78, SPACING = 79, VALUES = 80,
    VALUES_AXIS = 81,                        // 81..103
    SLIDELEFT = 104, SLIDEUP = 105, SHADECOLOR = 106, HIDESNAKED = 107, PLOTNULLDATA = 108,
};

// The id of an axis attribute: the axis's first id plus the attribute.
constexpr uint16_t axisId(GraphId axis, TFGraphAxisAttr attribute) { return uint16_t(int(axis) + int(attribute)); }

}  // namespace

// Sorted by name, so a new keyword goes in its alphabetical place whatever its id. The axis
// entries compute their ids from the axis's first id, in step with valueSlot. HIDESNAKED is the
// one entry not wrapped by tfListedKeyword. Names with a display prefix are not here; dispOf
// resolves them.
const TFKeyword tfGraphKeywords[] = {
    {u"ACCESSIBLEDESCRIPTION", tfListedKeyword(ACCESSIBLEDESCRIPTION)},
    {u"ACCESSIBLENAME", tfListedKeyword(ACCESSIBLENAME)},
    {u"ACCESSIBLEROLE", tfListedKeyword(ACCESSIBLEROLE)},
    {u"ATTRIBUTES", tfListedKeyword(ATTRIBUTES)},
    {u"BACKCOLOR", tfListedKeyword(BACKCOLOR)},
    {u"BAND", tfListedKeyword(BAND)},
    {u"BORDER", tfListedKeyword(BORDER)},
    {u"CATEGORY", tfListedKeyword(CATEGORY)},
    {u"CATEGORY.AUTOSCALE", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_AUTOSCALE))},
    {u"CATEGORY.DISPLAYEVERYNLABELS", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_DISPLAYEVERYNLABELS))},
    {u"CATEGORY.DROPLINES", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_DROPLINES))},
    {u"CATEGORY.FRAME", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_FRAME))},
    {u"CATEGORY.LABEL", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_LABEL))},
    {u"CATEGORY.MAJORDIVISIONS", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_MAJORDIVISIONS))},
    {u"CATEGORY.MAJORGRIDLINE", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_MAJORGRIDLINE))},
    {u"CATEGORY.MAJORTIC", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_MAJORTIC))},
    {u"CATEGORY.MAXIMUMVALUE", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_MAXIMUMVALUE))},
    {u"CATEGORY.MAXVALDATETIME", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_MAXVALDATETIME))},
    {u"CATEGORY.MINIMUMVALUE", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_MINIMUMVALUE))},
    {u"CATEGORY.MINORDIVISIONS", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_MINORDIVISIONS))},
    {u"CATEGORY.MINORGRIDLINE", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_MINORGRIDLINE))},
    {u"CATEGORY.MINORTIC", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_MINORTIC))},
    {u"CATEGORY.MINVALDATETIME", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_MINVALDATETIME))},
    {u"CATEGORY.ORIGINLINE", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_ORIGINLINE))},
    {u"CATEGORY.PRIMARYLINE", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_PRIMARYLINE))},
    {u"CATEGORY.ROUNDTO", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_ROUNDTO))},
    {u"CATEGORY.ROUNDTOUNIT", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_ROUNDTOUNIT))},
    {u"CATEGORY.SCALETYPE", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_SCALETYPE))},
    {u"CATEGORY.SCALEVALUE", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_SCALEVALUE))},
    {u"CATEGORY.SECONDARYLINE", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_SECONDARYLINE))},
    {u"CATEGORY.SHADEBACKEDGE", tfListedKeyword(axisId(CATEGORY_AXIS, TF_AXIS_SHADEBACKEDGE))},
    {u"CATEGORY.SORT", tfListedKeyword(CATEGORY_SORT)},
    {u"COLOR", tfListedKeyword(COLOR)},
    {u"DEPTH", tfListedKeyword(DEPTH)},
    {u"ELEVATION", tfListedKeyword(ELEVATION)},
    {u"GRAPHTYPE", tfListedKeyword(GRAPHTYPE)},
    {u"HEIGHT", tfListedKeyword(HEIGHT)},
    {u"HIDESNAKED", HIDESNAKED},
    {u"LEGEND", tfListedKeyword(LEGEND)},
    {u"MOVEABLE", tfListedKeyword(MOVEABLE)},
    {u"NAME", tfListedKeyword(NAME)},
    {u"OVERLAPPERCENT", tfListedKeyword(OVERLAPPERCENT)},
    {u"PERSPECTIVE", tfListedKeyword(PERSPECTIVE)},
    {u"PLOTNULLDATA", tfListedKeyword(PLOTNULLDATA)},
    {u"POINTER", tfListedKeyword(POINTER)},
    {u"RANGE", tfListedKeyword(RANGE)},
    {u"RESIZEABLE", tfListedKeyword(RESIZEABLE)},
    {u"ROTATION", tfListedKeyword(ROTATION)},
    {u"SERIES", tfListedKeyword(SERIES)},
    {u"SERIES.AUTOSCALE", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_AUTOSCALE))},
    {u"SERIES.DISPLAYEVERYNLABELS", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_DISPLAYEVERYNLABELS))},
    {u"SERIES.DROPLINES", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_DROPLINES))},
    {u"SERIES.FRAME", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_FRAME))},
    {u"SERIES.LABEL", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_LABEL))},
    {u"SERIES.MAJORDIVISIONS", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_MAJORDIVISIONS))},
    {u"SERIES.MAJORGRIDLINE", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_MAJORGRIDLINE))},
    {u"SERIES.MAJORTIC", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_MAJORTIC))},
    {u"SERIES.MAXIMUMVALUE", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_MAXIMUMVALUE))},
    {u"SERIES.MAXVALDATETIME", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_MAXVALDATETIME))},
    {u"SERIES.MINIMUMVALUE", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_MINIMUMVALUE))},
    {u"SERIES.MINORDIVISIONS", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_MINORDIVISIONS))},
    {u"SERIES.MINORGRIDLINE", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_MINORGRIDLINE))},
    {u"SERIES.MINORTIC", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_MINORTIC))},
    {u"SERIES.MINVALDATETIME", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_MINVALDATETIME))},
    {u"SERIES.ORIGINLINE", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_ORIGINLINE))},
    {u"SERIES.PRIMARYLINE", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_PRIMARYLINE))},
    {u"SERIES.ROUNDTO", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_ROUNDTO))},
    {u"SERIES.ROUNDTOUNIT", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_ROUNDTOUNIT))},
    {u"SERIES.SCALETYPE", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_SCALETYPE))},
    {u"SERIES.SCALEVALUE", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_SCALEVALUE))},
    {u"SERIES.SECONDARYLINE", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_SECONDARYLINE))},
    {u"SERIES.SHADEBACKEDGE", tfListedKeyword(axisId(SERIES_AXIS, TF_AXIS_SHADEBACKEDGE))},
    {u"SERIES.SORT", tfListedKeyword(SERIES_SORT)},
    {u"SHADECOLOR", tfListedKeyword(SHADECOLOR)},
    {u"SIZETODISPLAY", tfListedKeyword(SIZETODISPLAY)},
    {u"SLIDELEFT", tfListedKeyword(SLIDELEFT)},
    {u"SLIDEUP", tfListedKeyword(SLIDEUP)},
    {u"SPACING", tfListedKeyword(SPACING)},
    {u"TAG", tfListedKeyword(TAG)},
    {u"TITLE", tfListedKeyword(TITLE)},
    {u"TYPE", tfListedKeyword(TYPE)},
    {u"VALUES", tfListedKeyword(VALUES)},
    {u"VALUES.AUTOSCALE", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_AUTOSCALE))},
    {u"VALUES.DISPLAYEVERYNLABELS", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_DISPLAYEVERYNLABELS))},
    {u"VALUES.DROPLINES", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_DROPLINES))},
    {u"VALUES.FRAME", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_FRAME))},
    {u"VALUES.LABEL", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_LABEL))},
    {u"VALUES.MAJORDIVISIONS", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_MAJORDIVISIONS))},
    {u"VALUES.MAJORGRIDLINE", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_MAJORGRIDLINE))},
    {u"VALUES.MAJORTIC", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_MAJORTIC))},
    {u"VALUES.MAXIMUMVALUE", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_MAXIMUMVALUE))},
    {u"VALUES.MAXVALDATETIME", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_MAXVALDATETIME))},
    {u"VALUES.MINIMUMVALUE", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_MINIMUMVALUE))},
    {u"VALUES.MINORDIVISIONS", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_MINORDIVISIONS))},
    {u"VALUES.MINORGRIDLINE", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_MINORGRIDLINE))},
    {u"VALUES.MINORTIC", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_MINORTIC))},
    {u"VALUES.MINVALDATETIME", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_MINVALDATETIME))},
    {u"VALUES.ORIGINLINE", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_ORIGINLINE))},
    {u"VALUES.PRIMARYLINE", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_PRIMARYLINE))},
    {u"VALUES.ROUNDTO", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_ROUNDTO))},
    {u"VALUES.ROUNDTOUNIT", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_ROUNDTOUNIT))},
    {u"VALUES.SCALETYPE", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_SCALETYPE))},
    {u"VALUES.SCALEVALUE", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_SCALEVALUE))},
    {u"VALUES.SECONDARYLINE", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_SECONDARYLINE))},
    {u"VALUES.SHADEBACKEDGE", tfListedKeyword(axisId(VALUES_AXIS, TF_AXIS_SHADEBACKEDGE))},
    {u"VISIBLE", tfListedKeyword(VISIBLE)},
    {u"WIDTH", tfListedKeyword(WIDTH)},
    {u"X", tfListedKeyword(X)},
    {u"Y", tfListedKeyword(Y)},
};
const uint16_t tfGraphKeywordCount = sizeof(tfGraphKeywords) / sizeof(tfGraphKeywords[0]);

// The index of a prefix is used directly as its TFGraphDispKind, so the two orders must stay the
// same. On each axis the text's prefix comes just before the axis label's, which writeAxis relies
// on when it adds 1 to the kind. The prefixes are also listed by Describe for "attributes".
const char16_t* const tfGraphDispPrefixes[] = {
    u"category.dispattr.", u"category.labeldispattr.", u"values.dispattr.", u"values.labeldispattr.",
    u"series.dispattr.",   u"series.labeldispattr.",   u"title.dispattr.",  u"legend.dispattr.",
    u"pie.dispattr.",
};
const uint16_t tfGraphDispPrefixCount = sizeof(tfGraphDispPrefixes) / sizeof(tfGraphDispPrefixes[0]);

namespace {

// The generic record is the header at the start of the graph record, so the same address serves
// both types. Use it only on records of kind TF_OBJ_GRAPH.
TFGraphRecord* graphOf(TFObjectRecord* record) { return reinterpret_cast<TFGraphRecord*>(record); }

// The common attribute a keyword of the graph's table stands for, or -1.
int commonOf(uint16_t id) {
    // The callers test for 0 or more, so a common attribute may have the value 0 but never a
    // negative one.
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

// An attribute value of the record: its slot, the kind it compiles to and its unit.
struct ValueSlot {
    TFAttrValue** slot = nullptr;
    // The defaults suit a whole number without a unit, so most entries in valueSlot name only the
    // slot.
    int kind = TF_ATTR_WHOLE;
    uint16_t unit = TF_UNIT_NONE;
};

// The kind of an axis attribute: the axis label is a text, the bounds and the
// rounding step numbers, the date-time bounds date-times; the others whole numbers.
int axisKind(uint16_t attr) {
    switch (attr) {
    case TF_AXIS_LABEL: return TF_ATTR_TEXT;
    case TF_AXIS_MAXIMUMVALUE:
    case TF_AXIS_MINIMUMVALUE:
    case TF_AXIS_ROUNDTO: return TF_ATTR_NUMBER;
    case TF_AXIS_MAXVALDATETIME:
    case TF_AXIS_MINVALDATETIME: return TF_ATTR_DATETIME;
    default: return TF_ATTR_WHOLE;
    }
}

ValueSlot valueSlot(TFGraphRecord* r, uint16_t id) {
    const struct {
        uint16_t first;
        TFGraphAxisBlock* block;
    } axes[] = {{SERIES_AXIS, &r->seriesAxis}, {CATEGORY_AXIS, &r->categoryAxis}, {VALUES_AXIS, &r->valuesAxis}};
    // The axis ranges are tried before the single ids. With 23 attributes for each axis, id 58 is
    // outside the series range 29 to 51 and inside the category range from 54, so it gives entry
    // 58 - 54 = 4 of the category axis, which writeAxis names "label".
    for (const auto& a : axes)
        if (id >= a.first && id < a.first + TF_AXIS_ATTRS)
            return {&a.block->values[id - a.first], axisKind(uint16_t(id - a.first))};
    switch (id) {
    case ACCESSIBLEDESCRIPTION: return {&r->accessibleDescription, TF_ATTR_TEXT};
    case ACCESSIBLENAME: return {&r->accessibleName, TF_ATTR_TEXT};
    case BORDER: return {&r->border};
    case GRAPHTYPE: return {&r->graphType};
    // The unit follows the direction of the measure: x and width are horizontal, y and height
    // vertical.
    case X: return {&r->x, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case Y: return {&r->y, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    case HEIGHT: return {&r->height, TF_ATTR_WHOLE, TF_UNIT_VERTICAL};
    case WIDTH: return {&r->width, TF_ATTR_WHOLE, TF_UNIT_HORIZONTAL};
    case TITLE: return {&r->title, TF_ATTR_TEXT};
    case LEGEND: return {&r->legend};
    case OVERLAPPERCENT: return {&r->overlapPercent};
    case DEPTH: return {&r->depth};
    case ROTATION: return {&r->rotation};
    case ELEVATION: return {&r->elevation};
    case PERSPECTIVE: return {&r->perspective};
    case COLOR: return {&r->color};
    case BACKCOLOR: return {&r->backColor};
    case SHADECOLOR: return {&r->shadeColor};
    // Series, category and values are lists, which is why hasAggregate looks at items rather than
    // at one expression.
    case SERIES: return {&r->series, TF_ATTR_LIST};
    case SERIES_SORT: return {&r->seriesSort};
    case CATEGORY: return {&r->category, TF_ATTR_LIST};
    case CATEGORY_SORT: return {&r->categorySort};
    case VALUES: return {&r->values, TF_ATTR_LIST};
    case SPACING: return {&r->spacing};
    case PLOTNULLDATA: return {&r->plotNullData};
    // Ids kept outside the value slots, such as RANGE or SIZETODISPLAY, end here too; callers must
    // deal with those first and treat an empty slot as an error.
    default: return {};
    }
}

void setFlag(TFObjectRecord* header, uint16_t bit, bool on) {
    // The bit operations work on int, so the result is cast back to the 16 bits of the flags.
    header->flags = on ? uint16_t(header->flags | bit) : uint16_t(header->flags & ~bit);
}

// The display block a name addresses by its prefix (any case), with the rest of the
// name; null when no prefix matches.
TFGraphDispBlock* dispOf(TFGraphRecord* r, const char16_t* name, const char16_t** rest) {
    // "Title.DispAttr.font.face" matches entry 6, whose prefix has 15 characters; the block is
    // then the title's and the rest is "font.face". No prefix is the beginning of another, so the
    // order of the search does not affect the result.
    for (uint16_t k = 0; k < tfGraphDispPrefixCount; ++k) {
        const char16_t* prefix = tfGraphDispPrefixes[k];
        const size_t n = wcslen(prefix);
        if (wcslen(name) < n || _wcsnicmp(name, prefix, n) != 0) continue;
        *rest = name + n;
        return &tfGraphDispBlock(r, TFGraphDispKind(k));
    }
    return nullptr;
}

// Reads one "name=value" of the block and returns 0 when it was read, 1 on an error. The end of
// the block is not an error: it returns 0 and sets done, which is otherwise left alone. Display
// names are tried first, then the keyword table, then the common attributes, the plain fields and
// last the value slots.
int readOne(TFParseContext* ctx, TFGraphRecord* r, bool* done) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *done = true;
        return 0;
    }
    const char16_t* rest = nullptr;
    if (TFGraphDispBlock* block = dispOf(r, word->text, &rest)) {
        // The "=" is still unread here, because tfParseGraphDisp takes it itself. The word may be
        // released only afterwards, as the rest of the name points into its text.
        const int status = tfParseGraphDisp(ctx, rest, block);
        zvshrRefStringRelease(ctx->heap, word);
        return status;
    }
    const uint16_t id = tfLookupKeyword(word->text, tfGraphKeywords, tfGraphKeywordCount);
    // ATTRIBUTES and TYPE are in the table for Describe only; a definition may not set them. The
    // word is pushed back instead of released.
    if (id == TF_KEYWORD_UNKNOWN || id == ATTRIBUTES || id == TYPE) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);   // the error points at the word
        return 1;
    }
    // From here on only the id is needed, so the word is released before any of the returns below.
    zvshrRefStringRelease(ctx->heap, word);
    if (!tfParseEquals(ctx)) return 1;
    // The common attributes are stored by their own reader in the record's header. They must be
    // taken out here, since valueSlot has no entry for them.
    if (const int common = commonOf(id); common >= 0) return tfReadCommonAttr(ctx, TFCommonAttr(common), &r->header);
    switch (id) {
    case ACCESSIBLEROLE: return tfParseLong(ctx, &r->accessibleRole);
    case SIZETODISPLAY: {
        int32_t n = 0;
        // tfParseLong returns 0 on success, the opposite of tfModifyParseLong in Modify, so the
        // two tests look reversed. The flag changes only after the number was read.
        if (tfParseLong(ctx, &n)) return 1;
        setFlag(&r->header, TF_OBJF_SIZETODISPLAY, n != 0);
        return 0;
    }
    case RANGE: {
        int32_t n = 0;
        if (tfParseLong(ctx, &n)) return 1;
        r->range = int16_t(n);
        return 0;
    }
    }
    const ValueSlot v = valueSlot(r, id);
    // The value is compiled straight into the record's slot, with the kind and unit that valueSlot
    // gives for the id.
    return v.slot ? tfObjReadValue(ctx, v.kind, v.unit, v.slot) : 1;
}

bool hasAggregate(const TFAttrValue* list) {
    // A null list ends the loop at once and gives false. Items that are missing or have no
    // compiled expression are passed over, so one aggregate anywhere in the list is enough for
    // true.
    for (uint16_t i = 0; list && i < list->itemCount; ++i)
        if (list->items[i] && list->items[i]->expr && tfExprHasAggregate(list->items[i]->expr)) return true;
    return false;
}

// Writes one axis: its 23 attributes, then the display block of its tick labels and that of its
// axis label. The prefix ends with a dot, so "series." gives names such as "series.autoscale" and
// "series.dispattr.font.face".
void writeAxis(TFTextBuffer* out, TFGraphRecord* r, TFGraphAxis axis, const char16_t* prefix) {
    // Each name stands at the index of its attribute in the axis block, so the order must follow
    // TFGraphAxisAttr. It is not alphabetical: "minimumvalue" comes before "maxvaldatetime". A
    // name out of place would save a value under another attribute.
    static const char16_t* const kNames[TF_AXIS_ATTRS] = {
        u"autoscale", u"displayeverynlabels", u"droplines", u"frame", u"label", u"majordivisions",
        u"majorgridline", u"majortic", u"maximumvalue", u"minimumvalue", u"maxvaldatetime", u"minvaldatetime",
        u"minordivisions", u"minorgridline", u"minortic", u"originline", u"primaryline", u"roundto",
        u"roundtounit", u"scaletype", u"scalevalue", u"secondaryline", u"shadebackedge",
    };
    const TFGraphAxisBlock& block = tfGraphAxisBlock(r, axis);
    // The joined name is a temporary that lives until the call ends, which is long enough for the
    // writer to use its characters.
    for (uint16_t a = 0; a < TF_AXIS_ATTRS; ++a) tfWriteAttr(out, block.values[a], (std::u16string(prefix) + kNames[a]).c_str());
    const TFGraphDispKind text = axis == TF_GRAPH_SERIES_AXIS     ? TF_DISP_SERIES_TEXT
                                 : axis == TF_GRAPH_CATEGORY_AXIS ? TF_DISP_CATEGORY_TEXT
                                                                  : TF_DISP_VALUES_TEXT;
    tfWriteGraphDisp(out, tfGraphDispBlock(r, text), (std::u16string(prefix) + u"dispattr.").c_str());
    // The kind after an axis's text is the kind of its label, so the enum must keep each pair
    // together in this order.
    tfWriteGraphDisp(out, tfGraphDispBlock(r, TFGraphDispKind(text + 1)),
                     (std::u16string(prefix) + u"labeldispattr.").c_str());
}

}  // namespace

// Reads attributes until the block has no further word or one of them fails, then checks that the
// geometry is complete. The record comes from the report's pool, and both success and failure end
// in tfEndObjectCompile, which gets the status.
int tfCompileGraphObject(TFParseContext* ctx, TFObjectRecord** out) {
    // The result is cleared first, so the caller does not see an old pointer.
    if (out) *out = nullptr;
    auto* r = static_cast<TFGraphRecord*>(zvshrPoolAlloc(ctx->heap, sizeof(TFGraphRecord), ctx->recordGroup));
    r->header.kind = TF_OBJ_GRAPH;
    bool done = false;
    int status = 0;
    while (!done && status == 0) status = readOne(ctx, r, &done);
    // The test is on the presence of the four values, not on their numbers: a graph with x=0
    // passes, one without any x fails.
    if (status == 0 && !(r->x && r->y && r->height && r->width)) status = 1;
    // Set on the report only for a graph that was read completely; a failed one leaves the
    // report's state as it was.
    if (status == 0) ctx->record->state1 |= TF_STATE1_ROW_GRAPHS;
    return tfEndObjectCompile(ctx, r, &r->header, status, {}, out);
}

TFGobPlacement TFGraphGob::placement() const {
    TFGraphRecord* r = graphOf(record_);
    // The order is that of TFGobPlacement, x, y, width, height, not the height before width of the
    // written text. The base class takes its position, size and stale marks from these four.
    return {r->x, r->y, r->width, r->height};
}

// The border is an attribute value, so it is evaluated for the current row and then narrowed to
// the 16-bit code.
int16_t TFGraphGob::GetBorder(TFAttrReport* report) { return int16_t(tfEvalAttrLong(report, graphOf(record_)->border)); }

void TFGraphGob::Remove() {
    // The graph is released while the object is still linked in its report; the base class unlinks
    // it afterwards.
    tfReleaseObjectGraph(report_, record_);
    TFGob::Remove();
}

// Looks in the keyword table first and takes a name it does not know as a display name; without a
// matching prefix the answer is 1 and nothing is appended. The ids left over by the common
// attributes and the switch are answered from their value slot.
int TFGraphGob::Describe(TFDescribeContext& ctx, const char16_t* attribute) {
    TFGraphRecord* r = graphOf(record_);
    const uint16_t id = tfLookupKeyword(attribute, tfGraphKeywords, tfGraphKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        const char16_t* rest = nullptr;
        TFGraphDispBlock* block = dispOf(r, attribute, &rest);
        // The wrapper is made just for this call; it only points to the block inside the record,
        // so it has nothing to keep.
        return block ? TFGraphDisp(block).Describe(ctx, rest) : 1;
    }
    if (const int common = commonOf(id); common >= 0) {
        tfDescribeCommonAttr(ctx, report_, TFCommonAttr(common), record_);
        return 0;
    }
    switch (id) {
    case ATTRIBUTES:
        // The listing has ten parts: the graph's own keywords, then the same display keywords once
        // for each of the nine prefixes. The fourth argument is 1 for the first part only.
        tfDescribeAppendTreeIcon(&ctx.answer, tfGraphKeywords, tfGraphKeywordCount, 1, nullptr);
        for (uint16_t k = 0; k < tfGraphDispPrefixCount; ++k)
            tfDescribeAppendTreeIcon(&ctx.answer, tfGraphDispKeywords, tfGraphDispKeywordCount, 0,
                                     tfGraphDispPrefixes[k]);
        return 0;
    case TYPE: tfDescribeAppendText(&ctx.answer, u"graph"); return 0;
    case SIZETODISPLAY: tfDescribeAppendText(&ctx.answer, record_->flags & TF_OBJF_SIZETODISPLAY ? u"1" : u"0"); return 0;
    // The range and the accessible role are plain numbers in the record, not attribute values, so
    // they are appended directly.
    case RANGE: tfDescribeAppendLong(&ctx.answer, r->range); return 0;
    case ACCESSIBLEROLE: tfDescribeAppendLong(&ctx.answer, r->accessibleRole); return 0;
    }
    const ValueSlot v = valueSlot(r, id);
    if (!v.slot) return 1;
    tfDescribeAppendAttr(&ctx.answer, *v.slot);
    return 0;
}

// Sets one attribute and returns 0, or 1 on an error. The branches store their result in status so
// that a success reaches the release of the graph at the end; the direct returns are for errors
// and for a range that does not change.
int TFGraphGob::Modify(TFModifyContext& ctx, const char16_t* attribute) {
    TFGraphRecord* r = graphOf(record_);
    const uint16_t id = tfLookupKeyword(attribute, tfGraphKeywords, tfGraphKeywordCount);
    int status = 1;
    if (id == TF_KEYWORD_UNKNOWN) {
        // A display name changes a value in the record's own block, and its status goes through
        // the same end as the others.
        const char16_t* rest = nullptr;
        TFGraphDispBlock* block = dispOf(r, attribute, &rest);
        status = block ? TFGraphDisp(block).Modify(ctx, rest) : 1;
    } else if (id <= NAME || id == BAND || id == TYPE) {
        // Refuses the three accessible attributes, ATTRIBUTES and NAME by the order of the ids,
        // and BAND and TYPE by name. This must stand before the test for common attributes, which
        // would otherwise accept NAME and BAND.
        return 1;
    } else if (const int common = commonOf(id); common >= 0) {
        status = tfModifyCommonAttr(ctx, TFCommonAttr(common), record_);
    } else if (id == SIZETODISPLAY) {
        int32_t n = 0;
        // This reader returns true on success. A value that does not parse leaves the flag and the
        // window untouched.
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        setFlag(record_, TF_OBJF_SIZETODISPLAY, n != 0);
        // This branch has the window repainted itself, while the range below leaves a mark in the
        // context.
        tfInvalidateReportWindow(report_, nullptr);
        status = 0;
    } else if (id == RANGE) {
        int32_t n = 0;
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        // Compared in the 16-bit form in which the range is stored. An equal value counts as done,
        // without a repaint and without releasing the graph.
        if (int16_t(n) == r->range) return 0;
        r->range = int16_t(n);
        ctx.repaint = 1;
        status = 0;
    } else {
        const ValueSlot v = valueSlot(r, id);
        // The old value is replaced through the slot, so the same call serves the graph's own
        // values and those of the three axes.
        status = v.slot ? tfModifyReplaceAttrValue(&ctx, v.kind, v.unit, v.slot) : 1;
        // Tested on the new list, after it was stored. Values such as a sum over a group need the
        // groups worked out again; a list without aggregates, or a change to another attribute,
        // does not ask for it here.
        if (status == 0 && id == VALUES && hasAggregate(r->values)) ctx.regroup = 1;
    }
    // The graph was built from the old attributes, so it is released after every successful
    // change, including a common attribute or a display name. After an error it is kept.
    if (status == 0) tfReleaseObjectGraph(report_, record_);
    return status;
}

// Writes the block in a fixed order that does not depend on how it was read. The names must be
// ones that readOne accepts, as the text is meant to be read back as a definition; a new attribute
// therefore needs a line here as well as a keyword and a slot.
void TFGraphGob::WriteSyntax(TFTextBuffer& out) const {
    TFGraphRecord* r = graphOf(record_);
    tfTextAppend(&out, u"graph(");
    tfWriteCommonAttributes(&out, report_, record_);
    tfWriteAttr(&out, r->x, u"x");
    tfWriteAttr(&out, r->y, u"y");
    tfWriteAttr(&out, r->height, u"height");
    tfWriteAttr(&out, r->width, u"width");
    tfWriteAttr(&out, r->graphType, u"graphtype");
    tfWriteAttr(&out, r->title, u"title");
    // The display blocks of the title, the pie labels and the legend are written here with their
    // full prefixes; those of the axes follow from writeAxis.
    tfWriteGraphDisp(&out, r->titleDisp, u"title.dispattr.");
    tfWriteGraphDisp(&out, r->pieDisp, u"pie.dispattr.");
    tfWriteAttr(&out, r->backColor, u"backcolor");
    tfWriteAttr(&out, r->border, u"border");
    tfWriteAttr(&out, r->color, u"color");
    tfWriteAttr(&out, r->depth, u"depth");
    tfWriteAttr(&out, r->elevation, u"elevation");
    tfWriteAttr(&out, r->legend, u"legend");
    tfWriteGraphDisp(&out, r->legendDisp, u"legend.dispattr.");
    tfWriteAttr(&out, r->overlapPercent, u"overlappercent");
    tfWriteAttr(&out, r->perspective, u"perspective");
    tfWriteAttr(&out, r->rotation, u"rotation");
    tfWriteAttr(&out, r->shadeColor, u"shadecolor");
    tfWriteAttr(&out, r->spacing, u"spacing");
    tfWriteAttr(&out, r->plotNullData, u"plotnulldata");
    tfWriteAttr(&out, r->series, u"series");
    tfWriteAttr(&out, r->seriesSort, u"series.sort");
    tfWriteAttr(&out, r->category, u"category");
    tfWriteAttr(&out, r->categorySort, u"category.sort");
    tfWriteAttr(&out, r->values, u"values");
    // The axes come after the lists and sorts they belong to, in the order series, category,
    // values.
    writeAxis(&out, r, TF_GRAPH_SERIES_AXIS, u"series.");
    writeAxis(&out, r, TF_GRAPH_CATEGORY_AXIS, u"category.");
    writeAxis(&out, r, TF_GRAPH_VALUES_AXIS, u"values.");
    // The range is written even when it is 0. It is no attribute value, so the name and the spaces
    // around it are put in by hand.
    tfTextAppend(&out, u" range=");
    tfTextAppendNumber(&out, r->range);
    tfTextAppend(&out, u" ");
    tfWriteAttr(&out, r->accessibleDescription, u"accessibledescription");
    tfWriteAttr(&out, r->accessibleName, u"accessiblename");
    // A role of 0 is left out of the text, unlike the range.
    if (r->accessibleRole) tfWriteNamedNumber(&out, u"accessiblerole", r->accessibleRole);
    tfTextAppend(&out, u")\r\n");
}
