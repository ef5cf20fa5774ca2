// The paint pass of flat column and bar graphs: where the bars and axes land in the
// pixels, what a point is traced back to, the drawing order, inversion, the cached
// picture with the clipboard, and sizes that leave no room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "bgr_graph.h"
#include "graph/draw/drawing.h"
#include "graph/engine/graph.h"
#include "graph/engine/series.h"
#include "host/shr/heap.h"
#include "tests/graph/graph_canvas.h"
#include "platform/clipboard.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/window.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

using graphtest::Canvas;

// Fixture C: one series of A to E with 250, 150, 200, 130, 100 in a 400 x 300 graph.
struct ColumnGraph : ::testing::Test {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    ColumnGraph() {
        BGR_CreateSeries(graph, u"v", 0);
        const char16_t* names[] = {u"A", u"B", u"C", u"D", u"E"};
        const double values[] = {250, 150, 200, 130, 100};
        for (int j = 0; j < 5; ++j) BGR_SetItem(graph, 1, j + 1, values[j], names[j]);
    }
    ~ColumnGraph() override {
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
    const BGRLayout& layout() { return BGRDrawingOf(graph).layout; }
    // Paints the graph at the canvas's corner.
    void paint(Canvas& c) { ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, graph->width, graph->height), 0); }
    int32_t kindAt(int x, int y, int32_t* series = nullptr, int32_t* item = nullptr) {
        int32_t kind = 0, s = -1, i = -1;
        BGR_GetClickedObject(graph, BGRPoint{x, y}, &kind, &s, &i);
        if (series) *series = s;
        if (item) *item = i;
        return kind;
    }
};

TEST_F(ColumnGraph, BarsStandWhereTheBarMetricsPlaceThem) {
    Canvas c(400, 300);
    paint(c);
    EXPECT_EQ(BGR_GetAxisMinVal(graph, 2), 0);
    EXPECT_EQ(BGR_GetAxisMaxVal(graph, 2), 250);
    EXPECT_EQ(BGR_GetFontHeight(graph, 6), 15);
    EXPECT_EQ(BGR_GetFontHeight(graph, 1), 22);

    const BGRLayout& a = layout();
    const int x1 = a.left[kBGRPlotArea], L = a.width[kBGRPlotArea];
    const int y1 = a.Bottom(kBGRPlotArea), y2 = a.top[kBGRPlotArea];
    // The primary axis lines meet at the plot's corner.
    for (int y = y2 + 1; y < y1; y += 7) EXPECT_EQ(c.at(x1, y), kBlack) << y;
    for (int x = x1; x < x1 + L; x += 7) EXPECT_EQ(c.at(x, y1), kBlack) << x;

    const double u = L / 11.0, width = std::floor(u), e = (L - 5 * width) / 6;
    const double values[] = {250, 150, 200, 130, 100};
    for (int j = 1; j <= 5; ++j) {
        SCOPED_TRACE(j);
        const int left = int(x1 + e + (j - 1) * (width + e) + 0.5);
        const int top = y1 - int(std::lround((y1 - y2) * values[j - 1] / 250));
        EXPECT_EQ(c.at(left + int(width) / 2, (top + y1) / 2), kRed);
        EXPECT_EQ(c.at(left + int(width) / 2, top - 3), kWhite);
        EXPECT_EQ(c.at(left + int(width) + int(e) / 2, (top + y1) / 2), kWhite);   // the gap after it
    }
}

TEST_F(ColumnGraph, PointsAreTracedBackToWhatWasDrawnThere) {
    Canvas c(400, 300);
    // Before any drawing the strips are not known and nothing is written.
    EXPECT_EQ(kindAt(200, 290), 0);
    paint(c);
    const BGRLayout& a = layout();
    const int x1 = a.left[kBGRPlotArea], L = a.width[kBGRPlotArea], y1 = a.Bottom(kBGRPlotArea);
    const double width = std::floor(L / 11.0), e = (L - 5 * width) / 6;
    auto centre = [&](int j) { return int(x1 + e + (j - 1) * (width + e) + 0.5 + width / 2); };

    int32_t series = 0, item = 0;
    EXPECT_EQ(kindAt(centre(3), y1 - 20, &series, &item), 2);
    EXPECT_EQ(series, 1);
    EXPECT_EQ(item, 3);
    // The label "C" below bar 3, and the strip between the labels of 3 and 4.
    const int labelY = a.top[kBGRHorizontalTickArea] + a.height[kBGRHorizontalTickArea] / 2;
    EXPECT_EQ(kindAt(centre(3), labelY, &series, &item), 3);
    EXPECT_EQ(item, 3);
    EXPECT_EQ(kindAt((centre(3) + centre(4)) / 2, labelY, &series, &item), 10);
    EXPECT_EQ(series, 0);
    EXPECT_EQ(item, 0);
    // A reset of the data forgets the bars; the strips still answer.
    BGR_Reset(graph, 3);
    EXPECT_EQ(kindAt(centre(3), y1 - 20, &series, &item), 0);
    EXPECT_EQ(kindAt((centre(3) + centre(4)) / 2, labelY), 10);
    // Above the plot no drawn part and no strip: the caller's kind stays.
    int32_t kind = 0;
    BGR_GetClickedObject(graph, BGRPoint{2, a.top[kBGRPlotArea] - 2}, &kind, &series, &item);
    EXPECT_EQ(kind, 0);

    // In a bar graph the horizontal strip is the value axis's.
    BGR_SetGraphType(graph, 1);
    paint(c);
    const BGRLayout& b = layout();
    // Below the tics, halfway between the ticks 0 and 50.
    const int strip = b.Bottom(kBGRHorizontalTickArea) - 2;
    const int between = graph->valueAxis->ValueToPosition(b.left[kBGRPlotArea], b.Right(kBGRPlotArea), 25);
    EXPECT_EQ(kindAt(between, strip), 11);
    EXPECT_EQ(std::u16string(BGR_GetClickedObjectTypeName(11)), u"Value Axis");
}

