/*
 * Records a metafile DC's drawing as enhanced-metafile records; see
 * metafile_recorder.h. State is written lazily: before each drawing record
 * the recorder compares the DC's state with what the records so far have set
 * and writes only the differences. Objects are made once per distinct pen,
 * brush or font and kept until the end record, so a RestoreDC in a player
 * never meets a deleted object.
 */
#include "platform/metafile_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "platform/emf_format.h"
#include "platform/journal.h"
#include "platform/metafile.h"
#include "platform/raster.h"
#include "platform/region.h"

namespace pf {

struct MetaRecorder {
    std::vector<uint8_t> records;   // everything after the header
    uint32_t count = 0;
    RECT bounds{0, 0, -1, -1};
    bool drawn = false;
    std::optional<RECT> frame;
    std::u16string description, file;
    bool windows = false;
    SIZE device{0, 0}, millimeters{0, 0};
    // Objects by their content, and the index each one has.
    std::map<std::string, uint32_t> objects;
    uint32_t nextIndex = 1;
    // What the records so far have set; unset until first written.
    std::optional<uint32_t> pen, brush, font;
    std::optional<COLORREF> textColor, bkColor;
    std::optional<int> bkMode, rop2, polyFill, stretchMode;
    std::optional<UINT> align;
    std::optional<POINT> viewportOrg, brushOrg, current;
    std::optional<std::vector<RECT>> clip;   // empty vector: no clip
    // The mapping starts as a player's does.
    int mapMode = MM_TEXT;
    SIZE windowExt{1, 1}, viewportExt{1, 1};
    // A bitmap call waiting for its source pixels.
    bool pending = false;
    bool pendingIcon = false;          // DrawIconEx: pixels left out where the icon has none
    std::vector<long long> pendingArgs;
};

void MetaRecorderDeleter::operator()(MetaRecorder* m) const { delete m; }

namespace {

// Appends one record and counts it.
void emit(MetaRecorder& m, const EmfItem& item) {
    if (encodeEmfRecord(item, m.records)) ++m.count;
}

void emitValue(MetaRecorder& m, uint32_t type, int32_t value) {
    EmfItem e;
    e.type = type;
    e.value = value;
    emit(m, e);
}

void emitPoint(MetaRecorder& m, uint32_t type, POINT p) {
    EmfItem e;
    e.type = type;
    e.point = p;
    emit(m, e);
}

// The whole numbers of a journal argument text, in order ("10,-5 from 3,4"
// gives 10, -5, 3, 4); words are skipped.
std::vector<long long> numbersOf(const std::string& s) {
    std::vector<long long> out;
    std::string token;
    for (char c : s + " ") {
        if ((c >= '0' && c <= '9') || (c == '-' && token.empty())) {
            token.push_back(c);
        } else {
            if (!token.empty() && token != "-") out.push_back(std::atoll(token.c_str()));
            token.clear();
        }
    }
    return out;
}

bool samePoint(const std::optional<POINT>& a, POINT b) { return a && a->x == b.x && a->y == b.y; }

// The index of an object with this content, creating it on first use.
uint32_t objectFor(MetaRecorder& m, const std::string& key, EmfItem create) {
    auto it = m.objects.find(key);
    if (it != m.objects.end()) return it->second;
    uint32_t index = m.nextIndex++;
    create.object = index;
    emit(m, create);
    m.objects.emplace(key, index);
    return index;
}

// Selects object `index` unless the records have it selected already.
void selectIfChanged(MetaRecorder& m, std::optional<uint32_t>& current, uint32_t index) {
    if (current && *current == index) return;
    emitValue(m, EMR_SELECTOBJECT, int32_t(index));
    current = index;
}

void syncPen(DC* dc, MetaRecorder& m) {
    GdiObject* p = findObject(dc->st.pen, GdiKind::Pen);
    EmfItem e;
    e.type = EMR_CREATEPEN;
    e.pen.lopnStyle = p ? UINT(p->penStyle) : UINT(PS_SOLID);
    e.pen.lopnWidth = POINT{p ? p->penWidth : 1, 0};
    COLORREF color = dc->st.pen == GetStockObject(DC_PEN) ? dc->st.dcPenColor : p ? p->color : 0;
    e.pen.lopnColor = color & 0xFFFFFF;
    std::string key = "pen " + std::to_string(e.pen.lopnStyle) + " " + std::to_string(e.pen.lopnWidth.x) + " " +
                      std::to_string(e.pen.lopnColor);
    selectIfChanged(m, m.pen, objectFor(m, key, e));
}

// The record of a pattern brush: a colour pattern as a 32-bit bitmap, a
// monochrome one (which paints in the text and background colours) as a
// 1-bit bitmap of a mono brush. The key tells equal patterns apart.
EmfItem patternBrush(GdiObject* bm, std::string* key) {
    int w = cairo_image_surface_get_width(bm->surface), h = cairo_image_surface_get_height(bm->surface);
    cairo_surface_flush(bm->surface);
    const uint32_t* px = surfacePixels(bm->surface);
    int stride = surfaceStride(bm->surface);
    EmfItem e;
    e.type = bm->mono ? EMR_CREATEMONOBRUSH : EMR_CREATEDIBPATTERNBRUSHPT;
    e.usage = DIB_RGB_COLORS;
    size_t rowBytes = bm->mono ? size_t((w + 31) / 32 * 4) : size_t(w) * 4;
    std::vector<RGBQUAD> blackWhite{RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    // Bottom-up rows.
    e.bmi = encodeEmfDibInfo(w, h, bm->mono ? 1 : 32, bm->mono ? blackWhite : std::vector<RGBQUAD>{});
    e.bits.assign(rowBytes * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + size_t(h - 1 - y) * size_t(stride);
        uint8_t* out = e.bits.data() + size_t(y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            uint32_t v = row[x] & 0xFFFFFF;
            if (bm->mono) {
                if (v) out[x / 8] |= uint8_t(0x80 >> (x % 8));
                continue;
            }
            out[x * 4] = uint8_t(v);
            out[x * 4 + 1] = uint8_t(v >> 8);
            out[x * 4 + 2] = uint8_t(v >> 16);
        }
    }
    *key = "pattern " + std::to_string(e.type) + " " + std::to_string(w) + " " + std::to_string(h) + " ";
    key->append(e.bits.begin(), e.bits.end());
    return e;
}

void syncBrush(DC* dc, MetaRecorder& m, GdiObject* given) {
    GdiObject* b = given ? given : findObject(dc->st.brush, GdiKind::Brush);
    EmfItem e;
    e.type = EMR_CREATEBRUSHINDIRECT;
    GdiObject* pattern = b && b->brushStyle == BS_PATTERN ? findObject(b->pattern, GdiKind::Bitmap) : nullptr;
    if (pattern) {
        std::string key;
        EmfItem p = patternBrush(pattern, &key);
        selectIfChanged(m, m.brush, objectFor(m, key, p));
        return;
    }
    if (!b || b->brushStyle == BS_PATTERN) {
        e.brush.lbStyle = BS_NULL;
    } else {
        bool dcBrush = !given && dc->st.brush == GetStockObject(DC_BRUSH);
        e.brush.lbStyle = b->brushStyle;
        e.brush.lbColor = (dcBrush ? dc->st.dcBrushColor : b->color) & 0xFFFFFF;
        e.brush.lbHatch = b->brushStyle == BS_HATCHED ? ULONG_PTR(b->hatch) : 0;
    }
    std::string key = "brush " + std::to_string(e.brush.lbStyle) + " " + std::to_string(e.brush.lbColor) + " " +
                      std::to_string(e.brush.lbHatch);
    selectIfChanged(m, m.brush, objectFor(m, key, e));
}

void syncFont(DC* dc, MetaRecorder& m) {
    GdiObject* f = findObject(dc->st.font, GdiKind::Font);
    EmfItem e;
    e.type = EMR_EXTCREATEFONTINDIRECTW;
    if (f) e.font = f->logFont;
    std::string key = "font ";
    key.append(reinterpret_cast<const char*>(&e.font), sizeof e.font);
    selectIfChanged(m, m.font, objectFor(m, key, e));
}

template <typename T>
void syncValue(MetaRecorder& m, std::optional<T>& emitted, T value, uint32_t type) {
    if (emitted && *emitted == value) return;
    emitValue(m, type, int32_t(value));
    emitted = value;
}

void syncPointState(MetaRecorder& m, std::optional<POINT>& emitted, POINT value, uint32_t type) {
    if (samePoint(emitted, value)) return;
    emitPoint(m, type, value);
    emitted = value;
}

// Whether the DC's mapping scales logical units (its extents count).
bool scales(const DC* dc) { return dc->st.mapMode == MM_ANISOTROPIC || dc->st.mapMode == MM_ISOTROPIC; }

// A logical coordinate on the picture's device: the front end measures a
// metafile DC as if one logical unit were one pixel, a player scales by the
// extents, and the bounds and clip have to say where the pixels land.
LONG deviceX(const DC* dc, double x) {
    double kx, ky;
    emfMappingScale(dc->st.mapMode, dc->st.windowExt, dc->st.viewportExt, &kx, &ky);
    return LONG(std::floor(x * kx + 0.5)) + dc->st.viewportOrg.x;
}
LONG deviceY(const DC* dc, double y) {
    double kx, ky;
    emfMappingScale(dc->st.mapMode, dc->st.windowExt, dc->st.viewportExt, &kx, &ky);
    return LONG(std::floor(y * ky + 0.5)) + dc->st.viewportOrg.y;
}

// The DC's clip (device units) as one region record, when it differs from
// the last one written; no clip is the null region.
void syncClip(DC* dc, MetaRecorder& m) {
    std::vector<RECT> rects;
    if (dc->st.hasClip) {
        rects = dc->st.clip.rects();
        // The front end keeps the clip one pixel per logical unit from the
        // viewport origin; on the picture's device it scales with the mapping.
        if (scales(dc)) {
            POINT vo = dc->st.viewportOrg;
            for (RECT& r : rects)
                r = RECT{deviceX(dc, r.left - vo.x), deviceY(dc, r.top - vo.y), deviceX(dc, r.right - vo.x),
                         deviceY(dc, r.bottom - vo.y)};
        }
        // An empty clip draws nothing: one empty rectangle, not the null region.
        if (rects.empty()) rects.push_back(RECT{0, 0, 0, 0});
    }
    auto same = [&](const std::vector<RECT>& a) {
        if (a.size() != rects.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!EqualRect(&a[i], &rects[i])) return false;
        return true;
    };
    if (m.clip && same(*m.clip)) return;
    EmfItem e;
    e.type = EMR_EXTSELECTCLIPRGN;
    e.value = RGN_COPY;
    e.rects = rects;
    emit(m, e);
    m.clip = rects;
}

void syncMapping(DC* dc, MetaRecorder& m) {
    if (dc->st.mapMode != m.mapMode) {
        emitValue(m, EMR_SETMAPMODE, dc->st.mapMode);
        m.mapMode = dc->st.mapMode;
    }
    auto extent = [&](SIZE want, SIZE& emitted, uint32_t type) {
        if (want.cx == emitted.cx && want.cy == emitted.cy) return;
        emitPoint(m, type, POINT{want.cx, want.cy});
        emitted = want;
    };
    extent(dc->st.windowExt, m.windowExt, EMR_SETWINDOWEXTEX);
    extent(dc->st.viewportExt, m.viewportExt, EMR_SETVIEWPORTEXTEX);
}

// Writes every piece of the DC's state that differs from the records' state;
// `brush` replaces the DC's brush when given.
void sync(DC* dc, MetaRecorder& m, GdiObject* brush = nullptr) {
    syncMapping(dc, m);
    syncPen(dc, m);
    syncBrush(dc, m, brush);
    syncFont(dc, m);
    syncValue(m, m.textColor, COLORREF(dc->st.textColor & 0xFFFFFF), EMR_SETTEXTCOLOR);
    syncValue(m, m.bkColor, COLORREF(dc->st.bkColor & 0xFFFFFF), EMR_SETBKCOLOR);
    syncValue(m, m.bkMode, dc->st.bkMode, EMR_SETBKMODE);
    syncValue(m, m.rop2, dc->st.rop2, EMR_SETROP2);
    syncValue(m, m.polyFill, dc->st.polyFill, EMR_SETPOLYFILLMODE);
    syncValue(m, m.stretchMode, dc->st.stretchMode, EMR_SETSTRETCHBLTMODE);
    syncPointState(m, m.viewportOrg, dc->st.viewportOrg, EMR_SETVIEWPORTORGEX);
    syncPointState(m, m.brushOrg, dc->st.brushOrg, EMR_SETBRUSHORGEX);
    syncClip(dc, m);
}

// Adds a logical rectangle (inclusive corners) to the bounds, grown by `grow`.
void addBounds(DC* dc, MetaRecorder& m, RECT r, int grow = 0) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    InflateRect(&r, grow, grow);
    // Inclusive corners: the last pixel covered is one short of where the
    // next logical unit starts.
    LONG x0 = deviceX(dc, r.left), x1 = deviceX(dc, r.right + 1.0);
    LONG y0 = deviceY(dc, r.top), y1 = deviceY(dc, r.bottom + 1.0);
    r = RECT{std::min(x0, x1), std::min(y0, y1), std::max(std::min(x0, x1), std::max(x0, x1) - 1),
             std::max(std::min(y0, y1), std::max(y0, y1) - 1)};
    if (!m.drawn) {
        m.bounds = r;
        m.drawn = true;
        return;
    }
    m.bounds.left = std::min(m.bounds.left, r.left);
    m.bounds.top = std::min(m.bounds.top, r.top);
    m.bounds.right = std::max(m.bounds.right, r.right);
    m.bounds.bottom = std::max(m.bounds.bottom, r.bottom);
}

// How far a wide pen reaches beyond the points it is drawn through.
int penGrow(DC* dc) {
    GdiObject* p = findObject(dc->st.pen, GdiKind::Pen);
    return p && p->penWidth > 1 ? p->penWidth / 2 + 1 : 0;
}

RECT boxOf(const std::vector<long long>& n, size_t at = 0) {
    return RECT{LONG(n[at]), LONG(n[at + 1]), LONG(n[at + 2]), LONG(n[at + 3])};
}

std::vector<POINT> pointsOf(const std::vector<long long>& n) {
    std::vector<POINT> pts;
    for (size_t i = 0; i + 1 < n.size(); i += 2) pts.push_back(POINT{LONG(n[i]), LONG(n[i + 1])});
    return pts;
}

void addPointsBounds(DC* dc, MetaRecorder& m, const std::vector<POINT>& pts) {
    for (const POINT& p : pts) addBounds(dc, m, RECT{p.x, p.y, p.x, p.y}, penGrow(dc));
}

// A BITBLT record without source over a logical rectangle, painted with the
// brush the records have selected.
void emitPatBlt(DC* dc, MetaRecorder& m, RECT r, uint32_t rop) {
    EmfItem e;
    e.type = EMR_BITBLT;
    e.dstX = r.left;
    e.dstY = r.top;
    e.dstW = r.right - r.left;
    e.dstH = r.bottom - r.top;
    e.rop = rop;
    e.bounds = RECT{r.left, r.top, r.right - 1, r.bottom - 1};
    emit(m, e);
    addBounds(dc, m, e.bounds);
}

// A rectangle painted with a brush and a raster operation, no source.
void patBlt(DC* dc, MetaRecorder& m, RECT r, uint32_t rop, GdiObject* brush) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    sync(dc, m, brush);
    emitPatBlt(dc, m, r, rop);
}

// The brush of a focus rectangle: a mono checkerboard whose set bits (the
// background colour) fall where the sum of the device coordinates is odd,
// for the brush origin `org`; the clear ones take the text colour.
EmfItem focusBrush(POINT org) {
    EmfItem e;
    e.type = EMR_CREATEMONOBRUSH;
    e.usage = DIB_RGB_COLORS;
    e.bmi = encodeEmfDibInfo(8, 8, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}});
    e.bits.assign(8 * 4, 0);
    int phase = int((org.x + org.y) & 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y + phase) & 1) e.bits[size_t(7 - y) * 4] |= uint8_t(0x80 >> x);   // bottom-up rows
    return e;
}

