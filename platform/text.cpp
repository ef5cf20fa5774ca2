/*
 * Logical fonts as GDI objects, text metrics and extents, TextOut and
 * ExtTextOut (rotated by the font's escapement), and DrawText with its
 * layout: lines, word breaks, tabs, prefixes, alignment, end and path
 * ellipses and the written-back shortened text (DT_MODIFYSTRING); see
 * text.h.
 */
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/font_face.h"
#include "platform/gdi_store.h"
#include "platform/journal.h"
#include "platform/metafile_recorder.h"

namespace pf {
namespace {

LOGFONTW logFontOf(DC* dc) {
    GdiObject* f = findObject(dc->st.font, GdiKind::Font);
    return f ? f->logFont : LOGFONTW{};
}

FontFace& faceOf(DC* dc) { return FontFace::of(logFontOf(dc)); }

// Glyphs placed along a line, x relative to the line's start.
struct Placed {
    unsigned glyph;
    int x;
    char16_t ch;
};

struct Line {
    std::vector<Placed> glyphs;
    int width = 0;
    int underlineFrom = -1, underlineTo = -1;   // the prefixed character, pixels
};

struct Layout {
    int charExtra = 0;
    int tabWidth = 0;            // 0: tabs are not expanded
    const int* dx = nullptr;     // fixed advances (ExtTextOut)
};

// Lays out characters on one line; `prefix` is the index of the character to
// underline or -1.
Line layoutLine(FontFace& f, const char16_t* s, int n, const Layout& how, int prefix = -1) {
    Line line;
    int x = 0;
    for (int i = 0; i < n; ++i) {
        char16_t c = s[i];
        int start = x;
        if (c == u'\t' && how.tabWidth > 0) {
            x = (x / how.tabWidth + 1) * how.tabWidth;
        } else {
            line.glyphs.push_back(Placed{f.glyphIndex(c), x, c});
            x += how.dx ? how.dx[i] : f.advance(c) + how.charExtra;
        }
        if (i == prefix) {
            line.underlineFrom = start;
            line.underlineTo = x - how.charExtra;
        }
    }
    line.width = x;
    return line;
}

int widthOf(FontFace& f, const char16_t* s, int n, const Layout& how) { return layoutLine(f, s, n, how).width; }

const cairo_font_options_t* fontOptions() {
    static cairo_font_options_t* o = [] {
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_FULL);
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_ON);
        return opts;
    }();
    return o;
}

void setColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The drawing context of the surface text went to last, at identity, unclipped,
// with no path. Kept from line to line, it keeps the scaled font it last drew
// with resolved, where a context made per line looks it up again each time; it
// holds a reference to its surface, so another surface never takes its address.
cairo_t* keptContext(cairo_surface_t* surface) {
    static cairo_t* kept = nullptr;
    if (kept && (cairo_get_target(kept) != surface || cairo_status(kept) != CAIRO_STATUS_SUCCESS)) {
        cairo_destroy(kept);
        kept = nullptr;
    }
    if (!kept) kept = cairo_create(surface);
    cairo_reset_clip(kept);
    cairo_identity_matrix(kept);
    cairo_new_path(kept);
    return kept;
}

