/*
 * The solids of 3D graphs (paint_pass.h): faces given by their 3D corners,
 * projected, and left out when turned away from the viewer; boxes of six faces for
 * 3D columns and bars; straight lines through the box; the walls and floor behind
 * the data.
 */
#include <algorithm>
#include <cmath>

#include "graph/draw/paint_pass.h"
#include "graph/engine/graph.h"

namespace {

constexpr int32_t kNoLine = 5;
constexpr int32_t kBackKey = 99999;

// Twice the signed area of the projected outline; below 0 the face shows its front
// (its corners run the way they do on a front face seen from the front).
double signedArea(const std::vector<POINT>& points) {
    double sum = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        sum += double(points[i].x) * points[i + 1].y - double(points[i + 1].x) * points[i].y;
    return sum;
}

std::vector<POINT> projected(BGRPass& pass, const std::vector<BGRPoint3>& corners) {
    std::vector<POINT> points;
    for (const BGRPoint3& c : corners) points.push_back(pass.drawing->projection.Project(c.x, c.y, c.z));
    if (!points.empty()) points.push_back(points.front());
    return points;
}

} // namespace

BGRPainterPart* BGRAddFace(BGRPass& pass, BGRDrawnObject* owner, BGRFillStyle* style, int32_t fillPart,
                           const std::vector<BGRPoint3>& corners, int32_t key, bool cull) {
    std::vector<POINT> points = projected(pass, corners);
    if (cull && signedArea(points) >= 0) return nullptr;   // turned away: neither painted nor hit
    BGRPainterPart* face = pass.drawing->AddPart(owner, BGRPainterPart::kPolygon, key);
    face->points = std::move(points);
    face->style = style;
    face->fillPart = fillPart;
    return face;
}

void BGRAddBox(BGRPass& pass, BGRDrawnObject* owner, BGRFillStyle* style, double x, double y, double z, double w,
               double h, double d, int32_t key) {
    const double r = x + w, t = y - h, b = z + d;
    auto at = [&](int32_t offset) { return key == kBGRNoDepthKey ? key : key + offset; };
    // Each face's corners run counter-clockwise seen from outside the box.
    BGRAddFace(pass, owner, style, 0, {{x, y, z}, {r, y, z}, {r, t, z}, {x, t, z}}, at(0), true);       // front
    BGRAddFace(pass, owner, style, 2, {{r, y, b}, {x, y, b}, {x, t, b}, {r, t, b}}, at(5), true);       // back
    BGRAddFace(pass, owner, style, 0, {{x, y, b}, {x, y, z}, {x, t, z}, {x, t, b}}, at(3), true);       // left
    BGRAddFace(pass, owner, style, 2, {{r, y, z}, {r, y, b}, {r, t, b}, {r, t, z}}, at(2), true);       // right
    BGRAddFace(pass, owner, style, 0, {{x, t, z}, {r, t, z}, {r, t, b}, {x, t, b}}, at(1), true);       // top
    BGRAddFace(pass, owner, style, 1, {{x, y, b}, {r, y, b}, {r, y, z}, {x, y, z}}, at(4), true);       // bottom
}

void BGRAddPrism(BGRPass& pass, BGRDrawnObject* owner, BGRFillStyle* style, std::vector<POINT> outline, double z,
                 double t, int32_t key) {
    if (outline.size() < 3) return;
    // The front runs the way a front face does: against the clock in graph pixels.
    double area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const POINT& p = outline[i];
        const POINT& q = outline[(i + 1) % outline.size()];
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    if (area > 0) std::reverse(outline.begin(), outline.end());
    std::vector<BGRPoint3> front, back;
    for (const POINT& p : outline) front.push_back({double(p.x), double(p.y), z});
    for (auto p = outline.rbegin(); p != outline.rend(); ++p) back.push_back({double(p->x), double(p->y), z + t});
    BGRAddFace(pass, owner, style, 2, back, key + 2, true);
    for (size_t i = 0; i < outline.size(); ++i) {
        const POINT& p = outline[i];
        const POINT& q = outline[(i + 1) % outline.size()];
        if (p.x == q.x && p.y == q.y) continue;
        BGRAddFace(pass, owner, style, 2, {{double(p.x), double(p.y), z + t}, {double(q.x), double(q.y), z + t},
                                           {double(q.x), double(q.y), z}, {double(p.x), double(p.y), z}},
                   key + 1, true);
    }
    BGRAddFace(pass, owner, style, 0, front, key, true);
}

