/*
 * Formatting an item's text with its column's display format: the format text comes
 * from the column's layout object; a column without one shows its text as it is.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Writes the text (null for a null item) formatted for the column into out, at most
// capacity characters and a terminator (out holds capacity + 1 units).
void tfFormatColumnText(TFReportRecord* record, uint32_t column, const char16_t* text, bool isNull, char16_t* out,
                        uint32_t capacity);