// Draws a laid-out line. (refX, refY) is the logical point the escapement
// turns around; (startX, baseline) the line's start, logical, before turning.
void paintLine(DC* dc, const Line& line, int refX, int refY, int startX, int baseline, bool opaque,
               const RECT* clipRect, bool glyphs = true) {
    if (dc->meta) {
        // A metafile keeps the characters and where they went, not pixels.
        std::u16string chars;
        std::vector<int> offsets;
        for (const Placed& p : line.glyphs) {
            chars.push_back(p.ch);
            offsets.push_back(p.x);
        }
        if (glyphs) metaTextLine(dc, refX, refY, startX, baseline, chars, offsets, line.width, clipRect);
        if (line.underlineFrom >= 0) {
            FontFace& f = FontFace::of(logFontOf(dc));
            int top = baseline + f.underlineOffset();
            RECT bar{startX + line.underlineFrom, top, startX + line.underlineTo, top + f.barThickness()};
            metaUnderline(dc, bar, clipRect);
        }
        return;
    }
    Target t = targetOf(dc);
    if (!t.valid()) return;
    int ox = t.origin.x + dc->st.viewportOrg.x, oy = t.origin.y + dc->st.viewportOrg.y;
    PixelRegion clip = t.clip;
    if (clipRect) clip.intersect(RECT{clipRect->left + ox, clipRect->top + oy, clipRect->right + ox, clipRect->bottom + oy});
    if (clip.empty()) return;
    LOGFONTW lf = logFontOf(dc);
    FontFace& f = FontFace::of(lf);
    const TEXTMETRICW& tm = f.metrics();
    // A turned line draws through a context of its own; an upright one through the
    // kept context, at surface coordinates, as a turn or shift of the context
    // would drop the scaled font it keeps.
    const bool turned = lf.lfEscapement != 0;
    cairo_t* cr = turned ? cairo_create(t.surface) : keptContext(t.surface);
    // A clip of the whole surface cuts nothing; leaving it out keeps cairo on
    // its unclipped glyph path.
    const RECT box = clip.box();
    if (!clip.isRectangle() || box.left > 0 || box.top > 0 || box.right < t.width || box.bottom < t.height) {
        for (const RECT& r : clip.rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_clip(cr);
    }
    double x0 = startX + ox, y0 = baseline + oy;
    if (turned) {
        cairo_translate(cr, refX + ox, refY + oy);
        cairo_rotate(cr, -(lf.lfEscapement * M_PI) / 1800.0);   // turned in double: any escapement
        x0 = startX - refX;
        y0 = baseline - refY;
    }
    cairo_set_antialias(cr, turned ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    if (opaque && line.width > 0 && turned) {
        setColor(cr, dc->st.bkColor);
        cairo_rectangle(cr, x0, y0 - tm.tmAscent, line.width, tm.tmHeight);
        cairo_fill(cr);
    } else if (opaque && line.width > 0) {
        // Unturned, the box is whole pixels: filled straight, with the opaque
        // alpha cairo's own fill leaves.
        PixelRegion back(RECT{startX + ox, baseline - tm.tmAscent + oy, startX + ox + line.width,
                              baseline - tm.tmAscent + oy + tm.tmHeight});
        back.intersect(clip);
        for (const RECT& r : back.rects())
            pixman_fill(t.pixels, t.stride, 32, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        0xFF000000u | toPixel(dc->st.bkColor));
        cairo_surface_mark_dirty(t.surface);
    }
    setColor(cr, dc->st.textColor);
    if (glyphs && f.cairoFace() && !line.glyphs.empty()) {
        if (turned) {
            cairo_set_font_face(cr, f.cairoFace());
            cairo_matrix_t m;
            cairo_matrix_init_scale(&m, f.emWidth(), f.emHeight());
            cairo_set_font_matrix(cr, &m);
            cairo_set_font_options(cr, fontOptions());
        } else {
            cairo_set_scaled_font(cr, f.uprightFont(t.surface, fontOptions()));
        }
        std::vector<cairo_glyph_t> gs;
        gs.reserve(line.glyphs.size());
        for (const Placed& p : line.glyphs) gs.push_back(cairo_glyph_t{p.glyph, x0 + p.x, y0});
        cairo_show_glyphs(cr, gs.data(), int(gs.size()));
    }
    int bar = f.barThickness();
    if (lf.lfUnderline) cairo_rectangle(cr, x0, y0 + f.underlineOffset(), line.width, bar);
    if (lf.lfStrikeOut) cairo_rectangle(cr, x0, y0 + f.strikeOffset(), line.width, bar);
    if (line.underlineFrom >= 0)
        cairo_rectangle(cr, x0 + line.underlineFrom, y0 + f.underlineOffset(), line.underlineTo - line.underlineFrom, bar);
    if (lf.lfUnderline || lf.lfStrikeOut || line.underlineFrom >= 0) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_fill(cr);
    }
    if (turned) cairo_destroy(cr);
    cairo_surface_flush(t.surface);
}

// Where TextOut puts a line of width w for the alignment flags: the start x and
// the baseline.
void alignedStart(DC* dc, FontFace& f, int x, int y, int w, int* startX, int* baseline) {
    UINT a = dc->st.textAlign;
    *startX = (a & TA_CENTER) == TA_CENTER ? x - w / 2 : (a & TA_RIGHT) ? x - w : x;
    const TEXTMETRICW& tm = f.metrics();
    *baseline = (a & TA_BASELINE) == TA_BASELINE ? y : (a & TA_BOTTOM) ? y - tm.tmDescent : y + tm.tmAscent;
}

// ---- DrawText ----

struct Paragraph {
    std::u16string text;
    int prefix = -1;
};

// Removes the prefix characters: "&x" underlines x, "&&" is one "&".
Paragraph stripPrefixes(const std::u16string& s, bool keep) {
    Paragraph p;
    if (keep) {
        p.text = s;
        return p;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != u'&') p.prefix = int(p.text.size());
        } else if (s[i] == u'&') {
            continue;
        }
        p.text.push_back(s[i]);
    }
    return p;
}

