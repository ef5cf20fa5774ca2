/*
 * Literals of expression text: numbers, decimals, dates and times. Expression text
 * is locale-free: "." is always the decimal point, whatever the regional settings.
 */
#pragma once
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"

enum TFExprDateKind : int {
    TF_EXPR_DATETIME = 1,
    TF_EXPR_DATE = 2,
    TF_EXPR_TIME = 3,
};

// The value of a number token (digits, an optional "." and digits, an optional
// exponent). Text that is no number gives 0; a value too large for a double gives
// the largest finite double of its sign.
double tfExprNumberFromText(const char16_t* text);

// The decimal of a number text, locale-free (the host's decimal reader). Answers
// false when the text is no number or lies beyond the decimal's range.
bool tfExprDecimalFromText(const char16_t* text, TFDecimal* out);

// A date, time or datetime literal through the host's date-time parsers (the strict
// canonical forms first, then the free forms). A text neither accepts leaves *out
// null in the part the kind holds.
void tfExprDateTimeFromText(const char16_t* text, TFExprDateKind kind, TFDateTime* out);
