/*
 * The legend (paint_pass.h): measured for the layout, then drawn as a frame over its
 * area with one entry per series (per category in a pie), each a key and its name:
 * a box in the series' fill, or the symbol or line sample of an overlay series and
 * of the series of line and points graphs.
 */
#include <algorithm>

#include "graph/draw/paint_pass.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/expression_report.h"
#include "graph/engine/graph.h"

namespace {

constexpr int32_t kNoLineStyle = 5;

// Whether the graph draws every series as a line or points (a 2D line or a scatter
// graph), so that each legend key shows the series' line or symbol.
bool keysAreLines(const BGRGraph* g) { return g->graphType == 11 || g->baseType == kBGRScatter; }

// The entries in legend order: the categories of a pie; else the overlay series
// first and then the others, each in series order (in series order alone where
// every key is a line).
std::vector<int32_t> entryOrder(BGRGraph* g) {
    std::vector<int32_t> order;
    if (g->baseType == kBGRPie) {
        for (int32_t e = 1; e <= g->categories->Count(); ++e) order.push_back(e);
        return order;
    }
    const bool lines = keysAreLines(g);
    for (int32_t pass = 0; pass < 2; ++pass)
        for (int32_t s = 1; s <= g->SeriesCount(); ++s) {
            const bool overlayFirst = !lines && g->SeriesAt(s)->overlay;
            if ((pass == 0) == overlayFirst) order.push_back(s);
        }
    return order;
}

// The entries' texts: the legend's label for each series, or each category in a pie;
// without an expression report the series' names or the categories' values.
std::vector<std::u16string> entryTexts(BGRGraph* g, const std::vector<int32_t>& order) {
    std::vector<std::u16string> texts;
    const bool pie = g->baseType == kBGRPie;
    for (int32_t e : order) {
        std::u16string label;
        const int32_t placed = pie ? BGRPositionOnCategory(g, e) : BGRPositionOnSeries(g, e);
        if (placed != 0 || !BGRLabelValue(g, kBGRLegendText, &label))
            label = pie ? g->categories->At(e)->FormattedText() : BGRWithoutOverlayPrefix(g->SeriesAt(e)->Name());
        texts.push_back(std::move(label));
    }
    return texts;
}

POINT corner(int32_t x, int32_t y) { return POINT{x, y}; }

void addBox(BGRPainterPart* part, int32_t l, int32_t t, int32_t w, int32_t h) {
    part->points = {corner(l, t), corner(l + w, t), corner(l + w, t + h), corner(l, t + h), corner(l, t)};
}

} // namespace

bool BGRLegendShown(BGRGraph* g) {
    const bool pie = g->baseType == kBGRPie;
    return (pie || g->SeriesCount() >= 2) && (!pie || g->categories->Count() >= 1) && g->legend->position != 0;
}

void BGRMeasureLegend(BGRPass& pass, int32_t* width, int32_t* height) {
    *width = *height = 0;
    for (const std::u16string& text : entryTexts(pass.graph, entryOrder(pass.graph))) {
        int32_t w = 0, h = 0;
        BGRMeasureText(pass.reference, pass.graph->legend->text, text, &w, &h);
        *width = std::max(*width, w);
        *height = std::max(*height, h);
    }
}