struct TextLine {
    std::u16string text;
    int prefix = -1;
};

// The pen position after each character of s[0, n).
std::vector<int> runningWidths(FontFace& f, const char16_t* s, size_t n, const Layout& how) {
    std::vector<int> out(n);
    int x = 0;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] == u'\t' && how.tabWidth > 0) x = (x / how.tabWidth + 1) * how.tabWidth;
        else x += f.advance(s[i]) + how.charExtra;
        out[i] = x;
    }
    return out;
}

// Splits into lines at hard breaks and, with word breaking, where the words no
// longer fit `width`; spaces at a soft break are dropped. A word longer than
// the width stays whole on its own line.
std::vector<TextLine> breakLines(FontFace& f, const Paragraph& para, UINT format, int width, const Layout& how) {
    std::vector<TextLine> out;
    const std::u16string& s = para.text;
    bool single = format & DT_SINGLELINE;
    auto emit = [&](size_t from, size_t to) {
        TextLine l;
        l.text = s.substr(from, to - from);
        if (para.prefix >= int(from) && para.prefix < int(to)) l.prefix = para.prefix - int(from);
        out.push_back(std::move(l));
    };
    size_t start = 0;
    while (true) {
        size_t end = start;
        if (single) end = s.size();
        else
            while (end < s.size() && s[end] != u'\r' && s[end] != u'\n') ++end;
        if (!(format & DT_WORDBREAK) || single) {
            emit(start, end);
        } else {
            size_t lineStart = start;
            while (true) {
                size_t breakAt = std::u16string::npos, i = lineStart;
                int x = 0;
                for (; i < end; ++i) {
                    char16_t c = s[i];
                    if (c == u' ' || c == u'\t') breakAt = i;
                    if (c == u'\t' && how.tabWidth > 0) x = (x / how.tabWidth + 1) * how.tabWidth;
                    else x += f.advance(c) + how.charExtra;
                    if (x > width && c != u' ' && breakAt != std::u16string::npos && breakAt > lineStart) break;
                }
                if (i >= end) {
                    emit(lineStart, end);
                    break;
                }
                size_t cut = breakAt;
                while (cut > lineStart && s[cut - 1] == u' ') --cut;
                emit(lineStart, cut);
                lineStart = breakAt;
                while (lineStart < end && (s[lineStart] == u' ' || s[lineStart] == u'\t')) ++lineStart;
            }
        }
        if (end >= s.size()) break;
        // One hard break: CR LF, LF or CR.
        start = end + ((s[end] == u'\r' && end + 1 < s.size() && s[end + 1] == u'\n') ? 2 : 1);
    }
    return out;
}

// Shortens a line until it and "..." fit `width`; answers whether it did.
bool endEllipsis(FontFace& f, TextLine& line, int width, const Layout& how) {
    std::vector<int> x = runningWidths(f, line.text.data(), line.text.size(), how);
    if (x.empty() || x.back() <= width) return false;
    int dots = widthOf(f, u"...", 3, how);
    size_t keep = 0;
    while (keep < x.size() && x[keep] + dots <= width) ++keep;
    line.text = line.text.substr(0, keep) + u"...";
    if (line.prefix >= int(keep)) line.prefix = -1;
    return true;
}

