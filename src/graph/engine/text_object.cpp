/*
 * Graph texts (text_object.h): formats, display attributes, measuring, sizing,
 * fitting and the preparation of a context for drawing.
 */
#include "graph/engine/text_object.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/message_lookup.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/text_escapes.h"
#include "host/shr/display_format.h"
#include "host/shr/settings.h"
#include "platform/gdi.h"

namespace {

// Turns a text with its font, format and alignment into a compiled format, pixel sizes and a
// prepared drawing context. A format is compiled for the present data type when it is set or on
// first use, and the result is kept for later calls. Measuring decodes the escapes and takes
// character widths from a record kept for the drawn font; sizing, fitting and anchoring build on
// it and account for the font's rotation. Drawing belongs between BeginDraw and EndDraw, which
// share one saved state.
constexpr double kRadians = 0.01745328888888889;
constexpr uint32_t kCompiledCapacity = 512;

// Fonts are copied byte for byte between the attribute record and a LOGFONTW, so size and field
// positions must agree.
static_assert(sizeof(BGRLogFont) == sizeof(LOGFONTW));
static_assert(offsetof(BGRLogFont, lfFaceName) == offsetof(LOGFONTW, lfFaceName));
static_assert(offsetof(BGRLogFont, lfPitchAndFamily) == offsetof(LOGFONTW, lfPitchAndFamily));

// What one text's drawing changed in its context, between BeginDraw and EndDraw.
struct DrawState {
    HFONT font = nullptr;
    HGDIOBJ oldFont = nullptr;
    COLORREF oldText = 0, oldBack = 0;
    int oldMode = 0;
    bool modeChanged = false;
    UINT oldAlign = 0;
};
// One record serves all texts: a second BeginDraw before EndDraw would overwrite the values saved
// by the first.
DrawState gDraw;

bool equalsIgnoringCase(const char16_t* a, const char16_t* b) {
    for (;; ++a, ++b) {
        char16_t x = *a >= 'A' && *a <= 'Z' ? char16_t(*a + 32) : *a;
        char16_t y = *b >= 'A' && *b <= 'Z' ? char16_t(*b + 32) : *b;
        if (x != y) return false;
        if (!x) return true;
    }
}

// "[General]" compiles as "[TIME]" for the time type and "[TIME]" as "[General]" for
// the others.
const char16_t* formatForType(const char16_t* format, int32_t type) {
    if (type == 5 && equalsIgnoringCase(format, u"[general]")) return u"[TIME]";
    if (type != 5 && equalsIgnoringCase(format, u"[time]")) return u"[General]";
    return format;
}

bool compileFormat(char16_t* out, const char16_t* format, int32_t type) {
    if (type < 0 || type > 5) return false;
    // Types 0 and 1 share the text kind; 2 to 5 are passed on as their own kind.
    const int kind = type <= 1 ? ZV_FORMAT_KIND_TEXT : type;
    return zvshrFormatCompile(out, formatForType(format, type), kCompiledCapacity, kind, ZV_FORMAT_MODE_DISPLAY,
                              nullptr, 0) == ZV_FORMAT_OK;
}

const char16_t* defaultFormat() {
    static char16_t text[33] = {};
    // Loaded on the first call; as long as the text stays empty, each call tries again.
    if (!text[0]) tfLoadString(5191, text, 33);
    return text;
}

// For values from 0 up only, since the cast truncates toward 0: 2.5 gives 3, but -2.7 would give
// -2.
int32_t roundHalf(double v) { return int32_t(v + 0.5); }

// The width of one character by its own code; a surrogate pair counts once and
// moves `i` past its second half.
int32_t characterWidth(HDC dc, const std::u16string& text, size_t& i, const int* latin) {
    const char16_t c = text[i];
    if (c < 256) return latin[c];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.data() + i, 2, &size);
        ++i;
        return size.cx;
    }
    int width = 0;
    GetCharWidth32W(dc, c, c, &width);
    return width;
}

// The font a text is drawn in: the rotation normalised, the orientation following
// it unless kept.
LOGFONTW DrawnFont(const LOGFONTW& font, bool keepOrientation) {
    LOGFONTW f = font;
    // Without this, rotations of -900 and 2700 would look like different fonts to the comparison
    // in CurrentMeasures.
    f.lfEscapement = BGRNormaliseRotation(f.lfEscapement);
    if (!keepOrientation) f.lfOrientation = f.lfEscapement;
    // 7 is OUT_TT_ONLY_PRECIS: TrueType fonts can be rotated, which raster fonts in general
    // cannot.
    f.lfOutPrecision = f.lfEscapement ? 7 : 0;
    return f;
}

