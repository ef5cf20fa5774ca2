/*
 * The exported calls through which the graph engine reads and writes the items of a
 * report by its window (a value's report item, a category label read from a column)
 * and makes its hidden expression report as a host makes a report (compile, Modify,
 * column numbers; the window through model/child_report_calls.h). They run as the
 * host's calls do, inside the exports' boundary; the exports place them when the
 * engine is loaded (src/api: item_exports.cpp, column_exports.cpp, compile_exports.cpp,
 * request_exports.cpp).
 */
#pragma once
#include <cstdint>

struct HWND__;
struct TFDateTime;
struct TFHostObject;
struct TFReportRecord;
struct ZVHeap;

struct TFReportItemCalls {
    int16_t (*getString)(HWND__* window, int32_t row, int32_t column, char16_t** text, uint16_t length, ZVHeap* heap,
                         uint32_t group);
    int16_t (*getDouble)(HWND__* window, int32_t row, int32_t column, double* value, int32_t buffer, int32_t version);
    int16_t (*getDateTime)(HWND__* window, int32_t row, int32_t column, TFDateTime* value, int32_t buffer,
                           int32_t version);
    int16_t (*setString)(HWND__* window, int32_t row, int32_t column, const char16_t* text);
    int16_t (*setDouble)(HWND__* window, int32_t row, int32_t column, double value);
    int16_t (*setDateTime)(HWND__* window, int32_t row, int32_t column, const TFDateTime* value);
    int16_t (*columnType)(HWND__* window, int32_t column);
    int16_t (*columnNumber)(HWND__* window, const char16_t* name);
    TFReportRecord* (*compile)(const char16_t* text, char16_t* errorBuffer, TFHostObject* host, uint32_t unused);
    // The Modify request's error text (null when every clause applied), given back
    // with freeBlock.
    char16_t* (*modify)(HWND__* window, const char16_t* request);
    void (*freeBlock)(HWND__* window, void* block);
    // The report's expression dialog over `text`, owned by `owner` (tfExprDialog).
    int16_t (*expressionDialog)(HWND__* window, HWND__* owner, intptr_t unused, char16_t** text, int32_t emptyAllowed);
};

// The calls in place, for the exports to fill when the engine is loaded.
TFReportItemCalls& tfPlacedReportItemCalls();

// The placed calls, with the answers of tfGetItemString, tfGetItemDouble,
// tfGetItemDateTime, tfSetItemString, tfSetItemDouble, tfSetItemDateTime and
// tfGetColumnType.
int16_t tfGraphGetItemString(HWND__* window, int32_t row, int32_t column, char16_t** text, uint16_t length,
                             ZVHeap* heap, uint32_t group);
int16_t tfGraphGetItemDouble(HWND__* window, int32_t row, int32_t column, double* value, int32_t buffer,
                             int32_t version);
int16_t tfGraphGetItemDateTime(HWND__* window, int32_t row, int32_t column, TFDateTime* value, int32_t buffer,
                               int32_t version);
int16_t tfGraphSetItemString(HWND__* window, int32_t row, int32_t column, const char16_t* text);
int16_t tfGraphSetItemDouble(HWND__* window, int32_t row, int32_t column, double value);
int16_t tfGraphSetItemDateTime(HWND__* window, int32_t row, int32_t column, const TFDateTime* value);
int16_t tfGraphColumnType(HWND__* window, int32_t column);
// The answers of tfGetColumnNumber and tfCompile; tfGraphModify answers whether
// every clause of the request applied (tfModify's error text given back at once).
int16_t tfGraphColumnNumber(HWND__* window, const char16_t* name);
TFReportRecord* tfGraphCompile(const char16_t* text, TFHostObject* host);
bool tfGraphModify(HWND__* window, const char16_t* request);
// The expression dialog of the report over `text`: true when the user confirmed,
// `text` then the new expression, given back with tfGraphFreeBlock.
bool tfGraphExpressionDialog(HWND__* window, HWND__* owner, char16_t** text);
void tfGraphFreeBlock(HWND__* window, void* block);
