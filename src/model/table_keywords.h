/*
 * The keyword tables of the table block: the block's own attributes and the
 * attributes of one column, sorted for tfLookupKeyword.
 */
#pragma once
#include <cstdint>

/* The ids and the extern declarations connect the keyword arrays to the code that looks attributes
   up and acts on the id found. The two enums number their ids separately from 0, so an id has a
   meaning only together with the table it came from. */
struct TFKeyword;

/* Values must fit in 16 bits, because the table entries combine them with a flag at 0x10000. */
enum TFTableKeyword : uint16_t {
    TF_TK_ARGUMENTS = 0, TF_TK_COLUMN = 1, TF_TK_COLUMNS = 2, TF_TK_CROSSTABDATA = 3,
    TF_TK_DATA = 4, TF_TK_DATA_STORAGE = 5, TF_TK_FILTER = 6, TF_TK_PROCEDURE = 7,
    TF_TK_DELETE_METHOD = 8, TF_TK_DELETE_ARGUMENTS = 9, TF_TK_DELETE_TYPE = 10,
    TF_TK_DELETE_WEBSERVICE = 11, TF_TK_GRIDCOLUMNS = 12, TF_TK_INSERT_METHOD = 13,
    TF_TK_INSERT_ARGUMENTS = 14, TF_TK_INSERT_TYPE = 15, TF_TK_INSERT_WEBSERVICE = 16,
    TF_TK_UPDATE_METHOD = 17, TF_TK_UPDATE_ARGUMENTS = 18, TF_TK_UPDATE_TYPE = 19,
    TF_TK_UPDATE_WEBSERVICE = 20, TF_TK_RETRIEVE = 21, TF_TK_LANGUAGE = 22, TF_TK_UNBOUND = 23,
    TF_TK_RETRIEVE_ASNEEDED = 24, TF_TK_SELECT = 25, TF_TK_SELECT_ATTRIBUTE = 26, TF_TK_SORT = 27,
    TF_TK_SORT_SEQUENCE = 28, TF_TK_SQLSELECT = 29, TF_TK_UPDATETABLE = 30, TF_TK_UPDATEWHERE = 31,
    TF_TK_UPDATEKEYINPLACE = 32, TF_TK_WEBSERVICE = 33, TF_TK_WORKCOLUMN = 34,
};

/* The numbers overlap those of TFTableKeyword: 5 is TF_CK_IDENTITY here and TF_TK_DATA_STORAGE
   there. */
enum TFColumnKeyword : uint16_t {
    TF_CK_BINARYHEX = 0, TF_CK_COMPUTE = 1, TF_CK_DBALIAS = 2, TF_CK_DBNAME = 3, TF_CK_ID = 4,
    TF_CK_IDENTITY = 5, TF_CK_INITIAL = 6, TF_CK_KEY = 7, TF_CK_NAME = 8, TF_CK_CRITERIA_DIALOG = 9,
    TF_CK_TYPE = 10, TF_CK_UPDATE = 11, TF_CK_UPDATEWHERECLAUSE = 12, TF_CK_VALIDATION = 13,
    TF_CK_VALIDATIONMSG = 14, TF_CK_VALUES = 15,
};

/* The extern declarations give the const arrays external linkage, so the defining source has to
   include this header. */
extern const TFKeyword tfTableKeywords[];
extern const uint16_t tfTableKeywordCount;
extern const TFKeyword tfColumnKeywords[];
extern const uint16_t tfColumnKeywordCount;
