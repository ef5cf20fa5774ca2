/*
 * Flat lines (paint_pass.h): each ordinary series a polyline through its items'
 * values at the category positions, broken at a missing or null item unless the
 * graph plots null data (then the line runs on to the next item with a value), each
 * item marked with its symbol.
 */
#include <cmath>

#include "graph/draw/paint_pass.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/graph.h"

namespace {

constexpr int32_t kNoLineStyle = 5;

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

int32_t BGRDrawLines(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    if (g->categories->Count() == 0) return 1;
    const BGRLayout& a = pass.layout;
    const int32_t bottom = a.Bottom(kBGRPlotArea), top = a.top[kBGRPlotArea];
    const int32_t n = g->MaxItemCount();
    const int32_t marker = (g->width + g->height) / 100;
    int32_t key = -1;
    for (int32_t s = g->SeriesCount(); s >= 1; --s, --key) {
        BGRSeries* series = g->SeriesAt(s);
        if (series->overlay) continue;
        std::vector<POINT> points;
        for (int32_t j = 1; j <= series->ItemCount(); ++j) {
            BGRItem* item = series->ItemAt(j);
            if (!item || item->null || !item->value) {
                if (!g->nullDataPlotOption) emit(pass, series, points, key);
                continue;
            }
            const POINT p{BGRLineX(pass, j, n), BGRValuePixel(g->valueAxis, item->value, bottom, top)};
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
    }
    return 0;
}
