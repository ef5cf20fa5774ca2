/*
 * The one error road of property paths: the report's host "error" event may take an
 * error over (answering with an action, and for a read a value), else the error is
 * raised in the script as "TFRuntimeError".
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct ZVVMCallRecord;

// Host error numbers of property paths.
enum : int32_t {
    TF_PATH_NUMBER_RANGE = 20506,
    TF_PATH_NO_SUCH_NAME = 20536,
    TF_PATH_BAD_VALUE_TYPE = 20537,
    TF_PATH_INDEX_COUNT = 20538,
    TF_PATH_FAILED = 20539,
    TF_PATH_COLUMN_RANGE = 20559,
    TF_PATH_NO_SUCH_ROW = 20560,
};

// Reports error `number` with the text. The "error" event of the report's script
// object gets the number, the text, three empty texts (window, object and script
// names, which the engine does not know), line 0, the action (0) and the return
// value (a null of type any) by reference. Action 1: answers 1 (with a null result
// when the call returns a value); action 3 when the call returns a value: the
// handler's value becomes the result, 1. Anything else, a failed trigger or no
// event (also without a report): the error is raised and the answer is 0.
int32_t tfReportPathError(TFReportRecord* record, ZVVMCallRecord* call, int32_t number, const char16_t* text,
                          bool returnsValue);
