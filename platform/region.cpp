/*
 * Region objects and the clip regions of DCs; see region.h.
 */
#include "platform/region.h"

#include <algorithm>
#include <memory>

#include "platform/gdi_store.h"
#include "platform/journal.h"
#include "platform/polygon_fill.h"

namespace pf {
namespace {

// Keeps regions as GDI objects that each hold a PixelRegion, and applies them to painting and to
// the clip state of DCs. Handles are resolved first, and a failed lookup ends most calls with an
// error value. A DC's clip is the pair hasClip and clip: without hasClip nothing is cut off, while
// an empty clip with hasClip set hides everything. The clip is stored in device coordinates, so
// calls that take logical coordinates add the viewport origin and GetClipBox takes it off again.
const RECT everywhere{-32768, -32768, 32767, 32767};

int kindOf(const PixelRegion& r) {
    if (r.empty()) return NULLREGION;
    return r.isRectangle() ? SIMPLEREGION : COMPLEXREGION;
}

GdiObject* region(HRGN h) { return findObject(h, GdiKind::Region); }

// Logical and device coordinates differ here by the viewport origin alone; no scaling is applied.
POINT logicalOffset(const DC* dc) { return dc->st.viewportOrg; }

// The clip region's kind as the clip calls answer it (everything visible counts
// as a simple region).
int clipKind(DC* dc) {
    if (!dc->st.hasClip) return SIMPLEREGION;
    return kindOf(dc->st.clip);
}

} // namespace
} // namespace pf

using pf::GdiObject;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto obj = std::make_unique<GdiObject>();
    obj->kind = pf::GdiKind::Region;
    // Corners may come in any order: (10,10,2,2) gives the region {2,2,10,10}.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    obj->region.set(RECT{left, top, right, bottom});
    return pf::addObject(std::move(obj));
}

HRGN CreateRectRgnIndirect(const RECT* rc) {
    return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
    int top = 0, bottom = 0;
    pf::polygonRows(points, count, &top, &bottom);
    // Rows beyond the range any device shows are left out rather than scanned.
    top = std::max<int>(top, pf::everywhere.top);
    bottom = std::min<int>(bottom, pf::everywhere.bottom);
    auto obj = std::make_unique<GdiObject>();
    obj->kind = pf::GdiKind::Region;
    obj->region = pf::polygonPixels(points, count, fillMode, top, bottom);
    return pf::addObject(std::move(obj));
}

// The object behind the handle is refilled in place, so the handle stays valid and its old pixels
// are dropped.
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    GdiObject* r = pf::region(rgn);
    if (!r) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    r->region.set(RECT{left, top, right, bottom});
    return TRUE;
}

// `dst` must already be a region; it is overwritten, not created. The result is built in a copy,
// so `dst` may also be `a` or `b`, and an unknown `op` leaves it unchanged.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int op) {
    GdiObject* d = pf::region(dst);
    GdiObject* ra = pf::region(a);
    // RGN_COPY lets `b` be null: `ra` stands in for it so that the check below passes.
    GdiObject* rb = op == RGN_COPY ? ra : pf::region(b);
    if (!d || !ra || !rb) return RGN_ERROR;
    pf::PixelRegion result = ra->region;
    switch (op) {
    case RGN_AND: result.intersect(rb->region); break;
    case RGN_OR: result.unite(rb->region); break;
    case RGN_XOR: result.exclusiveOr(rb->region); break;
    case RGN_DIFF: result.subtract(rb->region); break;
    case RGN_COPY: break;
    default: return RGN_ERROR;
    }
    d->region = result;
    return pf::kindOf(d->region);
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    GdiObject* r = pf::region(rgn);
    if (!r) return RGN_ERROR;
    r->region.offset(dx, dy);
    return pf::kindOf(r->region);
}

