/*
 * The flat pie (paint_pass.h): every series a ring of slices, one per item with a
 * positive value, its angle the item's share of the series' positive total, from
 * straight up clockwise; an exploded item's slice moved out along its middle. The
 * pie labels stand at 1.1 times the radius, joined to their slice (one series) or
 * ring (several) by a leader line. A 3D pie stands its slices in depth as cylinder
 * sectors, each ring at its own depth, the rings' areas equal.
 */
#include <algorithm>
#include <vector>
#include <cmath>

#include "graph/draw/paint_pass.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/expression_report.h"
#include "graph/engine/graph.h"

namespace {

constexpr double kHalfPi = 1.570796, kPi = 3.141592, kTwoPi = 6.283184;

// The point at angle a (0 to the left, growing clockwise) and distance r.
POINT at(double x, double y, double a, double r) {
    return POINT{int32_t(x - std::trunc(std::cos(a) * r - 0.5)), int32_t(y - std::trunc(std::sin(a) * r - 0.5))};
}

double numericValue(BGRItem* item, int32_t position) {
    double v = 0;
    return item->value->GetDouble(&v) == 0 ? v : position;
}

// The radius that leaves room for the largest explode offset of any ring.
double explodedRadius(BGRGraph* g, double R) {
    if (R <= 0) return 1.0;
    const int32_t n = g->SeriesCount();
    double m = 0;
    for (int32_t i = 1; i <= n; ++i) {
        BGRSeries* series = g->SeriesAt(i);
        int32_t most = 0;
        for (int32_t j = 1; j <= series->ItemCount(); ++j)
            if (BGRItem* item = series->ItemAt(j)) most = std::max(most, item->explode);
        m = std::max(m, std::sqrt(i * R * R / n) * most * 0.01);
    }
    return R * R / (m + R);
}

void addSlice(BGRPass& pass, BGRSeries* series, int32_t j, BGRItem* item, POINT centre, double r, double a0,
              double a1) {
    BGRDrawnObject* slice = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
    slice->series = series;
    slice->item = j;
    // A slice under 2.5 pixels of arc has no outline: it is neither drawn nor hit.
    const int32_t k = int32_t(std::fabs(a1 - a0) * r * 0.2 + 0.5);
    if (k < 1) return;
    BGRPainterPart* part = pass.drawing->AddPart(slice, BGRPainterPart::kPolygon, 99999);
    part->points.push_back(at(centre.x, centre.y, a0, r));
    for (int32_t t = 1; t <= k - 2; ++t) part->points.push_back(at(centre.x, centre.y, a0 + t * (a1 - a0) / k, r));
    part->points.push_back(at(centre.x, centre.y, a1, r));
    part->points.push_back(centre);
    part->points.push_back(part->points.front());
    // An item in its series' colour takes the cycle colour of its position.
    const int32_t colour = item->Colour(0) == series->Colour(0) ? BGRDefaultColor(j) : item->Colour(0);
    part->ownColours = true;
    part->fill = bgrRgb(BGRResolveColor(colour));
    part->outline = bgrRgb(BGRResolveColor(item->Colour(1)));
}

// A label of kind `kind` anchored at 1.1 R along `angle`, with its leader from the
// ring's middle radius around `from`; an empty label leaves neither.
// In a 3D pie the label and its leader stand in the plane of the ring at depth z.
void addLabel(BGRPass& pass, int32_t kind, BGRSeries* series, int32_t item, POINT from, double middle, double angle,
              double R, double z = 0) {
    BGRGraph* g = pass.graph;
    std::u16string words;
    if (!BGRLabelValue(g, kBGRPieLabelText, &words) || words.empty()) return;
    auto put = [&](POINT p) { return g->threeD ? pass.drawing->projection.Project(p.x, p.y, z) : p; };
    const POINT flat = at(g->plotCentreX, g->plotCentreY, angle, 1.1 * R);
    const POINT anchor = put(flat);
    BGRDrawnObject* leader = pass.drawing->AddObject(kind, kind);
    leader->series = series;
    leader->item = item;
    BGRPainterPart* line = pass.drawing->AddPart(leader, BGRPainterPart::kPolyline, kBGRNoDepthKey);
    line->points = {put(at(from.x, from.y, angle, middle)), anchor};
    line->style = g->pieLabelText->Style();

    BGRDrawnObject* owner = pass.drawing->AddObject(kind, item > 0 ? kBGRClickedPieLabel : kind);
    owner->series = series;
    owner->item = item;
    BGRPainterPart* text = pass.drawing->AddPart(owner, BGRPainterPart::kText, kBGRNoDepthKey);
    text->text = g->pieLabelText;
    text->words = words;
    text->anchor = anchor;
    text->horizontal = flat.x > g->plotCentreX ? 0 : 2;
    text->vertical = flat.y < g->plotCentreY ? 1 : 0;
    int32_t w = 0, h = 0;
    BGRMeasureText(pass.reference, g->pieLabelText, words, &w, &h);
    const int32_t left = text->horizontal == 0 ? anchor.x : anchor.x - w;
    const int32_t top = text->vertical == 1 ? anchor.y - h : anchor.y;
    text->box = {left, top, left + w, top + h};
}

// A slice of a 3D pie: its sector at depth z (the item's colour), the sector behind
// it at z + t, the two radial faces and the curved face, two triangles per arc step,
// in the colour halved; faces turned away are left out.
void addSlice3D(BGRPass& pass, BGRSeries* series, int32_t j, BGRItem* item, POINT centre, double r, double a0,
                double a1, double z, double t, int32_t key) {
    BGRDrawnObject* slice = pass.drawing->AddObject(kBGRClickedItem, kBGRClickedItem);
    slice->series = series;
    slice->item = j;
    const int32_t k = int32_t(std::fabs(a1 - a0) * r * 0.2 + 0.5);
    if (k < 1) return;
    std::vector<POINT> outline{at(centre.x, centre.y, a0, r)};
    for (int32_t s = 1; s <= k - 2; ++s) outline.push_back(at(centre.x, centre.y, a0 + s * (a1 - a0) / k, r));
    outline.push_back(at(centre.x, centre.y, a1, r));
    outline.push_back(centre);
    double area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const POINT& p = outline[i];
        const POINT& q = outline[(i + 1) % outline.size()];
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    if (area > 0) std::reverse(outline.begin(), outline.end());
    const int32_t colour = BGRResolveColor(item->Colour(0) == series->Colour(0) ? BGRDefaultColor(j) : item->Colour(0));
    const COLORREF lit = bgrRgb(colour);
    const COLORREF shade = RGB(GetRValue(lit) / 2, GetGValue(lit) / 2, GetBValue(lit) / 2);
    const COLORREF edge = bgrRgb(BGRResolveColor(item->Colour(1)));
    auto face = [&](const std::vector<BGRPoint3>& corners, COLORREF fill, int32_t faceKey) {
        if (BGRPainterPart* part = BGRAddFace(pass, slice, nullptr, 0, corners, faceKey, true)) {
            part->ownColours = true;
            part->fill = fill;
            // The faces around the side are outlined in their own colour: their
            // steps would otherwise show as seams.
            part->outline = fill == lit ? edge : fill;
        }
    };
    auto p3 = [](POINT p, double depth) { return BGRPoint3{double(p.x), double(p.y), depth}; };
    std::vector<BGRPoint3> front, back;
    for (const POINT& p : outline) front.push_back(p3(p, z));
    for (auto p = outline.rbegin(); p != outline.rend(); ++p) back.push_back(p3(*p, z + t));
    face(back, shade, key + 2);
    for (size_t i = 0; i < outline.size(); ++i) {
        const POINT u = outline[i], v = outline[(i + 1) % outline.size()];
        if ((u.x == centre.x && u.y == centre.y) || (v.x == centre.x && v.y == centre.y)) {
            face({p3(u, z + t), p3(v, z + t), p3(v, z), p3(u, z)}, shade, key + 1);   // radial
        } else {
            face({p3(u, z + t), p3(v, z + t), p3(v, z)}, shade, key + 1);   // curved
            face({p3(u, z + t), p3(v, z), p3(u, z)}, shade, key + 1);
        }
    }
    face(front, lit, key);
}

} // namespace