// The face of each drawn item by series: {left, top, right, bottom}.
std::map<int32_t, RECT> itemFaces(BGRGraph* graph) {
    std::map<int32_t, RECT> faces;
    for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
        if (part->owner->kind == 2) {
            int32_t s = 0;
            for (int32_t k = 1; k <= graph->SeriesCount(); ++k)
                if (graph->SeriesAt(k) == part->owner->series) s = k;
            faces[s] = RECT{part->points[0].x, part->points[0].y, part->points[2].x, part->points[2].y};
        }
    return faces;
}

TEST(GraphDrawing, StackedColumnsPileUpAndHangDownFromTheBaseline) {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    BGR_SetGraphType(graph, 9);
    const double values[] = {3, -2, 4, 0};
    const char16_t* names[] = {u"a", u"b", u"c", u"d"};
    for (int s = 0; s < 4; ++s) {
        BGR_CreateSeries(graph, names[s], 0);
        BGR_SetItem(graph, s + 1, 1, values[s], u"X");
    }
    Canvas c(400, 300);
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);
    const BGRLayout& a = BGRDrawingOf(graph).layout;
    const int bottom = a.Bottom(kBGRPlotArea), top = a.top[kBGRPlotArea];
    auto pixel = [&](double v) { return graph->valueAxis->ValueToPosition(bottom, top, v); };
    const std::map<int32_t, RECT> faces = itemFaces(graph);
    ASSERT_EQ(faces.size(), 3u);   // the zero item makes no bar
    EXPECT_EQ(faces.at(1).bottom, pixel(0));
    EXPECT_EQ(faces.at(1).top, pixel(3));
    EXPECT_EQ(faces.at(3).bottom, pixel(3));   // +4 stands on +3
    EXPECT_EQ(faces.at(3).top, pixel(7));
    EXPECT_EQ(faces.at(2).top, pixel(0));      // -2 hangs below the baseline
    EXPECT_EQ(faces.at(2).bottom, pixel(-2));
    EXPECT_EQ(faces.at(1).left, faces.at(3).left);
    BGR_DestroyGraph(graph);
    zvshrHeapDestroy(heap);
}

// Fixture P: a pie of A 1, B 1, C 2 with its legend at the left.
TEST(GraphDrawing, PieSlicesFollowTheSharesAndAnExplodedOneMovesOut) {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    BGR_SetGraphType(graph, 12);
    BGR_CreateSeries(graph, u"v", 0);
    BGR_SetItem(graph, 1, 1, 1, u"A");
    BGR_SetItem(graph, 1, 2, 1, u"B");
    BGR_SetItem(graph, 1, 3, 2, u"C");
    BGR_SetLegend(graph, 1);
    BGR_SetItemPieExplodePercent(graph, 1, 3, 50);
    Canvas c(400, 300);
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);

    // R' = R * R / (R / 2 + R) leaves room for the exploded slice, which moves
    // R' / 2 out along its middle (straight left for the half from 6 to 12 o'clock).
    const int R = graph->plotSize / 2;
    const double exploded = double(R) * R / (0.5 * R + R);
    std::map<int32_t, const BGRPainterPart*> slices;
    std::vector<const BGRPainterPart*> keys;
    std::map<int32_t, const BGRPainterPart*> labels;
    for (const BGRPainterPart* part : BGRDrawingOf(graph).Order()) {
        if (part->owner->kind == 2 && part->shape == BGRPainterPart::kPolygon) slices[part->owner->item] = part;
        if (part->owner->kind == 2 && part->shape == BGRPainterPart::kText) labels[part->owner->item] = part;
        if (part->owner->kind == 3 && part->shape == BGRPainterPart::kPolygon) keys.push_back(part);
    }
    ASSERT_EQ(slices.size(), 3u);
    // One series: each slice is labelled by its share, outside the pie beside its middle.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[1]->words, u"25.00%");
    EXPECT_EQ(labels[2]->words, u"25.00%");
    EXPECT_EQ(labels[3]->words, u"50.00%");
    for (int32_t j = 1; j <= 3; ++j)
        EXPECT_NEAR(std::hypot(labels[j]->anchor.x - graph->plotCentreX, labels[j]->anchor.y - graph->plotCentreY),
                    1.1 * R, 1.5) << j;
    EXPECT_GT(labels[1]->anchor.x, graph->plotCentreX);
    EXPECT_LT(labels[1]->anchor.y, graph->plotCentreY);
    EXPECT_LT(labels[3]->anchor.x, graph->plotCentreX - R);
    const POINT apex = slices[3]->points[slices[3]->points.size() - 2];
    EXPECT_NEAR(apex.x, graph->plotCentreX - std::trunc(std::trunc(exploded + 0.5) * 0.5), 1);
    EXPECT_NEAR(apex.y, graph->plotCentreY, 1);
    // The slices run clockwise from 12 o'clock: A up-right, B down-right.
    int32_t kind = -1, series = 0, item = 0;
    const int d = int(exploded / 3);
    BGR_GetClickedObject(graph, BGRPoint{graph->plotCentreX + d, graph->plotCentreY - d}, &kind, &series, &item);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(item, 1);
    BGR_GetClickedObject(graph, BGRPoint{graph->plotCentreX + d, graph->plotCentreY + d}, &kind, &series, &item);
    EXPECT_EQ(item, 2);
    // The legend's three keys show the slices' colours; outside everything the kind
    // is left as the caller put it.
    ASSERT_EQ(keys.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(keys[k]->fill, slices[int32_t(k) + 1]->fill) << k;
    kind = 0;
    BGR_GetClickedObject(graph, BGRPoint{395, 5}, &kind, &series, &item);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(series, 0);
    EXPECT_EQ(item, 0);
    BGR_DestroyGraph(graph);
    zvshrHeapDestroy(heap);
}

