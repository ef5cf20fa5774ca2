/*
 * Keyword tables shared by several readers of the definition language: the boolean
 * words of definition and Modify values, the clause words of a Modify request and the
 * attributes of a band. Each table has its entry count beside it.
 */
#pragma once
#include <cstdint>

#include "model/keyword_table.h"

// "FALSE" and "NO" = 0, "TRUE" and "YES" = 1.
extern const TFKeyword tfBooleanKeywords[];
extern const uint16_t tfBooleanKeywordCount;

// Modify clauses: "CREATE", "TABLE", "DESTROY".
enum : uint16_t { TF_MODIFY_CREATE = 0, TF_MODIFY_TABLE = 1, TF_MODIFY_DESTROY = 2 };
extern const TFKeyword tfModifyClauseKeywords[];
extern const uint16_t tfModifyClauseKeywordCount;

// Band attributes, all listed by the "attributes" Describe.
enum : uint16_t {
    TF_BAND_COLOR = 0,
    TF_BAND_HEIGHT = 1,
    TF_BAND_HEIGHT_AUTOSIZE = 2,
    TF_BAND_POINTER = 3,
    TF_BAND_TEXT = 4,
};
extern const TFKeyword tfBandKeywords[];
extern const uint16_t tfBandKeywordCount;
