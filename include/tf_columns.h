/*
 * The columns of a report at the exported interface: numbers by name, types,
 * display formats, validation rules and value lists. Columns count from 1; ids from
 * 1001 are computed fields. Texts are copied as wcsncpy copies (at most the given
 * number of characters, the rest zeroed, no terminator when the text fills the
 * buffer). Answers: -2 a column out of range, -4 no column object or value list, -5
 * no report or a bad argument, -7 a text that does not compile, -15 a value-list
 * index out of range.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;

// The column number, or the computed field's id, of a name; 0 for another name.
TF_EXPORT int16_t tfGetColumnNumber(HWND__* window, const char16_t* name);
// The column's type code (type 6 answers 1).
TF_EXPORT int16_t tfGetColumnType(HWND__* window, int32_t column);
TF_EXPORT int16_t tfGetColumnFormat(HWND__* window, int32_t column, char16_t* buffer, int32_t length);
TF_EXPORT int16_t tfGetColumnFormatLength(HWND__* window, int32_t column);
TF_EXPORT int16_t tfSetColumnFormat(HWND__* window, int32_t column, const char16_t* text);
TF_EXPORT int16_t tfGetColumnValidation(HWND__* window, int32_t column, char16_t* buffer, int32_t length);
TF_EXPORT int16_t tfGetColumnValidationLength(HWND__* window, int32_t column);
TF_EXPORT int16_t tfSetColumnValidation(HWND__* window, int32_t column, const char16_t* text);
// The index-th value-list entry (from 1) as "display<TAB>data", or its length.
TF_EXPORT int16_t tfGetColumnValue(HWND__* window, int32_t column, char16_t* buffer, int32_t length, int32_t index);
TF_EXPORT int16_t tfGetColumnValueLength(HWND__* window, int32_t column, int32_t index);
// Sets the index-th entry; an index past the count appends one.
TF_EXPORT int16_t tfSetColumnValue(HWND__* window, int32_t column, const char16_t* text, int32_t index);
TF_EXPORT int16_t tfResetColumnValues(HWND__* window, int32_t column);
// Makes the column's object as wide as the widest of its formatted item texts over
// the first `rows` rows plus the extra text (null: none), measured in the object's
// font on the screen or, with usePrinter, on the printer: 0; -2 for a column out of
// range or without an object, -5 without a report.
TF_EXPORT int16_t tfFitColumn(HWND__* window, int32_t column, int32_t rows, int32_t usePrinter,
                              const char16_t* extra);