// A line of five items with the third null: broken there, or run on through it when
// the graph plots null data; each point carries the series' symbol.
TEST(GraphDrawing, ALineBreaksAtANullItemUnlessNullDataIsPlotted) {
    for (int plotNulls : {0, 1}) {
        SCOPED_TRACE(plotNulls);
        ZVHeap* heap = zvshrHeapCreate(0);
        BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
        BGR_SetGraphType(graph, 11);
        BGR_CreateSeries(graph, u"v", 0);
        const double values[] = {10, 20, 0, 40, 30};
        const char16_t* names[] = {u"1", u"2", u"3", u"4", u"5"};
        for (int j = 0; j < 5; ++j) BGR_SetItem(graph, 1, j + 1, values[j], names[j]);
        BGR_SetItemNull(graph, 1, 3);
        BGR_SetNullDataPlotOption(graph, plotNulls);
        Canvas c(400, 300);
        ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);
        const BGRLayout& a = BGRDrawingOf(graph).layout;
        const int left = a.left[kBGRPlotArea], L = a.width[kBGRPlotArea];
        const int bottom = a.Bottom(kBGRPlotArea), top = a.top[kBGRPlotArea];
        auto x = [&](int j) { return left + int(std::trunc((j - 1) * L / 4.0 + 0.5)); };
        auto y = [&](double v) { return graph->valueAxis->ValueToPosition(bottom, top, v); };
        const int middle = (y(20) + y(40)) / 2;
        bool red = false;
        for (int dy = -2; dy <= 2; ++dy) red = red || c.at(x(3), middle + dy) == kRed;
        EXPECT_EQ(red, plotNulls == 1);

        int32_t kind = 0, series = 0, item = 0;
        BGR_GetClickedObject(graph, BGRPoint{x(4), y(40)}, &kind, &series, &item);
        EXPECT_EQ(kind, 2);   // the symbol lies over the line
        EXPECT_EQ(item, 4);
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
}