// DrawFocusRect: the one-pixel frame combined with the checkerboard by
// exclusive or, each pixel once, so that a second one undoes it in a player
// as on a screen.
void focusRect(DC* dc, MetaRecorder& m, RECT r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    sync(dc, m);
    POINT org = dc->st.brushOrg;
    std::string key = "focus " + std::to_string((org.x + org.y) & 1);
    selectIfChanged(m, m.brush, objectFor(m, key, focusBrush(org)));
    emitPatBlt(dc, m, RECT{r.left, r.top, r.right, r.top + 1}, PATINVERT);
    if (r.bottom - 1 > r.top) emitPatBlt(dc, m, RECT{r.left, r.bottom - 1, r.right, r.bottom}, PATINVERT);
    if (r.bottom - 1 <= r.top + 1) return;
    emitPatBlt(dc, m, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, PATINVERT);
    if (r.right - 1 > r.left) emitPatBlt(dc, m, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, PATINVERT);
}

// Records a STRETCHDIBITS of `img` into the logical rectangle `dst` (a
// reversed side mirrors it) under `rop`, each pixel passed through `pixel`.
template <typename F>
void emitImage(DC* dc, MetaRecorder& m, const RECT& dst, const PFJournalImage& img, uint32_t rop, F pixel) {
    EmfItem e;
    e.type = EMR_STRETCHDIBITS;
    e.dstX = dst.left;
    e.dstY = dst.top;
    e.dstW = dst.right - dst.left;
    e.dstH = dst.bottom - dst.top;
    e.srcW = img.width;
    e.srcH = img.height;
    e.rop = rop;
    e.usage = DIB_RGB_COLORS;
    e.bmi = encodeEmfDibInfo(img.width, img.height, 32, {});   // bottom-up rows
    e.bits.resize(size_t(img.width) * size_t(img.height) * 4);
    for (int y = 0; y < img.height; ++y) {
        const uint32_t* row = img.pixels.data() + size_t(img.height - 1 - y) * size_t(img.width);
        uint8_t* out = e.bits.data() + size_t(y) * size_t(img.width) * 4;
        for (int x = 0; x < img.width; ++x) {
            uint32_t v = pixel(row[x]);
            out[x * 4] = uint8_t(v);
            out[x * 4 + 1] = uint8_t(v >> 8);
            out[x * 4 + 2] = uint8_t(v >> 16);
            out[x * 4 + 3] = 0;
        }
    }
    e.bounds = RECT{std::min(dst.left, dst.right), std::min(dst.top, dst.bottom), std::max(dst.left, dst.right) - 1,
                    std::max(dst.top, dst.bottom) - 1};
    emit(m, e);
    addBounds(dc, m, e.bounds);
}

