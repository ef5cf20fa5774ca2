/*
 * The font and colours of a cell (see cell_font.h).
 */
#include "web/html/cell_font.h"

#include <algorithm>
#include <cstdio>

#include "base/colours.h"
#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "paint/layout/layout_scale.h"
#include "web/cell_style.h"

namespace {

// A flag bit, tested with "&" rather than compared, so a colour value with other bits set beside
// it still counts as no colour.
constexpr int32_t kNoColour = 0x20000000;

// A missing attribute gives `otherwise` without evaluating anything, so callers need no null
// checks of their own.
int32_t longOf(TFAttrReport* attrs, TFAttrValue* attr, int32_t otherwise = 0) {
    return attr ? tfEvalAttrLong(attrs, attr) : otherwise;
}

// Accepts ASCII letters and digits only, so a face with accented or East Asian letters is written
// as a quoted string. An empty face counts as plain.
bool plainFace(std::u16string_view face) {
    for (char16_t c : face) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter && !(c >= u'0' && c <= u'9') && c != u' ' && c != u'-') return false;
    }
    return true;
}

// The text starts with a comma because it is appended straight after the face. The pitch counts
// only when the family is none of 1 to 5.
const char16_t* genericFamily(int32_t family, int32_t pitch) {
    switch (family) {
    case 1:
    case 3: return u", serif";
    case 2: return u", sans-serif";
    case 4: return u", cursive";
    case 5: return u", fantasy";
    default: return pitch == 1 ? u", monospaced" : u"";
    }
}

// Widens byte by byte, which is right only for ASCII text such as the escapes built below.
std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

}  // namespace

// The record casts rely on `kind` matching the record's real type. On false `source` is left as it
// was, so the caller must not read it as filled.
bool tfObjectFontSource(TFObjectRecord* object, TFCellFontSource* source) {
    switch (object->kind) {
    case TF_OBJ_TEXT: {
        auto* text = reinterpret_cast<TFTextRecord*>(object);
        *source = {text->font, &text->background, text->alignment, text->color, kNoColour};
        return true;
    }
    case TF_OBJ_COMPUTE: {
        auto* compute = reinterpret_cast<TFComputeRecord*>(object);
        *source = {compute->font, &compute->background, compute->alignment, compute->color, kNoColour};
        return true;
    }
    case TF_OBJ_COLUMN: {
        auto* column = reinterpret_cast<TFColumnRecord*>(object);
        *source = {column->font, &column->background, column->alignment, column->color, kNoColour};
        return true;
    }
    case TF_OBJ_GROUPBOX: {
        auto* box = reinterpret_cast<TFGroupBoxRecord*>(object);
        *source = {box->font, &box->background, nullptr, box->color, kNoColour};
        return true;
    }
    case TF_OBJ_BUTTON: {
        auto* button = reinterpret_cast<TFButtonRecord*>(object);
        *source = {button->font, &button->background, button->hTextAlign, button->color, kNoColour};
        return true;
    }
    default: return false;
    }
}

// Anything that is not a line is read as a rectangle record, so only these two kinds may be
// passed. A line returns after its colour is set, leaving the cell's background and border fields
// untouched.
void tfBuildShapeCell(TFAttrReport* attrs, TFObjectRecord* object, TFCellStyle* cell) {
    const TFPenRun& pen = object->kind == TF_OBJ_LINE ? reinterpret_cast<TFLineRecord*>(object)->pen
                                                      : reinterpret_cast<TFRectRecord*>(object)->pen;
    // A shape has no text: its colour is the pen's.
    cell->colorOnly = 1;
    cell->textColor = pen.color ? tfEvalAttrLong(attrs, pen.color) : 0;
    if (object->kind == TF_OBJ_LINE) return;
    const TFBrushRun& brush = reinterpret_cast<TFRectRecord*>(object)->brush;
    // Without a brush colour the fill is 0, which ends up as an opaque background of 1 unless the
    // hatch makes the cell transparent.
    const int32_t fill = brush.color ? tfEvalAttrLong(attrs, brush.color) : 0;
    // A colour of 0 would read as no background: black is written as the colour 1.
    cell->backgroundColor = fill == 0 ? 1 : fill;
    cell->transparent = (fill & kNoColour) != 0 || (brush.hatch && tfEvalAttrLong(attrs, brush.hatch) == 7);
    const int32_t style = pen.style ? tfEvalAttrLong(attrs, pen.style) : 0;
    const int32_t width = pen.width ? tfEvalAttrLong(attrs, pen.width) : 1;
    cell->borderStyle = style >= 0 && style <= 4 ? 2 : 0;
    // Only pen style 0 keeps its width, and at least one pixel of it. With style 0 and width 3 the
    // border is 3 pixels, with style 1 and width 3 it is 1.
    cell->borderPixels = style == 0 ? std::max(width, 1) : 1;
    cell->fontText = u"DUMMY";
}

