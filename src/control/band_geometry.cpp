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

int32_t tfGetBandTop(const TFReportRecord* record, const TFBandRecord* band) {
    int32_t top = 0;
    for (const TFBandRecord* b = record->headerBands; b && b != band; b = b->next) top += share(record, b);
    return top;
}

int32_t tfGetBandsBelowHeight(const TFReportRecord* record, const TFBandRecord* band) {
    const TFBandRecord* b = record->headerBands;
    while (b && b != band) b = b->next;
    if (!b) return 0;
    int32_t below = 0;
    for (b = b->next; b; b = b->next) below += share(record, b);
    return below;
}

int tfParseBracketIndex(const char16_t* text, int32_t* n) {
    *n = 0;
    if (!text) return 0;
    const char16_t* open = text;
    while (*open && *open != u'[') ++open;
    if (!*open) return 0;
    const char16_t* close = open + 1;
    while (*close && *close != u']') ++close;
    if (!*close) return 0;
    int64_t value = 0;
    for (const char16_t* p = open + 1; p < close && *p >= u'0' && *p <= u'9' && value <= INT32_MAX; ++p)
        value = value * 10 + (*p - u'0');
    *n = value > INT32_MAX ? INT32_MAX : int32_t(value);
    return 1;
}