// Puts "..." in the middle of a line that does not fit `width`, keeping all of
// the text from its last path separator on (the file name) and as much of the
// start as fits beside it. Without a separator the end is shortened; a file
// name too wide by itself is shortened at its end too. Answers whether it did.
bool pathEllipsis(FontFace& f, TextLine& line, int width, const Layout& how) {
    const std::u16string& s = line.text;
    if (s.empty() || widthOf(f, s.data(), int(s.size()), how) <= width) return false;
    size_t sep = s.find_last_of(u"\\/");
    if (sep == std::u16string::npos || sep == 0) return endEllipsis(f, line, width, how);
    std::u16string tail = u"..." + s.substr(sep);
    int tailWidth = widthOf(f, tail.data(), int(tail.size()), how);
    std::vector<int> x = runningWidths(f, s.data(), sep, how);
    size_t keep = 0;
    while (keep < x.size() && x[keep] + tailWidth <= width) ++keep;
    line.text = s.substr(0, keep) + tail;
    if (line.prefix >= int(keep)) line.prefix = line.prefix >= int(sep) ? line.prefix - int(sep) + int(keep) + 3 : -1;
    if (keep == 0) endEllipsis(f, line, width, how);
    return true;
}

// The text of a shortened line as a caller's string holds it: with prefix
// processing each "&" is doubled again and the underlined character regains
// its "&".
std::u16string withPrefixes(const TextLine& line, bool noPrefix) {
    if (noPrefix) return line.text;
    std::u16string out;
    for (size_t i = 0; i < line.text.size(); ++i) {
        if (int(i) == line.prefix) out.push_back(u'&');
        if (line.text[i] == u'&') out.push_back(u'&');
        out.push_back(line.text[i]);
    }
    return out;
}

// Lays out and draws (or with DT_CALCRECT measures) a text. With
// DT_MODIFYSTRING and `writable`, a one-line text that an ellipsis shortened is
// written back into the caller's buffer, which holds count + 4 characters as
// the flag requires; text that would not fit that leaves the buffer unchanged.
int drawTextImpl(DC* dc, const char16_t* text, int count, RECT* rc, UINT format, int tabLength, int leftMargin,
                 int rightMargin, char16_t* writable) {
    if (!text || !rc) return 0;
    if (count < 0) {
        count = 0;
        while (text[count]) ++count;
    }
    FontFace& f = faceOf(dc);
    const TEXTMETRICW& tm = f.metrics();
    Layout how;
    how.charExtra = dc->st.charExtra;
    if (format & DT_EXPANDTABS) how.tabWidth = std::max(1, tabLength) * tm.tmAveCharWidth;
    RECT box{rc->left + leftMargin, rc->top, rc->right - rightMargin, rc->bottom};
    int width = box.right - box.left;
    bool noPrefix = format & DT_NOPREFIX;
    Paragraph para = stripPrefixes(std::u16string(text, size_t(count)), noPrefix);
    if (format & DT_HIDEPREFIX) para.prefix = -1;
    std::vector<TextLine> lines = breakLines(f, para, format, width, how);
    bool shortened = false;
    for (TextLine& l : lines) {
        if (format & DT_PATH_ELLIPSIS) shortened |= pathEllipsis(f, l, width, how);
        else if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) shortened |= endEllipsis(f, l, width, how);
    }
    if (shortened && writable && (format & DT_MODIFYSTRING) && lines.size() == 1) {
        std::u16string out = withPrefixes(lines[0], noPrefix);
        if (out.size() <= size_t(count) + 3) {
            std::copy(out.begin(), out.end(), writable);
            writable[out.size()] = 0;
        }
    }
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int total = lineHeight * int(lines.size());
    int maxWidth = 0;
    std::vector<Line> laid;
    for (const TextLine& l : lines) {
        laid.push_back(layoutLine(f, l.text.data(), int(l.text.size()), how, l.prefix));
        maxWidth = std::max(maxWidth, laid.back().width);
    }
    int y = box.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = box.top + (box.bottom - box.top - lineHeight) / 2;
        else if (format & DT_BOTTOM) y = box.bottom - lineHeight;
    }
    if (format & DT_CALCRECT) {
        if (!(format & DT_SINGLELINE) || !(format & DT_WORDBREAK)) rc->right = box.left + maxWidth + rightMargin;
        if ((format & DT_WORDBREAK) && maxWidth > width) rc->right = box.left + maxWidth + rightMargin;
        rc->bottom = rc->top + total;
        return total;
    }
    journalCall(dc, "DrawText", [&] {
        return journalText(text, count) + " " + journalRect(*rc) + " " + std::to_string(format);
    });
    bool opaque = dc->st.bkMode == OPAQUE;
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : rc;
    for (size_t i = 0; i < laid.size(); ++i) {
        const Line& l = laid[i];
        // Right-to-left reading starts each line at the right edge; no text here
        // is reordered, so that is all the flag changes.
        bool right = format & (DT_RIGHT | DT_RTLREADING);
        int x = (format & DT_CENTER) ? box.left + (width - l.width) / 2 : right ? box.right - l.width : box.left;
        int lineTop = y + int(i) * lineHeight;
        if (format & DT_PREFIXONLY) paintLine(dc, l, x, lineTop, x, lineTop + tm.tmAscent, false, clip, false);
        else paintLine(dc, l, x, lineTop, x, lineTop + tm.tmAscent, opaque, clip);
    }
    return (y - box.top) + total;
}

} // namespace
} // namespace pf

