/*
 * Update regions, the paint step, window frames and window images; see paint.h.
 */
#include "platform/paint.h"

#include <algorithm>

#include "platform/gdi_store.h"
#include "platform/message_loop.h"
#include "platform/metrics.h"
#include "platform/raster.h"
#include "platform/region.h"
#include "platform/syscolor_brush.h"
#include "platform/window_store.h"

namespace pf {
namespace {

// The client area in its own coordinates, so the corner is always 0, 0. The stored client
// rectangle is an offset within the window: left 3 and right 203 give a box 200 wide.
RECT clientBox(const Window* w) {
    return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

// Takes a region in client coordinates out of the update region, or empties it when rgn is null.
// The children keep their own update regions.
void validate(Window* w, const PixelRegion* rgn) {
    changeUpdate(w, [rgn](PixelRegion& region) {
        if (rgn) region.subtract(*rgn);
        else region.clear();
    });
    // The erase step stays due while some of the area still waits, so validating one part does not
    // lose the background of the rest.
    if (w->update.empty()) w->erasePending = false;
}

// The pixels of the window's frame that show, in raster coordinates.
PixelRegion visibleFrame(const Window* w, POINT* windowOrigin) {
    // Going back from the client corner by the client offset gives the window corner. With the
    // client corner at 103, 122 on the raster and an offset of 3, 22 the window starts at 100,
    // 100.
    POINT c = clientRasterOrigin(w);
    POINT o{c.x - w->client.left, c.y - w->client.top};
    *windowOrigin = o;
    PixelRegion rgn(RECT{o.x, o.y, o.x + w->rect.right - w->rect.left, o.y + w->rect.bottom - w->rect.top});
    // What is left after this is the ring between the window's edge and its client area.
    rgn.subtract(RECT{c.x, c.y, c.x + w->client.right - w->client.left, c.y + w->client.bottom - w->client.top});
    // A child's frame shows only where its parent's client area shows. That region is shifted by
    // the parent's client corner to bring it to raster coordinates before the two are cut.
    if (w->parent) {
        const Window* p = findWindow(w->parent);
        PixelRegion shown = visibleClientRegion(p, false);
        POINT pc = clientRasterOrigin(p);
        shown.offset(pc.x, pc.y);
        rgn.intersect(shown);
    }
    return rgn;
}

// Draws the trough and a square button at each end. The side of a button is the thickness of the
// bar, so a vertical bar 16 wide gets one of 16 by 16 at its top and one at its bottom.
void paintScrollBar(cairo_surface_t* s, const RECT& bar, bool vertical, const PixelRegion& clip) {
    fillSurface(s, bar, toPixel(GetSysColor(COLOR_SCROLLBAR)), clip);
    int n = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    RECT first = vertical ? RECT{bar.left, bar.top, bar.right, bar.top + n} : RECT{bar.left, bar.top, bar.left + n, bar.bottom};
    RECT last = vertical ? RECT{bar.left, bar.bottom - n, bar.right, bar.bottom}
                         : RECT{bar.right - n, bar.top, bar.right, bar.bottom};
    // Each fill covers all but a one pixel edge of the one before, so the order makes the relief.
    // A 16 by 16 button keeps a dark right and bottom edge, a light left and top edge, a shadow
    // inside the dark one, and a face of 13 by 13.
    for (const RECT& b : {first, last}) {
        fillSurface(s, b, toPixel(GetSysColor(COLOR_3DDKSHADOW)), clip);
        fillSurface(s, RECT{b.left, b.top, b.right - 1, b.bottom - 1}, toPixel(GetSysColor(COLOR_BTNHIGHLIGHT)), clip);
        fillSurface(s, RECT{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, toPixel(GetSysColor(COLOR_BTNSHADOW)), clip);
        fillSurface(s, RECT{b.left + 1, b.top + 1, b.right - 2, b.bottom - 2}, toPixel(GetSysColor(COLOR_BTNFACE)), clip);
    }
}

} // namespace

// The region is in the window's client coordinates, and null means the whole client area. The call
// repeats itself down the tree of children with the area shifted for each.
void invalidateWindow(Window* w, const PixelRegion* rgn, bool erase, bool children) {
    if (!w || !IsWindowVisible(w->handle)) return;
    PixelRegion area(clientBox(w));
    if (rgn) area.intersect(*rgn);
    // Leaving here, before the erase flag is set, keeps an erase from falling due for an area that
    // is empty.
    if (area.empty()) return;
    changeUpdate(w, [&area](PixelRegion& region) { region.unite(area); });
    if (erase) w->erasePending = true;
    // The style is tested again at each level, so a child that clips its own children stops the
    // descent there.
    if (!children || (w->style & WS_CLIPCHILDREN)) return;
    for (HWND k : w->children) {
        Window* c = findWindow(k);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        PixelRegion part(area);
        // A child's rectangle is relative to the parent's client area, and its client area is
        // relative to that rectangle. For a child at left 10 with a client offset of 2, the
        // parent's x of 15 becomes 3.
        part.offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
        invalidateWindow(c, &part, erase, true);
    }
}

// Paints from the outside in: `in` shrinks past each part drawn, and the next part starts from
// what remains. A window whose client area fills it has no frame and returns early.
void paintNonClient(Window* w) {
    if (!IsWindowVisible(w->handle)) return;
    if (w->client.left == 0 && w->client.top == 0 && w->client.right == w->rect.right - w->rect.left &&
        w->client.bottom == w->rect.bottom - w->rect.top)
        return;
    cairo_surface_t* s = rootOf(w)->raster;
    POINT o;
    // The clip leaves out the client area, so the fills below may cover the full rectangle without
    // touching what the window has painted there.
    PixelRegion clip = visibleFrame(w, &o);
    RECT outer{o.x, o.y, o.x + w->rect.right - w->rect.left, o.y + w->rect.bottom - w->rect.top};
    fillSurface(s, outer, toPixel(GetSysColor(COLOR_BTNFACE)), clip);
    RECT in = outer;
    if (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) {
        fillSurface(s, in, toPixel(GetSysColor(COLOR_WINDOWFRAME)), clip);
        InflateRect(&in, -1, -1);
        // A sizing frame takes precedence over a dialog frame, and a plain border is one pixel.
        int frame = (w->style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME)
                    : (w->style & WS_DLGFRAME) ? GetSystemMetrics(SM_CXFIXEDFRAME) : 1;
        if (frame > 1) {
            fillSurface(s, in, toPixel(GetSysColor(COLOR_BTNFACE)), clip);
            // One pixel went to the outer line already, so a frame of 4 moves the rectangle in by
            // 3 more.
            InflateRect(&in, 1 - frame, 1 - frame);
        }
    }
    // WS_CAPTION is made of two style bits, border and dialog frame, so both must be set. Testing
    // for either would give a merely bordered window a title strip.
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        RECT cap{in.left, in.top, in.right, in.top + GetSystemMetrics(SM_CYCAPTION)};
        fillSurface(s, cap, toPixel(GetSysColor(COLOR_ACTIVECAPTION)), clip);
        in.top = cap.bottom;
    }
    // Four nested fills leave a sunken edge two pixels wide: shadow then dark shadow at the left
    // and top, highlight then light grey at the right and bottom.
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        fillSurface(s, in, toPixel(GetSysColor(COLOR_BTNHIGHLIGHT)), clip);
        fillSurface(s, RECT{in.left, in.top, in.right - 1, in.bottom - 1}, toPixel(GetSysColor(COLOR_BTNSHADOW)), clip);
        fillSurface(s, RECT{in.left + 1, in.top + 1, in.right - 1, in.bottom - 1}, toPixel(GetSysColor(COLOR_3DLIGHT)), clip);
        fillSurface(s, RECT{in.left + 1, in.top + 1, in.right - 2, in.bottom - 2}, toPixel(GetSysColor(COLOR_3DDKSHADOW)), clip);
        InflateRect(&in, -2, -2);
    }
    // The client area in raster coordinates. The bars fill the gap between it and the inner edge
    // of the frame, so their thickness follows from the stored client rectangle and is not
    // measured here.
    RECT client{o.x + w->client.left, o.y + w->client.top, o.x + w->client.right, o.y + w->client.bottom};
    if (w->style & WS_VSCROLL) {
        bool left = w->exStyle & WS_EX_LEFTSCROLLBAR;
        RECT bar = left ? RECT{in.left, client.top, client.left, client.bottom}
                        : RECT{client.right, client.top, in.right, client.bottom};
        paintScrollBar(s, bar, true, clip);
    }
    if (w->style & WS_HSCROLL) paintScrollBar(s, RECT{client.left, client.bottom, client.right, in.bottom}, false, clip);
}

} // namespace pf

