/*
 * Block transfers: PatBlt, BitBlt and StretchBlt with ternary raster
 * operations, monochrome and colour conversion, and ScrollDC; see gdi.h and
 * paint.h.
 */
#include <pixman.h>

#include <algorithm>
#include <vector>

#include "platform/gdi_store.h"
#include "platform/journal.h"
#include "platform/paint.h"
#include "platform/region.h"

namespace pf {
namespace {

BYTE ropCode(DWORD rop) { return BYTE((rop >> 16) & 0xFF); }
// Whether the operation reads the source or the pattern.
bool usesSource(BYTE c) { return ((c >> 2) & 0x33) != (c & 0x33); }
bool usesPattern(BYTE c) { return ((c >> 4) & 0x0F) != (c & 0x0F); }

bool isMono(DC* dc) {
    if (dc->kind != DC::Memory) return false;
    GdiObject* bm = findObject(dc->st.bitmap, GdiKind::Bitmap);
    return bm && bm->mono;
}

// A copy of a source rectangle (source logical coordinates) converted for the
// destination: monochrome to colour takes the destination's text (black) and
// background (white) colours, colour to monochrome makes the source's
// background colour white. `have` marks pixels inside the source surface.
struct SourceImage {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    std::vector<bool> have;
};

SourceImage readSource(DC* src, DC* dst, int sx, int sy, int w, int h) {
    SourceImage img;
    img.w = w;
    img.h = h;
    img.px.assign(size_t(w) * size_t(h), 0);
    img.have.assign(size_t(w) * size_t(h), false);
    Target t = targetOf(src);
    if (!t.valid()) return img;
    bool monoSrc = isMono(src), monoDst = isMono(dst);
    int ox = t.origin.x + src->st.viewportOrg.x + sx, oy = t.origin.y + src->st.viewportOrg.y + sy;
    for (int y = 0; y < h; ++y) {
        int yy = oy + y;
        if (yy < 0 || yy >= t.height) continue;
        for (int x = 0; x < w; ++x) {
            int xx = ox + x;
            if (xx < 0 || xx >= t.width) continue;
            uint32_t v = t.pixels[yy * t.stride + xx] & 0xFFFFFF;
            if (monoSrc && !monoDst) v = v ? toPixel(dst->st.bkColor) : toPixel(dst->st.textColor);
            else if (!monoSrc && monoDst) v = v == toPixel(src->st.bkColor) ? 0xFFFFFF : 0;
            img.px[size_t(y) * size_t(w) + size_t(x)] = v;
            img.have[size_t(y) * size_t(w) + size_t(x)] = true;
        }
    }
    return img;
}

// Combines a w x h block at destination logical (x, y); `source` answers the
// source pixel of block cell (i, j), or false when there is none.
template <typename SourceAt>
void combine(DC* dst, int x, int y, int w, int h, DWORD rop, SourceAt source) {
    Target t = targetOf(dst);
    if (!t.valid()) return;
    BYTE code = ropCode(rop);
    GdiObject* brush = findObject(dst->st.brush, GdiKind::Brush);
    int ox = t.origin.x + dst->st.viewportOrg.x, oy = t.origin.y + dst->st.viewportOrg.y;
    PixelRegion area(RECT{x + ox, y + oy, x + w + ox, y + h + oy});
    area.intersect(t.clip);
    bool needPattern = usesPattern(code), needSource = usesSource(code);
    // A pattern copy of a solid brush is one colour across every row.
    uint32_t solid = 0;
    const bool solidFill =
        code == 0xF0 && brush && brush->brushStyle == BS_SOLID && brushPixel(dst, brush, 0, 0, &solid);
    for (const RECT& r : area.rects()) {
        if (solidFill) {
            for (int sy = r.top; sy < r.bottom; ++sy)
                std::fill(t.pixels + sy * t.stride + r.left, t.pixels + sy * t.stride + r.right, solid & 0xFFFFFF);
            continue;
        }
        for (int sy = r.top; sy < r.bottom; ++sy) {
            uint32_t* row = t.pixels + sy * t.stride;
            for (int sx = r.left; sx < r.right; ++sx) {
                uint32_t s = 0, p = 0;
                if (needSource && !source(sx - ox - x, sy - oy - y, &s)) continue;
                if (needPattern && !brushPixel(dst, brush, sx - t.origin.x, sy - t.origin.y, &p)) {
                    if (code == 0xF0) continue;  // PATCOPY with a null brush or a hatch gap paints nothing
                    p = 0;
                }
                row[sx] = applyRop3(code, p, s, row[sx]);
            }
        }
    }
    cairo_surface_mark_dirty(t.surface);
}

// SRCCOPY between two colour surfaces: the destination's clipped block taken row by
// row from the source as it stands, pixels outside the source left alone. False
// (nothing done) where the general road must go: monochrome ends, one surface.
bool copyColour(DC* dst, DC* src, int x, int y, int w, int h, int sx, int sy) {
    if (isMono(dst) || isMono(src)) return false;
    Target t = targetOf(dst), from = targetOf(src);
    if (!t.valid() || !from.valid() || t.surface == from.surface) return false;
    const int ox = t.origin.x + dst->st.viewportOrg.x, oy = t.origin.y + dst->st.viewportOrg.y;
    // Source surface position of block cell 0, 0.
    const int fx = from.origin.x + src->st.viewportOrg.x + sx, fy = from.origin.y + src->st.viewportOrg.y + sy;
    PixelRegion area(RECT{x + ox, y + oy, x + w + ox, y + h + oy});
    area.intersect(t.clip);
    for (const RECT& r : area.rects()) {
        for (int py = r.top; py < r.bottom; ++py) {
            const int qy = fy + (py - oy - y);
            if (qy < 0 || qy >= from.height) continue;
            const int left = std::max<int>(r.left, ox + x - fx), right = std::min<int>(r.right, ox + x - fx + from.width);
            uint32_t* out = t.pixels + py * t.stride;
            const uint32_t* in = from.pixels + qy * from.stride + (fx - ox - x);
            for (int px = left; px < right; ++px) out[px] = in[px] & 0xFFFFFF;
        }
    }
    cairo_surface_mark_dirty(t.surface);
    return true;
}

void normalize(int& x, int& w) {
    if (w < 0) {
        x += w;
        w = -w;
    }
}

} // namespace

void journalImage(DC* dst, DC* src, int sx, int sy, int w, int h) {
    if (!dst->journal || !src || w == 0 || h == 0) return;
    bool flipX = w < 0, flipY = h < 0;
    normalize(sx, w);
    normalize(sy, h);
    SourceImage img = readSource(src, dst, sx, sy, w, h);
    auto out = std::make_shared<PFJournalImage>();
    out->width = w;
    out->height = h;
    out->pixels.assign(img.px.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t from = size_t(y) * size_t(w) + size_t(x);
            size_t to = size_t(flipY ? h - 1 - y : y) * size_t(w) + size_t(flipX ? w - 1 - x : x);
            if (img.have[from]) out->pixels[to] = 0xFF000000u | img.px[from];
        }
    }
    journalAttach(dst, std::move(out));
}

} // namespace pf