int32_t BGRDrawPie3D(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const int32_t n = g->SeriesCount();
    if (n == 0) return 1;
    const double cx = g->plotCentreX, cy = g->plotCentreY;
    const int32_t R = g->plotSize / 2;
    const double exploded = explodedRadius(g, R);
    const double D = 2 * exploded * g->depth;
    const double su = std::trunc(D) / ((n + 1) * g->gap + n);
    const int32_t ss = int32_t(std::trunc((g->gap + 1) * su + 0.5));
    const double t = std::trunc(su + 0.5);
    double z = std::trunc(D - 0.5 - su * g->gap) - t - 1;
    int32_t key = 75000;
    for (int32_t i = n; i >= 1; --i, z -= ss) {
        BGRSeries* series = g->SeriesAt(i);
        const double ro = std::sqrt(double(i) / n) * exploded, ri = std::sqrt(double(i - 1) / n) * exploded;
        const double total = series->PositiveTotal();
        if (total <= 0) continue;
        double a = kHalfPi, share = 0;
        for (int32_t j = 1; j <= series->ItemCount(); ++j) {
            BGRItem* item = series->ItemAt(j);
            if (!item || item->null || !item->value) continue;
            const double v = numericValue(item, j);
            if (v <= 0) continue;
            share += v / total;
            const double a0 = a, a1 = share * kTwoPi + kHalfPi, mid = (a0 + a1) / 2;
            a = a1;
            const double e = item->explode * 0.01;
            const POINT centre{int32_t(cx - std::trunc(std::cos(mid) * ro * e)),
                               int32_t(cy - std::trunc(std::sin(mid) * ro * e))};
            addSlice3D(pass, series, j, item, centre, ro, a0, a1, z, t, key);
            key -= 4;
            if (n == 1 && BGRPositionOnItem(g, i, j) == 0)
                addLabel(pass, kBGRClickedItem, series, j, centre, (ri + ro) / 2, mid, R, z);
        }
        if (n >= 2 && BGRPositionOnSeries(g, i) == 0)
            addLabel(pass, kBGRClickedSeries, series, 0, POINT{int32_t(cx), int32_t(cy)}, (ri + ro) / 2,
                     double(i) / (n + 1) * kPi + kHalfPi, R, z);
    }
    return 0;
}