// The text's font selected into a context for the time of one measure, only when a
// character past the first 256 must be asked of the context.
class FontInContext {
public:
    FontInContext(HDC dc, const std::u16string& text, const LOGFONTW& font) : dc_(dc) {
        if (std::none_of(text.begin(), text.end(), [](char16_t c) { return c >= 256; })) return;
        const LOGFONTW drawn = DrawnFont(font, false);
        made_ = CreateFontIndirectW(&drawn);
        old_ = made_ ? SelectObject(dc, made_) : nullptr;
        // Also set when the font was made but could not be selected; the destructor then deletes
        // it without restoring another.
        failed_ = !old_;
    }
    ~FontInContext() {
        if (old_) SelectObject(dc_, old_);
        if (made_) DeleteObject(made_);
    }
    // A copy would restore and delete the same font twice.
    FontInContext(const FontInContext&) = delete;
    FontInContext& operator=(const FontInContext&) = delete;
    bool Ready() const { return !failed_; }

private:
    HDC dc_;
    HFONT made_ = nullptr;
    HGDIOBJ old_ = nullptr;
    bool failed_ = false;
};

}  // namespace

// Built on the first call and handed out by reference, so a change through it reaches texts made
// afterwards but not those that have already copied the font.
LOGFONTW& BGRDefaultFont() {
    static LOGFONTW font = [] {
        LOGFONTW f{};
        f.lfWeight = FW_NORMAL;
        f.lfOutPrecision = 3;
        f.lfClipPrecision = 0x30;
        f.lfQuality = 2;
        f.lfPitchAndFamily = 0x26;
        char16_t face[65] = {};
        tfLoadString(5192, face, 65);
        char16_t setting[65] = {};
        zvshrGetProfileString(u"Graph", u"FontName", face, setting, 65);
        // One character less than the field holds: the zeroed last element stays as the terminator
        // when the setting has 31 characters or more.
        std::memcpy(f.lfFaceName, setting, sizeof(char16_t) * (LF_FACESIZE - 1));
        return f;
    }();
    return font;
}

// Builds the flags for SetTextAlign: 6 is TA_CENTER, 2 TA_RIGHT, 8 TA_BOTTOM and 24 TA_BASELINE.
// Other arguments add nothing, which means left and top.
uint32_t BGRTextAlignFlags(int32_t horizontal, int32_t vertical) {
    uint32_t flags = 0;
    if (horizontal == 1) flags |= 6;
    else if (horizontal == 2) flags |= 2;
    if (vertical == 1) flags |= 8;
    else if (vertical == 2) flags |= 24;
    return flags;
}

int32_t BGRNormaliseRotation(int32_t tenths) {
    // The remainder keeps its sign: -900 stays -900 and becomes 2700 below, while 3600 becomes 0.
    int32_t r = tenths % 3600;
    return r < 0 ? r + 3600 : r;
}

int32_t BGRRotationNameId(int32_t tenths) {
    const int32_t a = BGRNormaliseRotation(tenths);
    if (a == 0) return 5300;
    // The order of the tests sets the ranges: 1 to 450, 451 to 1800, 3150 to 3599, and 1801 to
    // 3149 for what is left.
    if (a <= 450) return 5301;
    if (a <= 1800) return 5302;
    if (a >= 3150) return 5303;
    return 5304;
}

// Uses the default format of the string table, not that of a text object; the buffer is left empty
// when it does not compile.
void BGRFormatNumberGeneral(char16_t* buffer, int32_t capacity, double value) {
    char16_t compiled[kCompiledCapacity] = {};
    buffer[0] = 0;
    if (capacity < 1 || zvshrFormatCompile(compiled, defaultFormat(), kCompiledCapacity, ZV_FORMAT_KIND_NUMBER,
                                           ZV_FORMAT_MODE_DISPLAY, nullptr, 0) != ZV_FORMAT_OK)
        return;
    zvshrFormatNumber(buffer, uint32_t(capacity - 1), compiled, value, 0, nullptr);
}

// Takes copies of the default font and format, so later changes to this text do not reach the
// shared defaults.
BGRText::BGRText(BGRPlace place, BGRPainterContext* painter, BGRFillStyle* style)
    : BGRStyledObject(place, painter, style),
      font(static_cast<LOGFONTW*>(Alloc(sizeof(LOGFONTW)))),
      format(Make<BGRString>(defaultFormat())),
      expression(Make<BGRString>(u"")) {
    *font = BGRDefaultFont();
}

