/*
 * The band measures of displayed rows (see row_display.h).
 */
#include "rows/row_display.h"

#include "base/units.h"
#include "model/band_record.h"
#include "model/report_record.h"

int32_t tfHeightPixels(const TFReportRecord* record, int32_t height) {
    TFUnitScale scale;
    scale.units = int16_t(record->units);
    if (record->resolutionY[0]) scale.screenDpiY = scale.deviceDpiY = record->resolutionY[0];
    return tfUnitsToPixelsY(scale, height);
}

int32_t tfDetailHeightPixels(const TFReportRecord* record) {
    return record->detailBand ? tfHeightPixels(record, record->detailBand->height) : 0;
}

int32_t tfRowsAcross(const TFReportRecord* record) {
    return record->rowsPerDetail > 1 ? record->rowsPerDetail : 1;
}
