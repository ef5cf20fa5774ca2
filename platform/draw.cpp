/*
 * The drawing primitives with the system's pixel rules: lines (the last pixel
 * is left out; styled pens are one pixel wide; wide pens have round ends and
 * paint a polyline's or polygon's whole outline as one region, each pixel once),
 * polylines, polygons, rectangles, round rectangles, ellipses, pixels and the
 * rectangle fills, each pixel combined with the DC's binary raster operation.
 * Coordinates are logical; the viewport origin moves them to the device.
 */
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gdi_store.h"
#include "platform/journal.h"
#include "platform/polygon_fill.h"
#include "platform/raster.h"
#include "platform/syscolor_brush.h"

namespace pf {
namespace {

// Logical coordinates are held to 27 bits, as the system's are, so that no sum
// of a coordinate and an offset overflows.
int hold(LONG v) { return v < -(1 << 27) ? -(1 << 27) : v > (1 << 27) ? (1 << 27) : int(v); }
POINT hold(POINT p) { return POINT{hold(p.x), hold(p.y)}; }

// A call's view of its DC: the target and the logical-to-surface offset.
struct Canvas {
    DC* dc = nullptr;
    Target t;
    int ox = 0, oy = 0;   // surface = logical + (ox, oy)

    explicit Canvas(DC* d) : dc(d), t(targetOf(d)) {
        ox = t.origin.x + d->st.viewportOrg.x;
        oy = t.origin.y + d->st.viewportOrg.y;
    }
    ~Canvas() {
        if (t.surface) cairo_surface_mark_dirty(t.surface);
    }
    // Combines a pen colour into one surface pixel.
    void plot(int sx, int sy, uint32_t color, int rop2) {
        if (!t.clip.contains(sx, sy)) return;
        uint32_t& p = t.pixels[sy * t.stride + sx];
        p = applyRop2(rop2, color, p);
    }
    // Paints a region (surface coordinates) in one colour with a raster operation.
    void fill(const PixelRegion& rgn, uint32_t color, int rop2) {
        PixelRegion area(rgn);
        area.intersect(t.clip);
        for (const RECT& r : area.rects()) {
            if (rop2 == R2_COPYPEN) {
                pixman_fill(t.pixels, t.stride, 32, r.left, r.top, r.right - r.left, r.bottom - r.top, color);
                continue;
            }
            for (int y = r.top; y < r.bottom; ++y) {
                uint32_t* row = t.pixels + y * t.stride;
                for (int x = r.left; x < r.right; ++x) row[x] = applyRop2(rop2, color, row[x]);
            }
        }
    }
    // Paints a region (surface coordinates) with a brush.
    void fillBrush(const PixelRegion& rgn, GdiObject* brush, int rop2) {
        if (!brush || brush->brushStyle == BS_NULL) return;
        if (brush->brushStyle == BS_SOLID) {
            uint32_t c;
            brushPixel(dc, brush, 0, 0, &c);
            fill(rgn, c, rop2);
            return;
        }
        PixelRegion area(rgn);
        area.intersect(t.clip);
        for (const RECT& r : area.rects()) {
            for (int y = r.top; y < r.bottom; ++y) {
                uint32_t* row = t.pixels + y * t.stride;
                for (int x = r.left; x < r.right; ++x) {
                    uint32_t c;
                    if (brushPixel(dc, brush, x - t.origin.x, y - t.origin.y, &c)) row[x] = applyRop2(rop2, c, row[x]);
                }
            }
        }
    }
    RECT toSurface(int l, int t0, int r, int b) const {
        return RECT{hold(l) + ox, hold(t0) + oy, hold(r) + ox, hold(b) + oy};
    }
};

GdiObject* currentPen(DC* dc) { return findObject(dc->st.pen, GdiKind::Pen); }
GdiObject* currentBrush(DC* dc) { return findObject(dc->st.brush, GdiKind::Brush); }

uint32_t penColor(DC* dc, GdiObject* pen) {
    if (dc->st.pen == GetStockObject(DC_PEN)) return toPixel(dc->st.dcPenColor);
    return toPixel(pen->color);
}

bool nullPen(GdiObject* pen) { return !pen || pen->penStyle == PS_NULL; }

// On and off runs of the cosmetic pen styles.
const std::vector<int>& dashPattern(int style) {
    static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6}, dashDotDot{9, 3, 3, 3, 3, 3}, solid{};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
    }
}