void BGRText::Destroy(int flag) {
    Free(font);
    Free(measures);
    measures = nullptr;
    Free(compiled);
    bgrDestroy(format);
    bgrDestroy(expression);
    font = nullptr;
    compiled = nullptr;
    format = expression = nullptr;
    BGRStyledObject::Destroy(flag);
}

// The compiled format and the measures are not carried over; the copy makes its own when they are
// needed. It borrows the style passed in, which must therefore outlive that use.
BGRText* BGRText::CopyInto(BGRPlace place, BGRPainterContext* painterContext, BGRFillStyle* style) const {
    BGRText* copy = MakeIn<BGRText>(place, painterContext, style);
    *copy->font = *font;
    copy->horizontalAlignment = horizontalAlignment;
    copy->verticalAlignment = verticalAlignment;
    copy->autosize = autosize;
    copy->textColour = textColour;
    copy->dataType = dataType;
    copy->format->Assign(format->Raw());
    copy->expression->Assign(expression->Raw());
    return copy;
}

void BGRText::GetDisplayAttributes(BGRDisplayAttributes* record) {
    std::memset(record, 0, sizeof *record);
    record->colour = Colour(0);
    record->backgroundColour = Colour(1);
    record->fillPattern = int16_t(Pattern());
    record->autosize = autosize;
    record->horizontalAlignment = horizontalAlignment;
    std::memcpy(&record->font, font, sizeof(LOGFONTW));
    // The height of an autosized text depends on its box, so 0 is reported instead of the last
    // computed height.
    if (autosize) record->font.lfHeight = 0;
    // These point into the text's own holders and go stale when the format or expression is
    // changed or the text is destroyed.
    record->format = format->Text();
    record->expression = expression->Text();
}

int32_t BGRText::SetDisplayAttributes(const BGRDisplayAttributes* record, int32_t type) {
    horizontalAlignment = record->horizontalAlignment >= 0 && record->horizontalAlignment <= 2
                              ? record->horizontalAlignment
                              : 0;
    autosize = record->autosize;
    std::memcpy(font, &record->font, sizeof(LOGFONTW));
    int32_t answer = 0;
    // A format that does not compile is only reported: the other attributes are still applied. An
    // answer of 1, for an unchanged format, counts as success.
    if (record->format && SetFormat(record->format, type, true) == -2) answer = -2;
    if (record->expression && !expression->Equals(record->expression)) expression->Assign(record->expression);
    SetColour(0, record->colour);
    SetColour(1, record->backgroundColour);
    SetPattern(record->fillPattern);
    return answer;
}

// Compiles into a local buffer first, so the format text and dataType survive a failure. Type 0
// stands for the present type. Answers 0 when set, 1 when nothing differs, -1 without a format and
// -2 when it does not compile. Without `keep` only the compiled form and the type change, and the
// format text stays.
int32_t BGRText::SetFormat(const char16_t* newFormat, int32_t type, bool keep) {
    if (!newFormat) return -1;
    if (type == 0) type = dataType;
    if (type == dataType && format->Equals(newFormat)) return 1;
    char16_t buffer[kCompiledCapacity] = {};
    if (!compileFormat(buffer, newFormat, type)) {
        // With the compiled form dropped, the next CompiledFormat goes back to the format text
        // that was kept.
        Free(compiled);
        compiled = nullptr;
        compiledType = -1;
        return -2;
    }
    if (!compiled) compiled = static_cast<char16_t*>(Alloc(kCompiledCapacity * sizeof(char16_t)));
    std::memcpy(compiled, buffer, sizeof buffer);
    compiledType = type;
    dataType = type;
    if (keep) format->Assign(newFormat);
    return 0;
}

// Takes the format and type without compiling them; a format that does not compile shows only
// later, when CompiledFormat answers null.
void BGRText::AdoptFormat(const char16_t* newFormat, int32_t type) {
    if (type == dataType && format->Equals(newFormat)) return;
    dataType = type;
    compiledType = -1;
    format->Assign(newFormat);
}

// Compiles into a throwaway buffer, so neither the format nor the compiled form of this text
// changes.
bool BGRText::CheckFormat(const char16_t* candidate, int32_t type) const {
    if (!candidate) return false;
    char16_t buffer[kCompiledCapacity] = {};
    return compileFormat(buffer, candidate, type == 0 ? dataType : type);
}