using pf::DC;

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    pf::normalize(x, width);
    pf::normalize(y, height);
    pf::journalCall(dc, "PatBlt", [&] {
        return pf::journalRect(RECT{x, y, x + width, y + height}) + " " + std::to_string(rop);
    });
    pf::combine(dc, x, y, width, height, rop, [](int, int, uint32_t* s) { *s = 0; return true; });
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
    DC* d = pf::findDC(dst);
    if (!d || width <= 0 || height <= 0) return d != nullptr;
    BYTE code = pf::ropCode(rop);
    DC* s = pf::usesSource(code) ? pf::findDC(src) : nullptr;
    if (pf::usesSource(code) && !s) return FALSE;
    pf::journalCall(d, "BitBlt", [&] {
        return pf::journalRect(RECT{x, y, x + width, y + height}) + " from " + std::to_string(sx) + "," +
               std::to_string(sy) + " " + std::to_string(rop);
    });
    pf::journalImage(d, s, sx, sy, width, height);
    if (!s) {
        pf::combine(d, x, y, width, height, rop, [](int, int, uint32_t* v) { *v = 0; return true; });
        return TRUE;
    }
    if (code == 0xCC && pf::copyColour(d, s, x, y, width, height, sx, sy)) return TRUE;
    pf::SourceImage img = pf::readSource(s, d, sx, sy, width, height);
    pf::combine(d, x, y, width, height, rop, [&](int i, int j, uint32_t* v) {
        size_t k = size_t(j) * size_t(img.w) + size_t(i);
        if (!img.have[k]) return false;
        *v = img.px[k];
        return true;
    });
    return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
    DC* d = pf::findDC(dst);
    DC* s = pf::findDC(src);
    if (!d || !s || width == 0 || height == 0 || sw == 0 || sh == 0) return FALSE;
    pf::journalCall(d, "StretchBlt", [&] {
        return pf::journalRect(RECT{x, y, x + width, y + height}) + " from " +
               pf::journalRect(RECT{sx, sy, sx + sw, sy + sh}) + " " + std::to_string(rop);
    });
    if (pf::usesSource(pf::ropCode(rop))) pf::journalImage(d, s, sx, sy, sw, sh);
    // Mirroring: a negative extent on one side only flips the image.
    bool flipX = (width < 0) != (sw < 0), flipY = (height < 0) != (sh < 0);
    pf::normalize(x, width);
    pf::normalize(y, height);
    pf::normalize(sx, sw);
    pf::normalize(sy, sh);
    pf::SourceImage img = pf::readSource(s, d, sx, sy, sw, sh);
    pf::combine(d, x, y, width, height, rop, [&](int i, int j, uint32_t* v) {
        int u = int((int64_t(i) * 2 + 1) * sw / (int64_t(width) * 2));
        int w = int((int64_t(j) * 2 + 1) * sh / (int64_t(height) * 2));
        if (flipX) u = sw - 1 - u;
        if (flipY) w = sh - 1 - w;
        size_t k = size_t(w) * size_t(img.w) + size_t(u);
        if (!img.have[k]) return false;
        *v = img.px[k];
        return true;
    });
    return TRUE;
}

