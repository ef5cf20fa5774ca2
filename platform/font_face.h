/*
 * A logical font resolved to a font file: the substitution of the faces that
 * reports name, the match through the machine's fontconfig set-up, the FreeType metrics in whole pixels and
 * the cairo face that draws its glyphs. Internal to the platform layer; one
 * record per distinct LOGFONTW, kept for the life of the process.
 */
#pragma once
#include <cairo.h>

#include <string>
#include <unordered_map>

#include "platform/text.h"

typedef struct FT_FaceRec_* FT_Face;

namespace pf {

class FontFace {
public:
    // The record of a logical font; never null (a face the machine lacks falls
    // back by fontconfig's rules, and a font no file answers for to a face
    // without glyphs).
    static FontFace& of(const LOGFONTW& lf);

    const TEXTMETRICW& metrics() const { return tm_; }
    // The advance of a character in whole pixels.
    int advance(char16_t ch);
    unsigned glyphIndex(char16_t ch);
    cairo_font_face_t* cairoFace() const { return cairo_; }
    // The face at its em size, unturned, with `options`, as cairo scales it for
    // drawing on an image surface like `like`: made on first use and kept, so
    // that each line of text need not look it up. Every caller passes the same
    // options.
    cairo_scaled_font_t* uprightFont(cairo_surface_t* like, const cairo_font_options_t* options);
    double emHeight() const { return em_; }
    double emWidth() const { return emX_; }
    // Underline and strike-out bars: top offset from the baseline (down is
    // positive) and thickness, in pixels.
    int underlineOffset() const { return underlineOffset_; }
    int strikeOffset() const { return strikeOffset_; }
    int barThickness() const { return bar_; }
    const std::string& file() const { return file_; }
    const std::u16string& family() const { return family_; }

private:
    explicit FontFace(const LOGFONTW& lf);
    void useSize();

    FT_Face face_ = nullptr;
    cairo_font_face_t* cairo_ = nullptr;
    cairo_scaled_font_t* upright_ = nullptr;
    TEXTMETRICW tm_{};
    double em_ = 0, emX_ = 0;
    int underlineOffset_ = 0, strikeOffset_ = 0, bar_ = 1;
    bool symbolMap_ = false;
    std::string file_;
    std::u16string family_;
    std::unordered_map<char16_t, int> advances_;
};

} // namespace pf
