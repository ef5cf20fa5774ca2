// The description's display records in generated objects: the rest of a column or a
// computed field that has one (geometry, format, edit style by kind, font and look,
// name), its width widened to the heading in the description's heading font, and the
// look a crosstab total borrows from its column's record.
#include <algorithm>

#include "definition/generate/gen_display.h"
#include "definition/generate/gen_pieces.h"
#include "definition/generate/gen_tabular.h"
#include "model/report_record.h"

namespace {

std::u16string number(int64_t v) { return tfGenNumber(v); }

// `word="TEXT" ` with the text quoted; nothing without a text.
void quotedItem(TFSyntaxGenContext* ctx, const char16_t* word, const char16_t* text) {
    // A null text leaves the whole item out; an empty one is still passed on.
    if (text != nullptr) tfGenQuotedItem(ctx, word, text);
}

void flag(TFSyntaxGenContext* ctx, uint32_t flags, uint32_t bit, const char16_t* item) {
    if (flags & bit) tfGenAppend(ctx, item);
}

// The items of the flags that are set, in the table's order.
struct FlagItem {
    // Tested with a plain AND, so in a mask of several bits one set bit is enough to write the
    // item.
    uint32_t bit;
    const char16_t* item;
};
void flags(TFSyntaxGenContext* ctx, uint32_t flags, std::initializer_list<FlagItem> items) {
    for (const FlagItem& i : items) flag(ctx, flags, i.bit, i.item);
}

// Unlike flag(), this writes an item in both states, so a cleared bit shows up as an explicit
// "=no".
void yesNo(TFSyntaxGenContext* ctx, uint32_t flags, uint32_t bit, const std::u16string& word) {
    tfGenAppend(ctx, word + ((flags & bit) ? u"=yes " : u"=no "));
}

// Upper case wins when both bits are set, and with neither bit the item still appears as "any".
// With prefix "edit" and only the lower bit set the result is "edit.case=lower ".
void caseItem(TFSyntaxGenContext* ctx, const std::u16string& prefix, uint32_t flags, uint32_t upper, uint32_t lower) {
    tfGenAppend(ctx, prefix + (flags & upper ? u".case=upper " : flags & lower ? u".case=lower " : u".case=any "));
}

// The word holds the kind bit together with that kind's switches, so the kind must be settled
// before any other bit is read: 0x80000000 means upper case for an edit, sorted for a ddlb,
// allowedit for a ddtf, left text for radio buttons and required for an edit mask. If several kind
// bits are set, the first in this list wins.
uint32_t kindOf(uint32_t word) {
    for (uint32_t kind : {TF_SYNTAX_EDIT, TF_SYNTAX_INKEDIT, TF_SYNTAX_DDLB, TF_SYNTAX_CHECKBOX, TF_SYNTAX_DDTF,
                          TF_SYNTAX_RADIOBUTTONS, TF_SYNTAX_EDITMASK})
        if (word & kind) return kind;
    return 0;
}

// The edit style of a column's display record by its kind.
void writeEditStyle(TFSyntaxGenContext* ctx, const TFSyntaxDescDisplay& d) {
    // The numeric and text fields change their meaning with the kind too: `limit` is a length
    // limit for edits and lists, the number of columns for radio buttons and the spin increment
    // for an edit mask.
    const uint32_t f = d.kindFlags;
    switch (kindOf(f)) {
    case TF_SYNTAX_EDIT:
        tfGenAppend(ctx, u"edit.limit=" + number(d.limit) + u" ");
        caseItem(ctx, u"edit", f, 0x80000000, 0x40000000);
        if (d.mask != nullptr) tfGenAppend(ctx, u"edit.format=\"" + tfGenEscapeQuotes(d.mask) + u"\" ");
        // These two are written as "no" whatever the flags say; the record's bits decide only the
        // items after them.
        tfGenAppend(ctx, u"edit.focusrectangle=no edit.autoselect=no ");
        flags(ctx, f, {
            {0x10000000, u"edit.password=yes "},
            {0x80000, u"edit.required=yes "},
            {0x100000, u"edit.nilisnull=yes "},
            {0x8000000, u"edit.autohscroll=yes "},
            {0x4000000, u"edit.autovscroll=yes "},
            {0x2000000, u"edit.hscrollbar=yes "},
            {0x1000000, u"edit.vscrollbar=yes "},
            {0x200000, u"edit.displayonly=yes "},
            {0x800000, u"edit.codetable=yes "},
            {0x400000, u"edit.validatecode=yes "},
        });
        break;
    case TF_SYNTAX_INKEDIT:
        // The record holds no ink settings: the items of its flags only.
        tfGenAppend(ctx, u"inkedit.limit=" + number(d.limit) + u" inkedit.focusrectangle=no inkedit.autoselect=no ");
        // The five switches sit on the same bits as their counterparts in the edit case above.
        flags(ctx, f, {
            {0x80000, u"inkedit.required=yes "},
            {0x100000, u"inkedit.nilisnull=yes "},
            {0x2000000, u"inkedit.hscrollbar=yes "},
            {0x1000000, u"inkedit.vscrollbar=yes "},
            {0x200000, u"inkedit.displayonly=yes "},
        });
        break;
    case TF_SYNTAX_DDLB:
        tfGenAppend(ctx, u"ddlb.limit=" + number(d.limit) + u" ");
        flag(ctx, f, 0x80000000, u"ddlb.sorted=yes ");
        yesNo(ctx, f, 0x40000000, u"ddlb.allowedit");
        caseItem(ctx, u"ddlb", f, 0x2000000, 0x1000000);
        // Required and nilisnull use other bits here than in the edit case: 0x400000 and 0x800000
        // instead of 0x80000 and 0x100000. Lists must not be copied from one kind to another.
        flags(ctx, f, {
            {0x400000, u"ddlb.required=yes "},
            {0x800000, u"ddlb.nilisnull=yes "},
            {0x20000000, u"ddlb.autohscroll=yes "},
            {0x10000000, u"ddlb.vscrollbar=yes "},
            {0x8000000, u"ddlb.showlist=yes "},
            {0x4000000, u"ddlb.useasborder=yes "},
        });
        break;
    case TF_SYNTAX_DDTF:
        // Each of the three names is left out on its own when the record has none.
        quotedItem(ctx, u"ddtf.name", d.childName);
        quotedItem(ctx, u"ddtf.displaycolumn", d.displayColumn);
        quotedItem(ctx, u"ddtf.datacolumn", d.dataColumn);
        tfGenAppend(ctx, u"ddtf.percentwidth=" + number(d.percentWidth) + u" ddtf.limit=" + number(d.limit) + u" ");
        yesNo(ctx, f, 0x80000000, u"ddtf.allowedit");
        yesNo(ctx, f, 0x200000, u"ddtf.useasborder");
        caseItem(ctx, u"ddtf", f, 0x8000000, 0x4000000);
        flags(ctx, f, {
            {0x400000, u"ddtf.required=yes "},
            {0x800000, u"ddtf.nilisnull=yes "},
            {0x40000000, u"ddtf.autohscroll=yes "},
        });
        // Written between two flag lists because it needs its "=no" form as well; splitting the
        // list keeps the items in their fixed order.
        yesNo(ctx, f, 0x100000, u"ddtf.autoretrieve");
        flags(ctx, f, {
            {0x1000000, u"ddtf.hsplitscroll=yes "},
            {0x2000000, u"ddtf.hscrollbar=yes "},
            {0x20000000, u"ddtf.vscrollbar=yes "},
            {0x10000000, u"ddtf.showlist=yes "},
        });
        break;
    case TF_SYNTAX_RADIOBUTTONS:
        tfGenAppend(ctx, u"radiobuttons.columns=" + number(d.limit) + u" ");
        flag(ctx, f, 0x80000000, u"radiobuttons.lefttext=yes ");
        yesNo(ctx, f, 0x20000000, u"radiobuttons.scale");
        yesNo(ctx, f, 0x40000000, u"radiobuttons.3d");
        break;
    case TF_SYNTAX_EDITMASK: {
        flags(ctx, f, {
            {0x80000000, u"editmask.required=yes "},
            {0x40000000, u"editmask.autoskip=yes "},
            {0x10000000, u"editmask.readonly=yes "},
            {0x8000000, u"editmask.codetable=yes "},
            {0x20000000, u"editmask.spin=yes "},
            {0x4000000, u"editmask.useformat=yes "},
            {0x2000000, u"editmask.ddcalendar=yes "},
        });
        // The mask item is written even without a mask, then holding a single blank, whereas the
        // edit case drops its format item.
        tfGenAppend(ctx, u"editmask.mask=\"" + (d.mask != nullptr ? tfGenEscapeQuotes(d.mask) : u" ") + u"\" ");
        // For an edit mask the display column field carries the spin range. It depends only on
        // that text being present, not on the spin bit.
        if (d.displayColumn != nullptr)
            tfGenAppend(ctx, u"editmask.spinrange=\"" + tfGenEscapeQuotes(d.displayColumn) + u"\" ");
        // 0x20000000 is the spin bit of the list above; without it `limit` is not written at all.
        if (f & 0x20000000) tfGenAppend(ctx, u"editmask.spinincr=" + number(d.limit) + u" ");
        tfGenAppend(ctx, u"editmask.focusrectangle=no ");
        break;
    }
    default: break;   // a check box, or no kind: nothing
    }
}

// The record's width widened to the heading in the description's heading font and,
// for the column that holds the crosstab's grand-total label, to that label.
int32_t widthOf(TFSyntaxGenContext* ctx, const TFSyntaxDescColumn& c, int32_t given, bool totalLabel) {
    // A record without a width text counts as 0, so the layout's width or the heading decides.
    int32_t width = std::max(given, c.display->width != nullptr ? tfGenTextNumber(c.display->width) : 0);
    int32_t h = 0, w = 0;
    // Both heading extents need the description's heading font; without one, the record and the
    // layout width stand as they are.
    if (ctx->hasDescHeadingFont) {
        if (c.heading != nullptr) {
            tfGenMeasureTextIn(ctx, ctx->descHeadingFont, c.heading, &h, &w);
            width = std::max(width, w);
        }
        if (totalLabel) {
            // The measured text is longer than the words "Grand Total", which leaves some room
            // around the label.
            tfGenMeasureTextIn(ctx, ctx->descHeadingFont, u"GrandWWWTotal", &h, &w);
            width = std::max(width, w);
        }
    }
    if (tfIsCrosstabStyle(ctx->processing)) {
        // The cap comes before the last measurement on purpose: it limits the record's width and
        // the extents above, but the heading in the context's heading font may still exceed it.
        // With a maximum of 500, a width of 800 drops to 500, and a heading 620 wide then raises
        // it to 620.
        width = std::min(width, ctx->maxColumnWidth);
        // A column without a heading is measured by its database name, so a crosstab column has a
        // text to fit in either case.
        tfGenMeasureText(ctx, c.heading != nullptr ? c.heading : c.dbName, false, &h, &w);
        width = std::max(width, w);
    }
    // A negative width in the record or the layout ends up as 0.
    return std::max(width, 0);
}

// The record's y and height texts, or the layout's numbers without them.
std::u16string place(const TFSyntaxDescDisplay& d, int32_t x, int32_t y, int32_t height) {
    auto text = [](const char16_t* given, int32_t otherwise) {
        // The record's text goes out exactly as given, without being read as a number; null and
        // empty both fall back to the layout. With y "12" and no height text, layout values 4 and
        // 60 give y="12" height="60". The x is the layout's in every case.
        return given != nullptr && *given != 0 ? std::u16string(given) : tfGenNumber(otherwise);
    };
    return u"x=\"" + tfGenNumber(x) + u"\" y=\"" + text(d.y, y) + u"\" height=\"" + text(d.height, height) + u"\" ";
}

}  // namespace

