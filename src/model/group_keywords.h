/*
 * The attribute keywords of a group block, shared by its reader and by Describe and
 * Modify of group bands.
 */
#pragma once
#include <cstdint>

#include "model/keyword_table.h"

enum TFGroupKeyword : uint16_t {
    TF_GK_BY = 0, TF_GK_HEADER_COLOR = 1, TF_GK_HEADER_HEIGHT = 2, TF_GK_HEADER_AUTOSIZE = 3,
    TF_GK_HEADER_POINTER = 4, TF_GK_LEVEL = 5, TF_GK_NEWPAGE = 6, TF_GK_RESETPAGECOUNT = 7, TF_GK_SORT = 8,
    TF_GK_HEADER_SUPPRESS = 9, TF_GK_TRAILER_COLOR = 10, TF_GK_TRAILER_HEIGHT = 11,
    TF_GK_TRAILER_AUTOSIZE = 12, TF_GK_TRAILER_POINTER = 13,
};

extern const TFKeyword tfGroupKeywords[];
extern const uint16_t tfGroupKeywordCount;
