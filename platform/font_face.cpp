/*
 * Logical fonts resolved through the substitution table, the machine's
 * fontconfig matching (family, weight, slant and its fallback rules) and
 * FreeType; see font_face.h.
 */
#include "platform/font_face.h"

#include "platform/kernel.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <cairo-ft.h>

#include <unicode/uchar.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace pf {
namespace {

// The largest em, in pixels, that FreeType sizes a face to; a font asking for more
// gets this size, so that its metrics and advances stay well inside 32 bits.
constexpr double kLargestEm = 65535;

struct Substitute {
    const char16_t* face;
    const char* family;
    bool symbols;
};

// Faces that reports and the system's stock fonts name, and what draws them here.
const Substitute substitutes[] = {
    {u"tahoma", "DejaVu Sans", false},          {u"ms sans serif", "DejaVu Sans", false},
    {u"arial", "DejaVu Sans", false},           {u"microsoft sans serif", "DejaVu Sans", false},
    {u"ms shell dlg", "DejaVu Sans", false},    {u"ms shell dlg 2", "DejaVu Sans", false},
    {u"system", "DejaVu Sans", false},          {u"times new roman", "DejaVu Serif", false},
    {u"courier new", "DejaVu Sans Mono", false}, {u"wingdings", "DejaVu Sans", true},
    {u"marlett", "DejaVu Sans", true},
};

// The symbol faces' characters that reports use, as Unicode.
char16_t symbolChar(char16_t c) {
    if (c >= 0xF000 && c <= 0xF0FF) c -= 0xF000;
    switch (c) {
    case 0xFC: return u'\u2714';  // check mark
    case 0xFB: return u'\u2716';  // cross
    case 0xF0: return u'\u21E8';
    case 0xF1: return u'\u21E7';
    case 0xF2: return u'\u21E9';  // down arrow of the drop-down indicators
    case u'a': return u'\u2714';
    case u'r': return u'\u2716';
    case u'3': return u'\u25C0';
    case u'4': return u'\u25B6';
    case u'5': return u'\u25B2';
    case u'6': case u'u': return u'\u25BC';
    case u'h': case u'i': case u'n': return u'\u25CF';
    default: return c;
    }
}

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}

bool sameFace(const char16_t* a, const char16_t* lowered) {
    for (; *a && *lowered; ++a, ++lowered)
        if (char16_t(u_tolower(*a)) != *lowered) return false;
    return *a == 0 && *lowered == 0;
}

struct Match {
    std::string file;
    int index = 0;
};

// The machine's fontconfig set-up (its font folders, aliases and fallback rules),
// loaded once; fontconfig keeps it and its caches for the life of the process.
FcConfig* fontConfig() {
    static FcConfig* config = [] {
        FcInit();
        return FcConfigGetCurrent();
    }();
    return config;
}

// The file fontconfig matches for a family, weight and slant: the family itself
// when the machine has it, otherwise what the machine's rules put in its place,
// preferring the generic family given (null: none). Empty when fontconfig has no
// font at all.
Match findFile(const std::string& family, const char* generic, LONG weight, bool italic) {
    FcConfig* config = fontConfig();
    Match m;
    if (!config) return m;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (generic) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(weight ? int(weight) : FW_NORMAL));
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* found = FcFontMatch(config, pat, &result);
    if (found) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) m.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(found, FC_INDEX, 0, &m.index);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pat);
    return m;
}

// The generic family of a logical font without a face name.
const char* genericFamily(BYTE pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN: return "serif";
    case FF_MODERN: return "monospace";
    case FF_SCRIPT: return "cursive";
    case FF_DECORATIVE: return "fantasy";
    default: return (pitchAndFamily & 3) == FIXED_PITCH ? "monospace" : "sans-serif";
    }
}

std::string keyOf(const LOGFONTW& lf) {
    return std::string(reinterpret_cast<const char*>(&lf), sizeof lf);
}

} // namespace

FontFace& FontFace::of(const LOGFONTW& lf) {
    static std::map<std::string, std::unique_ptr<FontFace>> cache;
    // Text calls ask for the font of the call before over and over: the same
    // bytes are the same key, without making the key.
    static LOGFONTW lastFont{};
    static FontFace* last = nullptr;
    if (last && std::memcmp(&lf, &lastFont, sizeof lf) == 0) return *last;
    std::string key = keyOf(lf);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, std::unique_ptr<FontFace>(new FontFace(lf))).first;
    lastFont = lf;
    last = it->second.get();
    return *last;
}

cairo_scaled_font_t* FontFace::uprightFont(cairo_surface_t* like, const cairo_font_options_t* options) {
    if (upright_) return upright_;
    // Made through a context, as a line drawn with the face, matrix and options
    // would make it: the surface's own font options join in the same way.
    cairo_t* cr = cairo_create(like);
    cairo_set_font_face(cr, cairo_);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, emX_, em_);
    cairo_set_font_matrix(cr, &m);
    cairo_set_font_options(cr, options);
    upright_ = cairo_scaled_font_reference(cairo_get_scaled_font(cr));
    cairo_destroy(cr);
    return upright_;
}

