/*
 * The exported item functions (tf_items.h): each finds the window's report and calls
 * one item operation of the report, answering in the export's width.
 */
#include "tf_items.h"

#include "control/export_guard.h"
#include "db/clear_originals.h"
#include "graph/engine/report_item_calls.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"

namespace {

// Turns item reads and writes on a window into calls on the report behind it. The typed exports
// add a ValueKind code and meet in getValue or setValue, where an untyped pointer travels with
// that code; the two must agree, since the code alone tells the report what lies behind the
// pointer. Text and lengths have helpers of their own. At load, six of the exports are also placed
// in a table for the graph engine.
enum ValueKind : int { kString = 1, kDouble = 2, kDateTime = 3, kDecimal = 10, kReal = 11, kLong = 12, kULong = 13 };

// Takes the length in 32 bits so that both string exports can share it. The answer is narrowed to
// 16 bits; item lengths go through getLength, which keeps 32.
int16_t getText(HWND__* window, int32_t row, int32_t column, char16_t** text, uint32_t length, ZVHeap* heap,
                uint32_t group) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        return int16_t(tfReportGetItemText(record, row, column, text, length, heap, group));
    });
}

// The report takes the version as a bool, so every nonzero version (1 or 2 alike) asks for the
// original value and 0 for the present one.
int32_t getLength(HWND__* window, int32_t row, int32_t column, int32_t buffer, int32_t version) {
    return tfWindowExport(window, -5, [&](TFReportRecord* record) {
        return int32_t(tfReportGetItemLength(record, row, column, buffer, version != 0));
    });
}

// The caller's variable must have the type the kind names: kDouble goes with a double, kDateTime
// with a TFDateTime, kDecimal with a TFDecimal. A null pointer answers -5 before the window is
// looked up, as there is nowhere to put the value.
int16_t getValue(HWND__* window, int32_t row, int32_t column, void* value, int kind, int32_t buffer,
                 int32_t version) {
    if (!value) return -5;
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        return int16_t(tfReportGetItemValue(record, row, column, value, kind, buffer, version != 0));
    });
}

// Writes go to the primary buffer only, unlike reads, which name their buffer.
int16_t setValue(HWND__* window, int32_t row, int32_t column, const void* value, int kind) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        // A null pointer is a request here, not an error as in getValue: tfSetItemString(window,
        // 3, 2, nullptr) sets row 3, column 2 to null.
        if (!value) return int16_t(tfReportSetItemNull(record, row, column, TF_BUFFER_PRIMARY));
        return int16_t(tfReportSetItem(record, row, column, TF_BUFFER_PRIMARY, value, kind));
    });
}

}  // namespace

TF_EXPORT int16_t tfGetItemString(HWND__* window, int32_t row, int32_t column, char16_t** text, uint16_t length,
                                  ZVHeap* heap, uint32_t group) {
    return getText(window, row, column, text, length, heap, group);
}

// Differs from tfGetItemString only in the width of the length, which stops at 65535 there.
TF_EXPORT int16_t tfGetItemStringLong(HWND__* window, int32_t row, int32_t column, char16_t** text, uint32_t length,
                                      ZVHeap* heap, uint32_t group) {
    return getText(window, row, column, text, length, heap, group);
}

TF_EXPORT int32_t tfGetItemLength(HWND__* window, int32_t row, int32_t column, int32_t buffer, int32_t version) {
    return getLength(window, row, column, buffer, version);
}

TF_EXPORT int32_t tfGetItemLengthLong(HWND__* window, int32_t row, int32_t column, int32_t buffer, int32_t version) {
    return getLength(window, row, column, buffer, version);
}

TF_EXPORT int16_t tfGetItemDateTime(HWND__* window, int32_t row, int32_t column, TFDateTime* value, int32_t buffer,
                                    int32_t version) {
    return getValue(window, row, column, value, kDateTime, buffer, version);
}

TF_EXPORT int16_t tfGetItemDouble(HWND__* window, int32_t row, int32_t column, double* value, int32_t buffer,
                                  int32_t version) {
    return getValue(window, row, column, value, kDouble, buffer, version);
}

TF_EXPORT int16_t tfGetItemDecimal(HWND__* window, int32_t row, int32_t column, TFDecimal* value, int32_t buffer,
                                   int32_t version) {
    return getValue(window, row, column, value, kDecimal, buffer, version);
}

TF_EXPORT int16_t tfGetItemStatus(HWND__* window, int32_t row, int32_t column, int32_t buffer) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        return int16_t(tfReportGetItemStatus(record, row, column, buffer));
    });
}

TF_EXPORT int16_t tfSetItemStatus(HWND__* window, int32_t row, int32_t column, int32_t buffer, int32_t status) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        return int16_t(tfReportSetItemStatus(record, row, column, buffer, status));
    });
}

// The type belongs to the column, so no row or buffer is asked for.
TF_EXPORT int16_t tfGetItemType(HWND__* window, int32_t column) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return int16_t(tfReportGetItemType(record, column)); });
}

TF_EXPORT int16_t tfSetItemString(HWND__* window, int32_t row, int32_t column, const char16_t* text) {
    return setValue(window, row, column, text, kString);
}

// The address of a by-value parameter is never null, so the number setters cannot set an item to
// null; the text, date and decimal setters can. That address is good only until this call returns.
TF_EXPORT int16_t tfSetItemDouble(HWND__* window, int32_t row, int32_t column, double value) {
    return setValue(window, row, column, &value, kDouble);
}

TF_EXPORT int16_t tfSetItemDateTime(HWND__* window, int32_t row, int32_t column, const TFDateTime* value) {
    return setValue(window, row, column, value, kDateTime);
}

TF_EXPORT int16_t tfSetItemDecimal(HWND__* window, int32_t row, int32_t column, const TFDecimal* value) {
    return setValue(window, row, column, value, kDecimal);
}

// Needs a kind of its own: the pointer leads to a 4-byte float, and kDouble would have 8 bytes
// read from it.
TF_EXPORT int16_t tfSetItemReal(HWND__* window, int32_t row, int32_t column, float value) {
    return setValue(window, row, column, &value, kReal);
}

TF_EXPORT int16_t tfSetItemLong(HWND__* window, int32_t row, int32_t column, int32_t value) {
    return setValue(window, row, column, &value, kLong);
}

// Kept apart from kLong because the same 32 bits mean different numbers: 0xFFFFFFFF is 4294967295
// here and -1 there.
TF_EXPORT int16_t tfSetItemULong(HWND__* window, int32_t row, int32_t column, uint32_t value) {
    return setValue(window, row, column, &value, kULong);
}

TF_EXPORT int32_t tfClearOriginalValues(HWND__* window) {
    return tfWindowExport(window, -5, [](TFReportRecord* record) { return int32_t(tfClearOriginalValuesBody(record)); });
}

namespace {

// Placed for the graph engine when the engine is loaded (graph/engine/report_item_calls.h).
const bool itemCallsPlaced = [] {
    // The bool serves only to have this initializer run at load; its value carries nothing.
    TFReportItemCalls& calls = tfPlacedReportItemCalls();
    // The form with the 16-bit length is the one placed, so text asked for through the table is
    // limited to a length of 65535.
    calls.getString = tfGetItemString;
    calls.getDouble = tfGetItemDouble;
    calls.getDateTime = tfGetItemDateTime;
    calls.setString = tfSetItemString;
    calls.setDouble = tfSetItemDouble;
    calls.setDateTime = tfSetItemDateTime;
    return true;
}();

} // namespace