BGRPainterPart* BGRAddLine3D(BGRPass& pass, BGRDrawnObject* owner, BGRFillStyle* style, int32_t lineStyle,
                             const BGRPoint3& from, const BGRPoint3& to, int32_t key, bool hidden) {
    BGRPainterPart* line = pass.drawing->AddPart(owner, BGRPainterPart::kPolyline, key);
    const BGRProjection& p = pass.drawing->projection;
    line->points = {p.Project(from.x, from.y, from.z), p.Project(to.x, to.y, to.z)};
    line->lineStyle = lineStyle;
    line->style = style;
    line->hidden = hidden;
    return line;
}

double BGRSeriesDepthLength(BGRPass& pass) {
    const int32_t width = pass.layout.width[kBGRPlotArea];
    return (pass.graph->baseType == kBGRBar ? width : width - 2) * pass.graph->depth;
}

int32_t BGRSeriesFront(const BGRSeriesDepths& depths, int32_t s, int32_t m) {
    return depths.last - (m - s) * depths.step;
}

bool BGRSeenFromBelow(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const BGRProjection& p = pass.drawing->projection;
    const double back = std::lround(pass.layout.width[kBGRPlotArea] * g->depth) - 2;
    return g->elevation < 0 && p.Project(g->width / 2, pass.sy, back).y >= p.Project(g->width / 2, pass.sy, 0).y;
}

bool BGRBackToTheLeft(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const BGRProjection& p = pass.drawing->projection;
    const double back = std::lround(pass.layout.width[kBGRPlotArea] * g->depth) - 2;
    const double x = g->width - pass.sx, y = g->height / 2;
    return g->rotation > 0 && p.Project(x, y, back).x <= p.Project(x, y, 0).x;
}

namespace {

// One back of the box: filled in the axis's shade when it shades its back edge, and
// outlined in its frame style; nothing for an axis without a primary line or frame.
void addBack(BGRPass& pass, BGRAxis* axis, const std::vector<BGRPoint3>& corners) {
    if (axis->primaryLine == kNoLine || axis->frame == kNoLine) return;
    BGRDrawnObject* owner = pass.drawing->AddObject(kBGRClickedOwner, kBGRClickedOwner);
    if (axis->shadeBackEdge) BGRAddFace(pass, owner, axis->Style(), 2, corners, kBackKey, false);
    BGRPainterPart* frame = pass.drawing->AddPart(owner, BGRPainterPart::kPolyline, kBackKey);
    frame->points = projected(pass, corners);
    frame->lineStyle = axis->frame;
    frame->style = axis->Style();
}

} // namespace

void BGRDrawBacks(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    const BGRLayout& a = pass.layout;
    const double x1 = a.left[kBGRPlotArea], x2 = a.Right(kBGRPlotArea);
    const double y1 = a.Bottom(kBGRPlotArea), y2 = a.top[kBGRPlotArea];
    const double zb = pass.drawing->projection.BackDepth();
    const bool bars = g->baseType == kBGRBar;
    const double wallX = BGRBackToTheLeft(pass) ? x2 : x1;
    const double floorY = BGRSeenFromBelow(pass) ? y2 : y1;
    addBack(pass, g->seriesAxis, {{x1, y1, zb}, {x2, y1, zb}, {x2, y2, zb}, {x1, y2, zb}});
    addBack(pass, bars ? g->valueAxis : g->categoryAxis,
            {{x1, floorY, 0}, {x2, floorY, 0}, {x2, floorY, zb}, {x1, floorY, zb}});
    addBack(pass, bars ? g->categoryAxis : g->valueAxis,
            {{wallX, y1, 0}, {wallX, y2, 0}, {wallX, y2, zb}, {wallX, y1, zb}});
    BGRDrawDepthGrid(pass);
}
