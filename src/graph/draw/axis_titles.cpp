/*
 * The axis titles of a flat graph (paint_pass.h): the label of the horizontal axis
 * in area 3 below the tick labels, that of the vertical axis in area 4 beside them,
 * each a drawn text of its clicked kind placed by its own alignment.
 */
#include "graph/draw/paint_pass.h"
#include "graph/engine/graph.h"

namespace {

void placeAxisTitle(BGRPass& pass, BGRAxis* axis, int32_t area, int32_t kind) {
    const std::u16string shown = BGRShownLabel(pass.graph, 2 + axis->kind);
    const BGRLayout& a = pass.layout;
    if (shown.empty() || a.width[area] < 1 || a.height[area] < 1) return;
    BGRText* text = axis->label->Text();
    const RECT box{a.left[area], a.top[area], a.Right(area), a.Bottom(area)};
    int32_t x = 0, y = 0;
    if (text->Anchor(pass.reference, shown.c_str(), box, &x, &y) != 0) return;
    pass.drawing->RemoveObjects(kind);
    BGRDrawnObject* owner = pass.drawing->AddObject(kind, kind);
    BGRPainterPart* part = pass.drawing->AddPart(owner, BGRPainterPart::kText, kBGRNoDepthKey);
    part->text = text;
    part->words = shown;
    part->anchor = {x, y};
    part->horizontal = text->horizontalAlignment;
    part->vertical = text->verticalAlignment;
    part->box = box;
}

} // namespace

void BGRPlaceAxisTitles(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const bool bars = g->baseType == kBGRBar;
    placeAxisTitle(pass, bars ? g->valueAxis : g->categoryAxis, kBGRHorizontalTitleArea,
                   bars ? kBGRClickedValueLabel : kBGRClickedCategoryLabel);
    placeAxisTitle(pass, bars ? g->categoryAxis : g->valueAxis, kBGRVerticalTitleArea,
                   bars ? kBGRClickedCategoryLabel : kBGRClickedValueLabel);
}