// Areas fill to the baseline: the pixel of 0 when the axis holds it, else the axis
// end nearer 0 (the bottom of a positive axis, the top of a negative one), within a
// plot a pixel smaller at each edge; a single category spans the plot by the step.
TEST(GraphDrawing, AreasFillToTheAxisEndNearerZeroWhenTheAxisLacksIt) {
    struct Case {
        double low, high;
        std::vector<double> values;
    } cases[] = {{10, 50, {30, 50, 20}}, {-50, -10, {-30, -40, -20}}, {-50, 50, {30, -20, 40}}, {0, 50, {30}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.low);
        ZVHeap* heap = zvshrHeapCreate(0);
        BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
        BGR_SetGraphType(graph, 0);
        BGR_CreateSeries(graph, u"v", 0);
        const char16_t* names[] = {u"A", u"B", u"C"};
        for (size_t j = 0; j < k.values.size(); ++j) BGR_SetItem(graph, 1, int(j + 1), k.values[j], names[j]);
        BGR_SetAxisAutoScale(graph, 2, 0);
        BGR_SetAxisMinVal(graph, 2, &k.low);
        BGR_SetAxisMaxVal(graph, 2, &k.high);
        Canvas c(400, 300);
        ASSERT_EQ(BGR_ShowGraphDirect(graph, c.dc, c.dc, 0, 0, 400, 300), 0);
        const BGRLayout& a = BGRDrawingOf(graph).layout;
        const int bottom = a.Bottom(kBGRPlotArea) - 1, top = a.top[kBGRPlotArea] + 1;
        const int left = a.left[kBGRPlotArea], L = a.width[kBGRPlotArea];
        const int base = k.low > 0 ? bottom : k.high < 0 ? top : graph->valueAxis->ValueToPosition(bottom, top, 0);
        const size_t n = k.values.size();
        const double step = n > 1 ? double(L - 1) / double(n - 1) : L - 1;
        auto x = [&](size_t j) { return left + int(std::trunc(double(j - 1) * step + 0.5)); };
        auto y = [&](size_t j) { return graph->valueAxis->ValueToPosition(bottom, top, k.values[j - 1]); };
        std::vector<std::vector<POINT>> areas;
        for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
            if (part->shape == BGRPainterPart::kPolygon && part->owner->kind == kBGRClickedSeries)
                areas.push_back(part->points);
        ASSERT_EQ(areas.size(), n > 1 ? n - 1 : 1);
        for (size_t i = 0; i < areas.size(); ++i) {
            const std::vector<POINT>& q = areas[i];
            ASSERT_EQ(q.size(), 5u);
            EXPECT_EQ(q[0].y, base);
            EXPECT_EQ(q[3].y, base);
            if (n == 1) {
                EXPECT_EQ(q[0].x, left + 1);
                EXPECT_EQ(q[2].x, left + int(std::trunc(step + 0.5)));
                EXPECT_EQ(q[1].y, y(1));
                continue;
            }
            // Areas are entered series by series and item by item; find the segment by its ends.
            bool found = false;
            for (size_t j = 2; j <= n; ++j)
                found = found || (q[1].x == x(j - 1) + 1 && q[1].y == y(j - 1) && q[2].x == x(j) && q[2].y == y(j));
            EXPECT_TRUE(found) << q[1].x << "," << q[1].y << " " << q[2].x << "," << q[2].y;
        }
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
}

// Scatter items stand at their x and y values and are joined in position order, so
// the line may run backwards; a null item leaves a gap, a series without a line style
// shows its symbols alone, and the category axis's drop lines run to the plot bottom.
TEST(GraphDrawing, ScatterPointsAreJoinedInPositionOrderAndANullLeavesAGap) {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    BGR_SetGraphType(graph, 13);
    BGR_CreateSeries(graph, u"v", 0);
    BGRSeries* series = graph->SeriesAt(1);
    const double xs[] = {1, 4, 2, 3, 5, 6}, ys[] = {10, 40, 30, 20, 20, 35};
    for (int j = 0; j < 6; ++j) series->SetItemXY(j + 1, xs[j], ys[j]);
    BGR_SetItemNull(graph, 1, 4);
    struct Case {
        int32_t seriesLine, dropLines;
        std::vector<std::pair<int, int>> joined;   // the items each line joins
    } cases[] = {{0, 5, {{1, 2}, {2, 3}, {5, 6}}}, {5, 0, {}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seriesLine);
        series->lineStyle = k.seriesLine;
        BGR_SetAxisDropLines(graph, 1, k.dropLines);
        Canvas c(400, 300);
        ASSERT_EQ(BGR_ShowGraphDirect(graph, c.dc, c.dc, 0, 0, 400, 300), 0);
        const BGRLayout& a = BGRDrawingOf(graph).layout;
        const int top = a.top[kBGRPlotArea], bottom = top + a.height[kBGRPlotArea] - 1;
        auto at = [&](int j) {
            return POINT{graph->categoryAxis->ValueToPosition(a.left[kBGRPlotArea], a.Right(kBGRPlotArea), xs[j - 1]),
                         graph->valueAxis->ValueToPosition(bottom, top, ys[j - 1])};
        };
        std::vector<std::pair<int, int>> joined;
        std::vector<int> marked, dropped;
        for (const BGRPainterPart* part : BGRDrawingOf(graph).Order()) {
            if (part->shape == BGRPainterPart::kSymbol) {
                const int j = part->owner->item;
                marked.push_back(j);
                EXPECT_EQ((part->box.left + part->box.right) / 2, at(j).x) << j;
                EXPECT_EQ((part->box.top + part->box.bottom) / 2, at(j).y) << j;
            } else if (part->shape == BGRPainterPart::kPolyline && part->owner->kind == kBGRClickedSeries) {
                int from = 0, to = 0;
                for (int j = 1; j <= 6; ++j) {
                    if (j == 4) continue;
                    if (at(j).x == part->points[0].x && at(j).y == part->points[0].y) from = j;
                    if (at(j).x == part->points[1].x && at(j).y == part->points[1].y) to = j;
                }
                joined.emplace_back(from, to);
            } else if (part->shape == BGRPainterPart::kPolyline && part->owner->kind == kBGRClickedItem) {
                const int j = part->owner->item;
                dropped.push_back(j);
                EXPECT_EQ(part->points[0].x, at(j).x);
                EXPECT_EQ(part->points[1].x, at(j).x);
                EXPECT_EQ(part->points[1].y, bottom);
            }
        }
        std::sort(joined.begin(), joined.end());
        std::sort(marked.begin(), marked.end());
        std::sort(dropped.begin(), dropped.end());
        EXPECT_EQ(joined, k.joined);
        EXPECT_EQ(marked, (std::vector<int>{1, 2, 3, 5, 6}));
        EXPECT_EQ(dropped, (k.dropLines == 5 ? std::vector<int>{} : std::vector<int>{1, 2, 3, 5, 6}));
    }
    // The line from item 2 back to item 3 paints where it runs.
    series->lineStyle = 0;
    BGR_SetAxisDropLines(graph, 1, 5);
    Canvas c(400, 300);
    ASSERT_EQ(BGR_ShowGraphDirect(graph, c.dc, c.dc, 0, 0, 400, 300), 0);
    int32_t kind = 0, s = 0, item = 0;
    const BGRLayout& a = BGRDrawingOf(graph).layout;
    const int top = a.top[kBGRPlotArea], bottom = top + a.height[kBGRPlotArea] - 1;
    const int mx = graph->categoryAxis->ValueToPosition(a.left[kBGRPlotArea], a.Right(kBGRPlotArea), 3);
    const int my = graph->valueAxis->ValueToPosition(bottom, top, 35);
    BGR_GetClickedObject(graph, BGRPoint{mx, my}, &kind, &s, &item);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(s, 1);
    BGR_DestroyGraph(graph);
    zvshrHeapDestroy(heap);
}

TEST(GraphDrawing, LargerDepthKeysPaintFirstAndEqualKeysInTheirOrder) {
    BGRDrawing drawing;
    BGRDrawnObject* owner = drawing.AddObject(2, 2);
    BGRPainterPart* none = drawing.AddPart(owner, BGRPainterPart::kPolygon, kBGRNoDepthKey);
    BGRPainterPart* five = drawing.AddPart(owner, BGRPainterPart::kPolygon, 5);
    BGRPainterPart* nine = drawing.AddPart(owner, BGRPainterPart::kPolygon, 9);
    BGRPainterPart* fiveAgain = drawing.AddPart(owner, BGRPainterPart::kPolygon, 5);
    const std::vector<BGRPainterPart*> expected{nine, five, fiveAgain, none};
    EXPECT_EQ(drawing.Order(), expected);
}

TEST(GraphDrawing, ThinLinesAreHitWithinTwoPixels) {
    BGRDrawing drawing;
    BGRDrawnObject* owner = drawing.AddObject(11, 11);
    BGRPainterPart* line = drawing.AddPart(owner, BGRPainterPart::kPolyline, 0);
    line->points = {{10, 10}, {50, 30}};
    EXPECT_EQ(drawing.HitTest({30, 22}), owner);
    EXPECT_EQ(drawing.HitTest({30, 23}), nullptr);
    EXPECT_EQ(drawing.HitTest({60, 30}), nullptr);
}

TEST_F(ColumnGraph, AxisTitlesStandInTheirAreasAndAreClicked) {
    BGR_SetAxisLabel(graph, 1, u"Letter");
    BGR_SetAxisLabel(graph, 2, u"Amount");
    Canvas c(400, 300);
    paint(c);
    const BGRLayout& a = layout();
    ASSERT_GT(a.height[kBGRHorizontalTitleArea], 0);
    ASSERT_GT(a.width[kBGRVerticalTitleArea], 0);
    // Below the horizontal tick labels, and left of the vertical ones.
    EXPECT_GE(a.top[kBGRHorizontalTitleArea], a.Bottom(kBGRHorizontalTickArea));
    EXPECT_LE(a.Right(kBGRVerticalTitleArea), a.left[kBGRVerticalTickArea]);
    EXPECT_EQ(kindAt(a.left[kBGRHorizontalTitleArea] + 2, a.top[kBGRHorizontalTitleArea] + 2), 6);
    EXPECT_EQ(kindAt(a.left[kBGRVerticalTitleArea] + 1, a.top[kBGRVerticalTitleArea] + a.height[kBGRVerticalTitleArea] / 2),
              7);
}

TEST_F(ColumnGraph, InversionOfTheTitleAreaUndoesItself) {
    BGR_SetTitle(graph, u"Sales");
    HWND window = CreateWindowExW(0, u"static", u"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                  nullptr, nullptr);
    HDC dc = GetDC(window);
    RECT all{0, 0, 400, 300};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_EQ(BGR_ShowGraph(graph, dc, 0, 0, 400, 300), 0);
    const BGRLayout& a = layout();
    const int inside = a.left[kBGRTitleArea] + 1, row = a.top[kBGRTitleArea] + 1;
    const COLORREF before = GetPixel(dc, inside, row), outside = GetPixel(dc, inside, a.Bottom(kBGRTitleArea) + 1);
    EXPECT_EQ(BGR_InvertPainterObject(graph, window, 0, 0, 4), 0);
    EXPECT_EQ(GetPixel(dc, inside, row), before ^ 0xFFFFFF);
    EXPECT_EQ(GetPixel(dc, inside, a.Bottom(kBGRTitleArea) + 1), outside);
    EXPECT_EQ(BGR_InvertPainterObject(graph, window, 0, 0, 4), 0);
    EXPECT_EQ(GetPixel(dc, inside, row), before);
    EXPECT_EQ(BGR_InvertPainterObject(graph, window, 0, 0, 12), 0);
    EXPECT_EQ(BGR_InvertPainterObject(graph, window, 0, 0, 3), -1);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

TEST_F(ColumnGraph, CachedPictureRepaintsOnlyWhenChangedOrResized) {
    Canvas c(400, 300);
    paint(c);
    const BGRPainterPart* first = BGRDrawingOf(graph).Order().front();
    EXPECT_EQ(graph->changed, 0);
    SetPixel(c.dc, 200, 150, RGB(1, 2, 3));
    paint(c);   // the same size, unchanged: the picture is copied again, not repainted
    EXPECT_EQ(BGRDrawingOf(graph).Order().front(), first);
    EXPECT_NE(c.at(200, 150), RGB(1, 2, 3));

    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 300, 200), 0);
    EXPECT_EQ(graph->width, 300);
    EXPECT_EQ(layout().width[kBGRBodyArea], 300 - 2 * (int(0.08 * 300 + 0.5) / 3));
    BITMAP info{};
    GetObjectW(graph->picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 300);
    EXPECT_EQ(info.bmHeight, 200);
}

TEST_F(ColumnGraph, ATitleOfTheSameShapeIsRedrawnOnThePicture) {
    Canvas c(400, 300);
    paint(c);   // the title "(None)": no text, its area kept
    const BGRPainterPart* first = BGRDrawingOf(graph).Order().front();
    ASSERT_EQ(BGR_SetTitle(graph, u"Sales"), 0);
    EXPECT_EQ(graph->changed, 0);
    EXPECT_EQ(BGRDrawingOf(graph).Order().front(), first);   // no new pass
    // The copy of the picture shows the title's pixels in its area.
    paint(c);
    const BGRLayout& a = layout();
    int dark = 0;
    for (int y = a.top[kBGRTitleArea]; y < a.Bottom(kBGRTitleArea); ++y)
        for (int x = a.left[kBGRTitleArea]; x < a.Right(kBGRTitleArea); ++x) dark += c.at(x, y) == kBlack;
    EXPECT_GT(dark, 20);
    int32_t kind = 0, series = 0, item = 0;
    BGR_GetClickedObject(graph, BGRPoint{a.left[kBGRTitleArea] + 2, a.top[kBGRTitleArea] + 2}, &kind, &series, &item);
    EXPECT_EQ(kind, 4);

    // An empty title or one of two lines needs a new layout.
    EXPECT_EQ(BGR_SetTitle(graph, u"Sales\r\nby month"), 0);
    EXPECT_EQ(graph->changed, 1);
    paint(c);
    EXPECT_EQ(BGR_SetTitle(graph, u""), 0);
    EXPECT_EQ(graph->changed, 1);
}

TEST_F(ColumnGraph, ClipboardTakesACopyOfThePicture) {
    HWND window = CreateWindowExW(0, u"static", u"", WS_OVERLAPPED, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                  nullptr);
    BGR_SetHWND(graph, window);
    ASSERT_EQ(BGR_Clipboard(graph), 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HBITMAP held = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(held, nullptr);
    ASSERT_NE(held, graph->picture);
    BITMAP info{};
    GetObjectW(held, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 400);
    EXPECT_EQ(info.bmHeight, 300);
    HDC screen = GetDC(nullptr);
    HDC a = CreateCompatibleDC(screen), b = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldA = SelectObject(a, held), oldB = SelectObject(b, graph->picture);
    int differing = 0;
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 400; x += 3) differing += GetPixel(a, x, y) != GetPixel(b, x, y);
    EXPECT_EQ(differing, 0);
    SelectObject(a, oldA);
    SelectObject(b, oldB);
    DeleteDC(a);
    DeleteDC(b);
    // Held open by another owner, the copy cannot be put there.
    EXPECT_EQ(BGR_Clipboard(graph), -2);
    EmptyClipboard();
    CloseClipboard();
    BGR_SetHWND(graph, nullptr);
    DestroyWindow(window);
}

TEST_F(ColumnGraph, EmptySizesDrawNothingAndPaintsLeaveNoObjectsBehind) {
    Canvas c(400, 300);
    EXPECT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 0, 0), 0);
    EXPECT_EQ(BGR_ShowGraphDirect(graph, c.dc, c.dc, 0, 0, 10, -3), 0);
    EXPECT_EQ(graph->width, 400);
    EXPECT_EQ(graph->height, 300);
    EXPECT_EQ(c.at(0, 0), kWhite);

    paint(c);
    // Each pass makes its expression report's window and lets it go.
    const int objects = pfLiveGdiObjectCount(), dcs = pfLiveDCCount(), windows = pfLiveWindowCount();
    for (int pass = 0; pass < 100; ++pass) {
        graph->MarkChanged();
        paint(c);
        BGR_ShowGraphDirect(graph, c.dc, c.dc, 0, 0, 400, 300);
    }
    EXPECT_EQ(pfLiveGdiObjectCount(), objects);
    EXPECT_EQ(pfLiveDCCount(), dcs);
    EXPECT_EQ(pfLiveWindowCount(), windows);
}