// Whether a ternary raster operation reads its source.
bool usesSource(uint32_t rop) {
    uint32_t code = (rop >> 16) & 0xFF;
    return ((code >> 2) ^ code) & 0x33;
}

// Ends a bitmap call that received no source pixels: a source-less
// operation is recorded as a pattern fill, anything else is dropped.
void flushPending(DC* dc, MetaRecorder& m) {
    if (!m.pending) return;
    m.pending = false;
    if (m.pendingIcon) return;   // an icon without pixels draws nothing
    const std::vector<long long>& n = m.pendingArgs;
    // A source-less operation comes with no pixels: a pattern fill.
    if (n.size() >= 5 && !usesSource(uint32_t(n.back()))) patBlt(dc, m, boxOf(n), uint32_t(n.back()), nullptr);
}

bool isBlit(const std::string& c) {
    return c == "BitBlt" || c == "StretchBlt" || c == "StretchDIBits" || c == "SetDIBitsToDevice";
}

} // namespace

void metaStart(DC* dc, const RECT* frame, const std::u16string& description, SIZE device, SIZE millimeters,
               const std::u16string& file, bool windows) {
    auto m = std::make_unique<MetaRecorder>();
    m->file = file;
    m->windows = windows;
    if (frame) m->frame = *frame;
    m->description = description;
    m->device = device;
    m->millimeters = millimeters;
    dc->meta.reset(m.release());
}

