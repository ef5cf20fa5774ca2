/*
 * The drawers of 3D columns and bars (paint_pass.h): one box per item that has a
 * value, from the value axis's baseline to the item's value, the series one behind
 * another along the depth, the last series at the back.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graph/draw/bar_metrics.h"
#include "graph/draw/paint_pass.h"
#include "graph/engine/graph.h"

namespace {

constexpr int32_t kFirstBoxKey = 75000;

// The pixel bars grow from: 0 on the axis, else the low end (the high end when the
// whole axis is negative).
int32_t baseline(BGRAxis* axis, int32_t low, int32_t high) {
    if (axis->minimum <= 0 && axis->maximum >= 0) return axis->ValueToPosition(low, high, 0);
    return axis->maximum >= 0 ? low : high;
}

// Calls `box`(series, position, item, depth, key) for each drawn item of every series
// but the overlays, the last series (the farthest) first and within it the items from
// the first category, or from the last when the view is turned the other way; each box
// gets the next depth key down.
template <class Box>
void forEachBox(BGRGraph* g, int32_t categories, const BGRSeriesDepths& depth, bool fromLast, Box box) {
    int32_t key = kFirstBoxKey;
    int32_t z = depth.last;
    for (int32_t s = g->SeriesCount(); s >= 1; --s, z -= depth.step) {
        BGRSeries* series = g->SeriesAt(s);
        if (series->overlay) continue;
        const int32_t count = std::max(categories, series->ItemCount());
        for (int32_t visit = 0; visit < count; ++visit) {
            const int32_t j = fromLast ? count - visit : visit + 1;
            BGRItem* item = j <= series->ItemCount() ? series->ItemAt(j) : nullptr;
            if (!BGRItemDrawn(item)) continue;
            box(series, j, item, z, key);
            key -= 6;
        }
    }
}

void addBox(BGRPass& pass, BGRSeries* series, int32_t j, BGRItem* item, double x, double y, double z, double w,
            double h, double d, int32_t key) {
    BGRDrawnObject* box = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
    box->series = series;
    box->item = j;
    BGRAddBox(pass, box, item->Style(), x, y, z, w, h, d, key);
}

} // namespace

int32_t BGRDrawColumns3D(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const int32_t n = g->categories->Count();
    if (n == 0) return -1;
    if (g->SeriesCount() == 0) return -2;
    const BGRLayout& a = pass.layout;
    const int32_t bottom = a.Bottom(kBGRPlotArea), top = a.top[kBGRPlotArea], L = a.width[kBGRPlotArea];
    const BGRBarMetrics m = BGRComputeBarMetrics(g, L);
    const int32_t b = baseline(g->valueAxis, bottom, top);
    const double width = std::trunc(m.unit);
    const BGRSeriesDepths depth = BGRComputeSeriesDepths(g, BGRSeriesDepthLength(pass));
    // Seen turned the other way, the categories are made from the last: the same
    // places, made back to front.
    const bool fromLast = g->rotation > 0;
    forEachBox(g, n, depth, fromLast, [&](BGRSeries* series, int32_t j, BGRItem* item, int32_t z, int32_t key) {
        const double x = a.left[kBGRPlotArea] + m.gap + (j - 1) * m.pitch;
        const int32_t v = BGRValuePixel(g->valueAxis, item->value, bottom, top);
        addBox(pass, series, j, item, std::trunc(x + 0.5), std::max(b, v), z, width, std::abs(b - v),
               std::trunc(depth.unit), key);
    });
    return 0;
}

int32_t BGRDrawBars3D(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const int32_t n = g->categories->Count();
    if (n == 0) return -1;
    if (g->SeriesCount() == 0) return -2;
    const BGRLayout& a = pass.layout;
    const int32_t left = a.left[kBGRPlotArea], right = a.Right(kBGRPlotArea);
    const BGRBarMetrics m = BGRComputeBarMetrics(g, a.height[kBGRPlotArea]);
    const int32_t b = baseline(g->valueAxis, left, right);
    const double height = std::trunc(m.unit);
    const BGRSeriesDepths depth = BGRComputeSeriesDepths(g, BGRSeriesDepthLength(pass));
    const bool fromLast = g->elevation < 0;
    forEachBox(g, n, depth, fromLast, [&](BGRSeries* series, int32_t j, BGRItem* item, int32_t z, int32_t key) {
        const double y = a.Bottom(kBGRPlotArea) - j * m.pitch;
        const int32_t v = BGRValuePixel(g->valueAxis, item->value, left, right);
        addBox(pass, series, j, item, std::min(b, v), std::trunc(y + 0.5) + height, z, std::abs(b - v), height,
               std::trunc(depth.unit), key);
    });
    return 0;
}