TEST_F(ColumnGraph, TextsScaleToASmallGraphAndALongTitleShrinksUntilItFits) {
    Canvas c(100, 100);
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 100, 100), 0);
    EXPECT_EQ(BGR_GetFontHeight(graph, 6), 5);
    EXPECT_EQ(BGR_GetFontHeight(graph, 1), 7);

    // A title too wide at every height stops at 4; one that fits at some height
    // keeps the first height that fits.
    BGR_SetTitle(graph, u"A title far too wide for a graph of this size");
    graph->MarkChanged();
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 100, 100), 0);
    EXPECT_EQ(BGR_GetFontHeight(graph, 1), 4);
    BGR_SetTitle(graph, u"Quarterly");
    graph->MarkChanged();
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 100, 100), 0);
    const int16_t kept = BGR_GetFontHeight(graph, 1);
    EXPECT_GT(kept, 4);
    EXPECT_LE(layout().width[kBGRTitleArea], 100);
    BGRText* title = graph->title->Text();
    int32_t w = 0, h = 0;
    title->Measure(c.dc, u"Quarterly", &w, &h);
    EXPECT_LE(w, 100 - 2 * 8);
    if (kept < 7) {
        title->Font().lfHeight = kept + 1;
        title->Measure(c.dc, u"Quarterly", &w, &h);
        EXPECT_GT(w, 100 - 2 * 8);
    }
}