const char16_t* BGRText::CompiledFormat() {
    // A form compiled for another type is out of date. The -1 set elsewhere equals no type that
    // compileFormat accepts, so it forces a new compilation.
    if (compiled && compiledType == dataType) return compiled;
    if (format->Empty()) format->Assign(defaultFormat());
    char16_t buffer[kCompiledCapacity] = {};
    if (!compileFormat(buffer, format->Raw(), dataType)) return nullptr;
    if (!compiled) compiled = static_cast<char16_t*>(Alloc(kCompiledCapacity * sizeof(char16_t)));
    std::memcpy(compiled, buffer, sizeof buffer);
    compiledType = dataType;
    return compiled;
}

void BGRText::SetDataType(int32_t type) {
    if (type == dataType) return;
    const char16_t* current = format->Text();
    const char16_t* next = type == 5 && equalsIgnoringCase(current, u"[general]") ? u"[TIME]"
                           : type != 5 && equalsIgnoringCase(current, u"[time]") ? u"[General]"
                                                                                  : nullptr;
    // Copied because `current` points into the holder that SetFormat may rewrite.
    std::u16string kept = next ? next : current;
    dataType = type;
    Free(compiled);
    compiled = nullptr;
    compiledType = -1;
    // dataType already holds the new type here. With an unswapped format SetFormat therefore
    // answers 1 and compiling waits for CompiledFormat; a swapped one, such as [General] to
    // [TIME], is compiled now.
    SetFormat(kept.c_str(), type, true);
}

int32_t BGRText::LineCount(const char16_t* text) {
    int32_t lines = 1;
    // Counted after decoding, so a~nb has two lines; a null or empty text has one.
    for (char16_t c : BGRDecodeEscapes(text))
        if (c == '\n') ++lines;
    return lines;
}

int32_t BGRText::Rotation() const { return BGRNormaliseRotation(font->lfEscapement); }

// The caller must delete the font.
HFONT BGRText::MakeFont(bool keepOrientation) const {
    const LOGFONTW f = DrawnFont(*font, keepOrientation);
    return CreateFontIndirectW(&f);
}

