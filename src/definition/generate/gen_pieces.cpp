// The attribute pieces of generated objects and the unique names of the objects.
#include <algorithm>
#include "definition/generate/gen_pieces.h"

#include "base/generated_names.h"
#include "base/hash_size.h"
#include "host/shr/hash.h"
#include "tf_names.h"

namespace {

// Null, empty and any text beginning with "0" count as off, so "0" and "01" are off while "1" and
// "yes" are on.
bool switchOn(const char16_t* text) { return text != nullptr && *text != 0 && *text != u'0'; }

// The low four bits of the LOGFONT byte hold the pitch. 1 and 2 pass through and any other value
// becomes 0: 0x22 gives 2, 0x24 gives 0.
int32_t pitchOf(BYTE pitchAndFamily) {
    int32_t low = pitchAndFamily & 0x0F;
    return low == 1 || low == 2 ? low : 0;
}

// The high four bits hold the family in steps of 0x10, so 0x22 gives 2. Values outside 0x10 to
// 0x50 become 0.
int32_t familyOf(BYTE pitchAndFamily) {
    int32_t high = pitchAndFamily & 0xF0;
    return high >= 0x10 && high <= 0x50 ? high / 0x10 : 0;
}

// The font piece of a context font, made once per font and kept.
void writeFont(TFSyntaxGenContext* ctx, TFGenFont& f, bool strikeOut, int32_t weight) {
    uint32_t before = ctx->length;
    tfGenAppend(ctx, u"font.face=\"");
    tfGenAppendQuoted(ctx, f.font.lfFaceName);
    // The weight comes from the parameter and not from f.font, so the same font can be written
    // bold without changing it.
    tfGenAppend(ctx, u"\" font.height=\"-" + tfGenNumber(f.points) + u"\" font.weight=\"" + tfGenNumber(weight) +
                         u"\" font.charset=\"" + tfGenNumber(f.font.lfCharSet) + u"\" font.pitch=\"" +
                         tfGenNumber(pitchOf(f.font.lfPitchAndFamily)) + u"\" font.family=\"" +
                         tfGenNumber(familyOf(f.font.lfPitchAndFamily)) + u"\" font.underline=\"" +
                         tfGenNumber(f.font.lfUnderline ? 1 : 0) + u"\" font.italic=\"" + tfGenNumber(f.font.lfItalic ? 1 : 0) +
                         u"\" ");
    if (strikeOut) tfGenAppend(ctx, u"font.strikethrough=\"" + tfGenNumber(f.font.lfStrikeOut ? 1 : 0) + u"\" ");
    tfGenAppend(ctx, u"border=\"" + tfGenNumber(f.border) + u"\" color=\"" + tfGenNumber(f.color) + u"\" background.mode=\"" +
                         tfGenNumber(f.backMode) + u"\" background.color=\"" + tfGenNumber(f.backColor) + u"\" ");
    (void)before;
}

// The description's background, colour and border of columns or headings.
void writeDescPieces(TFSyntaxGenContext* ctx, const TFSyntaxDescBackground* background, const char16_t* color,
                     const char16_t* border) {
    // A null piece writes nothing, while a text that is given but empty still writes its item.
    if (background != nullptr) {
        if (background->mode != nullptr) tfGenQuotedItem(ctx, u"background.mode", background->mode);
        if (background->color != nullptr) tfGenQuotedItem(ctx, u"background.color", background->color);
    }
    if (color != nullptr) tfGenQuotedItem(ctx, u"color", color);
    if (border != nullptr) tfGenQuotedItem(ctx, u"border", border);
}

// The first call writes the piece into the buffer and copies that stretch into cachedAttrs; later
// calls append the copy. From then on strikeOut and changes to the font have no effect, so callers
// sharing a font must pass the same strikeOut. Both callers here pass true.
void appendKept(TFSyntaxGenContext* ctx, TFGenFont& f, bool strikeOut) {
    if (f.cachedAttrs.empty()) {
        // An offset is kept across the write, not a pointer, so it still holds if the buffer moves
        // while growing.
        uint32_t before = ctx->length;
        writeFont(ctx, f, strikeOut, f.font.lfWeight);
        f.cachedAttrs.assign(ctx->text + before, ctx->length - before);
        return;
    }
    tfGenAppend(ctx, f.cachedAttrs);
}

const char16_t* yesNo(bool on) { return on ? u"yes" : u"no"; }

}  // namespace

std::u16string tfGenQuotedItem(TFSyntaxGenContext* ctx, const char16_t* word, const char16_t* text) {
    uint32_t before = ctx->length;
    tfGenAppend(ctx, word);
    tfGenAppend(ctx, u"=\"");
    tfGenAppendQuoted(ctx, text);
    tfGenAppend(ctx, u"\" ");
    return std::u16string(ctx->text + before, ctx->length - before);
}