// The pixels of a Bresenham line from a to b (surface coordinates), the last
// one left out unless `withLast`.
template <class Visit>
void linePixels(POINT a, POINT b, bool withLast, const Visit& visit) {
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int x = a.x, y = a.y, n = 0;
    while (true) {
        bool last = x == b.x && y == b.y;
        if (last && !withLast) return;
        visit(x, y, n++);
        if (last) return;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

// The pixels whose centres lie within w/2 of the segment from a to b (a line
// of width w with round ends), searched only inside `limit`.
PixelRegion capsule(POINT a, POINT b, int w, const RECT& limit) {
    PixelRegion rgn;
    double r = w / 2.0;
    // The stroke is centred on the pixel centres of the ends.
    double ax = a.x + 0.5, ay = a.y + 0.5, bx = b.x + 0.5, by = b.y + 0.5;
    int x0 = std::max<int>(limit.left, int(std::floor(std::min(ax, bx) - r)));
    int x1 = std::min<int>(limit.right, int(std::ceil(std::max(ax, bx) + r)));
    int y0 = std::max<int>(limit.top, int(std::floor(std::min(ay, by) - r)));
    int y1 = std::min<int>(limit.bottom, int(std::ceil(std::max(ay, by) + r)));
    double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    for (int y = y0; y < y1; ++y) {
        int first = INT32_MAX, last = INT32_MIN;
        for (int x = x0; x < x1; ++x) {
            double px = x + 0.5 - ax, py = y + 0.5 - ay;
            double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
            double ex = px - t * dx, ey = py - t * dy;
            if (ex * ex + ey * ey > r * r) continue;
            first = std::min(first, x);
            last = std::max(last, x + 1);
        }
        if (last > first) rgn.unite(RECT{first, y, last, y + 1});
    }
    return rgn;
}

// Draws one segment with the current pen; `phase` carries the dash position on.
void drawSegment(Canvas& cv, POINT a, POINT b, bool withLast, int& phase) {
    GdiObject* pen = currentPen(cv.dc);
    if (nullPen(pen) || !cv.t.valid()) return;
    uint32_t color = penColor(cv.dc, pen);
    int rop2 = cv.dc->st.rop2;
    a = hold(a);
    b = hold(b);
    POINT sa{a.x + cv.ox, a.y + cv.oy}, sb{b.x + cv.ox, b.y + cv.oy};
    if (pen->penWidth > 1) {
        cv.fill(capsule(sa, sb, pen->penWidth, cv.t.clip.box()), color, rop2);
        return;
    }
    if (std::abs(sb.x - sa.x) > 4096 || std::abs(sb.y - sa.y) > 4096) {
        // A very long line is cut to the clip box first (Liang-Barsky), so its
        // cost follows what can show rather than its length.
        RECT box = cv.t.clip.box();
        double t0 = 0, t1 = 1, dx = sb.x - sa.x, dy = sb.y - sa.y;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {double(sa.x - (box.left - 1)), double(box.right - sa.x), double(sa.y - (box.top - 1)),
                             double(box.bottom - sa.y)};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return;
                continue;
            }
            double t = q[i] / p[i];
            if (p[i] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
        }
        if (t0 > t1) return;
        POINT ca{int(std::lround(sa.x + t0 * dx)), int(std::lround(sa.y + t0 * dy))};
        POINT cb{int(std::lround(sa.x + t1 * dx)), int(std::lround(sa.y + t1 * dy))};
        withLast = withLast || t1 < 1;
        sa = ca;
        sb = cb;
    }
    const std::vector<int>& pattern = dashPattern(pen->penStyle);
    int period = 0;
    for (int v : pattern) period += v;
    uint32_t bk = toPixel(cv.dc->st.bkColor);
    bool opaque = cv.dc->st.bkMode == OPAQUE;
    if (pattern.empty()) {
        // Every pixel of the line lies in the box of its ends: inside one clip
        // rectangle they need no test each.
        const RECT box = cv.t.clip.box();
        const bool inside = cv.t.clip.isRectangle() && std::min(sa.x, sb.x) >= box.left &&
                            std::max(sa.x, sb.x) < box.right && std::min(sa.y, sb.y) >= box.top &&
                            std::max(sa.y, sb.y) < box.bottom;
        if (inside)
            linePixels(sa, sb, withLast, [&](int x, int y, int) {
                uint32_t& p = cv.t.pixels[y * cv.t.stride + x];
                p = applyRop2(rop2, color, p);
            });
        else
            linePixels(sa, sb, withLast, [&](int x, int y, int) { cv.plot(x, y, color, rop2); });
        return;
    }
    linePixels(sa, sb, withLast, [&](int x, int y, int) {
        int pos = phase % period, run = 0;
        bool on = true;
        for (int v : pattern) {
            if (pos < run + v) break;
            run += v;
            on = !on;
        }
        ++phase;
        if (on) cv.plot(x, y, color, rop2);
        else if (opaque) cv.plot(x, y, bk, rop2);
    });
}

// Whether the current pen strokes wide (as filled regions) rather than as
// one-pixel lines.
bool widePen(DC* dc) {
    GdiObject* pen = currentPen(dc);
    return !nullPen(pen) && pen->penWidth > 1;
}

// The pixels a wide pen covers along a polyline (back to the first point when
// `closed`), surface coordinates, as one region: where segments meet or cross
// a pixel is in it once, so a raster operation such as an exclusive or touches
// it once per primitive.
PixelRegion wideStroke(Canvas& cv, const POINT* pts, int count, bool closed) {
    int w = currentPen(cv.dc)->penWidth;
    RECT limit = cv.t.clip.box();
    PixelRegion all;
    int segments = closed ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        POINT a = hold(pts[i]), b = hold(pts[(i + 1) % count]);
        all.unite(capsule(POINT{a.x + cv.ox, a.y + cv.oy}, POINT{b.x + cv.ox, b.y + cv.oy}, w, limit));
    }
    return all;
}