int32_t BGRText::LineHeight(HDC dc) {
    int32_t failure = 0;
    if (const Measures* m = CurrentMeasures(dc, &failure)) return m->lineHeight;
    // When the measures cannot be had, the height is still read straight from the context.
    HFONT made = MakeFont(false);
    HGDIOBJ old = made ? SelectObject(dc, made) : nullptr;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (old) SelectObject(dc, old);
    if (made) DeleteObject(made);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

// Answers the widths of the first 256 characters and the line height, measured again only when the
// drawn font differs in some byte from the recorded one. On failure it answers null and sets -1
// when no font could be made, -2 when the widths could not be read and -3 when the context is
// unusable.
const BGRText::Measures* BGRText::CurrentMeasures(HDC dc, int32_t* failure) {
    const LOGFONTW wanted = DrawnFont(*font, false);
    const DWORD kind = GetObjectType(reinterpret_cast<HGDIOBJ>(dc));
    if (kind != OBJ_DC && kind != OBJ_MEMDC && kind != OBJ_METADC && kind != OBJ_ENHMETADC) {
        *failure = -3;
        return nullptr;
    }
    if (measures && std::memcmp(&measures->font, &wanted, sizeof wanted) == 0) return measures;
    HFONT made = CreateFontIndirectW(&wanted);
    if (!made) {
        *failure = -1;
        return nullptr;
    }
    HGDIOBJ old = SelectObject(dc, made);
    if (!measures) measures = static_cast<Measures*>(Alloc(sizeof(Measures)));
    const bool measured = old && GetCharWidth32W(dc, 0, 255, measures->latin);
    TEXTMETRICW metrics{};
    if (measured) GetTextMetricsW(dc, &metrics);
    if (old) SelectObject(dc, old);
    DeleteObject(made);
    if (!measured) {
        // A half-filled record must never answer for this font.
        Free(measures);
        measures = nullptr;
        *failure = old ? -2 : -3;
        return nullptr;
    }
    measures->font = wanted;
    measures->lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    return measures;
}

int32_t BGRText::Measure(HDC dc, const char16_t* text, int32_t* width, int32_t* height) {
    *width = *height = 0;
    if (!text || !*text) return 1;
    int32_t failure = 0;
    const Measures* m = CurrentMeasures(dc, &failure);
    if (!m) return failure == -2 ? -2 : -1;
    const std::u16string decoded = BGRDecodeEscapes(text);
    FontInContext selected(dc, decoded, *font);
    if (!selected.Ready()) return -1;
    int32_t widest = 0, line = 0, lines = 1;
    for (size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        if (decoded[i] == '\r') continue;
        line += characterWidth(dc, decoded, i, m->latin);
    }
    widest = std::max(widest, line);
    *width = widest;
    *height = m->lineHeight * lines;
    return 0;
}

int32_t BGRText::RotatedExtent(HDC dc, const char16_t* text, int32_t* width, int32_t* height) {
    int32_t w = 0, h = 0;
    const int32_t measured = Measure(dc, text, &w, &h);
    *width = *height = 0;
    // The 1 of an empty text is passed on too, with a size of 0 by 0, so a test for below 0 does
    // not catch it.
    if (measured != 0) return measured;
    BGRRotatedSize(w, h, Rotation(), width, height);
    return 0;
}

// Gives the upright box around a rotated text by adding the rounded shares of both sides: 100 by
// 20 at 450 becomes 71 + 14 = 85 each way.
void BGRRotatedSize(int32_t w, int32_t h, int32_t rotation, int32_t* width, int32_t* height) {
    const int32_t r = BGRNormaliseRotation(rotation);
    // Quarter turns only swap or keep the sides, so they are taken exactly, without sines and
    // cosines.
    if (r == 0 || r == 1800) {
        *width = w;
        *height = h;
    } else if (r == 900 || r == 2700) {
        *width = h;
        *height = w;
    } else {
        const double a = r * 0.1 * kRadians, b = (r * 0.1 + 90) * kRadians;
        *width = roundHalf(std::fabs(w * std::cos(a))) + roundHalf(std::fabs(h * std::cos(b)));
        *height = roundHalf(std::fabs(w * std::sin(a))) + roundHalf(std::fabs(h * std::sin(b)));
    }
}

// Scales the present font height by the tighter of the two ratios: one line of 200 by 40 in a box
// of 100 by 30 gives min(0.5, 0.75) = 0.5, so a height of -24 becomes -12. The changed font makes
// the next measuring refill its record. Answers -1 when not autosized, -2 for an empty box and -3
// when there is nothing to measure.
int32_t BGRText::AutoSize(HDC dc, const char16_t* text, int32_t boxWidth, int32_t boxHeight) {
    if (!autosize) return -1;
    if (boxWidth <= 0 || boxHeight <= 0) return -2;
    if (!text || !*text) return -3;
    int32_t w = 0, h = 0;
    if (RotatedExtent(dc, text, &w, &h) < 0) return -3;
    // A text of line feeds only, or a font of height 0, has no extent to scale by.
    if (w <= 0 || h <= 0) return -3;
    double s = std::min(double(boxWidth) / w, double(boxHeight) / h);
    const int32_t lines = LineCount(text);
    if (lines > 1 && s < 0.5) s *= lines;
    font->lfHeight = int32_t(font->lfHeight * s);
    return 0;
}

// Replaces `text` with the part of its first line that fits the box along the text's direction.
// The result is already decoded; on failure `text` stays as it was.
int32_t BGRText::FitText(HDC dc, const RECT& box, std::u16string& text) {
    const int32_t r = Rotation();
    double room;
    if (r == 0 || r == 1800) {
        room = box.right - box.left;
    } else if (r == 900 || r == 2700) {
        room = box.bottom - box.top;
    } else {
        // The chord of the box through its centre along the text's direction.
        const double a = r * 0.1 * kRadians;
        const double c = std::fabs(std::cos(a)) < 1e-5 ? 0 : std::fabs(std::cos(a));
        const double s = std::fabs(std::sin(a)) < 1e-5 ? 0 : std::fabs(std::sin(a));
        const double halfW = (box.right - box.left) / 2.0, halfH = (box.bottom - box.top) / 2.0;
        double half = 1e300;
        if (c > 0) half = std::min(half, halfW / c);
        // At 450 in a box of 100 by 40 the nearer edge decides: min(50, 20) / 0.7071 = 28.3, so
        // the room is about 56.6.
        if (s > 0) half = std::min(half, halfH / s);
        room = 2 * half;
    }
    int32_t failure = 0;
    const Measures* m = CurrentMeasures(dc, &failure);
    if (!m) return failure == -1 ? -2 : -3;
    const std::u16string decoded = BGRDecodeEscapes(text.c_str());
    FontInContext selected(dc, decoded, *font);
    if (!selected.Ready()) return -2;
    std::u16string fitted;
    double used = 0;
    for (size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == '\n' || decoded[i] == '\r') break;
        // characterWidth moves `i` past the second half of a surrogate pair, so `start` lets both
        // halves be kept or dropped together.
        const size_t start = i;
        used += characterWidth(dc, decoded, i, m->latin);
        if (used > room) break;
        fitted.append(decoded, start, i - start + 1);
    }
    text = fitted;
    return 0;
}

