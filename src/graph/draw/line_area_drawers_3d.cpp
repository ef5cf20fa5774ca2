/*
 * The drawers of 3D lines and areas (paint_pass.h): every series at its depth, a
 * line as ribbons from item to item, an area as prisms down to the baseline; each
 * item found by a click where it stands, with its drop lines at the series' depth.
 */
#include <cmath>

#include "graph/draw/bar_metrics.h"
#include "graph/draw/paint_pass.h"
#include "graph/engine/graph.h"

namespace {

constexpr int32_t kFirstKey = 75000;
constexpr int32_t kOverlayKey = 25000;
constexpr int32_t kBarOverlayKey = 50000;

// A strip from a to b through the depth from z to z + t, in the shade where it
// descends on the screen.
void addRibbon(BGRPass& pass, BGRSeries* series, int32_t j, BGRItem* item, POINT a, POINT b, double z, double t,
               int32_t key) {
    BGRDrawnObject* ribbon = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
    ribbon->series = series;
    ribbon->item = j;
    BGRAddFace(pass, ribbon, item->Style(), a.y < b.y ? 2 : 0,
               {{double(a.x), double(a.y), z}, {double(a.x), double(a.y), z + t}, {double(b.x), double(b.y), z + t},
                {double(b.x), double(b.y), z}},
               key, false);
}

constexpr int32_t kNoLine = 5;

// The drop lines of item j of n at p, at the series' depth z: down to the plot
// bottom from the inner items of three or more, across from the plot left from the
// second item on, each where its axis draws them.
void addDropLines(BGRPass& pass, BGRSeries* series, int32_t j, int32_t n, POINT p, double z, int32_t key) {
    BGRGraph* g = pass.graph;
    const BGRLayout& a = pass.layout;
    BGRAxis* across = g->categoryAxis;
    BGRAxis* along = g->valueAxis;
    const bool down = across->dropLines != kNoLine && j >= 2 && j < n && n >= 3;
    const bool left = along->dropLines != kNoLine && j >= 2;
    if (!down && !left) return;
    BGRDrawnObject* drop = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
    drop->series = series;
    drop->item = j;
    const double x = p.x, y = p.y;
    if (down)
        BGRAddLine3D(pass, drop, across->Style(), across->dropLines, {x, y, z},
                     {x, double(a.Bottom(kBGRPlotArea)), z}, key);
    if (left)
        BGRAddLine3D(pass, drop, along->Style(), along->dropLines, {double(a.left[kBGRPlotArea]), y, z}, {x, y, z},
                     key);
}

} // namespace

int32_t BGRDrawLines3D(BGRPass& pass, BGRLineMode mode) {
    BGRGraph* g = pass.graph;
    if (g->categories->Count() == 0) return 1;
    const int32_t n = g->MaxItemCount(), m = g->SeriesCount();
    const double step = BGRLineStep(pass, mode, n);
    const BGRSeriesDepths depth = BGRComputeSeriesDepths(g, BGRSeriesDepthLength(pass));
    const double t = std::trunc(depth.unit);
    const bool fromLast = g->rotation > 0;
    const bool up = mode == BGRLineMode::kBarOverlay;
    // Overlays paint over the ordinary data: lines over areas and columns from
    // 25000, lines up a bar graph from 50000.
    int32_t key = mode == BGRLineMode::kOrdinary ? kFirstKey : up ? kBarOverlayKey : kOverlayKey;
    for (int32_t s = m; s >= 1; --s) {
        BGRSeries* series = g->SeriesAt(s);
        if (!BGRLineTakes(mode, series)) continue;
        // The overlays stand at the head of the series, so in front of the others.
        const int32_t z = BGRSeriesFront(depth, s, m);
        const int32_t count = series->ItemCount();
        auto pointOf = [&](int32_t j) { return BGRLinePoint(pass, mode, j, n, series->ItemAt(j)->value); };
        for (int32_t visit = 0; visit < count; ++visit) {
            const int32_t j = fromLast ? count - visit : visit + 1;
            BGRItem* item = series->ItemAt(j);
            if (!BGRItemDrawn(item)) continue;
            const POINT p = pointOf(j);
            // Clicks find the item along its depth; its drop lines stand at the series'.
            BGRDrawnObject* hit = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
            hit->series = series;
            hit->item = j;
            BGRAddLine3D(pass, hit, series->Style(), 0, {double(p.x), double(p.y), double(z) - 1},
                         {double(p.x), double(p.y), z + t}, kBGRNoDepthKey, true);
            if (mode == BGRLineMode::kOrdinary) addDropLines(pass, series, j, n, p, z, key);
            const int32_t before = fromLast ? j + 1 : j - 1;
            if (before >= 1 && before <= count && BGRItemDrawn(series->ItemAt(before))) {
                addRibbon(pass, series, j, item, pointOf(before), p, z, t, key);
                key -= 4;
                continue;
            }
            const bool lone = !(j > 1 && BGRItemDrawn(series->ItemAt(j - 1))) && !(j < count && BGRItemDrawn(series->ItemAt(j + 1)));
            if (!lone) continue;
            // An item without neighbours shows a short ribbon of its own, along the
            // categories (up the plot in a bar graph).
            const double back = j == 1 ? 0 : j == count ? 0.125 * step : 0.0625 * step;
            const double on = j == 1 ? 0.125 * step : j == count ? 0 : 0.0625 * step;
            if (up)
                addRibbon(pass, series, j, item, {p.x, int32_t(p.y + back)}, {p.x, int32_t(p.y - on)}, z, t, key);
            else
                addRibbon(pass, series, j, item, {int32_t(p.x - back), p.y}, {int32_t(p.x + on), p.y}, z, t, key);
            key -= 4;
        }
    }
    return 0;
}