using pf::findWindow;
using pf::Window;

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    // Null and an empty rectangle differ: null invalidates everything, while an empty rectangle
    // makes an empty region and adds nothing.
    if (!rc) {
        pf::invalidateWindow(w, nullptr, erase, true);
        return TRUE;
    }
    pf::PixelRegion rgn(*rc);
    pf::invalidateWindow(w, &rgn, erase, true);
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    // A handle that is not a region, null included, stands for the whole client area.
    pf::GdiObject* r = pf::findObject(rgn, pf::GdiKind::Region);
    pf::invalidateWindow(w, r ? &r->region : nullptr, erase, true);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rc) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    if (!rc) {
        pf::validate(w, nullptr);
        return TRUE;
    }
    pf::PixelRegion rgn(*rc);
    pf::validate(w, &rgn);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    pf::GdiObject* r = pf::findObject(rgn, pf::GdiKind::Region);
    // As with InvalidateRgn, no region means everything, which also cancels a pending erase.
    pf::validate(w, r ? &r->region : nullptr);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    // The box is written even when nothing waits, and is then all zero.
    if (rc) *rc = w->update.box();
    return w->update.empty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL) {
    Window* w = findWindow(hwnd);
    pf::GdiObject* r = pf::findObject(rgn, pf::GdiKind::Region);
    if (!w || !r) return 0;
    // The caller's region object receives a copy, so later changes to either do not reach the
    // other.
    r->region = w->update;
    return r->region.empty() ? int(NULLREGION) : r->region.isRectangle() ? int(SIMPLEREGION) : int(COMPLEXREGION);
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    if (IsWindowVisible(hwnd) && !w->update.empty()) SendMessageW(hwnd, WM_PAINT, 0, 0);
    // The paint handler may have destroyed the window, so the pointer is looked up again before
    // its children are read.
    if (!(w = findWindow(hwnd))) return TRUE;
    // A copy of the list is walked because handlers may create or destroy children meanwhile. A
    // child that has gone is simply not found by the nested call.
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) UpdateWindow(k);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN rgn, UINT flags) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    pf::PixelRegion area;
    const pf::PixelRegion* use = nullptr;
    // A valid region wins over the rectangle. With neither, `use` stays null and the flags act on
    // the whole client area.
    if (pf::GdiObject* r = pf::findObject(rgn, pf::GdiKind::Region)) {
        area = r->region;
        use = &area;
    } else if (rc) {
        area.set(*rc);
        use = &area;
    }
    if (flags & RDW_INVALIDATE) {
        // RDW_ALLCHILDREN is tested first and so wins over RDW_NOCHILDREN. With neither flag the
        // window's own style decides.
        bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
        if (children && (w->style & WS_CLIPCHILDREN)) {
            // RDW_ALLCHILDREN reaches the children of a window that clips them.
            DWORD style = w->style;
            // The descent stops at this style bit, so it is lifted for the call and put back
            // after. Deeper windows that clip their children still stop it.
            w->style &= ~DWORD(WS_CLIPCHILDREN);
            pf::invalidateWindow(w, use, flags & RDW_ERASE, true);
            w->style = style;
        } else {
            pf::invalidateWindow(w, use, flags & RDW_ERASE, children);
        }
    }
    if (flags & RDW_VALIDATE) pf::validate(w, use);
    if (flags & RDW_FRAME) pf::paintNonClient(w);
    // The update comes last so that it sees the result of the steps above. Both flags lead to a
    // full paint of the window and its children.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = findWindow(hwnd);
    if (!w || !ps) return nullptr;
    *ps = PAINTSTRUCT{};
    // The area is copied before the update region is emptied, because it becomes both the clip of
    // the DC and the paint rectangle.
    pf::PixelRegion area = w->update;
    area.intersect(pf::clientBox(w));
    bool erase = w->erasePending;
    // Emptying comes before the erase message, so whatever a handler invalidates while it erases
    // or paints is kept for the next paint.
    pf::changeUpdate(w, [](pf::PixelRegion& region) { region.clear(); });
    w->erasePending = false;
    HDC hdc = pf::makeWindowDC(hwnd, false, &area);
    ps->hdc = hdc;
    ps->rcPaint = area.box();
    // The message is sent with the clipped DC ready. An answer of 0 means the window did not
    // erase, which sets fErase; without a pending erase it stays FALSE.
    if (erase) ps->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    // BeginPaint has already validated the window, so only the DC remains to be given back.
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags) {
    Window* w = findWindow(hwnd);
    if (!w) return 0;
    RECT all = pf::clientBox(w);
    HDC hdc = GetDC(hwnd);
    HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
    ScrollDC(hdc, dx, dy, scroll ? scroll : &all, clip ? clip : &all, uncovered, updateRect);
    ReleaseDC(hwnd, hdc);
    // What was waiting to be painted moves with the pixels.
    if (!w->update.empty()) {
        pf::PixelRegion moved = w->update;
        pf::PixelRegion within(scroll ? *scroll : all);
        moved.intersect(within);
        // With dy of -5, waiting rows 10 to 20 become rows 5 to 15, where their stale pixels now
        // lie.
        moved.offset(dx, dy);
        moved.intersect(clip ? *clip : all);
        pf::changeUpdate(w, [&](pf::PixelRegion& region) {
            // The old place is removed before the new one is added. The other way round would also
            // remove the moved part wherever it lies inside the scrolled area.
            region.subtract(within);
            region.unite(moved);
        });
    }
    if (flags & SW_SCROLLCHILDREN) {
        for (HWND k : w->children) {
            Window* c = findWindow(k);
            // Only the child's rectangle moves; its client rectangle is relative to that and stays
            // right.
            if (c) OffsetRect(&c->rect, dx, dy);
        }
    }
    pf::GdiObject* u = pf::findObject(uncovered, pf::GdiKind::Region);
    // This runs after the children have moved, so the uncovered area reaches them at their new
    // places.
    if (flags & SW_INVALIDATE) pf::invalidateWindow(w, &u->region, flags & SW_ERASE, true);
    if (pf::GdiObject* out = pf::findObject(update, pf::GdiKind::Region)) out->region = u->region;
    // The kind is read before the delete, since `u` points into the region object that is about to
    // go.
    int kind = u->region.empty() ? NULLREGION : u->region.isRectangle() ? SIMPLEREGION : COMPLEXREGION;
    DeleteObject(uncovered);
    return kind;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    // The children move along only when the whole client area scrolls. The kinds of region are all
    // nonzero, so FALSE means the window was not found.
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr,
                          SW_INVALIDATE | SW_ERASE | (scroll ? 0u : UINT(SW_SCROLLCHILDREN))) != 0;
}