void metaCall(DC* dc, const char* call, const std::string& args, GdiObject* brush) {
    MetaRecorder* mp = dc->meta.get();
    if (!mp) return;
    MetaRecorder& m = *mp;
    flushPending(dc, m);
    std::string c = call;
    std::vector<long long> n = numbersOf(args);
    if (c == "LineTo" && n.size() >= 4) {
        sync(dc, m);
        POINT from{LONG(n[0]), LONG(n[1])}, to{LONG(n[2]), LONG(n[3])};
        if (!samePoint(m.current, from)) emitPoint(m, EMR_MOVETOEX, from);
        emitPoint(m, EMR_LINETO, to);
        m.current = to;
        addPointsBounds(dc, m, {from, to});
    } else if ((c == "Polyline" || c == "Polygon" || c == "PolylineTo") && n.size() >= 2) {
        sync(dc, m);
        EmfItem e;
        e.type = c == "Polyline" ? EMR_POLYLINE : c == "Polygon" ? EMR_POLYGON : EMR_POLYLINETO;
        e.points = pointsOf(n);
        if (c == "PolylineTo") {
            if (!samePoint(m.current, dc->st.current)) emitPoint(m, EMR_MOVETOEX, dc->st.current);
            m.current = e.points.back();
            addPointsBounds(dc, m, {dc->st.current});
        }
        addPointsBounds(dc, m, e.points);
        emit(m, e);
    } else if ((c == "Rectangle" || c == "Ellipse" || c == "RoundRect") && n.size() >= 4) {
        sync(dc, m);
        EmfItem e;
        e.type = c == "Rectangle" ? EMR_RECTANGLE : c == "Ellipse" ? EMR_ELLIPSE : EMR_ROUNDRECT;
        e.rect = boxOf(n);
        if (n.size() >= 6) e.corner = SIZE{LONG(n[4]), LONG(n[5])};
        emit(m, e);
        addBounds(dc, m, RECT{e.rect.left, e.rect.top, e.rect.right - 1, e.rect.bottom - 1}, penGrow(dc));
    } else if (c == "SetPixel" && n.size() >= 2) {
        sync(dc, m);
        EmfItem e;
        e.type = EMR_SETPIXELV;
        e.point = POINT{LONG(n[0]), LONG(n[1])};
        e.value = int32_t(pfJournalColorOf(args));
        emit(m, e);
        addBounds(dc, m, RECT{e.point.x, e.point.y, e.point.x, e.point.y});
    } else if (c == "FillRect" && n.size() >= 4) {
        patBlt(dc, m, boxOf(n), PATCOPY, brush);
    } else if (c == "FrameRect" && n.size() >= 4) {
        RECT r = boxOf(n);
        if (r.right <= r.left || r.bottom <= r.top) return;
        patBlt(dc, m, RECT{r.left, r.top, r.right, r.top + 1}, PATCOPY, brush);
        patBlt(dc, m, RECT{r.left, r.bottom - 1, r.right, r.bottom}, PATCOPY, brush);
        patBlt(dc, m, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, PATCOPY, brush);
        patBlt(dc, m, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, PATCOPY, brush);
    } else if (c == "InvertRect" && n.size() >= 4) {
        patBlt(dc, m, boxOf(n), DSTINVERT, nullptr);
    } else if (c == "DrawFocusRect" && n.size() >= 4) {
        focusRect(dc, m, boxOf(n));
    } else if (c == "PatBlt" && n.size() >= 5) {
        patBlt(dc, m, boxOf(n), uint32_t(n[4]), nullptr);
    } else if (isBlit(c) && n.size() >= 6) {
        m.pending = true;
        m.pendingIcon = false;
        m.pendingArgs = n;
        if (c == "SetDIBitsToDevice") m.pendingArgs.push_back(SRCCOPY);
    } else if (c == "DrawIconEx" && n.size() >= 5) {
        m.pending = true;
        m.pendingIcon = true;
        m.pendingArgs = n;
    }
    // Text arrives line by line through metaTextLine and metaUnderline.
    // ScrollDC refuses a metafile DC before it gets here: the pixels it
    // would move are not the recording's.
}

