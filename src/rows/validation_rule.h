/*
 * A column's validation rule and validation message, evaluated for one row while a
 * text is being accepted: the text is the record's pending text for the time of the
 * evaluation, so that gettext() in the rule or the message reads it.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Whether the column's rule holds for the text (null for null) on the 0-based primary
// row; true for a column without a rule and for a rule that never compiled.
bool tfValidationPasses(TFReportRecord* record, uint32_t column, uint32_t row, const char16_t* text);

// The column's validation message for the row as a new text on the report heap (the
// caller frees it), or null when the column has none or it gives no text. A message
// that is no expression is its text as written.
char16_t* tfValidationMessage(TFReportRecord* record, uint32_t column, uint32_t row, const char16_t* text);
