/*
 * Display records of rows and the band measures they start from.
 */
#include "rows/row_display.h"

#include "definition/band_record.h"
#include "definition/report_record.h"
#include "definition/units.h"
#include "rows/row.h"

int32_t tfDetailHeightPixels(const TFReportRecord* record) {
    if (!record->detailBand) return 0;
    TFUnitScale scale;
    scale.units = int16_t(record->units);
    if (record->resolutionY[0]) scale.screenDpiY = scale.deviceDpiY = record->resolutionY[0];
    return tfUnitsToPixelsY(scale, record->detailBand->height);
}

int32_t tfRowsAcross(const TFReportRecord* record) {
    return record->rowsPerDetail > 1 ? record->rowsPerDetail : 1;
}

void tfAttachRowDisplay(TFReportRecord* record, TFRow* row, uint32_t slots) {
    if (slots == 0) slots = 1;
    auto** displays = static_cast<TFRowDisplay**>(zvshrPoolAlloc(record->heap, slots * sizeof(TFRowDisplay*), 0));
    uint32_t levels = record->groupCount ? record->groupCount : 1;
    size_t size = sizeof(TFRowDisplay) + (levels - 1) * sizeof(void*);
    auto* display = static_cast<TFRowDisplay*>(zvshrPoolAlloc(record->heap, size, 0));
    display->height = tfDetailHeightPixels(record);
    display->record = record;
    displays[0] = display;
    row->trailer.displays = displays;
}

TFRowDisplay* tfRowDisplayOf(const TFRow* row) {
    return row->trailer.displays ? row->trailer.displays[0] : nullptr;
}
