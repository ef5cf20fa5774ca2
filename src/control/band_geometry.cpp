/*
 * Header band geometry and band-name bracket numbers (band_geometry.h).
 */
#include "control/band_geometry.h"

#include "model/band_record.h"
#include "model/report_record.h"
#include "paint/layout/layout_scale.h"

namespace {

// A band's share: its height on the screen (its measured one when it sizes itself)
// plus 1.
int32_t share(const TFReportRecord* record, const TFBandRecord* band) {
    return tfUnitsToPixelsY(tfLayoutScale(record, false, 0, 0), tfGetBandHeight(band)) + 1;
}

}  // namespace

int16_t tfGetBandsTotalHeight(const TFReportRecord* record) {
    int32_t total = 0;
    for (const TFBandRecord* band = record->headerBands; band; band = band->next) total += share(record, band);
    return int16_t(total);
}