// Finds the point to draw at, to be used with the matching alignment flags. For an unrotated text
// 12 high in the box 0, 0, 100, 40, y is 21 - 6 = 15, or 27 with vertical alignment 1. Answers 1
// for an empty text and -2 when measuring fails, leaving x and y untouched.
int32_t BGRText::Anchor(HDC dc, const char16_t* text, const RECT& box, int32_t* x, int32_t* y) {
    if (!text || !*text) return 1;
    int32_t w = 0, h = 0;
    if (Measure(dc, text, &w, &h) < 0) return -2;
    double dx;
    int32_t baseX;
    if (horizontalAlignment == 0) {
        dx = -w / 2;
        baseX = box.left + 1;
    } else if (horizontalAlignment == 2) {
        dx = w / 2;
        baseX = box.right - 1;
    } else {
        dx = 0;
        baseX = (box.left + box.right) / 2;
    }
    double dy = h / 2;
    if (verticalAlignment == 1) dy = -dy;
    const int32_t baseY = (box.top + box.bottom) / 2 + 1;
    const int32_t r = Rotation();
    // Unrotated, the horizontal alignment flag places the text by itself, so dx is not used.
    if (r == 0) {
        *x = baseX;
        *y = int32_t(baseY - dy);
    } else {
        // GDI angles run counterclockwise while y grows downwards here, so the vertical share is
        // subtracted.
        const double a = r * 0.1 * kRadians;
        *x = baseX + int32_t(dx * std::cos(a) - dy * std::sin(a));
        *y = baseY - int32_t(dx * std::sin(a) + dy * std::cos(a));
    }
    return 0;
}

POINT BGRText::MultiLineOffset(int32_t x, int32_t y, int32_t lines, int32_t lineHeight) const {
    // The first line needs no room: 3 lines of height 12 give 24, and a single line leaves the
    // point where it is.
    const double distance = double(lines - 1) * lineHeight;
    const int32_t r = Rotation();
    if (r == 0) return POINT{x, int32_t(y + distance)};
    // A further 270 degrees points to the lower side of the text: at 900 the sum is 360, so the
    // offset goes to the right.
    const double a = (r * 0.1 + 270) * kRadians;
    return POINT{x + int32_t(std::cos(a) * distance), y - int32_t(std::sin(a) * distance)};
}

// Records what it changes in the context so that EndDraw can put it back. An alignment argument of
// 88 takes the text's own alignment.
void BGRText::BeginDraw(HDC target, int32_t horizontal, int32_t vertical, bool keepOrientation) {
    gDraw = DrawState{};
    if (Colour(1) & kBGRTransparent) {
        gDraw.oldMode = SetBkMode(target, TRANSPARENT);
        gDraw.modeChanged = true;
    }
    gDraw.font = MakeFont(keepOrientation);
    gDraw.oldFont = gDraw.font ? SelectObject(target, gDraw.font) : nullptr;
    // A textColour whose low 24 bits are 0 does not count as set; part 0 of the style is used
    // then.
    const int32_t colour = (textColour & 0xFFFFFF) ? textColour : Colour(0);
    gDraw.oldText = SetTextColor(target, COLORREF(colour) & 0xFFFFFF);
    gDraw.oldBack = SetBkColor(target, COLORREF(Colour(1)) & 0xFFFFFF);
    gDraw.oldAlign = SetTextAlign(target, BGRTextAlignFlags(horizontal == 88 ? horizontalAlignment : horizontal,
                                                            vertical == 88 ? verticalAlignment : vertical));
}

void BGRText::EndDraw(HDC target) {
    if (gDraw.modeChanged) SetBkMode(target, gDraw.oldMode);
    SetTextColor(target, gDraw.oldText);
    SetBkColor(target, gDraw.oldBack);
    SetTextAlign(target, gDraw.oldAlign);
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // context.
    if (gDraw.oldFont) SelectObject(target, gDraw.oldFont);
    if (gDraw.font) DeleteObject(gDraw.font);
    gDraw = DrawState{};
}
