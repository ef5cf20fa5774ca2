/*
 * Item texts for editing and the item queries, and display formats compiled for a
 * value kind. Two text forms: the data text, a canonical text that no format changes
 * (numbers through the report's general number format, dates and times in fixed
 * year-month-day and hour-minute-second forms), and the edit text, the text the
 * item's editor shows (through the column's edit format under the plain edit
 * style). Texts are on the report heap; the caller frees them with zvshrPoolFree.
 * Kinds are column types (model/table_block.h).
 */
#pragma once
#include <cstdint>

struct TFColumnRecord;
struct TFReportRecord;

// The data text of a value of the kind; empty for null and for kinds without one.
char16_t* tfValueDataText(TFReportRecord* record, const void* value, uint8_t kind);
// The edit text of a value shown by the column object (null: none).
char16_t* tfFormatEditText(TFReportRecord* record, const void* value, uint8_t kind, const TFColumnRecord* column,
                           bool decimalNull);
inline char16_t* tfFormatItemText(TFReportRecord* record, const void* value, uint8_t kind,
                                  const TFColumnRecord* column) {
    return tfFormatEditText(record, value, kind, column, false);
}
// The edit text of the column object's item in the row; empty out of range.
char16_t* tfGetItemDisplayText(TFReportRecord* record, int32_t row, const TFColumnRecord* column);
// The text the current item's editor starts with; null without a current item.
char16_t* tfGetCurrentItemText(TFReportRecord* record);