// Each item except the font is dropped when its text is null, so a sparse record adds only what it
// states.
void tfGenWriteDisplayLook(TFSyntaxGenContext* ctx, const TFSyntaxDescDisplay& d, bool bold, bool alignment) {
    tfGenWriteDescFont(ctx, d.font, bold);
    quotedItem(ctx, u"border", d.border);
    if (alignment) quotedItem(ctx, u"alignment", d.alignment);
    quotedItem(ctx, u"color", d.color);
    quotedItem(ctx, u"background.mode", d.backgroundMode);
    quotedItem(ctx, u"background.color", d.backgroundColor);
}

void tfGenWriteDisplayFormat(TFSyntaxGenContext* ctx, const TFSyntaxDescDisplay& d) {
    quotedItem(ctx, u"format", d.format);
}

// The caller must have opened the object and made sure that c.display is not null, since it is
// dereferenced at once. The closing parenthesis is written here, so nothing may be added to the
// object afterwards.
int32_t tfGenDescColumnObject(TFSyntaxGenContext* ctx, const TFSyntaxDescColumn& c, int32_t index, int32_t number,
                              int32_t x, int32_t y, int32_t height, const std::u16string& name) {
    const TFSyntaxDescDisplay& d = *c.display;
    // No layout width is passed in (0), so the record, the heading and, for index 0, the
    // grand-total label decide.
    const int32_t width = widthOf(ctx, c, 0, index == 0);
    tfGenAppend(ctx, u"id=" + tfGenNumber(number) + u" " + place(d, x, y, height) + u"width=\"" + tfGenNumber(width) +
                         u"\" ");
    tfGenWriteDisplayFormat(ctx, d);
    writeEditStyle(ctx, d);
    tfGenWriteDisplayLook(ctx, d, false, true);
    tfGenAppend(ctx, u" name=" + name + u" )");
    return width;
}

// The same preconditions hold as for a column object, but there is no id and no edit style. The
// layout's width is a starting minimum: 300 with a record width of "400" gives 400, and outside
// crosstabs it is not reduced.
int32_t tfGenDescComputeObject(TFSyntaxGenContext* ctx, const TFSyntaxDescColumn& c, bool last, int32_t x, int32_t y,
                               int32_t height, int32_t width, bool bold, const std::u16string& name) {
    const TFSyntaxDescDisplay& d = *c.display;
    // The parameter is overwritten so that the width written and the width answered are the same.
    width = widthOf(ctx, c, width, last);
    tfGenAppend(ctx, place(d, x, y, height) + u" width= \"" + tfGenNumber(width) + u"\" ");
    tfGenWriteDisplayFormat(ctx, d);
    tfGenWriteDisplayLook(ctx, d, bold, true);
    tfGenAppend(ctx, u" name=" + name + u" )");
    return width;
}
