// The generators' shared writing: appends and quoting, failures, the frame blocks of
// every generated definition, the unit conversions, the screen and the fonts.
#include <algorithm>
#include <atomic>

#include "base/decimal_text.h"
#include "base/format_message.h"
#include "base/string_buffer.h"
#include "definition/generate/gen_context.h"
#include "definition/generate/gen_tabular.h"
#include "host/shr/lexer.h"
#include "host/shr/name_text.h"
#include "model/report_record.h"
#include "model/tree_definition.h"
#include "platform/gdi.h"
#include "platform/metrics.h"

namespace {

// Shared by all generator calls of the process, hence atomic. It is read when a context reads its
// screen metrics, so a change does not touch contexts already set up.
std::atomic<bool> gUseScreen{true};

const char16_t* yesNo(bool on) { return on ? u"yes" : u"no"; }

// Zero counts as positive; the conversions use the result to push their rounding term away from
// zero.
int32_t sign(int32_t v) { return v >= 0 ? 1 : -1; }

// Line height, average character width and points of a font on the screen.
void measureFont(const TFSyntaxGenContext* ctx, TFGenFont& f) {
    // Fixed measures for a context without screen metrics, so that layouts do not depend on the
    // machine.
    if (!ctx->screen) {
        f.lineHeight = 13;
        f.avgCharWidth = 5;
        f.points = 8;
        return;
    }
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontIndirectW(&f.device);
    // The previous font is kept because a GDI font must not be deleted while it is selected into a
    // device context; it goes back in before DeleteObject.
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    f.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    f.avgCharWidth = tm.tmAveCharWidth;
    // Internal leading is taken off to get the character height that point sizes refer to. A
    // height of 16 with 3 of leading at 96 dpi gives 13 * 72 / 96 = 9.75, rounded to 10 points.
    f.points = tfGenMulDiv(tm.tmHeight - tm.tmInternalLeading, 72, ctx->dpiY);
}

// Expects the font's height in pixels and its width in units, and converts the height in place, so
// a second run on the same font would convert it again. The context's units, resolution and
// character height must be set before.
void setupFont(TFSyntaxGenContext* ctx, TFGenFont& f) {
    // An empty face name marks a font that nobody chose. Height, weight and pitch are replaced
    // along with the face; other fields, such as italic, stay.
    if (f.font.lfFaceName[0] == 0) {
        const char16_t face[] = u"Tahoma";
        // The count includes the terminating zero of the literal, so the face name is closed as
        // well.
        for (size_t i = 0; i < sizeof face / sizeof face[0]; ++i) f.font.lfFaceName[i] = face[i];
        f.font.lfHeight = ctx->screenCharHeight;
        f.font.lfWeight = FW_NORMAL;
        f.font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    }
    // The copy must be taken before the height below is converted: measuring needs the pixel
    // height, the written font does not.
    f.device = f.font;
    // Width 0 stays 0, which lets GDI choose the width that suits the height.
    f.device.lfWidth = f.font.lfWidth != 0 ? tfGenUnitsToPixelsX(ctx, f.font.lfWidth) : 0;
    int32_t h = f.font.lfHeight;
    // A negative height becomes points, a positive one units. At 96 dpi, -13 gives -10 points; 16
    // pixels in the default units give (16 * 768 + 96) / 192 = 64.
    f.font.lfHeight = h < 0 ? tfGenMulDiv(h, 72, ctx->dpiY) : tfGenPixelsToUnitsY(ctx, h);
    measureFont(ctx, f);
}

}  // namespace

std::u16string tfGenNumber(int64_t value) { return tfDecimalText(value); }

std::u16string tfGenGeometry(int32_t x, int32_t y, int32_t height, int32_t width) {
    return u"x=\"" + tfGenNumber(x) + u"\" y=\"" + tfGenNumber(y) + u"\" height=\"" + tfGenNumber(height) +
           u"\" width=\"" + tfGenNumber(width) + u"\" ";
}

