/*
 * Where a layout object is painted (object_place.h) and what sliding asks of the
 * objects while a band instance is painted.
 */
#include "paint/object_place.h"

#include <algorithm>

#include "base/coordinates.h"
#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/object_bounds.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/report_doc_view.h"

namespace {

// Turns an object's position and size attributes into client coordinates for the band instance
// being painted, and answers what sliding asks about the objects' geometry. A position comes from
// the sliding service when the object slides and from its attribute otherwise, and toClient then
// maps it from document to client pixels. Header, footer, background and foreground bands are
// placed by their own rectangle, while other bands follow the row top and the vertical scroll
// position. Attribute values are read through the attribute report the service hands out.
bool scrollsWithRows(const TFReportRecord* record, const TFBandRecord* band) {
    if (!band) return false;
    for (const TFBandRecord* h = record->headerBands; h; h = h->next)
        if (h == band) return false;
    return band != record->footerBand && band != record->backgroundBand && band != record->foregroundBand;
}

// Each band is converted to pixels before it is added, so rounding happens per band and not on the
// total.
int32_t headersHeight(const TFReportRecord* record) {
    const TFUnitScale scale = tfPaintScale(record);
    int32_t height = 0;
    for (const TFBandRecord* h = record->headerBands; h; h = h->next) height += tfUnitsToPixelsY(scale, tfGetBandHeight(h));
    return height;
}

// Client x and y of a document point of the band instance, unclamped, in 64 bits.
void toClient(TFPaintService& service, int64_t x, int64_t y, int64_t* cx, int64_t* cy) {
    const TFReportRecord* record = service.record();
    const TFPaintContext* ctx = service.context();
    const TFBandRecord* band = ctx ? ctx->band : nullptr;
    *cx = tfReportPaneToClientXWide(record, ctx && ctx->rightPane, x);
    // With 60 pixels of headers, a row top of 300, y 10 and a scroll position of 200 the point
    // lands at 170.
    if (scrollsWithRows(record, band)) *cy = headersHeight(record) + (ctx ? ctx->rowTop : 0) + y - record->scrollTop;
    else *cy = (band ? band->rect[1] : 0) + y;
}

}  // namespace

bool tfObjectClientRect(TFPaintService& service, TFObjectRecord* object, RECT* rect) {
    TFObjectBounds b;
    // False here, or for a rectangle out of range, leaves rect unwritten, so callers must test the
    // result.
    if (!object || !tfObjectBounds(object, &b)) return false;
    TFAttrReport* attrs = service.Attributes();
    const int32_t row = service.record()->currentRow;
    const int64_t x =
        tfSlidesLeft(object) ? service.sliding().SlideLeftX(object, row) : b.x ? tfEvalAttrLong(attrs, b.x) : 0;
    // A sliding object's declared y is not evaluated here; an object without a y attribute sits at
    // 0.
    const int64_t y = tfSlidesUp(object) ? service.sliding().SlideUpY(object, row) : b.y ? tfEvalAttrLong(attrs, b.y) : 0;
    const int64_t width = b.width ? tfEvalAttrLong(attrs, b.width) : 0;
    const int64_t height = b.height ? tfEvalAttrLong(attrs, b.height) : 0;
    int64_t left = 0, top = 0;
    toClient(service, x, y, &left, &top);
    // The sums are made in 64 bits so that large positions and sizes cannot overflow before the
    // range test. That test takes the smaller and larger of two edges, so a negative extent is
    // judged rightly too.
    const int64_t right = left + width, bottom = top + height;
    // Nothing of an object wholly outside the drawing range can show.
    if (std::max(left, right) < -32767 || std::min(left, right) > 32767 || std::max(top, bottom) < -32767 ||
        std::min(top, bottom) > 32767)
        return false;
    *rect = RECT{tfClampCoordinate(left), tfClampCoordinate(top), tfClampCoordinate(right), tfClampCoordinate(bottom)};
    return true;
}

// Unlike the rectangle, a point is never refused: one outside the range is clamped to it.
POINT tfObjectClientPoint(TFPaintService& service, int32_t x, int32_t y) {
    int64_t cx = 0, cy = 0;
    toClient(service, x, y, &cx, &cy);
    return POINT{tfClampCoordinate(cx), tfClampCoordinate(cy)};
}

// The row argument is ignored, so the value is for whichever row the service's attributes stand
// at.
int32_t TFPaintMeasure::DeclaredX(TFObjectRecord* object, int32_t) {
    TFObjectBounds b;
    return tfObjectBounds(object, &b) && b.x ? tfEvalAttrLong(service_.Attributes(), b.x) : 0;
}

int32_t TFPaintMeasure::DeclaredWidth(TFObjectRecord* object, int32_t) {
    TFObjectBounds b;
    return tfObjectBounds(object, &b) && b.width ? tfEvalAttrLong(service_.Attributes(), b.width) : 0;
}

int32_t TFPaintMeasure::DesignX(TFObjectRecord* object) {
    TFObjectBounds b;
    // Takes the attribute's constant part and not its evaluated result, so an expression does not
    // change the design position.
    return tfObjectBounds(object, &b) && b.x ? tfAttrConstPixels(service_.Attributes(), b.x) : 0;
}

int32_t TFPaintMeasure::DesignWidth(TFObjectRecord* object) {
    TFObjectBounds b;
    return tfObjectBounds(object, &b) && b.width ? tfAttrConstPixels(service_.Attributes(), b.width) : 0;
}

int32_t TFPaintMeasure::DeclaredY(TFObjectRecord* object, int32_t) {
    TFObjectBounds b;
    return tfObjectBounds(object, &b) && b.y ? tfEvalAttrLong(service_.Attributes(), b.y) : 0;
}

int32_t TFPaintMeasure::DeclaredHeight(TFObjectRecord* object, int32_t) {
    TFObjectBounds b;
    return tfObjectBounds(object, &b) && b.height ? tfEvalAttrLong(service_.Attributes(), b.height) : 0;
}

// No text or content is measured here: the declared height is the answer.
int32_t TFPaintMeasure::MeasuredHeight(TFObjectRecord* object, int32_t row) { return DeclaredHeight(object, row); }

bool TFPaintMeasure::Visible(TFObjectRecord* object, int32_t) {
    // An object without a visible attribute counts as visible; otherwise any result but 0 does.
    return !object->visible || tfEvalAttrLong(service_.Attributes(), object->visible) != 0;
}
