/*
 * The group keyword table, sorted for tfLookupKeyword; every entry is listed.
 */
#include "model/group_keywords.h"

const TFKeyword tfGroupKeywords[] = {
    {u"BY", tfListedKeyword(TF_GK_BY)},
    {u"HEADER.COLOR", tfListedKeyword(TF_GK_HEADER_COLOR)},
    {u"HEADER.HEIGHT", tfListedKeyword(TF_GK_HEADER_HEIGHT)},
    {u"HEADER.HEIGHT.AUTOSIZE", tfListedKeyword(TF_GK_HEADER_AUTOSIZE)},
    {u"HEADER.POINTER", tfListedKeyword(TF_GK_HEADER_POINTER)},
    {u"HEADER.SUPPRESS", tfListedKeyword(TF_GK_HEADER_SUPPRESS)},
    {u"LEVEL", tfListedKeyword(TF_GK_LEVEL)},
    {u"NEWPAGE", tfListedKeyword(TF_GK_NEWPAGE)},
    {u"RESETPAGECOUNT", tfListedKeyword(TF_GK_RESETPAGECOUNT)},
    {u"SORT", tfListedKeyword(TF_GK_SORT)},
    {u"TRAILER.COLOR", tfListedKeyword(TF_GK_TRAILER_COLOR)},
    {u"TRAILER.HEIGHT", tfListedKeyword(TF_GK_TRAILER_HEIGHT)},
    {u"TRAILER.HEIGHT.AUTOSIZE", tfListedKeyword(TF_GK_TRAILER_AUTOSIZE)},
    {u"TRAILER.POINTER", tfListedKeyword(TF_GK_TRAILER_POINTER)},
};
const uint16_t tfGroupKeywordCount = sizeof tfGroupKeywords / sizeof tfGroupKeywords[0];
