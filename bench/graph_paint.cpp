/*
 * Speed of the graph paint pass: a 600 x 400 column graph of 5 series and 12
 * categories with its legend and tick labels painted 1,000 times straight into a
 * memory DC, beside the same rectangles, lines and texts drawn there directly
 * (FillRect, LineTo, TextOutW) in the same run; "x_direct" is how many times the
 * direct drawing's time the pass takes, aim 4. A line graph of one series of 10,000
 * points (no symbols) painted the same way beside one Polyline of its points; aim 3.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "bgr_graph.h"
#include "graph/draw/drawing.h"
#include "host/shr/heap.h"
#include "platform/gdi.h"
#include "platform/text.h"

namespace {

// Paints a column graph and a line graph repeatedly into a memory bitmap and compares each with
// bare GDI calls that draw comparable shapes. The direct benchmarks paint their graph once, take
// the resulting parts from its drawing, and time drawing those alone. They leave their best time
// in a global, from which the paint-pass benchmarks registered after them work out their ratio.
// Both sides of a pair repeat the work equally often per iteration, so the times divide directly.
constexpr int kWidth = 600, kHeight = 400, kPaints = 1000;

struct Picture {
    Picture() {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        // Made from the screen's DC on purpose: a new memory DC holds a monochrome bitmap, and a
        // bitmap compatible with it would be monochrome too.
        bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
    }
    ~Picture() {
        // A bitmap cannot be deleted while it is selected into a DC, so the old one is put back
        // first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// The heap is declared before the graph because the graph's initialiser uses it; both exist when
// the constructor body fills in the data.
struct ColumnGraph {
    ColumnGraph() {
        for (int s = 1; s <= 5; ++s) {
            BGR_CreateSeries(graph, (u"Series " + std::u16string(1, char16_t(u'0' + s))).c_str(), 0);
            // Series and categories are numbered from 1. Series 2, category 3 gets 200 + 111 = 311
            // under the name "MC"; the values run from 137 to 944.
            for (int k = 1; k <= 12; ++k)
                BGR_SetItem(graph, s, k, 100.0 * s + 37.0 * k, (u"M" + std::u16string(1, char16_t(u'A' + k - 1))).c_str());
        }
        BGR_SetLegend(graph, 4);
        BGR_SetTitle(graph, u"Orders");
    }
    ~ColumnGraph() {
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, kWidth, kHeight);
};

// Stays 0 until ColumnsDirect has run. When that benchmark is filtered out, the paint pass leaves
// its ratio out instead of dividing by zero.
double directSeconds = 0;

// The parts one pass draws, drawn with the plain calls.
void drawDirectly(HDC dc, const BGRDrawing& drawing) {
    // One brush serves all the rectangles, so the reference pays for no brush change between
    // parts.
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    for (const BGRPainterPart* part : drawing.Order()) {
        switch (part->shape) {
        case BGRPainterPart::kPolygon: {
            // Takes points 0 and 2 as opposite corners, which suits upright rectangles; a polygon
            // of another form would not be drawn true to its shape.
            RECT r{part->points[0].x, part->points[0].y, part->points[2].x, part->points[2].y};
            FillRect(dc, &r, brush);
            break;
        }
        case BGRPainterPart::kPolyline:
            // Draws the first segment only, which is enough for straight lines of two points.
            MoveToEx(dc, part->points[0].x, part->points[0].y, nullptr);
            LineTo(dc, part->points[1].x, part->points[1].y);
            break;
        case BGRPainterPart::kText:
            // Uses whatever font and colours the DC has; choosing them is not part of the
            // reference.
            TextOutW(dc, part->anchor.x, part->anchor.y, part->words.c_str(), int(part->words.size()));
            break;
        case BGRPainterPart::kSymbol: break;   // a column graph has none
        }
    }
    DeleteObject(brush);
}

void ColumnsDirect(benchmark::State& state) {
    ColumnGraph columns;
    Picture picture;
    // This untimed paint comes before the drawing is read, so that its parts are there for
    // drawDirectly to walk. The reference below belongs to the graph and is good only while
    // columns lives.
    BGR_ShowGraphDirect(columns.graph, picture.dc, picture.dc, 0, 0, kWidth, kHeight);
    const BGRDrawing& drawing = BGRDrawingOf(columns.graph);
    directSeconds = bench::bestIterationSeconds(state, [&] {
        for (int i = 0; i < kPaints; ++i) drawDirectly(picture.dc, drawing);
    });
}
BENCHMARK(ColumnsDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void ColumnsPaintPass(benchmark::State& state) {
    ColumnGraph columns;
    Picture picture;
    const double best = bench::bestIterationSeconds(state, [&] {
        for (int i = 0; i < kPaints; ++i)
            BGR_ShowGraphDirect(columns.graph, picture.dc, picture.dc, 0, 0, kWidth, kHeight);
    });
    // 5 series of 12 categories make 60 columns, so fewer parts means the pass did not draw the
    // whole graph and its time is worthless.
    if (BGRDrawingOf(columns.graph).Order().size() < 60) std::abort();
    if (directSeconds > 0) state.counters["x_direct"] = best / directSeconds;
}
BENCHMARK(ColumnsPaintPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kLinePoints = 10'000, kLinePaints = 20;

struct LineGraph {
    LineGraph() {
        BGR_SetGraphType(graph, 11);
        BGR_CreateSeries(graph, u"v", 0);
        BGR_SetSeriesBitmapEnum(graph, 1, 0);
        for (int k = 1; k <= kLinePoints; ++k) {
            // Adding 100000 gives names from 100001 to 110000: all distinct, all six characters
            // long, and in the same order as text and as numbers.
            const std::string name = std::to_string(100000 + k);
            const std::u16string category(name.begin(), name.end());
            // Scatters the values between 500 and 899.6 in a pattern that repeats every 1,000
            // points; k = 1 gives 500 + 400 * 0.919 = 867.6.
            BGR_SetItem(graph, 1, k, 500 + 400 * ((k * 7919) % 1000) / 1000.0, category.c_str());
        }
    }
    ~LineGraph() {
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, kWidth, kHeight);
};

double polylineSeconds = 0;

void LinePolyline(benchmark::State& state) {
    LineGraph line;
    Picture picture;
    BGR_ShowGraphDirect(line.graph, picture.dc, picture.dc, 0, 0, kWidth, kHeight);
    std::vector<POINT> points;
    for (const BGRPainterPart* part : BGRDrawingOf(line.graph).Order())
        if (part->owner->kind == 1 && part->shape == BGRPainterPart::kPolyline) points = part->points;
    if (points.size() != size_t(kLinePoints)) std::abort();
    polylineSeconds = bench::bestIterationSeconds(state, [&] {
        // One call draws the whole line with the DC's current pen, the least GDI work for these
        // points.
        for (int i = 0; i < kLinePaints; ++i) Polyline(picture.dc, points.data(), int(points.size()));
    });
}
BENCHMARK(LinePolyline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void LinePaintPass(benchmark::State& state) {
    LineGraph line;
    Picture picture;
    const double best = bench::bestIterationSeconds(state, [&] {
        for (int i = 0; i < kLinePaints; ++i)
            BGR_ShowGraphDirect(line.graph, picture.dc, picture.dc, 0, 0, kWidth, kHeight);
    });
    // The same guard as for the columns: no ratio unless LinePolyline ran earlier in this process.
    if (polylineSeconds > 0) state.counters["x_polyline"] = best / polylineSeconds;
}
BENCHMARK(LinePaintPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
