/*
 * The attribute keywords of the report's bands. Detail and footer share the common
 * band table; the header band numbers its entries its own way and the summary band
 * has no text. Lookups answer the common attribute ids (TF_BAND_COLOR ...).
 */
#pragma once
#include <cstdint>

#include "model/definition_keywords.h"

// Which table a band uses.
enum TFBandTable : int { TF_BANDS_DETAIL_FOOTER, TF_BANDS_HEADER, TF_BANDS_SUMMARY };

// The common id of the band attribute the word names in the band's table, or
// TF_KEYWORD_UNKNOWN.
uint16_t tfLookupBandAttribute(TFBandTable table, const char16_t* word);

extern const TFKeyword tfHeaderBandKeywords[];
extern const uint16_t tfHeaderBandKeywordCount;
extern const TFKeyword tfSummaryBandKeywords[];
extern const uint16_t tfSummaryBandKeywordCount;
