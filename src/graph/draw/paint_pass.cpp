/*
 * The paint pass of a graph (paint_pass.h): the axis ranges, the texts scaled to
 * the graph, the layout, the background and title, the axes and the drawer of the
 * graph's type with its overlay series, then the drawing painted in its order.
 */
#include "graph/draw/paint_pass.h"

#include <cmath>

#include "graph/engine/engine_state.h"
#include "graph/engine/expression_report.h"
#include "graph/engine/fill_select.h"
#include "graph/engine/graph.h"
#include "platform/gdi.h"

namespace {

void setAxisRanges(BGRGraph* g) {
    if (g->stacked) {
        // The sums of the stacks, always holding 0, as values of the axis's text.
        BGRText* text = g->valueAxis->axisText;
        BGRValue* low = g->Make<BGRNumberValue>(text, g->MostNegativeStack());
        BGRValue* high = g->Make<BGRNumberValue>(text, g->LargestPositiveStack());
        g->valueAxis->Scale(low, high);
        bgrDestroy(low);
        bgrDestroy(high);
    } else {
        g->valueAxis->Scale(g->valueAxis->scaleType ? g->SmallestNonNegativeValue() : g->SmallestValue(),
                            g->LargestValue());
    }
    g->categoryAxis->Scale(g->FirstCategory(), g->LastCategory());
}

void setHeight(BGRText* text, int32_t height) {
    if (text && text->autosize) text->Font().lfHeight = height;
}

// Every autosized text gets min(W, H) / 20, the title half as much again; the tic
// lengths follow the height.
void scaleTexts(BGRGraph* g) {
    const int32_t s = std::min(g->width, g->height) / 20;
    for (int32_t index = 0; index <= 9; ++index) setHeight(g->TextObject(index), s);
    setHeight(g->defaultText, s);
    setHeight(g->title->Text(), int32_t(1.5 * s));
    for (BGRAxis* axis : {g->seriesAxis, g->categoryAxis, g->valueAxis}) {
        axis->majorTicLength = g->height / 75;
        axis->minorTicLength = g->height / 150;
    }
}

void paintBackground(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    RECT all{0, 0, g->width, g->height};
    BGRDCState state{};
    BGRSelectFill(g->Style(), pass.reference, pass.target, &state, 1, nullptr);
    FillRect(pass.target, &all, static_cast<HBRUSH>(GetCurrentObject(pass.target, OBJ_BRUSH)));
    BGRRestoreFill(&state, pass.target);
    if (!g->border) return;
    BGRSelectFill(g->Style(), pass.reference, pass.target, &state, 0, nullptr);
    FrameRect(pass.target, &all, static_cast<HBRUSH>(GetCurrentObject(pass.target, OBJ_BRUSH)));
    BGRRestoreFill(&state, pass.target);
}

// The axis titles of a 3D graph grow with the projection's scale: (s + 2) / 3.
void scaleAxisTitles3D(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const double factor = (pass.drawing->projection.Scale() + 2) / 3;
    for (BGRAxis* axis : {g->seriesAxis, g->categoryAxis, g->valueAxis}) {
        BGRText* text = axis->label->Text();
        if (text && text->autosize) text->Font().lfHeight = int32_t(std::lround(text->Font().lfHeight * factor));
    }
}

void drawData(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    if (g->threeD) {
        // Columns and bars stand as boxes between their walls, lines as ribbons,
        // areas as prisms and pie slices as cylinder sectors.
        if (g->baseType == kBGRPie) {
            BGRDrawPie3D(pass);
            return;
        }
        BGRDrawBacks(pass);
        BGRPlaceAxisTitles(pass);
        switch (g->baseType) {
        case kBGRColumn: BGRDrawColumns3D(pass); break;
        case kBGRBar: BGRDrawBars3D(pass); break;
        case kBGRLine: BGRDrawLines3D(pass, BGRLineMode::kOrdinary); break;
        case kBGRArea: BGRDrawAreas3D(pass); break;
        default: break;
        }
        BGRDrawAxes(pass);
        BGRDrawOverlays(pass);
        return;
    }
    if (g->baseType == kBGRPie) {
        BGRDrawPie(pass);
        return;
    }
    BGRPlaceAxisTitles(pass);
    if (g->baseType == kBGRLine || g->baseType == kBGRScatter) {   // the axes go under the lines
        BGRDrawAxes(pass);
        g->baseType == kBGRLine ? BGRDrawLines(pass) : BGRDrawScatter(pass);
        return;
    }
    switch (g->baseType) {
    case kBGRArea: BGRDrawAreas(pass); break;
    case kBGRColumn: g->stacked ? BGRDrawStackedColumns(pass) : BGRDrawColumns(pass); break;
    case kBGRBar: g->stacked ? BGRDrawStackedBars(pass) : BGRDrawBars(pass); break;
    default: return;
    }
    BGRDrawAxes(pass);
    BGRDrawOverlays(pass);
}

} // namespace

int32_t BGRPaintGraph(BGRGraph* g, HDC reference, HDC target) {
    g->painted = 0;
    BGRDrawing& drawing = BGRDrawingOf(g);
    drawing.Clear();
    // The texts see this pass's data through an expression report made anew.
    BGRMakeExpressionAnchor(g, 0);
    BGRFillGraphColumns(g);
    BGRPass pass{g, reference, target, &drawing, drawing.layout, 0, 0, {}};
    pass.sx = int32_t(0.08 * g->width + 0.5);
    pass.sy = int32_t(0.08 * g->height + 0.5);
    setAxisRanges(g);
    scaleTexts(g);
    const int32_t code = BGRLayoutGraph(pass);
    // Set up for every graph, also after a layout without room.
    drawing.projection.Setup(g, pass.layout);
    if (code == 0 && g->threeD && g->baseType != kBGRPie) {
        BGRMoveStrips3D(pass);
        drawing.projection.Setup(g, pass.layout);   // around the moved plot
    }
    if (g->threeD && g->baseType != kBGRPie) scaleAxisTitles3D(pass);
    paintBackground(pass);
    BGRPlaceTitle(pass);
    BGRPaintLegend(pass);
    if (code == 0) drawData(pass);
    drawing.Paint(reference, target);
    g->painted = 1;
    BGRDestroyExpressionAnchor(g);
    return 0;
}