BOOL GdiFlush() { return TRUE; }

static DWORD batchLimit = 20;

DWORD GdiSetBatchLimit(DWORD limit) {
    DWORD old = batchLimit;
    batchLimit = limit ? limit : 20;
    return old;
}

DWORD GdiGetBatchLimit() { return batchLimit; }

BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect) {
    DC* dc = pf::findDC(hdc);
    // A metafile DC owns no pixels to move, and what a player's DC shows
    // under the picture is not the recording's: refused, nothing recorded.
    if (!dc || dc->meta) return FALSE;
    pf::journalCall(dc, "ScrollDC", [&] { return std::to_string(dx) + "," + std::to_string(dy); });
    POINT vo = dc->st.viewportOrg;
    pf::PixelRegion visible = pf::deviceArea(dc);
    if (dc->st.hasClip) visible.intersect(dc->st.clip);
    RECT all = visible.box();
    RECT sc = scroll ? RECT{scroll->left + vo.x, scroll->top + vo.y, scroll->right + vo.x, scroll->bottom + vo.y} : all;
    pf::PixelRegion limit(sc);
    if (clip) limit.intersect(RECT{clip->left + vo.x, clip->top + vo.y, clip->right + vo.x, clip->bottom + vo.y});
    // The pixels that move: visible ones inside the scroll rectangle, landing
    // inside the clip rectangle and the visible area.
    pf::PixelRegion source(sc);
    source.intersect(visible);
    pf::PixelRegion landed(source);
    landed.offset(dx, dy);
    landed.intersect(limit);
    landed.intersect(visible);
    pf::Target t = pf::targetOf(dc);
    if (t.valid() && !landed.empty()) {
        RECT box = landed.box();
        int w = box.right - box.left, h = box.bottom - box.top;
        std::vector<uint32_t> copy(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int fx = box.left + x - dx + t.origin.x, fy = box.top + y - dy + t.origin.y;
                if (fx >= 0 && fy >= 0 && fx < t.width && fy < t.height)
                    copy[size_t(y) * size_t(w) + size_t(x)] = t.pixels[fy * t.stride + fx];
            }
        for (const RECT& r : landed.rects())
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    t.pixels[(y + t.origin.y) * t.stride + x + t.origin.x] =
                        copy[size_t(y - box.top) * size_t(w) + size_t(x - box.left)];
        cairo_surface_mark_dirty(t.surface);
    }
    pf::PixelRegion uncovered(limit);
    uncovered.subtract(landed);
    uncovered.offset(-vo.x, -vo.y);
    if (pf::GdiObject* u = pf::findObject(update, pf::GdiKind::Region)) u->region = uncovered;
    if (updateRect) *updateRect = uncovered.box();
    return TRUE;
}
