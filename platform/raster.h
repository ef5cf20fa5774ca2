/*
 * Small pixel helpers over cairo image surfaces (0x00RRGGBB words) used by the
 * window rasters, the frames and the bitmaps. Internal to the platform layer.
 */
#pragma once
#include <cairo.h>

#include <cstdint>

#include "platform/pixel_region.h"

namespace pf {

// A new RGB24 surface filled with `fill`; throws std::bad_alloc when cairo cannot make it.
cairo_surface_t* newSurface(int width, int height, uint32_t fill);
inline uint32_t* surfacePixels(cairo_surface_t* s) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
}
inline int surfaceStride(cairo_surface_t* s) { return cairo_image_surface_get_stride(s) / 4; }
// Fills the part of `rc` inside `clip` (surface coordinates) and the surface.
void fillSurface(cairo_surface_t* s, const RECT& rc, uint32_t pixel, const PixelRegion& clip);

} // namespace pf