BOOL pfWriteWindowPng(HWND hwnd, const char* path) {
    Window* w = findWindow(hwnd);
    if (!w || !path) return FALSE;
    Window* root = pf::rootOf(w);
    POINT c = pf::clientRasterOrigin(w);
    int x = c.x - w->client.left, y = c.y - w->client.top;
    int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    if (width <= 0 || height <= 0) return FALSE;
    cairo_surface_t* img = pf::newSurface(width, height, 0);
    cairo_t* cr = cairo_create(img);
    // The shift by -x, -y brings the window's corner on the top-level raster to 0, 0 of the new
    // image, which has just the window's size.
    cairo_set_source_surface(cr, root->raster, -x, -y);
    // SOURCE replaces the pixels of the new image, alpha included, where the default operator
    // would blend over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(img, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(img);
    return ok ? TRUE : FALSE;
}

BOOL pfWriteBitmapPng(HBITMAP bitmap, const char* path) {
    pf::GdiObject* object = pf::findObject(bitmap, pf::GdiKind::Bitmap);
    if (!object || !object->surface || !path) return FALSE;
    pf::loadDib(object);
    // Drawing that cairo still holds back must reach the pixels before they are read.
    cairo_surface_flush(object->surface);
    return cairo_surface_write_to_png(object->surface, path) == CAIRO_STATUS_SUCCESS ? TRUE : FALSE;
}

COLORREF pfWindowPixel(HWND hwnd, int x, int y) {
    Window* w = findWindow(hwnd);
    if (!w) return CLR_INVALID;
    Window* root = pf::rootOf(w);
    POINT c = pf::clientRasterOrigin(w);
    int px = c.x + x, py = c.y + y;
    // The bounds are those of the top-level raster, not of the client area. A point beside the
    // client area but on the raster gives the colour found there.
    if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(root->raster) ||
        py >= cairo_image_surface_get_height(root->raster))
        return CLR_INVALID;
    cairo_surface_flush(root->raster);
    // The stride is used here as a count of pixels, not bytes, as the index adds px to it
    // directly.
    return pf::toColor(pf::surfacePixels(root->raster)[py * pf::surfaceStride(root->raster) + px]);
}
