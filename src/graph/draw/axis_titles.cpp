/*
 * The axis titles of a graph (paint_pass.h): the label of the horizontal axis in
 * area 3 below the tick labels, that of the vertical axis in area 4 beside them
 * and, in 3D, that of the series axis in area 5, each a drawn text of its clicked
 * kind placed by its own alignment. In 3D a title keeps its distance from the
 * edge of the box its tick labels stand at, so that it follows them as the box is
 * turned and scaled.
 */
#include <algorithm>

#include "graph/draw/paint_pass.h"
#include "graph/engine/graph.h"
#include "platform/gdi.h"

namespace {

// Where a 3D title's distance is kept from: a point of the box's edge next to its
// strip, and whether the distance runs along x (titles beside the box) or y.
struct StripEdge {
    BGRPoint3 at;
    bool alongX;
};

void placeAxisTitle(BGRPass& pass, BGRAxis* axis, int32_t area, int32_t kind, const StripEdge* edge) {
    const std::u16string shown = BGRShownLabel(pass.graph, 2 + axis->kind);
    const BGRLayout& a = pass.layout;
    if (shown.empty() || a.width[area] < 1 || a.height[area] < 1) return;
    BGRText* text = axis->label->Text();
    RECT box{a.left[area], a.top[area], a.Right(area), a.Bottom(area)};
    int32_t x = 0, y = 0;
    if (text->Anchor(pass.reference, shown.c_str(), box, &x, &y) != 0) return;
    if (edge) {
        // The distance from the edge, laid off from where the edge is projected.
        const POINT moved = pass.drawing->projection.Project(edge->at.x, edge->at.y, edge->at.z);
        const int32_t dx = edge->alongX ? moved.x - int32_t(edge->at.x) : 0;
        const int32_t dy = edge->alongX ? 0 : moved.y - int32_t(edge->at.y);
        x += dx;
        y += dy;
        OffsetRect(&box, dx, dy);
    }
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
    BGRAxis* horizontal = bars ? g->valueAxis : g->categoryAxis;
    BGRAxis* vertical = bars ? g->categoryAxis : g->valueAxis;
    const int32_t horizontalKind = bars ? kBGRClickedValueLabel : kBGRClickedCategoryLabel;
    const int32_t verticalKind = bars ? kBGRClickedCategoryLabel : kBGRClickedValueLabel;
    if (!g->threeD) {
        placeAxisTitle(pass, horizontal, kBGRHorizontalTitleArea, horizontalKind, nullptr);
        placeAxisTitle(pass, vertical, kBGRVerticalTitleArea, verticalKind, nullptr);
        return;
    }
    const BGRLayout& a = pass.layout;
    const double x1 = a.left[kBGRPlotArea], x2 = a.Right(kBGRPlotArea);
    const double y1 = a.Bottom(kBGRPlotArea), y2 = a.top[kBGRPlotArea];
    const double middleX = (x1 + x2) / 2, middleY = (y1 + y2) / 2;
    const bool top = BGRSeenFromBelow(pass), left = BGRBackToTheLeft(pass);
    const double back = pass.drawing->projection.BackDepth();
    // The horizontal tick labels stand at the front bottom edge (top, seen from
    // below), the vertical ones at the front left (right), the series names along
    // the floor's other edge, whose far end reaches out furthest.
    const StripEdge below{{middleX, top ? y2 : y1, 0}, false};
    const StripEdge beside{{left ? x2 : x1, middleY, 0}, true};
    const double floorY = top ? y2 : y1, otherX = left ? x1 : x2;
    const POINT front = pass.drawing->projection.Project(otherX, floorY, 0);
    const POINT far = pass.drawing->projection.Project(otherX, floorY, back);
    const bool farOut = left ? far.x < front.x : far.x > front.x;
    const StripEdge series{{otherX, floorY, farOut ? back : 0}, true};
    placeAxisTitle(pass, horizontal, kBGRHorizontalTitleArea, horizontalKind, &below);
    placeAxisTitle(pass, vertical, kBGRVerticalTitleArea, verticalKind, &beside);
    placeAxisTitle(pass, g->seriesAxis, kBGRSeriesTitleArea, kBGRClickedSeriesLabel, &series);
}
