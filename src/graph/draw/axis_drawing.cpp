/*
 * The axes of a graph (paint_pass.h): each axis's primary and secondary lines, its
 * tics at every label position, its grid lines, the origin line of a numeric axis
 * and its tick labels in their strip. Lines and labels are drawn objects of the
 * axis, so that they can be clicked. In 3D the lines and labels stand at the front
 * of the box and the grid lines across its back wall and along its floor or side
 * wall, projected; the strips may have moved to the top or the right; the series
 * axis is drawn first.
 */
#include <algorithm>
#include <cmath>

#include "graph/draw/bar_metrics.h"
#include "graph/draw/paint_pass.h"
#include "graph/engine/graph.h"
#include "platform/gdi.h"

namespace {

constexpr int32_t kAxisLineKey = 99999;
constexpr int32_t kNoLine = 5;

struct Plot {
    int32_t x1, x2, y1, y2;   // left, right, bottom, top
    bool top = false;         // 3D: the horizontal strips moved above the plot
    bool right = false;       // 3D: the vertical strips moved right of it
    int32_t back = 0;         // 3D: the back depth, where the grid lines run
};

// A point of the axes at the front of the box: projected in 3D, as it is in a flat
// graph.
POINT place(BGRPass& pass, POINT p) {
    if (!pass.graph->threeD) return p;
    return pass.drawing->projection.Project(p.x, p.y, 0);
}

void addLine(BGRPass& pass, BGRDrawnObject* owner, BGRAxis* axis, int32_t style, POINT a, POINT b, int32_t key) {
    BGRPainterPart* line = pass.drawing->AddPart(owner, BGRPainterPart::kPolyline, key);
    line->points = {place(pass, a), place(pass, b)};
    line->lineStyle = style;
    line->style = axis->Style();
}

// A grid line across the plot at p. In 3D it crosses the back wall and, when the
// axis has a frame, runs along the floor (an axis along x) or the side wall from
// the front to the back; these stand behind the data with the walls.
void addGridLine(BGRPass& pass, BGRDrawnObject* owner, BGRAxis* axis, bool alongX, const Plot& plot, int32_t p) {
    const int32_t style = axis->majorGridLine;
    if (!pass.graph->threeD) {
        if (alongX) addLine(pass, owner, axis, style, {p, plot.y1}, {p, plot.y2}, kBGRNoDepthKey);
        else addLine(pass, owner, axis, style, {plot.x1, p}, {plot.x2, p}, kBGRNoDepthKey);
        return;
    }
    const double back = plot.back, at = p;
    const double floorY = plot.top ? plot.y2 : plot.y1, wallX = plot.right ? plot.x2 : plot.x1;
    if (alongX) {
        BGRAddLine3D(pass, owner, axis->Style(), style, {at, double(plot.y1), back}, {at, double(plot.y2), back},
                     kAxisLineKey);
        if (axis->frame != kNoLine)
            BGRAddLine3D(pass, owner, axis->Style(), style, {at, floorY, 0}, {at, floorY, back}, kAxisLineKey);
    } else {
        BGRAddLine3D(pass, owner, axis->Style(), style, {double(plot.x1), at, back}, {double(plot.x2), at, back},
                     kAxisLineKey);
        if (axis->frame != kNoLine)
            BGRAddLine3D(pass, owner, axis->Style(), style, {wallX, at, 0}, {wallX, at, back}, kAxisLineKey);
    }
}

// The positions of an axis's labels along it, in pixels: category axes at the
// centres of the bar clusters (bar and column graphs) or spread over the length,
// numeric axes at their values.
std::vector<double> labelPositions(BGRPass& pass, BGRAxis* axis, const BGRAxisLabels& labels, bool alongX,
                                   const Plot& plot, double* step) {
    BGRGraph* g = pass.graph;
    std::vector<double> at;
    const int32_t n = int32_t(labels.values.size());
    *step = 0;
    if (BGRIsCategoryAxis(g, axis)) {
        const int32_t length = alongX ? plot.x2 - plot.x1 : plot.y1 - plot.y2;
        if (g->baseType == kBGRColumn || g->baseType == kBGRBar) {
            const BGRBarMetrics m = BGRComputeBarMetrics(g, length);
            *step = m.pitch;
            for (int32_t k = 0; k < n; ++k) {
                const double along = m.gap + m.cluster / 2.0 + k * m.pitch;
                at.push_back(alongX ? plot.x1 + along : plot.y1 - along);
            }
        } else {
            *step = n > 1 ? double(length) / (n - 1) : length;
            for (int32_t k = 0; k < n; ++k) {
                const double along = n > 1 ? k * *step : length / 2.0;
                at.push_back(alongX ? plot.x1 + along : plot.y1 - along);
            }
        }
        return at;
    }
    for (double v : labels.values)
        at.push_back(alongX ? axis->ValueToPositionExact(plot.x1, plot.x2, v)
                            : axis->ValueToPositionExact(plot.y1, plot.y2, v));
    if (at.size() > 1) *step = std::fabs(at[1] - at[0]);
    return at;
}

// The drawn object of a label: a category, a series name or a tick value.
BGRDrawnObject* labelOwner(BGRPass& pass, BGRAxis* axis, int32_t number) {
    BGRGraph* g = pass.graph;
    const int32_t axisKind = axis->ClickedKind();
    if (!BGRIsCategoryAxis(g, axis)) return pass.drawing->AddObject(axisKind, axisKind);
    BGRDrawnObject* owner = pass.drawing->AddObject(kBGRClickedCategory, axisKind);
    owner->item = number;
    return owner;
}

// A turned tick label: aligned by its rotation, shifted along the axis when it lies
// on its side, and drawn only inside the slanted slot of its strip.
void placeRotated(BGRPass& pass, BGRPainterPart* text, int32_t e, bool alongX, const Plot& plot, int32_t p,
                  int32_t S, int32_t t, const BGRAxisLabels& labels) {
    const BGRLayout& a = pass.layout;
    const int32_t D = alongX ? a.height[kBGRHorizontalTickArea] : a.width[kBGRVerticalTickArea];
    double m = std::tan(e * 0.001745328888888889);
    if (e == 450) m = 1.0;
    if (e == 3150) m = -1.0;
    const int32_t k = e % 900 == 0 || std::fabs(m) < 0.0001 ? 0 : int32_t(std::trunc(D * m));
    enum { kLeft = 0, kCentre = 1, kRight = 2, kTop = 0, kBottom = 1, kBaseline = 2 };
    if (alongX) {
        const bool above = plot.top;
        int32_t shift = 0;
        if (e == 900) {
            text->horizontal = above ? kLeft : kRight;
            text->vertical = kTop;
            shift = labels.widest / 2;
        } else if (e == 2700) {
            text->horizontal = above ? kRight : kLeft;
            text->vertical = kTop;
            shift = -labels.widest / 2;
        } else if (e < 1800) {
            text->horizontal = above ? kLeft : kRight;
            text->vertical = e > 450 ? kBaseline : above ? kBottom : kTop;
        } else {
            text->horizontal = above ? kRight : kLeft;
            text->vertical = e < 3150 ? kBaseline : above ? kBottom : kTop;
        }
        const int32_t y = above ? plot.y2 - t : plot.y1 + t;
        text->anchor = {p - shift, y};
        const int32_t offset = text->horizontal == kCentre || e == 900 || e == 2700 ? -S / 2
                               : text->horizontal == kRight                         ? 0
                                                                                    : -S;
        const int32_t yt = above ? y - D : y;
        if (above)
            text->clip = {{p + offset + k, yt}, {p + offset + k + S, yt}, {p + offset + S, yt + D}, {p + offset, yt + D},
                          {p + offset + k, yt}};
        else
            text->clip = {{p + offset, yt}, {p + offset + S, yt}, {p + offset + S - k, yt + D}, {p + offset - k, yt + D},
                          {p + offset, yt}};
        return;
    }
    const bool right = plot.right;
    if (e == 900) {
        text->horizontal = kCentre;
        text->vertical = right ? kTop : kBottom;
    } else if (e == 2700) {
        text->horizontal = kCentre;
        text->vertical = right ? kBottom : kTop;
    } else if (e < 1800) {
        text->horizontal = right ? kLeft : kRight;
        text->vertical = e > 450 ? kBaseline : right ? kTop : kBottom;
    } else {
        text->horizontal = right ? kLeft : kRight;
        text->vertical = e < 3150 ? kBaseline : right ? kBottom : kTop;
    }
    const int32_t x = right ? plot.x2 + t : plot.x1 - t;
    text->anchor = {x, p};
    const int32_t c = e == 900 || e == 2700 ? S / 2 : text->vertical == kBottom ? S : 0;
    const int32_t xl = right ? x : a.left[kBGRVerticalTickArea];
    if (right)
        text->clip = {{xl, p - c}, {xl + D, p - c - k}, {xl + D, p - c - k + S}, {xl, p - c + S}, {xl, p - c}};
    else
        text->clip = {{xl, p - c + k}, {xl + D, p - c}, {xl + D, p - c + S}, {xl, p - c + S + k}, {xl, p - c + k}};
}

// Draws one axis along x (at the bottom) or along y (at the left).
void drawAxis(BGRPass& pass, BGRAxis* axis, bool alongX, const Plot& plot) {
    if (axis->primaryLine == kNoLine) return;
    BGRGraph* g = pass.graph;
    BGRLayout& a = pass.layout;
    BGRDrawnObject* lines = pass.drawing->AddObject(axis->ClickedKind(), axis->ClickedKind());
    // The sides the axis lines stand on, and the far ones of the secondary lines.
    const int32_t lineY = plot.top ? plot.y2 : plot.y1, farY = plot.top ? plot.y1 : plot.y2;
    const int32_t lineX = plot.right ? plot.x2 : plot.x1, farX = plot.right ? plot.x1 : plot.x2;
    if (alongX) {
        addLine(pass, lines, axis, axis->primaryLine, {plot.x1, lineY}, {plot.x2, lineY}, kAxisLineKey);
        if (axis->secondaryLine != kNoLine)
            addLine(pass, lines, axis, axis->secondaryLine, {plot.x1, farY}, {plot.x2, farY}, kAxisLineKey);
    } else {
        addLine(pass, lines, axis, axis->primaryLine, {lineX, plot.y1}, {lineX, plot.y2}, kAxisLineKey);
        if (axis->secondaryLine != kNoLine)
            addLine(pass, lines, axis, axis->secondaryLine, {farX, plot.y1}, {farX, plot.y2}, kAxisLineKey);
    }

    const BGRAxisLabels& labels = BGRMeasureAxisLabels(pass, axis);
    double step = 0;
    const std::vector<double> at = labelPositions(pass, axis, labels, alongX, plot, &step);
    // Every N-th label; a count below 1 labels every position.
    const int32_t every = axis->labelEveryN < 1 ? 1 : axis->labelEveryN;
    const int32_t t = (3 * axis->majorTicLength) / 2;
    const int32_t rounded = int32_t((g->threeD ? step * pass.drawing->projection.Scale() : step) + 0.5);
    const int32_t extent = alongX ? labels.widest : labels.tallest;
    const int32_t e = BGRNormaliseRotation(axis->axisText->Font().lfEscapement);
    // A label turned to a slant takes its whole slot; upright or on its side no more
    // than its extent.
    const int32_t slot = (e % 900 == 0 ? (rounded > 0 ? std::min(rounded, extent) : extent) : rounded) * every;
    const bool categories = BGRIsCategoryAxis(g, axis);

    for (size_t i = 0; i < at.size(); ++i) {
        const bool labelled = i % size_t(every) == 0;
        const int32_t p = int32_t(std::lround(at[i]));
        if (labelled || !categories) {
            int32_t from = 0, to = 0;
            if (alongX) {
                BGRAxis::TicExtent(axis->majorTic, axis->majorTicLength, lineY, plot.top ? -1 : 1, &from, &to);
                if (from != to) addLine(pass, lines, axis, 0, {p, from}, {p, to}, kAxisLineKey);
            } else {
                BGRAxis::TicExtent(axis->majorTic, axis->majorTicLength, lineX, plot.right ? 1 : -1, &from, &to);
                if (from != to) addLine(pass, lines, axis, 0, {from, p}, {to, p}, kAxisLineKey);
            }
        }
        if (axis->majorGridLine != kNoLine && !categories) addGridLine(pass, lines, axis, alongX, plot, p);
        if (!labelled || labels.texts[i].empty()) continue;
        BGRDrawnObject* owner = labelOwner(pass, axis, int32_t(i) + 1);
        BGRPainterPart* text = pass.drawing->AddPart(owner, BGRPainterPart::kText, kAxisLineKey);
        text->text = axis->axisText;
        text->words = labels.texts[i];
        if (e != 0) {
            placeRotated(pass, text, e, alongX, plot, p, slot, t, labels);
        } else if (alongX && plot.top) {
            text->horizontal = 1;
            text->vertical = 1;
            text->anchor = {p, plot.y2 - t};
            text->box = {p - slot / 2, plot.y2 - t - a.height[kBGRHorizontalTickArea], p - slot / 2 + slot, plot.y2 - t};
        } else if (alongX) {
            text->horizontal = 1;
            text->vertical = 0;
            text->anchor = {p, plot.y1 + t};
            text->box = {p - slot / 2, plot.y1 + t, p - slot / 2 + slot, plot.y1 + t + a.height[kBGRHorizontalTickArea]};
        } else if (plot.right) {
            text->horizontal = 0;
            text->vertical = 0;
            text->anchor = {plot.x2 + t, p - labels.tallest / 2};
            text->box = {plot.x2 + t, p - labels.tallest / 2, plot.x2 + t + a.width[kBGRVerticalTickArea],
                         p - labels.tallest / 2 + slot};
        } else {
            text->horizontal = 2;
            text->vertical = 0;
            text->anchor = {plot.x1 - t, p - labels.tallest / 2};
            const int32_t left = a.left[kBGRVerticalTickArea];
            text->box = {left, p - labels.tallest / 2, plot.x1 - t, p - labels.tallest / 2 + slot};
        }
        // In 3D the label moves with its projected anchor.
        const POINT moved = place(pass, text->anchor);
        OffsetRect(&text->box, moved.x - text->anchor.x, moved.y - text->anchor.y);
        for (POINT& corner : text->clip) corner.x += moved.x - text->anchor.x, corner.y += moved.y - text->anchor.y;
        text->anchor = moved;
    }

    // Minor tics between the major ones of a numeric axis: at the minor step, or on a
    // log10 axis at 2 to 9 of each decade.
    if (!categories && axis->minorTic != 0 && axis->minorDivisions >= 1 && at.size() >= 2) {
        auto minorTic = [&](int32_t q) {
            int32_t from = 0, to = 0;
            if (alongX) {
                BGRAxis::TicExtent(axis->minorTic, axis->minorTicLength, lineY, plot.top ? -1 : 1, &from, &to);
                if (from != to) addLine(pass, lines, axis, 0, {q, from}, {q, to}, kAxisLineKey);
            } else {
                BGRAxis::TicExtent(axis->minorTic, axis->minorTicLength, lineX, plot.right ? 1 : -1, &from, &to);
                if (from != to) addLine(pass, lines, axis, 0, {from, q}, {to, q}, kAxisLineKey);
            }
        };
        for (size_t i = 0; i + 1 < at.size(); ++i) {
            const int32_t p1 = int32_t(std::lround(at[i])), p2 = int32_t(std::lround(at[i + 1]));
            if (axis->scaleType == 1) {
                for (int32_t k = 2; k <= 9; ++k) minorTic(BGRAxis::LogMinorPosition(p1, p2, k));
            } else {
                for (int32_t k = 1; k < axis->minorDivisions; ++k)
                    minorTic(int32_t(std::lround(at[i] + (at[i + 1] - at[i]) * k / axis->minorDivisions)));
            }
        }
    }

    // The origin line of a numeric axis whose range holds 0 strictly inside.
    if (!categories && axis->originLine != kNoLine && axis->dataType == kBGRNumber && axis->minimum < 0 &&
        axis->maximum > 0) {
        if (alongX) {
            const int32_t p = axis->ValueToPosition(plot.x1, plot.x2, 0);
            addLine(pass, lines, axis, axis->originLine, {p, plot.y1}, {p, plot.y2}, -1);
        } else {
            const int32_t p = axis->ValueToPosition(plot.y1, plot.y2, 0);
            addLine(pass, lines, axis, axis->originLine, {plot.x1, p}, {plot.x2, p}, -1);
        }
    }
}

} // namespace

void BGRDrawAxes(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const BGRLayout& a = pass.layout;
    Plot plot{a.left[kBGRPlotArea], a.Right(kBGRPlotArea), a.Bottom(kBGRPlotArea), a.top[kBGRPlotArea]};
    if (g->threeD) {
        plot.top = BGRSeenFromBelow(pass);
        plot.right = BGRBackToTheLeft(pass);
        plot.back = pass.drawing->projection.BackDepth();
    }
    const bool bars = g->baseType == kBGRBar;
    if (g->threeD) BGRDrawSeriesAxis(pass);
    drawAxis(pass, bars ? g->valueAxis : g->categoryAxis, true, plot);
    drawAxis(pass, bars ? g->categoryAxis : g->valueAxis, false, plot);
}
