/*
 * Document-to-client arithmetic of the report view (see coordinates.h). Sums are
 * formed in 64 bits and clamped, when asked, to the 16-bit drawing range.
 */
#include "base/coordinates.h"

int32_t tfClampCoordinate(int64_t v) {
    if (v > 32767) return 32767;
    if (v < -32767) return -32767;
    return int32_t(v);
}

int64_t tfDocToClientXWide(const TFDocView& view, int32_t splitPosition, int64_t x) {
    int64_t p = x;
    if (view.nestedChild) p += view.childOriginX;
    if (splitPosition != 0)
        p = p - view.rightPaneScrollX + splitPosition + view.splitBarWidth;
    else
        p -= view.scrollX;
    return p + view.originX;
}

int32_t tfDocToClientY(const TFDocView& view, const TFDocBand* band, int32_t y, bool clamp) {
    int64_t p = y;
    if (band != nullptr) {
        p += band->top;
        if (band->scrolls) p -= view.scrollY;
    }
    p += view.originY;
    return clamp ? tfClampCoordinate(p) : int32_t(p);
}
