/*
 * The stale marks of a layout object's cached attribute values (TFGob::InvalidateCache),
 * for every kind in one place: the geometry each kind places itself by, and the
 * sub-objects and run-time parts its kind holds; and the marks of every object of a
 * report at once.
 */
#include <memory>

#include "expr/attr_value.h"
#include "model/object_record.h"
#include "objects/bitmap_object.h"
#include "objects/common_attrs.h"
#include "objects/gob.h"

namespace {

// Marks cached attribute values as out of date without evaluating or clearing them.
// InvalidateCache first marks the geometry that the virtual placement() returns, then switches on
// the record's kind to reach the font, pen, brush, picture or arguments that kind holds. The
// report-wide function does this through a short-lived wrapper for each object. Null values are
// skipped, so callers pass optional attributes without a test.
void markStale(TFAttrValue* value) {
    if (value) value->stale = 1;
}

// Records shared by several objects may be marked more than once, which changes nothing.
void invalidateFont(TFFontRecord* font) {
    if (!font) return;
    markStale(font->values[TF_FONT_HEIGHT]);
    markStale(font->values[TF_FONT_WIDTH]);
    font->recreate = 1;
}

void invalidatePen(TFPenRun& pen) {
    markStale(pen.width);
    pen.recreate = 1;
}

} // namespace

void TFGob::InvalidateCache() {
    const TFGobPlacement place = placement();
    markStale(place.x);
    markStale(place.y);
    markStale(place.width);
    markStale(place.height);
    switch (record_->kind) {
    case TF_OBJ_TEXT: invalidateFont(reinterpret_cast<TFTextRecord*>(record_)->font); break;
    case TF_OBJ_COMPUTE: invalidateFont(reinterpret_cast<TFComputeRecord*>(record_)->font); break;
    case TF_OBJ_COLUMN: invalidateFont(reinterpret_cast<TFColumnRecord*>(record_)->font); break;
    case TF_OBJ_GROUPBOX: invalidateFont(reinterpret_cast<TFGroupBoxRecord*>(record_)->font); break;
    case TF_OBJ_BUTTON:
        invalidateFont(reinterpret_cast<TFButtonRecord*>(record_)->font);
        tfReleaseObjectPicture(record_);
        break;
    case TF_OBJ_BITMAP: tfReleaseObjectPicture(record_); break;
    case TF_OBJ_ROUNDRECTANGLE: {
        // The braces end the scope of this variable, since a jump to a later case label may not
        // pass its initialization.
        auto* round = reinterpret_cast<TFRoundRectRecord*>(record_);
        markStale(round->ellipseHeight);
        markStale(round->ellipseWidth);
    }
        // A round rectangle goes on to the pen and brush through TFRectRecord, so both record
        // types must keep these at the same place.
        [[fallthrough]];
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_ELLIPSE: {
        auto* rect = reinterpret_cast<TFRectRecord*>(record_);
        invalidatePen(rect->pen);
        rect->brush.recreate = 1;
        break;
    }
    case TF_OBJ_LINE: {
        auto* line = reinterpret_cast<TFLineRecord*>(record_);
        markStale(line->x1);
        markStale(line->y1);
        markStale(line->x2);
        markStale(line->y2);
        invalidatePen(line->pen);
        break;
    }
    case TF_OBJ_REPORT:
        // A nested report without arguments has nothing more to mark.
        if (const TFNestArguments* arguments = reinterpret_cast<TFNestedReportRecord*>(record_)->arguments)
            for (uint16_t i = 0; i < arguments->count; ++i) markStale(arguments->values[i]);
        break;
    default: break;
    }
}

void tfInvalidateGobExpressions(TFReportRecord* report) {
    tfForEachObject(
        report,
        [](TFObjectRecord* object, void* owner) {
            // Only the wrapper is deleted after each object; the marks stay because they are set
            // in the record's values.
            const std::unique_ptr<TFGob> gob(tfCreateGob(static_cast<TFReportRecord*>(owner), object));
            if (gob) gob->InvalidateCache();
        },
        report);
}