void metaImage(DC* dc, const PFJournalImage& img) {
    MetaRecorder* mp = dc->meta.get();
    if (!mp || !mp->pending) return;
    MetaRecorder& m = *mp;
    m.pending = false;
    if (img.width <= 0 || img.height <= 0 || m.pendingArgs.size() < 5) return;
    sync(dc, m);
    RECT dst = boxOf(m.pendingArgs);
    if (!m.pendingIcon) {
        emitImage(dc, m, dst, img, uint32_t(m.pendingArgs.back()), [](uint32_t p) { return p; });
        return;
    }
    // An icon leaves the paper alone where it has no pixel: a mask takes
    // those pixels out, the picture is then painted into the hole.
    emitImage(dc, m, dst, img, SRCAND, [](uint32_t p) { return (p >> 24) ? 0u : 0xFFFFFFu; });
    emitImage(dc, m, dst, img, SRCPAINT, [](uint32_t p) { return (p >> 24) ? p : 0u; });
}

void metaTextLine(DC* dc, int refX, int refY, int startX, int baseline, const std::u16string& chars,
                  const std::vector<int>& offsets, int width, const RECT* clipRect) {
    MetaRecorder* mp = dc->meta.get();
    if (!mp || chars.empty() || offsets.size() != chars.size()) return;
    MetaRecorder& m = *mp;
    flushPending(dc, m);
    sync(dc, m);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc->handle, &tm);
    GdiObject* f = findObject(dc->st.font, GdiKind::Font);
    bool turned = f && f->logFont.lfEscapement != 0;
    int first = offsets[0];
    EmfItem e;
    e.type = EMR_EXTTEXTOUTW;
    e.text = chars;
    for (size_t i = 0; i < offsets.size(); ++i)
        e.dx.push_back((i + 1 < offsets.size() ? offsets[i + 1] : width) - offsets[i]);
    int lineWidth = width - first;
    UINT align = TA_LEFT | TA_BASELINE;
    e.point = POINT{startX + first, baseline};
    if (turned) {
        // A turned line turns around its reference point: say where the
        // line's start lies from it with the alignment flags.
        UINT h = startX == refX             ? TA_LEFT
                 : startX == refX - width     ? TA_RIGHT
                 : startX == refX - width / 2 ? TA_CENTER
                                              : 0xFFu;
        UINT v = baseline == refY ? TA_BASELINE : baseline == refY + tm.tmAscent ? TA_TOP
                 : baseline == refY - tm.tmDescent ? TA_BOTTOM : 0xFFu;
        if (h != 0xFFu && v != 0xFFu && first == 0) {
            align = h | v;
            e.point = POINT{refX, refY};
        }
    }
    syncValue(m, m.align, align, EMR_SETTEXTALIGN);
    if (clipRect) {
        e.options = ETO_CLIPPED;
        e.rect = *clipRect;
    }
    if (turned) {
        int reach = lineWidth + tm.tmHeight;
        e.bounds = RECT{refX - reach, refY - reach, refX + reach, refY + reach};
    } else {
        e.bounds = RECT{e.point.x, baseline - tm.tmAscent, e.point.x + std::max(1, lineWidth) - 1, baseline + tm.tmDescent - 1};
    }
    bool shows = true;
    if (clipRect && !turned) {
        // Only what the clip rectangle lets through counts for the bounds.
        RECT box{e.bounds.left, e.bounds.top, e.bounds.right + 1, e.bounds.bottom + 1}, clipped;
        shows = IntersectRect(&clipped, &box, clipRect);
        if (shows) e.bounds = RECT{clipped.left, clipped.top, clipped.right - 1, clipped.bottom - 1};
    }
    emit(m, e);
    if (shows) addBounds(dc, m, e.bounds);
}

