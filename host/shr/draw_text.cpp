/*
 * Text drawing of the host: the platform's DrawText for ordinary text, a
 * line breaker of its own for justified text (the platform cannot spread
 * blanks), and rotated placement through a font's escapement.
 */
#include "host/shr/draw_text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "platform/gdi.h"
#include "platform/region.h"

namespace {

// Measures in whatever font `hdc` has selected at the time. `size` starts zeroed, so a failed
// measurement counts as width 0.
int textWidth(HDC hdc, const char16_t* text, size_t count) {
    SIZE size{};
    GetTextExtentPoint32W(hdc, text, int(count), &size);
    return size.cx;
}

// Words are kept without the blanks between them, so a run of several blanks in the text collapses
// to one gap when drawn. An empty `words` stands for a blank line.
struct JustifiedLine {
    std::vector<std::u16string> words;
    bool lastOfParagraph = false;
};

// Greedy word breaking at blanks, paragraphs at "\n" ("\r" dropped).
std::vector<JustifiedLine> breakLines(HDC hdc, const std::u16string& text, int width) {
    std::vector<JustifiedLine> lines;
    const int blank = textWidth(hdc, u" ", 1);
    size_t start = 0;
    // The `<=` lets an empty text, or a text ending in "\n", yield a last empty line: for "a\n"
    // the second pass starts at 2, equal to the size, and adds a line with no words.
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        JustifiedLine line;
        int used = 0;
        size_t pos = start;
        while (pos < end) {
            while (pos < end && (text[pos] == u' ' || text[pos] == u'\r')) ++pos;
            size_t stop = pos;
            while (stop < end && text[stop] != u' ' && text[stop] != u'\r') ++stop;
            // Only trailing blanks were left before the paragraph's end.
            if (stop == pos) break;
            std::u16string word = text.substr(pos, stop - pos);
            const int w = textWidth(hdc, word.data(), word.size());
            // A word wider than `width` still gets a line to itself, because an empty line accepts
            // any word; this also keeps the loop advancing. With width 100, blank 4 and 60 used, a
            // word of 37 makes 101 and starts a new line.
            if (!line.words.empty() && used + blank + w > width) {
                lines.push_back(std::move(line));
                line = JustifiedLine{};
                used = 0;
            }
            used += (line.words.empty() ? 0 : blank) + w;
            line.words.push_back(std::move(word));
            pos = stop;
        }
        line.lastOfParagraph = true;
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Draws the lines from rc's top; the blanks of all but paragraph ends are
// widened so that the line reaches the right edge.
void drawJustified(HDC hdc, const std::vector<JustifiedLine>& lines, const RECT& rc, int lineHeight) {
    int y = rc.top;
    for (const JustifiedLine& line : lines) {
        int wordsWidth = 0;
        for (const auto& w : line.words) wordsWidth += textWidth(hdc, w.data(), w.size());
        const int gaps = int(line.words.size()) - 1;
        const int blank = textWidth(hdc, u" ", 1);
        // The words alone are subtracted, so `spare` is the whole room for the gaps and replaces
        // the natural blanks. For example, 17 spare pixels over 5 gaps give 4, 4, 3, 3, 3.
        const int spare = rc.right - rc.left - wordsWidth;
        int x = rc.left;
        for (size_t i = 0; i < line.words.size(); ++i) {
            const auto& w = line.words[i];
            ExtTextOutW(hdc, x, y, 0, nullptr, w.data(), UINT(w.size()), nullptr);
            x += textWidth(hdc, w.data(), w.size());
            if (i + 1 == line.words.size()) break;
            // Integer spreading: the first gaps take the remainder pixel.
            x += line.lastOfParagraph || gaps == 0 ? blank : spare / gaps + (int(i) < spare % gaps ? 1 : 0);
        }
        // Lines without words advance too, which keeps empty paragraphs visible.
        y += lineHeight;
    }
}

}  // namespace

// Measures first in every case, then either hands the rectangle back (DT_CALCRECT) or draws. When
// drawing, *rc is left unchanged, as the layout works on copies.
int zvshrDrawTextEx(HDC hdc, const char16_t* text, int count, RECT* rc, UINT flags, HRGN clip, HDC measureDC,
                    double zoom, double widthCorrection) {
    if (hdc == nullptr || text == nullptr || rc == nullptr) return 0;
    const size_t length = count < 0 ? wcslen(text) : size_t(count);
    std::u16string copy(text, length);
    RECT layout = *rc;
    layout.right += LONG(std::lround(widthCorrection));
    const bool justify = (flags & ZV_DT_JUSTIFY) && (flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE);
    // The bit is this module's own request and must not reach DrawText, where the same value has
    // another meaning (DT_INTERNAL).
    flags &= ~UINT(ZV_DT_JUSTIFY);

    HDC measurer = measureDC ? measureDC : hdc;
    HGDIOBJ measureOld = nullptr;
    if (measureDC) measureOld = SelectObject(measureDC, GetCurrentObject(hdc, OBJ_FONT));
    RECT measured = layout;
    // For justified text this measured height is also the answer, since drawJustified returns
    // none; ordinary drawing overwrites it below.
    int height = DrawTextW(measurer, copy.c_str(), int(length), &measured, flags | DT_CALCRECT);
    if (measureDC) SelectObject(measureDC, measureOld);

    if (flags & DT_CALCRECT) {
        // Takes the correction back out, so the caller's rectangle doesn't include the extra
        // layout width.
        measured.right -= LONG(std::lround(widthCorrection));
        *rc = measured;
    } else {
        // The saved state brings back the DC's own clipping after both clip calls below, which can
        // only narrow it.
        const int saved = SaveDC(hdc);
        if (clip) ExtSelectClipRgn(hdc, clip, RGN_AND);
        if (justify) {
            TEXTMETRICW tm{};
            GetTextMetricsW(hdc, &tm);
            const int lineHeight = tm.tmHeight + ((flags & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
            // ExtTextOutW is called without a clip rectangle in drawJustified, so the clipping
            // DrawText does by itself has to be set up here.
            if (!(flags & DT_NOCLIP)) IntersectClipRect(hdc, rc->left, rc->top, rc->right, rc->bottom);
            drawJustified(hdc, breakLines(hdc, copy, layout.right - layout.left), layout, lineHeight);
        } else {
            height = DrawTextExW(hdc, copy.data(), int(length), &layout, flags, nullptr);
        }
        RestoreDC(hdc, saved);
    }
    if (zoom > 0.0 && zoom != 1.0) height = int(std::lround(height * zoom));
    return height;
}

int zvshrDrawRotatedText(HDC hdc, const char16_t* text, const RECT* rc, const LOGFONTW* font, UINT flags, HDC refDC) {
    if (hdc == nullptr || text == nullptr || rc == nullptr || font == nullptr) return 0;
    HFONT made = CreateFontIndirectW(font);
    if (made == nullptr) return 0;
    // The extent is measured unturned; the escapement only turns it.
    LOGFONTW flat = *font;
    // Both angles are cleared so that the width and height describe the text lying flat; the
    // turning is then computed below.
    flat.lfEscapement = flat.lfOrientation = 0;
    HFONT flatFont = CreateFontIndirectW(&flat);
    HDC measurer = refDC ? refDC : hdc;
    HGDIOBJ oldMeasure = SelectObject(measurer, flatFont);
    const int length = int(wcslen(text));
    SIZE extent{};
    GetTextExtentPoint32W(measurer, text, length, &extent);
    TEXTMETRICW tm{};
    GetTextMetricsW(measurer, &tm);
    // The font has to leave the DC before it can be deleted.
    SelectObject(measurer, oldMeasure);
    DeleteObject(flatFont);

    // lfEscapement is in tenths of a degree: 900 gives pi/2, a quarter turn.
    const double angle = font->lfEscapement * M_PI / 1800.0, c = std::cos(angle), s = std::sin(angle);
    const double w = extent.cx, h = tm.tmHeight;
    // The text's corners turned anticlockwise about its top-left reference point (y grows downwards).
    const double xs[4] = {0, w * c, h * s, w * c + h * s}, ys[4] = {0, -w * s, h * c, -w * s + h * c};
    // At 900 with w = 100 and h = 20 the corners span x from 0 to 20 and y from -100 to 0, so the
    // box is 20 wide and 100 high.
    const double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    const double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    double boxX = rc->left, boxY = rc->top;
    // Centring wins if both horizontal flags are set; with neither, the box stays at the left
    // edge. The vertical choice works alike.
    if (flags & ZV_RT_CENTER) boxX = (rc->left + rc->right - (maxX - minX)) / 2;
    else if (flags & ZV_RT_RIGHT) boxX = rc->right - (maxX - minX);
    if (flags & ZV_RT_VCENTER) boxY = (rc->top + rc->bottom - (maxY - minY)) / 2;
    else if (flags & ZV_RT_BOTTOM) boxY = rc->bottom - (maxY - minY);

    HGDIOBJ old = SelectObject(hdc, made);
    // The corners were computed from the top-left reference point, so another alignment left in
    // the DC would shift the text.
    const UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    // Subtracting the minimum turns the box's corner into the reference point: in the quarter turn
    // above, minY = -100 puts it 100 below the box's top.
    const BOOL ok = ExtTextOutW(hdc, int(std::lround(boxX - minX)), int(std::lround(boxY - minY)),
                                (flags & ZV_RT_CLIP) ? UINT(ETO_CLIPPED) : 0u, rc, text, UINT(length), nullptr);
    SetTextAlign(hdc, oldAlign);
    SelectObject(hdc, old);
    DeleteObject(made);
    return ok ? 1 : 0;
}

HFONT zvshrFontCreate(const LOGFONTW* font) {
    if (font == nullptr) return nullptr;
    return CreateFontIndirectW(font);
}

int zvshrFontPointSize(HDC hdc, const LOGFONTW* font) {
    if (font == nullptr || font->lfHeight <= 0) return 0;
    HFONT made = CreateFontIndirectW(font);
    if (made == nullptr) return 0;
    // A DC created here is deleted below; the caller's is only borrowed.
    HDC measurer = hdc ? hdc : pfCreateJournalDC();
    HGDIOBJ old = SelectObject(measurer, made);
    TEXTMETRICW tm{};
    const BOOL ok = GetTextMetricsW(measurer, &tm);
    const int dpi = GetDeviceCaps(measurer, LOGPIXELSY);
    SelectObject(measurer, old);
    DeleteObject(made);
    if (hdc == nullptr) DeleteDC(measurer);
    // Checked after the cleanup, so failure releases the font and DC too.
    if (!ok || dpi <= 0) return 0;
    // With a cell height of 20, internal leading of 4 and 96 pixels per inch: 16 * 72 / 96 = 12
    // points.
    return MulDiv(tm.tmHeight - tm.tmInternalLeading, 72, dpi);
}
