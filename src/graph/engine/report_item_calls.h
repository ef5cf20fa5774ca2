/*
 * The exported item calls through which the graph engine reads and writes the items
 * of a report by its window (a value's report item, a category label read from a
 * column). They run as the host's calls do, inside the exports' boundary; the exports
 * place them when the engine is loaded (src/api: item_exports.cpp, column_exports.cpp).
 */
#pragma once
#include <cstdint>

struct HWND__;
struct TFDateTime;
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