// Paints a wide stroke region with the current pen.
void paintStroke(Canvas& cv, const PixelRegion& stroke) {
    cv.fill(stroke, penColor(cv.dc, currentPen(cv.dc)), cv.dc->st.rop2);
}

// Whether the centre of pixel (x, y) is inside the rounded rectangle
// [l, r) x [t, b) with corner radii rx, ry (0: square corners).
bool insideRounded(int x, int y, double l, double t, double r, double b, double rx, double ry) {
    double px = x + 0.5, py = y + 0.5;
    if (px < l || px >= r || py < t || py >= b) return false;
    if (rx <= 0 || ry <= 0) return true;
    double cx = px < l + rx ? l + rx : px > r - rx ? r - rx : px;
    double cy = py < t + ry ? t + ry : py > b - ry ? b - ry : py;
    double nx = (px - cx) / rx, ny = (py - cy) / ry;
    return nx * nx + ny * ny <= 1.0;
}

// The pixels of a rounded shape as a region (surface coordinates), searched
// only inside `limit`.
PixelRegion roundedRegion(double l, double t, double r, double b, double rx, double ry, const RECT& limit) {
    PixelRegion rgn;
    if (r <= l || b <= t) return rgn;
    rx = std::min(rx, (r - l) / 2);
    ry = std::min(ry, (b - t) / 2);
    if (rx <= 0 || ry <= 0) {
        rgn.set(RECT{int(std::ceil(l - 0.5)), int(std::ceil(t - 0.5)), int(std::ceil(r - 0.5)), int(std::ceil(b - 0.5))});
        rgn.intersect(limit);
        return rgn;
    }
    int top = std::max<int>(limit.top, int(std::floor(t))), bottom = std::min<int>(limit.bottom, int(std::ceil(b)));
    int left = std::max<int>(limit.left, int(std::floor(l))), right = std::min<int>(limit.right, int(std::ceil(r)));
    for (int y = top; y < bottom; ++y) {
        int x0 = INT32_MAX, x1 = INT32_MIN;
        for (int x = left; x < right; ++x) {
            if (!insideRounded(x, y, l, t, r, b, rx, ry)) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x + 1);
        }
        if (x1 > x0) rgn.unite(RECT{x0, y, x1, y + 1});
    }
    return rgn;
}