std::u16string tfGenHeadingOf(const char16_t* name) {
    // The buffer starts filled with zeros and one character is held back from the host call, so
    // the length search below finds an end within it.
    std::u16string out(size_t(1024), u'\0');
    zvshrNameToHeading(name, out.data(), uint32_t(out.size() - 1));
    out.resize(std::char_traits<char16_t>::length(out.c_str()));
    return out;
}

void tfGenUseScreenMetrics(bool use) { gUseScreen = use; }

void tfGenAppend(TFSyntaxGenContext* ctx, const char16_t* text) {
    // Pointer, capacity and length are passed by address so that the append can change them; do
    // not hold on to a copy of ctx->text across appends.
    tfStrBufAppend(ctx->heap, ctx->resultGroup, &ctx->text, &ctx->capacity, &ctx->length, text);
}

void tfGenAppend(TFSyntaxGenContext* ctx, const std::u16string& text) { tfGenAppend(ctx, text.c_str()); }

void tfGenAppendChar(TFSyntaxGenContext* ctx, char16_t c) {
    tfStrBufAppendChar(ctx->heap, ctx->resultGroup, &ctx->text, &ctx->capacity, &ctx->length, c);
}

void tfGenAppendNumber(TFSyntaxGenContext* ctx, int64_t value) { tfGenAppend(ctx, tfGenNumber(value)); }

void tfGenAppendQuoted(TFSyntaxGenContext* ctx, const char16_t* text) {
    if (text == nullptr) return;
    tfGenAppend(ctx, zvshrLexEscaped(text));
}

// Goes through the C string, so the text ends at its first zero character.
void tfGenAppendQuoted(TFSyntaxGenContext* ctx, const std::u16string& text) { tfGenAppendQuoted(ctx, text.c_str()); }

std::u16string tfGenEscapeQuotes(const char16_t* text) { return text ? zvshrLexEscaped(text) : std::u16string(); }

// A null value becomes an empty text, and at most the first two values reach the message. The
// context keeps the whole message, while the caller's buffer may get a shortened one.
int tfGenFail(TFSyntaxGenContext* ctx, int16_t id, std::initializer_list<const char16_t*> values) {
    std::vector<TFMessageArg> args;
    for (const char16_t* v : values) args.emplace_back(v != nullptr ? v : u"");
    char16_t* message = nullptr;
    switch (args.size()) {
    case 0: message = tfFormatMessage(ctx->heap, ctx->work, id); break;
    case 1: message = tfFormatMessage(ctx->heap, ctx->work, id, {args[0]}); break;
    default: message = tfFormatMessage(ctx->heap, ctx->work, id, {args[0], args[1]}); break;
    }
    // Copied before the pool memory is released on the next line; a message that could not be made
    // leaves an empty text.
    ctx->lastMessage = message != nullptr ? message : u"";
    if (message != nullptr) zvshrPoolFree(ctx->heap, message);
    if (ctx->errorBuffer != nullptr) {
        // One place is reserved for the terminator, which copy() does not write itself.
        size_t n = std::min<size_t>(ctx->lastMessage.size(), TF_SYNTAX_ERROR_CHARS - 1);
        ctx->lastMessage.copy(ctx->errorBuffer, n);
        ctx->errorBuffer[n] = 0;
    }
    return 0;
}

