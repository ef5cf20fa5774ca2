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

TFRowDisplay* tfMakeRowDisplay(TFReportRecord* record, TFRow* row, uint32_t slots) {
    if (TFRowDisplay* display = tfRowDisplayOf(row)) return display;
    TFRowTrailer& t = row->trailer;
    if (!t.extra) t.extra = static_cast<TFRowExtra*>(zvshrPoolAlloc(record->heap, sizeof(TFRowExtra), 0));
    if (!t.extra->displays) {
        uint32_t words = slots ? slots : 1;
        t.extra->displays =
            static_cast<TFRowDisplay**>(zvshrPoolAlloc(record->heap, words * sizeof(TFRowDisplay*), 0));
    }
    uint32_t levels = record->groupCount ? record->groupCount : 1;
    size_t size = sizeof(TFRowDisplay) + (levels - 1) * sizeof(void*);
    auto* display = static_cast<TFRowDisplay*>(zvshrPoolAlloc(record->heap, size, 0));
    display->position = t.position;
    display->height = tfDetailHeightPixels(record);
    display->record = record;
    t.extra->displays[0] = display;
    return display;
}

TFRowDisplay* tfRowDisplayOf(const TFRow* row) {
    const TFRowExtra* extra = row->trailer.extra;
    return extra && extra->displays ? extra->displays[0] : nullptr;
}
