/*
 * The report's operations on its columns: numbers by name, types, display formats,
 * validation rules, border styles and value lists, as the exports and the control's
 * messages call them. Columns count from 1; computed fields have ids from 1001.
 *
 * Answers (16-bit): -2 a column out of range (or refused by the processing style),
 * -4 no column object or no value list, -5 no report or a bad argument, -7 a text
 * that does not compile, -15 a value-list index out of range.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// The number of the column, or the id of the computed field (entered on first ask),
// that the name names (ignoring case, up to a tab); 0 for another name; -5 for none.
int32_t tfFindColumnNumber(TFReportRecord* record, const char16_t* name);
// The column's type code (type 6 answers 1), or the computed field's.
int16_t tfColumnTypeOf(TFReportRecord* record, int32_t column);
// The display-format text of the column's object, copied as wcsncpy copies (at most
// length characters, the rest zeroed, no terminator when it fills the buffer).
int16_t tfCopyColumnFormat(TFReportRecord* record, int32_t column, char16_t* buffer, int32_t length);
int16_t tfColumnFormatLength(TFReportRecord* record, int32_t column);
// Compiles the text as the column object's display format for the column's type.
int16_t tfReplaceColumnFormat(TFReportRecord* record, int32_t column, const char16_t* text);
// The column's validation rule as written (empty without one), or its length.
int16_t tfCopyColumnValidation(TFReportRecord* record, int32_t column, char16_t* buffer, int32_t length);
int16_t tfColumnValidationLength(TFReportRecord* record, int32_t column);
// Replaces the rule (an empty text removes it).
int16_t tfReplaceColumnValidation(TFReportRecord* record, int32_t column, const char16_t* text);
// The border style of the column object (0 when it has none), or sets it (0 to 6).
int16_t tfBorderStyleOf(TFReportRecord* record, int32_t column);
int16_t tfReplaceBorderStyle(TFReportRecord* record, int32_t column, int32_t style);

// Whether the column has a value list: 0 with *has set.
int16_t tfHasValueList(TFReportRecord* record, int32_t column, int16_t* has);
// The index-th entry (from 1) as its display text, a tab and its data value.
int16_t tfCopyColumnValue(TFReportRecord* record, int32_t column, char16_t* buffer, int32_t length, int32_t index);
int16_t tfColumnValueLength(TFReportRecord* record, int32_t column, int32_t index);
// Sets the index-th entry from "display<TAB>data" (without a tab the text is both);
// an index past the count appends one entry.
int16_t tfPutColumnValue(TFReportRecord* record, int32_t column, const char16_t* text, int32_t index);
// Removes the column's value list.
int16_t tfClearColumnValues(TFReportRecord* record, int32_t column);
