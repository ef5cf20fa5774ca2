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
#include "objects/gob.h"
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
    TFGob* gob = tfCreateGob(walk->record, object);
    if (!gob) return;
    const int32_t right = gob->GetDesignX(walk->report) + gob->GetDesignWidth(walk->report);
    delete gob;
    walk->width = std::max(walk->width, right);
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
