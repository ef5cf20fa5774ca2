/*
 * Number texts: whether a text is a number, and its rewriting into the C form that
 * wcstod and zvshrDecimalFromText read ("-1234.5e-3": an optional "-", digits, an
 * optional "." with digits, an optional exponent).
 *
 * A number text is: blanks, an optional "+" or "-", digits in which the thousands
 * separator may stand between groups (after the first group of 1 to 3 digits, each
 * group has exactly 3), an optional decimal separator with more digits, an optional
 * exponent ("e" or "E", an optional sign, digits), blanks; at least one digit before
 * the exponent. The plain form has "." and ","; the regional form the separators the
 * caller names, or those of the regional settings (regional.h) for 0. A thousands
 * separator equal to the decimal separator, or 0 in the settings, allows no grouping.
 *
 * The readers of program text (zvshrNumberTextNormalize) take the plain form first
 * and the regional form of the settings only for a text the plain form refuses; the
 * reader of text a user typed (zvshrNumberTextToC) takes the regional form first.
 * With the default settings (".", ",") both forms are one.
 */
#pragma once
#include <cstddef>
#include <cstdint>

enum ZVNumberTextStatus : int {
    ZV_NUMBER_TEXT_OK = 0,
    ZV_NUMBER_TEXT_NOT_NUMBER = -1,       // the text is not a number of the form
    ZV_NUMBER_TEXT_BUFFER_TOO_SMALL = -2, // the C form does not fit the buffer
    ZV_NUMBER_TEXT_OVERFLOW = -3,         // the number is beyond the integer's range
};

// Whether the text (null: no) is a number in the plain form or in the regional form
// of the settings.
bool zvshrIsNumberText(const char16_t* text);
// Whether the text is a number in the plain form and no other (decimal point ".").
bool zvshrIsPlainNumberText(const char16_t* text);
// Whether the text is a number in the regional form with the given separators (0:
// those of the regional settings).
bool zvshrIsRegionalNumberText(const char16_t* text, char16_t decimalSeparator, char16_t thousandsSeparator);

// Writes the C form of a number text, read in the plain form or else in the regional
// form of the settings, into out (capacity in characters, the terminator included).
// A text that is not a number, or a C form that does not fit, leaves out empty (when
// capacity is not 0) and answers the failure.
int zvshrNumberTextNormalize(char16_t* out, size_t capacity, const char16_t* text);
// The same for a number text in the regional form with the given separators (0: the
// settings') and no other.
int zvshrNormalizeRegionalNumber(char16_t* out, size_t capacity, const char16_t* text, char16_t decimalSeparator,
                                 char16_t thousandsSeparator);
// The same for text a user typed: the regional form of the settings first, else the
// plain form.
int zvshrNumberTextToC(char16_t* out, size_t capacity, const char16_t* text);

// Reads blanks, an optional "+", decimal digits, blanks. *out is written only on
// success; a value above 4294967295 answers ZV_NUMBER_TEXT_OVERFLOW.
int zvshrTextToULong(const char16_t* text, uint32_t* out);

// Reads a number at the start of a text, as the C runtime's wcstod does in the C
// locale: blanks, an optional sign, digits with an optional "." and more digits, an
// optional exponent. *end receives the first character after the number (the text
// itself when none was read); *overflow is set when the number is beyond a double's
// range (the answer is then the infinity of its sign). A null text answers 0 with
// *end null.
double zvshrStrToDouble(const char16_t* text, const char16_t** end, bool* overflow);
