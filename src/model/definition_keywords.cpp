/*
 * The shared keyword tables (see definition_keywords.h), sorted in lookup order.
 */
#include "model/definition_keywords.h"

// The number beside each word is what tfParseBoolean returns as it stands, so both spellings of a
// truth value must carry the same one.
const TFKeyword tfBooleanKeywords[] = {
    {u"FALSE", 0},
    {u"NO", 0},
    {u"TRUE", 1},
    {u"YES", 1},
};
const uint16_t tfBooleanKeywordCount = sizeof tfBooleanKeywords / sizeof tfBooleanKeywords[0];

// Rows stand by spelling, not by id: DESTROY comes second yet yields 2, TABLE third yet yields 1.
const TFKeyword tfModifyClauseKeywords[] = {
    {u"CREATE", TF_MODIFY_CREATE},
    {u"DESTROY", TF_MODIFY_DESTROY},
    {u"TABLE", TF_MODIFY_TABLE},
};
const uint16_t tfModifyClauseKeywordCount = sizeof tfModifyClauseKeywords / sizeof tfModifyClauseKeywords[0];

// HEIGHT stands before the longer HEIGHT.AUTOSIZE that begins with it.
const TFKeyword tfBandKeywords[] = {
    {u"COLOR", tfListedKeyword(TF_BAND_COLOR)},
    {u"HEIGHT", tfListedKeyword(TF_BAND_HEIGHT)},
    {u"HEIGHT.AUTOSIZE", tfListedKeyword(TF_BAND_HEIGHT_AUTOSIZE)},
    {u"POINTER", tfListedKeyword(TF_BAND_POINTER)},
    {u"TEXT", tfListedKeyword(TF_BAND_TEXT)},
};
const uint16_t tfBandKeywordCount = sizeof tfBandKeywords / sizeof tfBandKeywords[0];
