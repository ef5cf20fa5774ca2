/*
 * Plays journal entries onto a cairo context: lines, polylines, polygons,
 * rectangles and ellipses with the entry's pen and brush, filled rectangles,
 * text with its font and colour, and the bitmaps of block transfers as images.
 * Paper has no pixels to combine with, so a raster operation is replayed only
 * where it amounts to painting the source: copies, and the mask operations
 * (AND, OR, XOR) whose neutral pixels are left out as transparent.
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

unsigned hexColor(const std::string& s) {
    size_t at = s.find('#');
    return at == std::string::npos ? 0 : unsigned(std::strtoul(s.c_str() + at + 1, nullptr, 16));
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

void stroke(cairo_t* cr, const PFJournalEntry& e) {
    Pen p = penOf(e.pen);
    if (p.none) {
        cairo_new_path(cr);
        return;
    }
    setColor(cr, p.color);
    cairo_set_line_width(cr, std::max(1, p.width));
    cairo_stroke(cr);
}

void fillAndStroke(cairo_t* cr, const PFJournalEntry& e) {
    if (e.brush.rfind("solid", 0) == 0) {
        setColor(cr, hexColor(e.brush));
        cairo_fill_preserve(cr);
    }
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

void replay(cairo_t* cr, const PFJournalEntry& e) {
    std::vector<double> n = numbers(e.args);
    const std::string& c = e.call;
    if (c == "LineTo" && n.size() >= 4) {
        cairo_move_to(cr, n[0], n[1]);
        cairo_line_to(cr, n[2], n[3]);
        stroke(cr, e);
    } else if ((c == "Polyline" || c == "PolylineTo" || c == "Polygon") && n.size() >= 4) {
        cairo_move_to(cr, n[0], n[1]);
        for (size_t i = 2; i + 1 < n.size(); i += 2) cairo_line_to(cr, n[i], n[i + 1]);
        if (c == "Polygon") {
            cairo_close_path(cr);
            fillAndStroke(cr, e);
        } else {
            stroke(cr, e);
        }
    } else if ((c == "Rectangle" || c == "RoundRect") && n.size() >= 4) {
        cairo_rectangle(cr, n[0], n[1], n[2] - n[0], n[3] - n[1]);
        fillAndStroke(cr, e);
    } else if (c == "FillRect" && n.size() >= 4) {
        if (e.brush.rfind("solid", 0) != 0) return;
        cairo_rectangle(cr, n[0], n[1], n[2] - n[0], n[3] - n[1]);
        setColor(cr, hexColor(e.brush));
        cairo_fill(cr);
    } else if (c == "BitBlt" || c == "StretchBlt" || c == "StretchDIBits") {
        if (!n.empty()) image(cr, e, n, unsigned(n.back()));
    } else if (c == "SetDIBitsToDevice") {
        image(cr, e, n, SRCCOPY);
    } else if (c == "DrawIconEx") {
        // The entry's image is what the icon leaves on paper, its left-out pixels marked.
        image(cr, e, n, SRCCOPY);
    } else if (c == "Ellipse" && n.size() >= 4) {
        double cx = (n[0] + n[2]) / 2, cy = (n[1] + n[3]) / 2, rx = (n[2] - n[0]) / 2, ry = (n[3] - n[1]) / 2;
        if (rx <= 0 || ry <= 0) return;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        fillAndStroke(cr, e);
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
    for (const PFJournalEntry& e : entries) replay(cr, e);
}
