/*
 * Measuring a cell's text through the platform's device context (see text_measure.h).
 */
#include "web/html/text_measure.h"

#include <string>

#include "platform/gdi.h"
#include "platform/text.h"
#include "web/cell_style.h"

namespace {

// A memory device context of the screen and the cell's font selected into it,
// released on every way out.
class MeasureContext {
public:
    // Stops at the first step that fails and leaves the later handles null; ok() then answers
    // false and the destructor releases just what was made.
    MeasureContext(const TFCellStyle& cell, int32_t fontResolution) : dc_(CreateCompatibleDC(nullptr)) {
        if (!dc_) return;
        font_ = tfCreateMeasureFont(dc_, cell, fontResolution);
        if (font_) before_ = SelectObject(dc_, font_);
    }
    // The order matters: GDI does not delete a font still selected into a device context, so the
    // earlier font goes back first, then the font is deleted, then the context.
    ~MeasureContext() {
        if (before_) SelectObject(dc_, before_);
        if (font_) DeleteObject(font_);
        if (dc_) DeleteDC(dc_);
    }
    // The object owns its handles; a copy would release them a second time.
    MeasureContext(const MeasureContext&) = delete;
    MeasureContext& operator=(const MeasureContext&) = delete;

    bool ok() const { return dc_ && font_; }
    HDC dc() const { return dc_; }
    // Measured pixels to page lengths and back.
    int32_t ToPage(int32_t pixels, const TFMeasureGrid& grid) const { return MulDiv(pixels, grid.perInch, dpi()); }
    // Turns the cell's width into pixels for DrawTextW. MulDiv rounds to the nearest: 2000 page
    // lengths at 1000 to the inch and 96 dpi give 192 pixels.
    int32_t FromPage(int32_t length, const TFMeasureGrid& grid) const {
        return MulDiv(length, dpi(), grid.perInch);
    }

private:
    // The vertical resolution serves widths as well as heights. The fallback keeps the divisor in
    // ToPage above zero.
    int32_t dpi() const {
        const int32_t dpi = GetDeviceCaps(dc_, LOGPIXELSY);
        return dpi > 0 ? dpi : 96;
    }

    HDC dc_;
    HFONT font_ = nullptr;
    HGDIOBJ before_ = nullptr;
};

}  // namespace

// The caller owns the font and must delete it; MeasureContext does so in its destructor.
HFONT tfCreateMeasureFont(HDC dc, const TFCellStyle& cell, int32_t fontResolution) {
    const std::u16string& text = cell.fontText;
    const size_t open = text.find(u'"');
    // A missing opening quote makes `close` npos too, so the one test below covers both quotes.
    const size_t close = open == std::u16string::npos ? open : text.find(u'"', open + 1);
    if (!dc || close == std::u16string::npos || fontResolution <= 0) return nullptr;
    const std::u16string face = text.substr(open + 1, close - open - 1);
    // The size in points, rounded up, as the page's font text gives it.
    const int32_t points = int32_t((int64_t(cell.fontHeight) * 72 + fontResolution - 1) / fontResolution);
    // A negative height asks CreateFontW for the character height without internal leading. A font
    // height of 13 at resolution 96 gives (13 * 72 + 95) / 96 = 10 points, and on a 96 dpi context
    // -13.
    const int height = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    return CreateFontW(height, 0, 0, 0, 0, DWORD(cell.italic != 0), DWORD(cell.underline != 0),
                       DWORD(cell.strikeOut != 0), 0, 8, 2, 2, 0, face.c_str());
}

bool tfMeasureText(const TFCellStyle& cell, std::u16string_view text, const TFMeasureGrid& grid,
                   TFMeasuredText* out) {
    *out = TFMeasuredText{};
    // Answered before a context is made, so an empty text succeeds even for a cell whose font
    // cannot be created.
    if (text.empty()) return true;
    MeasureContext measure(cell, grid.fontResolution);
    if (!measure.ok()) return false;
    SIZE size{0, 0};
    // The length is passed explicitly because a string view need not end in a zero.
    if (!GetTextExtentPoint32W(measure.dc(), text.data(), int(text.size()), &size)) return false;
    out->width = measure.ToPage(size.cx, grid);
    out->height = out->lineHeight = measure.ToPage(size.cy, grid);
    out->lines = 1;
    return true;
}

bool tfMeasureWrappedText(const TFCellStyle& cell, std::u16string_view text, const TFMeasureGrid& grid,
                          TFMeasuredText* out) {
    *out = TFMeasuredText{};
    if (text.empty()) return true;
    MeasureContext measure(cell, grid.fontResolution);
    if (!measure.ok()) return false;
    SIZE line{0, 0};
    // The one-line extent supplies the line height, which divides the wrapped height below, so a
    // height of zero is refused here.
    if (!GetTextExtentPoint32W(measure.dc(), text.data(), int(text.size()), &line) || line.cy <= 0) return false;
    // A width of zero or less becomes a box of no width. DT_CALCRECT draws nothing and only
    // adjusts the box, which can grow wider than asked when a single word does not fit.
    RECT box{0, 0, measure.FromPage(cell.width > 0 ? cell.width : 0, grid), 0};
    const int height = DrawTextW(measure.dc(), text.data(), int(text.size()), &box,
                                 DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    if (height <= 0) return false;
    out->width = measure.ToPage(box.right - box.left, grid);
    out->height = measure.ToPage(height, grid);
    out->lineHeight = measure.ToPage(line.cy, grid);
    // Counted in pixels, before rounding to page lengths could disturb the quotient: a height of
    // 48 over lines of 16 is 3.
    out->lines = height / line.cy;
    return true;
}

int32_t tfCountWrappedLines(std::u16string_view text, int32_t width, bool wordWrap, int32_t limit) {
    if (text.empty() || width < 1) return 1;
    int32_t count = 0;
    // A negative limit never stops the count. Otherwise counting ends at limit + 1, which tells
    // the caller that the text does not fit.
    const auto passed = [&] { return limit >= 0 && count > limit; };
    size_t start = 0;
    while (true) {
        size_t end = text.find(u'\n', start);
        const bool last = end == std::u16string_view::npos;
        if (last) end = text.size();
        std::u16string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        // A line of exactly `width` characters fits and is not cut.
        while (line.size() > size_t(width)) {
            size_t cut = size_t(width);
            if (wordWrap) {
                // Looks one character past the width, so a blank right after a full line is a
                // break too: "abcde fgh" at width 5 finds the blank at 5, cuts 6 characters and
                // counts 2 lines. The cut is at least 1, so the loop advances.
                const size_t blank = line.substr(0, size_t(width) + 1).rfind(u' ');
                // A line without a blank to break at stays whole.
                if (blank == std::u16string_view::npos) break;
                cut = blank + 1;
            }
            ++count;
            if (passed()) return count;
            line.remove_prefix(cut);
        }
        // Counts what remains of the line, even when it is empty, so "a\n" counts 2.
        ++count;
        if (passed() || last) return count;
        start = end + 1;
    }
}