// Fill and frame of a rectangle-like shape, the frame inside [l, r) x [t, b).
void drawShape(DC* dc, int l, int t, int r, int b, double rx, double ry) {
    Canvas cv(dc);
    if (!cv.t.valid()) return;
    l = hold(l);
    t = hold(t);
    r = hold(r);
    b = hold(b);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    GdiObject* pen = currentPen(dc);
    RECT s = cv.toSurface(l, t, r, b);
    RECT limit = cv.t.clip.box();
    if (nullPen(pen)) {
        // Without a pen the filled shape is a pixel smaller at the right and bottom.
        cv.fillBrush(roundedRegion(s.left, s.top, s.right - 1, s.bottom - 1, rx, ry, limit), currentBrush(dc), dc->st.rop2);
        return;
    }
    int w = pen->penWidth;
    RECT outer = s;
    if (w > 1 && pen->penStyle != PS_INSIDEFRAME) {
        int a = w / 2;
        outer = RECT{s.left - a, s.top - a, s.right - 1 - a + w, s.bottom - 1 - a + w};
    }
    PixelRegion whole = roundedRegion(outer.left, outer.top, outer.right, outer.bottom, rx, ry, limit);
    PixelRegion inner = roundedRegion(outer.left + w, outer.top + w, outer.right - w, outer.bottom - w,
                                      std::max(0.0, rx - w), std::max(0.0, ry - w), limit);
    cv.fillBrush(inner, currentBrush(dc), dc->st.rop2);
    bool styled = pen->penStyle >= PS_DASH && pen->penStyle <= PS_DASHDOTDOT;
    if (styled && rx <= 0) {
        int phase = 0;
        POINT pts[5] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}};
        for (int i = 0; i < 4; ++i) drawSegment(cv, pts[i], pts[i + 1], false, phase);
        return;
    }
    PixelRegion frame(whole);
    frame.subtract(inner);
    cv.fill(frame, penColor(dc, pen), dc->st.rop2);
}

std::string pointsText(const POINT* pts, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += " ";
        s += std::to_string(pts[i].x) + "," + std::to_string(pts[i].y);
    }
    return s;
}

} // namespace

bool brushPixel(DC* dc, GdiObject* brush, int x, int y, uint32_t* out) {
    if (!brush || brush->brushStyle == BS_NULL) return false;
    int px = (x - dc->st.brushOrg.x) & 7, py = (y - dc->st.brushOrg.y) & 7;
    switch (brush->brushStyle) {
    case BS_SOLID:
        *out = brush->stock && dc->st.brush == GetStockObject(DC_BRUSH) ? toPixel(dc->st.dcBrushColor) : toPixel(brush->color);
        return true;
    case BS_HATCHED: {
        bool on = false;
        switch (brush->hatch) {
        case HS_HORIZONTAL: on = py == 0; break;
        case HS_VERTICAL: on = px == 0; break;
        case HS_FDIAGONAL: on = px == py; break;
        case HS_BDIAGONAL: on = px == 7 - py; break;
        case HS_CROSS: on = px == 0 || py == 0; break;
        case HS_DIAGCROSS: on = px == py || px == 7 - py; break;
        default: break;
        }
        if (on) {
            *out = toPixel(brush->color);
            return true;
        }
        if (dc->st.bkMode != OPAQUE) return false;
        *out = toPixel(dc->st.bkColor);
        return true;
    }
    case BS_PATTERN: {
        GdiObject* bm = findObject(brush->pattern, GdiKind::Bitmap);
        if (!bm) return false;
        int w = cairo_image_surface_get_width(bm->surface), h = cairo_image_surface_get_height(bm->surface);
        int bx = ((x - dc->st.brushOrg.x) % w + w) % w, by = ((y - dc->st.brushOrg.y) % h + h) % h;
        uint32_t v = surfacePixels(bm->surface)[by * surfaceStride(bm->surface) + bx] & 0xFFFFFF;
        if (bm->mono) v = v ? toPixel(dc->st.bkColor) : toPixel(dc->st.textColor);
        *out = v;
        return true;
    }
    default: return false;
    }
}

uint32_t applyRop2(int rop2, uint32_t pen, uint32_t dst) {
    uint32_t v;
    switch (rop2) {
    case R2_BLACK: v = 0; break;
    case R2_NOTMERGEPEN: v = ~(dst | pen); break;
    case R2_MASKNOTPEN: v = dst & ~pen; break;
    case R2_NOTCOPYPEN: v = ~pen; break;
    case R2_MASKPENNOT: v = pen & ~dst; break;
    case R2_NOT: v = ~dst; break;
    case R2_XORPEN: v = dst ^ pen; break;
    case R2_NOTMASKPEN: v = ~(dst & pen); break;
    case R2_MASKPEN: v = dst & pen; break;
    case R2_NOTXORPEN: v = ~(dst ^ pen); break;
    case R2_NOP: v = dst; break;
    case R2_MERGENOTPEN: v = dst | ~pen; break;
    case R2_MERGEPENNOT: v = pen | ~dst; break;
    case R2_MERGEPEN: v = dst | pen; break;
    case R2_WHITE: v = 0xFFFFFF; break;
    default: v = pen; break;
    }
    return v & 0xFFFFFF;
}

