/*
 * Surfaces and the rasters of top-level windows; see raster.h.
 */
#include "platform/raster.h"

#include <pixman.h>

#include <algorithm>
#include <new>

#include "platform/window_store.h"

namespace pf {

// Makes, fills and resizes cairo image surfaces by writing their pixels directly with pixman.
// resizeRaster takes a window's new surface from newSurface and carries the old pixels over. The
// direct writes sit between cairo_surface_flush and cairo_surface_mark_dirty, so that pending
// cairo drawing lands first and cairo then rereads the changed pixels.
cairo_surface_t* newSurface(int width, int height, uint32_t fill) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::bad_alloc();
    }
    cairo_surface_flush(s);
    pixman_fill(surfacePixels(s), surfaceStride(s), 32, 0, 0, std::max(width, 1), std::max(height, 1), fill);
    cairo_surface_mark_dirty(s);
    return s;
}

void fillSurface(cairo_surface_t* s, const RECT& rc, uint32_t pixel, const PixelRegion& clip) {
    PixelRegion area(rc);
    area.intersect(clip);
    // pixman_fill does no bounds check of its own, so this cut keeps the writes inside the pixel
    // buffer.
    area.intersect(RECT{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
    cairo_surface_flush(s);
    for (const RECT& r : area.rects())
        pixman_fill(surfacePixels(s), surfaceStride(s), 32, r.left, r.top, r.right - r.left, r.bottom - r.top, pixel);
    cairo_surface_mark_dirty(s);
}

void resizeRaster(Window* w) {
    int width = std::max(1, int(w->rect.right - w->rect.left));
    int height = std::max(1, int(w->rect.bottom - w->rect.top));
    cairo_surface_t* old = w->raster;
    if (old && cairo_image_surface_get_width(old) == width && cairo_image_surface_get_height(old) == height) return;
    // When this throws, w->raster still holds the old surface untouched.
    cairo_surface_t* s = newSurface(width, height, 0xFFFFFF);
    if (old) {
        int cw = std::min(width, cairo_image_surface_get_width(old));
        int ch = std::min(height, cairo_image_surface_get_height(old));
        cairo_surface_flush(old);
        // A 300x200 raster resized to 400x150 keeps its top left 300x150 pixels; the 100 new
        // columns stay white.
        pixman_blt(surfacePixels(old), surfacePixels(s), surfaceStride(old), surfaceStride(s), 32, 32, 0, 0, 0, 0, cw, ch);
        cairo_surface_mark_dirty(s);
        cairo_surface_destroy(old);
    }
    w->raster = s;
}

} // namespace pf