FontFace::FontFace(const LOGFONTW& lf) {
    std::string family;
    for (const Substitute& s : substitutes) {
        if (sameFace(lf.lfFaceName, s.face)) {
            family = s.family;
            symbolMap_ = s.symbols;
        }
    }
    // A named face that the machine lacks falls back within the font's generic family.
    const char* generic = genericFamily(lf.lfPitchAndFamily);
    if (family.empty()) family = lf.lfFaceName[0] ? pfUtf8(lf.lfFaceName) : generic;
    Match m = findFile(family, generic, lf.lfWeight, lf.lfItalic);
    if (m.file.empty() || FT_New_Face(library(), m.file.c_str(), m.index, &face_) != 0) {
        // A matched file that FreeType cannot read: the machine's default face.
        m = findFile("sans-serif", nullptr, lf.lfWeight, lf.lfItalic);
        if (m.file.empty() || FT_New_Face(library(), m.file.c_str(), m.index, &face_) != 0) {
            face_ = nullptr;
            m.file.clear();
        }
    }
    file_ = m.file;
    int weight = lf.lfWeight ? int(lf.lfWeight) : FW_NORMAL;
    if (!face_) {
        em_ = emX_ = lf.lfHeight < 0 ? std::min(-double(lf.lfHeight), kLargestEm) : 13;
        tm_.tmHeight = LONG(em_);
        tm_.tmAscent = LONG(em_);
        tm_.tmWeight = weight;
        return;
    }
    if (face_->family_name)
        for (const char* p = face_->family_name; *p; ++p) family_.push_back(char16_t(*p));
    double upem = face_->units_per_EM;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
    double winAscent = os2 ? os2->usWinAscent : face_->ascender;
    double winDescent = os2 ? os2->usWinDescent : -face_->descender;
    if (lf.lfHeight < 0) em_ = -double(lf.lfHeight);
    else em_ = (lf.lfHeight ? lf.lfHeight : 16) * upem / (winAscent + winDescent);
    double avgUnits = os2 && os2->xAvgCharWidth ? os2->xAvgCharWidth : upem / 2;
    emX_ = em_;
    if (lf.lfWidth > 0) emX_ = lf.lfWidth * upem / avgUnits;
    em_ = std::min(em_, kLargestEm);
    emX_ = std::min(emX_, kLargestEm);
    useSize();

    auto px = [&](double units, double scale) { return LONG(std::lround(units * scale / upem)); };
    tm_.tmAscent = px(winAscent, em_);
    tm_.tmDescent = px(winDescent, em_);
    tm_.tmHeight = tm_.tmAscent + tm_.tmDescent;
    tm_.tmInternalLeading = tm_.tmHeight - LONG(std::lround(em_));
    if (hhea) {
        double gap = (hhea->Ascender - hhea->Descender + hhea->Line_Gap) - (winAscent + winDescent);
        tm_.tmExternalLeading = std::max<LONG>(0, px(gap, em_));
    }
    tm_.tmAveCharWidth = px(avgUnits, emX_);
    tm_.tmMaxCharWidth = px(double(face_->bbox.xMax - face_->bbox.xMin), emX_);
    tm_.tmWeight = weight;
    tm_.tmOverhang = 0;
    tm_.tmDigitizedAspectX = tm_.tmDigitizedAspectY = 96;
    tm_.tmFirstChar = 0x20;
    tm_.tmLastChar = 0xFFFC;
    tm_.tmDefaultChar = 0x1F;
    tm_.tmBreakChar = 0x20;
    tm_.tmItalic = lf.lfItalic;
    tm_.tmUnderlined = lf.lfUnderline;
    tm_.tmStruckOut = lf.lfStrikeOut;
    tm_.tmCharSet = lf.lfCharSet;
    BYTE familyBits = lf.lfPitchAndFamily & 0xF0;
    if (!familyBits) familyBits = FT_IS_FIXED_WIDTH(face_) ? FF_MODERN : FF_SWISS;
    // The fixed-pitch bit is set for fonts that are NOT fixed pitch.
    tm_.tmPitchAndFamily = BYTE(familyBits | TMPF_VECTOR | TMPF_TRUETYPE | (FT_IS_FIXED_WIDTH(face_) ? 0 : TMPF_FIXED_PITCH));

    bar_ = std::max<LONG>(1, px(face_->underline_thickness, em_));
    underlineOffset_ = std::max<int>(1, int(px(-face_->underline_position, em_)) - bar_ / 2);
    double strike = os2 && os2->yStrikeoutPosition ? os2->yStrikeoutPosition : winAscent / 3;
    strikeOffset_ = -int(px(strike, em_));
    cairo_ = cairo_ft_font_face_create_for_ft_face(face_, FT_LOAD_DEFAULT);
}

void FontFace::useSize() {
    // cairo sets its own size on the shared face while drawing; measure at ours.
    FT_Set_Char_Size(face_, FT_F26Dot6(std::lround(emX_ * 64)), FT_F26Dot6(std::lround(em_ * 64)), 72, 72);
}

unsigned FontFace::glyphIndex(char16_t ch) {
    if (!face_) return 0;
    if (symbolMap_) ch = symbolChar(ch);
    return FT_Get_Char_Index(face_, ch);
}

int FontFace::advance(char16_t ch) {
    auto it = advances_.find(ch);
    if (it != advances_.end()) return it->second;
    int adv = 0;
    if (face_) {
        useSize();
        if (FT_Load_Glyph(face_, glyphIndex(ch), FT_LOAD_DEFAULT) == 0) adv = int((face_->glyph->advance.x + 32) >> 6);
    }
    advances_.emplace(ch, adv);
    return adv;
}

} // namespace pf

std::vector<std::u16string> pfFontFamilies() {
    FcPattern* all = FcPatternCreate();
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(pf::fontConfig(), all, family);
    std::vector<std::u16string> out;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch && name)
            out.push_back(pfUtf16(reinterpret_cast<const char*>(name)));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(family);
    FcPatternDestroy(all);
    auto folded = [](const std::u16string& a, const std::u16string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
            auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
            return lower(x) < lower(y);
        });
    };
    std::sort(out.begin(), out.end(), folded);
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