uint32_t applyRop3(BYTE code, uint32_t pat, uint32_t src, uint32_t dst) {
    // The copies every paint makes go without the bitwise sum.
    if (code == 0xCC) return src & 0xFFFFFF;
    if (code == 0xF0) return pat & 0xFFFFFF;
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(code & (1 << i))) continue;
        r |= ((i & 4) ? pat : ~pat) & ((i & 2) ? src : ~src) & ((i & 1) ? dst : ~dst);
    }
    return r & 0xFFFFFF;
}

} // namespace pf

using pf::Canvas;
using pf::DC;

BOOL LineTo(HDC hdc, int x, int y) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    POINT from = dc->st.current;
    pf::journalCall(dc, "LineTo", [&] {
        return std::to_string(from.x) + "," + std::to_string(from.y) + " " + std::to_string(x) + "," +
               std::to_string(y);
    });
    Canvas cv(dc);
    int phase = 0;
    pf::drawSegment(cv, from, POINT{x, y}, false, phase);
    dc->st.current = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DC* dc = pf::findDC(hdc);
    if (!dc || !points || count < 2) return FALSE;
    pf::journalCall(dc, "Polyline", [&] { return pf::pointsText(points, count); });
    Canvas cv(dc);
    if (pf::widePen(dc)) {
        if (cv.t.valid()) pf::paintStroke(cv, pf::wideStroke(cv, points, count, false));
        return TRUE;
    }
    int phase = 0;
    for (int i = 0; i + 1 < count; ++i) pf::drawSegment(cv, points[i], points[i + 1], false, phase);
    return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
    DC* dc = pf::findDC(hdc);
    if (!dc || !points) return FALSE;
    pf::journalCall(dc, "PolylineTo", [&] { return pf::pointsText(points, int(count)); });
    Canvas cv(dc);
    if (pf::widePen(dc) && count > 0) {
        std::vector<POINT> path{dc->st.current};
        path.insert(path.end(), points, points + count);
        if (cv.t.valid()) pf::paintStroke(cv, pf::wideStroke(cv, path.data(), int(path.size()), false));
        dc->st.current = points[count - 1];
        return TRUE;
    }
    int phase = 0;
    for (DWORD i = 0; i < count; ++i) {
        pf::drawSegment(cv, dc->st.current, points[i], false, phase);
        dc->st.current = points[i];
    }
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* given, int count) {
    DC* dc = pf::findDC(hdc);
    if (!dc || !given || count < 2) return FALSE;
    pf::journalCall(dc, "Polygon", [&] { return pf::pointsText(given, count); });
    std::vector<POINT> held(given, given + count);
    for (POINT& p : held) p = pf::hold(p);
    const POINT* points = held.data();
    Canvas cv(dc);
    if (!cv.t.valid()) return TRUE;
    // Fill: pixel centres inside by the DC's fill mode, on the rows the clip lets through.
    int top = 0, bottom = 0;
    pf::polygonRows(points, count, &top, &bottom);
    RECT limit = cv.t.clip.box();
    top = std::max<int>(top, limit.top - cv.oy);
    bottom = std::min<int>(bottom, limit.bottom - cv.oy);
    pf::PixelRegion fill = pf::polygonPixels(points, count, dc->st.polyFill, top, bottom, cv.ox, cv.oy);
    if (pf::widePen(dc)) {
        // The outline goes over the fill: the fill leaves its pixels alone so
        // that each pixel is painted once.
        pf::PixelRegion stroke = pf::wideStroke(cv, points, count, true);
        fill.subtract(stroke);
        cv.fillBrush(fill, pf::currentBrush(dc), dc->st.rop2);
        pf::paintStroke(cv, stroke);
        return TRUE;
    }
    cv.fillBrush(fill, pf::currentBrush(dc), dc->st.rop2);
    int phase = 0;
    for (int i = 0; i < count; ++i) pf::drawSegment(cv, points[i], points[(i + 1) % count], false, phase);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    pf::journalCall(dc, "Rectangle", [&] { return pf::journalRect(RECT{left, top, right, bottom}); });
    pf::drawShape(dc, left, top, right, bottom, 0, 0);
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    pf::journalCall(dc, "RoundRect", [&] {
        return pf::journalRect(RECT{left, top, right, bottom}) + " " + std::to_string(width) + "," +
               std::to_string(height);
    });
    pf::drawShape(dc, left, top, right, bottom, std::abs(double(width)) / 2.0, std::abs(double(height)) / 2.0);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    pf::journalCall(dc, "Ellipse", [&] { return pf::journalRect(RECT{left, top, right, bottom}); });
    pf::drawShape(dc, left, top, right, bottom, std::abs(double(right) - left) / 2.0, std::abs(double(bottom) - top) / 2.0);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return CLR_INVALID;
    pf::journalCall(dc, "SetPixel", [&] {
        return std::to_string(x) + "," + std::to_string(y) + " " + pfJournalColorText(color);
    });
    Canvas cv(dc);
    int sx = x + cv.ox, sy = y + cv.oy;
    if (!cv.t.valid() || !cv.t.clip.contains(sx, sy)) return CLR_INVALID;
    cv.t.pixels[sy * cv.t.stride + sx] = pf::toPixel(color);
    return color & 0xFFFFFF;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return CLR_INVALID;
    Canvas cv(dc);
    int sx = x + cv.ox, sy = y + cv.oy;
    if (!cv.t.valid() || !cv.t.clip.contains(sx, sy)) return CLR_INVALID;
    return pf::toColor(cv.t.pixels[sy * cv.t.stride + sx]);
}

