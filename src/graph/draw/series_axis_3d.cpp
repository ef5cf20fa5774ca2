/*
 * The series axis of a 3D graph (paint_pass.h): the axis runs along the depth of
 * the box, one position per series at the middle of its thickness. Its primary
 * line stands at the foot of the side wall, its tics and the series names along
 * the floor's other edge, in the series strip beside the plot; the depth grid
 * crosses the floor and climbs the side wall at each series.
 */
#include <algorithm>
#include <cmath>

#include "graph/draw/paint_pass.h"
#include "graph/engine/graph.h"

namespace {

constexpr int32_t kNoLine = 5;
constexpr int32_t kAxisKey = 99999;

// The floor and wall edges the series axis runs along.
struct DepthEdges {
    double wallX, otherX, floorY, y1, y2, x1, x2, back;
    int32_t outward;   // +1 when the names stand right of the box, -1 left of it
};

DepthEdges edgesOf(BGRPass& pass) {
    const BGRLayout& a = pass.layout;
    DepthEdges e{};
    e.x1 = a.left[kBGRPlotArea];
    e.x2 = a.Right(kBGRPlotArea);
    e.y1 = a.Bottom(kBGRPlotArea);
    e.y2 = a.top[kBGRPlotArea];
    const bool left = BGRBackToTheLeft(pass);
    e.wallX = left ? e.x2 : e.x1;
    e.otherX = left ? e.x1 : e.x2;
    e.outward = left ? -1 : 1;
    e.floorY = BGRSeenFromBelow(pass) ? e.y2 : e.y1;
    e.back = pass.drawing->projection.BackDepth();
    return e;
}

// The depth of the middle of each series, front to back in series order.
std::vector<double> seriesMiddles(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const int32_t m = g->SeriesCount();
    const BGRSeriesDepths depths = BGRComputeSeriesDepths(g, BGRSeriesDepthLength(pass));
    std::vector<double> middles;
    for (int32_t s = 1; s <= m; ++s)
        middles.push_back(BGRSeriesFront(depths, s, m) + std::trunc(depths.unit) / 2);
    return middles;
}

} // namespace

void BGRDrawSeriesAxis(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    BGRAxis* axis = g->seriesAxis;
    if (!g->threeD || axis->primaryLine == kNoLine) return;
    const DepthEdges e = edgesOf(pass);
    BGRDrawnObject* lines = pass.drawing->AddObject(axis->ClickedKind(), axis->ClickedKind());
    BGRAddLine3D(pass, lines, axis->Style(), axis->primaryLine, {e.wallX, e.floorY, 0}, {e.wallX, e.floorY, e.back},
                 kAxisKey);
    if (axis->secondaryLine != kNoLine)
        BGRAddLine3D(pass, lines, axis->Style(), axis->secondaryLine, {e.otherX, e.floorY, 0},
                     {e.otherX, e.floorY, e.back}, kAxisKey);

    const BGRAxisLabels& labels = BGRMeasureAxisLabels(pass, axis);
    const std::vector<double> middles = seriesMiddles(pass);
    const int32_t every = axis->labelEveryN < 1 ? 1 : axis->labelEveryN;
    const int32_t t = (3 * axis->majorTicLength) / 2;
    const int32_t strip = pass.layout.width[kBGRSeriesTickArea];
    for (size_t i = 0; i < middles.size() && i < labels.texts.size(); ++i) {
        if (i % size_t(every) != 0) continue;
        const double z = middles[i];
        int32_t from = 0, to = 0;
        BGRAxis::TicExtent(axis->majorTic, axis->majorTicLength, int32_t(e.otherX), e.outward, &from, &to);
        if (from != to)
            BGRAddLine3D(pass, lines, axis->Style(), 0, {double(from), e.floorY, z}, {double(to), e.floorY, z},
                         kAxisKey);
        if (labels.texts[i].empty()) continue;
        // The name of series i + 1, beside the floor edge at the series' depth.
        BGRDrawnObject* owner = pass.drawing->AddObject(kBGRClickedSeries, axis->ClickedKind());
        owner->series = g->SeriesAt(int32_t(i) + 1);
        owner->item = int32_t(i) + 1;
        BGRPainterPart* text = pass.drawing->AddPart(owner, BGRPainterPart::kText, kAxisKey);
        text->text = axis->axisText;
        text->words = labels.texts[i];
        const POINT at = pass.drawing->projection.Project(e.otherX + e.outward * t, e.floorY, z);
        text->horizontal = e.outward > 0 ? 0 : 2;
        text->vertical = 0;
        text->anchor = {at.x, at.y - labels.tallest / 2};
        text->box = e.outward > 0 ? RECT{at.x, text->anchor.y, at.x + strip, text->anchor.y + labels.tallest}
                                  : RECT{at.x - strip, text->anchor.y, at.x, text->anchor.y + labels.tallest};
    }
}

void BGRDrawDepthGrid(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    BGRAxis* axis = g->seriesAxis;
    if (!g->threeD || axis->majorGridLine == kNoLine || g->SeriesCount() == 0) return;
    const DepthEdges e = edgesOf(pass);
    BGRDrawnObject* grid = pass.drawing->AddObject(axis->ClickedKind(), axis->ClickedKind());
    for (double z : seriesMiddles(pass)) {
        BGRAddLine3D(pass, grid, axis->Style(), axis->majorGridLine, {e.x1, e.floorY, z}, {e.x2, e.floorY, z},
                     kAxisKey);
        BGRAddLine3D(pass, grid, axis->Style(), axis->majorGridLine, {e.wallX, e.y1, z}, {e.wallX, e.y2, z}, kAxisKey);
    }
}
