/*
 * The 23 words of a posted page (see web_action_words.h).
 */
#include "web/context/web_action_words.h"

#include <iterator>

#include "model/keyword_table.h"

namespace {

// Sorted as the keyword lookup compares.
const TFKeyword kWords[] = {
    {u"APPENDROW", TF_WEB_APPENDROW},     {u"CURRENTCOL", TF_WEB_CURRENTCOL},
    {u"CURRENTROW", TF_WEB_CURRENTROW},   {u"DELETEROW", TF_WEB_DELETEROW},
    {u"INSERTROW", TF_WEB_INSERTROW},     {u"MODIFYROW", TF_WEB_MODIFYROW},
    {u"MODIFYROWF", TF_WEB_MODIFYROWF},   {u"PAGEFIRST", TF_WEB_PAGEFIRST},
    {u"PAGELAST", TF_WEB_PAGELAST},       {u"PAGENEXT", TF_WEB_PAGENEXT},
    {u"PAGEPRIOR", TF_WEB_PAGEPRIOR},     {u"QUERY", TF_WEB_QUERY},
    {u"QUERYCLEAR", TF_WEB_QUERYCLEAR},   {u"QUERYMODEON", TF_WEB_QUERYMODEON},
    {u"QUERYSORT", TF_WEB_QUERYSORT},     {u"QUERYSORTON", TF_WEB_QUERYSORTON},
    {u"RETRIEVE", TF_WEB_RETRIEVE},       {u"ROW", TF_WEB_ROW},
    {u"SELECTROW", TF_WEB_SELECTROW},     {u"SORT", TF_WEB_SORT},
    {u"SORTSTRING", TF_WEB_SORTSTRING},   {u"UNMODIFYROW", TF_WEB_UNMODIFYROW},
    {u"UPDATE", TF_WEB_UPDATE},
};
static_assert(std::size(kWords) == TF_WEB_WORD_COUNT);

}  // namespace

int tfWebActionWord(const char16_t* word) {
    const uint16_t id = tfLookupKeyword(word, kWords, uint16_t(std::size(kWords)));
    return id == TF_KEYWORD_UNKNOWN ? -1 : int(id);
}