int GetRgnBox(HRGN rgn, RECT* out) {
    GdiObject* r = pf::region(rgn);
    if (!r || !out) return RGN_ERROR;
    *out = r->region.box();
    return pf::kindOf(r->region);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
    GdiObject* r = pf::region(rgn);
    return r && r->region.contains(x, y);
}

// Tests shared pixels, not bounding boxes: a rectangle lying in the notch of an L-shaped region
// answers FALSE.
BOOL RectInRegion(HRGN rgn, const RECT* rc) {
    GdiObject* r = pf::region(rgn);
    if (!r || !rc) return FALSE;
    pf::PixelRegion both(*rc);
    both.intersect(r->region);
    return !both.empty();
}

BOOL EqualRgn(HRGN a, HRGN b) {
    GdiObject* ra = pf::region(a);
    GdiObject* rb = pf::region(b);
    return ra && rb && ra->region.equals(rb->region);
}

// The region's rectangles go to FillRect as they are, so they are read in the DC's logical
// coordinates. An empty region paints nothing and still answers TRUE.
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
    GdiObject* r = pf::region(rgn);
    if (!r || !pf::findDC(hdc)) return FALSE;
    for (const RECT& rc : r->region.rects()) FillRect(hdc, &rc, brush);
    return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
    pf::DC* dc = pf::findDC(hdc);
    return dc ? FillRgn(hdc, rgn, dc->st.brush) : FALSE;
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
    GdiObject* r = pf::region(rgn);
    if (!r || !pf::findDC(hdc)) return FALSE;
    // Relies on rects() giving rectangles that do not overlap: a pixel inverted twice would get
    // its old colour back.
    for (const RECT& rc : r->region.rects()) InvertRect(hdc, &rc);
    return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height) {
    GdiObject* r = pf::region(rgn);
    if (!r || !pf::findDC(hdc)) return FALSE;
    // The frame is the region less the region shrunk by the widths.
    pf::PixelRegion inner = r->region;
    // A pixel stays in `inner` only if the pixels `width` to its left and right are in the region
    // too, and likewise for `height` below. For {0,0,10,10} with width 2 and height 1, inner ends
    // as {2,1,8,9}, leaving side bands 2 wide and top and bottom bands 1 high.
    for (int dx : {-width, width}) {
        pf::PixelRegion moved = r->region;
        moved.offset(dx, 0);
        inner.intersect(moved);
    }
    for (int dy : {-height, height}) {
        pf::PixelRegion moved = r->region;
        moved.offset(0, dy);
        inner.intersect(moved);
    }
    pf::PixelRegion frame = r->region;
    frame.subtract(inner);
    for (const RECT& rc : frame.rects()) FillRect(hdc, &rc, brush);
    return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

// The region is taken in device coordinates; unlike in IntersectClipRect, the viewport origin is
// not added. An unknown mode returns before the DC is touched.
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc) return RGN_ERROR;
    GdiObject* r = pf::region(rgn);
    // A handle that finds no region removes the clip under RGN_COPY; the other modes need an
    // operand and fail.
    if (!r) {
        if (mode != RGN_COPY) return RGN_ERROR;
        dc->st.hasClip = false;
        dc->st.clip.clear();
        pf::journalCall(dc, "SelectClipRgn", [] { return std::string("null"); });
        return SIMPLEREGION;
    }
    // A DC without a clip counts as showing everything, so RGN_DIFF with {0,0,10,10} leaves all
    // but that square.
    pf::PixelRegion current = dc->st.hasClip ? dc->st.clip : pf::PixelRegion(pf::everywhere);
    switch (mode) {
    case RGN_COPY: current = r->region; break;
    case RGN_AND: current.intersect(r->region); break;
    case RGN_OR: current.unite(r->region); break;
    case RGN_XOR: current.exclusiveOr(r->region); break;
    case RGN_DIFF: current.subtract(r->region); break;
    default: return RGN_ERROR;
    }
    // The DC keeps its own copy, so later changes to the region object do not move the clip.
    dc->st.clip = current;
    dc->st.hasClip = true;
    pf::journalCall(dc, "SelectClipRgn", [&] { return pf::journalRect(dc->st.clip.box()); });
    return pf::kindOf(dc->st.clip);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc) return RGN_ERROR;
    POINT o = pf::logicalOffset(dc);
    // With the viewport origin at (5,7), the logical rectangle 0,0,10,10 becomes {5,7,15,17}.
    RECT rc{left + o.x, top + o.y, right + o.x, bottom + o.y};
    // Without a clip, dc->st.clip is not a meaningful operand, so the rectangle itself becomes the
    // clip.
    if (!dc->st.hasClip) dc->st.clip.set(rc);
    else dc->st.clip.intersect(rc);
    dc->st.hasClip = true;
    // The journal gets the logical coordinates as passed, whereas SelectClipRgn records the box of
    // the resulting clip.
    pf::journalCall(dc, "IntersectClipRect", [&] { return pf::journalRect(RECT{left, top, right, bottom}); });
    return pf::kindOf(dc->st.clip);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc) return RGN_ERROR;
    POINT o = pf::logicalOffset(dc);
    RECT rc{left + o.x, top + o.y, right + o.x, bottom + o.y};
    // Subtraction needs something to cut from, so a DC without a clip starts from the whole range.
    if (!dc->st.hasClip) dc->st.clip.set(pf::everywhere);
    dc->st.clip.subtract(rc);
    dc->st.hasClip = true;
    pf::journalCall(dc, "ExcludeClipRect", [&] { return pf::journalRect(RECT{left, top, right, bottom}); });
    return pf::kindOf(dc->st.clip);
}

