/*
 * Scatter graphs (paint_pass.h): each item with values at the point of its x value
 * on the horizontal axis and its value on the vertical one, with its symbol, a line
 * from the item before it in position when that one has values too, and the drop
 * lines of the axes that draw them.
 */
#include "graph/draw/paint_pass.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/graph.h"

namespace {

constexpr int32_t kScatterKey = 50000;
constexpr int32_t kNoLine = 5;

bool usable(BGRItem* item) { return item && !item->null && item->value && item->x; }

// The pen of the line leading to an item: its own line style, else its own fill
// style, else the series' line style or fill style.
BGRFillStyle* penOf(BGRSeries* series, BGRItem* item) {
    if (item->lineFill) return item->lineFill;
    if (item->OwnsStyle()) return item->Style();
    return series->lineFill ? series->lineFill : series->Style();
}

void addLine(BGRPass& pass, BGRDrawnObject* owner, int32_t style, BGRFillStyle* pen, POINT a, POINT b) {
    BGRPainterPart* line = pass.drawing->AddPart(owner, BGRPainterPart::kPolyline, kScatterKey);
    line->points = {a, b};
    line->lineStyle = style;
    line->style = pen;
}

} // namespace

int32_t BGRDrawScatter(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const BGRLayout& a = pass.layout;
    const int32_t top = a.top[kBGRPlotArea], bottom = top + a.height[kBGRPlotArea] - 1;
    const int32_t left = a.left[kBGRPlotArea], right = a.Right(kBGRPlotArea);
    const int32_t marker = (g->width + g->height) / 100;
    for (int32_t s = g->SeriesCount(); s >= 1; --s) {
        BGRSeries* series = g->SeriesAt(s);
        POINT last{0, 0};
        bool lastShown = false;
        for (int32_t j = 1; j <= series->ItemCount(); ++j) {
            BGRItem* item = series->ItemAt(j);
            if (!usable(item)) {
                lastShown = false;
                continue;
            }
            const POINT p{BGRValuePixel(g->categoryAxis, item->x, left, right),
                          BGRValuePixel(g->valueAxis, item->value, bottom, top)};
            if (const BGRSymbolBitmap* symbol = item->symbol == kBGRAsSeries ? series->bitmap : item->bitmap) {
                BGRDrawnObject* mark = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
                mark->series = series;
                mark->item = j;
                BGRPainterPart* part = pass.drawing->AddPart(mark, BGRPainterPart::kSymbol, -1);
                part->symbol = symbol;
                part->box = {p.x - marker / 2, p.y - marker / 2, p.x - marker / 2 + marker, p.y - marker / 2 + marker};
                part->fill = bgrRgb(BGRResolveColor(item->Colour(0)));
            }
            const int32_t style = item->lineStyle == kBGRAsSeries ? series->lineStyle : item->lineStyle;
            if (lastShown && (style & 0xFF) != kNoLine && (style & 0xFF) != kBGRAsSeries) {
                BGRDrawnObject* line = pass.drawing->AddObject(kBGRClickedSeries, kBGRClickedSeries);
                line->series = series;
                addLine(pass, line, style, penOf(series, item), last, p);
            }
            if (g->categoryAxis->dropLines != kNoLine || g->valueAxis->dropLines != kNoLine) {
                BGRDrawnObject* drops = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
                drops->series = series;
                drops->item = j;
                if (g->categoryAxis->dropLines != kNoLine)
                    addLine(pass, drops, g->categoryAxis->dropLines, g->categoryAxis->Style(), p, {p.x, bottom});
                if (g->valueAxis->dropLines != kNoLine)
                    addLine(pass, drops, g->valueAxis->dropLines, g->valueAxis->Style(), {left, p.y}, {p.x + 1, p.y});
            }
            last = p;
            lastShown = true;
        }
    }
    return 0;
}
