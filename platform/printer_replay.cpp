/*
 * Plays journal entries onto a cairo context: lines, polylines, polygons,
 * rectangles and ellipses with the entry's pen and brush, and text with its
 * font and colour. Calls that draw pixels only (bitmaps, raster operations)
 * are not in a printer's vector output.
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
