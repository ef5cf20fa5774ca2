/*
 * The places of the objects in their records (see object_bounds.h).
 */
#include "paint/layout/object_bounds.h"

#include "model/object_record.h"

namespace {

template <typename Record>
void fill(const TFObjectRecord* object, TFObjectBounds* b) {
    const auto* r = reinterpret_cast<const Record*>(object);
    b->x = r->x;
    b->y = r->y;
    b->width = r->width;
    b->height = r->height;
    if constexpr (requires { r->border; }) b->border = r->border;
}

} // namespace

bool tfObjectBounds(const TFObjectRecord* object, TFObjectBounds* bounds) {
    *bounds = TFObjectBounds{};
    switch (object->kind) {
    case TF_OBJ_TEXT: fill<TFTextRecord>(object, bounds); return true;
    case TF_OBJ_COLUMN: fill<TFColumnRecord>(object, bounds); return true;
    case TF_OBJ_COMPUTE: fill<TFComputeRecord>(object, bounds); return true;
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_ELLIPSE: fill<TFRectRecord>(object, bounds); return true;
    case TF_OBJ_ROUNDRECTANGLE:
        fill<TFRectRecord>(&reinterpret_cast<const TFRoundRectRecord*>(object)->rect.header, bounds);
        return true;
    case TF_OBJ_GROUPBOX: fill<TFGroupBoxRecord>(object, bounds); return true;
    case TF_OBJ_BUTTON: fill<TFButtonRecord>(object, bounds); return true;
    case TF_OBJ_BITMAP: fill<TFBitmapRecord>(object, bounds); return true;
    case TF_OBJ_REPORT: fill<TFNestedReportRecord>(object, bounds); return true;
    case TF_OBJ_TABLEBLOB: fill<TFTableBlobRecord>(object, bounds); return true;
    case TF_OBJ_INKPIC: fill<TFInkPicRecord>(object, bounds); return true;
    case TF_OBJ_LINE: {
        // A line's place: x1 and y1 as its x and y; the layout reads y2 itself.
        const auto* line = reinterpret_cast<const TFLineRecord*>(object);
        bounds->x = line->x1;
        bounds->y = line->y1;
        return true;
    }
    default: return false;
    }
}
