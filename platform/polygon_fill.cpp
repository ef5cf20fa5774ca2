/*
 * The edge scan of polygons (see polygon_fill.h): for each row the crossings of
 * the row's pixel centres with the edges, sorted, give the covered runs.
 */
#include "platform/polygon_fill.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/gdi.h"

namespace pf {

void polygonRows(const POINT* points, int count, int* top, int* bottom) {
    *top = *bottom = count > 0 ? int(points[0].y) : 0;
    for (int i = 1; i < count; ++i) {
        *top = std::min<int>(*top, points[i].y);
        *bottom = std::max<int>(*bottom, points[i].y);
    }
}

PixelRegion polygonPixels(const POINT* points, int count, int fillMode, int top, int bottom, int dx, int dy) {
    PixelRegion fill;
    std::vector<std::pair<double, int>> xs;
    for (int y = top; y < bottom; ++y) {
        const double py = y + 0.5;
        xs.clear();
        for (int i = 0; i < count; ++i) {
            POINT a = points[i], b = points[(i + 1) % count];
            if (a.y == b.y) continue;
            const bool up = b.y < a.y;
            const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
            if (py < y0 || py >= y1) continue;
            const double x = a.x + (py - a.y) * double(b.x - a.x) / double(b.y - a.y);
            xs.emplace_back(x, up ? -1 : 1);
        }
        std::sort(xs.begin(), xs.end());
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            wind += xs[i].second;
            const bool in = fillMode == WINDING ? wind != 0 : (i % 2 == 0);
            if (!in) continue;
            const int x0 = int(std::ceil(xs[i].first - 0.5)), x1 = int(std::ceil(xs[i + 1].first - 0.5));
            if (x1 > x0) fill.unite(RECT{x0 + dx, y + dy, x1 + dx, y + dy + 1});
        }
    }
    return fill;
}

} // namespace pf
