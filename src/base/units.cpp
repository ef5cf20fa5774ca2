/*
 * Unit conversions of the report: the integer rounding of each unit kind and the zoom
 * steps, shared by layout, painting, printing and the writers. Products are formed in
 * 64 bits so that large lengths do not overflow before the division.
 */
#include "base/units.h"

#include <cmath>

namespace {

// Integer division of n by d rounding half away from zero: (n +- half) / d, the sign
// of the half that of n, truncating toward zero.
int64_t divideRounded(int64_t n, int64_t half, int64_t d) { return (n >= 0 ? n + half : n - half) / d; }

// One zoom step toward pixels: ceiling(p * zoom * 0.01), the 0.01 taken in single
// precision so that exact multiples of 100 never round up past their value.
int64_t applyZoom(int64_t p, int32_t zoom) {
    if (zoom == 0 || zoom == 100) return p;
    return int64_t(std::ceil(double(p * zoom) * double(0.01f)));
}

// One zoom step back to units: u * 100 / zoom, truncated toward zero.
int64_t removeZoom(int64_t u, int32_t zoom) {
    if (zoom == 0 || zoom == 100) return u;
    return int64_t(double(u) * double(100.0f) / double(zoom));
}

int64_t zoomed(const TFUnitScale& s, int64_t p) {
    p = applyZoom(p, s.zoom);
    if (s.preview) p = applyZoom(p, s.previewZoom);
    return p;
}

int64_t unzoomed(const TFUnitScale& s, int64_t u) {
    u = removeZoom(u, s.zoom);
    if (s.preview) u = removeZoom(u, s.previewZoom);
    return u;
}

// Units to pixels along one axis; `across` picks the base-unit rule.
int32_t toPixels(const TFUnitScale& s, int64_t v, int64_t screenDpi, int64_t deviceDpi, bool across) {
    int64_t dpi = s.printing ? deviceDpi : screenDpi;
    int64_t p = v;
    switch (s.units) {
    case TF_UNITS_PIXELS:
        p = s.printing ? v * deviceDpi / screenDpi : v;
        break;
    case TF_UNITS_THOUSANDTHS_INCH:
        p = (dpi * v + 499) / 1000;
        break;
    case TF_UNITS_THOUSANDTHS_CM:
        p = (dpi * v + 1269) / 2540;
        break;
    case TF_UNITS_BASE:
        p = across ? divideRounded(screenDpi * v * 7, 1536, 3072) : divideRounded(screenDpi * v, 192, 384);
        if (s.printing) p = p * deviceDpi / screenDpi;
        break;
    default:
        break;
    }
    return int32_t(zoomed(s, p));
}

int32_t toUnits(const TFUnitScale& s, int64_t v, int64_t screenDpi, int64_t deviceDpi, bool across) {
    int64_t dpi = s.printing ? deviceDpi : screenDpi;
    int64_t u = v;
    switch (s.units) {
    case TF_UNITS_PIXELS:
        u = s.printing ? v * screenDpi / deviceDpi : v;
        break;
    case TF_UNITS_THOUSANDTHS_INCH:
        u = v * 1000 / dpi;
        break;
    case TF_UNITS_THOUSANDTHS_CM:
        u = v * 2540 / dpi;
        break;
    case TF_UNITS_BASE:
        u = across ? divideRounded(v * 6144, 7 * screenDpi, 14 * screenDpi)
                   : divideRounded(v * 768, screenDpi, 2 * screenDpi);
        if (s.printing) u = u * screenDpi / deviceDpi;
        break;
    default:
        break;
    }
    return int32_t(unzoomed(s, u));
}

} // namespace

int32_t tfUnitsToPixelsX(const TFUnitScale& s, int32_t v) { return toPixels(s, v, s.screenDpiX, s.deviceDpiX, true); }
int32_t tfUnitsToPixelsY(const TFUnitScale& s, int32_t v) { return toPixels(s, v, s.screenDpiY, s.deviceDpiY, false); }
int32_t tfPixelsToUnitsX(const TFUnitScale& s, int32_t v) { return toUnits(s, v, s.screenDpiX, s.deviceDpiX, true); }
int32_t tfPixelsToUnitsY(const TFUnitScale& s, int32_t v) { return toUnits(s, v, s.screenDpiY, s.deviceDpiY, false); }
