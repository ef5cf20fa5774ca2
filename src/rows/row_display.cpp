/*
 * The band measures of displayed rows and their display records (see row_display.h).
 */
#include "rows/row_display.h"

#include "base/units.h"
#include "model/band_record.h"
#include "model/report_record.h"
#include "rows/row.h"
#include "rows/table_rows.h"

int32_t tfHeightPixels(const TFReportRecord* record, int32_t height) {
    // Asked for every new row: the answer for the last units, resolution and height
    // is kept.
    struct Last {
        int32_t units = -1, resolution = 0, height = 0, pixels = 0;
    };
    thread_local Last last;
    const int32_t units = int32_t(record->units), resolution = int32_t(record->resolutionY[0]);
    if (units == last.units && resolution == last.resolution && height == last.height) return last.pixels;
    TFUnitScale scale;
    scale.units = int16_t(units);
    if (resolution) scale.screenDpiY = scale.deviceDpiY = resolution;
    last = {units, resolution, height, tfUnitsToPixelsY(scale, height)};
    return last.pixels;
}

int32_t tfDetailHeightPixels(const TFReportRecord* record) {
    return record->detailBand ? tfHeightPixels(record, record->detailBand->height) : 0;
}

int32_t tfRowsAcross(const TFReportRecord* record) {
    return record->rowsPerDetail > 1 ? record->rowsPerDetail : 1;
}

TFRowDisplay* tfMakeRowDisplay(TFReportRecord* record, TFRow* row) {
    TFRowTrailer& t = row->trailer;
    if (!t.extra) t.extra = static_cast<TFRowExtra*>(zvshrPoolAlloc(record->heap, sizeof(TFRowExtra), 0));
    if (!t.extra->displays) {
        const TFTableRows* rows = tfTableRows(record->table);
        const uint32_t slots = rows ? rows->displaySlots : 1;
        t.extra->displays =
            static_cast<TFRowDisplay**>(zvshrPoolAlloc(record->heap, slots * sizeof(TFRowDisplay*), 0));
    }
    TFRowDisplay*& display = t.extra->displays[0];
    if (!display) {
        const size_t levels = record->groupCount > 1 ? record->groupCount : 1;
        display = static_cast<TFRowDisplay*>(
            zvshrPoolAlloc(record->heap, sizeof(TFRowDisplay) + (levels - 1) * sizeof(void*), 0));
    }
    return display;
}

TFRowDisplay* tfRowDisplayOf(const TFRow* row) {
    const TFRowExtra* extra = row->trailer.extra;
    return extra && extra->displays ? extra->displays[0] : nullptr;
}
