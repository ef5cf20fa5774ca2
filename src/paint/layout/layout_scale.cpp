/*
 * The layout's unit scale (see layout_scale.h).
 */
#include "paint/layout/layout_scale.h"

#include "model/report_record.h"

TFUnitScale tfLayoutScale(const TFReportRecord* record, bool printing, int32_t deviceDpiX, int32_t deviceDpiY) {
    TFUnitScale scale;
    scale.units = int16_t(record->units);
    if (record->resolutionX[0]) scale.screenDpiX = record->resolutionX[0];
    if (record->resolutionY[0]) scale.screenDpiY = record->resolutionY[0];
    scale.printing = printing;
    scale.deviceDpiX = printing && deviceDpiX > 0 ? deviceDpiX : scale.screenDpiX;
    scale.deviceDpiY = printing && deviceDpiY > 0 ? deviceDpiY : scale.screenDpiY;
    if (!printing && record->zoom > 0) scale.zoom = record->zoom;
    return scale;
}

TFUnitScale tfPaintScale(const TFReportRecord* record) {
    TFUnitScale scale = tfLayoutScale(record, (record->state1 & TF_STATE1_PRINTING) != 0, record->resolutionX[1],
                                      record->resolutionY[1]);
    // The preview page shows the report at the preview's zoom.
    if (!scale.printing && (record->state1 & TF_STATE1_PRINT_PREVIEW) && record->previewZoom > 0) {
        scale.preview = true;
        scale.previewZoom = record->previewZoom;
    }
    return scale;
}
