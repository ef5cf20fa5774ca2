/*
 * Row heights (row_heights.h).
 */
#include "control/row_heights.h"

#include "model/band_record.h"
#include "model/group_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "rows/row_display.h"

namespace {

constexpr uint32_t kSomeHeaderSuppressed = 1u << 30;

}  // namespace

int32_t tfGetDetailHeightForRow(const TFReportRecord* record, int32_t) { return tfDetailHeightPixels(record); }

int32_t tfGetRowHeight(const TFReportRecord* record, int32_t row) {
    const TFTabulaform* report = record->reportObject;
    if (row < 0 || !report || !(report->groupSummary() & kSomeHeaderSuppressed))
        return tfGetDetailHeightForRow(record, row);
    int32_t height = 0;
    for (const TFGroupRecord* g = record->groups; g; g = g->next)
        if (!g->headerSuppress && g->header) height += tfHeightPixels(record, g->header->height);
    return height;
}