TEST_F(ColumnGraph, LabelsEveryNthCategoryAndNoneWithoutAPrimaryLine) {
    auto labels = [&] {
        Canvas c(400, 300);
        graph->MarkChanged();
        paint(c);
        std::vector<int32_t> shown;
        for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
            if (part->owner->kind == 3) shown.push_back(part->owner->item);
        return shown;
    };
    for (int j = 6; j <= 10; ++j) BGR_SetItem(graph, 1, j, 10.0 * j, std::u16string(1, char16_t(u'A' + j - 1)).c_str());
    BGR_SetAxisLabelEveryN(graph, 1, 3);
    EXPECT_EQ(labels(), (std::vector<int32_t>{1, 4, 7, 10}));
    BGR_SetAxisLabelEveryN(graph, 1, -2);   // below 1: every category
    EXPECT_EQ(labels().size(), 10u);
    BGR_SetAxisPrimaryLine(graph, 1, 5);
    EXPECT_TRUE(labels().empty());
}

TEST_F(ColumnGraph, TurnedTickLabelsDrawOnlyInsideTheirSlantedSlots) {
    // Names far longer than their slots.
    BGR_DestroyGraph(graph);
    graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    BGR_CreateSeries(graph, u"v", 0);
    for (int j = 1; j <= 5; ++j)
        BGR_SetItem(graph, 1, j, 50.0 * j, (std::u16string(1, char16_t(u'A' + j - 1)) + u" long category name").c_str());
    graph->categoryAxis->axisText->Font().lfEscapement = 300;
    Canvas c(400, 300);
    paint(c);
    const BGRLayout& a = layout();
    const int32_t D = a.height[kBGRHorizontalTickArea];
    std::vector<const BGRPainterPart*> labels;
    for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
        if (part->owner->kind == kBGRClickedCategory && part->shape == BGRPainterPart::kText) labels.push_back(part);
    ASSERT_EQ(labels.size(), 5u);
    for (const BGRPainterPart* label : labels) {
        ASSERT_EQ(label->clip.size(), 5u);
        EXPECT_EQ(label->horizontal, 2);   // right-aligned, hanging from the top
        EXPECT_EQ(label->vertical, 0);
        // Slanted by the turn: the far edge lies the depth times tan(30) to the left.
        EXPECT_EQ(label->clip[0].x - label->clip[3].x, int32_t(D * std::tan(300 * 0.001745328888888889)));
        EXPECT_EQ(label->clip[3].y - label->clip[0].y, D);
    }
    // No ink of a label outside its slot, and a point in a slot finds its category.
    std::vector<HRGN> slots;
    for (const BGRPainterPart* label : labels)
        slots.push_back(CreatePolygonRgn(label->clip.data(), int(label->clip.size()), WINDING));
    int inked = 0, strays = 0;
    // Below the tics, where the labels begin.
    const int32_t t = 3 * graph->categoryAxis->majorTicLength / 2;
    for (int y = a.top[kBGRHorizontalTickArea] + t; y < a.Bottom(kBGRHorizontalTickArea); ++y)
        for (int x = 1; x < 399; ++x) {   // inside the graph's border
            if (c.at(x, y) == kWhite) continue;
            ++inked;
            bool inside = false;
            for (HRGN slot : slots) inside = inside || PtInRegion(slot, x, y);
            if (!inside) ++strays;
        }
    for (HRGN slot : slots) DeleteObject(slot);
    EXPECT_GT(inked, 20);
    EXPECT_EQ(strays, 0);
    const POINT inner{(labels[2]->clip[0].x + labels[2]->clip[2].x) / 2, (labels[2]->clip[0].y + labels[2]->clip[2].y) / 2};
    int32_t item = 0;
    EXPECT_EQ(kindAt(inner.x, inner.y, nullptr, &item), kBGRClickedCategory);
}

TEST_F(ColumnGraph, TurnedLabelsGetStripsAsDeepAsTheyStandTurned) {
    for (int j = 1; j <= 5; ++j)
        BGR_SetItem(graph, 1, j, 50.0 * j, (u"Region " + std::u16string(1, char16_t(u'A' + j - 1))).c_str());
    struct Case {
        int32_t axis;   // 1 category (along x), 2 value (along y)
        int32_t escapement;
    } cases[] = {{1, 900}, {1, 450}, {1, 2700}, {2, 900}, {2, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.axis << " " << k.escapement);
        BGRAxis* axis = k.axis == 1 ? graph->categoryAxis : graph->valueAxis;
        axis->axisText->Font().lfEscapement = k.escapement;
        Canvas c(400, 300);
        graph->MarkChanged();
        paint(c);
        // The widest and tallest label as it stands upright.
        int32_t w = 0, h = 0;
        const std::u16string widest = k.axis == 1 ? u"Region A" : u"250";
        ASSERT_EQ(axis->axisText->Measure(c.dc, widest.c_str(), &w, &h), 0);
        const double turn = k.escapement * 0.1 * 3.14159265358979 / 180;
        const double across = k.axis == 1 ? std::fabs(w * std::sin(turn)) + std::fabs(h * std::cos(turn))
                                          : std::fabs(w * std::cos(turn)) + std::fabs(h * std::sin(turn));
        const int32_t t = 3 * axis->majorTicLength / 2;
        const BGRLayout& a = layout();
        const int32_t depth = k.axis == 1 ? a.height[kBGRHorizontalTickArea] : a.width[kBGRVerticalTickArea];
        EXPECT_NEAR(depth - t, across, 2);
        axis->axisText->Font().lfEscapement = 0;
    }
    // The category names turned a quarter show whole: their ink runs down the strip
    // as far as the longest name is wide.
    graph->categoryAxis->axisText->Font().lfEscapement = 900;
    Canvas c(400, 300);
    graph->MarkChanged();
    paint(c);
    const BGRLayout& a = layout();
    int32_t w = 0, h = 0;
    ASSERT_EQ(graph->categoryAxis->axisText->Measure(c.dc, u"Region A", &w, &h), 0);
    int first = -1, last = -1;
    for (int y = a.top[kBGRHorizontalTickArea] + 3 * graph->categoryAxis->majorTicLength / 2; y < 300; ++y)
        for (int x = a.left[kBGRPlotArea] + 1; x < a.Right(kBGRPlotArea); ++x)
            if (c.at(x, y) != kWhite) {
                if (first < 0) first = y;
                last = y;
            }
    ASSERT_GE(first, 0);
    EXPECT_GE(last - first + 1, w * 8 / 10);
}

