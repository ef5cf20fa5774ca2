/*
 * The table block's keyword tables, sorted as tfLookupKeyword searches them (lower-
 * cased comparison: "." sorts before letters, a name before its extensions). The
 * high half of an id marks an attribute listed by the "attributes" Describe.
 */
#include "model/table_keywords.h"

#include "model/keyword_table.h"

namespace {
// Two constant arrays map attribute spellings to the ids of table_keywords.h, one for the table
// block and one for a single column. Several spellings may share an id, so code that switches on
// the id handles them alike. The ids are 16-bit, which leaves bit 16 free for this flag:
// DATA.STORAGE is stored as 0x10005, and its low half gives back 5.
constexpr uint32_t L = 0x10000;   // listed
}

// A new entry must go in at its sorted place, whatever its id. The longer spellings such as
// DELETE.METHOD.TYPE carry the id of DELETE.TYPE without L, so both are found but one is listed:
// 0x0000A against 0x1000A. UPDATE and UPDATETABLE also share an id, and both are listed.
const TFKeyword tfTableKeywords[] = {
    {u"ARGUMENTS", L | TF_TK_ARGUMENTS},
    {u"COLUMN", L | TF_TK_COLUMN},
    {u"COLUMNS", L | TF_TK_COLUMNS},
    {u"CROSSTABDATA", L | TF_TK_CROSSTABDATA},
    {u"DATA", L | TF_TK_DATA},
    {u"DATA.STORAGE", L | TF_TK_DATA_STORAGE},
    {u"DELETE.ARGUMENTS", L | TF_TK_DELETE_ARGUMENTS},
    {u"DELETE.METHOD", L | TF_TK_DELETE_METHOD},
    {u"DELETE.METHOD.ARGUMENTS", TF_TK_DELETE_ARGUMENTS},
    {u"DELETE.METHOD.TYPE", TF_TK_DELETE_TYPE},
    {u"DELETE.TYPE", L | TF_TK_DELETE_TYPE},
    {u"DELETE.WEBSERVICE", L | TF_TK_DELETE_WEBSERVICE},
    {u"FILTER", L | TF_TK_FILTER},
    {u"GRIDCOLUMNS", L | TF_TK_GRIDCOLUMNS},
    {u"INSERT.ARGUMENTS", L | TF_TK_INSERT_ARGUMENTS},
    {u"INSERT.METHOD", L | TF_TK_INSERT_METHOD},
    {u"INSERT.METHOD.ARGUMENTS", TF_TK_INSERT_ARGUMENTS},
    {u"INSERT.METHOD.TYPE", TF_TK_INSERT_TYPE},
    {u"INSERT.TYPE", L | TF_TK_INSERT_TYPE},
    {u"INSERT.WEBSERVICE", L | TF_TK_INSERT_WEBSERVICE},
    {u"LANGUAGE", L | TF_TK_LANGUAGE},
    {u"PROCEDURE", L | TF_TK_PROCEDURE},
    {u"RETRIEVE", L | TF_TK_RETRIEVE},
    {u"RETRIEVE.ASNEEDED", L | TF_TK_RETRIEVE_ASNEEDED},
    {u"SELECT", L | TF_TK_SELECT},
    {u"SELECT.ATTRIBUTE", L | TF_TK_SELECT_ATTRIBUTE},
    {u"SORT", L | TF_TK_SORT},
    {u"SORT.SEQUENCE", L | TF_TK_SORT_SEQUENCE},
    {u"SQLSELECT", L | TF_TK_SQLSELECT},
    {u"UNBOUND", L | TF_TK_UNBOUND},
    {u"UPDATE", L | TF_TK_UPDATETABLE},
    {u"UPDATE.ARGUMENTS", L | TF_TK_UPDATE_ARGUMENTS},
    {u"UPDATE.METHOD", L | TF_TK_UPDATE_METHOD},
    {u"UPDATE.METHOD.ARGUMENTS", TF_TK_UPDATE_ARGUMENTS},
    {u"UPDATE.METHOD.TYPE", TF_TK_UPDATE_TYPE},
    {u"UPDATE.TYPE", L | TF_TK_UPDATE_TYPE},
    {u"UPDATE.WEBSERVICE", L | TF_TK_UPDATE_WEBSERVICE},
    {u"UPDATEKEYINPLACE", L | TF_TK_UPDATEKEYINPLACE},
    {u"UPDATETABLE", L | TF_TK_UPDATETABLE},
    {u"UPDATEWHERE", L | TF_TK_UPDATEWHERE},
    {u"WEBSERVICE", L | TF_TK_WEBSERVICE},
    {u"WORKCOLUMN", L | TF_TK_WORKCOLUMN},
};
// Taken from the array itself, so it follows when rows are added. Other sources see the array
// without its size and need this count.
const uint16_t tfTableKeywordCount = sizeof(tfTableKeywords) / sizeof(tfTableKeywords[0]);

// Row position and id differ here too: CRITERIA.DIALOG is the third row but has id 9.
const TFKeyword tfColumnKeywords[] = {
    {u"BINARYHEX", L | TF_CK_BINARYHEX},
    {u"COMPUTE", L | TF_CK_COMPUTE},
    {u"CRITERIA.DIALOG", L | TF_CK_CRITERIA_DIALOG},
    {u"DBALIAS", L | TF_CK_DBALIAS},
    {u"DBNAME", L | TF_CK_DBNAME},
    {u"ID", L | TF_CK_ID},
    {u"IDENTITY", L | TF_CK_IDENTITY},
    {u"INITIAL", L | TF_CK_INITIAL},
    {u"KEY", L | TF_CK_KEY},
    {u"NAME", L | TF_CK_NAME},
    {u"TYPE", L | TF_CK_TYPE},
    {u"UPDATE", L | TF_CK_UPDATE},
    {u"UPDATEWHERECLAUSE", L | TF_CK_UPDATEWHERECLAUSE},
    {u"VALIDATION", L | TF_CK_VALIDATION},
    {u"VALIDATIONMSG", L | TF_CK_VALIDATIONMSG},
    {u"VALUES", L | TF_CK_VALUES},
};
const uint16_t tfColumnKeywordCount = sizeof(tfColumnKeywords) / sizeof(tfColumnKeywords[0]);
