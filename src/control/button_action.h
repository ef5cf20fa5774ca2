/*
 * What a clicked button does: the owner hears of the click before (event 0x933, which
 * may cancel it) and of the result after (event 0x934), and in between the button's
 * action code runs one of the control's operations (retrieve, cancel, page, sort,
 * filter, delete, append, insert, update with commit or rollback, save rows, print,
 * preview, rulers, query mode, query sort, query clear). The control's ButtonAction
 * runs this; the unique object name of the events is the record's pending host value.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct TFObjectRecord;

// The button's action codes.
enum TFButtonActionCode : int16_t {
    TF_ACTION_RETRIEVE = 1, TF_ACTION_RETRIEVE_NO_YIELD = 2, TF_ACTION_CANCEL = 3, TF_ACTION_PAGE_NEXT = 4,
    TF_ACTION_PAGE_PRIOR = 5, TF_ACTION_PAGE_FIRST = 6, TF_ACTION_PAGE_LAST = 7, TF_ACTION_SORT = 8,
    TF_ACTION_FILTER = 9, TF_ACTION_DELETE_ROW = 10, TF_ACTION_APPEND_ROW = 11, TF_ACTION_INSERT_ROW = 12,
    TF_ACTION_UPDATE = 13, TF_ACTION_SAVE_ROWS_AS = 14, TF_ACTION_PRINT = 15, TF_ACTION_PREVIEW = 16,
    TF_ACTION_PREVIEW_RULERS = 17, TF_ACTION_QUERY_MODE = 18, TF_ACTION_QUERY_SORT = 19, TF_ACTION_QUERY_CLEAR = 20,
};

// A new unique name for the object (its own name when it has one, else a generated
// one no object of the report has), kept as the record's pending host value until the
// next one is made: the text stays the record's.
const char16_t* tfMakeUniqueObjectName(TFReportRecord* record, const TFObjectRecord* object);
