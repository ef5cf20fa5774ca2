/*
 * Turning a text into the value of one item by the column's type: the text's form is
 * checked (length of strings, number syntax and range, date and time syntax), the
 * column's validation rule is run, every refusal is reported through the item-error
 * procedure, and only then the value is built in its memory form, unless it equals
 * the item's current value. The conversion leaves every random-number generator alone.
 */
#pragma once
#include <cstdint>

struct TFColumnRecord;
struct TFReportRecord;

// Number forms: the plain form ("." decimal point), or the regional form.
enum : int { TF_NUMBER_FORM_PLAIN = 1, TF_NUMBER_FORM_REGIONAL = 0 };

// The new value of the item at the 0-based primary row and column for the text (a
// block of the report's heap, or null for none, which the operation owns: it is freed
// unless it becomes the value of a text item). The column object (null for none)
// brings its edit style: a required style refuses null, `edit.validatecode` asks for a
// value of the code table. The column's validation rule runs on every text, null too.
// Every refusal goes once through the item-error procedure. Answers the new value
// block, or null when the text was null, refused or equal to the current value;
// *accepted is 0 when the text was refused, else 1. The separators (0 for the regional
// defaults) serve the regional form.
void* tfTextToItemValue(TFReportRecord* record, char16_t* text, uint32_t row, uint32_t column,
                        const TFColumnRecord* columnObject, int* accepted, int numberForm,
                        char16_t decimalSeparator, char16_t thousandsSeparator);

// Whether the edit style word leaves null refused (any style's required option), and
// whether it turns an empty text into null (the nil-is-null options).
bool tfEditStyleRequired(uint32_t style);
bool tfEditStyleNilIsNull(uint32_t style);