// Traced for the face `A"B;`: the quote becomes `\"` and the semicolon `\3b ` with its closing
// blank, giving `"A\"B\3b "`.
std::u16string tfCssFontFace(std::u16string_view face, bool netscape) {
    if (netscape && plainFace(face)) return std::u16string(face);
    std::u16string out = u"\"";
    for (char16_t c : face) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c < 0x20 || c == 0x7F || c == u'<' || c == u'>' || c == u'&' || c == u';' || c == u'{' ||
                   c == u'}') {
            // A CSS escape ends at its blank, so the next character is read as itself.
            char escape[16];
            // Only characters up to 0x7F reach this branch, so the longest escape is four
            // characters and fits the buffer.
            std::snprintf(escape, sizeof escape, "\\%x ", unsigned(c));
            out += ascii(escape);
        } else {
            out += c;
        }
    }
    return out + u"\"";
}

void tfBuildCellFont(TFCellStyle* cell, TFReportRecord* record, TFAttrReport* attrs, const TFCellFontSource& source,
                     bool netscape) {
    TFFontRecord* font = source.font;
    // A missing font or slot reads as 0. A missing font thus yields a height of 0, which leads to
    // the colour-only exit below.
    auto fontLong = [&](int slot) { return font ? longOf(attrs, font->values[slot]) : 0; };
    cell->italic = fontLong(TF_FONT_ITALIC);
    cell->underline = fontLong(TF_FONT_UNDERLINE);
    cell->strikeOut = fontLong(TF_FONT_STRIKETHROUGH);
    cell->fontWeight = uint16_t(fontLong(TF_FONT_WEIGHT));
    const int32_t alignment = longOf(attrs, source.alignment);
    // Values outside 0 to 3 fall back to 0 before the narrowing cast, which would otherwise turn a
    // negative one into a large number.
    cell->alignment = uint16_t(alignment > 3 || alignment < 0 ? 0 : alignment);
    cell->textColor = int32_t(tfResolveColor(uint32_t(longOf(attrs, source.textColor))));

    const int32_t mode = source.background ? longOf(attrs, source.background->mode) : 1;
    const int32_t colour = source.background ? longOf(attrs, source.background->color, kNoColour) : kNoColour;
    // Both tests are needed: mode 1 makes the cell transparent whatever its colour, and a missing
    // or flagged colour does so in any mode. A transparent cell still gets a background colour,
    // the object's own or else the report's.
    if (mode != 1 && !(colour & kNoColour)) {
        // A background of 0 is no colour on the page: black is written as 1.
        const int32_t resolved = int32_t(tfResolveColor(uint32_t(colour)));
        cell->backgroundColor = resolved == 0 ? 1 : resolved;
    } else {
        cell->backgroundColor = (source.objectBackground & kNoColour) ? record->color : source.objectBackground;
        cell->transparent = 1;
    }

    // The size in points: a positive height is in report units, a negative one in points.
    const int32_t resolution = record->resolutionY[0] > 0 ? record->resolutionY[0] : 96;
    const int32_t height = fontLong(TF_FONT_HEIGHT);
    int32_t points = -height;
    if (height > 0) {
        // At the real resolution: the report's zoom is applied below, to both sizes.
        TFUnitScale scale = tfLayoutScale(record, false, 0, 0);
        scale.zoom = 100;
        scale.preview = false;
        // A height that scales to 16 pixels at 96 dots per inch gives 16 * 72 / 96 = 12 points.
        // Zoom is held at 100 in this step, or it would be applied twice.
        points = tfUnitsToPixelsY(scale, height) * 72 / resolution;
    }
    int32_t pixels = points * resolution / 72;
    // Points and pixels are zoomed separately, each rounding down: 12 points and 16 pixels at zoom
    // 150 become 18 and 24. A very small zoom can bring the points to 0, which then counts as
    // having no size.
    if (record->zoom > 0 && record->zoom != 100) {
        points = points * record->zoom / 100;
        pixels = pixels * record->zoom / 100;
    }
    // Set before the exit below, so a cell without a face still has its height and character
    // width. 24 pixels give an average width of 14, or 21 for Netscape.
    cell->fontHeight = pixels;
    cell->averageCharWidth = pixels * (netscape ? 90 : 60) / 100;

    const char16_t* face = font && font->values[TF_FONT_FACE] ? tfEvalAttrString(attrs, font->values[TF_FONT_FACE])
                                                             : nullptr;
    if (!face || !*face || points <= 0) {
        // No font of its own: the cell keeps the page's font and shows its colour.
        cell->colorOnly = 1;
        return;
    }
    const std::string size = std::to_string(points);
    // The number is plain ASCII digits, so copying it char by char into the wide string is exact.
    cell->fontText.assign(size.begin(), size.end());
    cell->fontText += u"pt ";
    cell->fontText += tfCssFontFace(face ? face : u"", netscape);
    cell->fontText += genericFamily(fontLong(TF_FONT_FAMILY), fontLong(TF_FONT_PITCH));
}
