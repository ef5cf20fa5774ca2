/*
 * Plays journal entries onto a cairo context: lines, polylines, polygons,
 * rectangles and ellipses with the entry's pen and brush (solid, or the tile
 * of a hatch or pattern brush repeated in device pixels), filled rectangles,
 * pattern rectangles, pattern block transfers that paint the brush, black or
 * white, text with its font and colour, and the bitmaps of block transfers
 * as images, each under the clip region and at the viewport
 * origin it was drawn with. Shapes and lines cover the pixels the screen
 * gives them, so that paper and screen agree.
 * Paper has no pixels to combine with, so a raster operation is replayed only
 * where it amounts to painting the source: copies, and the mask operations
 * (AND, OR, XOR) whose neutral pixels are left out as transparent. Inverting
 * and focus frames, which the screen combines by exclusive or, combine with
 * the page through the difference blend. Single pixels keep their colour.
 */
#include "platform/printer_replay.h"

#include <unicode/unistr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/font_face.h"
#include "platform/gdi.h"

namespace {

struct Pen {
    int style = PS_SOLID, width = 1;
    unsigned color = 0;
    bool none = false;
};

// The journal colour of a text as 0xRRGGBB, the order setColor takes.
unsigned hexColor(const std::string& s) {
    const COLORREF c = pfJournalColorOf(s);
    return unsigned(GetRValue(c)) << 16 | unsigned(GetGValue(c)) << 8 | GetBValue(c);
}

Pen penOf(const std::string& text) {
    Pen p;
    if (text.empty()) {
        p.none = true;
        return p;
    }
    std::sscanf(text.c_str(), "%d,%d", &p.style, &p.width);
    p.color = hexColor(text);
    p.none = p.style == PS_NULL;
    return p;
}

void setColor(cairo_t* cr, unsigned rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

std::vector<double> numbers(const std::string& s) {
    std::vector<double> out;
    std::string token;
    for (char c : s + " ") {
        if ((c >= '0' && c <= '9') || c == '-') {
            token.push_back(c);
        } else if (!token.empty()) {
            out.push_back(std::atof(token.c_str()));
            token.clear();
        }
    }
    return out;
}

// The on and off runs of the styled cosmetic pens, as the screen draws them.
void setDash(cairo_t* cr, int style) {
    static const double dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6}, dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: cairo_set_dash(cr, dash, 2, 0); break;
    case PS_DOT: cairo_set_dash(cr, dot, 2, 0); break;
    case PS_DASHDOT: cairo_set_dash(cr, dashDot, 4, 0); break;
    case PS_DASHDOTDOT: cairo_set_dash(cr, dashDotDot, 6, 0); break;
    default: cairo_set_dash(cr, nullptr, 0, 0); break;
    }
}

