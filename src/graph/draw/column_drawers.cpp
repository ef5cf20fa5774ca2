/*
 * The drawers of flat columns and bars (paint_pass.h): one drawn bar per item
 * that has a value, from the value axis's baseline to the item's value, the
 * series of a category side by side in its cluster.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graph/draw/bar_metrics.h"
#include "graph/draw/paint_pass.h"
#include "graph/engine/graph.h"

namespace {

constexpr int32_t kFirstBarKey = 75010;

// The pixel bars grow from: 0 on the axis, else the low end (the high end when the
// whole axis is negative).
int32_t baseline(BGRAxis* axis, int32_t low, int32_t high) {
    // Zero is only converted to a pixel when it lies within the axis range, so bars never start
    // outside the plot.
    if (axis->minimum <= 0 && axis->maximum >= 0) return axis->ValueToPosition(low, high, 0);
    return axis->maximum >= 0 ? low : high;
}

// The object carries the series and the 1-based item number, so that a hit on the polygon leads
// back to the item. The fifth point repeats the first because a polygon part is kept closed.
void addBar(BGRPass& pass, BGRSeries* series, int32_t index, BGRItem* item, RECT r, int32_t key) {
    BGRDrawnObject* bar = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
    bar->series = series;
    bar->item = index;
    BGRPainterPart* face = pass.drawing->AddPart(bar, BGRPainterPart::kPolygon, key);
    face->points = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    face->style = item->Style();
}

} // namespace

// Returns -1 without categories and -2 without series, before anything is measured or added. Value
// pixels run from `bottom` to `top`, so a larger value gives a smaller y.
int32_t BGRDrawColumns(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    if (g->categories->Count() == 0) return -1;
    if (g->SeriesCount() == 0) return -2;
    const BGRLayout& a = pass.layout;
    const int32_t bottom = a.Bottom(kBGRPlotArea), top = a.top[kBGRPlotArea];
    const BGRBarMetrics m = BGRComputeBarMetrics(g, a.width[kBGRPlotArea]);
    const int32_t b = baseline(g->valueAxis, bottom, top);
    const int32_t width = int32_t(std::trunc(m.unit));
    const double x0 = a.left[kBGRPlotArea] + m.gap;
    const int32_t leading = g->LeadingOverlayCount();
    int32_t key = kFirstBarKey;
    // The series run from last to first while x is worked out from the series number, so the order
    // decides the depth keys and not the places.
    for (int32_t s = g->SeriesCount(); s >= 1; --s) {
        BGRSeries* series = g->SeriesAt(s);
        if (series->overlay) continue;
        // The place in the cluster counts from the first series after the leading overlays,
        // matching the series count BGRComputeBarMetrics divides by. With one leading overlay,
        // series 2 gets k = 1 and starts at x0.
        const int32_t k = s - leading;
        double x = k == 1 ? x0 : x0 + (k - 1) * m.offset;
        // The steps stand in the loop header so that `continue` still takes them: an item without
        // a value leaves its place empty and the later ones keep theirs. Larger keys paint first,
        // so falling keys put each new bar over the earlier ones and rising keys put it beneath
        // them.
        for (int32_t j = 1; j <= series->ItemCount(); ++j, x += m.pitch, key += g->threeDObjects ? 3 : -3) {
            BGRItem* item = series->ItemAt(j);
            if (!BGRItemDrawn(item)) continue;
            const int32_t v = BGRValuePixel(g->valueAxis, item->value, bottom, top);
            const int32_t left = int32_t(std::trunc(x + 0.5));
            // The smaller pixel becomes the top whichever side of the baseline the value is on: a
            // baseline at 200 and a value at 230 give a bar from 200 down to 230.
            addBar(pass, series, j, item, RECT{left, std::min(b, v), left + width, std::max(b, v)}, key);
        }
    }
    return 0;
}

// The same scheme as BGRDrawColumns with the axes exchanged: values run from left to right,
// categories from the bottom up, so y starts one gap above the bottom and falls by the pitch.
int32_t BGRDrawBars(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    if (g->categories->Count() == 0) return -1;
    if (g->SeriesCount() == 0) return -2;
    const BGRLayout& a = pass.layout;
    const int32_t left = a.left[kBGRPlotArea], right = a.Right(kBGRPlotArea);
    const BGRBarMetrics m = BGRComputeBarMetrics(g, a.height[kBGRPlotArea]);
    const int32_t b = baseline(g->valueAxis, left, right);
    const int32_t height = int32_t(std::trunc(m.unit));
    const double y0 = a.Bottom(kBGRPlotArea) - m.gap;
    const int32_t leading = g->LeadingOverlayCount();
    int32_t key = kFirstBarKey;
    for (int32_t s = g->SeriesCount(); s >= 1; --s) {
        BGRSeries* series = g->SeriesAt(s);
        if (series->overlay) continue;
        const int32_t k = s - leading;
        double y = y0 - (k - 1) * m.offset;
        for (int32_t j = 1; j <= series->ItemCount(); ++j, y -= m.pitch) {
            BGRItem* item = series->ItemAt(j);
            if (!BGRItemDrawn(item)) continue;
            const int32_t v = BGRValuePixel(g->valueAxis, item->value, left, right);
            // y is the lower edge of the bar, rounded before the height is taken off, so that all
            // bars are equally thick. With y = 180.4 and a height of 20 the bar runs from 160 to
            // 180.
            const int32_t barTop = int32_t(std::trunc(y + 0.5)) - height;
            addBar(pass, series, j, item, RECT{std::min(b, v), barTop, std::max(b, v), barTop + height}, key);
            // Stepped only for a drawn bar, while y in the loop header moves for every item.
            key += g->threeDObjects ? 3 : -3;
        }
    }
    return 0;
}

namespace {

// One category's stack: the positive and negative sums with their outer pixels.
struct Stack {
    // The two directions are summed apart, so a negative value never shortens the positive pile:
    // 3, -2, 4 reach 7 on one side and -2 on the other.
    double positive = 0, negative = 0;
    int32_t positiveEnd, negativeEnd;
    int32_t positiveKey = 75000, negativeKey = 75000;
};

// Piles up the items of category position j; `place` makes the bar between two
// value pixels with its depth key.
template <class Place>
void stackCategory(BGRGraph* g, int32_t j, int32_t b, int32_t low, int32_t high, Place place) {
    Stack stack{0, 0, b, b};
    const bool linear = g->valueAxis->scaleType == 0;
    for (int32_t s = 1; s <= g->SeriesCount(); ++s) {
        BGRSeries* series = g->SeriesAt(s);
        // The item count is checked before ItemAt, as series may be shorter than position j.
        if (series->overlay || series->ItemCount() < j) continue;
        BGRItem* item = series->ItemAt(j);
        if (!BGRItemDrawn(item)) continue;
        double w = 0;
        if (item->value->GetDouble(&w) != 0) w = j;
        // A zero value, or a negative one on a scale that isn't linear, meets neither branch: it
        // adds nothing to the sums and gets no bar.
        if (w < 0 && linear) {
            stack.negative += w;
            const int32_t v = g->valueAxis->ValueToPosition(low, high, stack.negative);
            stack.negativeKey += 4;
            place(series, j, item, stack.negativeEnd, v, stack.negativeKey);
            stack.negativeEnd = v;
        } else if (w > 0) {
            stack.positive += w;
            // The pixel comes from the running sum and the next bar starts at it, so neighbours
            // meet exactly and rounding doesn't add up along the pile. Values 3 and 4 give bars
            // from the baseline to the pixel of 3, then from there to the pixel of 7.
            const int32_t v = g->valueAxis->ValueToPosition(low, high, stack.positive);
            // Positive bars get 74996, 74992 and so on, each painted over the one before; negative
            // bars get 75004, 75008, each painted before the one nearer the baseline.
            stack.positiveKey -= 4;
            place(series, j, item, stack.positiveEnd, v, stack.positiveKey);
            stack.positiveEnd = v;
        }
    }
}

} // namespace

// A category has one bar width whatever the number of series, since the metrics take the stacked
// case. Without items the unit stays -1, but the loop then doesn't run.
int32_t BGRDrawStackedColumns(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    if (g->categories->Count() == 0) return -1;
    const BGRLayout& a = pass.layout;
    const int32_t bottom = a.Bottom(kBGRPlotArea), top = a.top[kBGRPlotArea];
    const BGRBarMetrics m = BGRComputeBarMetrics(g, a.width[kBGRPlotArea]);
    const int32_t b = baseline(g->valueAxis, bottom, top);
    const int32_t width = int32_t(std::trunc(m.unit));
    double x = a.left[kBGRPlotArea] + m.gap;
    for (int32_t j = 1; j <= g->MaxItemCount(); ++j, x += m.pitch) {
        // Cut off rather than rounded as in BGRDrawColumns: x = 12.7 gives 12.
        const int32_t left = int32_t(std::trunc(x));
        stackCategory(g, j, b, bottom, top, [&](BGRSeries* s, int32_t i, BGRItem* item, int32_t from, int32_t to, int32_t key) {
            addBar(pass, s, i, item, RECT{left, std::min(from, to), left + width, std::max(from, to)}, key);
        });
    }
    return 0;
}

int32_t BGRDrawStackedBars(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    if (g->categories->Count() == 0) return -1;
    const BGRLayout& a = pass.layout;
    const int32_t left = a.left[kBGRPlotArea], right = a.Right(kBGRPlotArea);
    const BGRBarMetrics m = BGRComputeBarMetrics(g, a.height[kBGRPlotArea]);
    const int32_t b = baseline(g->valueAxis, left, right);
    const int32_t height = int32_t(std::trunc(m.unit));
    double y = a.Bottom(kBGRPlotArea) - m.gap;
    for (int32_t j = 1; j <= g->MaxItemCount(); ++j, y -= m.pitch) {
        // The lower edge is cut to a whole pixel first and the height taken off after, which keeps
        // each stack exactly `height` thick.
        const int32_t top = int32_t(std::trunc(y)) - height;
        stackCategory(g, j, b, left, right, [&](BGRSeries* s, int32_t i, BGRItem* item, int32_t from, int32_t to, int32_t key) {
            addBar(pass, s, i, item, RECT{std::min(from, to), top, std::max(from, to), top + height}, key);
        });
    }
    return 0;
}