int32_t BGRDrawAreas3D(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    if (g->categories->Count() == 0) return -1;
    if (g->SeriesCount() == 0) return -2;
    const BGRLayout& a = pass.layout;
    const int32_t bottom = a.Bottom(kBGRPlotArea) - 1, top = a.top[kBGRPlotArea] + 1;
    const int32_t left = a.left[kBGRPlotArea], L = a.width[kBGRPlotArea];
    const int32_t n = g->MaxItemCount();
    const double step = n > 1 ? double(L - 1) / (n - 1) : L - 1;
    const int32_t base = g->valueAxis->ValueToPosition(bottom, top, BGRAreaBaseline(g->valueAxis));
    const BGRSeriesDepths depth = BGRComputeSeriesDepths(g, BGRSeriesDepthLength(pass));
    const double t = std::trunc(depth.unit);
    auto xOf = [&](int32_t j) { return left + int32_t(std::trunc((j - 1) * step + 0.5)); };
    int32_t key = kFirstKey;
    int32_t z = depth.last;
    for (int32_t s = g->SeriesCount(); s >= 1; --s, z -= depth.step) {
        BGRSeries* series = g->SeriesAt(s);
        if (series->overlay) continue;
        const int32_t count = series->ItemCount();
        std::vector<POINT> run;
        int32_t runItems = 0, first = 0;
        auto finish = [&] {
            if (runItems == 1 && run.size() == 2 && run[0].x == run[1].x) {
                // A point alone: one pixel wide (the first one to the left), a series of
                // one item a category step wide.
                const POINT p = run[1];
                const int32_t from = n == 1 ? p.x : first == 1 ? p.x - 1 : p.x;
                const int32_t to = n == 1 ? p.x + int32_t(std::trunc(step + 0.5)) : first == 1 ? p.x : p.x + 1;
                run = {{from, base}, {from, p.y}, {to, p.y}, {to, base}};
            } else if (!run.empty() && !(run.size() >= 3 && run.back().y == base)) {
                run.push_back({run.back().x, base});
            }
            if (run.size() >= 3) {
                BGRDrawnObject* owner = pass.drawing->AddObject(kBGRClickedSeries, kBGRClickedSeries);
                owner->series = series;
                BGRAddPrism(pass, owner, series->ItemAt(first)->Style(), run, z, t, key);
                key -= 4;
            }
            run.clear();
            runItems = 0;
        };
        POINT previous{0, 0};
        for (int32_t j = 1; j <= count; ++j) {
            BGRItem* item = series->ItemAt(j);
            if (!BGRItemDrawn(item)) {
                finish();
                continue;
            }
            const POINT p{xOf(j), BGRValuePixel(g->valueAxis, item->value, bottom, top)};
            if (runItems > 0 && (previous.y - base) * (p.y - base) < 0 && std::abs(p.y - previous.y) >= 1) {
                // The values change sign: the run ends where the line crosses the baseline.
                const int32_t x = int32_t(std::lround(previous.x + double(base - previous.y) / (p.y - previous.y) *
                                                                       (p.x - previous.x)));
                run.push_back({x, base});
                finish();
                run.push_back({x, base});
                first = j;
            }
            if (run.empty()) {
                run.push_back({p.x, base});
                first = j;
            }
            run.push_back(p);
            ++runItems;
            previous = p;

            // The item is found where it stands.
            BGRDrawnObject* hit = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
            hit->series = series;
            hit->item = j;
            const int32_t reach = int32_t(0.2 * step);
            BGRPainterPart* part = BGRAddFace(
                pass, hit, series->Style(), 0,
                {{double(p.x - reach), double(base), z - 1.0}, {double(p.x + reach), double(base), z - 1.0},
                 {double(p.x + reach), double(p.y), z - 1.0}, {double(p.x - reach), double(p.y), z - 1.0}},
                key - 1, false);
            part->hidden = true;
            addDropLines(pass, series, j, n, p, z, key);
        }
        finish();
    }
    return 0;
}
