/*
 * The tick labels of an axis and their extents (paint_pass.h): the category names
 * of a category axis, the series names of the series axis, the formatted ticks of a
 * numeric one. An axis text with an expression of its own labels through the
 * expression report; the default one shows the value itself, formatted here
 * without the report.
 */
#include <algorithm>

#include "graph/draw/paint_pass.h"
#include "graph/engine/expression_report.h"
#include "graph/engine/graph.h"
#include "graph/engine/report_item_calls.h"
#include "graph/engine/text_object.h"

bool BGRIsCategoryAxis(BGRGraph* graph, BGRAxis* axis) {
    return axis == graph->categoryAxis && graph->baseType != kBGRScatter;
}

const BGRAxisLabels& BGRMeasureAxisLabels(BGRPass& pass, BGRAxis* axis) {
    for (const auto& [measured, labels] : pass.measuredLabels)
        if (measured == axis) return *labels;
    auto kept = std::make_shared<BGRAxisLabels>();
    BGRAxisLabels& labels = *kept;
    BGRGraph* g = pass.graph;
    const int32_t textIndex = kBGRSeriesAxisText + axis->kind;
    const bool expressed = g->expressionAnchor && g->DefaultExpression(textIndex) != axis->axisText->Expression();
    std::u16string label;
    if (axis == g->seriesAxis) {
        // The series axis of a 3D graph names the series, front to back.
        for (int32_t k = 1; k <= g->SeriesCount(); ++k) {
            if (!expressed || BGRPositionOnSeries(g, k) != 0 || !BGRLabelValue(g, textIndex, &label))
                label = BGRShownText(g->SeriesAt(k)->Name());
            labels.texts.push_back(label);
            labels.values.push_back(k);
        }
    } else if (BGRIsCategoryAxis(g, axis)) {
        for (int32_t k = 1; k <= g->categories->Count(); ++k) {
            if (!expressed || BGRPositionOnCategory(g, k) != 0 || !BGRLabelValue(g, textIndex, &label))
                label = g->categories->At(k)->FormattedText();
            labels.texts.push_back(label);
            labels.values.push_back(k);
        }
    } else {
        std::vector<double> ticks;
        if (axis->TickValues(&ticks, nullptr) == 0) {
            for (double v : ticks) {
                const int32_t column = axis == g->categoryAxis ? kBGRColCategory : kBGRColValue;
                if (!expressed || tfGraphSetItemDouble(g->expressionAnchor, 1, column, v) != 0 ||
                    !BGRLabelValue(g, textIndex, &label)) {
                    char16_t buffer[64] = {};
                    BGRFormatNumberGeneral(buffer, 64, v);
                    label = buffer;
                }
                labels.texts.push_back(label);
                labels.values.push_back(v);
            }
        }
    }
    // A turned label takes the room of its turned box along and across the axis.
    for (const std::u16string& text : labels.texts) {
        int32_t w = 0, h = 0;
        if (text.empty() || axis->axisText->RotatedExtent(pass.reference, text.c_str(), &w, &h) != 0) w = h = 0;
        labels.widest = std::max(labels.widest, w);
        labels.tallest = std::max(labels.tallest, h);
    }
    pass.measuredLabels.emplace_back(axis, kept);
    return *kept;
}