TEST_F(ColumnGraph, MinorTicsFallAtTheMinorStepOrAtTwoToNineOfEachDecade) {
    // The value axis's tics: the length across the axis of each short line.
    auto ticLengths = [&] {
        Canvas c(400, 300);
        graph->MarkChanged();
        paint(c);
        std::map<int32_t, int32_t> count;
        for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
            if (part->owner->kind == kBGRClickedValueAxis && part->shape == BGRPainterPart::kPolyline &&
                part->points[0].y == part->points[1].y)
                ++count[std::abs(part->points[1].x - part->points[0].x)];
        return count;
    };
    BGR_SetAxisMinorTic(graph, 2, 2);
    BGR_SetAxisMinorDivs(graph, 2, 2);
    // 0 to 250 by 50: one minor tic (2 pixels, the major ones 4) halfway in each step.
    EXPECT_EQ(ticLengths(), (std::map<int32_t, int32_t>{{2, 5}, {4, 6}}));
    const double values[] = {1, 10, 100, 1000, 500};
    for (int j = 0; j < 5; ++j) BGR_SetItem(graph, 1, j + 1, values[j], nullptr);
    BGR_SetAxisScaleType(graph, 2, 1);
    const std::map<int32_t, int32_t> log = ticLengths();
    ASSERT_TRUE(log.count(4));
    EXPECT_EQ(log.at(2), 8 * (log.at(4) - 1));
}

}  // namespace

namespace {

// Fixture C as a 3D column graph (or, with `bars`, a 3D bar graph).
struct Graph3D : ::testing::Test {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    Graph3D() {
        BGR_SetGraphType(graph, 7);
        BGR_CreateSeries(graph, u"v", 0);
        const char16_t* names[] = {u"A", u"B", u"C", u"D", u"E"};
        const double values[] = {250, 150, 200, 130, 100};
        for (int j = 0; j < 5; ++j) BGR_SetItem(graph, 1, j + 1, values[j], names[j]);
    }
    ~Graph3D() override {
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
    std::vector<const BGRPainterPart*> faces(int32_t item) {
        std::vector<const BGRPainterPart*> found;
        for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
            if (part->owner->kind == 2 && part->owner->item == item) found.push_back(part);
        return found;
    }
};

TEST_F(Graph3D, TheProjectionFitsTheBoxAndKeepsItsCentre) {
    // A shallow box fits as it is turned: the scale stays 0.8; deeper ones shrink
    // to fit their body, the deeper the more.
    Canvas c(400, 300);
    BGR_SetDepth(graph, 10);
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);
    const BGRProjection& p = BGRDrawingOf(graph).projection;
    EXPECT_DOUBLE_EQ(p.Scale(), 0.8);
    const POINT centre = p.Project(graph->plotCentreX, graph->plotCentreY, p.BackDepth() / 2.0);
    EXPECT_NEAR(centre.x, graph->plotCentreX, 1);
    EXPECT_NEAR(centre.y, graph->plotCentreY, 1);
    double last = p.Scale();
    for (int32_t percent : {100, 500}) {
        BGR_SetDepth(graph, percent);
        ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);
        EXPECT_LT(BGRDrawingOf(graph).projection.Scale(), last) << percent;
        last = BGRDrawingOf(graph).projection.Scale();
    }
}

TEST_F(Graph3D, ABoxShowsOnlyTheFacesTurnedToTheViewer) {
    Canvas c(400, 300);
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);
    // Seen from above and the right (elevation 20, rotation -20): front, top and
    // right face, the back one painted first.
    std::vector<const BGRPainterPart*> shown = faces(1);
    ASSERT_EQ(shown.size(), 3u);
    std::vector<int32_t> offsets;
    for (const BGRPainterPart* face : shown) offsets.push_back(face->depthKey - shown.back()->depthKey);
    EXPECT_EQ(offsets, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(shown[0]->fillPart, 2);   // the right face in the shade
    // The middle of the front face is the item; a point of a turned-away face,
    // left of the front, is not.
    const RECT front = [&] {
        RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (POINT q : shown.back()->points) {
            r.left = std::min<LONG>(r.left, q.x), r.right = std::max<LONG>(r.right, q.x);
            r.top = std::min<LONG>(r.top, q.y), r.bottom = std::max<LONG>(r.bottom, q.y);
        }
        return r;
    }();
    int32_t kind = 0, series = 0, item = 0;
    BGR_GetClickedObject(graph, BGRPoint{(front.left + front.right) / 2, (front.top + front.bottom) / 2}, &kind,
                         &series, &item);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(item, 1);
    EXPECT_EQ(c.at((front.left + front.right) / 2, (front.top + front.bottom) / 2), kRed);

    // Seen from below and the left, the bottom and left faces show instead.
    BGR_SetElevation(graph, -20);
    BGR_SetRotation(graph, 20);
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);
    shown = faces(1);
    ASSERT_EQ(shown.size(), 3u);
    std::vector<int32_t> parts;
    for (const BGRPainterPart* face : shown) parts.push_back(face->fillPart);
    EXPECT_EQ(parts, (std::vector<int32_t>{1, 0, 0}));   // bottom, left, front
}

