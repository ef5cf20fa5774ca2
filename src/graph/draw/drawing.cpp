/*
 * The drawn objects of a pass, their painter parts and the drawing order
 * (drawing.h).
 */
#include "graph/draw/drawing.h"

#include <algorithm>
#include <cstdlib>

#include "graph/engine/fill_select.h"
#include "graph/engine/graph.h"
#include "graph/engine/painter_context.h"
#include "graph/engine/symbol_bitmap.h"
#include "graph/engine/text_object.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/text.h"

namespace {

// The result includes its right and bottom extremes, unlike a text box, whose right and bottom
// edges lie outside. No points give an empty rectangle at the origin.
RECT boundsOf(const std::vector<POINT>& points) {
    RECT r{0, 0, 0, 0};
    if (points.empty()) return r;
    r = RECT{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// Within 2 pixels of the segment: its box grown by 2, then its height at the point.
bool nearSegment(POINT p, POINT a, POINT b) {
    if (p.x < std::min(a.x, b.x) - 2 || p.x > std::max(a.x, b.x) + 2 || p.y < std::min(a.y, b.y) - 2 ||
        p.y > std::max(a.y, b.y) + 2)
        return false;
    // The box test has settled a vertical segment already, and the slope below would divide by
    // zero.
    if (a.x == b.x) return true;
    // The distance is measured vertically, not at right angles to the line. For a segment from (0,
    // 0) to (10, 20) the height at x = 5 is 10, so (5, 11) hits and (5, 13) doesn't.
    const double y = a.y + double(p.x - a.x) * double(b.y - a.y) / double(b.x - a.x);
    return std::abs(y - p.y) <= 2;
}

// Point in polygon by the winding rule, over the same pixels the polygon fills.
bool insidePolygon(const std::vector<POINT>& points, POINT p) {
    // A region that can't be made counts as a miss; one that is made must be deleted on the way
    // out.
    HRGN rgn = CreatePolygonRgn(points.data(), int(points.size()), WINDING);
    if (!rgn) return false;
    const bool in = PtInRegion(rgn, p.x, p.y);
    DeleteObject(rgn);
    return in;
}

} // namespace

// `hidden` plays no part here, only in Paint, so a hidden part still answers a hit.
bool BGRPainterPart::HitTest(POINT p) const {
    switch (shape) {
    case kSymbol:
    case kText:
        if (!clip.empty()) return insidePolygon(clip, p);
        return p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom;
    case kPolygon: {
        // A cheap rejection, so that a region is built only for polygons whose bounds hold the
        // point.
        const RECT b = boundsOf(points);
        if (p.x < b.left || p.x > b.right || p.y < b.top || p.y > b.bottom) return false;
        return insidePolygon(points, p);
    }
    case kPolyline:
        // Written as i + 1 < size because size() is unsigned: size() - 1 would wrap round for an
        // empty list.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            if (nearSegment(p, points[i], points[i + 1])) return true;
        return false;
    }
    return false;
}

void BGRPainterPart::Paint(HDC reference, HDC target) const {
    if (hidden) return;
    BGRDCState state{};
    switch (shape) {
    case kPolygon:
        if (points.size() < 2) return;
        if (ownColours) {
            HBRUSH brush = CreateSolidBrush(fill);
            HPEN pen = CreatePen(PS_SOLID, 1, outline);
            HGDIOBJ oldBrush = SelectObject(target, brush), oldPen = SelectObject(target, pen);
            Polygon(target, points.data(), int(points.size()));
            // The old brush and pen go back before the new ones are deleted, as GDI objects must
            // not be deleted while selected into a device context.
            SelectObject(target, oldBrush);
            SelectObject(target, oldPen);
            DeleteObject(brush);
            DeleteObject(pen);
            return;
        }
        if (!style) return;
        BGRSelectFill(style, reference, target, &state, fillPart, nullptr);
        Polygon(target, points.data(), int(points.size()));
        BGRRestoreFill(&state, target);
        return;
    case kPolyline:
        if (points.size() < 2 || !style || (lineStyle & 0xFF) == 5) return;
        // A negative result leaves without drawing and without BGRRestoreLine.
        if (BGRSelectLine(style, reference, target, &state, fillPart, lineStyle, nullptr) < 0) return;
        Polyline(target, points.data(), int(points.size()));
        BGRRestoreLine(&state, target);
        return;
    case kSymbol:
        if (symbol)
            BGRDrawSymbol(symbol, reference, target, (box.left + box.right) / 2, (box.top + box.bottom) / 2,
                          box.right - box.left, box.bottom - box.top, int32_t(fill));
        return;
    case kText:
        if (!text || words.empty()) return;
        if (!clip.empty()) {
            HRGN region = CreatePolygonRgn(clip.data(), int(clip.size()), WINDING);
            if (!region) return;
            // The clip is narrowed within a saved state, so the caller's clipping returns with
            // RestoreDC. GDI works with a copy of the region, which is why it can be deleted
            // before the text is drawn.
            SaveDC(target);
            ExtSelectClipRgn(target, region, RGN_AND);
            DeleteObject(region);
        }
        text->BeginDraw(target, horizontal, vertical);
        TextOutW(target, anchor.x, anchor.y, words.c_str(), int(words.size()));
        text->EndDraw(target);
        // Tests the same condition as the SaveDC above; the two must stay paired, or the state
        // stack of the device context gets out of step.
        if (!clip.empty()) RestoreDC(target, -1);
        return;
    }
}

BGRDrawnObject* BGRDrawing::AddObject(int32_t kind, int32_t subKind) {
    // Objects and parts are held by unique_ptr, so the pointers handed out stay valid when the
    // vectors grow, until RemoveObjects or Clear.
    objects_.push_back(std::make_unique<BGRDrawnObject>());
    BGRDrawnObject* made = objects_.back().get();
    made->kind = kind;
    made->subKind = subKind;
    return made;
}

BGRPainterPart* BGRDrawing::AddPart(BGRDrawnObject* owner, BGRPainterPart::Shape shape, int32_t depthKey) {
    parts_.push_back(std::make_unique<BGRPainterPart>());
    BGRPainterPart* part = parts_.back().get();
    part->owner = owner;
    part->shape = shape;
    part->depthKey = depthKey;
    owner->parts.push_back(part);
    // The order runs by falling keys, the parts without one last: the new part goes
    // after every part of a key not smaller than its own.
    auto at = order_.end();
    // The binary search relies on the order being sorted, so a part's depthKey must not change
    // after it is entered. With 75010, 75004 and a keyless part present, a new 75004 goes in
    // third, before the keyless one.
    if (depthKey != kBGRNoDepthKey)
        at = std::partition_point(order_.begin(), order_.end(), [&](const BGRPainterPart* e) {
            return e->depthKey != kBGRNoDepthKey && e->depthKey >= depthKey;
        });
    order_.insert(at, part);
    return part;
}

void BGRDrawing::RemoveObjects(int32_t kind) {
    auto ofKind = [kind](const BGRPainterPart* part) { return part->owner->kind == kind; };
    // The drawing order goes first, then the parts, then the objects: the test reads each part
    // through its owner, so the owners must outlive both passes.
    order_.erase(std::remove_if(order_.begin(), order_.end(), ofKind), order_.end());
    parts_.erase(std::remove_if(parts_.begin(), parts_.end(), [&](const auto& part) { return ofKind(part.get()); }),
                 parts_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [kind](const auto& o) { return o->kind == kind; }),
                   objects_.end());
}

void BGRDrawing::Paint(HDC reference, HDC target) const {
    for (const BGRPainterPart* part : order_) part->Paint(reference, target);
}

// Walks the order backwards, so where parts overlap the one painted on top answers.
const BGRDrawnObject* BGRDrawing::HitTest(POINT p) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if ((*it)->HitTest(p)) return (*it)->owner;
    return nullptr;
}

// `layout` and `projection` are left as they were.
void BGRDrawing::Clear() {
    order_.clear();
    parts_.clear();
    objects_.clear();
}

// The graph must have a painter context, which holds the drawing as a raw pointer until
// BGRDestroyDrawing deletes it.
BGRDrawing& BGRDrawingOf(BGRGraph* graph) {
    BGRPainterContext* context = graph->painterContext;
    if (!context->drawing) context->drawing = new BGRDrawing();
    return *context->drawing;
}

// A graph that has no drawing yet is left without one.
void BGRForgetDrawing(BGRGraph* graph) {
    if (graph->painterContext->drawing) graph->painterContext->drawing->Clear();
}

void BGRDestroyDrawing(BGRDrawing* drawing) { delete drawing; }