void BGRMeasurePieLabels(BGRPass& pass, int32_t* width, int32_t* height) {
    BGRGraph* g = pass.graph;
    *width = *height = 0;
    auto measure = [&] {
        std::u16string words;
        if (!BGRLabelValue(g, kBGRPieLabelText, &words)) return;
        int32_t w = 0, h = 0;
        BGRMeasureText(pass.reference, g->pieLabelText, words, &w, &h);
        *width = std::max(*width, w);
        *height = std::max(*height, h);
    };
    const int32_t n = g->SeriesCount();
    for (int32_t s = 1; s <= n; ++s) {
        if (BGRPositionOnSeries(g, s) != 0) return;
        if (n >= 2) {
            measure();
            continue;
        }
        for (int32_t j = 1; j <= g->SeriesAt(s)->ItemCount(); ++j)
            if (BGRPositionOnItem(g, s, j) == 0) measure();
    }
}

int32_t BGRDrawPie(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const int32_t n = g->SeriesCount();
    if (n == 0) return 1;
    const double cx = g->plotCentreX, cy = g->plotCentreY;
    const int32_t R = g->plotSize / 2;
    const double exploded = explodedRadius(g, R);
    for (int32_t i = n; i >= 1; --i) {
        BGRSeries* series = g->SeriesAt(i);
        const double ro = std::trunc(double(i) / n * exploded + 0.5);
        const double ri = std::trunc(double(i - 1) / n * exploded + 0.5);
        const POINT centreOfPie{int32_t(cx), int32_t(cy)};
        const double total = series->PositiveTotal();
        if (total <= 0) continue;
        double a = kHalfPi, share = 0;
        for (int32_t j = 1; j <= series->ItemCount(); ++j) {
            BGRItem* item = series->ItemAt(j);
            if (!item || item->null || !item->value) continue;
            const double v = numericValue(item, j);
            if (v <= 0) continue;
            share += v / total;
            const double a0 = a, a1 = share * kTwoPi + kHalfPi, mid = (a0 + a1) / 2;
            a = a1;
            const double e = item->explode * 0.01;
            const POINT centre{int32_t(cx - std::trunc(std::cos(mid) * ro * e)),
                               int32_t(cy - std::trunc(std::sin(mid) * ro * e))};
            addSlice(pass, series, j, item, centre, ro, a0, a1);
            if (n == 1 && BGRPositionOnItem(g, i, j) == 0)
                addLabel(pass, kBGRClickedItem, series, j, centre, (ri + ro) / 2, mid, R);
        }
        if (n >= 2 && BGRPositionOnSeries(g, i) == 0)
            addLabel(pass, kBGRClickedSeries, series, 0, centreOfPie, (ri + ro) / 2,
                     double(i) / (n + 1) * kPi + kHalfPi, R);
    }
    return 0;
}