// The items up to the print orientation are common to all styles. After them exactly one branch
// runs, and each branch must write the closing parenthesis itself. The order of the tests is a
// precedence: with processing 7 and two rows per detail, only rows_per_detail is written and the
// richtext items are not.
void tfGenWriteReportBlock(TFSyntaxGenContext* ctx) {
    auto num = [ctx](int64_t v) { tfGenAppendNumber(ctx, v); };
    tfGenAppend(ctx, u"release 11;\r\ntabulaform(units=");
    num(ctx->units);
    tfGenAppend(ctx, u" timer_interval=");
    num(ctx->timerInterval);
    tfGenAppend(ctx, u" color=");
    num(ctx->color);
    tfGenAppend(ctx, u" processing=");
    num(ctx->processing);
    tfGenAppend(ctx, u" print.margin.bottom=");
    num(ctx->marginBottom);
    tfGenAppend(ctx, u" print.margin.left=");
    num(ctx->marginLeft);
    tfGenAppend(ctx, u" print.margin.right=");
    num(ctx->marginRight);
    tfGenAppend(ctx, u" print.margin.top=");
    num(ctx->marginTop);
    tfGenAppend(ctx, u" print.preview.buttons=");
    tfGenAppend(ctx, yesNo(ctx->previewButtons));
    tfGenAppend(ctx, u" ");
    if (tfIsTreeStyle(ctx->processing)) tfGenAppend(ctx, u" hidegrayline=yes ");
    if (ctx->hasMessageTitle) {
        tfGenAppend(ctx, u" message.title=\"");
        tfGenAppendQuoted(ctx, ctx->messageTitle);
        tfGenAppend(ctx, u"\"");
    }
    if (ctx->rowResize > 0) {
        tfGenAppend(ctx, u" row.resize=");
        num(ctx->rowResize);
        tfGenAppend(ctx, u" ");
    }
    if (ctx->style == TF_GEN_STYLE_GRAPH || ctx->style == TF_GEN_STYLE_OLE) tfGenAppend(ctx, u" print.orientation=1 ");
    if (ctx->processing == 2) {
        tfGenAppend(ctx, u" label.columns=");
        // Zero means that no count was set, and is written as one column; the rows below are
        // treated the same way.
        num(ctx->labelColumns == 0 ? 1 : ctx->labelColumns);
        tfGenAppend(ctx, u" label.columns.spacing=");
        num(ctx->labelColumnsSpacing);
        tfGenAppend(ctx, u" label.ellipse_height=");
        num(ctx->labelEllipseHeight);
        tfGenAppend(ctx, u" label.ellipse_width=");
        num(ctx->labelEllipseWidth);
        tfGenAppend(ctx, u" label.height=");
        num(ctx->labelHeight);
        tfGenAppend(ctx, u" label.rows=");
        num(ctx->labelRows == 0 ? 1 : ctx->labelRows);
        tfGenAppend(ctx, u" label.rows.spacing=");
        num(ctx->labelRowsSpacing);
        tfGenAppend(ctx, u" label.shape=");
        // A shape that was not set falls back to the rounded rectangle; a given one is written
        // without quotes.
        tfGenAppend(ctx, ctx->labelShape.empty() ? u"roundrectangle" : ctx->labelShape.c_str());
        tfGenAppend(ctx, u" label.sheet=");
        tfGenAppend(ctx, yesNo(ctx->labelSheet));
        tfGenAppend(ctx, u" label.topdown=");
        tfGenAppend(ctx, yesNo(ctx->labelTopDown));
        tfGenAppend(ctx, u" label.width=");
        num(ctx->labelWidth);
        if (ctx->hasLabelName) {
            tfGenAppend(ctx, u" label.name=\"");
            tfGenAppendQuoted(ctx, ctx->labelName);
            tfGenAppend(ctx, u"\")");
        } else {
            tfGenAppend(ctx, u" label.name=\" \")");
        }
    } else if (ctx->crosstabDynamic) {
        // The dynamic switch matters only to a crosstab; for other processing codes this branch
        // merely closes the block.
        tfGenAppend(ctx, tfIsCrosstabStyle(ctx->processing) ? u" crosstab.dynamic= yes)" : u")");
    } else if (ctx->rowsPerDetail != 1) {
        tfGenAppend(ctx, u" rows_per_detail=");
        num(ctx->rowsPerDetail);
        tfGenAppend(ctx, u")");
    } else if (ctx->processing == 7) {
        const TFGenRichText& r = ctx->richText;
        // The words carry their leading blank and equals sign, so the loop adds nothing but yes or
        // no.
        const std::pair<const char16_t*, bool> switches[] = {
            {u" richtext.headerfooter=", r.headerFooter},
            {u" richtext.wordwrap=", r.wordWrap},
            {u" richtext.popmenu=", r.popMenu},
            {u" richtext.displayonly=", r.displayOnly},
            {u" richtext.rulerbar=", r.rulerBar},
            {u" richtext.tabbar=", r.tabBar},
            {u" richtext.toolbar=", r.toolBar},
            {u" richtext.pictureframe=", r.pictureFrame},
            {u" richtext.inputfieldnamesvisible=", r.inputFieldNamesVisible},
            {u" richtext.inputfieldsvisible=", r.inputFieldsVisible},
            {u" richtext.tabsvisible=", r.tabsVisible},
            {u" richtext.returnsvisible=", r.returnsVisible},
            {u" richtext.spacesvisible=", r.spacesVisible},
        };
        for (const auto& [word, on] : switches) {
            tfGenAppend(ctx, word);
            tfGenAppend(ctx, yesNo(on));
        }
        tfGenAppend(ctx, u" richtext.inputfieldbackcolor=");
        num(r.inputFieldBackColor);
        tfGenAppend(ctx, u" richtext.backcolor=");
        num(r.backColor);
        tfGenAppend(ctx, u" richtext.initialfile=\"");
        // Without a file the quotes stay empty, but the item itself is still written.
        if (r.hasInitialFile) tfGenAppendQuoted(ctx, r.initialFile);
        tfGenAppend(ctx, u"\")");
    } else {
        tfGenAppend(ctx, u")");
    }
}

