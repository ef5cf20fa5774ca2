/*
 * Flat lines (paint_pass.h): each series a polyline through its items' values at
 * the category positions, broken at a missing or null item unless the graph plots
 * null data (then the line runs on to the next item with a value), each item marked
 * with its symbol. The same lines draw the overlay series of area and column graphs
 * and, running up the plot, of bar graphs.
 */
#include <cmath>

#include "graph/draw/bar_metrics.h"
#include "graph/draw/paint_pass.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/graph.h"

namespace {

constexpr int32_t kNoLineStyle = 5;
// The lines up a bar graph start their depth keys here, below its bars'.
constexpr int32_t kBarOverlayKey = 50000;

void emit(BGRPass& pass, BGRSeries* series, std::vector<POINT>& points, int32_t key) {
    if (points.size() >= 2 && (series->lineStyle & 0xFF) != kNoLineStyle) {
        BGRDrawnObject* line = pass.drawing->AddObject(kBGRClickedSeries, kBGRClickedSeries);
        line->series = series;
        BGRPainterPart* part = pass.drawing->AddPart(line, BGRPainterPart::kPolyline, key);
        part->points = points;
        part->lineStyle = series->lineStyle;
        part->style = series->Style();
    }
    points.clear();
}

} // namespace

int32_t BGRLineX(BGRPass& pass, int32_t j, int32_t n) {
    const BGRLayout& a = pass.layout;
    const int32_t left = a.left[kBGRPlotArea], L = a.width[kBGRPlotArea];
    if (n < 2) return left + L / 2;
    return left + int32_t(std::trunc(double(j - 1) * L / (n - 1) + 0.5));
}

namespace {

// The overlays of column and bar graphs stand over the centres of the clusters:
// the first half a pitch and a gap from the start, then a pitch apart.
bool overClusters(BGRPass& pass, BGRLineMode mode) {
    return mode == BGRLineMode::kBarOverlay || (mode == BGRLineMode::kOverlay && pass.graph->baseType == kBGRColumn);
}

BGRBarMetrics clusterMetrics(BGRPass& pass, BGRLineMode mode) {
    const BGRLayout& a = pass.layout;
    return BGRComputeBarMetrics(pass.graph,
                                mode == BGRLineMode::kBarOverlay ? a.height[kBGRPlotArea] : a.width[kBGRPlotArea]);
}

int32_t clusterCentre(const BGRBarMetrics& m, int32_t j) {
    return int32_t(std::trunc(m.pitch + m.gap)) / 2 + int32_t(std::trunc((j - 1) * m.pitch + 0.5));
}

} // namespace

POINT BGRLinePoint(BGRPass& pass, BGRLineMode mode, int32_t j, int32_t n, BGRValue* value) {
    BGRGraph* g = pass.graph;
    const BGRLayout& a = pass.layout;
    const int32_t left = a.left[kBGRPlotArea], right = a.Right(kBGRPlotArea);
    const int32_t bottom = a.Bottom(kBGRPlotArea), top = a.top[kBGRPlotArea];
    if (mode == BGRLineMode::kBarOverlay)
        return POINT{BGRValuePixel(g->valueAxis, value, left, right),
                     bottom - clusterCentre(clusterMetrics(pass, mode), j)};
    const int32_t y = BGRValuePixel(g->valueAxis, value, bottom, top);
    if (overClusters(pass, mode)) return POINT{left + clusterCentre(clusterMetrics(pass, mode), j), y};
    return POINT{BGRLineX(pass, j, n), y};
}

double BGRLineStep(BGRPass& pass, BGRLineMode mode, int32_t n) {
    if (overClusters(pass, mode)) return clusterMetrics(pass, mode).pitch;
    const int32_t L = pass.layout.width[kBGRPlotArea];
    return n > 1 ? double(L) / (n - 1) : L;
}

bool BGRLineTakes(BGRLineMode mode, const BGRSeries* series) {
    return (series->overlay != 0) == (mode != BGRLineMode::kOrdinary);
}

int32_t BGRDrawLines(BGRPass& pass, BGRLineMode mode) {
    BGRGraph* g = pass.graph;
    if (g->categories->Count() == 0) return 1;
    const int32_t n = g->MaxItemCount();
    const int32_t marker = (g->width + g->height) / 100;
    int32_t key = mode == BGRLineMode::kBarOverlay ? kBarOverlayKey : -1;
    for (int32_t s = g->SeriesCount(); s >= 1; --s) {
        BGRSeries* series = g->SeriesAt(s);
        if (!BGRLineTakes(mode, series)) continue;
        std::vector<POINT> points;
        for (int32_t j = 1; j <= series->ItemCount(); ++j) {
            BGRItem* item = series->ItemAt(j);
            if (!item || item->null || !item->value) {
                if (!g->nullDataPlotOption) emit(pass, series, points, key);
                continue;
            }
            const POINT p = BGRLinePoint(pass, mode, j, n, item->value);
            points.push_back(p);
            const BGRSymbolBitmap* symbol = item->symbol == kBGRAsSeries ? series->bitmap : item->bitmap;
            if (!symbol) continue;
            BGRDrawnObject* mark = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
            mark->series = series;
            mark->item = j;
            BGRPainterPart* part = pass.drawing->AddPart(mark, BGRPainterPart::kSymbol, key - 100);
            part->symbol = symbol;
            part->box = {p.x - marker / 2, p.y - marker / 2, p.x - marker / 2 + marker, p.y - marker / 2 + marker};
            part->fill = bgrRgb(BGRResolveColor(item->Colour(0)));
        }
        emit(pass, series, points, key);
        --key;
    }
    return 0;
}

void BGRDrawOverlays(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    if (g->baseType != kBGRArea && g->baseType != kBGRColumn && g->baseType != kBGRBar) return;
    const BGRLineMode mode = g->baseType == kBGRBar ? BGRLineMode::kBarOverlay : BGRLineMode::kOverlay;
    if (g->threeD) BGRDrawLines3D(pass, mode);
    else BGRDrawLines(pass, mode);
}
