// The depth of 3D graphs: the series axis with its names, title and depth grid,
// the grid lines along the floor and the side wall, the items of 3D lines found
// along their depth with their drop lines, and axis titles that follow the turned box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bgr_graph.h"
#include "graph/draw/drawing.h"
#include "graph/engine/graph.h"
#include "host/shr/heap.h"
#include "tests/graph/graph_canvas.h"
#include "platform/gdi.h"

namespace {

using graphtest::Canvas;

RECT boundsOf(const std::vector<POINT>& points) {
    RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (POINT q : points) {
        r.left = std::min<LONG>(r.left, q.x), r.right = std::max<LONG>(r.right, q.x);
        r.top = std::min<LONG>(r.top, q.y), r.bottom = std::max<LONG>(r.bottom, q.y);
    }
    return r;
}

// Two series, North and South, over the months 1 to 3, in a 400 x 300 3D graph.
struct Depth3D : ::testing::Test {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    Canvas canvas{400, 300};
    Depth3D() {
        BGR_SetGraphType(graph, 7);   // 3D columns
        BGR_CreateSeries(graph, u"North", 0);
        BGR_CreateSeries(graph, u"South", 0);
        const char16_t* months[] = {u"1", u"2", u"3"};
        for (int j = 0; j < 3; ++j) {
            BGR_SetItem(graph, 1, j + 1, 100 + 50 * j, months[j]);
            BGR_SetItem(graph, 2, j + 1, 200 - 50 * j, months[j]);
        }
    }
    ~Depth3D() override {
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
    void paint() {
        graph->MarkChanged();
        ASSERT_EQ(BGR_ShowGraph(graph, canvas.dc, 0, 0, 400, 300), 0);
    }
    const BGRDrawing& drawing() { return BGRDrawingOf(graph); }
    const BGRLayout& layout() { return drawing().layout; }
    POINT project(double x, double y, double z) { return drawing().projection.Project(x, y, z); }
    // The parts of a shape whose owner answers the clicked kind and sub-kind.
    std::vector<const BGRPainterPart*> parts(int32_t kind, int32_t subKind, BGRPainterPart::Shape shape) {
        std::vector<const BGRPainterPart*> found;
        for (const BGRPainterPart* part : drawing().Order())
            if (part->owner->kind == kind && part->owner->subKind == subKind && part->shape == shape)
                found.push_back(part);
        return found;
    }
    int32_t clicked(POINT p, int32_t* series = nullptr, int32_t* item = nullptr) {
        int32_t kind = -7, s = -1, i = -1;
        BGR_GetClickedObject(graph, BGRPoint{p.x, p.y}, &kind, &s, &i);
        if (series) *series = s;
        if (item) *item = i;
        return kind;
    }
    POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

TEST_F(Depth3D, TheSeriesNamesStandAlongTheDepthOnTheSideTheBackTurnsTo) {
    struct Case {
        int32_t rotation;
        bool right;   // the names right of the plot
    } cases[] = {{-20, true}, {20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        BGR_SetRotation(graph, c.rotation);
        paint();
        const BGRLayout& a = layout();
        const std::vector<const BGRPainterPart*> names =
            parts(kBGRClickedSeries, kBGRClickedSeriesAxis, BGRPainterPart::kText);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0]->words, u"North");
        EXPECT_EQ(names[1]->words, u"South");
        // The strip holds the widest name, and the names lie in it, the later
        // series further back: higher up, and further out to the side.
        EXPECT_GE(a.width[kBGRSeriesTickArea], names[1]->box.right - names[1]->box.left);
        for (const BGRPainterPart* name : names) {
            if (c.right) EXPECT_GE(name->anchor.x, project(a.Right(kBGRPlotArea), a.Bottom(kBGRPlotArea), 0).x);
            else EXPECT_LE(name->anchor.x, project(a.left[kBGRPlotArea], a.Bottom(kBGRPlotArea), 0).x);
        }
        EXPECT_LT(names[1]->anchor.y, names[0]->anchor.y);
        if (c.right) EXPECT_GT(names[1]->anchor.x, names[0]->anchor.x);
        else EXPECT_LT(names[1]->anchor.x, names[0]->anchor.x);
        // A click on a name answers its series.
        for (int32_t s = 1; s <= 2; ++s) {
            int32_t series = 0, item = 0;
            EXPECT_EQ(clicked(centre(names[s - 1]->box), &series, &item), kBGRClickedSeries) << s;
            EXPECT_EQ(item, s);
        }
    }
    // Without a primary line the series axis shows neither names nor line.
    BGR_SetAxisPrimaryLine(graph, 0, 5);
    paint();
    EXPECT_TRUE(parts(kBGRClickedSeries, kBGRClickedSeriesAxis, BGRPainterPart::kText).empty());
    EXPECT_TRUE(parts(kBGRClickedSeriesAxis, kBGRClickedSeriesAxis, BGRPainterPart::kPolyline).empty());
}

TEST_F(Depth3D, AxisTitlesFollowTheTurnedBoxAndTheSeriesTitleIsClicked) {
    BGR_SetAxisLabel(graph, 0, u"Region");
    BGR_SetAxisLabel(graph, 1, u"Month");
    BGR_SetAxisLabel(graph, 2, u"Amount");
    paint();
    const BGRLayout& a = layout();
    ASSERT_GT(a.width[kBGRSeriesTitleArea], 0);
    struct Title {
        int32_t kind;
        const char16_t* words;
    } titles[] = {{kBGRClickedSeriesLabel, u"Region"}, {kBGRClickedCategoryLabel, u"Month"},
                  {kBGRClickedValueLabel, u"Amount"}};
    for (const Title& t : titles) {
        SCOPED_TRACE(t.kind);
        const std::vector<const BGRPainterPart*> found = parts(t.kind, t.kind, BGRPainterPart::kText);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->words, t.words);
        EXPECT_EQ(clicked(centre(found[0]->box)), t.kind);
    }
    // The category title keeps its distance below the front bottom edge as that
    // edge is projected.
    const BGRPainterPart* month = parts(kBGRClickedCategoryLabel, kBGRClickedCategoryLabel, BGRPainterPart::kText)[0];
    const int32_t y1 = a.Bottom(kBGRPlotArea);
    const int32_t raised = y1 - project((a.left[kBGRPlotArea] + a.Right(kBGRPlotArea)) / 2.0, y1, 0).y;
    EXPECT_EQ(month->box.top, a.top[kBGRHorizontalTitleArea] - raised);
    // It stays below the month labels.
    for (const BGRPainterPart* label : parts(kBGRClickedCategory, kBGRClickedCategoryAxis, BGRPainterPart::kText))
        EXPECT_GE(month->box.top, label->anchor.y);
}

TEST_F(Depth3D, GridLinesRunAlongTheWallsAndTheDepthBehindTheBars) {
    BGR_SetAxisMajorGridLine(graph, 2, 0);
    BGR_SetAxisMajorGridLine(graph, 0, 0);
    for (int32_t frame : {0, 5}) {
        SCOPED_TRACE(frame);
        BGR_SetAxisFrame(graph, 2, frame);
        paint();
        const BGRLayout& a = layout();
        const double x1 = a.left[kBGRPlotArea], x2 = a.Right(kBGRPlotArea);
        const double y1 = a.Bottom(kBGRPlotArea), y2 = a.top[kBGRPlotArea];
        const double back = drawing().projection.BackDepth();
        const double y100 = graph->valueAxis->ValueToPosition(int32_t(y1), int32_t(y2), 100);
        auto has = [&](int32_t kind, POINT from, POINT to) {
            for (const BGRPainterPart* line : parts(kind, kind, BGRPainterPart::kPolyline))
                if (line->points.size() == 2 && line->points[0].x == from.x && line->points[0].y == from.y &&
                    line->points[1].x == to.x && line->points[1].y == to.y)
                    return true;
            return false;
        };
        // The value grid line of 100 across the back wall, and along the side wall
        // from front to back while the value axis has a frame.
        EXPECT_TRUE(has(kBGRClickedValueAxis, project(x1, y100, back), project(x2, y100, back)));
        EXPECT_EQ(has(kBGRClickedValueAxis, project(x1, y100, 0), project(x1, y100, back)), frame == 0);
        // The depth grid: a line across the floor and one up the side wall at each series.
        const std::vector<const BGRPainterPart*> depthGrid =
            parts(kBGRClickedSeriesAxis, kBGRClickedSeriesAxis, BGRPainterPart::kPolyline);
        int32_t across = 0, up = 0;
        for (const BGRPainterPart* line : depthGrid) {
            const POINT p = line->points[0], q = line->points[1];
            const bool floorLine = std::abs(p.x - q.x) > std::abs(p.y - q.y) && std::abs(p.x - q.x) > 100;
            const bool wallLine = std::abs(p.y - q.y) > 100;
            across += floorLine;
            up += wallLine;
        }
        EXPECT_EQ(across, 2);
        EXPECT_EQ(up, 2);
    }
    // The back-wall grid lines are painted before the bars: where one passes behind
    // a bar's front face, the bar shows (but for the edges of nearer bars' faces).
    int32_t checked = 0, covered = 0;
    std::vector<RECT> fronts;
    for (const BGRPainterPart* part : drawing().Order())
        if (part->owner->kind == kBGRClickedItem && part->fillPart == 0 && part->shape == BGRPainterPart::kPolygon)
            fronts.push_back(boundsOf(part->points));
    for (const BGRPainterPart* line : parts(kBGRClickedValueAxis, kBGRClickedValueAxis, BGRPainterPart::kPolyline)) {
        const POINT p = line->points[0], q = line->points[1];
        if (std::abs(q.x - p.x) < 100) continue;   // the tics and the side-wall lines
        for (int32_t x = std::min(p.x, q.x); x < std::max(p.x, q.x); ++x) {
            const int32_t y = int32_t(std::lround(p.y + double(x - p.x) * (q.y - p.y) / (q.x - p.x)));
            const bool inside = std::any_of(fronts.begin(), fronts.end(), [&](const RECT& f) {
                return x > f.left + 2 && x < f.right - 2 && y > f.top + 2 && y < f.bottom - 2;
            });
            if (!inside) continue;
            ++checked;
            covered += canvas.at(x, y) == RGB(0, 0, 0);
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_LT(covered * 10, checked);
}

TEST_F(Depth3D, ThePointsOfA3DLineAreFoundAlongTheirDepthWithDropLinesFromTheInnerOnes) {
    BGR_SetGraphType(graph, 16);   // 3D lines
    BGR_SetItem(graph, 1, 4, 250, u"4");
    BGR_SetItem(graph, 1, 5, 300, u"5");
    BGR_SetItem(graph, 2, 4, 60, u"4");
    BGR_SetItem(graph, 2, 5, 70, u"5");
    BGR_SetAxisDropLines(graph, 1, 0);
    paint();
    // Each point of each series is an item where it stands, at the middle of its
    // series' thickness: a click there answers the item, though nothing of the hit
    // line is painted.
    std::vector<const BGRPainterPart*> hitLines;
    for (const BGRPainterPart* part : drawing().Order())
        if (part->owner->kind == kBGRClickedItem && part->hidden && part->shape == BGRPainterPart::kPolyline)
            hitLines.push_back(part);
    ASSERT_EQ(hitLines.size(), 10u);
    for (const BGRPainterPart* line : hitLines) {
        const POINT middle{(line->points[0].x + line->points[1].x) / 2, (line->points[0].y + line->points[1].y) / 2};
        int32_t series = 0, item = 0;
        EXPECT_EQ(clicked(middle, &series, &item), kBGRClickedItem);
        EXPECT_EQ(item, line->owner->item);
        EXPECT_EQ(series, graph->SeriesAt(1) == line->owner->series ? 1 : 2);
    }
    // Drop lines from items 2 to 4 of five, down to the plot bottom at the series' depth.
    std::vector<int32_t> dropped;
    for (const BGRPainterPart* part : drawing().Order())
        if (part->owner->kind == kBGRClickedItem && !part->hidden && part->shape == BGRPainterPart::kPolyline &&
            part->owner->series == graph->SeriesAt(1)) {
            dropped.push_back(part->owner->item);
            EXPECT_GT(part->points[1].y, part->points[0].y);
        }
    std::sort(dropped.begin(), dropped.end());
    EXPECT_EQ(dropped, (std::vector<int32_t>{2, 3, 4}));
}

} // namespace