void tfGenWriteDescFont(TFSyntaxGenContext* ctx, const TFSyntaxDescFont& f, bool bold) {
    tfGenQuotedItem(ctx, u"font.face", f.face);
    tfGenQuotedItem(ctx, u"font.height", f.height);
    tfGenQuotedItem(ctx, u"font.weight", bold ? u"700" : f.weight);
    tfGenQuotedItem(ctx, u"font.charset", f.charset);
    tfGenQuotedItem(ctx, u"font.pitch", f.pitch);
    tfGenQuotedItem(ctx, u"font.family", f.family);
    if (switchOn(f.underline)) tfGenAppend(ctx, u"font.underline=\"1\"");
    if (switchOn(f.italic)) tfGenAppend(ctx, u"font.italic=\"1\"");
    if (switchOn(f.underline) || switchOn(f.italic)) tfGenAppend(ctx, u" ");
}

void tfGenWriteColumnAttrs(TFSyntaxGenContext* ctx, const std::u16string& comment, bool editStyle) {
    const TFSyntaxDescStyle* s = ctx->descStyle;
    if (!comment.empty()) {
        tfGenAppend(ctx, u"tag=\"");
        tfGenAppendQuoted(ctx, comment);
        tfGenAppend(ctx, u"\"");
    }
    // A font from the description wins over the context font and is written afresh each time; only
    // the context font goes through the kept piece.
    if (s != nullptr && s->columnFont != nullptr) tfGenWriteDescFont(ctx, *s->columnFont, false);
    else appendKept(ctx, ctx->columnFont, true);
    if (!editStyle) tfGenAppend(ctx, std::u16string(u" edit.autoselect=") + yesNo(ctx->editAutoSelect) + u" edit.autohscroll=" +
                         yesNo(ctx->editAutoHScroll) + u" edit.autovscroll=" + yesNo(ctx->editAutoVScroll) +
                         u" edit.focusrectangle=" + yesNo(ctx->editFocusRectangle) + u" ");
    if (s != nullptr) writeDescPieces(ctx, s->columnBackground, s->columnColor, s->columnBorder);
}

void tfGenWriteTextAttrs(TFSyntaxGenContext* ctx) {
    const TFSyntaxDescStyle* s = ctx->descStyle;
    if (s != nullptr && s->headingFont != nullptr) tfGenWriteDescFont(ctx, *s->headingFont, false);
    else appendKept(ctx, ctx->headingFont, true);
    tfGenAppend(ctx, u"alignment=\"" + tfGenNumber(ctx->headingAlignment) + u"\" ");
    if (s != nullptr) writeDescPieces(ctx, s->headingBackground, s->headingColor, s->headingBorder);
}

void tfGenWriteBoldFontAttrs(TFSyntaxGenContext* ctx) {
    const TFSyntaxDescStyle* s = ctx->descStyle;
    if (s != nullptr && s->columnFont != nullptr) {
        tfGenWriteDescFont(ctx, *s->columnFont, true);
        return;
    }
    // Bypasses appendKept on purpose: keeping the 700 weight piece would turn the plain columns
    // that share this font bold as well.
    writeFont(ctx, ctx->columnFont, false, 700);
}

std::u16string tfGenWriteName(TFSyntaxGenContext* ctx, const TFGenColumnDesc& column, bool textSuffix,
                              int32_t rowIndex, int32_t columnNumber, bool mustWrite) {
    // With qualifyNames the namer is told of at least two tables, so a statement on a single table
    // is named as if it had several.
    int32_t tables = ctx->qualifyNames ? std::max(ctx->tableCount, 2) : ctx->tableCount;
    char16_t* made = tfGenColumnName(ctx->heap, ctx->work, textSuffix ? 1 : 0, rowIndex, ctx->rowsPerDetail, &column,
                                     tables, columnNumber);
    std::u16string name = made != nullptr ? made : u"";
    if (made != nullptr) zvshrPoolFree(ctx->heap, made);
    // The table of used names is made on first use and sized from columnCount, so the count must
    // be set before the first name is written. Ten columns ask for a size from 30 up.
    if (ctx->names == nullptr) {
        ctx->names = zvshrHashCreate(uint32_t(tfNextHashSize(3 * std::max(ctx->columnCount, 1))), nullptr, 0,
                                     ctx->heap, ctx->work);
        ctx->clashCounter = 1;
    }
    // Only the address matters: it gives each entry a value that is not null, which is how the
    // lookup tells a used name from a free one.
    static char marker = 0;
    if (zvshrHashFind(ctx->names, name.c_str()) == nullptr) {
        zvshrHashInsert(ctx->names, name.c_str(), &marker);
    } else {
        // Without mustWrite a clash answers the name already in use and writes nothing, so the
        // caller's object goes without a name item. The crosstab style goes on to find a free
        // name.
        if (!mustWrite && ctx->style != TF_GEN_STYLE_CROSSTAB) return name;
        char16_t* free = tfGenUniqueName(ctx->heap, ctx->names, ctx->work, name.c_str(), false);
        if (free != nullptr) {
            name = free;
            zvshrPoolFree(ctx->heap, free);
        } else {
            // Falls back to a running number shared by all names of the context: "id" becomes
            // "id_1", and a later "name" becomes "name_2".
            name += u"_" + tfGenNumber(ctx->clashCounter++);
        }
        zvshrHashInsert(ctx->names, name.c_str(), &marker);
        // In the crosstab style a name changed by a clash is recorded and answered but not written
        // here.
        if (ctx->style == TF_GEN_STYLE_CROSSTAB) return name;
    }
    tfGenAppend(ctx, u" name=" + name + u" ");
    return name;
}