using pf::DC;

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
    if (!lf) return nullptr;
    auto obj = std::make_unique<pf::GdiObject>();
    obj->kind = pf::GdiKind::Font;
    obj->logFont = *lf;
    obj->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    return pf::addObject(std::move(obj));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const char16_t* face) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = BYTE(italic);
    lf.lfUnderline = BYTE(underline);
    lf.lfStrikeOut = BYTE(strikeOut);
    lf.lfCharSet = BYTE(charSet);
    lf.lfOutPrecision = BYTE(outPrecision);
    lf.lfClipPrecision = BYTE(clipPrecision);
    lf.lfQuality = BYTE(quality);
    lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&lf);
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* out) {
    DC* dc = pf::findDC(hdc);
    if (!dc || !out) return FALSE;
    *out = pf::faceOf(dc).metrics();
    return TRUE;
}

int GetTextFaceW(HDC hdc, int size, char16_t* out) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return 0;
    LOGFONTW lf = pf::logFontOf(dc);
    int n = 0;
    while (lf.lfFaceName[n]) ++n;
    if (!out) return n + 1;
    int k = std::min(n, size - 1);
    std::copy_n(lf.lfFaceName, k, out);
    out[k] = 0;
    return k;
}

BOOL GetTextExtentPoint32W(HDC hdc, const char16_t* text, int count, SIZE* out) {
    DC* dc = pf::findDC(hdc);
    if (!dc || !out || (count > 0 && !text)) return FALSE;
    pf::FontFace& f = pf::faceOf(dc);
    pf::Layout how;
    how.charExtra = dc->st.charExtra;
    out->cx = count > 0 ? pf::widthOf(f, text, count, how) : 0;
    out->cy = f.metrics().tmHeight;
    return TRUE;
}

BOOL GetTextExtentExPointW(HDC hdc, const char16_t* text, int count, int maxExtent, int* fit, int* dx, SIZE* out) {
    DC* dc = pf::findDC(hdc);
    if (!dc || (count > 0 && !text)) return FALSE;
    pf::FontFace& f = pf::faceOf(dc);
    int x = 0, fitted = 0;
    for (int i = 0; i < count; ++i) {
        x += f.advance(text[i]) + dc->st.charExtra;
        if (dx) dx[i] = x;
        if (x <= maxExtent) fitted = i + 1;
    }
    if (fit) *fit = fitted;
    if (out) *out = SIZE{x, f.metrics().tmHeight};
    return TRUE;
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, int* widths) {
    DC* dc = pf::findDC(hdc);
    if (!dc || !widths || last < first) return FALSE;
    pf::FontFace& f = pf::faceOf(dc);
    for (UINT c = first; c <= last; ++c) widths[c - first] = f.advance(char16_t(c));
    return TRUE;
}

