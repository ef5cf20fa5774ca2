/*
 * A band's place among the report's bands (see band_place.h).
 */
#include "web/band_place.h"

#include "base/decimal_text.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/report_record.h"

int32_t tfGroupLevelOfBand(const TFReportRecord* record, const TFBandRecord* band, bool* trailer) {
    int32_t level = 0;
    for (const TFGroupRecord* group = record->groups; group; group = group->next, ++level) {
        if (group->header == band) return *trailer = false, level;
        if (group->trailer == band) return *trailer = true, level;
    }
    return -1;
}

int32_t tfHeaderIndexOfBand(const TFReportRecord* record, const TFBandRecord* band) {
    int32_t index = 0;
    for (const TFBandRecord* header = record->headerBands; header; header = header->next, ++index)
        if (header == band) return index;
    return -1;
}

std::u16string tfBandElementId(const TFReportRecord* record, const std::u16string& page, const TFBandRecord* band,
                               int32_t row) {
    if (!band) return {};
    if (band == record->detailBand) return page + u"_detail_" + tfDecimalText(row);
    if (const int32_t header = tfHeaderIndexOfBand(record, band); header >= 0)
        return header == 0 ? page + u"_header" : page + u"_header" + tfDecimalText(header);
    if (band == record->footerBand) return page + u"_footer";
    if (band == record->summaryBand) return page + u"_summary";
    if (band == record->backgroundBand) return page + u"_background";
    if (band == record->foregroundBand) return page + u"_foreground";
    bool trailer = false;
    if (const int32_t level = tfGroupLevelOfBand(record, band, &trailer); level >= 0)
        return page + (trailer ? u"_grouptrailer" : u"_groupheader") + tfDecimalText(level + 1) + u"_" + tfDecimalText(row);
    return {};
}
