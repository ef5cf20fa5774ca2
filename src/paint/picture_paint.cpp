/*
 * The picture object's painter (shape_paint.h): its border, the picture loaded
 * once into the object (again per row when a picture attribute follows the row),
 * scaled into the object's rectangle, drawn on the screen or printed, an animated
 * one stepped a frame per timer tick, and the optional inversion.
 */
#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/report_callbacks.h"
#include "model/report_record.h"
#include "host/shr/picture.h"
#include "objects/bitmap_object.h"
#include "paint/object_paint_support.h"
#include "paint/object_picture.h"
#include "paint/object_place.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/shape_paint.h"
#include "platform/gdi.h"

namespace {

bool followsRow(const TFAttrValue* value) { return value && tfAttrHasExpr(value); }

constexpr uint32_t kResolvedNameCapacity = 1024;

ZVPicture* loadPicture(TFPaintService& service, TFBitmapRecord* bitmap, const RECT& rc) {
    TFAttrReport* attrs = service.Attributes();
    const char16_t* name = bitmap->filename ? tfEvalAttrString(attrs, bitmap->filename) : nullptr;
    if (!name || !*name) return nullptr;
    // A printed report may name its pictures as the host's resolver knows them.
    char16_t resolved[kResolvedNameCapacity + 1] = {};
    if (tfPaintPrinting(service.record()) &&
        tfResolveFileName(service.record(), name, resolved, kResolvedNameCapacity, 0, 0))
        name = resolved;
    uint32_t flags = ZV_PICTURE_FIT;
    COLORREF transparent = 0;
    if (bitmap->transparentColor) {
        flags |= ZV_PICTURE_TRANSPARENT;
        transparent = COLORREF(tfEvalAttrLong(attrs, bitmap->transparentColor)) & 0xFFFFFF;
    }
    const int rotation = bitmap->rotation ? tfEvalAttrLong(attrs, bitmap->rotation) : 0;
    const TFPictureRequest request{service.context()->dc, flags, transparent, int(rc.right - rc.left),
                                   int(rc.bottom - rc.top), rotation};
    return tfLoadObjectPicture(service.record(), name, request, &bitmap->pictureRefusalTold);
}

// A picture of several frames has one animation entry for all rows: a timer tick
// since the last pass moves it a frame on before the first row draws it, so that
// every row shows the same frame.
void stepAnimation(TFPaintService& service, TFBitmapRecord* bitmap, ZVPicture* picture) {
    TFReportRecord* record = service.record();
    const int32_t before = record->animationCount;
    const int32_t index = tfFindAnimationEntry(record, &bitmap->header, -1, 0, true);
    if (index < 0) return;
    TFAnimationEntry& entry = record->animations[index];
    if (index >= before) entry.period = zvshrPictureFrameDelay(picture);
    if (!entry.tick) return;
    entry.tick = 0;
    zvshrPictureNextFrame(picture);
    entry.period = zvshrPictureFrameDelay(picture);
}

} // namespace

int tfPaintBitmap(TFPaintService& service, TFBitmapGob& gob) {
    TFPaintContext* ctx = service.context();
    if (!ctx || !ctx->dc) return 0;
    auto* bitmap = reinterpret_cast<TFBitmapRecord*>(gob.record());
    TFReportRecord* record = service.record();
    TFAttrReport* attrs = service.Attributes();
    RECT rc;
    if (!tfObjectClientRect(service, &bitmap->header, &rc)) return 0;
    const int32_t border = bitmap->border ? tfEvalAttrLong(attrs, bitmap->border) : 0;
    RECT bordered;
    service.InflateByBorder(border, rc, &bordered);
    if (tfPaintMisses(service, bordered)) return 0;
    service.DrawBorder(ctx, &bitmap->header, rc, border, nullptr);
    if (tfPaintMisses(service, rc)) return 1;

    if (!bitmap->picture) bitmap->picture = loadPicture(service, bitmap, rc);
    if (ZVPicture* picture = bitmap->picture) {
        if (tfPaintPrinting(record)) {
            zvshrPicturePrint(picture, ctx->dc, rc.left, rc.top);
        } else {
            const bool animated = zvshrPictureIsAnimated(picture);
            if (animated) stepAnimation(service, bitmap, picture);
            zvshrPictureDraw(picture, ctx->dc, rc.left, rc.top);
            if (animated) zvshrPictureAnimate(picture, record->window, rc.left, rc.top);
        }
    }
    if (bitmap->invert && tfEvalAttrLong(attrs, bitmap->invert) != 0) InvertRect(ctx->dc, &rc);
    if (followsRow(bitmap->filename) || followsRow(bitmap->transparentColor) || followsRow(bitmap->page) ||
        followsRow(bitmap->rotation))
        tfReleaseObjectPicture(&bitmap->header);
    return 1;
}