int SetTextCharacterExtra(HDC hdc, int extra) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return int(0x80000000);
    int old = dc->st.charExtra;
    dc->st.charExtra = extra;
    return old;
}

int GetTextCharacterExtra(HDC hdc) {
    DC* dc = pf::findDC(hdc);
    return dc ? dc->st.charExtra : int(0x80000000);
}

UINT SetTextAlign(HDC hdc, UINT align) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return 0xFFFFFFFF;
    UINT old = dc->st.textAlign;
    dc->st.textAlign = align;
    return old;
}

UINT GetTextAlign(HDC hdc) {
    DC* dc = pf::findDC(hdc);
    return dc ? dc->st.textAlign : 0xFFFFFFFF;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rc, const char16_t* text, UINT count, const int* dx) {
    DC* dc = pf::findDC(hdc);
    if (!dc || (count > 0 && !text)) return FALSE;
    pf::journalCall(dc, "TextOut", [&] {
        return std::to_string(x) + "," + std::to_string(y) + " " + pf::journalText(text, int(count));
    });
    if ((options & ETO_OPAQUE) && rc) {
        HBRUSH bk = CreateSolidBrush(dc->st.bkColor);
        FillRect(hdc, rc, bk);
        DeleteObject(bk);
    }
    pf::FontFace& f = pf::faceOf(dc);
    pf::Layout how;
    how.charExtra = dc->st.charExtra;
    how.dx = dx;
    pf::Line line = pf::layoutLine(f, text, int(count), how);
    bool updateCp = dc->st.textAlign & TA_UPDATECP;
    if (updateCp) {
        x = dc->st.current.x;
        y = dc->st.current.y;
    }
    int startX, baseline;
    pf::alignedStart(dc, f, x, y, line.width, &startX, &baseline);
    pf::paintLine(dc, line, x, y, startX, baseline, dc->st.bkMode == OPAQUE, (options & ETO_CLIPPED) ? rc : nullptr);
    if (updateCp) {
        UINT a = dc->st.textAlign;
        if ((a & TA_CENTER) != TA_CENTER) dc->st.current.x = (a & TA_RIGHT) ? x - line.width : x + line.width;
    }
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, const char16_t* text, int count) {
    if (count < 0) return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, UINT(count), nullptr);
}

int DrawTextW(HDC hdc, const char16_t* text, int count, RECT* rc, UINT format) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return 0;
    int tabLength = 8;
    if (format & DT_TABSTOP) {
        // The tab length rides in the second byte, in place of the flags there.
        tabLength = int((format >> 8) & 0xFF);
        format &= ~UINT(0xFF00);
    }
    return pf::drawTextImpl(dc, text, count, rc, format, tabLength, 0, 0, nullptr);
}

int DrawTextExW(HDC hdc, char16_t* text, int count, RECT* rc, UINT format, DRAWTEXTPARAMS* params) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return 0;
    if (params && params->cbSize != sizeof(DRAWTEXTPARAMS)) return 0;
    int tabLength = params && params->iTabLength > 0 ? params->iTabLength : 8;
    int left = params ? params->iLeftMargin : 0, right = params ? params->iRightMargin : 0;
    int n = count;
    if (n < 0) {
        n = 0;
        while (text && text[n]) ++n;
    }
    int h = pf::drawTextImpl(dc, text, count, rc, format, tabLength, left, right, text);
    if (params) params->uiLengthDrawn = UINT(n);
    return h;
}

const char* pfFontFile(HFONT font) {
    pf::GdiObject* f = pf::findObject(font, pf::GdiKind::Font);
    if (!f) return "";
    return pf::FontFace::of(f->logFont).file().c_str();
}
