/*
 * The words of a posted page: the actions a page asks for and the entries of its
 * context are one table of 23 words, compared without regard to case.
 */
#pragma once
#include <cstdint>

enum TFWebActionWord : int {
    TF_WEB_APPENDROW, TF_WEB_CURRENTCOL, TF_WEB_CURRENTROW, TF_WEB_DELETEROW, TF_WEB_INSERTROW,
    TF_WEB_MODIFYROW, TF_WEB_MODIFYROWF, TF_WEB_PAGEFIRST, TF_WEB_PAGELAST, TF_WEB_PAGENEXT, TF_WEB_PAGEPRIOR,
    TF_WEB_QUERY, TF_WEB_QUERYCLEAR, TF_WEB_QUERYMODEON, TF_WEB_QUERYSORT, TF_WEB_QUERYSORTON, TF_WEB_RETRIEVE,
    TF_WEB_ROW, TF_WEB_SELECTROW, TF_WEB_SORT, TF_WEB_SORTSTRING, TF_WEB_UNMODIFYROW, TF_WEB_UPDATE,
    TF_WEB_WORD_COUNT,
};

// The word's entry in the table, or -1 for a word outside it (or null).
int tfWebActionWord(const char16_t* word);
