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
    b->border = r->border;
}

} // namespace

bool tfObjectBounds(const TFObjectRecord* object, TFObjectBounds* bounds) {
    *bounds = TFObjectBounds{};
    switch (object->kind) {
    case TF_OBJ_TEXT: fill<TFTextRecord>(object, bounds); return true;
    case TF_OBJ_COLUMN: fill<TFColumnRecord>(object, bounds); return true;
    case TF_OBJ_COMPUTE: fill<TFComputeRecord>(object, bounds); return true;
    default: return false;
    }
}
