/*
 * Turning a text into the value of one item by the column's type: the text's form is
 * checked (length of strings, number syntax and range, date and time syntax), the
 * column's validation rule is run, every refusal is reported through the item-error
 * procedure, and only then the value is built in its memory form, unless it equals
 * the item's current value. The conversion leaves every random-number generator alone.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Number forms: the plain form ("." decimal point), or the regional form.
enum : int { TF_NUMBER_FORM_PLAIN = 1, TF_NUMBER_FORM_REGIONAL = 0 };

// The new value of the item at the 0-based primary row and column for the text (a
// block of the report's heap, or null for none, which the operation owns: it is freed
// unless it becomes the value of a text item). Answers the new value block, or null
// when the text was null, refused or equal to the current value. *accepted is 0 when
// the text was refused, else 1. The separators (0 for the regional defaults) serve the
// regional form.
void* tfTextToItemValue(TFReportRecord* record, char16_t* text, uint32_t row, uint32_t column,
                        int16_t editStyle, int* accepted, int numberForm, char16_t decimalSeparator,
                        char16_t thousandsSeparator);
