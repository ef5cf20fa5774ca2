/*
 * The report's width (report_width.h). Positions are read from the constants of the
 * x and width attributes, converted with a pixel scale so that the value stays in
 * report units and no cached pixel value of the attribute is disturbed; visibility
 * is evaluated like painting evaluates it, for the current row.
 */
#include "definition/report_width.h"

#include <algorithm>

#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "rows/report_eval.h"

namespace {

// An object flag that keeps the object out of the width.
constexpr uint16_t kOutOfWidth = 0x0004;

struct WidthWalk {
    TFAttrReport* report;
    int32_t width;
};

// The object's x and width attributes, or false for a kind without them.
bool positionOf(TFObjectRecord* object, TFAttrValue** x, TFAttrValue** width) {
    switch (object->kind) {
    case TF_OBJ_TEXT: {
        auto* r = reinterpret_cast<TFTextRecord*>(object);
        *x = r->x;
        *width = r->width;
        return true;
    }
    case TF_OBJ_COMPUTE: {
        auto* r = reinterpret_cast<TFComputeRecord*>(object);
        *x = r->x;
        *width = r->width;
        return true;
    }
    case TF_OBJ_COLUMN: {
        auto* r = reinterpret_cast<TFColumnRecord*>(object);
        *x = r->x;
        *width = r->width;
        return true;
    }
    default: return false;
    }
}

void widen(TFObjectRecord* object, void* arg) {
    auto* walk = static_cast<WidthWalk*>(arg);
    if (object->flags & kOutOfWidth) return;
    if (object->visible && tfEvalAttrLong(walk->report, object->visible) == 0) return;
    TFAttrValue* x = nullptr;
    TFAttrValue* width = nullptr;
    if (!positionOf(object, &x, &width)) return;
    int32_t right = (x ? tfAttrConstPixels(walk->report, x) : 0) + (width ? tfAttrConstPixels(walk->report, width) : 0);
    walk->width = std::max(walk->width, right);
}

} // namespace

void tfComputeReportWidth(TFReportRecord* record) {
    if (!record) return;
    record->reportWidth = 0;
    TFRecordAttrReport report(record, record->table && record->table->currentRow > 0 ? record->table->currentRow : 0);
    WidthWalk walk{report.get(), 0};
    tfVisitLayoutObjects(record, widen, &walk);
    record->reportWidth = walk.width;
}
