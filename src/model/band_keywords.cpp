/*
 * The header and summary band keyword tables, and the lookup that maps every band's
 * ids onto the common attribute ids.
 */
#include "model/band_keywords.h"

namespace {
// Finds an attribute word in the table of the band's kind and answers a common id that callers can
// switch on. The header table numbers its entries by this enum, so its result takes one more step
// through an array; the other tables' results are returned directly.
enum HeaderId : uint16_t { H_COLOR = 0, H_POINTER = 1, H_HEIGHT = 2, H_HEIGHT_AUTOSIZE = 3, H_TEXT = 4 };
}

const TFKeyword tfHeaderBandKeywords[] = {
    {u"COLOR", tfListedKeyword(H_COLOR)},
    {u"HEIGHT", tfListedKeyword(H_HEIGHT)},
    {u"HEIGHT.AUTOSIZE", tfListedKeyword(H_HEIGHT_AUTOSIZE)},
    {u"POINTER", tfListedKeyword(H_POINTER)},
    {u"TEXT", tfListedKeyword(H_TEXT)},
};
const uint16_t tfHeaderBandKeywordCount = sizeof tfHeaderBandKeywords / sizeof tfHeaderBandKeywords[0];

const TFKeyword tfSummaryBandKeywords[] = {
    {u"COLOR", tfListedKeyword(TF_BAND_COLOR)},
    {u"HEIGHT", tfListedKeyword(TF_BAND_HEIGHT)},
    {u"HEIGHT.AUTOSIZE", tfListedKeyword(TF_BAND_HEIGHT_AUTOSIZE)},
    {u"POINTER", tfListedKeyword(TF_BAND_POINTER)},
};
const uint16_t tfSummaryBandKeywordCount = sizeof tfSummaryBandKeywords / sizeof tfSummaryBandKeywords[0];

uint16_t tfLookupBandAttribute(TFBandTable table, const char16_t* word) {
    switch (table) {
    case TF_BANDS_SUMMARY: return tfLookupKeyword(word, tfSummaryBandKeywords, tfSummaryBandKeywordCount);
    case TF_BANDS_DETAIL_FOOTER: return tfLookupKeyword(word, tfBandKeywords, tfBandKeywordCount);
    case TF_BANDS_HEADER: break;
    }
    // Indexed by HeaderId, so the order must follow that enum: HEIGHT is found as 2, and common[2]
    // is TF_BAND_HEIGHT.
    static const uint16_t common[] = {TF_BAND_COLOR, TF_BAND_POINTER, TF_BAND_HEIGHT, TF_BAND_HEIGHT_AUTOSIZE, TF_BAND_TEXT};
    uint16_t id = tfLookupKeyword(word, tfHeaderBandKeywords, tfHeaderBandKeywordCount);
    // The unknown answer is passed through and not used as an index into the five entries.
    return id == TF_KEYWORD_UNKNOWN ? id : common[id];
}