void tfGenWriteHtmlTableBlock(TFSyntaxGenContext* ctx) {
    // Starts with its own line break because the report block ends without one.
    tfGenAppend(ctx, u"\r\nhtmltable(border=\"");
    tfGenAppendNumber(ctx, ctx->htmlBorder);
    tfGenAppend(ctx, u"\" cellpadding=\"");
    tfGenAppendNumber(ctx, ctx->htmlCellPadding);
    tfGenAppend(ctx, u"\" cellspacing=\"");
    tfGenAppendNumber(ctx, ctx->htmlCellSpacing);
    tfGenAppend(ctx, u"\" generatecss=\"");
    tfGenAppend(ctx, yesNo(ctx->htmlGenerateCss));
    tfGenAppend(ctx, u"\" nowrap=\"");
    tfGenAppend(ctx, yesNo(ctx->htmlNoWrap));
    tfGenAppend(ctx, u"\")");
}

// Every product and sum is a signed 32-bit value, as the definition's coordinates are.
int32_t tfGenUnitsToPixelsX(const TFSyntaxGenContext* ctx, int32_t v) {
    // Units 2 has 1000 to the inch and units 3 has 2540; the default has 3072 / 7 to the inch
    // horizontally and 384 vertically. The arithmetic is done unsigned so that an overflow wraps
    // instead of being undefined, then cast back so that the division is signed.
    int32_t d = ctx->dpiX;
    switch (ctx->units) {
    case 1: return v;
    case 2: return int32_t(uint32_t(d) * uint32_t(v) + 499u) / 1000;
    case 3: return int32_t(uint32_t(d) * uint32_t(v) + 1269u) / 2540;
    // 1536 is half the divisor, added with the sign of v to round to the nearest pixel. At 96 dpi,
    // 100 units give (67200 + 1536) / 3072 = 22.
    default: return int32_t(uint32_t(d) * uint32_t(v) * 7u + uint32_t(sign(v) * 1536)) / 3072;
    }
}

int32_t tfGenUnitsToPixelsY(const TFSyntaxGenContext* ctx, int32_t v) {
    int32_t d = ctx->dpiY;
    switch (ctx->units) {
    case 1: return v;
    case 2: return int32_t(uint32_t(d) * uint32_t(v) + 499u) / 1000;
    case 3: return int32_t(uint32_t(d) * uint32_t(v) + 1269u) / 2540;
    // Half the divisor again: 50 units at 96 dpi give (4800 + 192) / 384 = 13 pixels.
    default: return int32_t(uint32_t(d) * uint32_t(v) + uint32_t(sign(v) * 192)) / 384;
    }
}

