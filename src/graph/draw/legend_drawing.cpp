/*
 * The legend (paint_pass.h): measured for the layout, then drawn as a frame over its
 * area with one entry per series (per category in a pie), each a key box in the
 * series' fill and its name.
 */
#include <algorithm>

#include "graph/draw/paint_pass.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/expression_report.h"
#include "graph/engine/graph.h"

namespace {

// The entries' texts: the legend's label for each series, or each category in a pie;
// without an expression report the series' names or the categories' values.
std::vector<std::u16string> entryTexts(BGRGraph* g) {
    std::vector<std::u16string> texts;
    const bool pie = g->baseType == kBGRPie;
    const int32_t n = pie ? g->categories->Count() : g->SeriesCount();
    for (int32_t e = 1; e <= n; ++e) {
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
    for (const std::u16string& text : entryTexts(pass.graph)) {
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
    const std::vector<std::u16string> texts = entryTexts(g);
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
    for (int32_t e = 1; e <= n; ++e, x += stepX, y += stepY) {
        const bool pie = g->baseType == kBGRPie;
        BGRSeries* series = pie ? nullptr : g->SeriesAt(e);
        BGRDrawnObject* words = pass.drawing->AddObject(pie ? kBGRClickedCategory : kBGRClickedSeries, kBGRClickedLegend);
        words->series = series;
        words->item = pie ? e : -1;
        BGRPainterPart* label = pass.drawing->AddPart(words, BGRPainterPart::kText, -1);
        label->text = text;
        label->words = texts[size_t(e - 1)];
        label->anchor = {x + kw + tx, y};
        label->horizontal = 0;
        label->vertical = 2;
        label->box = {x + kw + tx, y - kh, x + ew, y};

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