TEST_F(Graph3D, ShadedWallsStandBesideTheBarsOnTheSideTurnedAway) {
    BGR_SetShadeColor(graph, 0x808080);
    BGR_SetAxisShadeBackEdge(graph, 2, 1);
    const COLORREF grey = RGB(128, 128, 128);
    Canvas c(400, 300);
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);
    auto frontOf = [&](int32_t item) {
        RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (POINT q : faces(item).back()->points) {
            r.left = std::min<LONG>(r.left, q.x), r.right = std::max<LONG>(r.right, q.x);
            r.top = std::min<LONG>(r.top, q.y), r.bottom = std::max<LONG>(r.bottom, q.y);
        }
        return r;
    };
    RECT a = frontOf(1);
    EXPECT_EQ(c.at(a.left - 6, (a.top + a.bottom) / 2), grey);
    BGR_SetRotation(graph, 20);
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);
    RECT e = frontOf(5);
    EXPECT_EQ(c.at(e.right + 6, (e.top + e.bottom) / 2), grey);
}

TEST_F(Graph3D, APlotTooNarrowForAnyDepthPaintsWithoutPerspective) {
    BGR_SetDepth(graph, 10);
    Canvas c(40, 300);
    // Plots from none to 22 pixels wide, some with a back depth of 0.
    for (int32_t width = 4; width <= 40; ++width) {
        ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, width, 300), 0) << width;
        // The centre of a box without depth projects onto itself (w is 1).
        const BGRProjection& p = BGRDrawingOf(graph).projection;
        const POINT q = p.Project(graph->plotCentreX, graph->plotCentreY, p.BackDepth() / 2.0);
        EXPECT_EQ(q.x, graph->plotCentreX) << width;
        EXPECT_EQ(q.y, graph->plotCentreY) << width;
    }
    EXPECT_EQ(BGR_ShowGraphDirect(graph, c.dc, c.dc, 0, 0, 4, 300), 0);
}

} // namespace

namespace {

TEST(Graph3DLines, AnAreaSplitsWhereItsValuesChangeSignAndALoneItemKeepsAShortRibbon) {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    BGR_SetGraphType(graph, 15);
    BGR_CreateSeries(graph, u"v", 0);
    BGR_SetItem(graph, 1, 1, 5, u"A");
    BGR_SetItem(graph, 1, 2, -5, u"B");
    Canvas c(400, 300);
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);
    // Two prisms, one above the baseline and one below, meeting halfway.
    std::map<const BGRDrawnObject*, std::vector<const BGRPainterPart*>> prisms;
    for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
        if (part->owner->kind == kBGRClickedSeries && part->shape == BGRPainterPart::kPolygon)
            prisms[part->owner].push_back(part);
    ASSERT_EQ(prisms.size(), 2u);
    std::vector<int32_t> fronts;
    for (const auto& [owner, faces] : prisms) {
        const BGRPainterPart* front = faces.back();   // the front paints last
        EXPECT_EQ(front->fillPart, 0);
        int32_t lowest = INT32_MIN, highest = INT32_MAX;
        for (POINT q : front->points) lowest = std::max<int32_t>(lowest, q.y), highest = std::min<int32_t>(highest, q.y);
        fronts.push_back(lowest - highest);
    }
    EXPECT_GT(fronts[0], 10);
    EXPECT_GT(fronts[1], 10);

    // A line with an item alone between nulls: a short ribbon shows it.
    BGR_SetGraphType(graph, 16);
    BGR_SetItem(graph, 1, 3, 2, u"C");
    BGR_SetItem(graph, 1, 4, 3, u"D");
    BGR_SetItemNull(graph, 1, 3);
    BGR_SetItem(graph, 1, 5, 4, u"E");
    BGR_SetItemNull(graph, 1, 4);
    graph->MarkChanged();
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);
    std::map<int32_t, int32_t> ribbons;
    for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
        if (part->owner->kind == kBGRClickedItem && part->shape == BGRPainterPart::kPolygon)
            ++ribbons[part->owner->item];
    EXPECT_EQ(ribbons, (std::map<int32_t, int32_t>{{2, 1}, {5, 1}}));
    BGR_DestroyGraph(graph);
    zvshrHeapDestroy(heap);
}

} // namespace

namespace {

TEST(Graph3DLines, A3DPieStandsItsSlicesInDepthWithTheirLabels) {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    BGR_SetGraphType(graph, 14);
    BGR_CreateSeries(graph, u"v", 0);
    BGR_SetItem(graph, 1, 1, 1, u"A");
    BGR_SetItem(graph, 1, 2, 1, u"B");
    BGR_SetItem(graph, 1, 3, 2, u"C");
    Canvas c(400, 300);
    ASSERT_EQ(BGR_ShowGraph(graph, c.dc, 0, 0, 400, 300), 0);
    std::map<int32_t, std::vector<const BGRPainterPart*>> slices;
    std::vector<std::u16string> labels;
    for (const BGRPainterPart* part : BGRDrawingOf(graph).Order()) {
        if (part->owner->kind != kBGRClickedItem) continue;
        if (part->shape == BGRPainterPart::kPolygon) slices[part->owner->item].push_back(part);
        if (part->shape == BGRPainterPart::kText) labels.push_back(part->words);
    }
    EXPECT_EQ(labels, (std::vector<std::u16string>{u"25.00%", u"25.00%", u"50.00%"}));
    ASSERT_EQ(slices.size(), 3u);
    // Each slice shows its sector in the cycle colour and some of its side in the
    // colour halved, but never its back: seen from above, the sector behind is turned away.
    const COLORREF colours[] = {kRed, RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int32_t j = 1; j <= 3; ++j) {
        const BGRPainterPart* front = slices[j].back();
        EXPECT_EQ(front->fill, colours[j - 1]) << j;
        size_t sides = 0;
        for (const BGRPainterPart* face : slices[j]) {
            if (face == front) continue;
            ++sides;
            EXPECT_NE(face->depthKey, front->depthKey + 2) << j;
        }
        EXPECT_GT(sides, 0u) << j;
    }
    BGR_DestroyGraph(graph);
    zvshrHeapDestroy(heap);
}

} // namespace