// The way back does not always return the starting value, since pixels are coarser than units: in
// the default units at 96 dpi, 100 becomes 22 pixels and those become 101.
int32_t tfGenPixelsToUnitsX(const TFSyntaxGenContext* ctx, int32_t p) {
    int32_t d = ctx->dpiX;
    switch (ctx->units) {
    case 1: return p;
    // No rounding term here, so the result is cut off: 10 pixels at 96 dpi give 10000 / 96 = 104.
    case 2: return int32_t(uint32_t(p) * 1000u) / d;
    case 3: return int32_t(uint32_t(p) * 2540u) / d;
    default: return int32_t(uint32_t(p) * 6144u + uint32_t(sign(p) * 7 * d)) / (14 * d);
    }
}

int32_t tfGenPixelsToUnitsY(const TFSyntaxGenContext* ctx, int32_t p) {
    int32_t d = ctx->dpiY;
    switch (ctx->units) {
    case 1: return p;
    case 2: return int32_t(uint32_t(p) * 1000u) / d;
    case 3: return int32_t(uint32_t(p) * 2540u) / d;
    // The fraction 384 / d is doubled to make room for a rounding term of d: 13 pixels at 96 dpi
    // give (9984 + 96) / 192 = 52.
    default: return int32_t(uint32_t(p) * 768u + uint32_t(sign(p) * d)) / (2 * d);
    }
}

int32_t tfGenMulDiv(int32_t number, int32_t numerator, int32_t denominator) {
    // MulDiv keeps a 64-bit product and rounds to the nearest whole number; it answers -1 for a
    // zero denominator or a result that does not fit.
    return MulDiv(number, numerator, denominator);
}

void tfGenReadScreen(TFSyntaxGenContext* ctx) {
    // The fallbacks are set first, so every early return below leaves a complete set of metrics.
    // The character size and resolution are replaced together, and only once the text metrics were
    // read.
    ctx->screen = false;
    ctx->screenCharHeight = 10;
    ctx->screenCharWidth = 16;
    ctx->dpiX = ctx->dpiY = 96;
    if (!gUseScreen) return;
    HDC dc = GetDC(nullptr);
    if (dc == nullptr) return;
    TEXTMETRICW tm{};
    if (GetTextMetricsW(dc, &tm)) {
        ctx->screen = true;
        ctx->screenCharHeight = tm.tmHeight;
        ctx->screenCharWidth = tm.tmAveCharWidth;
        ctx->dpiX = GetDeviceCaps(dc, LOGPIXELSX);
        ctx->dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    }
    ReleaseDC(nullptr, dc);
}

// Run it after tfGenReadScreen and once the units are known, because the heights are scaled with
// both.
void tfGenSetupFonts(TFSyntaxGenContext* ctx, bool label) {
    const LOGFONTW& heading = label ? ctx->catalogLabelFont : ctx->catalogHeadingFont;
    using Pair = std::pair<TFGenFont*, const LOGFONTW*>;
    for (auto [font, catalog] : {Pair{&ctx->columnFont, &ctx->catalogDataFont}, Pair{&ctx->headingFont, &heading}}) {
        // Height 0 means the catalogue has no such font. In query style a font that already has a
        // face name keeps it; otherwise the catalogue's font replaces the style's.
        if (catalog->lfHeight == 0 || (ctx->queryStyle && font->font.lfFaceName[0] != 0)) continue;
        font->font = *catalog;
        const int32_t h = catalog->lfHeight;
        // Both forms become the pixel heights that setupFont expects. Points scale by the
        // resolution: -9 at 96 dpi gives -12. Positive heights count 64ths of the screen's
        // character height: 64 with a character height of 16 gives 64 * 16 * 2 / 128 = 16. The
        // product is 64 bits wide to avoid overflow.
        font->font.lfHeight =
            h < 0 ? -tfGenMulDiv(-h, ctx->dpiY, 72) : int32_t(int64_t(h) * ctx->screenCharHeight * 2 / 128);
    }
    setupFont(ctx, ctx->columnFont);
    setupFont(ctx, ctx->headingFont);
}

