/*
 * The tick labels of an axis and their extents (paint_pass.h): the category names
 * of a category axis, the formatted ticks of a numeric one.
 */
#include <algorithm>

#include "graph/draw/paint_pass.h"
#include "graph/engine/graph.h"

bool BGRIsCategoryAxis(BGRGraph* graph, BGRAxis* axis) {
    return axis == graph->categoryAxis && graph->baseType != kBGRScatter;
}

const BGRAxisLabels& BGRMeasureAxisLabels(BGRPass& pass, BGRAxis* axis) {
    for (const auto& [measured, labels] : pass.measuredLabels)
        if (measured == axis) return *labels;
    auto kept = std::make_shared<BGRAxisLabels>();
    BGRAxisLabels& labels = *kept;
    BGRGraph* g = pass.graph;
    if (BGRIsCategoryAxis(g, axis)) {
        for (int32_t k = 1; k <= g->categories->Count(); ++k) {
            labels.texts.push_back(g->categories->At(k)->FormattedText());
            labels.values.push_back(k);
        }
    } else {
        std::vector<double> ticks;
        if (axis->TickValues(&ticks, nullptr) == 0) {
            for (double v : ticks) {
                char16_t buffer[64] = {};
                BGRFormatNumberGeneral(buffer, 64, v);
                labels.texts.push_back(buffer);
                labels.values.push_back(v);
            }
        }
    }
    for (const std::u16string& text : labels.texts) {
        int32_t w = 0, h = 0;
        BGRMeasureText(pass.reference, axis->axisText, text, &w, &h);
        labels.widest = std::max(labels.widest, w);
        labels.tallest = std::max(labels.tallest, h);
    }
    pass.measuredLabels.emplace_back(axis, kept);
    return *kept;
}