// The shift is by a distance, so no viewport origin is involved. Without a clip nothing moves and
// the answer is SIMPLEREGION.
int OffsetClipRgn(HDC hdc, int dx, int dy) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc) return RGN_ERROR;
    if (dc->st.hasClip) dc->st.clip.offset(dx, dy);
    return pf::clipKind(dc);
}

int GetClipBox(HDC hdc, RECT* out) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc || !out) return RGN_ERROR;
    pf::PixelRegion area = pf::deviceArea(dc);
    if (dc->st.hasClip) area.intersect(dc->st.clip);
    RECT box = area.box();
    POINT o = pf::logicalOffset(dc);
    // Back to logical coordinates: with the origin at (5,7), the device box {5,7,15,17} is
    // answered as {0,0,10,10}.
    OffsetRect(&box, -o.x, -o.y);
    *out = box;
    // The kind describes the visible area itself, so COMPLEXREGION warns that the box also covers
    // hidden pixels.
    return pf::kindOf(area);
}

// `rgn` must already exist, and it is left unchanged when the answer is 0. The copy is in device
// coordinates, so handing it to SelectClipRgn restores the same clip; after a 0, passing null
// does.
int GetClipRgn(HDC hdc, HRGN rgn) {
    pf::DC* dc = pf::findDC(hdc);
    GdiObject* r = pf::region(rgn);
    if (!dc || !r) return -1;
    if (!dc->st.hasClip) return 0;
    r->region = dc->st.clip;
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    POINT o = pf::logicalOffset(dc);
    pf::PixelRegion area = pf::deviceArea(dc);
    if (dc->st.hasClip) area.intersect(dc->st.clip);
    return area.contains(x + o.x, y + o.y);
}

// One visible pixel is enough for TRUE; the rectangle need not be wholly visible.
BOOL RectVisible(HDC hdc, const RECT* rc) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc || !rc) return FALSE;
    POINT o = pf::logicalOffset(dc);
    pf::PixelRegion area = pf::deviceArea(dc);
    if (dc->st.hasClip) area.intersect(dc->st.clip);
    area.intersect(RECT{rc->left + o.x, rc->top + o.y, rc->right + o.x, rc->bottom + o.y});
    return !area.empty();
}
