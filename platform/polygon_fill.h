/*
 * The pixels a polygon covers: the one scan of edges behind Polygon's fill and
 * the polygon regions. Internal to the platform layer.
 */
#pragma once
#include "platform/pixel_region.h"

namespace pf {

// The pixels whose centres lie inside the closed polygon by the fill rule
// (ALTERNATE or WINDING), scanning the rows from `top` up to `bottom`
// (exclusive) only, each pixel moved by (dx, dy).
PixelRegion polygonPixels(const POINT* points, int count, int fillMode, int top, int bottom, int dx = 0, int dy = 0);

// The rows a polygon spans: from its smallest to its largest y.
void polygonRows(const POINT* points, int count, int* top, int* bottom);

} // namespace pf
