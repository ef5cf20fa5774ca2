/*
 * The report's width (report_width.h). Each object reaches as far as linking counts
 * it (the constants of its position and its border's allowance), so that no cached
 * pixel value of an attribute is disturbed; visibility is evaluated like painting
 * evaluates it, for the current row.
 */
#include "definition/report_width.h"

#include <algorithm>

#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/object_extent.h"
#include "objects/object_lookup.h"
#include "rows/report_eval.h"

namespace {

// An object flag that keeps the object out of the width.
constexpr uint16_t kOutOfWidth = 0x0004;

struct WidthWalk {
    TFReportRecord* record;
    TFAttrReport* report;
    int32_t width;
};

void widen(TFObjectRecord* object, void* arg) {
    auto* walk = static_cast<WidthWalk*>(arg);
    if (object->flags & kOutOfWidth) return;
    if (object->visible && tfEvalAttrLong(walk->report, object->visible) == 0) return;
    walk->width = std::max(walk->width, tfObjectRightEdge(walk->record, object));
}

} // namespace

void tfComputeReportWidth(TFReportRecord* record) {
    if (!record) return;
    record->reportWidth = 0;
    TFRecordAttrReport report(record, record->table && record->table->currentRow > 0 ? record->table->currentRow : 0);
    WidthWalk walk{record, report.get(), 0};
    tfVisitLayoutObjects(record, widen, &walk);
    record->reportWidth = walk.width;
}
