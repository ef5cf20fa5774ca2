/*
 * Pictures named by values (see picture_column.h).
 */
#include "paint/picture_column.h"

#include "host/shr/picture.h"
#include "model/report_record.h"
#include "paint/object_paint_support.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"

namespace {

constexpr const char16_t* kLoaderTag = u"imgman2";

} // namespace

// Needs a pass under way, since the context is used unchecked, and currentRow set to the row being
// painted.
void tfPaintPictureColumn(TFPaintService& service, TFObjectRecord* object, const char16_t* name, const RECT& rect) {
    TFReportRecord* record = service.record();
    TFPaintContext* ctx = service.context();
    if (tfPaintMisses(service, rect)) return;
    const int32_t row = record->currentRow;
    // Only looks an entry up; adding one here would leave entries behind for still pictures.
    const int32_t kept = tfFindAnimationEntry(record, object, row, 0, false);
    auto* picture = kept >= 0 ? reinterpret_cast<ZVPicture*>(record->animations[kept].ownerValue) : nullptr;
    if (!picture) {
        if (!name || !name[0]) return;
        // Loaded at the object's pixel size: a rectangle from 10,20 to 110,70 asks for 100 by 50.
        picture = zvshrPictureLoad(ctx->dc, name, kLoaderTag, ZV_PICTURE_FIT, 0, rect.right - rect.left,
                                   rect.bottom - rect.top, 0);
        if (!picture) return;
    }
    if (tfPaintPrinting(record)) {
        zvshrPicturePrint(picture, ctx->dc, rect.left, rect.top);
        // Without an entry the picture belongs to this call and must be released; one found in an
        // entry stays there for later paints.
        if (kept < 0) zvshrBitmapRelease(picture);
        return;
    }
    zvshrPictureDraw(picture, ctx->dc, rect.left, rect.top);
    if (!zvshrPictureIsAnimated(picture)) {
        if (kept < 0) zvshrBitmapRelease(picture);
        return;
    }
    int32_t index = kept;
    if (index < 0) {
        index = tfFindAnimationEntry(record, object, row, 0, true);
        if (index < 0) {
            zvshrBitmapRelease(picture);
            return;
        }
        // From here the entry holds the picture, so this call no longer releases it.
        record->animations[index].ownerValue = reinterpret_cast<intptr_t>(picture);
        record->animations[index].period = zvshrPictureFrameDelay(picture);
    }
    TFAnimationEntry& entry = record->animations[index];
    // The step follows the drawing, so the new frame shows at the next paint.
    if (entry.tick) {
        entry.tick = 0;
        zvshrPictureNextFrame(picture);
        entry.period = zvshrPictureFrameDelay(picture);
    }
    if (record->window) zvshrPictureAnimate(picture, record->window, rect.left, rect.top);
}
