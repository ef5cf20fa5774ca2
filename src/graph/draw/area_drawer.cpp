/*
 * Flat areas (paint_pass.h): each ordinary series filled between its line and the
 * baseline, one quadrilateral per pair of neighbouring items with values, a narrow
 * one for an item whose neighbours have none, a hidden line per item for clicks and
 * the drop lines of the axes that draw them.
 */
#include <cmath>

#include "graph/draw/paint_pass.h"
#include "graph/engine/graph.h"

namespace {

constexpr int32_t kFirstAreaKey = 75000;
constexpr int32_t kNoLine = 5;

void addQuad(BGRPass& pass, BGRSeries* series, BGRItem* item, int32_t xa, int32_t ya, int32_t xb, int32_t yb,
             int32_t base, int32_t key) {
    BGRDrawnObject* area = pass.drawing->AddObject(kBGRClickedSeries, kBGRClickedSeries);
    area->series = series;
    BGRPainterPart* part = pass.drawing->AddPart(area, BGRPainterPart::kPolygon, key);
    part->points = {{xa, base}, {xa, ya}, {xb, yb}, {xb, base}, {xa, base}};
    part->style = item->Style();
}

BGRPainterPart* addLine(BGRPass& pass, BGRDrawnObject* owner, int32_t style, BGRFillStyle* pen, POINT a, POINT b,
                        int32_t key) {
    BGRPainterPart* line = pass.drawing->AddPart(owner, BGRPainterPart::kPolyline, key);
    line->points = {a, b};
    line->lineStyle = style;
    line->style = pen;
    return line;
}

} // namespace

int32_t BGRDrawAreas(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    if (g->categories->Count() == 0) return -1;
    const BGRLayout& a = pass.layout;
    // The areas keep a pixel clear of the plot's top and bottom edges.
    const int32_t bottom = a.Bottom(kBGRPlotArea) - 1, top = a.top[kBGRPlotArea] + 1;
    const int32_t left = a.left[kBGRPlotArea], L = a.width[kBGRPlotArea];
    const int32_t n = g->MaxItemCount();
    const double step = n > 1 ? double(L - 1) / (n - 1) : L - 1;
    const int32_t base = g->valueAxis->ValueToPosition(bottom, top, BGRAreaBaseline(g->valueAxis));
    BGRAxis* categoryAxis = g->categoryAxis;
    BGRAxis* valueAxis = g->valueAxis;
    auto xOf = [&](int32_t j) { return left + int32_t(std::trunc((j - 1) * step + 0.5)); };
    int32_t key = kFirstAreaKey;
    for (int32_t s = g->SeriesCount(); s >= 1; --s) {
        BGRSeries* series = g->SeriesAt(s);
        if (series->overlay) continue;
        const int32_t count = series->ItemCount();
        for (int32_t j = 1; j <= count; ++j) {
            BGRItem* item = series->ItemAt(j);
            if (!BGRItemDrawn(item)) continue;
            const int32_t x = xOf(j);
            const int32_t y = BGRValuePixel(valueAxis, item->value, bottom, top);
            BGRItem* previous = j > 1 ? series->ItemAt(j - 1) : nullptr;
            BGRItem* next = j < count ? series->ItemAt(j + 1) : nullptr;
            if (n == 1) {
                addQuad(pass, series, item, left + 1, y, left + int32_t(std::trunc(step + 0.5)), y, base, key);
            } else if (BGRItemDrawn(previous)) {
                const int32_t xp = xOf(j - 1);
                addQuad(pass, series, item, xp + 1, BGRValuePixel(valueAxis, previous->value, bottom, top), x, y, base,
                        key);
            } else if (!BGRItemDrawn(next)) {
                // Neither neighbour has a value: a narrow area shows the item alone.
                const int32_t from = j == 1 ? x + 1 : j == n ? x - 2 : x - 1;
                const int32_t to = j == 1 ? x + 3 : j == n ? x : x + 1;
                addQuad(pass, series, item, from, y, to, y, base, key);
            }
            BGRDrawnObject* hit = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
            hit->series = series;
            hit->item = j;
            BGRPainterPart* line = addLine(pass, hit, 0, series->Style(), {x, base}, {x, y}, -1);
            line->fillPart = 1;
            line->hidden = true;
            if (categoryAxis->dropLines != kNoLine && j >= 2 && j <= n - 1 && n > 2)
                addLine(pass, hit, categoryAxis->dropLines, categoryAxis->Style(), {x, y}, {x, base + 1}, -1);
            if (valueAxis->dropLines != kNoLine && j >= 2)
                addLine(pass, hit, valueAxis->dropLines, valueAxis->Style(), {left, y}, {x + 1, y}, -1);
        }
        --key;
    }
    return 0;
}