void metaUnderline(DC* dc, const RECT& bar, const RECT* clipRect) {
    MetaRecorder* mp = dc->meta.get();
    if (!mp) return;
    GdiObject* f = findObject(dc->st.font, GdiKind::Font);
    if (f && f->logFont.lfEscapement != 0) return;
    RECT r = bar;
    if (clipRect && !IntersectRect(&r, &bar, clipRect)) return;
    if (r.right <= r.left || r.bottom <= r.top) return;
    MetaRecorder& m = *mp;
    flushPending(dc, m);
    sync(dc, m);
    EmfItem e;
    e.type = EMR_CREATEBRUSHINDIRECT;
    e.brush.lbStyle = BS_SOLID;
    e.brush.lbColor = dc->st.textColor & 0xFFFFFF;
    std::string key = "brush " + std::to_string(e.brush.lbStyle) + " " + std::to_string(e.brush.lbColor) + " 0";
    selectIfChanged(m, m.brush, objectFor(m, key, e));
    emitPatBlt(dc, m, r, PATCOPY);
}

std::u16string metaFileName(DC* dc) { return dc->meta ? dc->meta->file : std::u16string(); }

bool metaWindows(DC* dc) { return dc->meta && dc->meta->windows; }

std::vector<uint8_t> metaFinish(DC* dc) {
    MetaRecorder& m = *dc->meta;
    flushPending(dc, m);
    // A picture's mapping counts even when nothing was drawn in it.
    syncMapping(dc, m);
    // Objects go back to stock ones before they are deleted, so that the
    // player is never left holding a deleted object.
    if (m.pen) emitValue(m, EMR_SELECTOBJECT, int32_t(emfStockBit | BLACK_PEN));
    if (m.brush) emitValue(m, EMR_SELECTOBJECT, int32_t(emfStockBit | WHITE_BRUSH));
    if (m.font) emitValue(m, EMR_SELECTOBJECT, int32_t(emfStockBit | SYSTEM_FONT));
    for (uint32_t i = 1; i < m.nextIndex; ++i) emitValue(m, EMR_DELETEOBJECT, int32_t(i));
    EmfItem eof;
    eof.type = EMR_EOF;
    emit(m, eof);

    EmfHeader h;
    h.bounds = m.bounds;
    if (m.frame) {
        h.frame = *m.frame;
    } else if (m.drawn && m.device.cx > 0 && m.device.cy > 0) {
        // .01 mm from pixels through the reference device's size.
        auto conv = [](LONG v, LONG mm, LONG px) { return LONG(std::llround(double(v) * mm * 100.0 / px)); };
        h.frame = RECT{conv(m.bounds.left, m.millimeters.cx, m.device.cx), conv(m.bounds.top, m.millimeters.cy, m.device.cy),
                       conv(m.bounds.right, m.millimeters.cx, m.device.cx),
                       conv(m.bounds.bottom, m.millimeters.cy, m.device.cy)};
    }
    h.handles = uint16_t(std::min<uint32_t>(m.nextIndex, 0xFFFF));
    h.device = m.device;
    h.millimeters = m.millimeters;
    h.micrometers = SIZE{m.millimeters.cx * 1000, m.millimeters.cy * 1000};
    h.description = m.description;
    h.records = m.count + 1;
    std::vector<uint8_t> out;
    encodeEmfHeader(h, out);
    h.bytes = uint32_t(out.size() + m.records.size());
    out.clear();
    encodeEmfHeader(h, out);
    out.insert(out.end(), m.records.begin(), m.records.end());
    return out;
}

} // namespace pf