// Strokes the current path with the entry's pen: one-pixel pens with flat
// ends, wide ones with round ends and joins, as the screen draws them.
void stroke(cairo_t* cr, const PFJournalEntry& e) {
    Pen p = penOf(e.pen);
    if (p.none) {
        cairo_new_path(cr);
        return;
    }
    setColor(cr, p.color);
    int width = std::max(1, p.width);
    cairo_set_line_width(cr, width);
    setDash(cr, width == 1 ? p.style : PS_SOLID);
    cairo_set_line_cap(cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Makes the entry's brush the source: a colour, or the repeated tile of a
// hatch or pattern brush laid from the brush origin in device pixels. False
// when the brush paints nothing (null, or a tile that could not be made).
bool setBrush(cairo_t* cr, const PFJournalEntry& e) {
    if (e.brush.rfind("solid", 0) == 0) {
        setColor(cr, hexColor(e.brush));
        return true;
    }
    if (!e.brushTile || e.brushTile->width <= 0 || e.brushTile->height <= 0) return false;
    const PFJournalImage& tile = *e.brushTile;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tile.width, tile.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < tile.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < tile.width; ++x) {
            uint32_t p = tile.pixels[size_t(y) * size_t(tile.width) + size_t(x)];
            row[x] = (p >> 24) ? 0xFF000000u | (p & 0xFFFFFF) : 0;   // premultiplied
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(s);
    cairo_surface_destroy(s);
    // User space is logical here; the tile starts at the device's brush origin.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, e.origin.x - e.brushOrg.x, e.origin.y - e.brushOrg.y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

// Fills the current path with the entry's brush and clears it.
void fillBrush(cairo_t* cr, const PFJournalEntry& e) {
    if (setBrush(cr, e)) cairo_fill_preserve(cr);
    cairo_new_path(cr);
}

// The path of a list of points "x,y x,y ...", moved by `shift`, closed for
// a polygon.
void polyPath(cairo_t* cr, const std::vector<double>& n, double shift, bool closed) {
    cairo_move_to(cr, n[0] + shift, n[1] + shift);
    for (size_t i = 2; i + 1 < n.size(); i += 2) cairo_line_to(cr, n[i] + shift, n[i + 1] + shift);
    if (closed) cairo_close_path(cr);
}

// Adds a box to the path: a rectangle, or with corner radii a rounded
// rectangle (radii of half the box make an ellipse).
void boxPath(cairo_t* cr, double l, double t, double r, double b, double rx = 0, double ry = 0) {
    if (r <= l || b <= t) return;
    rx = std::min(rx, (r - l) / 2);
    ry = std::min(ry, (b - t) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, l, t, r - l, b - t);
        return;
    }
    auto corner = [cr, rx, ry](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(r - rx, t + ry, -M_PI / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
}

// A rectangle, round rectangle or ellipse (corner radii rx, ry) over the
// pixels the screen gives it: the frame lies inside the box (a wide pen
// centred on it), the brush fills what the frame leaves, and without a pen
// the filled shape is a pixel smaller at the right and bottom.
void shape(cairo_t* cr, const PFJournalEntry& e, const std::vector<double>& n, double rx, double ry) {
    double l = std::min(n[0], n[2]), r = std::max(n[0], n[2]), t = std::min(n[1], n[3]), b = std::max(n[1], n[3]);
    Pen p = penOf(e.pen);
    if (p.none) {
        boxPath(cr, l, t, r - 1, b - 1, rx, ry);
        fillBrush(cr, e);
        return;
    }
    double w = std::max(1, p.width);
    if (w > 1 && p.style != PS_INSIDEFRAME) {
        double a = std::floor(w / 2);
        l -= a;
        t -= a;
        r = r - 1 - a + w;
        b = b - 1 - a + w;
    }
    double irx = std::max(0.0, rx - w), iry = std::max(0.0, ry - w);
    boxPath(cr, l + w, t + w, r - w, b - w, irx, iry);
    fillBrush(cr, e);
    boxPath(cr, l, t, r, b, rx, ry);
    boxPath(cr, l + w, t + w, r - w, b - w, irx, iry);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, p.color);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A one-pixel frame inside a rectangle, in the entry's brush.
void frameRect(cairo_t* cr, const PFJournalEntry& e, const std::vector<double>& n) {
    double l = std::min(n[0], n[2]), r = std::max(n[0], n[2]), t = std::min(n[1], n[3]), b = std::max(n[1], n[3]);
    if (r <= l || b <= t) return;
    boxPath(cr, l, t, r, b);
    boxPath(cr, l + 1, t + 1, r - 1, b - 1);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillBrush(cr, e);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A line from one pixel to another through the pixel centres. A one-pixel
// pen leaves the last pixel out: the line is moved half a pixel back along
// itself so that a level or upright one covers exactly the pixels the screen
// gives it. A wide pen's round ends take both end pixels in.
void line(cairo_t* cr, const PFJournalEntry& e, double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
    if (length == 0) return;
    bool thin = penOf(e.pen).width <= 1;
    double ux = thin ? dx / length / 2 : 0, uy = thin ? dy / length / 2 : 0;
    cairo_move_to(cr, x1 + 0.5 - ux, y1 + 0.5 - uy);
    cairo_line_to(cr, x2 + 0.5 - ux, y2 + 0.5 - uy);
    stroke(cr, e);
}

void text(cairo_t* cr, const PFJournalEntry& e, double x, double y, const std::string& s) {
    std::string face;
    int height = 16, weight = 400;
    if (!e.font.empty()) {
        size_t c1 = e.font.find(','), c2 = e.font.find(',', c1 + 1);
        if (c1 != std::string::npos) face = e.font.substr(0, c1);
        if (c1 != std::string::npos) height = std::atoi(e.font.c_str() + c1 + 1);
        if (c2 != std::string::npos) weight = std::atoi(e.font.c_str() + c2 + 1);
    }
    // The same face the DC measured with.
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(face);
    for (int32_t i = 0; i < u.length() && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = u.charAt(i);
    pf::FontFace& ff = pf::FontFace::of(lf);
    cairo_set_font_face(cr, ff.cairoFace());
    cairo_set_font_size(cr, ff.emHeight());
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    setColor(cr, (GetRValue(e.textColor) << 16) | (GetGValue(e.textColor) << 8) | GetBValue(e.textColor));
    cairo_move_to(cr, x, y + fe.ascent);
    cairo_show_text(cr, s.c_str());
    cairo_new_path(cr);
}

// How a raster operation's source pixels reach paper, or false when the
// operation is not a painting of the source (pattern and destination ones).
bool imageRule(unsigned code, bool* invert, uint32_t* neutral, bool* hasNeutral) {
    *invert = false;
    *hasNeutral = false;
    switch (code) {
    case 0xCC: return true;                       // SRCCOPY
    case 0x33: *invert = true; return true;       // NOTSRCCOPY
    case 0x88: *hasNeutral = true; *neutral = 0xFFFFFF; return true;   // SRCAND: white keeps
    case 0xEE:                                    // SRCPAINT: black keeps
    case 0x66: *hasNeutral = true; *neutral = 0; return true;          // SRCINVERT
    default: return false;
    }
}

// Draws the entry's image scaled into its destination rectangle (the first
// four numbers; a reversed side mirrors it), under raster operation `rop`.
void image(cairo_t* cr, const PFJournalEntry& e, const std::vector<double>& n, unsigned rop) {
    if (!e.image || e.image->width <= 0 || e.image->height <= 0 || n.size() < 4) return;
    bool invert = false, hasNeutral = false;
    uint32_t neutral = 0;
    if (!imageRule((rop >> 16) & 0xFF, &invert, &neutral, &hasNeutral)) return;
    const PFJournalImage& img = *e.image;
    if (n[2] == n[0] || n[3] == n[1]) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < img.width; ++x) {
            uint32_t p = img.pixels[size_t(y) * size_t(img.width) + size_t(x)];
            uint32_t rgb = p & 0xFFFFFF;
            // Premultiplied: a left-out pixel is all zero.
            bool shown = (p >> 24) != 0 && !(hasNeutral && rgb == neutral);
            row[x] = shown ? 0xFF000000u | (invert ? ~rgb & 0xFFFFFF : rgb) : 0;
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    cairo_translate(cr, n[0], n[1]);
    cairo_scale(cr, (n[2] - n[0]) / img.width, (n[3] - n[1]) / img.height);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, img.width, img.height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// A pattern block transfer ("left,top,right,bottom rop"): the operations that
// paint without reading the paper (the brush, black, white); the others, which
// combine with what is there, are left out.
void patBlt(cairo_t* cr, const PFJournalEntry& e, const std::vector<double>& n) {
    double l = std::min(n[0], n[2]), r = std::max(n[0], n[2]), t = std::min(n[1], n[3]), b = std::max(n[1], n[3]);
    switch ((unsigned(n[4]) >> 16) & 0xFF) {
    case 0xF0:   // PATCOPY
        boxPath(cr, l, t, r, b);
        fillBrush(cr, e);
        break;
    case 0x00:   // BLACKNESS
    case 0xFF:   // WHITENESS
        boxPath(cr, l, t, r, b);
        setColor(cr, (unsigned(n[4]) >> 16) & 0xFF ? 0xFFFFFF : 0);
        cairo_fill(cr);
        break;
    default: break;
    }
}

// Combines a colour into the pixels of the current path as the screen's
// exclusive or does, through the difference blend: exact for the channels
// that are 0 (no change) or 255 (inverted), the colours inverting and focus
// frames are drawn with; paper and PDF viewers both combine it with what is
// already on the page.
void differenceFill(cairo_t* cr, unsigned rgb) {
    if ((rgb & 0xFFFFFF) == 0) {
        cairo_new_path(cr);
        return;
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    setColor(cr, rgb);
    cairo_fill(cr);
    cairo_restore(cr);
}

unsigned rgbOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// The dotted frame of a focus rectangle: one-pixel frame inside the box whose
// pixels alternate by the parity of their device position, the dots combined
// with the text colour and the gaps with the background colour, as the screen
// draws it.
void focusRect(cairo_t* cr, const PFJournalEntry& e, const std::vector<double>& n) {
    int l = int(std::min(n[0], n[2])), r = int(std::max(n[0], n[2])), t = int(std::min(n[1], n[3])),
        b = int(std::max(n[1], n[3]));
    if (r <= l || b <= t) return;
    for (int phase = 0; phase < 2; ++phase) {
        for (int y = t; y < b; ++y) {
            bool edgeRow = y == t || y == b - 1;
            for (int x = l; x < r; x += edgeRow ? 1 : std::max(1, r - 1 - l)) {
                if (((x + e.origin.x + y + e.origin.y) & 1) != phase) continue;
                cairo_rectangle(cr, x, y, 1, 1);
            }
        }
        differenceFill(cr, rgbOf(phase ? e.bkColor : e.textColor));
    }
}

void replay(cairo_t* cr, const PFJournalEntry& e) {
    std::vector<double> n = numbers(e.args);
    const std::string& c = e.call;
    if (c == "LineTo" && n.size() >= 4) {
        line(cr, e, n[0], n[1], n[2], n[3]);
    } else if ((c == "Polyline" || c == "PolylineTo" || c == "Polygon") && n.size() >= 4) {
        // The fill takes the pixels whose centres are inside the polygon; the
        // outline runs through the centres of its corner pixels.
        bool polygon = c == "Polygon";
        if (polygon) {
            polyPath(cr, n, 0, true);
            cairo_set_fill_rule(cr, e.polyFill == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
            fillBrush(cr, e);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        }
        polyPath(cr, n, 0.5, polygon);
        stroke(cr, e);
    } else if (c == "Rectangle" && n.size() >= 4) {
        shape(cr, e, n, 0, 0);
    } else if (c == "RoundRect" && n.size() >= 6) {
        shape(cr, e, n, std::abs(n[4]) / 2, std::abs(n[5]) / 2);
    } else if (c == "Ellipse" && n.size() >= 4) {
        shape(cr, e, n, std::abs(n[2] - n[0]) / 2, std::abs(n[3] - n[1]) / 2);
    } else if (c == "FrameRect" && n.size() >= 4) {
        frameRect(cr, e, n);
    } else if ((c == "FillRect" || c == "DrawPatternRect") && n.size() >= 4) {
        boxPath(cr, n[0], n[1], n[2], n[3]);
        fillBrush(cr, e);
    } else if (c == "SetPixel" && n.size() >= 2) {
        cairo_rectangle(cr, n[0], n[1], 1, 1);
        setColor(cr, hexColor(e.args));
        cairo_fill(cr);
    } else if (c == "InvertRect" && n.size() >= 4) {
        boxPath(cr, n[0], n[1], n[2], n[3]);
        differenceFill(cr, 0xFFFFFF);
    } else if (c == "DrawFocusRect" && n.size() >= 4) {
        focusRect(cr, e, n);
    } else if (c == "PatBlt" && n.size() >= 5) {
        patBlt(cr, e, n);
    } else if (c == "BitBlt" || c == "StretchBlt" || c == "StretchDIBits") {
        if (!n.empty()) image(cr, e, n, unsigned(n.back()));
    } else if (c == "SetDIBitsToDevice") {
        image(cr, e, n, SRCCOPY);
    } else if (c == "DrawIconEx") {
        // The entry's image is what the icon leaves on paper, its left-out pixels marked.
        image(cr, e, n, SRCCOPY);
    } else if (c == "TextOut") {
        size_t space = e.args.find(' ');
        if (space == std::string::npos || n.size() < 2) return;
        text(cr, e, n[0], n[1], e.args.substr(space + 1));
    } else if (c == "DrawText") {
        // "text left,top,right,bottom format": the rectangle and format are the last two words.
        size_t last = e.args.rfind(' ');
        if (last == std::string::npos || last == 0) return;
        size_t rect = e.args.rfind(' ', last - 1);
        if (rect == std::string::npos) return;
        std::vector<double> r = numbers(e.args.substr(rect + 1, last - rect - 1));
        if (r.size() < 4) return;
        text(cr, e, r[0], r[1], e.args.substr(0, rect));
    }
}

} // namespace

void pfReplayJournal(cairo_t* cr, const std::vector<PFJournalEntry>& entries) {
    for (const PFJournalEntry& e : entries) {
        cairo_save(cr);
        if (e.clipped) {
            for (const RECT& r : e.clipRects) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            cairo_clip(cr);   // no rectangles: nothing shows
        }
        cairo_translate(cr, e.origin.x, e.origin.y);
        replay(cr, e);
        cairo_restore(cr);
    }
}
