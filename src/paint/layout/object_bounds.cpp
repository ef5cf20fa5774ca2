/*
 * The places of the objects in their records (see object_bounds.h).
 */
#include "paint/layout/object_bounds.h"

#include "model/graph_record.h"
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

template <typename Record>
void slots(TFObjectRecord* object, TFObjectBoundSlots* s) {
    auto* r = reinterpret_cast<Record*>(object);
    s->x = &r->x;
    s->y = &r->y;
    s->width = &r->width;
    s->height = &r->height;
}

} // namespace

bool tfObjectBoundSlots(TFObjectRecord* object, TFObjectBoundSlots* s) {
    *s = TFObjectBoundSlots{};
    switch (object->kind) {
    case TF_OBJ_TEXT: slots<TFTextRecord>(object, s); return true;
    case TF_OBJ_COLUMN: slots<TFColumnRecord>(object, s); return true;
    case TF_OBJ_COMPUTE: slots<TFComputeRecord>(object, s); return true;
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_ELLIPSE: slots<TFRectRecord>(object, s); return true;
    case TF_OBJ_ROUNDRECTANGLE:
        slots<TFRectRecord>(&reinterpret_cast<TFRoundRectRecord*>(object)->rect.header, s);
        return true;
    case TF_OBJ_GROUPBOX: slots<TFGroupBoxRecord>(object, s); return true;
    case TF_OBJ_BUTTON: slots<TFButtonRecord>(object, s); return true;
    case TF_OBJ_BITMAP: slots<TFBitmapRecord>(object, s); return true;
    case TF_OBJ_LINE: {
        auto* line = reinterpret_cast<TFLineRecord*>(object);
        *s = {&line->x1, &line->y1, &line->x2, &line->y2, true};
        return true;
    }
    default: return false;
    }
}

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
    case TF_OBJ_GRAPH: fill<TFGraphRecord>(object, bounds); return true;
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
