/*
 * The exported column functions (tf_columns.h) over the report's column operations.
 */
#include "tf_columns.h"

#include "control/column_operations.h"
#include "control/export_guard.h"
#include "graph/engine/report_item_calls.h"

// Exposes a report's columns by window: looking up a number by name, and reading or replacing
// type, format, validation and value list. Each export passes its arguments to one column
// operation inside tfWindowExport, which supplies the report record, with -5 as the 16-bit answer
// given to the guard. No state is kept here, but loading the code also places two of these
// functions in the graph engine's call table.
TF_EXPORT int16_t tfGetColumnNumber(HWND__* window, const char16_t* name) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return int16_t(tfFindColumnNumber(record, name)); });
}

TF_EXPORT int16_t tfGetColumnType(HWND__* window, int32_t column) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) { return tfColumnTypeOf(record, column); });
}

// The buffer and its length go on unchecked, so their limits are those of tfCopyColumnFormat;
// tfGetColumnFormatLength is the companion for sizing.
TF_EXPORT int16_t tfGetColumnFormat(HWND__* window, int32_t column, char16_t* buffer, int32_t length) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfCopyColumnFormat(record, column, buffer, length); });
}

TF_EXPORT int16_t tfGetColumnFormatLength(HWND__* window, int32_t column) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfColumnFormatLength(record, column); });
}

// A null or empty text is not filtered here; what it means is decided by tfReplaceColumnFormat.
TF_EXPORT int16_t tfSetColumnFormat(HWND__* window, int32_t column, const char16_t* text) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfReplaceColumnFormat(record, column, text); });
}

TF_EXPORT int16_t tfGetColumnValidation(HWND__* window, int32_t column, char16_t* buffer, int32_t length) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        return tfCopyColumnValidation(record, column, buffer, length);
    });
}

TF_EXPORT int16_t tfGetColumnValidationLength(HWND__* window, int32_t column) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfColumnValidationLength(record, column); });
}

TF_EXPORT int16_t tfSetColumnValidation(HWND__* window, int32_t column, const char16_t* text) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfReplaceColumnValidation(record, column, text); });
}

TF_EXPORT int16_t tfGetColumnValue(HWND__* window, int32_t column, char16_t* buffer, int32_t length, int32_t index) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        return tfCopyColumnValue(record, column, buffer, length, index);
    });
}

TF_EXPORT int16_t tfGetColumnValueLength(HWND__* window, int32_t column, int32_t index) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfColumnValueLength(record, column, index); });
}

// The index comes after the text, as it comes after the buffer and length in tfGetColumnValue.
TF_EXPORT int16_t tfSetColumnValue(HWND__* window, int32_t column, const char16_t* text, int32_t index) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfPutColumnValue(record, column, text, index); });
}

TF_EXPORT int16_t tfResetColumnValues(HWND__* window, int32_t column) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfClearColumnValues(record, column); });
}

namespace {

// Placed for the graph engine when the engine is loaded (graph/engine/report_item_calls.h).
const bool columnTypePlaced = [] {
    // The constant exists so that its initializer runs at load time. Calls through the table enter
    // by the exported functions and so pass through tfWindowExport too; a changed signature here
    // must still fit the table's members. The compile entry of the same table is filled in the
    // same way beside tfCompile.
    tfPlacedReportItemCalls().columnType = tfGetColumnType;
    tfPlacedReportItemCalls().columnNumber = tfGetColumnNumber;
    return true;
}();

} // namespace