// A brush argument may be a system colour index plus one.
static pf::GdiObject* brushArgument(HBRUSH brush) {
    uintptr_t v = reinterpret_cast<uintptr_t>(brush);
    if (v > 0 && v <= 31) brush = GetSysColorBrush(int(v - 1));
    return pf::findObject(brush, pf::GdiKind::Brush);
}

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
    DC* dc = pf::findDC(hdc);
    pf::GdiObject* b = brushArgument(brush);
    if (!dc || !rc || !b) return 0;
    pf::journalCall(dc, "FillRect", [&] { return pf::journalRect(*rc); }, b);
    Canvas cv(dc);
    if (!cv.t.valid()) return 1;
    cv.fillBrush(pf::PixelRegion(cv.toSurface(rc->left, rc->top, rc->right, rc->bottom)), b, R2_COPYPEN);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush) {
    DC* dc = pf::findDC(hdc);
    pf::GdiObject* b = brushArgument(brush);
    if (!dc || !rc || !b) return 0;
    pf::journalCall(dc, "FrameRect", [&] { return pf::journalRect(*rc); }, b);
    Canvas cv(dc);
    if (!cv.t.valid() || rc->right <= rc->left || rc->bottom <= rc->top) return 1;
    pf::PixelRegion frame(cv.toSurface(rc->left, rc->top, rc->right, rc->bottom));
    frame.subtract(cv.toSurface(rc->left + 1, rc->top + 1, rc->right - 1, rc->bottom - 1));
    cv.fillBrush(frame, b, R2_COPYPEN);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rc) {
    DC* dc = pf::findDC(hdc);
    if (!dc || !rc) return FALSE;
    pf::journalCall(dc, "InvertRect", [&] { return pf::journalRect(*rc); });
    Canvas cv(dc);
    if (!cv.t.valid()) return TRUE;
    cv.fill(pf::PixelRegion(cv.toSurface(rc->left, rc->top, rc->right, rc->bottom)), 0, R2_NOT);
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rc) {
    DC* dc = pf::findDC(hdc);
    if (!dc || !rc) return FALSE;
    pf::journalCall(dc, "DrawFocusRect", [&] { return pf::journalRect(*rc); });
    Canvas cv(dc);
    if (!cv.t.valid() || rc->right <= rc->left || rc->bottom <= rc->top) return TRUE;
    // A dotted frame combined by exclusive or: the pattern's dots take the text
    // colour and its gaps the background colour, so drawing it twice undoes it.
    pf::PixelRegion frame(cv.toSurface(rc->left, rc->top, rc->right, rc->bottom));
    frame.subtract(cv.toSurface(rc->left + 1, rc->top + 1, rc->right - 1, rc->bottom - 1));
    frame.intersect(cv.t.clip);
    uint32_t on = pf::toPixel(dc->st.textColor), off = pf::toPixel(dc->st.bkColor);
    for (const RECT& r : frame.rects()) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                int dx = x - cv.t.origin.x, dy = y - cv.t.origin.y;
                uint32_t& p = cv.t.pixels[y * cv.t.stride + x];
                p = (p ^ (((dx + dy) & 1) ? off : on)) & 0xFFFFFF;
            }
        }
    }
    return TRUE;
}
