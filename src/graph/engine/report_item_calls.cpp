/*
 * The exported item calls the graph engine reaches a report's items through
 * (report_item_calls.h).
 */
#include "graph/engine/report_item_calls.h"

#include "base/missing_layer.h"

namespace {

// Forwards the graph engine's item and report calls to functions that a higher layer supplies. The
// table starts with every pointer null and is filled through tfPlacedReportItemCalls; each wrapper
// reads its pointer at the moment of the call, by way of tfPlacedCall. Some wrappers narrow the
// answer to a plain yes or no, and tfGraphModify also frees the error text itself.
TFReportItemCalls placed{};

// Passed to tfPlacedCall with each pointer, to say which set of calls it belongs to.
constexpr const char* kItems = "the exported item calls";
constexpr const char* kDialogs = "the built-in dialogs";

} // namespace

// A reference, so that writing through it changes the table the wrappers read.
TFReportItemCalls& tfPlacedReportItemCalls() { return placed; }

int16_t tfGraphGetItemString(HWND__* window, int32_t row, int32_t column, char16_t** text, uint16_t length,
                             ZVHeap* heap, uint32_t group) {
    return tfPlacedCall(placed.getString, kItems)(window, row, column, text, length, heap, group);
}

int16_t tfGraphGetItemDouble(HWND__* window, int32_t row, int32_t column, double* value, int32_t buffer,
                             int32_t version) {
    return tfPlacedCall(placed.getDouble, kItems)(window, row, column, value, buffer, version);
}

int16_t tfGraphGetItemDateTime(HWND__* window, int32_t row, int32_t column, TFDateTime* value, int32_t buffer,
                               int32_t version) {
    return tfPlacedCall(placed.getDateTime, kItems)(window, row, column, value, buffer, version);
}

int16_t tfGraphSetItemString(HWND__* window, int32_t row, int32_t column, const char16_t* text) {
    return tfPlacedCall(placed.setString, kItems)(window, row, column, text);
}

int16_t tfGraphSetItemDouble(HWND__* window, int32_t row, int32_t column, double value) {
    return tfPlacedCall(placed.setDouble, kItems)(window, row, column, value);
}

int16_t tfGraphSetItemDateTime(HWND__* window, int32_t row, int32_t column, const TFDateTime* value) {
    return tfPlacedCall(placed.setDateTime, kItems)(window, row, column, value);
}

int16_t tfGraphColumnType(HWND__* window, int32_t column) {
    return tfPlacedCall(placed.columnType, kItems)(window, column);
}

int16_t tfGraphColumnNumber(HWND__* window, const char16_t* name) {
    return tfPlacedCall(placed.columnNumber, kItems)(window, name);
}

TFReportRecord* tfGraphCompile(const char16_t* text, TFHostObject* host) {
    // No error buffer is passed, so the caller has only the returned record to go by.
    return tfPlacedCall(placed.compile, kItems)(text, nullptr, host, 0);
}

bool tfGraphExpressionDialog(HWND__* window, HWND__* owner, char16_t** text) {
    // An answer of 0 means confirmed; the last argument, 1, allows an empty expression.
    return tfPlacedCall(placed.expressionDialog, kDialogs)(window, owner, 0, text, 1) == 0;
}

void tfGraphFreeBlock(HWND__* window, void* block) { tfPlacedCall(placed.freeBlock, kItems)(window, block); }

bool tfGraphModify(HWND__* window, const char16_t* request) {
    char16_t* failed = tfPlacedCall(placed.modify, kItems)(window, request);
    if (!failed) return true;
    // The text is given back with the same window it came from; only the fact of failure goes on.
    tfPlacedCall(placed.freeBlock, kItems)(window, failed);
    return false;
}
