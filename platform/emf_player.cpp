/*
 * PlayEnhMetaFile: plays enhanced-metafile records into any DC through the
 * DC front end. The metafile's own mapping (window and viewport origins and
 * extents) and the stretch of its frame onto the destination rectangle are
 * applied here, so the calls reach the DC in its logical units. Records are
 * read through emf_format's checked decoder; whatever does not fit, is not
 * known or names a missing object is skipped. The DC's state and clip are
 * restored afterwards and every object the records made is deleted.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/dib.h"
#include "platform/emf_format.h"
#include "platform/gdi.h"
#include "platform/metafile.h"
#include "platform/region.h"
#include "platform/text.h"

namespace pf {

const std::vector<uint8_t>* enhancedBits(HENHMETAFILE emf);

namespace {

// Coordinates and sizes are held to this, so that damaged records cannot
// make the drawing code walk absurd ranges.
constexpr double limit = 65536;
constexpr int maxHandles = 4096;

struct Mapping {
    int mode = MM_TEXT;
    POINT windowOrg{0, 0}, viewportOrg{0, 0};
    SIZE windowExt{1, 1}, viewportExt{1, 1};
};

struct Player {
    HDC hdc = nullptr;
    // Metafile device units to the DC's logical units.
    double sx = 1, sy = 1, ox = 0, oy = 0;
    POINT dcOrigin{0, 0};   // the DC's logical-to-device offset, for clip regions
    Mapping map;
    std::vector<Mapping> saved;
    std::vector<HGDIOBJ> objects;
    std::vector<HGDIOBJ> toDelete;
    HRGN baseClip = nullptr;  // the DC's clip when play began (null: none)

    // The scale of the metafile's own mapping (one to one for MM_TEXT).
    double kx() const {
        double x, y;
        emfMappingScale(map.mode, map.windowExt, map.viewportExt, &x, &y);
        return x;
    }
    double ky() const {
        double x, y;
        emfMappingScale(map.mode, map.windowExt, map.viewportExt, &x, &y);
        return y;
    }
    double mapX(double x) const { return (x - map.windowOrg.x) * kx() + map.viewportOrg.x; }
    double mapY(double y) const { return (y - map.windowOrg.y) * ky() + map.viewportOrg.y; }
    static int held(double v) { return int(std::llround(std::clamp(v, -limit, limit))); }
    // Device units of the metafile (after its mapping) to the DC's logical units.
    int devX(double x) const { return held(x * sx + ox); }
    int devY(double y) const { return held(y * sy + oy); }
    int x(double v) const { return devX(mapX(v)); }
    int y(double v) const { return devY(mapY(v)); }
    POINT pt(POINT p) const { return POINT{x(p.x), y(p.y)}; }
    RECT rect(const RECT& r) const { return RECT{x(r.left), y(r.top), x(r.right), y(r.bottom)}; }
    // A logical length of the metafile (pen width, font height) in the DC's units.
    int lenX(double v) const { return held(v * std::fabs(sx * kx())); }
    int lenY(double v) const { return held(v * std::fabs(sy * ky())); }
};

HGDIOBJ objectAt(Player& p, int32_t index) {
    uint32_t i = uint32_t(index);
    if (i & emfStockBit) return GetStockObject(int(i & ~emfStockBit));
    return i < p.objects.size() ? p.objects[i] : nullptr;
}

void store(Player& p, uint32_t index, HGDIOBJ obj) {
    if (!obj) return;
    if (index == 0 || index >= uint32_t(maxHandles) || index >= p.objects.size()) {
        DeleteObject(obj);
        return;
    }
    if (p.objects[index]) p.toDelete.push_back(p.objects[index]);
    p.objects[index] = obj;
}

// Sets the clip to the play's starting clip, narrowed by `rects` (metafile
// device units) unless `reset`.
void selectClip(Player& p, const std::vector<RECT>& rects, bool reset) {
    if (reset) {
        SelectClipRgn(p.hdc, p.baseClip);
        return;
    }
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : rects) {
        RECT d{p.devX(r.left), p.devY(r.top), p.devX(r.right), p.devY(r.bottom)};
        if (d.left > d.right) std::swap(d.left, d.right);
        if (d.top > d.bottom) std::swap(d.top, d.bottom);
        OffsetRect(&d, p.dcOrigin.x, p.dcOrigin.y);
        HRGN part = CreateRectRgnIndirect(&d);
        CombineRgn(rgn, rgn, part, RGN_OR);
        DeleteObject(part);
    }
    if (p.baseClip) CombineRgn(rgn, rgn, p.baseClip, RGN_AND);
    SelectClipRgn(p.hdc, rgn);
    DeleteObject(rgn);
}

std::vector<POINT> mapped(const Player& p, const std::vector<POINT>& pts) {
    std::vector<POINT> out;
    out.reserve(pts.size());
    for (const POINT& q : pts) out.push_back(p.pt(q));
    return out;
}

// The bitmap of a BITBLT or STRETCHDIBITS record, copied into aligned memory;
// false when its info is not one drawn here or its bits are short.
bool dibOf(const EmfItem& e, std::vector<uint32_t>* info, std::vector<uint32_t>* bits) {
    if (!decodeEmfDib(e.bmi, e.bits, info, bits)) return false;
    // The source rectangle lies within the bitmap (either way round).
    SIZE side = emfDibExtent(e.bmi.data(), e.bmi.size());
    auto inside = [](long long from, long long extent, long long limit) {
        long long a = std::min(from, from + extent), b = std::max(from, from + extent);
        return extent != 0 && a >= 0 && b <= limit;
    };
    return inside(e.srcX, e.srcW, side.cx) && inside(e.srcY, e.srcH, side.cy);
}

// A pattern brush from its record's bitmap: a mono brush's 1-bit bitmap
// paints in the DC's text and background colours, any other bitmap in its
// own. Null when the bitmap is not one drawn here.
HBRUSH patternFrom(const EmfItem& e) {
    std::vector<uint32_t> info, bits;
    if (!decodeEmfDib(e.bmi, e.bits, &info, &bits)) return nullptr;
    const BITMAPINFOHEADER& h = reinterpret_cast<const BITMAPINFO*>(info.data())->bmiHeader;
    SIZE side = emfDibExtent(e.bmi.data(), e.bmi.size());
    bool bottomUp = h.biHeight > 0;
    const auto* raw = reinterpret_cast<const uint8_t*>(bits.data());
    HBITMAP bm = nullptr;
    if (e.type == EMR_CREATEMONOBRUSH) {
        if (h.biBitCount != 1) return nullptr;
        // Rows of 32 bits in the record, of 16 bits for CreateBitmap.
        size_t inRow = size_t(side.cx + 31) / 32 * 4, outRow = size_t(side.cx + 15) / 16 * 2;
        std::vector<uint8_t> rows(outRow * size_t(side.cy));
        for (int y = 0; y < side.cy; ++y) {
            size_t from = size_t(bottomUp ? side.cy - 1 - y : y) * inRow;
            std::memcpy(rows.data() + size_t(y) * outRow, raw + from, outRow);
        }
        bm = CreateBitmap(side.cx, side.cy, 1, 1, rows.data());
    } else {
        bm = CreateBitmap(side.cx, side.cy, 1, 32, nullptr);
        if (bm)
            SetDIBits(nullptr, bm, 0, UINT(side.cy), bits.data(), reinterpret_cast<const BITMAPINFO*>(info.data()),
                      DIB_RGB_COLORS);
    }
    if (!bm) return nullptr;
    HBRUSH brush = CreatePatternBrush(bm);
    DeleteObject(bm);
    return brush;
}

void play(Player& p, const EmfItem& e) {
    HDC hdc = p.hdc;
    switch (e.type) {
    case EMR_SETMAPMODE:
        if (e.value == MM_TEXT || e.value == MM_ANISOTROPIC || e.value == MM_ISOTROPIC) p.map.mode = e.value;
        break;
    case EMR_SETWINDOWEXTEX:
        if (e.point.x && e.point.y) p.map.windowExt = SIZE{e.point.x, e.point.y};
        break;
    case EMR_SETVIEWPORTEXTEX:
        if (e.point.x && e.point.y) p.map.viewportExt = SIZE{e.point.x, e.point.y};
        break;
    case EMR_SETWINDOWORGEX: p.map.windowOrg = e.point; break;
    case EMR_SETVIEWPORTORGEX: p.map.viewportOrg = e.point; break;
    case EMR_SETBRUSHORGEX: SetBrushOrgEx(hdc, p.devX(e.point.x), p.devY(e.point.y), nullptr); break;
    case EMR_SETBKMODE: SetBkMode(hdc, e.value); break;
    case EMR_SETPOLYFILLMODE: SetPolyFillMode(hdc, e.value); break;
    case EMR_SETROP2: SetROP2(hdc, e.value); break;
    case EMR_SETSTRETCHBLTMODE: SetStretchBltMode(hdc, e.value); break;
    case EMR_SETTEXTALIGN: SetTextAlign(hdc, UINT(e.value)); break;
    case EMR_SETTEXTCOLOR: SetTextColor(hdc, COLORREF(e.value)); break;
    case EMR_SETBKCOLOR: SetBkColor(hdc, COLORREF(e.value)); break;
    case EMR_SAVEDC:
        if (SaveDC(hdc)) p.saved.push_back(p.map);
        break;
    case EMR_RESTOREDC: {
        // Only levels this play saved: never the caller's own.
        int depth = int(p.saved.size());
        int level = e.value < 0 ? depth + 1 + e.value : 0;
        if (level < 1 || level > depth) break;
        for (int i = depth; i >= level; --i) RestoreDC(hdc, -1);
        p.map = p.saved[size_t(level - 1)];
        p.saved.resize(size_t(level - 1));
        break;
    }
    case EMR_CREATEPEN: {
        LOGPEN lp = e.pen;
        lp.lopnWidth.x = std::min(p.lenX(lp.lopnWidth.x), 1024);
        store(p, e.object, CreatePenIndirect(&lp));
        break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        if (e.brush.lbStyle != BS_SOLID && e.brush.lbStyle != BS_NULL && e.brush.lbStyle != BS_HATCHED) break;
        store(p, e.object, CreateBrushIndirect(&e.brush));
        break;
    }
    case EMR_CREATEMONOBRUSH: case EMR_CREATEDIBPATTERNBRUSHPT:
        store(p, e.object, patternFrom(e));
        break;
    case EMR_EXTCREATEFONTINDIRECTW: {
        LOGFONTW lf = e.font;
        // The record's sizes are any 32-bit values: their magnitudes are taken in double.
        int h = p.lenY(std::fabs(double(lf.lfHeight))), w = p.lenX(std::fabs(double(lf.lfWidth)));
        lf.lfHeight = lf.lfHeight < 0 ? -std::min(h, 2048) : std::min(h, 2048);
        lf.lfWidth = std::min(w, 2048);
        store(p, e.object, CreateFontIndirectW(&lf));
        break;
    }
    case EMR_SELECTOBJECT:
        if (HGDIOBJ obj = objectAt(p, e.value)) SelectObject(hdc, obj);
        break;
    case EMR_DELETEOBJECT: {
        uint32_t i = uint32_t(e.value);
        if (i == 0 || i >= p.objects.size() || !p.objects[i]) break;
        // One still selected goes at the end of the play.
        if (!DeleteObject(p.objects[i])) p.toDelete.push_back(p.objects[i]);
        p.objects[i] = nullptr;
        break;
    }
    case EMR_MOVETOEX: MoveToEx(hdc, p.x(e.point.x), p.y(e.point.y), nullptr); break;
    case EMR_LINETO: LineTo(hdc, p.x(e.point.x), p.y(e.point.y)); break;
    case EMR_SETPIXELV: SetPixelV(hdc, p.x(e.point.x), p.y(e.point.y), COLORREF(e.value)); break;
    case EMR_RECTANGLE: {
        RECT r = p.rect(e.rect);
        Rectangle(hdc, r.left, r.top, r.right, r.bottom);
        break;
    }
    case EMR_ELLIPSE: {
        RECT r = p.rect(e.rect);
        Ellipse(hdc, r.left, r.top, r.right, r.bottom);
        break;
    }
    case EMR_ROUNDRECT: {
        RECT r = p.rect(e.rect);
        RoundRect(hdc, r.left, r.top, r.right, r.bottom, p.lenX(e.corner.cx), p.lenY(e.corner.cy));
        break;
    }
    case EMR_POLYGON: {
        std::vector<POINT> pts = mapped(p, e.points);
        if (pts.size() >= 2) Polygon(hdc, pts.data(), int(pts.size()));
        break;
    }
    case EMR_POLYLINE: {
        std::vector<POINT> pts = mapped(p, e.points);
        if (pts.size() >= 2) Polyline(hdc, pts.data(), int(pts.size()));
        break;
    }
    case EMR_POLYLINETO: {
        std::vector<POINT> pts = mapped(p, e.points);
        if (!pts.empty()) PolylineTo(hdc, pts.data(), DWORD(pts.size()));
        break;
    }
    case EMR_INTERSECTCLIPRECT: {
        RECT r = p.rect(e.rect);
        IntersectClipRect(hdc, r.left, r.top, r.right, r.bottom);
        break;
    }
    case EMR_EXCLUDECLIPRECT: {
        RECT r = p.rect(e.rect);
        ExcludeClipRect(hdc, r.left, r.top, r.right, r.bottom);
        break;
    }
    case EMR_EXTSELECTCLIPRGN:
        if (e.value == RGN_COPY) selectClip(p, e.rects, e.rects.empty());
        break;
    case EMR_EXTTEXTOUTW: {
        std::vector<int> dx;
        for (int32_t d : e.dx) dx.push_back(p.lenX(d));
        RECT r = p.rect(e.rect);
        UINT options = e.options & (ETO_CLIPPED | ETO_OPAQUE);
        ExtTextOutW(hdc, p.x(e.point.x), p.y(e.point.y), options, options ? &r : nullptr, e.text.data(),
                    UINT(e.text.size()), dx.empty() ? nullptr : dx.data());
        break;
    }
    case EMR_BITBLT: {
        int x0 = p.x(e.dstX), y0 = p.y(e.dstY);
        int x1 = p.x(double(e.dstX) + e.dstW), y1 = p.y(double(e.dstY) + e.dstH);
        if (e.bmi.empty()) {
            PatBlt(hdc, x0, y0, x1 - x0, y1 - y0, e.rop);
            break;
        }
        std::vector<uint32_t> info, bits;
        if (!dibOf(e, &info, &bits)) break;
        StretchDIBits(hdc, x0, y0, x1 - x0, y1 - y0, e.srcX, e.srcY, e.dstW, e.dstH, bits.data(),
                      reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, e.rop);
        break;
    }
    case EMR_STRETCHDIBITS: {
        std::vector<uint32_t> info, bits;
        if (!dibOf(e, &info, &bits)) break;
        int x0 = p.x(e.dstX), y0 = p.y(e.dstY);
        int x1 = p.x(double(e.dstX) + e.dstW), y1 = p.y(double(e.dstY) + e.dstH);
        StretchDIBits(hdc, x0, y0, x1 - x0, y1 - y0, e.srcX, e.srcY, e.srcW, e.srcH, bits.data(),
                      reinterpret_cast<const BITMAPINFO*>(info.data()),
                      e.usage == DIB_PAL_COLORS ? DIB_PAL_COLORS : DIB_RGB_COLORS, e.rop);
        break;
    }
    default: break;
    }
}

// The frame's pixels on the reference device: left, top and the exclusive
// right and bottom.
RECT framePixels(const EmfHeader& h) {
    auto held = [](double v) { return LONG(std::clamp(v, -limit, limit)); };
    if (h.device.cx <= 0 || h.device.cy <= 0 || h.millimeters.cx <= 0 || h.millimeters.cy <= 0)
        return RECT{held(h.bounds.left), held(h.bounds.top), held(h.bounds.right + 1.0), held(h.bounds.bottom + 1.0)};
    auto px = [](double v, double mm, double dev) {
        return LONG(std::llround(std::clamp(v * dev / (mm * 100.0), -limit, limit)));
    };
    return RECT{px(h.frame.left, h.millimeters.cx, h.device.cx), px(h.frame.top, h.millimeters.cy, h.device.cy),
                px(h.frame.right, h.millimeters.cx, h.device.cx) + 1,
                px(h.frame.bottom, h.millimeters.cy, h.device.cy) + 1};
}

} // namespace

} // namespace pf

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE emf, const RECT* rc) {
    const std::vector<uint8_t>* bits = pf::enhancedBits(emf);
    if (!bits || !rc || GetObjectType(reinterpret_cast<HGDIOBJ>(hdc)) == 0) return FALSE;
    const uint8_t* data = bits->data();
    size_t size = bits->size();
    pf::EmfHeader h;
    if (!pf::decodeEmfHeader(data, size, &h)) return FALSE;
    pf::Player p;
    p.hdc = hdc;
    RECT src = pf::framePixels(h);
    if (src.right > src.left && src.bottom > src.top) {
        p.sx = (double(rc->right) - rc->left) / (src.right - src.left);
        p.sy = (double(rc->bottom) - rc->top) / (src.bottom - src.top);
    }
    p.ox = rc->left - src.left * p.sx;
    p.oy = rc->top - src.top * p.sy;
    GetViewportOrgEx(hdc, &p.dcOrigin);
    p.objects.assign(std::min<size_t>(std::max<size_t>(h.handles, 1), pf::maxHandles), nullptr);
    HRGN current = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(hdc, current) == 1) p.baseClip = current;
    else DeleteObject(current);
    int level = SaveDC(hdc);

    uint32_t type = 0, recordSize = 0;
    size_t at = 0;
    bool first = true;
    while (pf::emfRecordAt(data, size, at, &type, &recordSize)) {
        if (type == pf::EMR_EOF) break;
        if (!first) {
            pf::EmfItem e;
            if (pf::decodeEmfRecord(data + at, recordSize, &e)) pf::play(p, e);
        }
        first = false;
        at += recordSize;
    }

    RestoreDC(hdc, level);
    for (HGDIOBJ o : p.objects)
        if (o) DeleteObject(o);
    for (HGDIOBJ o : p.toDelete) DeleteObject(o);
    if (p.baseClip) DeleteObject(p.baseClip);
    return TRUE;
}
