/*
 * The band rectangles of a client size (the header bands stacked from the top, the
 * footer at the bottom, the detail area between, the layers over all of it) and
 * the bands' clip regions of a paint pass.
 */
#include <algorithm>

#include "model/band_record.h"
#include "model/report_record.h"
#include "paint/band_regions.h"
#include "paint/layout/layout_scale.h"
#include "paint/paint_service.h"
#include "paint/split_bar.h"
#include "platform/gdi.h"
#include "platform/metrics.h"
#include "platform/region.h"

namespace {

// Lays out a report's bands in pixels for a client size and keeps up to two GDI clip regions on a
// band, one for each side of a split. SetViewSize writes the rectangles and the view sizes into
// the report record, and tfSetPaintViewSize also derives the page height from them.
// tfBuildBandClipRegions reads the rectangles as they stand at the call, so it has to run after
// SetViewSize or tfOffsetBandRects for the regions to match. The regions belong to the band
// records until they are freed here.
void setRect(TFBandRecord* band, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!band) return;
    band->rect[0] = left;
    band->rect[1] = top;
    band->rect[2] = right;
    band->rect[3] = bottom;
}

// Calls f on every band whose regions a pass builds.
template <typename F>
void forEachPaintedBand(TFReportRecord* record, F f) {
    for (TFBandRecord* band = record->headerBands; band; band = band->next) f(band);
    for (TFBandRecord* band : {record->footerBand, record->detailBand, record->backgroundBand, record->foregroundBand})
        if (band) f(band);
}

// Nulling the slot after the delete lets this run again on the same band without deleting a handle
// twice.
void freeRegions(TFBandRecord* band) {
    for (void*& region : band->clipRegions) {
        if (region) DeleteObject(static_cast<HRGN>(region));
        region = nullptr;
    }
}

}  // namespace

void TFPaintService::SetViewSize(int16_t width, int16_t height) {
    TFReportRecord* rec = record();
    const int32_t w = std::max<int32_t>(width, 0);
    const int32_t h = height;
    rec->clientWidth = int16_t(w);
    rec->clientHeight = int16_t(h);
    rec->viewWidth = w;
    rec->viewHeight = h;
    // An eighth of the width, but at least 10: a width of 800 gives 100, a width of 40 gives 10.
    rec->lineScrollStep = std::max(10, w / 8);
    const bool printing = (rec->state1 & TF_STATE1_PRINTING) != 0;
    const int32_t x = printing ? rec->printOffsetX : 0;
    const TFUnitScale scale = tfPaintScale(rec);

    int32_t y = 0;
    int32_t stacked = 0;
    for (TFBandRecord* band = rec->headerBands; band; band = band->next) {
        const int32_t bandHeight = tfUnitsToPixelsY(scale, tfGetBandHeight(band));
        setRect(band, x, y, w, y + bandHeight);
        stacked += bandHeight;
        // The next header band starts one pixel below the last, while stacked sums the heights
        // alone. Bands 20 and 30 high get the rows 0 to 20 and 21 to 51, and stacked ends at 50.
        y += bandHeight + 1;
    }
    const int32_t footerHeight = rec->footerBand ? tfUnitsToPixelsY(scale, tfGetBandHeight(rec->footerBand)) : 0;
    if (rec->footerBand) {
        // The footer sits on the client's bottom edge unless the header bands reach further down.
        // With h 300 and a footer of 40 its top is 260; with 280 stacked its top is 280 and it
        // runs past the client.
        const int32_t footerTop = std::max(stacked, h - footerHeight);
        setRect(rec->footerBand, x, footerTop, w, footerTop + footerHeight);
    }
    int32_t detailHeight = std::max(h - stacked - footerHeight, 0);
    if (TFBandRecord* detail = rec->detailBand) {
        const int32_t rowHeight = tfUnitsToPixelsY(scale, detail->height);
        // Rounding leaves no partly shown row at the bottom: 230 pixels with rows of 50 become
        // 200. It needs one fixed row height, so reports with rows of their own height or an
        // autosized detail band keep the full height, as do printing and nested children. A row
        // taller than the area is not rounded either, since the result would be 0.
        const bool roundsDown = !printing && !(rec->state2 & TF_STATE2_NESTED_CHILD) && !rec->rowsOwnHeights &&
                                !detail->heightAutosize;
        // A band 0 high has no whole rows to round to.
        if (roundsDown && rowHeight > 0 && detailHeight > rowHeight) detailHeight -= detailHeight % rowHeight;
        setRect(detail, x, stacked, w, stacked + detailHeight);
    }
    // Stored even without a detail band, because tfSetPaintViewSize takes the page height from it.
    rec->detailViewHeight = detailHeight;
    setRect(rec->backgroundBand, x, 0, w, h);
    setRect(rec->foregroundBand, x, 0, w, h);
}

void tfSetPaintViewSize(TFPaintService* service, int16_t width, int16_t height) {
    service->SetViewSize(width, height);
    TFReportRecord* record = service->record();
    // In print preview the page height stays as it was and does not follow the window.
    if (!(record->state1 & TF_STATE1_PRINT_PREVIEW)) record->pageHeight = std::max(record->detailViewHeight, 0);
}

void TFPaintService::FreeBandGdiObjects() { tfFreeBandClipRegions(record()); }

void tfFreeBandClipRegions(TFReportRecord* record) { forEachPaintedBand(record, freeRegions); }

void tfBuildBandClipRegions(TFReportRecord* record) {
    const bool split = record->splitPosition > 0;
    const int32_t rightStart = tfRightPaneLeft(record);
    forEachPaintedBand(record, [&](TFBandRecord* band) {
        // The old handles go first, since the slots are about to be overwritten. Without a split
        // the second slot then stays null.
        freeRegions(band);
        const int32_t* r = band->rect;
        // With a split at 200 and a right pane starting at 206, a band from 0 to 600 gets the
        // regions 0 to 200 and 206 to 600.
        band->clipRegions[0] = CreateRectRgn(r[0], r[1], split ? std::min(r[2], record->splitPosition) : r[2], r[3]);
        if (split) band->clipRegions[1] = CreateRectRgn(std::max(r[0], rightStart), r[1], r[2], r[3]);
    });
}

// Moves the rectangles only; regions built before the call keep their old place.
void tfOffsetBandRects(TFReportRecord* record, int32_t dx, int32_t dy) {
    forEachPaintedBand(record, [&](TFBandRecord* band) {
        band->rect[0] += dx;
        band->rect[1] += dy;
        band->rect[2] += dx;
        band->rect[3] += dy;
    });
}
