/*
 * One paint pass of a graph: the state its steps share (the graph, the two device
 * contexts, the drawing it leaves, the layout and the scale steps) and the steps
 * themselves, each in a file of its own.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "graph/draw/bar_metrics.h"
#include "graph/draw/drawing.h"
#include "graph/draw/layout.h"
#include "platform/win32_types.h"

class BGRAxis;
class BGRItem;
class BGRText;
class BGRValue;

struct BGRAxisLabels;

struct BGRPass {
    BGRGraph* graph;
    HDC reference;   // measures
    HDC target;      // receives the drawing
    BGRDrawing* drawing;
    BGRLayout& layout;
    int32_t sx = 0, sy = 0;
    // The tick labels measured for the layout, drawn by the axes of the same pass.
    std::vector<std::pair<BGRAxis*, std::shared_ptr<BGRAxisLabels>>> measuredLabels;
};

// What a line drawer draws: the ordinary series of a line graph, the overlay series
// of an area or column graph (over the centres of the clusters in a column graph),
// or the overlay series of a bar graph, running up the plot with the values along x.
enum class BGRLineMode { kOrdinary, kOverlay, kBarOverlay };

// The pass: background, title, axes and data into the target (graph pixels at the
// target's origin). Answers 0; a layout without room draws no data.
int32_t BGRPaintGraph(BGRGraph* graph, HDC reference, HDC target);

// Lays out the ten areas: 0 with room for the plot, kBGRNoRoom without, -1 for a
// legend position outside 0 to 4.
int32_t BGRLayoutGraph(BGRPass& pass);

// The texts a pass shows of a text object: empty for the "(None)" placeholder.
std::u16string BGRShownText(const char16_t* text);
// The text shown for the title (text index 1) or an axis title (2 to 4): its display
// expression's label in the expression report's row, the stored text as it is when
// there is no report; empty when the stored text is empty or "(None)".
std::u16string BGRShownLabel(BGRGraph* graph, int32_t textIndex);
// Measures `text` in `object`'s font; shrinks an autosized font one step at a time
// toward 4 while the width exceeds `room`, stopping at the first height that fits.
void BGRMeasureText(HDC dc, BGRText* object, const std::u16string& text, int32_t* width, int32_t* height);
void BGRShrinkToWidth(HDC dc, BGRText* object, const std::u16string& text, int32_t room);

// The tick labels of an axis in order with their values (numbers of a numeric
// axis, category positions 1 to n of a category axis, series positions of the
// series axis), and the widest and tallest of them as they stand turned.
struct BGRAxisLabels {
    std::vector<std::u16string> texts;
    std::vector<double> values;
    int32_t widest = 0, tallest = 0;
};
// Measured once per pass and axis; the labels stay with the pass.
const BGRAxisLabels& BGRMeasureAxisLabels(BGRPass& pass, BGRAxis* axis);
// Whether the axis is drawn as a category axis (a label per category).
bool BGRIsCategoryAxis(BGRGraph* graph, BGRAxis* axis);

// The title in its area, a drawn text of clicked kind 4 that replaces the one before.
BGRDrawnObject* BGRPlaceTitle(BGRPass& pass);
// Draws the title again on the cached picture of a painted graph, over its area
// filled with the graph's background; nothing without a picture.
void BGRRedrawTitle(BGRGraph* graph);

// The legend: whether the graph shows one (a position, and two series or a pie with
// categories), its widest and tallest entry text, and its drawing (0 drawn, 1 no
// position, 2 a pie without categories, 3 fewer than two series).
bool BGRLegendShown(BGRGraph* graph);
void BGRMeasureLegend(BGRPass& pass, int32_t* width, int32_t* height);
int32_t BGRPaintLegend(BGRPass& pass);

// The titles of the horizontal and vertical axes in their areas (3 and 4) and, in
// 3D, of the series axis (5), following the turned box.
void BGRPlaceAxisTitles(BGRPass& pass);

// A point of a 3D graph's box: x right, y down, z into the screen.
struct BGRPoint3 {
    double x, y, z;
};
class BGRFillStyle;
// A face over its corners (counter-clockwise seen from its outside), projected;
// with `cull` a face turned away from the viewer is left out (null).
BGRPainterPart* BGRAddFace(BGRPass& pass, BGRDrawnObject* owner, BGRFillStyle* style, int32_t fillPart,
                           const std::vector<BGRPoint3>& corners, int32_t key, bool cull);
// A box of six faces standing on (x, y) at depth z, w wide, h high and d deep; its
// faces' depth keys offset from `key` (front 0, top 1, right 2, left 3, bottom 4,
// back 5).
void BGRAddBox(BGRPass& pass, BGRDrawnObject* owner, BGRFillStyle* style, double x, double y, double z, double w,
               double h, double d, int32_t key);
// An outline (graph pixels, not closed) extruded from depth z to z + t: its back,
// one side face per edge and its front, keyed key + 2, key + 1 and key.
void BGRAddPrism(BGRPass& pass, BGRDrawnObject* owner, BGRFillStyle* style, std::vector<POINT> outline, double z,
                 double t, int32_t key);
// A straight line between two points of a 3D graph's box, projected, drawn with
// the pen of `style` in the style word `lineStyle`; a hidden one is hit but never
// painted.
BGRPainterPart* BGRAddLine3D(BGRPass& pass, BGRDrawnObject* owner, BGRFillStyle* style, int32_t lineStyle,
                             const BGRPoint3& from, const BGRPoint3& to, int32_t key, bool hidden = false);
// The depth length a 3D graph spreads its series over (bar graphs take the whole
// plot width times the depth, the others two pixels less), and the front depth of
// series s of m, the last at the back and each earlier one a step nearer.
double BGRSeriesDepthLength(BGRPass& pass);
int32_t BGRSeriesFront(const BGRSeriesDepths& depths, int32_t s, int32_t m);
// The series axis of a 3D graph: its line along the depth at the foot of the side
// wall, its tics and the series names along the other floor edge; and the depth
// grid, a line across the floor and up the side wall at each series.
void BGRDrawSeriesAxis(BGRPass& pass);
void BGRDrawDepthGrid(BGRPass& pass);
// The two view tests of a 3D graph: its box's back does not project above its front
// and the elevation is negative; its back does not project right of its front and
// the rotation is positive.
bool BGRSeenFromBelow(BGRPass& pass);
bool BGRBackToTheLeft(BGRPass& pass);
// The back wall, the floor and the side wall of a 3D graph, before its data.
void BGRDrawBacks(BGRPass& pass);
// The 3D line drawer (ribbons between neighbouring items of the series the mode
// takes): 0, 1 without categories;
// the 3D area drawer (each run of items a prism down to the baseline, split where
// the values change sign): 0, -1 without categories, -2 without series.
int32_t BGRDrawLines3D(BGRPass& pass, BGRLineMode mode);
int32_t BGRDrawAreas3D(BGRPass& pass);
// The 3D column and bar drawers: 0, -1 without categories, -2 without series.
int32_t BGRDrawColumns3D(BGRPass& pass);
int32_t BGRDrawBars3D(BGRPass& pass);
// Moves the strips of a 3D graph by the view tests: the horizontal ones to the top
// seen from below, the vertical ones to the right with the back to the left.
void BGRMoveStrips3D(BGRPass& pass);

// The horizontal and vertical axes of a flat graph: lines, tics, grid and labels.
void BGRDrawAxes(BGRPass& pass);
// The drawers of flat bars and columns: 0, -1 without categories, -2 without series.
int32_t BGRDrawColumns(BGRPass& pass);
int32_t BGRDrawBars(BGRPass& pass);
// Flat lines of the series the mode takes: 0, or 1 without categories; the x of
// category position j of n along the plot.
int32_t BGRDrawLines(BGRPass& pass, BGRLineMode mode = BGRLineMode::kOrdinary);
int32_t BGRLineX(BGRPass& pass, int32_t j, int32_t n);
// The point of item j of n with `value` in a line of the mode, and the distance
// from one category position to the next.
POINT BGRLinePoint(BGRPass& pass, BGRLineMode mode, int32_t j, int32_t n, BGRValue* value);
double BGRLineStep(BGRPass& pass, BGRLineMode mode, int32_t n);
// Whether a series belongs to the lines of the mode.
bool BGRLineTakes(BGRLineMode mode, const BGRSeries* series);
// The overlay series of the graph's type, after its data: lines over an area or
// column graph, lines up a bar graph; flat or 3D.
void BGRDrawOverlays(BGRPass& pass);
// The pixel of a value between the two ends p1 and p2 of an axis.
int32_t BGRValuePixel(BGRAxis* axis, BGRValue* value, int32_t p1, int32_t p2);
// Whether the drawers draw an item: there, not null, with a value.
bool BGRItemDrawn(const BGRItem* item);
// The value areas fill down (or up) to: 0 when the axis holds it, else its end nearer 0.
double BGRAreaBaseline(const BGRAxis* axis);
// Flat areas: each ordinary series filled between its line and the baseline (0, or
// the axis end nearer 0 when the axis does not hold it); 0, -1 without categories.
int32_t BGRDrawAreas(BGRPass& pass);
// Scatter: each item at its x and y value, joined in position order; 0.
int32_t BGRDrawScatter(BGRPass& pass);
// The flat pie: 0, 1 without series. The pie labels' widest and tallest, each
// series' label with several series, else each item's.
void BGRMeasurePieLabels(BGRPass& pass, int32_t* width, int32_t* height);
int32_t BGRDrawPie(BGRPass& pass);
// The 3D pie: 0, 1 without series.
int32_t BGRDrawPie3D(BGRPass& pass);
// The stacked drawers: each category's positive items piled up from the baseline,
// its negative ones down from it (none on a logarithmic axis); 0, or -1 without
// categories.
int32_t BGRDrawStackedColumns(BGRPass& pass);
int32_t BGRDrawStackedBars(BGRPass& pass);