void tfGenMeasureText(const TFSyntaxGenContext* ctx, const char16_t* text, bool columnFont, int32_t* height,
                      int32_t* width) {
    tfGenMeasureTextIn(ctx, columnFont ? ctx->columnFont : ctx->headingFont, text, height, width);
}

// Unlike setupFont, this leaves the same pixel values in both `font` and `device`. A missing text
// reads as 0, and the colours and border of `out` are not touched.
void tfGenFontFromDesc(const TFSyntaxGenContext* ctx, const TFSyntaxDescFont& d, TFGenFont& out) {
    auto number = [](const char16_t* text) { return text != nullptr ? tfGenTextNumber(text) : 0; };
    // Only the first character counts: null, empty and anything starting with 0 are off, all else
    // is on.
    auto on = [](const char16_t* text) { return text != nullptr && *text != 0 && *text != u'0'; };
    LOGFONTW& f = out.device;
    f = {};
    // Only the low 16 bits are kept and read as signed, so 65526 is the same as -10: ten points,
    // which at 96 dpi make a height of -13.
    const int16_t h = int16_t(number(d.height) & 0xFFFF);
    f.lfHeight = h >= 0 ? h * ctx->screenCharHeight * 2 / 128 : -tfGenMulDiv(-h, ctx->dpiY, 72);
    const int32_t width = number(d.width);
    f.lfWidth = width != 0 ? tfGenUnitsToPixelsX(ctx, width) : 0;
    f.lfWeight = number(d.weight);
    f.lfItalic = on(d.italic) ? 1 : 0;
    f.lfUnderline = on(d.underline) ? 1 : 0;
    f.lfCharSet = BYTE(number(d.charset));
    const int32_t pitch = number(d.pitch), family = number(d.family);
    // The family number moves into the high four bits, where GDI keeps it: 2 becomes 0x20, which
    // is FF_SWISS. Numbers outside 1 to 5 leave the family open.
    f.lfPitchAndFamily = BYTE((pitch == 1 ? FIXED_PITCH : pitch == 2 ? VARIABLE_PITCH : 0) |
                              (family >= 1 && family <= 5 ? family << 4 : 0));
    // Longer names are cut so that the last place keeps the zero from the reset above.
    for (size_t i = 0; d.face != nullptr && d.face[i] != 0 && i + 1 < LF_FACESIZE; ++i) f.lfFaceName[i] = d.face[i];
    out.font = f;
    measureFont(ctx, out);
}

// The font must have been through measureFont before, because the height is taken from its stored
// line height and not measured here.
void tfGenMeasureTextIn(const TFSyntaxGenContext* ctx, const TFGenFont& f, const char16_t* text, int32_t* height,
                        int32_t* width) {
    HDC dc = ctx->screen ? GetDC(nullptr) : nullptr;
    HFONT font = dc != nullptr ? CreateFontIndirectW(&f.device) : nullptr;
    HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
    // Starting at one line gives a null or empty text the height of a line and a width of 0.
    int32_t lines = 1, line = 0, widest = 0;
    for (const char16_t* p = text; p && *p; ++p) {
        // The carriage return alone starts a new line and the line feed is skipped, so a pair
        // counts once. Without a screen, "ab", a pair and "c" make two lines with a widest line of
        // 12 pixels.
        if (*p == u'\r') {
            ++lines;
            line = 0;
            continue;
        }
        if (*p == u'\n') continue;
        // Characters are measured one at a time and added up; without a device context each counts
        // as 6 pixels.
        SIZE size{6, 0};
        if (dc != nullptr) GetTextExtentPoint32W(dc, p, 1, &size);
        line += size.cx;
        widest = std::max(widest, line);
    }
    // The old font goes back first, since a selected font must not be deleted.
    if (font != nullptr) {
        SelectObject(dc, old);
        DeleteObject(font);
    }
    if (dc != nullptr) ReleaseDC(nullptr, dc);
    *width = tfGenPixelsToUnitsX(ctx, widest);
    *height = tfGenPixelsToUnitsY(ctx, f.lineHeight * lines);
}
