/*
 * Lengths in a report's units converted to pixels of the screen or of the output
 * device and back, with the zoom applied or removed. The conversions take the scale
 * explicitly (unit kind, resolutions, printing state, zoom) so that the report
 * record's accessors and tests can both feed them; they check nothing (a resolution
 * of 0 is not expected).
 */
#pragma once
#include <cstdint>

enum : int16_t {
    TF_UNITS_BASE = 0,          // 7/3072 inch across, 1/384 inch down, at the screen resolution
    TF_UNITS_PIXELS = 1,
    TF_UNITS_THOUSANDTHS_INCH = 2,
    TF_UNITS_THOUSANDTHS_CM = 3,
};

// What a conversion needs of a report: its unit kind, the screen's and the output
// device's dots per inch (the device values equal the screen's unless printing set
// them), whether it is drawing for a device, and the zoom percentages (0 and 100 mean
// none; the preview zoom counts only in print preview).
struct TFUnitScale {
    int16_t units = TF_UNITS_PIXELS;
    int32_t screenDpiX = 96, screenDpiY = 96;
    int32_t deviceDpiX = 96, deviceDpiY = 96;
    bool printing = false;
    int32_t zoom = 100;
    bool preview = false;
    int32_t previewZoom = 100;
};

// Report units to pixels of the current device, across and down, zoom applied (each
// zoom step rounds up).
int32_t tfUnitsToPixelsX(const TFUnitScale& scale, int32_t v);
int32_t tfUnitsToPixelsY(const TFUnitScale& scale, int32_t v);

// Pixels of the current device to report units, zoom removed (truncated toward zero).
int32_t tfPixelsToUnitsX(const TFUnitScale& scale, int32_t v);
int32_t tfPixelsToUnitsY(const TFUnitScale& scale, int32_t v);
