/*
 * The painters of the drawn objects (shape_paint.h): rectangles, rounded
 * rectangles, ellipses and lines with their pen, brush and background. The group
 * box (group_box_paint.cpp) and the picture (picture_paint.cpp) have files of
 * their own.
 */
#include "paint/shape_paint.h"

#include <algorithm>

#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/line_object.h"
#include "objects/shape_objects.h"
#include "paint/object_paint_support.h"
#include "paint/object_place.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "platform/gdi.h"

namespace {

enum class Shape { Rectangle, RoundRectangle, Ellipse };

int paintShape(TFPaintService& service, TFRectRecord* shape, Shape kind, TFRoundRectRecord* round) {
    TFPaintContext* ctx = service.context();
    if (!ctx || !ctx->dc) return 0;
    RECT rc;
    if (!tfObjectClientRect(service, &shape->header, &rc) || tfPaintMisses(service, rc)) return 1;
    const bool release = tfPaintReleasesGdi(service.record());
    service.SelectPen(shape->pen, ctx, release);
    service.SetBackground(shape->background, ctx);
    service.SelectBrush(shape->brush, ctx, release);
    switch (kind) {
    case Shape::Rectangle: Rectangle(ctx->dc, rc.left, rc.top, rc.right, rc.bottom); break;
    case Shape::Ellipse: Ellipse(ctx->dc, rc.left, rc.top, rc.right, rc.bottom); break;
    case Shape::RoundRectangle: {
        TFAttrReport* attrs = service.Attributes();
        const int32_t w = round->ellipseWidth ? tfEvalAttrLong(attrs, round->ellipseWidth) : 0;
        const int32_t h = round->ellipseHeight ? tfEvalAttrLong(attrs, round->ellipseHeight) : 0;
        RoundRect(ctx->dc, rc.left, rc.top, rc.right, rc.bottom, w, h);
        break;
    }
    }
    if (release) {
        tfPaintReleasePen(service, shape->pen);
        tfPaintReleaseBrush(service, shape->brush);
    }
    return 1;
}

TFRectRecord* rectOf(TFGob& gob) { return reinterpret_cast<TFRectRecord*>(gob.record()); }

} // namespace

int tfPaintRect(TFPaintService& service, TFRectGob& gob) {
    return paintShape(service, rectOf(gob), Shape::Rectangle, nullptr);
}

int tfPaintRoundRect(TFPaintService& service, TFRoundRectGob& gob) {
    return paintShape(service, rectOf(gob), Shape::RoundRectangle, reinterpret_cast<TFRoundRectRecord*>(gob.record()));
}

int tfPaintEllipse(TFPaintService& service, TFEllipseGob& gob) {
    return paintShape(service, rectOf(gob), Shape::Ellipse, nullptr);
}

int tfPaintLine(TFPaintService& service, TFLineGob& gob) {
    TFPaintContext* ctx = service.context();
    if (!ctx || !ctx->dc) return 0;
    auto* line = reinterpret_cast<TFLineRecord*>(gob.record());
    TFAttrReport* attrs = service.Attributes();
    const auto eval = [&](TFAttrValue* v) { return v ? tfEvalAttrLong(attrs, v) : 0; };
    const int32_t y1 = eval(line->y1), y2 = eval(line->y2);
    // A line that slides moves both ends by as much as its place (y1) slid.
    int32_t slid = 0;
    if (tfSlidesUp(&line->header)) slid = service.sliding().SlideUpY(&line->header, service.record()->currentRow) - y1;
    const POINT from = tfObjectClientPoint(service, eval(line->x1), y1 + slid);
    const POINT to = tfObjectClientPoint(service, eval(line->x2), y2 + slid);
    const RECT test{std::min(from.x, to.x) - 1, std::min(from.y, to.y) - 1, std::max(from.x, to.x) + 1,
                    std::max(from.y, to.y) + 1};
    if (tfPaintMisses(service, test)) return 1;
    const bool release = tfPaintReleasesGdi(service.record());
    service.SelectPen(line->pen, ctx, release);
    service.SetBackground(line->background, ctx);
    MoveToEx(ctx->dc, from.x, from.y, nullptr);
    LineTo(ctx->dc, to.x, to.y);
    if (release) tfPaintReleasePen(service, line->pen);
    return 1;
}