int32_t BGRPaintLegend(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    BGRLegend* legend = g->legend;
    if (legend->position == 0) return 1;
    if (!BGRLegendShown(g)) return g->baseType == kBGRPie ? 2 : 3;
    const BGRLayout& a = pass.layout;
    const int32_t L1 = a.left[kBGRLegendArea], T1 = a.top[kBGRLegendArea];
    const int32_t W1 = a.width[kBGRLegendArea], H1 = a.height[kBGRLegendArea];
    const int32_t m = int32_t(0.08 * H1 + 0.5), tx = pass.sx / 3;
    int32_t kw = g->width / 25, kh = g->height / 25;
    if (g->baseType == kBGRScatter || g->graphType == 11) {
        kw = kw * 7 / 8;
        kh = kh * 7 / 8;
    }
    const std::vector<int32_t> order = entryOrder(g);
    const std::vector<std::u16string> texts = entryTexts(g, order);
    const int32_t n = int32_t(texts.size());
    const bool column = legend->position == 1 || legend->position == 2;
    int32_t ew, eh, stepX = 0, stepY = 0;
    if (column) {
        ew = W1;
        eh = (H1 - 3 * (m / 2)) / n;
        stepY = eh;
        if (kh > eh) kh = eh * 7 / 8;
    } else {
        ew = (W1 - 3 * tx) / n;
        eh = H1 - 3 * m;
        stepX = ew;
        if (kw > ew / 4) kw = ew / 6;
    }

    // The frame: the text's background, outlined in its colour; a transparent
    // background shows the graph's.
    BGRText* text = legend->text;
    BGRDrawnObject* frame = pass.drawing->AddObject(kBGRClickedLegend, kBGRClickedLegend);
    BGRPainterPart* box = pass.drawing->AddPart(frame, BGRPainterPart::kPolygon, 99999);
    addBox(box, L1, T1, W1, H1);
    const int32_t back = text->Colour(1);
    box->ownColours = true;
    box->fill = bgrRgb((back & kBGRTransparent) ? g->Colour(1) : back);
    box->outline = bgrRgb((text->textColour & 0xFFFFFF) ? text->textColour : text->Colour(0));

    int32_t x = L1 + tx, y = T1 + eh;
    for (int32_t entry = 0; entry < n; ++entry, x += stepX, y += stepY) {
        const int32_t e = order[size_t(entry)];
        const bool pie = g->baseType == kBGRPie;
        BGRSeries* series = pie ? nullptr : g->SeriesAt(e);
        BGRDrawnObject* words = pass.drawing->AddObject(pie ? kBGRClickedCategory : kBGRClickedSeries, kBGRClickedLegend);
        words->series = series;
        words->item = pie ? e : -1;
        BGRPainterPart* label = pass.drawing->AddPart(words, BGRPainterPart::kText, -1);
        label->text = text;
        label->words = texts[size_t(entry)];
        label->anchor = {x + kw + tx, y};
        label->horizontal = 0;
        label->vertical = 2;
        label->box = {x + kw + tx, y - kh, x + ew, y};

        // An overlay series, and every series of a line or points graph, shows its
        // symbol or its line; the others a box of their colour.
        if (series && (series->overlay || keysAreLines(g))) {
            if (series->bitmap) {
                BGRDrawnObject* key = pass.drawing->AddObject(kBGRClickedSeries, kBGRClickedSeries);
                key->series = series;
                BGRPainterPart* symbol = pass.drawing->AddPart(key, BGRPainterPart::kSymbol, -1);
                const int32_t size = std::min(kw, kh), cx = x + kw / 2, cy = y - kh / 2;
                symbol->symbol = series->bitmap;
                symbol->box = {cx - size / 2, cy - size / 2, cx - size / 2 + size, cy - size / 2 + size};
                symbol->fill = bgrRgb(BGRResolveColor(series->Colour(0)));
                continue;
            }
            if ((series->lineStyle & 0xFF) != kNoLineStyle) {
                BGRDrawnObject* key = pass.drawing->AddObject(kBGRClickedSeries, kBGRClickedLegend);
                key->series = series;
                BGRPainterPart* line = pass.drawing->AddPart(key, BGRPainterPart::kPolyline, -1);
                line->points = {corner(x, y - kh / 2), corner(x + kw, y - kh / 2)};
                line->lineStyle = series->lineStyle;
                line->style = series->lineFill ? series->lineFill : series->Style();
                continue;
            }
        }
        BGRDrawnObject* key = pass.drawing->AddObject(pie ? kBGRClickedCategory : kBGRClickedSeries, kBGRClickedLegend);
        key->series = series;
        key->item = pie ? e : -1;
        BGRPainterPart* keyBox = pass.drawing->AddPart(key, BGRPainterPart::kPolygon, kBGRNoDepthKey);
        addBox(keyBox, x, y - kh, kw, kh);
        if (series) {
            keyBox->style = series->Style();
        } else {
            keyBox->ownColours = true;
            keyBox->fill = bgrRgb(BGRResolveColor(BGRDefaultColor(e)));
            keyBox->outline = box->outline;
        }
    }
    return 0;
}
