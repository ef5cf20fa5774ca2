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

namespace {

// An upright rectangle given by its corners in either turning (its first corner
// repeated at the end or not): its pixels are one box.
bool uprightRectangle(const POINT* p, int count, RECT* box) {
    if (count == 5 && (p[4].x != p[0].x || p[4].y != p[0].y)) return false;
    if (count != 4 && count != 5) return false;
    const bool across = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    const bool down = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    if (!across && !down) return false;
    *box = RECT{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::max(p[0].x, p[2].x), std::max(p[0].y, p[2].y)};
    return true;
}

} // namespace

PixelRegion polygonPixels(const POINT* points, int count, int fillMode, int top, int bottom, int dx, int dy) {
    RECT box;
    if (uprightRectangle(points, count, &box)) {
        box.top = std::max<LONG>(box.top, top);
        box.bottom = std::min<LONG>(box.bottom, bottom);
        return PixelRegion(RECT{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy});
    }
    // Runs of one row that repeat the row above only grow the boxes above, so that a
    // rectangle or a trapezium's straight part costs one box, not one per row.
    std::vector<RECT> boxes;
    std::vector<std::pair<int, int>> runs, previous;
    size_t previousFirst = 0;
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
        runs.clear();
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            wind += xs[i].second;
            const bool in = fillMode == WINDING ? wind != 0 : (i % 2 == 0);
            if (!in) continue;
            const int x0 = int(std::ceil(xs[i].first - 0.5)), x1 = int(std::ceil(xs[i + 1].first - 0.5));
            if (x1 > x0) runs.emplace_back(x0, x1);
        }
        if (!runs.empty() && runs == previous) {
            for (size_t k = previousFirst; k < boxes.size(); ++k) boxes[k].bottom = y + dy + 1;
            continue;
        }
        previousFirst = boxes.size();
        for (const auto& [x0, x1] : runs) boxes.push_back(RECT{x0 + dx, y + dy, x1 + dx, y + dy + 1});
        previous = runs;
    }
    PixelRegion fill;
    fill.setRects(boxes);
    return fill;
}

} // namespace pf
