// Overlay series: lines over the clusters of a column graph, along the categories
// of an area graph, up the clusters of a bar graph, and in 3D ribbons in front of
// the data; an overlay takes no place among the bars, and leads the legend with
// its symbol or line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bgr_graph.h"
#include "graph/draw/drawing.h"
#include "graph/engine/graph.h"
#include "host/shr/heap.h"
#include "tests/graph/graph_canvas.h"

namespace {

using graphtest::Canvas;

constexpr COLORREF kRed = RGB(255, 0, 0);

RECT boundsOf(const std::vector<POINT>& points) {
    RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (POINT q : points) {
        r.left = std::min<LONG>(r.left, q.x), r.right = std::max<LONG>(r.right, q.x);
        r.top = std::min<LONG>(r.top, q.y), r.bottom = std::max<LONG>(r.bottom, q.y);
    }
    return r;
}

// Series 1 "Target" (the overlay, 120 at every month) ahead of series 2 "v", fixture
// C's 250, 150, 200, 130, 100 over A to E, in a 400 x 300 graph.
struct Overlay : ::testing::Test {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    Canvas canvas{400, 300};
    static constexpr double kTarget = 120;
    void make(int32_t type) {
        BGR_SetGraphType(graph, type);
        BGR_CreateSeries(graph, u"Target", 0);
        BGR_CreateSeries(graph, u"v", 0);
        const char16_t* names[] = {u"A", u"B", u"C", u"D", u"E"};
        const double values[] = {250, 150, 200, 130, 100};
        for (int j = 0; j < 5; ++j) {
            BGR_SetItem(graph, 1, j + 1, kTarget, names[j]);
            BGR_SetItem(graph, 2, j + 1, values[j], names[j]);
        }
        ASSERT_EQ(BGR_SetSeriesOverlay(graph, 1, 1), 0);
        ASSERT_EQ(BGR_ShowGraph(graph, canvas.dc, 0, 0, 400, 300), 0);
    }
    ~Overlay() override {
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
    const BGRLayout& layout() { return BGRDrawingOf(graph).layout; }
    // The bar (front face) of each item of series 2 by item.
    std::vector<RECT> bars() {
        std::vector<RECT> found(6, RECT{0, 0, 0, 0});
        for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
            if (part->owner->kind == kBGRClickedItem && part->owner->series == graph->SeriesAt(2) &&
                part->shape == BGRPainterPart::kPolygon && part->fillPart == 0)
                found[part->owner->item] = boundsOf(part->points);
        return found;
    }
    // The overlay's line: its polyline in 2D.
    std::vector<POINT> overlayLine() {
        for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
            if (part->owner->kind == kBGRClickedSeries && part->owner->series == graph->SeriesAt(1) &&
                part->shape == BGRPainterPart::kPolyline)
                return part->points;
        return {};
    }
};

TEST_F(Overlay, AColumnGraphsOverlayRunsOverTheCentresOfItsBarsWhichKeepTheirPlaces) {
    make(6);
    const BGRLayout& a = layout();
    const int x1 = a.left[kBGRPlotArea], L = a.width[kBGRPlotArea];
    const int y1 = a.Bottom(kBGRPlotArea), y2 = a.top[kBGRPlotArea];
    // The bars stand where they stand without the overlay: one bar per cluster.
    const double width = std::floor(L / 11.0), e = (L - 5 * width) / 6;
    const std::vector<RECT> placed = bars();
    const std::vector<POINT> line = overlayLine();
    ASSERT_EQ(line.size(), 5u);
    const int height = y1 - int(std::lround((y1 - y2) * kTarget / 250));
    for (int j = 1; j <= 5; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(placed[j].left, int(x1 + e + (j - 1) * (width + e) + 0.5));
        EXPECT_NEAR(line[j - 1].x, (placed[j].left + placed[j].right) / 2.0, 1);
        EXPECT_NEAR(line[j - 1].y, height, 1);
    }
    // The line is painted over the bars (series 2, green) and the gaps, in the
    // overlay's red.
    for (int j = 1; j < 5; ++j) {
        const POINT from = line[j - 1], to = line[j];
        for (int x = from.x + 1; x < to.x; x += 3)
            EXPECT_EQ(canvas.at(x, from.y + (to.y - from.y) * (x - from.x) / (to.x - from.x)), kRed) << j << " " << x;
    }
    // Its marks are the overlay's items.
    int32_t kind = 0, series = 0, item = 0;
    BGR_GetClickedObject(graph, BGRPoint{line[2].x, line[2].y}, &kind, &series, &item);
    EXPECT_EQ(kind, kBGRClickedItem);
    EXPECT_EQ(series, 1);
    EXPECT_EQ(item, 3);
}

TEST_F(Overlay, ABarGraphsOverlayRunsUpItsClustersAndAnAreaGraphsAlongItsCategories) {
    make(1);
    const BGRLayout& a = layout();
    const std::vector<RECT> placed = bars();
    std::vector<POINT> line = overlayLine();
    ASSERT_EQ(line.size(), 5u);
    const int x = graph->valueAxis->ValueToPosition(a.left[kBGRPlotArea], a.Right(kBGRPlotArea), kTarget);
    for (int j = 1; j <= 5; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(line[j - 1].y, (placed[j].top + placed[j].bottom) / 2.0, 1);
        EXPECT_NEAR(line[j - 1].x, x, 1);
    }
    EXPECT_GT(line[0].y, line[4].y);   // from the bottom up

    // An area graph's overlay stands at the line positions: the first category on
    // the plot's left edge, the last on its right.
    BGR_DestroyGraph(graph);
    graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    make(0);
    line = overlayLine();
    ASSERT_EQ(line.size(), 5u);
    EXPECT_EQ(line.front().x, layout().left[kBGRPlotArea]);
    EXPECT_EQ(line.back().x, layout().Right(kBGRPlotArea));
}

TEST_F(Overlay, In3DTheOverlayIsARibbonInFrontOfTheData) {
    struct Case {
        int32_t type;
        const char* name;
    } cases[] = {{7, "3D columns"}, {2, "3D bars"}, {15, "3D areas"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BGR_DestroyGraph(graph);
        graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
        make(c.type);
        // Four ribbons joining the five targets, painted after every part of the
        // ordinary series; each target is found by a click.
        const std::vector<BGRPainterPart*>& order = BGRDrawingOf(graph).Order();
        size_t lastData = 0, firstRibbon = order.size();
        int32_t ribbons = 0, hits = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const BGRPainterPart* part = order[i];
            if (part->owner->series == graph->SeriesAt(2) && part->owner->kind == kBGRClickedItem &&
                part->shape == BGRPainterPart::kPolygon && !part->hidden)
                lastData = i;
            if (part->owner->series != graph->SeriesAt(1) || part->owner->kind != kBGRClickedItem) continue;
            if (part->hidden) {
                const POINT at = part->points[0];
                int32_t kind = 0, series = 0, item = 0;
                BGR_GetClickedObject(graph, BGRPoint{at.x, at.y}, &kind, &series, &item);
                EXPECT_EQ(kind, kBGRClickedItem);
                EXPECT_EQ(series, 1);
                EXPECT_EQ(item, part->owner->item);
                ++hits;
            } else if (part->shape == BGRPainterPart::kPolygon) {
                firstRibbon = std::min(firstRibbon, i);
                ++ribbons;
            }
        }
        EXPECT_EQ(ribbons, 4);
        EXPECT_EQ(hits, 5);
        EXPECT_GT(firstRibbon, lastData);
    }
}

} // namespace

namespace {

// The legend keys of a graph in entry order: the series named and the shape of its key.
struct Key {
    std::u16string name;
    BGRPainterPart::Shape shape;
    bool operator==(const Key& other) const { return name == other.name && shape == other.shape; }
};

std::vector<Key> legendKeys(BGRGraph* graph) {
    std::vector<Key> keys;
    std::vector<std::pair<int32_t, std::u16string>> names;   // by the left of each entry's text
    std::vector<std::pair<int32_t, BGRPainterPart::Shape>> shapes;
    for (const BGRPainterPart* part : BGRDrawingOf(graph).Order()) {
        if (part->owner->kind != kBGRClickedSeries) continue;
        if (part->shape == BGRPainterPart::kText && part->owner->subKind == kBGRClickedLegend)
            names.emplace_back(part->box.left, part->words);
        else if (part->shape == BGRPainterPart::kSymbol) shapes.emplace_back(part->box.left, part->shape);
        else if (part->owner->subKind == kBGRClickedLegend)
            shapes.emplace_back(part->points[0].x, part->shape);
    }
    std::sort(names.begin(), names.end());
    std::sort(shapes.begin(), shapes.end());
    for (size_t i = 0; i < names.size() && i < shapes.size(); ++i) keys.push_back({names[i].second, shapes[i].second});
    return keys;
}

TEST(OverlayLegend, OverlaysComeFirstWithTheirSymbolAndLinesShowTheirLineOrSymbol) {
    using Shape = BGRPainterPart::Shape;
    struct Case {
        int32_t type;
        int32_t overlay;   // the series made an overlay, 0 none
        int32_t plain;     // the series without a symbol, 0 none
        std::vector<Key> keys;
    } cases[] = {
        // A column graph: the overlay (the last series) first, with its symbol.
        {6, 3, 0, {{u"Target", Shape::kSymbol}, {u"North", Shape::kPolygon}, {u"South", Shape::kPolygon}}},
        // An overlay without a symbol shows its line.
        {6, 3, 3, {{u"Target", Shape::kPolyline}, {u"North", Shape::kPolygon}, {u"South", Shape::kPolygon}}},
        // A line graph in series order, each with its symbol, or its line without one.
        {11, 0, 2, {{u"North", Shape::kSymbol}, {u"South", Shape::kPolyline}, {u"Target", Shape::kSymbol}}},
        // A 3D line graph shows boxes.
        {16, 0, 0, {{u"North", Shape::kPolygon}, {u"South", Shape::kPolygon}, {u"Target", Shape::kPolygon}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZVHeap* heap = zvshrHeapCreate(0);
        BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
        BGR_SetGraphType(graph, c.type);
        const char16_t* names[] = {u"North", u"South", u"Target"};
        for (int s = 1; s <= 3; ++s) {
            BGR_CreateSeries(graph, names[s - 1], 0);
            for (int j = 1; j <= 3; ++j) BGR_SetItem(graph, s, j, 10.0 * s + j, j == 1 ? u"1" : j == 2 ? u"2" : u"3");
        }
        if (c.overlay) {
            ASSERT_EQ(BGR_SetSeriesOverlay(graph, c.overlay, 1), 0);
        }
        if (c.plain) {
            ASSERT_EQ(BGR_SetSeriesBitmapEnum(graph, c.plain, 0), 0);
        }
        BGR_SetLegend(graph, 4);
        Canvas canvas(400, 300);
        ASSERT_EQ(BGR_ShowGraph(graph, canvas.dc, 0, 0, 400, 300), 0);
        EXPECT_EQ(legendKeys(graph), c.keys);
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
}

} // namespace
